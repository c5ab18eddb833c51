#pragma once
// Window TForm13 (global Form13) of unit zunkal_u: the pocket calculator "QEB - Taschenrechner".
// One input line takes a formula, a command or an assignment; Enter replaces it by the result.
// Callers open it modally and read CalcWindow.CalcResult afterwards (set on every way of closing).

#include "formula/zunkal_u_routines.h"
#include "platform/form.h"

#include <QString>

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TForm13 : public platform::Form {
  Q_OBJECT
 public:
  explicit TForm13(QWidget* parent = nullptr);
  void FormCreate() override;

  // Acts on a key of the line, as it is pressed; true when the key was used up here (the line
  // then does not also handle it). shift holds the Shift, Ctrl and Alt state.
  bool Edit1KeyDown(int key, Qt::KeyboardModifiers shift);
  void RichEdit1Click();
  void Button1Click();  // "Löschen": the variables are locked
  void Button2Click();  // "Schließen"
  void Button3Click();  // "Variable/Hilfe": the variable list over the help texts

  // Refills the variable list and puts its caret on line sel + 1 (sel = 0 is the line of a).
  void ShowVariables(int sel);

  QLineEdit* Edit1 = nullptr;
  QPlainTextEdit* RichEdit1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;
  std::array<QLabel*, 19> Label{};  // Label[1] .. Label[18]; Label[0] is unused
  QFrame* Bevel1 = nullptr;
  QFrame* Bevel2 = nullptr;
  QFrame* Bevel3 = nullptr;

 protected:
  void FormActivate() override;
  void FormClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  // Focus to the line with its whole text selected, and the window painted.
  void FocusLine();
  void ShowLine(const QString& text);
  // Puts text in at the caret without replacing the selected text.
  void InsertAtCaret(const QString& text);
  void EnterLine(const QString& text);
  void DecimalsKey(const QString& text);
  void StatisticsAddKey(const QString& text);
  void StatisticsShowKey(Qt::KeyboardModifiers shift);
  void ToggleCommandHelp();
};

extern TForm13* Form13;

namespace zunkal_u {

// Puts the unit's variables back to their start values (tests).
void ResetUnit();
}  // namespace zunkal_u

// The calculator window's own state and routines: the hand-back, the clip text, the statistics
// and the line's evaluation (which needs no window).
namespace zunkal_u {

struct CalcWindowState {
  // The line handed back when the window closes.
  QString CalcResult;
  // The text stored with F3 and inserted with F4.
  QString CalcClip;
  // The variable list may be shown (Shift+F11); false at every opening.
  bool VarListEnabled = false;
  // The statistics of F8: count, sum and sum of squares; kept for the program's whole run.
  int CalcStatCount = 0;
  double CalcStatSum = 0;
  double CalcStatSumSq = 0;
};
inline CalcWindowState CalcWindow;

// What Enter does with the line's text (already trimmed and with "^^" made "^"): the text the
// line shows next, and for an assignment the 0-based index of the variable that was set.
struct CalcLineResult {
  QString text;
  int assigned = -1;
  bool cleared = false;  // a single letter: the line is emptied and nothing else happens
};
CalcLineResult EvaluateCalcLine(const QString& line);

// A number as the line shows it: the shared format without trailing zeros or point.
QString CalcLineNumber(double value);

// The text handed back for the line's text on closing: a number as it stands, "<letter> =
// <number>" as its number, a formula as its value written with width 12 and Format.Decimals, a
// single letter as "0" (and the line is emptied), and an empty text for an empty line or one that
// does not evaluate.
QString CalcHandBack(QString& line);

// Colours, font and scaling of the calculator window for the screen in platform/screen.
void ScaleCalcForm(platform::Form* form);
// The scaling ScaleCalcForm applies: the controls are scaled by controlScale and the window gets
// width x height, its design size times the same factor, as its fixed size. Pure, for a screen of
// screenWidth x screenHeight at ppi pixels per inch and a window laid out at designWidth x
// designHeight.
struct CalcFormGeometry {
  double controlScale = 1.0;
  int width = 0;
  int height = 0;
};
CalcFormGeometry CalcFormScale(int screenWidth, int screenHeight, int ppi, int designWidth,
                               int designHeight);

// Caret to a column (1-based) of a line (1-based, clamped to the lines there are), scrolled into
// view, nothing selected.
void SelectVariableLine(QPlainTextEdit* edit, int column, int line);

}  // namespace zunkal_u
