#include "mathscript/tedit_u_runscript.h"

#include "mathscript/core/tedit_u_inputs.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_runloop.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_graphicrun.h"
#include "mathscript/tedit_u_richscript.h"
#include "mathscript/tedit_u_scriptboxes.h"
#include "platform/dialogs.h"

namespace tedit_u {

void ShowRunMessage(const QString& text) {
  QPoint place(Editor.DialogLeft, Editor.DialogTop);
  platform::dialogs::Get().MessageAtPlace(text, QStringLiteral("<Esc><ok>"), place);
  Editor.DialogLeft = place.x();
  Editor.DialogTop = place.y();
}

void UseSystemRunHooks() {
  if (!RunHooks.ShowEscMessage) RunHooks.ShowEscMessage = ShowRunMessage;
  // The input statements ask through the script dialogs that the editor window installed.
  if (!RunHooks.ScriptSelect) RunHooks.ScriptSelect = ScriptSelect;
  if (!RunHooks.ScriptInputVars) RunHooks.ScriptInputVars = ScriptInputVars;
  if (!RunHooks.ScriptInputPoints2D) RunHooks.ScriptInputPoints2D = ScriptInputPoints2D;
  if (!RunHooks.ScriptInputPoints3D) RunHooks.ScriptInputPoints3D = ScriptInputPoints3D;
  if (!RunHooks.InputFunTex1) RunHooks.InputFunTex1 = InputFunTex1;
  if (!RunHooks.InputFunTex2) RunHooks.InputFunTex2 = InputFunTex2;
  // The editor's graphic: prepared at a run's start, cleared after an aborted input, printed or
  // saved with F5 after a box.
  if (!RunHooks.PrepareGraphic) RunHooks.PrepareGraphic = PrepareGraphicForRun;
  if (!RunHooks.ClearGraphic) RunHooks.ClearGraphic = ClearScriptGraphic;
  if (!RunHooks.GraphicVisible) RunHooks.GraphicVisible = ScriptGraphicVisible;
  if (!RunHooks.PrintOrSaveGraphic) RunHooks.PrintOrSaveGraphic = PrintOrSaveGraphic;
  // A select answered 0 clears the graphic.
  if (!ScriptDialogHooks.ClearGraphic) ScriptDialogHooks.ClearGraphic = ClearScriptGraphic;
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
