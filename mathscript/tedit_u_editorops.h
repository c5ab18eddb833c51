#pragma once
// Small operations of the editor window that other roads call (the run loop, the library, the
// keys and menus), and the sizes the window's activation takes from the screen.

#include "platform/richtext/rich_edit.h"

#include <QPoint>
#include <QRect>
#include <QString>

class QLabel;
class TForm2;

namespace tedit_u {

// Caret to a 1-based column and line: the line is clamped to 1 .. line count and the column to
// 1 .. line length + 1 (a column past the end stands behind the line's last character); the
// position counts a line break as two characters; nothing is selected; the caret is scrolled
// into view.
void GotoTextPosition(platform::RichEdit* edit, int column, int line);
// "Spalte/Zeile: " + caret column + " / " + caret line, both counted from 1.
void ShowCaretPosition(platform::RichEdit* edit, QLabel* label);
// Runs the script text from its first line (2-D mode) and puts the caret back to the start.
void RunScriptFromTop();
// Ctrl+F5: asks for a JPEG file in CurrentFolder and draws it into the graphic (shrunk to the
// graphic when its larger side is larger); the mirror picture is not touched. A picture that
// cannot be read shows "Daten-Fehler" / "Problem" and leaves the graphic as it was.
void LoadPictureIntoGraphic();

// The script text's size by screen height and pixels per inch (below 96 counts as 96):
// below 768: 11 or 9; 768: 12 or 10; up to 1024: 12; above: 14 or 12 (the second value for more
// than 96 pixels per inch).
int ActivationFontSize(int screenHeight, int pixelsPerInch);
// Blanks before the A4 margin marker: 164 below 120 pixels per inch, 132 at 120, 116 above.
int A4MarkerBlanks(int pixelsPerInch);
// The trimmed last component of a folder (after its last "\" or "/") + "\".
QString FolderNameOf(const QString& folder);
// The first position of the script dialogs moved into the screen's available area, so that a
// box of kDialogKeepWidth x kDialogKeepHeight at that position is on the screen.
inline constexpr int kDialogKeepWidth = 320;
inline constexpr int kDialogKeepHeight = 160;
QPoint ClampDialogPosition(QPoint position, const QRect& available);
// DialogLeft/DialogTop below the graphic panel (5 times the library list's top further down),
// clamped into the screen's available area.
void PlaceFirstDialog(const TForm2& form);

// The size message of the graphic text keys.
QString GraphFontSizeMessage();

}  // namespace tedit_u
