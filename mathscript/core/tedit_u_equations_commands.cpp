// The equation commands: DET (determinant of two or three rows), LGS (linear system from
// points), LG2, LG3, LG4 (linear systems from the variables a..t), QUA (quadratic equation),
// EET and GET (zero patterns of four or eight values). None of them draws.

#include "formula/mparse_u.h"
#include "mathscript/core/tedit_u_boxes.h"
#include "mathscript/core/tedit_u_commands.h"
#include "mathscript/core/tedit_u_equations.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_pointargs.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_textops.h"
#include "platform/text.h"

#include <initializer_list>

namespace tedit_u {

namespace {

// The dimension of DET and LGS: three rows while the last point defined was 3-D.
int Rows() { return Values.Is3D ? 3 : 2; }

void Det(CommandCall& c) {
  const int n = Rows();
  if (!CountIsOneOf(ExpandArgsByMode(c.args), {n * n})) return;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) NumMatrix(i, j) = NumArg((i - 1) * n + j);
  const DeterminantResult d = Determinant(NumMatrix, n);
  Run.ScriptError = d.pivots == PivotCheck::ZeroPivot;
  c.results.Add(ValueResult(d.value));
}

// Solves the n equations standing in NumMatrix into PolyList. When they are not uniquely
// solvable: the failure line, in a run also the message box, ScriptError set, and false.
bool Solve(CommandCall& c, int n) {
  Run.ScriptError = false;
  if (SolveLinearSystem(NumMatrix, Poly.PolyList, n) == Solvability::Unique) return true;
  Run.ScriptError = true;
  c.results.Add(QStringLiteral("= ") + NotSolvableText);
  if (Run.ScriptRunning) ScriptMessage(NotSolvableText);
  return false;
}

void Lgs(CommandCall& c) {
  const int n = Rows();
  if (!CountIsOneOf(ExpandArgsByMode(c.args), {n * (n + 1)})) return;
  // The first n points are the coefficient rows, the last point is the right-hand column.
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) NumMatrix(i, j) = NumArg((i - 1) * n + j);
    NumMatrix(i, n + 1) = NumArg(n * n + i);
  }
  if (!Solve(c, n)) return;
  const TNumArray& x = Poly.PolyList;
  if (n == 2) return c.results.Add(PointResult(QChar('Z'), Point2D{x[1], x[2]}));
  c.results.Add(PointResult(QChar('Z'), Point3D{x[1], x[2], x[3]}));
}

// LG2, LG3, LG4: the coefficients of n unknowns stand in the first n * (n + 1) variables,
// row by row, the last of each row the right-hand side; the argument is not used.
void SolveFromVariables(CommandCall& c, int n, const char* variables, const char* unknowns) {
  QString text = QString::fromLatin1(variables);
  ScriptSubstituteVars(text);
  ScriptSplitNumberList(text, QChar(','), Values.NumList);
  if (!CountIsOneOf(NumListCount(), {n * (n + 1)})) return;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n + 1; ++j) NumMatrix(i, j) = NumArg((i - 1) * (n + 1) + j);
  if (!Solve(c, n)) return;
  for (int j = 1; j <= n; ++j)
    c.results.Add(QChar::fromLatin1(unknowns[j - 1]) + QStringLiteral(" = ") +
                  FormatResultNumber(Poly.PolyList[size_t(j)]));
}

void Lg2(CommandCall& c) { SolveFromVariables(c, 2, "a,b,c,d,e,f", "xy"); }
void Lg3(CommandCall& c) { SolveFromVariables(c, 3, "a,b,c,d,e,f,g,h,i,j,k,l", "xyz"); }
void Lg4(CommandCall& c) {
  SolveFromVariables(c, 4, "a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t", "wxyz");
}

void Qua(CommandCall& c) {
  const QString text = ScriptSolveQuadratic(NumArg(1), NumArg(2), NumArg(3));
  c.results.Add(QStringLiteral("= ") + text);
  c.results.Add(ValuePrefix + FormatTrimmed(Poly.PolyList[0], 4, 0));
  c.results.Add(QStringLiteral("x = ") + FormatResultNumber(Poly.PolyList[1]));
  c.results.Add(QStringLiteral("y = ") + FormatResultNumber(Poly.PolyList[2]));
  if (Run.ScriptRunning) Run.FunTex1 = text;
}

// EET and GET: every letter becomes its variable's value, then each item is a formula. An item
// that does not evaluate counts with the evaluator's value (0).
bool ZeroPatternValues(const QString& args, int count, double* values) {
  QString text = args;
  ScriptSubstituteVars(text);
  SplitArgList(text, Values.ArgStrings);
  const int items = platform::text::RoundToInt(Values.ArgStrings[0].toDouble()).value_or(0);
  if (!CountIsOneOf(items, {count})) return false;
  for (int i = 1; i <= count; ++i)
    values[i - 1] = mparse_u::EvaluateFormula(Values.ArgStrings[size_t(i)], mparse_u::ParseStatus);
  return true;
}

void Eet(CommandCall& c) {
  double v[4];
  if (!ZeroPatternValues(c.args, 4, v)) return;
  c.results.Add(ValuePrefix + QString::number(ClassifyNonZeroComponents(v[0], v[1], v[2], v[3])));
}

void Get(CommandCall& c) {
  double v[8];
  if (!ZeroPatternValues(c.args, 8, v)) return;
  const int first = ClassifyNonZeroComponents(v[0], v[1], v[2], v[3]);
  const int second = ClassifyNonZeroComponents(v[4], v[5], v[6], v[7]);
  c.results.Add(ValuePrefix + QString::number(CombineZeroPatterns(first, second)));
}

}  // namespace

CommandFamily EquationCommands() {
  static constexpr CommandRow kRows[] = {
      {"DET", ArgPattern::Raw, Exactly(0), Exactly(0), Det},
      {"LGS", ArgPattern::Raw, Exactly(0), Exactly(0), Lgs},
      {"LG2", ArgPattern::None, Exactly(0), Exactly(0), Lg2},
      {"LG3", ArgPattern::None, Exactly(0), Exactly(0), Lg3},
      {"LG4", ArgPattern::None, Exactly(0), Exactly(0), Lg4},
      {"QUA", ArgPattern::Numbers, Exactly(3), Exactly(3), Qua},
      {"EET", ArgPattern::Raw, Exactly(0), Exactly(0), Eet},
      {"GET", ArgPattern::Raw, Exactly(0), Exactly(0), Get},
  };
  return kRows;
}

}  // namespace tedit_u
