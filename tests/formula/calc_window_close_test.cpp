// Opening and closing the calculator: the activation, the variable list, the buttons and the
// text handed back to the caller on every way of closing.

#include "tests/formula/calc_window_support.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

using calctest::CalcWindowTest;
using calctest::Var;

// Drives the calculator through its closing and compares the text handed back, for typed lines,
// for result and error lines and for each way of ending a modal run. Closing only hides the
// window, so the tests show Form13 again and carry on with the state it kept. The remaining tests
// cover the window after creation and activation, the locked clear button, and the variable list,
// where a click prepares an assignment and a helper places the caret.
struct HandBackCase {
  const char* line;
  const char* handedBack;
  const char* why;
};

// Typed but not entered: the hand-back of closing decides.
TEST_F(CalcWindowTest, ClosingHandsBackTheLineAsANumber) {
  // A plain number comes back as typed, 2.5 and not 2.50, while a formula or a number with a comma
  // gets the set decimals: "2,5*2" is 2.5 * 2 and gives 5.00.
  const HandBackCase cases[] = {
      {"3*4", "12.00", "a formula: its value with the decimals"},
      {"2,5*2", "5.00", "the first comma is a decimal point"},
      {"1,000", "1.00", "no digit grouping: the comma is a decimal point"},
      {"2.5", "2.5", "a number as it stands"},
      {"  7 ", "7", "trimmed"},
      {"", "", "an empty line"},
      {"b", "0", "a single letter"},
      {"a=5", "5", "an assignment not yet entered: its number"},
  };
  for (const HandBackCase& c : cases) {
    Type(c.line);
    EXPECT_EQ(CloseAndHandBack(), c.handedBack) << c.why;
    Form13->show();
  }
  // The table saw only the text handed back for "b"; this repeats the case to look at what closing
  // does to the line itself.
  Type("b");
  CloseAndHandBack();
  EXPECT_EQ(Line()->text(), "") << "the single letter is taken from the line";
}

// A result line of a command or of F9 is no formula: it used to come back as 0.00, as if
// computed. Its number comes back, and a line that does not evaluate gives an empty text.
TEST_F(CalcWindowTest, ClosingOnAResultLineHandsBackItsNumberAndOnAnErrorNothing) {
  // Each case passes two stages: what entering leaves in the line, and what closing then makes of
  // that line. The leading blanks in the expected texts belong to the display.
  struct Case {
    const char* entered;
    const char* shown;
    const char* handedBack;
    const char* why;
  } cases[] = {
      {"kom(5,2)", "z = 10.00", "10.00", "a command result"},
      {"int(x^2,1,2)", "z = 2.33", "2.33", "a command result"},
      {"gau(1)", "w = 0.34", "0.34", "the w of gau"},
      {"1/0", " Fehler ", "", "a failed formula"},
      {"ab=3", " Fehler", "", "a failed assignment"},
      {"qua(1,-3,2)", " x = 2.00, y = 1.00", "", "two numbers are not one"},
      {"qua(1,-2,5)", "z = 1.00 +/- i*2.00", "", "a complex pair"},
      {"pfz(12)", "z = 2*2*3*1", "", "a factorisation is not one number"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Enter(c.entered), c.shown) << c.why;
    EXPECT_EQ(CloseAndHandBack(), c.handedBack) << c.why;
    Form13->show();
  }
  // F8 takes in the single value 2. F9 then shows n = 1, whose number comes back without decimals,
  // and Shift+F9 shows x = 2.00, which keeps them.
  Type("2");
  Key(Qt::Key_F8);
  Key(Qt::Key_F9);
  EXPECT_EQ(CloseAndHandBack(), "1") << "n = 1";
  Form13->show();
  Key(Qt::Key_F9, Qt::ShiftModifier);
  EXPECT_EQ(CloseAndHandBack(), "2.00") << "x = 2.00";
}

TEST_F(CalcWindowTest, ClosingWithADecimalsOtherThanTwo) {
  // The decimals are read from this global when the window closes, so changing it between two
  // closings is enough: 1/8 is padded to 0.1250.
  zunkal_u::Format.Decimals = 4;
  Type("1/8");
  EXPECT_EQ(CloseAndHandBack(), "0.1250");
  Form13->show();
  zunkal_u::Format.Decimals = 0;
  // 2.5 lies exactly between 2 and 3, and the even neighbour is taken.
  Type("5/2");
  EXPECT_EQ(CloseAndHandBack(), "2") << "half to even";
}

// Runs steps inside the modal loop, one after the other.
void WhileModal(std::function<void()> steps) { QTimer::singleShot(0, Form13, steps); }

TEST_F(CalcWindowTest, EveryWayOfClosingAModalRunHandsBack) {
  // The fixture's window is already open, and the modal run has to start from a hidden one.
  Form13->close();
  struct Way {
    const char* name;
    std::function<void()> close;
  } ways[] = {
      {"Schließen", [] { Form13->Button2->click(); }},
      {"F2", [] { QTest::keyClick(Form13->Edit1, Qt::Key_F2); }},
      {"window frame", [] { Form13->windowHandle()->close(); }},
  };
  // Each way gets its own number, 3, 4 and 5, so the results are 6.00, 8.00 and 10.00 and one left
  // over from the way before cannot pass.
  int n = 2;
  for (const Way& w : ways) {
    ++n;
    // Capturing by reference works because the steps run inside ShowModal, while n and w of this
    // round still exist.
    WhileModal([&] {
      Type(QString("%1*2").arg(n));
      w.close();
    });
    Form13->ShowModal();
    EXPECT_FALSE(Form13->isVisible()) << w.name;
    EXPECT_EQ(zunkal_u::CalcWindow.CalcResult, QString("%1.00").arg(2 * n)) << w.name;
  }
}

TEST_F(CalcWindowTest, EscAndEnterDoNotCloseTheModalWindow) {
  Form13->close();
  // Starts as false, so the test also fails if the steps never run.
  bool stillOpen = false;
  WhileModal([&] {
    Type("6");
    Key(Qt::Key_Escape);
    // Escape is sent to the window as well as to the line, since either could handle it.
    QTest::keyClick(Form13, Qt::Key_Escape);
    Form13->Button1->setFocus();
    QTest::keyClick(Form13->Button1, Qt::Key_Return);
    // Lets a close that was merely queued take effect before the window is looked at.
    QApplication::processEvents();
    stillOpen = Form13->isVisible();
    // Closes the window in the end; otherwise ShowModal would not return.
    Form13->Button2->click();
  });
  Form13->ShowModal();
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(dialogs->records.empty()) << "Enter pressed no button";
  EXPECT_EQ(zunkal_u::CalcWindow.CalcResult, "6");
}

TEST_F(CalcWindowTest, CreationAndActivation) {
  EXPECT_EQ(Form13->windowTitle(), "QEB - Taschenrechner");
  const struct {
    int number;
    const char* caption;
  } labels[] = {
      {1, "Formel eingeben und <Enter> oder <F1> drücken."},
      {10, "<F11> = Sqrt, <F12> = ^2  und  <F2> = <Schließen>"},
      {11, "qua (a,b,c),  Quadratische Gleichung  ax²+bx+c = 0"},
      {14, "int (f(x),a,b),  bestimtes Integral von f(x) auf [a,b]"},
      {18, "Externen Taschenrechner aufrufen mit <F10>"},
  };
  for (const auto& l : labels) EXPECT_EQ(Form13->Label[size_t(l.number)]->text(), l.caption);
  // Labels are numbered from 1. By default a QLabel guesses the format from its text, and captions
  // such as "<Enter>" could be taken for tags.
  for (int i = 1; i <= 18; ++i) {
    ASSERT_NE(Form13->Label[size_t(i)], nullptr) << i;
    EXPECT_EQ(Form13->Label[size_t(i)]->textFormat(), Qt::PlainText) << "<F1> is no markup";
  }
  EXPECT_EQ(Form13->Button1->text(), "Löschen");
  EXPECT_EQ(Form13->Button2->text(), "Schließen");
  EXPECT_EQ(Form13->Button3->text(), "Variable/Hilfe");
  EXPECT_EQ(Form13->Label[8]->text(), "Speicher mit 26 Variable: < a bis z >");
  EXPECT_EQ(Form13->Label[8]->palette().color(QPalette::WindowText), QColor(Qt::blue));
  EXPECT_EQ(Line()->text(), "0") << "creation puts 0 in the line";
  EXPECT_EQ(Line()->selectedText(), "0") << "selected at activation";
  EXPECT_EQ(Form13->focusWidget(), Line());
  EXPECT_TRUE(Form13->RichEdit1->isHidden());
  EXPECT_TRUE(Form13->RichEdit1->isReadOnly());
  EXPECT_EQ(Form13->RichEdit1->toPlainText().split('\n').size(), 26);
  // Blocks count from 0, so the caret stands in the line of b.
  EXPECT_EQ(Form13->RichEdit1->textCursor().blockNumber(), 1) << "ShowVariables(1)";

  // The list shown and unlocked stays so only until the next opening; the line keeps its text.
  Key(Qt::Key_F11, Qt::ShiftModifier);
  Form13->Button3->click();
  EXPECT_FALSE(Form13->RichEdit1->isHidden());
  Enter("a=4");
  // Typed but not entered, so reopening has to keep the text as it is and not its value 5.
  Type("a+1");
  Form13->close();
  Form13->show();
  EXPECT_FALSE(zunkal_u::CalcWindow.VarListEnabled);
  EXPECT_TRUE(Form13->RichEdit1->isHidden());
  EXPECT_EQ(Line()->text(), "a+1");
  EXPECT_EQ(Line()->selectedText(), "a+1");
  EXPECT_EQ(Form13->RichEdit1->toPlainText().split('\n')[0], " a = 4.00");
}

TEST_F(CalcWindowTest, Button1ChangesNothing) {
  Var('A') = 3;
  // A copy of the whole store, so a change to any variable would show, not just one to A.
  const auto before = mparse_u::ScriptVariables;
  Type("a");
  Form13->Button1->click();
  EXPECT_EQ(dialogs->Texts("message"), QStringList{"Variablenspeicher gesperrt !"});
  EXPECT_EQ(mparse_u::ScriptVariables, before);
  EXPECT_EQ(Line()->text(), "a");
}

TEST_F(CalcWindowTest, ClickingALineOfTheListPreparesAnAssignment) {
  // Shift+F11 unlocks the list; only then does Button3 show it.
  Key(Qt::Key_F11, Qt::ShiftModifier);
  Form13->Button3->click();
  QPlainTextEdit* list = Form13->RichEdit1;
  const QTextBlock c = list->document()->findBlockByNumber(2);
  QTextCursor at(c);
  // Six characters into the line, the point lies on the text of c's line. cursorRect gives
  // viewport coordinates, so the click goes to the viewport and not to the edit.
  at.setPosition(c.position() + 6);
  const QPoint point = list->cursorRect(at).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, point);
  EXPECT_EQ(list->textCursor().blockNumber(), 2);
  EXPECT_EQ(Line()->text(), "c = ");
  // The caret stands behind "c = ", so the typed 7/2 completes the assignment and entering it
  // stores 3.5.
  EXPECT_EQ(Line()->cursorPosition(), 4);
  EXPECT_EQ(Form13->focusWidget(), Line());
  QTest::keyClicks(Line(), "7/2");
  Key(Qt::Key_Return);
  EXPECT_EQ(Line()->text(), "3.5");
  EXPECT_EQ(Var('C'), 3.5);
  EXPECT_EQ(list->toPlainText().split('\n')[2], " c = 3.50");
}

TEST(CalcVariableLine, TheCaretGoesToTheColumnOfTheClampedLine) {
  QPlainTextEdit edit;
  edit.setPlainText("eins\nzwei\ndrei");
  struct Case {
    int column, line, block, offset;
    const char* why;
  } cases[] = {
      {1, 1, 0, 0, "first line"},
      {3, 2, 1, 2, "a column"},
      {1, 0, 0, 0, "line below 1"},
      {1, 9, 2, 0, "past the last line"},
      {99, 3, 2, 4, "past the end of the line"},
  };
  for (const Case& c : cases) {
    zunkal_u::SelectVariableLine(&edit, c.column, c.line);
    EXPECT_EQ(edit.textCursor().blockNumber(), c.block) << c.why;
    EXPECT_EQ(edit.textCursor().positionInBlock(), c.offset) << c.why;
    EXPECT_FALSE(edit.textCursor().hasSelection()) << c.why;
  }
}

}  // namespace
