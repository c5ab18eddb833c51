// Enter on the calculator's line: formulas, the line's number format, assignments.

#include "tests/formula/calc_window_support.h"

#include <QPlainTextEdit>

namespace {

using calctest::CalcWindowTest;
using calctest::LineCase;
using calctest::Var;

// The value is rounded to two decimals first and its trailing zeros are dropped afterwards: 10/4
// becomes 2.50, then 2.5. A value that rounds to zero must lose its sign too, so -0.001 shows 0.
TEST_F(CalcWindowTest, FormulasShowTheirValueWithoutTrailingZeros) {
  const LineCase cases[] = {
      {"2+3", "5", "a whole number without point"},
      {"1/3", "0.33", "two decimals"},
      {"10/4", "2.5", "the trailing zero goes"},
      {"7", "7", "a plain number"},
      {"-1/4", "-0.25", "a negative value"},
      {"0.001", "0", "rounds to zero: never -0 or 0.00"},
      {"-0.001", "0", "never -0"},
      {"2,5*2", "5", "a single comma is a decimal point"},
      {"2^^3", "8", "^^ counts as ^"},
      {"  2*3  ", "6", "the line is trimmed"},
      {"SQRT(16)+Pi-pi", "4", "functions in either case"},
      {"1/0", " Fehler ", "division by zero"},
      {"sqrt(-1)", " Fehler ", "an invalid operation"},
      {"2+", " Fehler ", "a syntax error"},
      {"2,5,1", " Fehler ", "two commas stay commas"},
  };
  for (const LineCase& c : cases) EXPECT_EQ(Enter(c.typed), c.shown) << c.why;
}

TEST_F(CalcWindowTest, TheLineDropsAllTrailingZerosWhateverTheDecimals) {
  // Set directly instead of through F7, which would also rewrite the line.
  zunkal_u::Format.Decimals = 4;
  EXPECT_EQ(Enter("3.1"), "3.1");
  // 0.1250 at four decimals; only the last zero goes.
  EXPECT_EQ(Enter("1/8"), "0.125");
  zunkal_u::Format.Decimals = 0;
  EXPECT_EQ(Enter("2.5"), "2") << "half to even";
  EXPECT_EQ(Enter("3.5"), "4");
  zunkal_u::Format.Decimals = 14;
  EXPECT_EQ(Enter("1/4"), "0.25");
  // Only zeros behind the decimal point may be dropped; those of the whole number have to stay.
  EXPECT_EQ(Enter("10^20"), "100000000000000000000") << "never an exponent";
}

TEST_F(CalcWindowTest, TheResultIsSelectedSoTypingReplacesIt) {
  EXPECT_EQ(Enter("2+3"), "5");
  EXPECT_EQ(Line()->selectedText(), "5");
  EXPECT_EQ(Form13->focusWidget(), Line());
  // Typed without Type, which would empty the line itself. If the result were not selected, the
  // line would read 54*2 and give 108.
  QTest::keyClicks(Line(), "4*2");
  Key(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(Line()->text(), "8") << "the keypad's Enter";
  QTest::keyClicks(Line(), "9-1");
  Key(Qt::Key_F1);
  EXPECT_EQ(Line()->text(), "8") << "F1 acts as Enter";
}

// With 4 in B, a letter treated as a formula would show 4; the line becomes empty instead and B
// keeps its value.
TEST_F(CalcWindowTest, ASingleLetterEmptiesTheLineAndEnterOnNothingDoesNothing) {
  Var('B') = 4;
  EXPECT_EQ(Enter("b"), "");
  EXPECT_EQ(Var('B'), 4);
  Key(Qt::Key_Return);
  EXPECT_EQ(Line()->text(), "") << "an empty line stays as it is";
  Type("   ");
  Key(Qt::Key_Return);
  EXPECT_EQ(Line()->text(), "   ") << "blanks only: nothing happens";
  EXPECT_TRUE(dialogs->records.empty());
}

TEST_F(CalcWindowTest, AssignmentsSetTheVariableOnEitherSide) {
  struct Case {
    const char* typed;
    const char* shown;
    char letter;
    double value;
    const char* why;
  } cases[] = {
      {"a=5", "5", 'A', 5, "value to the letter on the left"},
      {"5=b", "5", 'B', 5, "value to the letter on the right"},
      {"c = 1/3", "0.33", 'C', 1.0 / 3, "the variable keeps the full value"},
      {"D=2,5", "2.5", 'D', 2.5, "upper case and a decimal comma"},
      {"e=", "0", 'E', 0, "an empty side counts as 0"},
      {"f=a+b", "10", 'F', 10, "a formula of variables"},
  };
  for (const Case& c : cases) {
    // A value none of the rows assigns, so that even "e=" with its result 0 proves that the
    // variable was written.
    Var(c.letter) = -99;
    EXPECT_EQ(Enter(c.typed), c.shown) << c.why;
    // Compared with the unrounded value: C must hold 1/3, not the 0.33 in the line. The last row
    // adds the 5 in A and the 5 in B from the first two rows.
    EXPECT_DOUBLE_EQ(Var(c.letter), c.value) << c.why;
  }
}

TEST_F(CalcWindowTest, AFailedAssignmentShowsFehlerWithoutTrailingBlankAndSetsNothing) {
  // A copy of all the variables; "a=1/0" has a valid target, yet A must not change either.
  const auto before = mparse_u::ScriptVariables;
  for (const char* typed : {"ab=3", "=", "a=1/0", "a=b=c", "3=4"})
    EXPECT_EQ(Enter(typed), " Fehler") << typed;
  EXPECT_EQ(mparse_u::ScriptVariables, before);
}

TEST_F(CalcWindowTest, AnAssignmentRefillsTheListWithTheCaretOnItsLetter) {
  EXPECT_EQ(Enter("a=5"), "5");
  const QStringList lines = Form13->RichEdit1->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 26);
  EXPECT_EQ(lines[0], " a = 5.00") << "the list keeps the zeros";
  EXPECT_EQ(lines[25], " z = 0.00");
  EXPECT_EQ(Enter("g=-1.5"), "-1.5");
  // Blocks count from 0, so a is 0 and g, the seventh letter, is 6.
  EXPECT_EQ(Form13->RichEdit1->textCursor().blockNumber(), 6) << "the line of g";
  EXPECT_EQ(Form13->RichEdit1->textCursor().positionInBlock(), 0);
  EXPECT_EQ(Form13->RichEdit1->toPlainText().split('\n')[6], " g = -1.50");
  EXPECT_TRUE(Form13->RichEdit1->isHidden()) << "refilled, not shown";
}

}  // namespace
