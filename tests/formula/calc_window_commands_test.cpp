// The calculator's commands on its line: their results, their checks, and the variables they
// leave alone.

#include "tests/formula/calc_window_support.h"

#include <QTimer>

namespace {

using calctest::CalcWindowTest;
using calctest::LineCase;
using calctest::Var;

// The rows share one window and Enter empties the line before each of them, so no row depends on
// the text of the row before. The factors come out in ascending order with a closing *1: 12 gives
// 2*2*3*1. The same form holds for a prime such as 101 and for 1, which has no factors to list.
TEST_F(CalcWindowTest, PrimeFactors) {
  // The row PFZ(a) reads this value, so it must show the same factors as pfz(12).
  Var('A') = 12;
  for (const LineCase& c : std::initializer_list<LineCase>{
           {"pfz(12)", "z = 2*2*3*1", "ascending, then *1"},
           {"pfz(101)", "z = 101*1", "a prime"},
           {"pfz(2)", "z = 2*1", "the smallest prime"},
           {"pfz(1)", "z = 1*1", "no factors: the number itself"},
           {"pfz(-12)", "z = 2*2*3*1", "the factors of the absolute value"},
           {"pfz(-13)", "z = -13*1", "a negative prime keeps its sign"},
           {"PFZ(a)", "z = 2*2*3*1", "a variable as the number, upper-case command"},
           {"pfz(0)", " Fehler ", "0 has no factorisation"},
           {"pfz(2.5)", " Fehler ", "not an integer"},
           {"pfz(3000000000)", " Fehler ", "beyond 32 bits"},
           {"pfz(12", " Fehler ", "no closing parenthesis"},
           {"pfz 12", " Fehler ", "no argument"},
       })
    EXPECT_EQ(Enter(c.typed), c.shown) << c.why;
}

// The timer is armed before Enter because Enter returns only once the command has ended. The key
// reaches the line only if the search lets events through while it runs. Form13 as the timer's
// context drops a pending shot together with the window.
TEST_F(CalcWindowTest, EscDuringThePrimeSearchShowsFehler) {
  // 2147483647 is prime: the search would try a billion divisors. Esc comes while it runs.
  QTimer::singleShot(30, Form13, [] { QTest::keyClick(Form13->Edit1, Qt::Key_Escape); });
  // A search that ran to its end would show "z = 2147483647*1", as the primes in the table above
  // do.
  EXPECT_EQ(Enter("pfz(2147483647)"), " Fehler ");
  EXPECT_TRUE(Form13->isVisible()) << "Esc does not close the window";
}

// The three numbers are the coefficients of x^2, x and 1. For 1,-3,2 the discriminant is 9 - 8 =
// 1, so the solutions are (3 + 1) / 2 = 2 and (3 - 1) / 2 = 1, the larger one first. For 1,-2,5 it
// is 4 - 20 = -16, which gives 1 +/- i*2.
TEST_F(CalcWindowTest, QuadraticEquations) {
  for (const LineCase& c : std::initializer_list<LineCase>{
           {"qua(1,-3,2)", " x = 2.00, y = 1.00", "two solutions, with a leading blank"},
           {"qua(1,2,1)", "x = -1.00, y = -1.00", "one double solution"},
           {"qua(1,-2,5)", "z = 1.00 +/- i*2.00", "complex solutions"},
           {"qua(0,2,-4)", "x = 2.00, y = 2.00", "a linear equation"},
           {"qua(0,0,1)", " Fehler ", "no equation"},
           {"qua(1,2)", " Fehler ", "two numbers only"},
           {"qua(1,x,2)", " x = -1.00, y = -2.00", "x holds 3 here"},
           {"qua(1e0,-3,2)", " x = 2.00, y = 1.00", "the e of 1e0 is no variable"},
           {"qua(2.5E-1,-1,1)", "x = 2.00, y = 2.00", "nor the E of a signed exponent"},
       }) {
    // Set anew for each row, so the row with x always works with 1,3,2: (-3 + 1) / 2 = -1 and (-3
    // - 1) / 2 = -2.
    Var('X') = 3;
    EXPECT_EQ(Enter(c.typed), c.shown) << c.why;
  }
}

TEST_F(CalcWindowTest, Integrals) {
  for (const LineCase& c : std::initializer_list<LineCase>{
           {"int(x,0,1)", "z = 0.50", "command results keep their zeros"},
           {"int(x^2,1,2)", "z = 2.33", "7/3"},
           {"int(1/x,1,2)", "z = 0.69", "ln 2"},
           {"int(x,-1,2)", " Fehler ", "f changes its sign between samples"},
           {"int(x,0,1", " Fehler ", "the closing parenthesis must end the line"},
       })
    EXPECT_EQ(Enter(c.typed), c.shown) << c.why;
  // The two failing rows must end in Fehler alone; only bad bounds open a message, as the next
  // test checks.
  EXPECT_TRUE(dialogs->records.empty());
}

TEST_F(CalcWindowTest, AnIntegralWithBadBoundsReportsThemThenFails) {
  // Here the second field is the expected message, not the line's text: the numbers read, joined
  // by commas, then "..." and their count. "1,0...2" means the two numbers 1 and 0.
  const LineCase cases[] = {
      {"int(x,1,0)", "1,0...2", "b not above a"},
      {"int(x,1,1)", "1,1...2", "an empty interval"},
      {"int(x,1)", "...0", "its one comma is a decimal point: no numbers"},
      {"int(x,1,2", "", "no report when the text does not end in \")\""},
      {"int(x,1,q)", "1,0...2", "the letter became its value 0"},
      {"int(x,1,2,3)", "1,2,3...3", "three numbers"},
  };
  for (const LineCase& c : cases) {
    // Messages of the row before would otherwise count for this one.
    dialogs->records.clear();
    EXPECT_EQ(Enter(c.typed), " Fehler ") << c.why;
    // An empty text stands for no message at all; a list holding one empty string would demand a
    // message without text.
    const QStringList expected = *c.shown ? QStringList{c.shown} : QStringList{};
    EXPECT_EQ(dialogs->Texts("message"), expected) << c.why;
  }
}

// The arguments of dif are the function, the order and the point, so dif(x^3,2,1) is 6x at 1 = 6.
// For nul they are the function, the order and the two bounds: order 1 of x^2-2 is 2x, which is
// zero at 0. In kom(5,2) a comma read as a decimal point would leave the single number 5.2.
TEST_F(CalcWindowTest, DerivativesZerosCombinationsAndGauss) {
  for (const LineCase& c : std::initializer_list<LineCase>{
           {"dif(x^3,2,1)", "z = 6.00", "second derivative"},
           {"dif(x^2,0,3)", "z = 9.00", "order 0 is the value"},
           {"dif(sin(x),1,0)", "z = 0.02", "degrees: pi/180"},
           {"dif(x^2,3,1)", " Fehler ", "order beyond 2"},
           {"dif(sqrt(x),1,0)", " Fehler ", "a sample left of 0 fails"},
           {"dif(x^2,1)", " Fehler ", "one number only"},
           {"nul(x^2-2,0,0,2)", "z = 1.41", "sqrt 2"},
           {"nul(x^2-2,1,-1,2)", "z = 0.00", "the zero of the derivative"},
           {"nul(x^2-2,0,0)", " Fehler ", "two numbers only"},
           {"kom(5,2)", "z = 10.00", "the comma of kom stays a comma"},
           {"kom(6,6)", "z = 1.00", "all of them"},
           {"kom(5,0)", " Fehler ", "k = 0"},
           {"kom(2,5)", " Fehler ", "k above n"},
           {"kom(200,2)", " Fehler ", "fak knows 0..150 only"},
           {"gau(1)", "w = 0.34", "the area from 0 to 1"},
           {"gau(-1)", "w = 0.34", "positive for either sign"},
           {"gau(1,5)", "w = 0.43", "a decimal comma"},
           {"gau(a)", "w = 0.00", "a holds 0"},
           {"gau(1;2)", " Fehler ", "no number"},
       })
    EXPECT_EQ(Enter(c.typed), c.shown) << c.why;
}

// x^2+1 is at least 1 between 0 and 2, so there is no zero to find. Esc comes after 30 ms to break
// off a search that is still running then.
TEST_F(CalcWindowTest, ZeroSearchWithoutSignChangeEndsWithFehler) {
  QTimer::singleShot(30, Form13, [] { QTest::keyClick(Form13->Edit1, Qt::Key_Escape); });
  EXPECT_EQ(Enter("nul(x^2+1,0,0,2)"), " Fehler ");
}

// The commands that sample f(x) pass x in X; the user's X is back afterwards, and a failed
// command changes no variable at all.
TEST_F(CalcWindowTest, CommandsLeaveXAndTheOtherVariablesAsTheyWere) {
  const LineCase cases[] = {
      {"dif(x^3,2,1)", "z = 6.00", "dif succeeds"},
      {"dif(sqrt(x),1,0)", " Fehler ", "dif fails"},
      {"int(x,0,1)", "z = 0.50", "int succeeds"},
      {"int(x,-1,2)", " Fehler ", "int fails in the middle"},
      {"int(x,1,0)", " Fehler ", "int fails before sampling"},
      {"nul(x^2-2,0,0,2)", "z = 1.41", "nul succeeds"},
      {"nul(x^2-2,0,0)", " Fehler ", "nul fails"},
      {"gau(1)", "w = 0.34", "gau succeeds"},
      {"gau(y)", " Fehler ", "gau fails"},
      {"qua(0,0,1)", " Fehler ", "qua fails"},
      {"kom(2,5)", " Fehler ", "kom fails"},
      {"pfz(0)", " Fehler ", "pfz fails"},
  };
  for (const LineCase& c : cases) {
    mparse_u::ScriptVariables.fill(0);
    // 7.25 lies outside every interval and point used in the table, so a sample left behind in X
    // cannot pass for the old value.
    Var('X') = 7.25;
    // The row gau(y) needs this huge value to fail.
    Var('Y') = 1E300;
    // A copy, taken after X and Y are set; a reference would follow every change and the
    // comparison below could not fail.
    const auto before = mparse_u::ScriptVariables;
    EXPECT_EQ(Enter(c.typed), c.shown) << c.why;
    EXPECT_EQ(Var('X'), 7.25) << c.why;
    EXPECT_EQ(mparse_u::ScriptVariables, before) << c.why;
  }
}

}  // namespace
