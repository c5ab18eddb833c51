#pragma once
// The run loop on the editor's script text: the system's boxes for pauses, and the entry point
// through which the player runs a question script on Form2->RichEdit1.

#include <QString>

namespace tedit_u {

// The box of pauses and of "Abbruch: Fehler 1": captioned "<Esc><ok>", through platform/dialogs
// at the script dialogs' shared place (Editor.DialogLeft/DialogTop), which takes the box's
// position when it closes.
void ShowRunMessage(const QString& text);

// Pauses and "Abbruch: Fehler 1" through ShowRunMessage, the input statements through the
// script dialogs, the graphic's hooks through the editor's graphic (the hooks a window has
// already set stay). Called at the editor's creation.
void UseSystemRunHooks();

struct FormScriptResult {
  QString FunTex1;
  QString FunTex2;
};
// Runs Form2->RichEdit1 from its caret (mode 1) and hands back the formula texts; without an
// editor nothing runs and the formula texts are returned as they are.
FormScriptResult RunFormScript();

}  // namespace tedit_u
