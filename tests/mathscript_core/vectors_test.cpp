// Vector arithmetic, the vector term evaluators, the integer reduction and the equation texts.
#include "formula/mparse_u.h"
#include "formula/zunkal_u_routines.h"
#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_vectors.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using tedit_u::Point2D;
using tedit_u::Point3D;
using tedit_u::VectorOpCode;

// Runs the vector functions directly and feeds term strings to the two evaluators. A test stores
// points in a table, where slot 1 answers to the letter A, slot 2 to B and slot 3 to C, evaluates
// a term and checks the optional result, within this tolerance where rounding may enter. The
// outcome also hangs on interpreter globals, namely the script variables, the last parse status
// and the number format, so the fixture sets them up before a test and cleans up after it.
constexpr double kNear = 1E-9;

class VectorsTest : public ::testing::Test {
 protected:
  // The two decimals are what EquationTexts relies on to see 2 printed as 2.00.
  VectorsTest() {
    mparse_u::ResetUnit();
    zunkal_u::Format.Decimals = 2;
    zunkal_u::Format.NumWidth = 12;
  }
  // The width goes back to a fixed 10, not to the value found at the start.
  ~VectorsTest() override {
    mparse_u::ResetUnit();
    zunkal_u::Format.NumWidth = 10;
  }

  // Returns a reference into the global array, so assigning through it changes what later formulas
  // read. The variable a and the point A are separate: Var('A') is the number, plane[1] the point.
  static double& Var(char letter) {
    return mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf(letter))];
  }
  // The table is read as it stands at the call, so points must be stored first. An empty optional
  // means the term failed, which differs from a zero result such as that of A*0.
  std::optional<Point2D> Eval2(const char* term) const {
    return tedit_u::EvalVector2DExpr(QString::fromLatin1(term), plane);
  }
  std::optional<Point3D> Eval3(const char* term) const {
    return tedit_u::EvalVector3DExpr(QString::fromLatin1(term), space);
  }

  // Both tables start zeroed, and since gtest builds a new fixture object for each test, no points
  // carry over.
  tedit_u::PointTable2D plane{};
  tedit_u::PointTable3D space{};
};

void ExpectPoint(const Point3D& v, const Point3D& expected, const char* why) {
  EXPECT_NEAR(v.x, expected.x, kNear) << why;
  EXPECT_NEAR(v.y, expected.y, kNear) << why;
  EXPECT_NEAR(v.z, expected.z, kNear) << why;
}

TEST_F(VectorsTest, Operations) {
  const Point2D s = tedit_u::Vector2DOp({1, 2}, {3, 4}, VectorOpCode::Add, 0);
  EXPECT_EQ(s.x, 4);
  EXPECT_EQ(s.y, 6);
  const Point2D k = tedit_u::Vector2DOp({1, 2}, {}, VectorOpCode::Scale, -2);
  EXPECT_EQ(k.x, -2);
  EXPECT_EQ(k.y, -4);
  const Point2D none = tedit_u::Vector2DOp({1, 2}, {3, 4}, VectorOpCode::Cross, 0);
  EXPECT_EQ(none.x, 0) << "no cross product in the plane: the zero vector";
  EXPECT_EQ(none.y, 0);
  ExpectPoint(tedit_u::Vector3DOp({1, 2, 3}, {4, 5, 6}, VectorOpCode::Subtract, 0), {-3, -3, -3},
              "difference");
  // Traced: (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3). Swapping the operands would flip
  // every sign.
  ExpectPoint(tedit_u::Vector3DOp({1, 2, 3}, {4, 5, 6}, VectorOpCode::Cross, 0), {-3, 6, -3},
              "cross product");
  ExpectPoint(tedit_u::Vector3DOp({1, 0, 0}, {0, 1, 0}, VectorOpCode::Cross, 0), {0, 0, 1},
              "x times y is z");
  // The product 1E310 is beyond the largest double, about 1.8E308, so the call has to throw
  // instead of handing back an infinity.
  EXPECT_THROW(tedit_u::Vector3DOp({1E300, 0, 0}, {}, VectorOpCode::Scale, 1E10),
               tedit_u::CommandFailure);
}

TEST_F(VectorsTest, PlaneTerms) {
  plane[1] = {1, 1};  // A
  plane[2] = {2, 2};  // B
  plane[3] = {1, 0};  // C
  // The grouping rows differ only in parentheses: B-A-C is (2,2)-(1,1)-(1,0) = (0,1), while
  // B-(A-C) is (2,2)-(0,1) = (2,1).
  struct Case {
    const char* term;
    double a;  // the variable a
    Point2D value;
    const char* why;
  } cases[] = {
      {"A+B*(1/2)", 0, {2, 2}, "V * k"},
      {"A+B*(1/2)", 5, {2, 2}, "V * k whatever the variables"},
      {"2*A", 0, {2, 2}, "k * V while the variable a is 0"},
      {"B-A-C", 0, {0, 1}, "left associative"},
      {"B-(A-C)", 0, {2, 1}, "parentheses"},
      {"-A", 0, {-1, -1}, "a leading minus while a is 0"},
      {"A*0", 0, {0, 0}, "the zero vector (VEK refuses it)"},
      {"(A+B)*3", 0, {9, 9}, "a group times a number"},
  };
  for (const Case& c : cases) {
    // Each row needs its own value here: 2*A gives (2,2) while a is 0 but fails once a is not 0,
    // so the 5 left by the row before it would break it.
    Var('A') = c.a;
    const std::optional<Point2D> v = Eval2(c.term);
    // This must be an ASSERT because the optional is dereferenced below; a failure ends the test
    // and the remaining rows do not run.
    ASSERT_TRUE(v) << c.term << ": " << c.why;
    EXPECT_NEAR(v->x, c.value.x, kNear) << c.term;
    EXPECT_NEAR(v->y, c.value.y, kNear) << c.term;
  }
}

TEST_F(VectorsTest, PlaneTermsThatFail) {
  plane[1] = {1, 1};
  struct Case {
    const char* term;
    double a;
    const char* why;
  } cases[] = {
      {"2*A", 1, "k * V reads the number 2 as the vector while a is not 0"},
      {"A/2", 0, "no division"},
      {"AB", 0, "two letters are no atom"},
      {"2", 0, "a number is no vector"},
      {"A+", 0, "an empty part"},
      {"A#A", 0, "no cross product in the plane"},
      {"A*(1/0)", 0, "a factor that does not evaluate"},
  };
  for (const Case& c : cases) {
    Var('A') = c.a;
    // Failure shows as an empty optional, not as an exception. For A*(1/0) the failed factor has
    // to spoil the whole term.
    EXPECT_FALSE(Eval2(c.term)) << c.term << ": " << c.why;
  }
}

TEST_F(VectorsTest, SpaceTerms) {
  space[1] = {1, 0, 0};  // A
  space[2] = {0, 1, 0};  // B
  space[3] = {0, 0, 1};  // C
  const std::optional<Point3D> cross = Eval3("A#B");
  ASSERT_TRUE(cross);
  ExpectPoint(*cross, {0, 0, 1}, "A#B");
  // B+C is (0,1,1) and A crossed with it gives (0,-1,1). Were # to bind tighter than +, the result
  // would be (0,0,2).
  const std::optional<Point3D> weakest = Eval3("A#B+C");
  ASSERT_TRUE(weakest);
  ExpectPoint(*weakest, {0, -1, 1}, "A x (B + C): # binds weakest");
  const std::optional<Point3D> scaled = Eval3("(A#B)*2");
  ASSERT_TRUE(scaled) << "the cross product read as a formula is a syntax error; the number "
                         "on the right evaluates last";
  ExpectPoint(*scaled, {0, 0, 2}, "(A#B)*2");
  EXPECT_FALSE(Eval3("A#")) << "an empty part";
}

// The term used to fail or pass by the status of whatever formula the program evaluated last,
// even one of an unrelated line: only the evaluations inside the term count.
TEST_F(VectorsTest, AnEarlierFormulaDoesNotDecideTheTerm) {
  plane[1] = {1, 1};
  plane[2] = {2, 2};
  mparse_u::EvaluateFormula(QStringLiteral("1/0"), mparse_u::ParseStatus);
  // Guards the precondition: without a failure status left in the shared global, the evaluation
  // below would prove nothing.
  ASSERT_GT(mparse_u::ParseStatus, 3) << "an earlier formula failed";
  const std::optional<Point2D> v = Eval2("A+B");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->x, 3);
  space[1] = {1, 2, 3};
  EXPECT_TRUE(Eval3("A-A")) << "the same in space";
}

TEST_F(VectorsTest, LengthsAnglesAndAreas) {
  EXPECT_DOUBLE_EQ(tedit_u::Length({3, 4, 0}), 5);
  EXPECT_DOUBLE_EQ(tedit_u::Dot({1, 2, 3}, {4, 5, 6}), 32);
  // Only direction counts, so the length 2 does not change the 90 degrees. A zero vector has no
  // direction, and its angle is fixed at 0.
  EXPECT_DOUBLE_EQ(tedit_u::AngleDegrees({1, 0, 0}, {0, 2, 0}), 90);
  EXPECT_DOUBLE_EQ(tedit_u::AngleDegrees({1, 0, 0}, {-3, 0, 0}), 180);
  EXPECT_DOUBLE_EQ(tedit_u::AngleDegrees({0, 0, 0}, {0, 2, 0}), 0) << "a zero vector";
  EXPECT_NEAR(tedit_u::AngleDegrees({1, 0, 0}, {1, 1, 0}), 45, kNear);
  EXPECT_DOUBLE_EQ(tedit_u::ParallelogramArea({1, 0, 0}, {0, 2, 0}), 2);
  EXPECT_DOUBLE_EQ(tedit_u::ParallelogramArea({0, 0, 0}, {0, 2, 0}), 0);
}

// For (2,3) and (4,6) rounding makes the cosine 1.0000000000000002, and its arc cosine failed.
TEST_F(VectorsTest, ParallelVectorsWhoseCosineRoundsPastOne) {
  // The dot product is 26 and so is the exact product of the lengths. The comparison is exact, so
  // a cosine just past 1 must count as 1, and one just past -1 as -1.
  EXPECT_EQ(tedit_u::AngleDegrees({2, 3, 0}, {4, 6, 0}), 0);
  EXPECT_EQ(tedit_u::ParallelogramArea({2, 3, 0}, {4, 6, 0}), 0);
  EXPECT_EQ(tedit_u::AngleDegrees({2, 3, 0}, {-4, -6, 0}), 180);
}

TEST_F(VectorsTest, UnitVectorsNormalsAndFootPoints) {
  ExpectPoint(tedit_u::UnitVector({3, 4, 0}), {0.6, 0.8, 0}, "unit vector");
  ExpectPoint(tedit_u::UnitVector({0, 0, 0}), {0, 0, 0}, "the zero vector stays");
  // P is perpendicular to the input, 1*2 - 2*1 = 0, and Q is the input crossed with P, so all
  // three stand at right angles.
  const tedit_u::NormalPair n = tedit_u::NormalsOf({1, 2, 3});
  ExpectPoint(n.p, {2, -1, 0}, "P");
  ExpectPoint(n.q, {3, 6, -5}, "Q");
  const tedit_u::FootPoint f = tedit_u::FootOnLineOrPlane({0, 5, 0}, {0, 0, 0}, {0, 1, 0});
  ExpectPoint(f.foot, {0, 0, 0}, "foot point");
  EXPECT_DOUBLE_EQ(f.distance, 5);
  // The normal need not have length 1: the step is (2*2)/(2*2) = 1 times (0,0,2), which leads from
  // z = 1 to z = 3. The distance stays positive whichever side the point is on.
  const tedit_u::FootPoint g = tedit_u::FootOnLineOrPlane({1, 1, 1}, {0, 0, 3}, {0, 0, 2});
  ExpectPoint(g.foot, {1, 1, 3}, "on the plane z = 3");
  EXPECT_DOUBLE_EQ(g.distance, 2);
  EXPECT_THROW(tedit_u::FootOnLineOrPlane({1, 1, 1}, {0, 0, 0}, {0, 0, 0}), tedit_u::CommandFailure)
      << "a zero normal divides by zero";
}

TEST_F(VectorsTest, SignedGcd) {
  EXPECT_EQ(tedit_u::SignedGcd(4, 2), 2);
  // 6 divided by -3 leaves 0, so -3 stands as the last nonzero value and keeps its sign.
  EXPECT_EQ(tedit_u::SignedGcd(6, -3), -3) << "the sign of the remainders";
  EXPECT_EQ(tedit_u::SignedGcd(0, 5), 5);
  EXPECT_EQ(tedit_u::SignedGcd(0, 0), 0);
}

TEST_F(VectorsTest, IntegerReduction) {
  // Reduction is all or nothing: one value with a fraction or past 2147483647 leaves the group
  // alone, even though 6 and 9 share a divisor. The divisor may be negative, so -3 turns (-3, 6,
  // -3) into (1, -2, 1).
  struct Case {
    std::vector<double> group;
    std::vector<double> reduced;
    const char* why;
  } cases[] = {
      {{4, 4, 4, 8}, {1, 1, 1, 2}, "VEG through (2,0,0), (0,2,0), (0,0,2)"},
      {{2, 4, 10}, {1, 2, 5}, "VNG with A = (1,2), N = (2,4)"},
      {{-3, 6, -3}, {1, -2, 1}, "a negative divisor flips every sign"},
      {{0, 0, 5}, {0, 0, 1}, "zeros with one value"},
      {{1.5, 3, 4}, {1.5, 3, 4}, "not all whole: left as it is"},
      {{3E9, 6, 9}, {3E9, 6, 9}, "beyond 32 bits: left as it is"},
      {{-2147483648.0, 2, 4}, {-1073741824, 1, 2}, "the lowest 32-bit value"},
      {{7, 5, 3}, {7, 5, 3}, "divisor 1"},
  };
  for (const Case& c : cases) {
    // The reduction works in place, so it gets a copy of the constant row.
    std::vector<double> g = c.group;
    tedit_u::ReduceIntegerGroup(g);
    EXPECT_EQ(g, c.reduced) << c.why;
  }
  std::vector<double> zeros = {0, 0, 0, 0};
  EXPECT_THROW(tedit_u::ReduceIntegerGroup(zeros), tedit_u::CommandFailure)
      << "a group of zeros divides by 0";
}

TEST_F(VectorsTest, EquationTexts) {
  // Spacing is part of the result, with two blanks on each side of the equals sign; the last
  // argument is the right-hand side.
  EXPECT_EQ(tedit_u::PlaneEquationText(1, 1, 1, 2),
            QStringLiteral("1.00 * x + 1.00 * y + 1.00 * z  =  2.00"));
  EXPECT_EQ(tedit_u::LineEquationText(1, -2, 3), QStringLiteral("1.00 * x + -2.00 * y  =  3.00"))
      << "a negative coefficient stands as it is printed";
}

TEST_F(VectorsTest, EquationResultLinesAreInert) {
  // Indentation alone does not make a line inert, nor does an equation alone. The fourth row is
  // the second without its indent, and the fifth keeps the indent and the double blanks but has no
  // coordinate products.
  struct Case {
    const char* line;
    bool inert;
    const char* why;
  } cases[] = {
      {"     1.00 * x + 1.00 * y + 1.00 * z  =  2.00", true, "VEG and VGG"},
      {"    1.00 * x + 2.00 * y  =  5.00", true, "VNG"},
      {"    z = 5.00", false, "a value result"},
      {"1.00 * x + 2.00 * y  =  5.00", false, "typed by the user: not a result line"},
      {"    a  =  5", false, "no equation"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tedit_u::IsInertResultLine(QString::fromLatin1(c.line)), c.inert) << c.why;
}

}  // namespace
