#pragma once
// Linear systems, determinants, the quadratic equation and the zero patterns behind the script
// commands DET, LGS, LG2, LG3, LG4, QUA, EET and GET. The circle, conic and line commands fill
// the same matrix and solve it with SolveLinearSystem; the editor's statistics table uses the
// matrix as its storage.
//
// NumMatrix: one block of 1001 x 1001 doubles, index [0..1000, 0..1000], used from 1: equation
// i of a system of n unknowns is row i, the coefficient of unknown j stands in column j and the
// right-hand side in column n + 1. It is scratch space: callers fill the rows they need right
// before the call, the elimination overwrites them, and entries below the diagonal keep the
// values they had (they are not zeroed).
//
// Elimination (Determinant and SolveLinearSystem), for k = 1 .. n - 1: the pivot is the first
// row from k down with the largest |M[i,k]| (a later row wins only when strictly larger); rows
// are exchanged from column k on (Determinant counts the exchanges for its sign); each row
// below is reduced by f := M[i,k] / M[k,k] from column k + 1 on. A pivot is zero when it is 0
// or when its size is at most 1E-12 times the largest size in its column of the matrix as it
// was handed in: rounding leaves such a rest where the exact elimination leaves 0, and solving
// with it would give absurd values (1E16) for a singular system.

#include "mathscript/core/tedit_u_values.h"

#include <QString>

#include <array>

namespace tedit_u {

// The answer of LGS, LG2, LG3 and LG4 to a system without a unique solution: after "= " in
// the result line, and alone in the message box during a run.
inline const QString NotSolvableText = QStringLiteral(" System nicht eindeutig lösbar !");

inline constexpr int kMatrixSize = 1001;
// A pivot at most this many times the largest size of its column counts as zero.
inline constexpr double kPivotTolerance = 1E-12;

class TNumMatrix {
 public:
  constexpr TNumMatrix() = default;
  TNumMatrix(const TNumMatrix&) = delete;
  TNumMatrix& operator=(const TNumMatrix&) = delete;

  // The entry in row i, column j; an index outside 0..1000 fails the command.
  double& operator()(int i, int j);
  double operator()(int i, int j) const;

 private:
  std::array<double, size_t(kMatrixSize) * kMatrixSize> cells_{};
};

// The interpreter's one equation matrix (8 MB, zero-initialised static storage, never copied).
inline TNumMatrix NumMatrix;

// The list that LGS, LG2, LG3, LG4 solve into and where QUA leaves its results; LIN keeps its
// polyline there too, and each writer overwrites what the others left.
struct PolyListState {
  TNumArray PolyList{};
  // LIN has stored a polyline that no transformation has used yet.
  bool PolylineStored = false;
};
inline PolyListState Poly;

enum class PivotCheck { AllNonZero, ZeroPivot };

struct DeterminantResult {
  double value = 0;
  // ZeroPivot when a zero pivot was met before the last column (the value is then 0); a zero
  // last pivot gives 0 with AllNonZero.
  PivotCheck pivots = PivotCheck::AllNonZero;
};
// The determinant of the block M[1..n, 1..n] (1 <= n <= 1000), which it destroys.
DeterminantResult Determinant(TNumMatrix& m, int n);

enum class Solvability { Unique, NotUnique };
// Solves the n equations in M[1..n, 1..n+1] (1 <= n <= 999) into x[1..n], destroying the block.
// NotUnique when a zero pivot was met; the back substitution has then written only the values
// of x below the row of that pivot, the others keep theirs.
Solvability SolveLinearSystem(TNumMatrix& m, TNumArray& x, int n);

// a*x^2 + b*x + c = 0, with exact tests against 0: Poly.PolyList[0] := the number of real
// solutions (0, 1 or 2), [1], [2] := the two solutions, or the real and imaginary part of the
// complex pair. Returns the solution text with its leading blank:
//   " Reelle Lösungen: " x1 " / " x2
//   " Komplexe Lösungen: " re " + i*" im " / " re " - i*" im
// a = b = 0 divides by zero and fails the command. Negative zero results are written as 0.
QString ScriptSolveQuadratic(double a, double b, double c);

// The zero-pattern code 0..7 of (a, b, c), zero meaning exactly 0.0; d is accepted and unused.
//   0: a, b, c zero   1: a zero          2: b zero          3: c zero
//   4: a, b zero      5: a, c zero       6: b, c zero       7: none zero
int ClassifyNonZeroComponents(double a, double b, double c, double d);
// The code of GET from the codes of its two groups: the common code when both are equal and
// 0..3, 0 when both are equal and 4..6, else 7.
int CombineZeroPatterns(int first, int second);

}  // namespace tedit_u
