#include "mathscript/tedit_u_runscript.h"

#include "mathscript/core/tedit_u_inputs.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_runloop.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_richscript.h"
#include "platform/dialogs.h"

namespace tedit_u {

void UseSystemRunHooks() {
  if (!RunHooks.ShowEscMessage)
    RunHooks.ShowEscMessage = [](const QString& text) { platform::dialogs::Get().Message(text); };
  // The input statements ask through the script dialogs that the editor window installed.
  if (!RunHooks.ScriptSelect) RunHooks.ScriptSelect = ScriptSelect;
  if (!RunHooks.ScriptInputVars) RunHooks.ScriptInputVars = ScriptInputVars;
  if (!RunHooks.ScriptInputPoints2D) RunHooks.ScriptInputPoints2D = ScriptInputPoints2D;
  if (!RunHooks.ScriptInputPoints3D) RunHooks.ScriptInputPoints3D = ScriptInputPoints3D;
  if (!RunHooks.InputFunTex1) RunHooks.InputFunTex1 = InputFunTex1;
  if (!RunHooks.InputFunTex2) RunHooks.InputFunTex2 = InputFunTex2;
}

FormScriptResult RunFormScript() {
  if (Form2 && Form2->RichEdit1) {
    RichEditScriptText text(Form2->RichEdit1);
    const ScriptTextScope scope(text);
    RunScript(1);
  }
  return {Run.FunTex1, Run.FunTex2};
}

}  // namespace tedit_u
