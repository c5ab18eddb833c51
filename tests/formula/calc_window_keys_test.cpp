// The calculator line's function keys, with their exact shift states.

#include "formula/ftools_u.h"
#include "tests/formula/calc_window_support.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using calctest::CalcWindowTest;
using calctest::Var;

// F3 keeps the line's text in CalcClip and F4 puts it in at the caret. Type empties the line
// through key events and leaves the caret behind the typed text, which is why F4 appends to "10*".
TEST_F(CalcWindowTest, F3StoresTheLineAndF4InsertsItAtTheCaret) {
  Type("2+3");
  Key(Qt::Key_F3);
  EXPECT_EQ(zunkal_u::CalcWindow.CalcClip, "2+3");
  Type("10*");
  Key(Qt::Key_F4, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(Line()->text(), "10*2+3") << "F4 in any shift state";
  Key(Qt::Key_Return);
  // The stored text goes in without parentheses, so the line is 20 + 3 = 23 and not 10 * 5.
  EXPECT_EQ(Line()->text(), "23");
  Line()->clear();
  Key(Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(zunkal_u::CalcWindow.CalcClip, "2+3") << "an empty line is not stored";
  Type("(1)");
  // Selects the 1 between the parentheses.
  Line()->setSelection(1, 1);
  Key(Qt::Key_F4);
  EXPECT_EQ(Line()->text(), "(2+3)") << "the selection is replaced";
}

// F11 leaves the caret between the parentheses, so the digits typed next land inside without any
// caret key. Of the shift states tried, Ctrl alone does nothing and Shift with Alt inserts; Shift
// alone belongs to the variable list.
TEST_F(CalcWindowTest, F11InsertsSqrtWithTheCaretInsideAndF12InsertsSquare) {
  Type("");
  Key(Qt::Key_F11);
  QTest::keyClicks(Line(), "16");
  EXPECT_EQ(Line()->text(), "sqrt(16)");
  Key(Qt::Key_F12);
  EXPECT_EQ(Line()->text(), "sqrt(16^2)") << "the caret stayed before the ), F12 goes there";
  // Moves the caret behind the closing parenthesis, so the next ^2 squares the root: sqrt(256) =
  // 16 and 16^2 = 256.
  Key(Qt::Key_End);
  Key(Qt::Key_F12, Qt::ControlModifier);
  EXPECT_EQ(Line()->text(), "sqrt(16^2)^2") << "F12 in any shift state";
  Key(Qt::Key_Return);
  EXPECT_EQ(Line()->text(), "256");
  Type("3^");
  Key(Qt::Key_F12);
  EXPECT_EQ(Line()->text(), "3^^2");
  Key(Qt::Key_Return);
  EXPECT_EQ(Line()->text(), "9") << "^^ counts as ^";
  Type("");
  Key(Qt::Key_F11, Qt::ControlModifier);
  EXPECT_EQ(Line()->text(), "") << "Ctrl+F11 does nothing";
  Key(Qt::Key_F11, Qt::ShiftModifier | Qt::AltModifier);
  EXPECT_EQ(Line()->text(), "sqrt()") << "Shift+Alt is neither Shift only nor Ctrl only";
  // Shift+Alt+F11 must only insert; the lock of the variable list is toggled by Shift alone.
  EXPECT_FALSE(zunkal_u::CalcWindow.VarListEnabled);
}

// F4 replaces a selection; sqrt() and ^2 go in at the caret and keep the selected text, so a
// result just entered (selected, the caret after it) is squared with F12.
TEST_F(CalcWindowTest, F11AndF12InsertAtTheCaretWithoutReplacingTheSelection) {
  EXPECT_EQ(Enter("2+3"), "5");
  // The rest proves something only if the result is selected, so the test stops here when it is
  // not.
  ASSERT_EQ(Line()->selectedText(), "5");
  Key(Qt::Key_F12);
  EXPECT_EQ(Line()->text(), "5^2");
  Key(Qt::Key_Return);
  EXPECT_EQ(Line()->text(), "25");
  ASSERT_EQ(Line()->selectedText(), "25");
  Key(Qt::Key_F11);
  EXPECT_EQ(Line()->text(), "25sqrt()");
  // Two digits of 25 and the five characters of "sqrt(" make 7.
  EXPECT_EQ(Line()->cursorPosition(), 7) << "between the parentheses";
  Type("1+2");
  // The selection runs from 0 to 1 and leaves the caret at its end, in front of the +.
  Line()->setSelection(0, 1);
  Key(Qt::Key_F12, Qt::ShiftModifier);
  EXPECT_EQ(Line()->text(), "1^2+2") << "at the caret, after the selected 1";
}

// The list starts locked: Button3 then shows a message and keeps RichEdit1 hidden. Shift+F11
// toggles the lock but shows nothing itself, so the list appears only with the next click.
TEST_F(CalcWindowTest, ShiftF11UnlocksTheVariableListForButton3) {
  Form13->Button3->click();
  EXPECT_EQ(dialogs->Texts("message"), QStringList{"Variablenspeicher gesperrt !"});
  EXPECT_TRUE(Form13->RichEdit1->isHidden());
  Key(Qt::Key_F11, Qt::ShiftModifier | Qt::KeypadModifier);
  EXPECT_TRUE(zunkal_u::CalcWindow.VarListEnabled)
      << "the keypad flag is not part of the shift state";
  // Written straight into the variables, without an assignment on the line, so the list can show
  // it only if it is filled after this point.
  Var('C') = 2.5;
  Form13->Button3->click();
  // Still the one message of the first click; the unlocked click adds none.
  EXPECT_EQ(dialogs->records.size(), 1u);
  EXPECT_FALSE(Form13->RichEdit1->isHidden());
  // One line per letter counted from 0, so c stands at index 2.
  EXPECT_EQ(Form13->RichEdit1->toPlainText().split('\n')[2], " c = 2.50");
  EXPECT_EQ(Form13->focusWidget(), Line());
  Key(Qt::Key_F11, Qt::ShiftModifier);
  EXPECT_FALSE(zunkal_u::CalcWindow.VarListEnabled) << "toggled back";
}

// F8 adds the line's number to the statistics and F9 writes a figure into the line, chosen by the
// shift state. With 2 and 3 entered the count is 2, the sum 5 and the sum of squares 4 + 9 = 13.
TEST_F(CalcWindowTest, StatisticsKeys) {
  Key(Qt::Key_F9);
  EXPECT_EQ(Line()->text(), "n = 0") << "before any F8";
  Type("2");
  Key(Qt::Key_F8);
  Type("3");
  Key(Qt::Key_F8, Qt::ShiftModifier);
  EXPECT_EQ(Line()->text(), "3") << "F8 leaves the number in the line";
  struct Case {
    Qt::KeyboardModifiers shift;
    const char* shown;
    const char* why;
  } cases[] = {
      {Qt::NoModifier, "n = 2", "the count"},
      {Qt::ShiftModifier, "x = 5.00", "Shift only: the sum"},
      {Qt::ControlModifier, "y = 13.00", "Ctrl only: the sum of squares"},
      {Qt::ShiftModifier | Qt::KeypadModifier, "x = 5.00", "the keypad flag is masked"},
      {Qt::ShiftModifier | Qt::ControlModifier, "n = 2", "neither Shift only nor Ctrl only"},
      {Qt::AltModifier, "n = 2", "Alt"},
      {Qt::ControlModifier | Qt::AltModifier, "n = 2", "Ctrl with Alt"},
  };
  for (const Case& c : cases) {
    Key(Qt::Key_F9, c.shift);
    EXPECT_EQ(Line()->text(), c.shown) << c.why;
  }
  // F8 takes a plain number only: "2+3" is not worked out first, and 1E999 is beyond a double.
  for (const char* bad : {"abc", "2+3", "1E999"}) {
    Type(bad);
    Key(Qt::Key_F8);
    EXPECT_EQ(Line()->text(), " Fehler ") << bad;
  }
  EXPECT_EQ(zunkal_u::CalcWindow.CalcStatCount, 2) << "nothing was added";
  // 1E200 itself fits a double, but its square 1E400 does not, so this case reaches the check of
  // the squares.
  Type("1E200");
  Key(Qt::Key_F8);
  EXPECT_EQ(Line()->text(), " Fehler ") << "its square leaves the range of a double";
  EXPECT_EQ(zunkal_u::CalcWindow.CalcStatCount, 2);
  // A refused number must leave all the figures alone; adding to the sum before checking the
  // square would show up here.
  EXPECT_EQ(zunkal_u::CalcWindow.CalcStatSum, 5);
}

// The fake dialog hands out the queued answer, where nullopt stands for cancel. The chosen
// decimals apply at once to the number in the line, zeros included.
TEST_F(CalcWindowTest, F7SetsTheDecimalsAndRewritesTheLine) {
  struct Case {
    std::optional<QString> answer;
    Qt::KeyboardModifiers shift;
    int decimals;
    const char* shown;
    const char* why;
  } cases[] = {
      {"4", Qt::NoModifier, 4, "3.1000", "four decimals, zeros kept"},
      {" 0 ", Qt::ShiftModifier, 0, "3", "trimmed; Shift+F7 too"},
      {"14", Qt::AltModifier, 14, "3.10000000000000", "the most"},
      {"20", Qt::NoModifier, 2, "3.10", "beyond 14 gives 2"},
      {"x", Qt::NoModifier, 2, "3.10", "no number gives 2"},
      {"-1", Qt::NoModifier, 2, "3.10", "below 0 gives 2"},
      {"5", Qt::ShiftModifier | Qt::ControlModifier, 5, "3.10000", "Shift+Ctrl is not Ctrl only"},
      {std::nullopt, Qt::NoModifier, 5, "3.10000", "cancel keeps the proposed value"},
  };
  // The order of the rows matters: the decimals stay from row to row, and the cancelled last row
  // keeps the 5 set by the row before it.
  for (const Case& c : cases) {
    Type("3.1");
    // Leaves only this row's dialog in the records, so that records[0] below is the right one.
    dialogs->records.clear();
    dialogs->inputs.push_back(c.answer);
    Key(Qt::Key_F7, c.shift);
    EXPECT_EQ(zunkal_u::Format.Decimals, c.decimals) << c.why;
    EXPECT_EQ(Line()->text(), c.shown) << c.why;
    // Stops the test before records[0] is read from an empty list.
    ASSERT_EQ(dialogs->records.size(), 1u) << c.why;
    EXPECT_EQ(dialogs->records[0].caption, " Dezimalstellen (0...14) ");
    EXPECT_EQ(dialogs->records[0].text, "gültig nur für den aktuellen Aufruf des Rechners");
  }
  EXPECT_EQ(dialogs->records[0].def, "5") << "the current decimals are proposed";
  Type("abc");
  dialogs->records.clear();
  dialogs->inputs.push_back(QString("1"));
  Key(Qt::Key_F7);
  EXPECT_EQ(Line()->text(), "0.0") << "a line that is no number counts as 0";
  EXPECT_EQ(Form13->RichEdit1->toPlainText().split('\n')[0], " a = 0.0") << "list refilled";
  Type("1");
  Key(Qt::Key_F7, Qt::ControlModifier);
  // The one record is that of the F7 before. The line stays "1", whereas a rewrite with one
  // decimal would give "1.0".
  EXPECT_TRUE(dialogs->records.size() == 1u) << "Ctrl+F7 asks nothing";
  EXPECT_EQ(Line()->text(), "1");
}

// Only Shift alone switches these six labels; F6 plain or with Ctrl leaves them shown. isHidden
// asks for the label's own state, whether or not the window is on the screen.
TEST_F(CalcWindowTest, ShiftF6HidesAndShowsTheCommandHelp) {
  const int labels[] = {7, 11, 12, 13, 14, 15};
  Key(Qt::Key_F6);
  Key(Qt::Key_F6, Qt::ControlModifier);
  for (int n : labels) EXPECT_FALSE(Form13->Label[size_t(n)]->isHidden()) << n;
  Key(Qt::Key_F6, Qt::ShiftModifier);
  for (int n : labels) EXPECT_TRUE(Form13->Label[size_t(n)]->isHidden()) << n;
  EXPECT_FALSE(Form13->Label[6]->isHidden()) << "the other help stays";
  Key(Qt::Key_F6, Qt::ShiftModifier | Qt::KeypadModifier);
  for (int n : labels) EXPECT_FALSE(Form13->Label[size_t(n)]->isHidden()) << n;
}

TEST_F(CalcWindowTest, F10StartsTheSystemCalculatorOrSaysItIsMissing) {
  // PATH names only this new folder, so no calculator installed on the machine can be found and
  // the first F10 must report it missing.
  const QString dir = testsupport::MakeTempFolder("calcf10");
  fakeprograms::EnvGuard path("PATH", dir.toLocal8Bit());
  Key(Qt::Key_F10);
  EXPECT_EQ(dialogs->Texts("message"), QStringList{"Calculator nicht gefunden"});
  const QString ran = dir + "/ran";
  // The script leaves a file behind as proof that it ran. It needs only echo, which the shell has
  // built in, so the short PATH does not hinder it.
  fakeprograms::WriteScript(dir + "/xcalc", "echo ran > '" + ran.toLocal8Bit() + "'\n");
  dialogs->records.clear();
  Key(Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_TRUE(dialogs->records.empty());
  // The program runs as its own process, so its file may appear some time after the key has been
  // handled.
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(ran); }, 5000));
}

// Backspace leaves "1", Left puts the caret before it, and the 3 typed there gives "31".
TEST_F(CalcWindowTest, OtherKeysTypeIntoTheLine) {
  Type("12");
  Key(Qt::Key_Backspace);
  Key(Qt::Key_Left);
  QTest::keyClicks(Line(), "3");
  EXPECT_EQ(Line()->text(), "31");
  Key(Qt::Key_F5);
  Key(Qt::Key_Escape);
  EXPECT_EQ(Line()->text(), "31");
  EXPECT_TRUE(Form13->isVisible()) << "Esc does not close the window";
  EXPECT_TRUE(dialogs->records.empty());
}

// Enter belongs to the line, so a focused button must ignore both Enter keys. The Space at the end
// shows that keys do reach the button, so the silence before it is not for want of focus.
TEST_F(CalcWindowTest, EnterOnAFocusedButtonPressesNothing) {
  for (QPushButton* b : {Form13->Button1, Form13->Button2, Form13->Button3}) {
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Return);
    QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(Form13->isVisible()) << b->objectName().toStdString();
  }
  EXPECT_TRUE(dialogs->records.empty());
  QTest::keyClick(Form13->Button1, Qt::Key_Space);
  EXPECT_EQ(dialogs->Texts("message"), QStringList{"Variablenspeicher gesperrt !"})
      << "Space presses a focused button";
}

}  // namespace
