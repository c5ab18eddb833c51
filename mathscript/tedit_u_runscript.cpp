#include "mathscript/tedit_u_runscript.h"

#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_runloop.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_richscript.h"
#include "platform/dialogs.h"

namespace tedit_u {

void UseSystemRunHooks() {
  if (!RunHooks.ShowEscMessage)
    RunHooks.ShowEscMessage = [](const QString& text) { platform::dialogs::Get().Message(text); };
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
