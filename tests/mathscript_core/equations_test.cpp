// The equation matrix, determinants, linear systems, the quadratic and the zero patterns.
#include "formula/zunkal_u_routines.h"
#include "mathscript/core/tedit_u_equations.h"
#include "mathscript/core/tedit_u_failure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

using tedit_u::NumMatrix;
using tedit_u::PivotCheck;
using tedit_u::Solvability;

// Decimals is set to 2 because the quadratic tests compare whole texts such as "3.00 / 2.00".
// NumMatrix is not cleared here, so a test must fill the entries it reads, the right side of a
// system included.
class EquationsTest : public ::testing::Test {
 protected:
  EquationsTest() {
    zunkal_u::Format.Decimals = 2;
    zunkal_u::Format.NumWidth = 12;
    tedit_u::Poly = {};
  }
  // NumWidth goes back to 10 for the tests that follow in this process; Decimals stays at 2.
  ~EquationsTest() override { zunkal_u::Format.NumWidth = 10; }

  // Fills rows 1.. of the matrix, each row from column 1.
  static void Fill(std::initializer_list<std::vector<double>> rows) {
    int i = 0;
    for (const std::vector<double>& row : rows) {
      ++i;
      // The matrix counts from 1 and the vectors from 0. Entries to the right of a short row keep
      // what an earlier Fill or an elimination left in them.
      for (size_t j = 0; j < row.size(); ++j) NumMatrix(i, int(j) + 1) = row[j];
    }
  }
};

// Value and flag are separate results. (1,2), (1,2) leaves 2 - 1 * 2 = 0 as the last pivot and
// sets no flag, while a first column of zeros stops at an earlier pivot and sets it. The three-row
// case is 2 * (3*2 - 2*1) + 1 * (1*1 - 3*1) = 8 - 2 = 6.
TEST_F(EquationsTest, Determinants) {
  struct Case {
    std::vector<std::vector<double>> rows;
    double value;
    PivotCheck pivots;
    const char* why;
  } cases[] = {
      {{{2, 1}, {1, 3}}, 5, PivotCheck::AllNonZero, "DET(A,B) with A = (2,1), B = (1,3)"},
      {{{1, 2}, {1, 2}}, 0, PivotCheck::AllNonZero, "equal rows: a zero last pivot, no flag"},
      {{{0, 1}, {0, 2}}, 0, PivotCheck::ZeroPivot, "the first column is zero: flag"},
      {{{0, 1}, {1, 0}}, -1, PivotCheck::AllNonZero, "a row exchange flips the sign"},
      {{{2, 0, 1}, {1, 3, 2}, {1, 1, 2}}, 6, PivotCheck::AllNonZero, "three rows"},
      {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, 0, PivotCheck::AllNonZero, "a singular 3 x 3"},
      {{{7}}, 7, PivotCheck::AllNonZero, "one row"},
  };
  for (const Case& c : cases) {
    int i = 0;
    for (const std::vector<double>& row : c.rows) {
      ++i;
      for (size_t j = 0; j < row.size(); ++j) NumMatrix(i, int(j) + 1) = row[j];
    }
    // Determinant eliminates in NumMatrix itself, so the matrix has to be filled again before each
    // call.
    const tedit_u::DeterminantResult d = tedit_u::Determinant(NumMatrix, int(c.rows.size()));
    EXPECT_NEAR(d.value, c.value, 1E-12) << c.why;
    EXPECT_EQ(d.pivots, c.pivots) << c.why;
    // -0.0 compares equal to 0, so the checks above would accept it; the sign bit tells the two
    // apart.
    if (c.value == 0) {
      EXPECT_FALSE(std::signbit(d.value)) << c.why << ": never negative zero";
    }
  }
}

// The value alone cannot show whether a tie exchanges the rows: both ways give 8. After an
// exchange NumMatrix(1, 2) would be 3, so the entries are checked too. The factor for row 2 is -2
// / 2 = -1.
TEST_F(EquationsTest, APivotTieKeepsTheTopRowAndExchangesNothing) {
  Fill({{2, 1}, {-2, 3}});
  const tedit_u::DeterminantResult d = tedit_u::Determinant(NumMatrix, 2);
  EXPECT_DOUBLE_EQ(d.value, 8);
  EXPECT_EQ(NumMatrix(1, 2), 1) << "row 1 stayed where it was";
  EXPECT_EQ(NumMatrix(2, 1), -2) << "entries below the diagonal keep their values";
  EXPECT_EQ(NumMatrix(2, 2), 4) << "3 - 1 * (-1)";
}

TEST_F(EquationsTest, SolvableSystems) {
  tedit_u::TNumArray x{};
  // Column n + 1 holds the right side, and the solutions start at x[1]. Here x + y = 3 and x - y =
  // 1.
  Fill({{1, 1, 3}, {1, -1, 1}});
  ASSERT_EQ(tedit_u::SolveLinearSystem(NumMatrix, x, 2), Solvability::Unique);
  EXPECT_DOUBLE_EQ(x[1], 2);
  EXPECT_DOUBLE_EQ(x[2], 1);

  // The largest entry of column 1 stands in row 3, so the solution must come out in the order of
  // the unknowns even when rows change places. Check with the third equation: 2*5 + 5*3 + 2 = 27.
  Fill({{1, 1, 1, 6}, {0, 2, 5, -4}, {2, 5, -1, 27}});
  ASSERT_EQ(tedit_u::SolveLinearSystem(NumMatrix, x, 3), Solvability::Unique);
  EXPECT_NEAR(x[1], 5, 1E-12);
  EXPECT_NEAR(x[2], 3, 1E-12);
  EXPECT_NEAR(x[3], -2, 1E-12);

  // Row 4 gives x4 only once x2 is eliminated: 6 - 2 = 4. Back substitution then gives x1 = 5 - 4
  // = 1.
  Fill({{1, 0, 0, 1, 5}, {0, 1, 0, 0, 2}, {0, 0, 1, 0, 3}, {0, 1, 0, 1, 6}});
  ASSERT_EQ(tedit_u::SolveLinearSystem(NumMatrix, x, 4), Solvability::Unique);
  EXPECT_NEAR(x[1], 1, 1E-12);
  EXPECT_NEAR(x[2], 2, 1E-12);
  EXPECT_NEAR(x[3], 3, 1E-12);
  EXPECT_NEAR(x[4], 4, 1E-12);
  EXPECT_EQ(x[0], 0) << "x[0] is left alone";
}

// NotUnique covers both kinds of singular system. The first one contradicts itself, since twice x
// + y = 3 would need 6 and not 1; the second has infinitely many solutions, because its right side
// 3 is also the sum 1 + 2.
TEST_F(EquationsTest, SingularSystemsAreNotUniquelySolvable) {
  tedit_u::TNumArray x{};
  Fill({{1, 1, 3}, {2, 2, 1}});
  EXPECT_EQ(tedit_u::SolveLinearSystem(NumMatrix, x, 2), Solvability::NotUnique)
      << "LGS(A,B,C) with A = (1,1), B = (2,2), C = (3,1)";

  // The fourth equation is the sum of the first two: the last pivot is exactly 0 after the
  // elimination, and the back substitution stops before writing anything.
  x.fill(99);
  Fill({{1, 2, 0, 1, 1}, {0, 1, 1, 0, 2}, {1, 0, 1, 3, 3}, {1, 3, 1, 1, 3}});
  EXPECT_EQ(tedit_u::SolveLinearSystem(NumMatrix, x, 4), Solvability::NotUnique);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(x[size_t(i)], 99) << "x" << i << " keeps its value";
}

// Without a tolerance the rest of rounding (about 1.4E-17) was used as the last pivot and the
// system "solved" to about Z(-3.4E15, 2.4E16).
TEST_F(EquationsTest, ARoundingRestIsAZeroPivot) {
  tedit_u::TNumArray x{};
  Fill({{0.7, 2.1, 1}, {0.1, 0.3, 2}});
  EXPECT_EQ(tedit_u::SolveLinearSystem(NumMatrix, x, 2), Solvability::NotUnique)
      << "rows (0.7, 0.1 | 1) and (2.1, 0.3 | 2) in transposed order";
  // The transposed order takes another path through the rounding: 2.1 becomes the pivot and the
  // rest is 0.1 - 0.7 / 2.1 * 0.3, where the case above forms 0.3 - 0.1 / 0.7 * 2.1. Both are 0 in
  // exact arithmetic.
  Fill({{0.7, 0.1, 1}, {2.1, 0.3, 2}});
  EXPECT_EQ(tedit_u::SolveLinearSystem(NumMatrix, x, 2), Solvability::NotUnique)
      << "A = (0.7,0.1), B = (2.1,0.3), C = (1,2)";
  Fill({{0.7, 0.1}, {2.1, 0.3}});
  const tedit_u::DeterminantResult d = tedit_u::Determinant(NumMatrix, 2);
  EXPECT_EQ(d.value, 0) << "the determinant is exactly 0 as well";
  EXPECT_EQ(d.pivots, PivotCheck::AllNonZero) << "a zero last pivot sets no flag";

  // An absolute limit large enough to catch a rest of 1.4E-17 would also reject these pivots of
  // 1E-20, although the system is well posed: 2E-20 / 1E-20 = 2.
  Fill({{1E-20, 0, 1E-20}, {0, 1E-20, 2E-20}});
  ASSERT_EQ(tedit_u::SolveLinearSystem(NumMatrix, x, 2), Solvability::Unique)
      << "small entries are no zeros: the tolerance is relative to the column";
  EXPECT_DOUBLE_EQ(x[1], 1);
  EXPECT_DOUBLE_EQ(x[2], 2);
}

// Both indices end at 1000. A system of 1000 unknowns would need column 1001 for its right side,
// so the largest n for the solver is one less than the matrix size.
TEST_F(EquationsTest, SizesOutsideTheMatrixFail) {
  tedit_u::TNumArray x{};
  EXPECT_THROW(tedit_u::SolveLinearSystem(NumMatrix, x, 0), tedit_u::CommandFailure);
  EXPECT_THROW(tedit_u::SolveLinearSystem(NumMatrix, x, 1000), tedit_u::CommandFailure)
      << "column n + 1 must exist";
  EXPECT_THROW(tedit_u::Determinant(NumMatrix, 1001), tedit_u::CommandFailure);
  EXPECT_THROW(NumMatrix(1001, 1), tedit_u::CommandFailure);
  EXPECT_THROW(NumMatrix(1, -1), tedit_u::CommandFailure);
  NumMatrix(1000, 1000) = 3;
  EXPECT_EQ(NumMatrix(1000, 1000), 3) << "the last entry exists";
}

// Overflow ends as a failure instead of an infinity in the result. With the factor -1 the second
// row becomes 1.5E308 + 1.5E308, above the largest double of about 1.8E308. In the determinant
// each pivot is fine and the product 1E400 is not.
TEST_F(EquationsTest, OverflowInTheEliminationFails) {
  tedit_u::TNumArray x{};
  Fill({{1, 1.5E308, 1}, {-1, 1.5E308, 1}});
  EXPECT_THROW(tedit_u::SolveLinearSystem(NumMatrix, x, 2), tedit_u::CommandFailure);
  Fill({{1E200, 0}, {0, 1E200}});
  EXPECT_THROW(tedit_u::Determinant(NumMatrix, 2), tedit_u::CommandFailure) << "the product";
}

// PolyList[0] tells how to read the next two elements: 2 or 1 for real solutions, 0 for a complex
// pair with the real part in [1] and the imaginary part in [2]. For (1, 2, 5) the discriminant is
// 4 - 20 = -16, so they are -2 / 2 = -1 and 4 / 2 = 2. With a = -1 the divisor is -2 and the
// imaginary part becomes -2. A single solution is stored and written twice.
TEST_F(EquationsTest, Quadratics) {
  struct Case {
    double a, b, c;
    const char* text;
    double count, x1, x2;
    const char* why;
  } cases[] = {
      {1, -5, 6, " Reelle Lösungen: 3.00 / 2.00", 2, 3, 2, "two real roots, the larger first"},
      {1, 2, 5, " Komplexe Lösungen: -1.00 + i*2.00 / -1.00 - i*2.00", 0, -1, 2, "complex"},
      {0, 2, -4, " Reelle Lösungen: 2.00 / 2.00", 1, 2, 2, "a = 0: one solution"},
      {1, -2, 1, " Reelle Lösungen: 1.00 / 1.00", 1, 1, 1, "a double root"},
      {-1, 2, -5, " Komplexe Lösungen: 1.00 + i*-2.00 / 1.00 - i*-2.00", 0, 1, -2,
       "a < 0: the imaginary part stays negative"},
      {1, 0, 0, " Reelle Lösungen: 0.00 / 0.00", 1, 0, 0, "a double root at 0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tedit_u::ScriptSolveQuadratic(c.a, c.b, c.c), QString::fromUtf8(c.text)) << c.why;
    EXPECT_EQ(tedit_u::Poly.PolyList[0], c.count) << c.why;
    EXPECT_DOUBLE_EQ(tedit_u::Poly.PolyList[1], c.x1) << c.why;
    EXPECT_DOUBLE_EQ(tedit_u::Poly.PolyList[2], c.x2) << c.why;
  }
}

// -b / 2 / a is -0 for b = 0; the solutions are stored and written as 0.
TEST_F(EquationsTest, TheQuadraticGivesNoNegativeZero) {
  tedit_u::ScriptSolveQuadratic(1, 0, 0);
  EXPECT_FALSE(std::signbit(tedit_u::Poly.PolyList[1]));
  EXPECT_FALSE(std::signbit(tedit_u::Poly.PolyList[2]));
  tedit_u::ScriptSolveQuadratic(0, 3, 0);
  EXPECT_FALSE(std::signbit(tedit_u::Poly.PolyList[1])) << "-0 / 3";
}

TEST_F(EquationsTest, AQuadraticWithoutXFails) {
  EXPECT_THROW(tedit_u::ScriptSolveQuadratic(0, 0, 5), tedit_u::CommandFailure);
  EXPECT_THROW(tedit_u::ScriptSolveQuadratic(1E300, 1E300, 1), tedit_u::CommandFailure)
      << "b * b overflows";
}

// The solver writes into the list that also holds a polyline, so the count and the first two
// coordinates are lost while later elements survive.
TEST_F(EquationsTest, QuadraticResultsOverwriteAPolyline) {
  tedit_u::Poly.PolyList[0] = 5;
  tedit_u::Poly.PolyList[1] = 11;
  tedit_u::Poly.PolyList[2] = 12;
  tedit_u::Poly.PolyList[3] = 13;
  tedit_u::ScriptSolveQuadratic(1, -5, 6);
  EXPECT_EQ(tedit_u::Poly.PolyList[0], 2);
  EXPECT_EQ(tedit_u::Poly.PolyList[1], 3);
  EXPECT_EQ(tedit_u::Poly.PolyList[3], 13) << "beyond element 2 nothing changes";
}

// Codes 1 to 3 give the position of the single zero among a, b and c. Codes 4 to 6 mean one
// non-zero component, the third, second or first. 0 is all zero and 7 none. d has no influence, as
// 9 and 1 in the first row show. There is no tolerance: 1E-300 counts as non-zero and -0.0 as
// zero.
TEST_F(EquationsTest, ZeroPatterns) {
  struct Case {
    double a, b, c, d;
    int code;
  } cases[] = {
      {0, 0, 0, 1, 0}, {0, 1, 1, 0, 1}, {1, 0, 1, 0, 2}, {1, 1, 0, 0, 3},          {0, 0, 3, 9, 4},
      {0, 1, 0, 0, 5}, {1, 0, 0, 0, 6}, {1, 2, 3, 0, 7}, {-0.0, 1E-300, -2, 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tedit_u::ClassifyNonZeroComponents(c.a, c.b, c.c, c.d), c.code)
        << c.a << "," << c.b << "," << c.c;
}

// The inputs are codes of the test above: (0,1,1) and (0,2,3) both have code 1. A shared single
// zero keeps its code, zeros in different places give 7, and equal codes 4, 5 or 6 collapse to 0.
TEST_F(EquationsTest, GetCombinesTheTwoPatterns) {
  struct Case {
    int first, second, code;
    const char* why;
  } cases[] = {
      {1, 1, 1, "GET(0,1,1,5,0,2,3,1)"},
      {6, 6, 0, "GET(1,0,0,2,1,0,0,3)"},
      {1, 2, 7, "GET(0,1,1,5,1,0,1,1)"},
      {0, 0, 0, "both 0"},
      {3, 3, 3, "both 3"},
      {4, 4, 0, "both 4"},
      {5, 5, 0, "both 5"},
      {7, 7, 7, "both 7"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tedit_u::CombineZeroPatterns(c.first, c.second), c.code) << c.why;
}

}  // namespace
