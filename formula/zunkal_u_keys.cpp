// The calculator line's keys, acted on as they are pressed.
//
// The shift state is Shift, Ctrl and Alt only (the keypad flag and the others are masked out):
// "Shift only" means exactly Shift of these three, "Ctrl only" exactly Ctrl.

#include "formula/ftools_u.h"
#include "formula/zunkal_u.h"
#include "formula/zunkal_u_line.h"

#include "platform/dialogs.h"
#include "platform/text.h"

#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {

using platform::text::Trim;

// The classic shell's results below 32 are failures.
constexpr int kShellFailureBelow = 32;
constexpr int kMaxDecimals = 14;
constexpr int kDefaultDecimals = 2;
// The width a number is rewritten with after F7.
constexpr int kDecimalsRewriteWidth = 20;

constexpr Qt::KeyboardModifiers kShiftStateKeys =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

bool ShiftOnly(Qt::KeyboardModifiers s) { return s == Qt::ShiftModifier; }
bool CtrlOnly(Qt::KeyboardModifiers s) { return s == Qt::ControlModifier; }

// The command help labels that Shift+F6 hides and shows again.
constexpr int kCommandHelpLabels[] = {7, 11, 12, 13, 14, 15};

}  // namespace

bool TForm13::Edit1KeyDown(int key, Qt::KeyboardModifiers shift) {
  using namespace zunkal_u;
  for (QString& part : Lists.CalcParts) part.clear();
  Lists.CalcNumbers.fill(0);
  QString text = Trim(Edit1->text());
  CalcReplaceText(text, QStringLiteral("^^"), QStringLiteral("^"), true);
  shift &= kShiftStateKeys;

  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F1:
      if (!text.isEmpty()) EnterLine(text);
      return true;
    case Qt::Key_F2:
      // The help line names F2 for closing the window.
      Close();
      return true;
    case Qt::Key_F3:
      if (!Edit1->text().isEmpty()) CalcWindow.CalcClip = Edit1->text();
      return true;
    case Qt::Key_F4:
      Edit1->insert(CalcWindow.CalcClip);
      return true;
    case Qt::Key_F6:
      if (ShiftOnly(shift)) ToggleCommandHelp();
      return true;
    case Qt::Key_F7:
      if (!CtrlOnly(shift)) DecimalsKey(text);
      return true;
    case Qt::Key_F8:
      StatisticsAddKey(text);
      return true;
    case Qt::Key_F9:
      StatisticsShowKey(shift);
      return true;
    case Qt::Key_F10:
      if (ftools_u::ShellExec(QStringLiteral("calc.exe"), QString(), QString(), 1) <
          kShellFailureBelow)
        platform::dialogs::Get().Message(QStringLiteral("Calculator nicht gefunden"));
      return true;
    case Qt::Key_F11:
      if (ShiftOnly(shift)) {
        CalcWindow.VarListEnabled = !CalcWindow.VarListEnabled;
      } else if (!CtrlOnly(shift)) {
        InsertAtCaret(QStringLiteral("sqrt()"));
        Edit1->cursorBackward(false, 1);
      }
      return true;
    case Qt::Key_F12:
      InsertAtCaret(QStringLiteral("^2"));
      return true;
    default:
      return false;
  }
}

// Unlike F4, which replaces a selection, sqrt() and ^2 go in where the caret stands and keep the
// selected text: a result just entered (selected, the caret after it) is squared by F12.
void TForm13::InsertAtCaret(const QString& text) {
  Edit1->deselect();
  Edit1->insert(text);
}

void TForm13::ShowLine(const QString& text) {
  Edit1->setText(text);
  FocusLine();
}

void TForm13::EnterLine(const QString& text) {
  const zunkal_u::CalcLineResult r = zunkal_u::EvaluateCalcLine(text);
  if (r.cleared) {
    Edit1->clear();
    return;
  }
  Edit1->setText(r.text);
  if (r.assigned >= 0) ShowVariables(r.assigned);
  FocusLine();
}

void TForm13::DecimalsKey(const QString& text) {
  using namespace zunkal_u;
  const QString answer = platform::dialogs::Get().Input(
      QStringLiteral(" Dezimalstellen (0...14) "),
      QStringLiteral("gültig nur für den aktuellen Aufruf des Rechners"),
      QString::number(Format.Decimals));
  const std::optional<int> d = platform::text::TextToInt(Trim(platform::text::UpperCase(answer)));
  Format.Decimals = (d && *d >= 0 && *d <= kMaxDecimals) ? *d : kDefaultDecimals;
  ShowVariables(1);
  const double value = platform::text::TextToNumber(text).value_or(0);
  ShowLine(Trim(platform::text::FormatFixed(value, kDecimalsRewriteWidth, Format.Decimals)));
}

void TForm13::StatisticsAddKey(const QString& text) {
  using namespace zunkal_u;
  const std::optional<double> x = platform::text::TextToNumber(text);
  // A sum beyond the range of a double is refused like a text that is no number.
  const double sum = x ? CalcWindow.CalcStatSum + *x : 0;
  const double sumSq = x ? CalcWindow.CalcStatSumSq + *x * *x : 0;
  if (!x || !std::isfinite(sum) || !std::isfinite(sumSq)) {
    ShowLine(kCalcErrorText);
    return;
  }
  ++CalcWindow.CalcStatCount;
  CalcWindow.CalcStatSum = sum;
  CalcWindow.CalcStatSumSq = sumSq;
  FocusLine();
}

void TForm13::StatisticsShowKey(Qt::KeyboardModifiers shift) {
  using namespace zunkal_u;
  if (ShiftOnly(shift))
    ShowLine(QStringLiteral("x = ") + FormatNumber(CalcWindow.CalcStatSum));
  else if (CtrlOnly(shift))
    ShowLine(QStringLiteral("y = ") + FormatNumber(CalcWindow.CalcStatSumSq));
  else
    ShowLine(QStringLiteral("n = ") + QString::number(CalcWindow.CalcStatCount));
}

void TForm13::ToggleCommandHelp() {
  const bool show = Label[size_t(kCommandHelpLabels[0])]->isHidden();
  for (int n : kCommandHelpLabels) Label[size_t(n)]->setVisible(show);
}
