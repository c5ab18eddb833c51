// The formula evaluator: grammar, scanner, functions, limits and status values.

#include "formula/mparse_u.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using mparse_u::EvaluateFormula;

// One table row. The rows read the status as 0 for a text that is refused, 1 for a result without
// variables, 2 for a result that read a variable, and 5 or 6 for a math error without or with
// variables. A row with status 0, 5 or 6 expects the value 0, so a failed call must not hand back
// a partial result.
struct Case {
  const char* formula;
  double value;
  int status;
  const char* why;
};

// The variables live in the evaluator's namespace, not in the fixture, so a value stored by one
// test would reach the next. Resetting on both sides keeps the tests independent of their order;
// the row that reads Z as 0 relies on it.
class EvaluatorTest : public ::testing::Test {
 protected:
  void SetUp() override { mparse_u::ResetUnit(); }
  void TearDown() override { mparse_u::ResetUnit(); }

  // EXPECT rather than ASSERT lets the remaining rows of a table run after a mismatch. The
  // comparison of doubles treats 0 and -0 as equal, so these tables do not pin the sign of a zero.
  static void Check(const Case& c) {
    // No row expects -1, so a call that returned without setting the status would be noticed.
    int status = -1;
    // The rows are decoded as UTF-8, which turns the two bytes C3 A4 of one grammar row into the
    // single character U+00E4 instead of two odd ones.
    double v = EvaluateFormula(QString::fromUtf8(c.formula), status);
    EXPECT_EQ(status, c.status) << c.formula << ": " << c.why;
    // Exact comparison: the values below are the double nearest to the true result.
    EXPECT_EQ(v, c.value) << c.formula << ": " << c.why;
  }
};

// The two kinds of minus give different results beside ^. In -2^2 the leading sign turns into
// (-1)*, so the power is taken first and the result is -4; in 3*-2^2 the sign belongs to the
// operand, giving 3*(-2)^2 = 12. Changing the rewriting of signs or the operator priorities
// affects both rows.
TEST_F(EvaluatorTest, GrammarAndPrecedence) {
  const Case cases[] = {
      {"2+3*4", 14, 1, "* before +"},
      {"2^3^2", 512, 1, "^ is right-associative"},
      {"-2^2", -4, 1, "a leading minus becomes the factor (-1)*"},
      {"3*-2^2", 12, 1, "a unary minus after an operator binds tighter than ^"},
      {"2^-1", 0.5, 1, "unary minus in the exponent"},
      {"(-2)^2", 4, 1, "negative base, even exponent"},
      {"(-2)^3", -8, 1, "negative base, odd exponent"},
      {"2--3", 5, 1, "binary minus then unary minus"},
      {"2---3", 0, 0, "no unary minus after a unary minus"},
      {"2*--3", 0, 0, "no unary minus after a unary minus"},
      {"+5", 5, 1, "a leading plus is dropped"},
      {"(+5)*2", 10, 1, "(+ becomes ((0+1)*"},
      {"SIN(-30)", -0.5, 1, "(- becomes ((0-1)*"},
      {"2 + 3", 5, 1, "blanks removed"},
      {"(1+2)*(3-4)/2", -1.5, 1, "parentheses"},
      {"10-2-3", 5, 1, "- is left-associative"},
      {"12/3/2", 2, 1, "/ is left-associative"},
      {"2(3)", 0, 0, "no implicit multiplication"},
      {"2X", 0, 0, "no implicit multiplication with a variable"},
      {"AB", 0, 0, "two variables side by side"},
      {"2,5", 0, 0, "a comma is a bad character"},
      {"2[3]", 0, 0, "brackets are bad characters"},
      {"", 0, 0, "the empty text"},
      {"   ", 0, 0, "blanks only"},
      {"(1+2", 0, 0, "unclosed parenthesis"},
      {"1+2)", 0, 0, "unopened parenthesis"},
      {"SIN 30", 0, 0, "a function needs its parenthesis"},
      {"2\t+3", 0, 0, "a tab is not a blank"},
      {"2\xC3\xA4", 0, 0, "a letter outside A..Z"},
  };
  for (const Case& c : cases) Check(c);
}

// An exponent takes at most three digits. 1E400 is therefore one number that overflows, a math
// error with status 5, while 1E1000 splits into 1E100 and 0, two operands side by side, a syntax
// error with status 0. The other direction is no error: 1E-13 and 1E-400 both end as 0 with status
// 1.
TEST_F(EvaluatorTest, NumbersAndScanner) {
  const Case cases[] = {
      {"1E3", 1000, 1, "exponent"},
      {"1e3", 1000, 1, "lower-case exponent"},
      {"1.5E-3", 0.0015, 1, "negative exponent"},
      {"1.5E+3", 1500, 1, "signed exponent"},
      {"1E", 0, 5, "an exponent without digits is a math error"},
      {"2E+", 0, 5, "a signed exponent without digits"},
      {"1E1000", 0, 0, "the fourth exponent digit becomes a second number"},
      {".5", 0.5, 1, "a number may start with the point"},
      {".5*2", 1, 1, "point number in a formula"},
      {"5.", 5, 1, "a number may end with the point"},
      {"1.2.3", 0, 0, "a second point ends the number"},
      {".", 0, 0, "a lone point"},
      {"1E-13", 0, 1, "below 1E-12 at the end gives 0"},
      {"1E400", 0, 5, "a number beyond the range of a double"},
      {"1E-400", 0, 1, "an underflow gives 0"},
      {"0.1+0.2", 0.30000000000000004, 1, "plain double arithmetic"},
      {"0.000000000001234567890123456789", 1.234567890123456789E-12, 1,
       "leading zeros do not count as digits; a fraction of more than 22 digits"},
      {"12345678901234567890123", 1.2345678901234568E22, 1, "more digits than a double holds"},
      {"1.00000000000000000000000001", 1.0, 1, "a long fraction"},
      {"2*(3)", 6, 1, "the closing parenthesis is the last character"},
      {"SQR", 0, 0, "a function name at the end of the text"},
      {"SQ", 0, 0, "the beginning of a function name at the end of the text"},
      {"ROUN(2)", 0, 0, "an incomplete function name reads as variables"},
  };
  for (const Case& c : cases) Check(c);
}

TEST_F(EvaluatorTest, CharactersOutsideTheFormulaAlphabet) {
  // X needs a value other than 0 here. If U+0158 were cut to its low byte 0x58, the text would
  // read as X and return 3 with status 2, which cannot be mistaken for the expected 0 and 0.
  mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf('X'))] = 3;
  struct Odd {
    QString formula;
    const char* why;
  } cases[] = {
      {QString(QChar(u'\u0158')), "a character whose low byte is X"},
      {"2+" + QString(QChar(u'\u0141')), "a character whose low byte is A"},
      {QString(QChar(u'\u00e4')), "a letter outside A..Z"},
      {QString(QChar(0)), "a 0 character"},
      {"2" + QString(QChar(0)), "a 0 character after a number"},
      {"X" + QString(QChar(0)) + "+1", "a 0 character inside the text"},
      {"SI" + QString(QChar(0)) + "N(1)", "a 0 character inside a function name"},
      {"1E" + QString(QChar(0)), "a 0 character after an exponent mark"},
      {"2\t+3", "a tab is no blank"},
      {QString(QChar(u'\uffff')), "the last UTF-16 code"},
      {"(" + QString(QChar(u'\uffff')) + "-1)", "the last UTF-16 code before a sign"},
  };
  for (const Odd& c : cases) {
    // Set afresh for each row, so the status left by the row before cannot satisfy the check.
    int status = -1;
    EXPECT_EQ(EvaluateFormula(c.formula, status), 0) << c.why;
    EXPECT_EQ(status, 0) << c.why;
  }
}

TEST_F(EvaluatorTest, VariablesAndPi) {
  // Values other than 0 make a wrong reading visible. E*X must give 2*1.5 = 3, and A holds 7 so
  // that a colon row which simply returned A would differ from the expected 0.
  mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf('X'))] = 1.5;
  mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf('E'))] = 2;
  mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf('A'))] = 7;
  const Case cases[] = {
      {"x*2", 3, 2, "lower case is accepted; status 2 for a variable"},
      {"X/0", 0, 6, "math error in a formula with variables"},
      {"E*X", 3, 2, "E is a variable when no function name starts there"},
      {"EXP(0)", 1, 1, "function names win over letters"},
      {"Z", 0, 2, "variables start at 0"},
      {"pi", 3.14159265358979, 1, "PI becomes its 15 decimals"},
      {"2*PI", 6.28318530717958, 1, "PI after an operator"},
      {"SIN(PI)", 0.054803665148789475, 1, "PI inside parentheses (angles in degrees)"},
      {"(PI)", 3.14159265358979, 1, "PI between parentheses"},
      {"P*I", 0, 2, "P and I alone are variables"},
      {"2PI", 0, 0, "PI glued to a number is no number"},
      {"PI2", 0, 0, "a digit after PI"},
      {"PIPI", 0, 0, "PI twice"},
      {"A:A", 0, 0, "a colon has no meaning"},
      {"A:B5", 0, 0, "a colon before an operand"},
      {"(A:B)+1", 0, 0, "a colon in parentheses"},
      {"1:2", 0, 0, "a colon after a number"},
  };
  for (const Case& c : cases) Check(c);
}

// Two inverse functions shift negative arctangents by 180 degrees: ATAN(-1) is -45 + 180 = 135,
// and ACOS(-0.5) is -60 + 180 = 120. Magnitudes below 1E-12 count as 0 at several points: in an
// argument, in a cosine and in the final result. That is why SIN(180) and COS(90) compare equal to
// 0, and why TAN(90) is a math error rather than a huge number.
TEST_F(EvaluatorTest, Functions) {
  const Case cases[] = {
      {"SIN(30)", 0.5, 1, "to the last digit"},
      {"SIN(180)", 0, 1, "below 1E-12 at the end"},
      {"SIN(390)", 0.5, 1, "whole turns"},
      {"SIN(150)", 0.5, 1, "second quadrant, to the last digit"},
      {"SIN(210)", -0.5, 1, "third quadrant"},
      {"SIN(-690)", 0.5, 1, "negative whole turns"},
      {"SIN(3600030)", 0.5, 1, "ten thousand turns are exact in degrees"},
      {"SIN(270)", -1, 1, "a quarter-turn multiple"},
      {"COS(180)", -1, 1, "a quarter-turn multiple"},
      {"COS(240)", -0.5, 1, "third quadrant"},
      {"TAN(135)", -1, 1, "second quadrant"},
      {"COS(60)", 0.5, 1, "to the last digit"},
      {"COS(90)", 0, 1, "below 1E-12 becomes 0"},
      {"TAN(45)", 1, 1, "to the last digit"},
      {"TAN(90)", 0, 5, "cosine below 1E-12"},
      {"ASIN(0.5)", 30, 1, "to the last digit"},
      {"ASIN(1)", 90, 1, "fixed value"},
      {"ASIN(-1)", -90, 1, "fixed value"},
      {"ASIN(2)", 0, 5, "beyond 1"},
      {"ACOS(0)", 90, 1, "fixed value"},
      {"ACOS(-1)", 180, 1, "fixed value"},
      {"ACOS(0.5)", 60, 1, "to the last digit"},
      {"ACOS(-0.5)", 120, 1, "negative arctangent plus 180"},
      {"ACOS(1.5)", 0, 5, "beyond 1"},
      {"ATAN(1)", 45, 1, "to the last digit"},
      {"ATAN(-1)", 135, 1, "range 0 to below 180"},
      {"DEG(RAD(57))", 57, 1, "round trip"},
      {"RAD(180)", 3.141592653589793, 1, "full-precision pi"},
      {"LOG(1000)", 3, 1, "to the last digit"},
      {"LOG(0)", 0, 5, "x <= 0"},
      {"LN(0)", 0, 5, "x <= 0"},
      {"LN(1)", 0, 1, "ln 1"},
      {"EXP(1)", 2.718281828459045, 1, "e"},
      {"EXP(451)", 0, 5, "beyond 450"},
      {"EXP(-451)", 0, 5, "below -450"},
      {"SQRT(2)", 1.4142135623730951, 1, "square root"},
      {"SQRT(-1)", 0, 5, "negative"},
      {"SQR(3)", 9, 1, "SQRT is tried before SQR"},
      {"SQR(1E151)", 0, 5, "beyond 1E150"},
      {"ROUND(2.5)", 2, 1, "half to even"},
      {"ROUND(3.5)", 4, 1, "half to even"},
      {"ROUND(-2.5)", -2, 1, "half to even"},
      {"ROUND(2E18)", 0, 5, "beyond 1E18"},
      {"TRUNC(-2.7)", -2, 1, "toward zero"},
      {"TRUNC(2E18)", 0, 5, "beyond 1E18"},
      {"ABS(-3)", 3, 1, "absolute value"},
      {"FAK(0)", 1, 1, "0! = 1"},
      {"FAK(0.5)", 1, 1, "0 < x < 1 gives 1"},
      {"FAK(4.9)", 24, 1, "the integer part counts"},
      {"FAK(5)", 120, 1, "factorial"},
      {"FAK(-1)", 0, 5, "negative"},
      {"FAK(151)", 0, 5, "beyond 150"},
      {"SWI(7)", 7, 1, "the argument passes unchanged"},
      {"SIN(1E-13)", 0, 1, "an argument below 1E-12 counts as 0"},
      {"DEG(1E307)", 0, 5, "a result beyond the range of a double"},
  };
  for (const Case& c : cases) Check(c);

  // The largest factorial accepted is checked by bounds instead of an exact double. 150! is about
  // 5.71E262, so the product may carry rounding errors from its many factors and still pass.
  int status = -1;
  double v = EvaluateFormula(QStringLiteral("FAK(150)"), status);
  EXPECT_EQ(status, 1);
  EXPECT_GT(v, 5.7e262);
  EXPECT_LT(v, 5.8e262);
}

// At 135 degrees the reduction may pick 1 quarter turn with remainder 45 or 2 quarter turns with
// remainder -45. The first gives cos(45), the second -sin(-45), and both must round to
// 0.7071067811865476. Away from the ties, 719 = 8*90 - 1 leaves -1 degree, hence
// -0.01745240643728351.
TEST_F(EvaluatorTest, AnglesAtAndBesideTheQuarterTurns) {
  // The angle is reduced by the nearest quarter turn; at the ties (45 + 90 k) either neighbour
  // gives the same value. Values: the double nearest to the true sine or cosine.
  const Case cases[] = {
      {"SIN(45)", 0.7071067811865476, 1, "the first tie"},
      {"COS(45)", 0.7071067811865476, 1, "the first tie"},
      {"SIN(-45)", -0.7071067811865476, 1, "the first tie below 0"},
      {"SIN(135)", 0.7071067811865476, 1, "the second tie"},
      {"COS(135)", -0.7071067811865476, 1, "the second tie"},
      {"SIN(-135)", -0.7071067811865476, 1, "the second tie below 0"},
      {"COS(225)", -0.7071067811865476, 1, "the third tie"},
      {"SIN(315)", -0.7071067811865476, 1, "the fourth tie: four quarter turns"},
      {"SIN(-315)", 0.7071067811865476, 1, "minus four quarter turns"},
      {"SIN(44.999999999999)", 0.7071067811865351, 1, "just below the first tie"},
      {"COS(44.999999999999)", 0.7071067811865599, 1, "just below the first tie"},
      {"SIN(89)", 0.9998476951563913, 1, "one quarter turn"},
      {"COS(91)", -0.01745240643728351, 1, "one quarter turn"},
      {"SIN(269)", -0.9998476951563913, 1, "three quarter turns"},
      {"COS(271)", 0.01745240643728351, 1, "three quarter turns"},
      {"SIN(359)", -0.01745240643728351, 1, "four quarter turns"},
      {"SIN(-359)", 0.01745240643728351, 1, "minus four quarter turns"},
      {"COS(-89)", 0.01745240643728351, 1, "minus one quarter turn"},
      {"SIN(-181)", 0.01745240643728351, 1, "minus two quarter turns"},
      {"SIN(405)", 0.7071067811865476, 1, "a whole turn and the first tie"},
      {"SIN(719)", -0.01745240643728351, 1, "a whole turn and four quarter turns"},
  };
  for (const Case& c : cases) Check(c);
}

// A negative base needs a whole exponent, and whether that is odd decides the sign: (-0.5)^-65 is
// -(2^65). The rows at 64, 65 and 66 straddle the change from repeated squaring to the other
// method, where the sign has to be handled separately. The limit of 450 applies to the exponent
// times the natural logarithm of the base: 195*ln(10) is about 449.0 and passes, 196*ln(10) is
// about 451.3 and does not.
TEST_F(EvaluatorTest, Power) {
  const Case cases[] = {
      {"10^2", 100, 1, "to the last digit"},
      {"2^10", 1024, 1, "whole exponent"},
      {"2^0.5", 1.4142135623730951, 1, "fractional exponent"},
      {"10^-2", 0.01, 1, "negative exponent"},
      {"4^0.5", 2, 1, "to the last digit"},
      {"0^0", 1, 1, "0^0 = 1"},
      {"0^2", 0, 1, "zero base"},
      {"0^-1", 0, 5, "zero to a negative power"},
      {"(-8)^(1/3)", 0, 5, "negative base, fractional exponent"},
      {"(-8)^(-1/3)", 0, 5, "negative base, negative fractional exponent"},
      {"(-1)^1E300", 1, 1, "a huge whole exponent is even"},
      {"(-2)^3", -8, 1, "negative base, odd exponent"},
      {"(-2)^-3", -0.125, 1, "negative base, odd negative exponent"},
      {"(-2)^-4", 0.0625, 1, "negative base, even negative exponent"},
      {"(-2)^64", 18446744073709551616.0, 1, "the largest exponent done by squaring"},
      {"(-2)^65", -36893488147419103232.0, 1, "odd, beyond squaring"},
      {"(-2)^66", 73786976294838206464.0, 1, "even, beyond squaring"},
      {"(-0.5)^-65", -36893488147419103232.0, 1, "odd negative, beyond squaring"},
      {"10^195", 1E195, 1, "t below 450"},
      {"10^196", 0, 5, "t beyond 450"},
      {"10^-200", 0, 5, "t below -450"},
  };
  for (const Case& c : cases) Check(c);
}

// Overflow in any of the four operations has to end as status 5, not as an infinity with status 1.
// The last row requires parsing to go on after a math error, since the missing parenthesis is only
// found behind the division by 0 and must still turn the status into 0.
TEST_F(EvaluatorTest, ArithmeticBeyondTheRangeIsAMathError) {
  const Case cases[] = {
      {"1/0", 0, 5, "division by exactly 0"},
      {"1E300*1E300", 0, 5, "product overflow"},
      {"1E308+1E308", 0, 5, "sum overflow"},
      {"-1E308-1E308", 0, 5, "difference overflow"},
      {"1E300/1E-300", 0, 5, "quotient overflow"},
      {"1E-300*1E-300", 0, 1, "underflow gives 0"},
      {"1/0+(2", 0, 0, "a later syntax error wins over a math error"},
  };
  for (const Case& c : cases) Check(c);
}

TEST_F(EvaluatorTest, TextLongerThanTheBufferIsASyntaxError) {
  std::string ones;
  // The 83 pairs make 166 characters and end in an operator. Position 159 holds a digit, so a text
  // silently cut there would be a valid formula; the expected 0 separates refusing from cutting.
  for (int i = 0; i < 83; ++i) ones += "1+";
  int status = -1;
  // Cut to 159 characters this would read as 79 * "1+" and "1" = 80.
  EXPECT_EQ(EvaluateFormula(QString::fromStdString(ones), status), 0);
  EXPECT_EQ(status, 0);

  // Starting from one character and adding two at a time reaches the limit exactly: 1 + 2*79 =
  // 159, which holds 80 ones and so evaluates to 80.
  std::string sum = "1";
  while (sum.size() + 2 <= 159) sum += "+1";
  // The boundary checks below mean nothing unless the text has exactly the largest length allowed,
  // so the test stops here if it has not.
  ASSERT_EQ(sum.size(), 159u);
  EXPECT_EQ(EvaluateFormula(QString::fromStdString(sum), status), 80);
  EXPECT_EQ(status, 1) << "159 characters still fit";
  EXPECT_EQ(EvaluateFormula(QString::fromStdString(sum + "+1"), status), 0);
  EXPECT_EQ(status, 0) << "161 characters";

  // Blanks do not count, the digits of PI do.
  std::string blanks(500, ' ');
  // The raw text has 1001 characters but only one after the blanks are gone, so the length must be
  // judged after stripping.
  EXPECT_EQ(EvaluateFormula(QString::fromStdString(blanks + "7" + blanks), status), 7);
  EXPECT_EQ(status, 1);
  // As typed, this text has only 29 characters. It is refused because each PI grows to 16
  // characters, which shows that the limit applies to the prepared text.
  std::string pis = "PI";
  for (int i = 0; i < 9; ++i) pis += "+PI";  // 10 * 16 + 9 = 169 characters once prepared
  EXPECT_EQ(EvaluateFormula(QString::fromStdString(pis), status), 0);
  EXPECT_EQ(status, 0);
}

// Builds a balanced text of 2*depth + 1 characters; Nested(2) is ((1)). Even a depth of 40 gives
// just 81 characters, so a refusal comes from the stack and not from the length limit or a missing
// parenthesis.
std::string Nested(int depth) {
  return std::string(size_t(depth), '(') + "1" + std::string(size_t(depth), ')');
}

TEST_F(EvaluatorTest, StackHoldsTwentySevenNestedParentheses) {
  int status = -1;
  // The overflow message goes to standard output, so the output is captured around each
  // evaluation. GoogleTest permits one capture at a time: each has to be fetched before the next
  // one starts.
  testing::internal::CaptureStdout();
  EXPECT_EQ(EvaluateFormula(QString::fromStdString(Nested(27)), status), 1);
  EXPECT_EQ(status, 1);
  // The deepest nesting that fits must print nothing, which proves that the last free stack place
  // is used without touching the overflow path.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

  testing::internal::CaptureStdout();
  // One level more gives 0 with status 0, the same as an ordinary syntax error. Only the printed
  // text tells the two apart, so its exact bytes, line breaks included, are part of what is
  // checked.
  EXPECT_EQ(EvaluateFormula(QString::fromStdString(Nested(28)), status), 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\n STACK-ÜBERLAUF BEI DER FORMELAUSWERTUNG ! \n\n");

  testing::internal::CaptureStdout();
  // Twelve levels beyond the first overflow must not repeat the message.
  EXPECT_EQ(EvaluateFormula(QString::fromStdString(Nested(40)), status), 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\n STACK-ÜBERLAUF BEI DER FORMELAUSWERTUNG ! \n\n")
      << "the lines come once per evaluation";

  EXPECT_EQ(EvaluateFormula(QStringLiteral("2+3"), status), 5) << "the next call starts afresh";
  EXPECT_EQ(status, 1);
}

// The order of the calls matters, as each leaves something the next could trip over. A math error
// left from 1/0 would turn the status of X from 2 into 6, a variable mark left from X would turn
// the status of 4 from 1 into 2, and the three open parentheses could stay on the stack before
// 6/3.
TEST_F(EvaluatorTest, NoStateCarriesOverBetweenCalls) {
  int status = -1;
  EvaluateFormula(QStringLiteral("1/0"), status);
  EXPECT_EQ(status, 5);
  EXPECT_EQ(EvaluateFormula(QStringLiteral("X"), status), 0);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(EvaluateFormula(QStringLiteral("4"), status), 4);
  EXPECT_EQ(status, 1) << "IsFormula is cleared";
  EvaluateFormula(QStringLiteral("((("), status);
  EXPECT_EQ(EvaluateFormula(QStringLiteral("6/3"), status), 2);
  EXPECT_EQ(status, 1);
}

// Checks the rewritten text itself, without evaluating it. A sign directly after an opening
// parenthesis gains a 0 or 1 operand, so (-2) becomes ((0-1)*2), with one more opening parenthesis
// and its closing partner after the 1. PI is replaced only where it stands as an operand of its
// own: 2pi and PIP keep their letters, in upper case, and are left for the parser to judge.
TEST_F(EvaluatorTest, PreparedText) {
  struct Prep {
    const char* in;
    const char* out;
    // The default lets rows whose two texts speak for themselves leave out the reason.
    const char* why = "";
  } cases[] = {
      {"sin(-30)", "SIN((0-1)*30)"},
      {"-x^2", "(-1)*X^2"},
      {"+ 2", "2"},
      {"2*pi", "2*3.14159265358979"},
      {"2pi", "2PI"},
      {"(+1)", "((0+1)*1)"},
      {"", ""},
      {"-pi", "(-1)*3.14159265358979", "PI after the leading minus"},
      {"  +pi*p i", "3.14159265358979*3.14159265358979", "blanks go before PI is looked for"},
      {"pi+PIP", "3.14159265358979+PIP", "a letter after the second PI"},
      {"- (-2)", "(-1)*((0-1)*2)", "the leading minus and a minus after ("},
      {"((-(+x", "(((0-1)*((0+1)*X", "signs after ( one by one"},
      {"(--2", "((0-1)*-2", "only the first sign after ( is rewritten"},
      {"-+2", "(-1)*+2", "only one leading sign is rewritten"},
      {"(pi-(-pi", "(3.14159265358979-((0-1)*3.14159265358979", "PI beside ( and -"},
  };
  for (const Prep& p : cases) {
    // A fresh string for each row, so no text from the row before can pass for this result.
    QString out;
    // When preparation is refused there is no result worth comparing, so the test ends here
    // instead of reporting a second, misleading mismatch.
    ASSERT_TRUE(mparse_u::NormalizeFormula(QString::fromUtf8(p.in), out)) << p.in;
    EXPECT_EQ(out, QString::fromUtf8(p.out)) << p.in << ": " << p.why;
  }
  QString out;
  // 160 plain digits are one more than the limit and contain nothing to rewrite, so only the
  // length can cause the refusal.
  EXPECT_FALSE(mparse_u::NormalizeFormula(QString(160, QChar('1')), out));

  // The length limit counts the prepared text: the leading factor, PI's digits, the rewritten
  // signs; a leading "+" and blanks do not count.
  struct Limit {
    // A QString rather than a literal, because the rows are built at run time from runs of digits.
    // The sums aim at 159 and 160: a leading minus costs the 5 characters of (-1)*, so 154 digits
    // fit and 155 do not; *(-1) grows to *((0-1)*1), 10 characters, so 149 digits fit and 150 do
    // not.
    QString in;
    bool fits;
    const char* why;
  } limits[] = {
      {QString(159, QChar('1')), true, "159 characters"},
      {"+" + QString(159, QChar('1')), true, "a dropped leading plus"},
      {"+" + QString(160, QChar('1')), false, "160 after the plus"},
      {"-" + QString(154, QChar('1')), true, "(-1)* and 154 digits"},
      {"-" + QString(155, QChar('1')), false, "(-1)* and 155 digits"},
      {QString(142, QChar('1')) + "+PI", true, "142 + 1 + 16 characters"},
      {QString(143, QChar('1')) + "+PI", false, "143 + 1 + 16 characters"},
      {QString(144, QChar('1')) + "+PIX", true, "PI that is no word keeps its two letters"},
      {QString(149, QChar('1')) + "*(-1)", true, "149 + 1 + 9 characters"},
      {QString(150, QChar('1')) + "*(-1)", false, "the rewritten sign counts"},
      {QString(158, QChar('1')) + "*(-1)" + QString(300, QChar('1')), false, "far too long"},
      {QString(157, QChar('1')) + "PI", true, "PI glued to a number stays short"},
      {QString(157, QChar('1')) + "+PI", false, "PI at the end is replaced"},
  };
  for (const Limit& l : limits) {
    // The string is shared by all rows; emptying it keeps the size check below from measuring the
    // text of an earlier row.
    out.clear();
    EXPECT_EQ(mparse_u::NormalizeFormula(l.in, out), l.fits) << l.why;
    // The size is looked at only for accepted texts; what the string holds after a refusal is
    // deliberately left open.
    if (l.fits) {
      EXPECT_LE(out.size(), mparse_u::kMaxFormulaLength) << l.why;
    }
  }
  // One code unit at the very end of the UTF-16 range and one lower-case letter outside A..Z. The
  // second must not be turned into its capital, although a and b in the same text are.
  const QString odd = QString(QChar(0xFFFF)) + QChar(0xE4);
  // The minus inside the parenthesis follows the odd characters, not the parenthesis itself, so it
  // must stay a plain minus. The blank after a still disappears.
  ASSERT_TRUE(mparse_u::NormalizeFormula("a " + odd + "-(" + odd + "-b)", out));
  EXPECT_EQ(out, "A" + odd + "-(" + odd + "-B)")
      << "characters outside the formula alphabet are kept as they are";
  // Stripping alone removes blanks and nothing else: the tab stays and the letters keep their
  // case, unlike in the full preparation.
  EXPECT_EQ(mparse_u::StripFormulaBlanks(QStringLiteral(" a\tb c ")), QStringLiteral("a\tbc"));
}

}  // namespace
