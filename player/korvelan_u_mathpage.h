#pragma once
// The text page's links (plot links, page links, brace links playing a sound and showing a
// picture) and the math page: a text page holding a script that the function keys run line by
// line or whole, its graphic shown in the side panel.

#include <QString>

class TForm1;

namespace korvelan_u {

struct MathPageState {
  bool RunScriptDone = false;     // F10 ran the script; [W] restores the text
  bool MathGraphicShown = false;  // F4
  // A math-page run is going on: Esc answers "Prozess abgebrochen !" instead of ending the show.
  bool MathRunActive = false;
  // The Esc that stopped a math-page run is still down: its release gets the same answer.
  bool MathRunEscPending = false;
};
inline MathPageState MathPage;

void ShowLinkedPicture(const QString& file);
void CentrePanel7();
void RestorePanel7();
void ResetMathEditorFont();
// [W] after F10: the script text saved before the run back on the page, the side panel home
// and hidden.
void RestoreMathPageScript();
// The sample script of Shift+F11 (Memo8's text): three points asked for, their triangle and
// its inscribed circle.
QString SampleScriptText();
// Esc during a math-page run (or the release of the Esc that stopped it): true when it must
// answer "Prozess abgebrochen !"; a pending release is used up.
bool MathRunTakesEsc();
// Keeps Panel7 on the screen whenever it is resized or shown.
void InstallPanel7Guard(TForm1* form);

}  // namespace korvelan_u
