// Complex arithmetic, the polar angle and the complex term evaluator.
#include "formula/mparse_u.h"
#include "mathscript/core/tedit_u_complex.h"
#include "mathscript/core/tedit_u_failure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using tedit_u::ComplexOp;
using tedit_u::ComplexOpCode;
using tedit_u::Point2D;

// Absolute tolerance for values that pass through sines, cosines and roots. It is far tighter than
// the two decimals of the script lines, so it catches errors that their rounding would hide.
constexpr double kNear = 1E-9;

// Calls the complex arithmetic, the angle functions and the term evaluator directly, without
// script text or boxes, so a failure appears as an empty optional or as a thrown CommandFailure.
// Points live in a table owned by the fixture, but variables belong to mparse_u and are shared by
// the whole process.
class ComplexTest : public ::testing::Test {
 protected:
  // Reset before and after each test: a variable such as the X of Terms would otherwise carry over
  // into whatever test runs next.
  ComplexTest() { mparse_u::ResetUnit(); }
  ~ComplexTest() override { mparse_u::ResetUnit(); }

  // Takes capital letters only: 'A' is 65, so it lands in slot 1 and slot 0 stays unused.
  void Set(char letter, double x, double y) { points[size_t(letter - 64)] = {x, y}; }
  static double& Var(char letter) {
    return mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf(letter))];
  }
  // An empty result stands for every kind of failing term, so callers must test it before reading
  // the point.
  std::optional<Point2D> Eval(const char* term) const {
    return tedit_u::EvalComplexExpr(QString::fromLatin1(term), points);
  }

  // Zero-initialised, so a letter that was not set is the point (0, 0). The failing terms depend
  // on this for O.
  tedit_u::PointTable2D points{};
};

TEST_F(ComplexTest, Operations) {
  struct Case {
    Point2D a;
    Point2D b;
    ComplexOpCode op;
    // Used as the exponent by Power only; the other operations get 0. In the same way b is left at
    // zero where an operation has one operand.
    double k;
    Point2D result;
    const char* why;
  } cases[] = {
      {{3, 4}, {1, 2}, ComplexOpCode::Add, 0, {4, 6}, "sum"},
      {{3, 4}, {1, 2}, ComplexOpCode::Subtract, 0, {2, 2}, "difference"},
      {{3, 4}, {1, 2}, ComplexOpCode::Multiply, 0, {-5, 10}, "product"},
      {{3, 4}, {1, 2}, ComplexOpCode::Divide, 0, {2.2, -0.4}, "quotient"},
      {{1, 2}, {}, ComplexOpCode::Power, 2, {-3, 4}, "square"},
      {{-3, 4}, {}, ComplexOpCode::Power, 0.5, {1, 2}, "square root: angle 126.87 halved"},
      {{1, 1}, {}, ComplexOpCode::Power, -1, {0.5, -0.5}, "angle -45 kept negative"},
      {{8, 0}, {}, ComplexOpCode::Power, 1.0 / 3, {2, 0}, "real cube root"},
      {{-8, 0}, {}, ComplexOpCode::Power, 1.0 / 3, {1, std::sqrt(3.0)}, "principal value only"},
      {{0, 0}, {}, ComplexOpCode::Power, 0, {1, 0}, "0 to the power 0 is 1"},
      {{0, 0}, {}, ComplexOpCode::Power, 2, {0, 0}, "0 to a positive power is 0"},
      {{3, 4}, {}, ComplexOpCode::ToPolar, 0, {5, 53.130102354155978}, "modulus and angle"},
      {{5, 53.130102354155978}, {}, ComplexOpCode::FromPolar, 0, {3, 4}, "back"},
      {{2, 450}, {}, ComplexOpCode::FromPolar, 0, {0, 2}, "whole turns taken off"},
      {{-2, 0}, {}, ComplexOpCode::FromPolar, 0, {-2, 0}, "a negative modulus as it is"},
  };
  for (const Case& c : cases) {
    const std::optional<Point2D> r = ComplexOp(c.a, c.b, c.op, c.k);
    // Has to stop the test here, since the next lines read the value of the optional.
    ASSERT_TRUE(r) << c.why;
    EXPECT_NEAR(r->x, c.result.x, kNear) << c.why;
    EXPECT_NEAR(r->y, c.result.y, kNear) << c.why;
  }
}

TEST_F(ComplexTest, FailuresOfTheOperations) {
  // A zero divisor comes back as an empty optional, while the range failures below throw. The two
  // must stay distinct: DIV reports the first with a box, but the others end a command silently.
  EXPECT_FALSE(ComplexOp({1, 1}, {0, 0}, ComplexOpCode::Divide, 0)) << "zero divisor";
  EXPECT_THROW(ComplexOp({0, 0}, {}, ComplexOpCode::Power, -1), tedit_u::CommandFailure)
      << "0 to a negative power";
  // The product of the real parts is 1E400, beyond the largest double.
  EXPECT_THROW(ComplexOp({1E200, 1E200}, {1E200, 0}, ComplexOpCode::Multiply, 0),
               tedit_u::CommandFailure)
      << "overflow";
  EXPECT_THROW(ComplexOp({10, 0}, {}, ComplexOpCode::Power, 400), tedit_u::CommandFailure)
      << "a power beyond the double range";
}

// The angle is in degrees from 0 up to but not including 360. It starts from the arc tangent of y
// / x and is then moved by quadrant: (1, -1) gives -45 and becomes 315, (-1, 1) gives -45 and
// becomes 135, (-1, -1) gives 45 and becomes 225.
TEST_F(ComplexTest, PolarAngles) {
  struct Case {
    double x, y, angle;
    const char* why;
  } cases[] = {
      {0, 2, 90, "positive imaginary axis"},
      {0, -2, 270, "negative imaginary axis"},
      {-2, 0, 180, "negative real axis"},
      {2, 0, 0, "positive real axis"},
      {0, 0, 180, "the origin: the later rule wins"},
      {1, -1, 315, "fourth quadrant: plus 360"},
      {-1, 1, 135, "second quadrant: plus 180"},
      {-1, -1, 225, "third quadrant: plus 180"},
      {1E-200, 1E-200, 45, "both non-zero although their product underflows"},
  };
  // The last row needs each coordinate tested for zero on its own: 1E-200 * 1E-200 underflows to
  // 0, and a test on the product would take the point for one on an axis.
  for (const Case& c : cases) EXPECT_NEAR(tedit_u::PolarAngle(c.x, c.y), c.angle, kNear) << c.why;
}

// Only whole multiples of 360 are removed and the sign stays: -400 becomes -40, where rounding the
// turns downward would give 320.
TEST_F(ComplexTest, WholeTurnsAreTakenOffTowardZero) {
  EXPECT_DOUBLE_EQ(tedit_u::ReduceTurns(370), 10);
  EXPECT_DOUBLE_EQ(tedit_u::ReduceTurns(-45), -45) << "a negative angle stays negative";
  EXPECT_DOUBLE_EQ(tedit_u::ReduceTurns(-400), -40);
  EXPECT_DOUBLE_EQ(tedit_u::ReduceTurns(720), 0);
}

TEST_F(ComplexTest, Terms) {
  // The letter E is a point here, yet 2E3 must still be read as the number 2000. D tells the two
  // readings of D^2^3 apart: (2^2)^3 is 64, while 2^(2^3) would be 256.
  Set('A', 3, 4);
  Set('B', 1, 2);
  Set('C', 1, 1);
  Set('D', 2, 0);
  Set('E', 8, 0);
  Set('F', -8, 0);
  // Read only inside exponents, where letters mean variables: B^X is B squared.
  Var('X') = 2;
  struct Case {
    const char* term;
    Point2D value;
    const char* why;
  } cases[] = {
      {"A*B-B", {-6, 8}, "product before difference"},
      {"A-B-C", {1, 1}, "left associative: (A-B)-C"},
      {"A-(B-C)", {3, 3}, "parentheses"},
      {"-C", {-1, -1}, "a leading minus"},
      {"A*(-B)", {5, -10}, "a sign after a parenthesis"},
      {"D^2^3", {64, 0}, "(D^2)^3 for D = 2"},
      {"E^(1/3)", {2, 0}, "the exponent is a real formula"},
      {"F^(1/3)", {1, std::sqrt(3.0)}, "the principal cube root of -8"},
      {"C^(-1)", {0.5, -0.5}, "a negative exponent in parentheses"},
      {"B^X", {-3, 4}, "the exponent's letters are the variables"},
      {"2+3", {5, 0}, "numbers are real"},
      {"2E3", {2000, 0}, "an exponent without a sign"},
      {"A/B", {2.2, -0.4}, "quotient"},
      {"(A+B)*2", {8, 12}, "a group times a number"},
  };
  for (const Case& c : cases) {
    const std::optional<Point2D> v = Eval(c.term);
    ASSERT_TRUE(v) << c.term << ": " << c.why;
    EXPECT_NEAR(v->x, c.value.x, kNear) << c.term;
    EXPECT_NEAR(v->y, c.value.y, kNear) << c.term;
  }
}

TEST_F(ComplexTest, TermsThatFail) {
  Set('A', 3, 4);
  Set('B', 1, 2);
  struct Case {
    const char* term;
    const char* why;
  } cases[] = {
      {"A*-B", "a sign after an operator"},
      {"AB", "two letters are no atom"},
      {"A/O", "O is the zero point: zero divisor"},
      {"A+", "an empty part"},
      {"", "an empty term"},
      {"2E-3", "a signed exponent is split at its sign"},
      {"A^(1/0)", "an exponent formula that does not evaluate"},
      {"A^", "an exponent that is no formula"},
      {"1E400", "a number beyond the double range"},
      {"O^(-1)", "0 to a negative power"},
      {"SIN(A)", "no functions"},
  };
  // O^(-1) makes ComplexOp throw, yet the evaluator must still answer with an empty optional, as
  // an exception leaving Eval would fail the test. The row A*-B is the counterpart of the valid
  // A*(-B).
  for (const Case& c : cases) EXPECT_FALSE(Eval(c.term)) << c.term << ": " << c.why;
}

}  // namespace
