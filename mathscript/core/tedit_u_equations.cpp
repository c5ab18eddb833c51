/*
 * Solves linear systems, determinants and quadratic equations, and sorts values by which of them
 * are zero. Determinant and SolveLinearSystem share one path: the column sizes are measured on the
 * untouched block, Eliminate brings it to upper triangular form, and the caller then multiplies
 * the diagonal or substitutes backwards. The sizes must be taken first, because the zero test for
 * pivots compares against the matrix as it was handed in. Overflow and division by zero leave
 * through CommandFailure, while a singular matrix is an ordinary return value.
 */
#include "mathscript/core/tedit_u_equations.h"

#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_results.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tedit_u {

double& TNumMatrix::operator()(int i, int j) {
  if (i < 0 || j < 0 || i >= kMatrixSize || j >= kMatrixSize) FailCommand();
  return cells_[size_t(i) * kMatrixSize + size_t(j)];
}

double TNumMatrix::operator()(int i, int j) const {
  if (i < 0 || j < 0 || i >= kMatrixSize || j >= kMatrixSize) FailCommand();
  return cells_[size_t(i) * kMatrixSize + size_t(j)];
}

namespace {

// The largest size in each column 1..n of the block, before the elimination changes it.
using ColumnSizes = std::array<double, kMatrixSize>;

void MeasureColumns(const TNumMatrix& m, int n, ColumnSizes& sizes) {
  for (int j = 1; j <= n; ++j) {
    double largest = 0;
    for (int i = 1; i <= n; ++i) largest = std::max(largest, std::fabs(m(i, j)));
    sizes[size_t(j)] = largest;
  }
}

// The test for exactly 0 stands first, and the relative one scales with the column: with a largest
// entry of 1000, a pivot of 1E-9 or less counts as zero.
bool IsZeroPivot(double pivot, double columnSize) {
  return pivot == 0 || std::fabs(pivot) <= kPivotTolerance * columnSize;
}

// Eliminates below the diagonal in columns 1 .. n - 1; the rows are used up to column last.
// Returns ZeroPivot at the first zero pivot; sign is flipped for every row exchange.
PivotCheck Eliminate(TNumMatrix& m, int n, int last, const ColumnSizes& sizes, int& sign) {
  // For rows (1, 2) and (3, 4) the second row becomes the pivot row, f is 1/3 and the last entry
  // becomes 2 - 4/3 = 2/3. With the flipped sign the determinant is -(3 * 2/3) = -2.
  for (int k = 1; k <= n - 1; ++k) {
    int p = k;
    for (int i = k + 1; i <= n; ++i)
      if (std::fabs(m(i, k)) > std::fabs(m(p, k))) p = i;
    if (p != k) {
      for (int j = k; j <= last; ++j) std::swap(m(k, j), m(p, j));
      sign = -sign;
    }
    if (IsZeroPivot(m(k, k), sizes[size_t(k)])) return PivotCheck::ZeroPivot;
    for (int i = k + 1; i <= n; ++i) {
      const double f = CheckedDivide(m(i, k), m(k, k));
      for (int j = k + 1; j <= last; ++j) m(i, j) = Checked(m(i, j) - m(k, j) * f);
    }
  }
  return PivotCheck::AllNonZero;
}

double WithoutNegativeZero(double v) { return v == 0 ? 0.0 : v; }

}  // namespace

DeterminantResult Determinant(TNumMatrix& m, int n) {
  if (n < 1 || n > kMatrixSize - 1) FailCommand();
  ColumnSizes sizes{};
  MeasureColumns(m, n, sizes);
  int sign = 1;
  if (Eliminate(m, n, n, sizes, sign) == PivotCheck::ZeroPivot) return {0, PivotCheck::ZeroPivot};
  // Eliminate stops at column n - 1, so the last pivot has to be tested here.
  if (IsZeroPivot(m(n, n), sizes[size_t(n)])) return {0, PivotCheck::AllNonZero};
  double det = 1;
  for (int i = n; i >= 1; --i) det = Checked(det * m(i, i));
  return {WithoutNegativeZero(sign * det), PivotCheck::AllNonZero};
}

Solvability SolveLinearSystem(TNumMatrix& m, TNumArray& x, int n) {
  // One less than for a determinant, since the right-hand side needs column n + 1.
  if (n < 1 || n > kMatrixSize - 2) FailCommand();
  ColumnSizes sizes{};
  MeasureColumns(m, n, sizes);
  int sign = 1;
  if (Eliminate(m, n, n + 1, sizes, sign) == PivotCheck::ZeroPivot) return Solvability::NotUnique;
  for (int i = n; i >= 1; --i) {
    double s = m(i, n + 1);
    for (int j = i + 1; j <= n; ++j) s = Checked(s - m(i, j) * x[size_t(j)]);
    // Pivots 1 to n - 1 passed this test in Eliminate and have not changed since, so only the
    // first round, i = n, can stop here, before x is written.
    if (IsZeroPivot(m(i, i), sizes[size_t(i)])) return Solvability::NotUnique;
    x[size_t(i)] = WithoutNegativeZero(CheckedDivide(s, m(i, i)));
  }
  return Solvability::Unique;
}

QString ScriptSolveQuadratic(double a, double b, double c) {
  int count = 0;
  double x1 = 0;
  double x2 = 0;
  bool complex = false;
  if (a == 0) {
    count = 1;
    x1 = x2 = CheckedDivide(-c, b);
  } else {
    // For 1, -3, 2 this is 9 - 8 = 1, giving x1 = 2 and x2 = 1; a negative a puts the smaller
    // solution first.
    const double d = Checked(b * b - 4 * a * c);
    if (d == 0) {
      count = 1;
      x1 = x2 = CheckedDivide(CheckedDivide(-b, 2), a);
    } else if (d > 0) {
      count = 2;
      const double root = std::sqrt(d);
      x1 = CheckedDivide(CheckedDivide(Checked(-b + root), 2), a);
      x2 = CheckedDivide(CheckedDivide(Checked(-b - root), 2), a);
    } else {
      // The count stays 0. For 1, 2, 5 the discriminant is -16, so x1 = -1 is the real part and x2
      // = 2 the imaginary part.
      complex = true;
      x1 = CheckedDivide(CheckedDivide(-b, 2), a);
      x2 = CheckedDivide(CheckedDivide(std::sqrt(-d), 2), a);  // negative for a < 0
    }
  }
  x1 = WithoutNegativeZero(x1);
  x2 = WithoutNegativeZero(x2);
  // Stored only after every division has succeeded, so a failing equation leaves the previous list
  // intact.
  Poly.PolyList[0] = count;
  Poly.PolyList[1] = x1;
  Poly.PolyList[2] = x2;
  const QString n1 = FormatResultNumber(x1);
  const QString n2 = FormatResultNumber(x2);
  if (!complex) return QStringLiteral(" Reelle Lösungen: ") + n1 + QStringLiteral(" / ") + n2;
  return QStringLiteral(" Komplexe Lösungen: ") + n1 + QStringLiteral(" + i*") + n2 +
         QStringLiteral(" / ") + n1 + QStringLiteral(" - i*") + n2;
}

int ClassifyNonZeroComponents(double a, double b, double c, double /*d*/) {
  const bool za = a == 0;
  const bool zb = b == 0;
  const bool zc = c == 0;
  // Pairs must be tested before single zeros: (0, 0, 5) has to give 4, not 1.
  if (za && zb && zc) return 0;
  if (za && zb) return 4;
  if (za && zc) return 5;
  if (zb && zc) return 6;
  if (za) return 1;
  if (zb) return 2;
  if (zc) return 3;
  return 7;
}

int CombineZeroPatterns(int first, int second) {
  if (first != second) return 7;
  if (first >= 0 && first <= 3) return first;
  if (first >= 4 && first <= 6) return 0;
  return 7;
}

}  // namespace tedit_u
