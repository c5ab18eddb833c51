// The commands of functions of x: the plots FUN, FNA (the derivative), AFF (a multiple), BEW (a
// rotated and shifted graph) and FNT (a field of tangents); the numbers DIF, INT, IBO, IBX, IBY;
// the searches NUL (zeros of f, f', f''), SFF (intersection of two graphs) and TNG (tangent
// from an outside point); TKP (tangent at a point of the graph).
//
// Every command keeps the variable X, through which its function is sampled. A derivative or
// integral that cannot be formed writes no result line, inside a run as outside: the error is
// reported (ReportEvalError). A search that Esc ends shows "Prozess abgebrochen !", also in a
// run; one that finds nothing within its halvings is reported like a failed computation.

#include "mathscript/core/tedit_u_commands.h"
#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_functions.h"
#include "mathscript/core/tedit_u_geometry.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_plots.h"
#include "mathscript/core/tedit_u_pointargs.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_textops.h"

#include <cmath>

namespace tedit_u {

namespace {

using zunkal_u::SearchEnd;

constexpr int kDefaultTangents = 100;

// Which items may stand for the formula texts: in SFF only the first for FunTex1 and only the
// second for FunTex2, elsewhere any item for either.
enum class FunTexItem { Any, First, Second };

// The formula of item i: "FUNTEX1" / "FUNTEX2" stand for the run's formula texts.
QString Formula(int i, FunTexItem which = FunTexItem::Any) {
  const QString& item = Values.ArgStrings[size_t(i)];
  if (which != FunTexItem::Second && item == QStringLiteral("FUNTEX1")) return Run.FunTex1;
  if (which != FunTexItem::First && item == QStringLiteral("FUNTEX2")) return Run.FunTex2;
  return item;
}

// Items from..to joined and through the Numbers pattern into NumList; the substituted text in
// `substituted`. True when they give exactly `count` numbers.
bool NumberItems(int from, int to, int count, QString* substituted = nullptr) {
  QString text;
  for (int i = from; i <= to; ++i) {
    if (i > from) text += QChar(',');
    text += Values.ArgStrings[size_t(i)];
  }
  ScriptSubstituteVars(text);
  if (substituted) *substituted = text;
  ScriptSplitNumberList(text, QChar(','), Values.NumList);
  return NumListCount() == count;
}

// A derivative order 0..2; nothing for any other.
std::optional<int> Order(double v) {
  const int n = RoundedArg(v);
  if (n < 0 || n > 2) return std::nullopt;
  return n;
}

// Keeps PlotInterval false after the plot whatever way it ends.
struct IntervalReset {
  ~IntervalReset() { Plot.PlotInterval = false; }
};

// FUN and FNA: with three items the interval a..b.
void PlotCommand(void (*plot)(const QString&)) {
  const QString f = Formula(1);
  IntervalReset reset;
  Plot.PlotInterval = false;
  if (Values.ArgStrings[0].toInt() == 3) {
    if (!NumberItems(2, 3, 2)) return ReportEvalError();
    Plot.PlotInterval = true;
    Plot.PlotA = NumArg(1);
    Plot.PlotB = NumArg(2);
  }
  KeepVariable keepX('X');
  plot(f);
}

void Fun(CommandCall&) { PlotCommand(PlotCurve); }
void Fna(CommandCall&) { PlotCommand(PlotDerivative); }

void Fnt(CommandCall& c) {
  const QString f = Formula(1);
  int n = kDefaultTangents;
  if (c.count == 2) {
    if (!NumberItems(2, 2, 1)) return ReportEvalError();
    n = RoundedArg(NumArg(1));
  }
  Plot.PlotInterval = false;
  DrawSlidingTangents(f, n);
}

void Aff(CommandCall&) {
  QString a;
  if (!NumberItems(1, 1, 1, &a)) return ReportEvalError();
  const QString f = a + QStringLiteral(" * (") + Formula(2) + QStringLiteral(")");
  if (!FormulaFits(f)) return ReportEvalError();
  KeepVariable keepX('X');
  PlotCurve(f);
}

void Bew(CommandCall&) {
  if (!NumberItems(1, 3, 3)) return ReportEvalError();
  KeepVariable keepX('X');
  PlotMovedFunction(Formula(4), NumArg(1), NumArg(2), NumArg(3));
}

void Dif(CommandCall& c) {
  if (!NumberItems(2, 3, 2)) return ReportEvalError();
  const std::optional<int> n = Order(NumArg(1));
  if (!n) return ReportEvalError();
  const QString f = Formula(1);
  const double x = NumArg(2);
  KeepVariable keepX('X');
  EvalFunctionAt(f, x);
  if (Run.ScriptError) return ReportEvalError();
  const double d = NthDerivative(f, *n, x);
  if (Run.ScriptError) return ReportEvalError();
  c.results.Add(ValueResult(d));
}

void Int(CommandCall& c) {
  if (!NumberItems(2, 3, 2) || !(NumArg(2) > NumArg(1))) return ReportEvalError();
  KeepVariable keepX('X');
  const double v = SimpsonIntegral(Formula(1), NumArg(1), NumArg(2));
  if (Run.ScriptError) return ReportEvalError();
  c.results.Add(ValueResult(v));
}

void ArcCommand(CommandCall& c, double (*integral)(double a, double b)) {
  KeepVariable keepX('X');
  const double v = integral(NumArg(1), NumArg(2));
  if (Run.ScriptError) return ReportEvalError();
  c.results.Add(ValueResult(v));
}

void Ibo(CommandCall& c) { ArcCommand(c, ArcLengthIntegral); }
void Ibx(CommandCall& c) { ArcCommand(c, ArcMomentXIntegral); }
void Iby(CommandCall& c) { ArcCommand(c, ArcMomentYIntegral); }

// The zero search of NUL and SFF; the zero, or nothing after the report of a search that Esc
// ended or that found none.
std::optional<double> SearchZero(const QString& f, int n, double a, double b) {
  const zunkal_u::ZeroSearch z = FindZeroBisection(f, n, a, b);
  if (z.end == SearchEnd::Aborted) {
    ScriptMessage(SearchAbortedText);
    return std::nullopt;
  }
  if (z.end == SearchEnd::Failed) {
    ReportEvalError();
    return std::nullopt;
  }
  return z.x;
}

void Nul(CommandCall& c) {
  if (!NumberItems(2, 4, 3) || !(NumArg(3) > NumArg(2))) return ReportEvalError();
  const std::optional<int> n = Order(NumArg(1));
  if (!n) return ReportEvalError();
  const QString f = Formula(1);
  KeepVariable keepX('X');
  const std::optional<double> x = SearchZero(f, *n, NumArg(2), NumArg(3));
  if (!x) return;
  static constexpr char kNames[] = {'N', 'E', 'W'};
  c.results.Add(PointResult(QChar(kNames[*n]), Point2D{*x, EvalFunctionAt(f, *x)}));
}

void Sff(CommandCall& c) {
  if (!NumberItems(3, 4, 2) || !(NumArg(2) > NumArg(1))) return ReportEvalError();
  const QString f1 = Formula(1, FunTexItem::First);
  const QString f2 = Formula(2, FunTexItem::Second);
  const QString difference = QStringLiteral("(") + f2 + QStringLiteral(")-(") + f1 + QChar(')');
  if (!FormulaFits(difference)) return ReportEvalError();
  KeepVariable keepX('X');
  const std::optional<double> x = SearchZero(difference, 0, NumArg(1), NumArg(2));
  if (!x) return;
  const Point2D s{*x, EvalFunctionAt(f2, *x)};
  c.results.Add(PointResult(QChar('S'), s));
  StorePoint2D(QStringLiteral("S"), QString(), s.x, s.y);
}

// The tangent y = k x + d through T: its lines, its plot, the point T.
void ReportTangent(CommandCall& c, double k, double d, const Point2D& t) {
  const QString line = LineFunctionText(k, d);
  if (!FormulaFits(line)) return ReportEvalError();
  c.results.Add(QStringLiteral("y = ") + line);
  c.results.Add(PointResult(QChar('T'), t));
  c.results.Add(QStringLiteral("k = ") + FormatResultNumber(k));
  c.results.Add(QStringLiteral("d = ") + FormatResultNumber(d));
  PlotCurve(line);
  StorePoint2D(QStringLiteral("T"), QString(), t.x, t.y);
}

void Tkp(CommandCall& c) {
  if (!NumberItems(2, 2, 1)) return ReportEvalError();
  const QString f = Formula(1);
  const double x0 = NumArg(1);
  KeepVariable keepX('X');
  const double k = NthDerivative(f, 1, x0);
  if (Run.ScriptRunning && std::fabs(k) >= kFailedDerivative) {
    // A derivative that cannot be formed: inside a run the tangent is taken as vertical.
    const Point2D t{x0, EvalFunctionAt(f, x0)};
    c.results.Add(QStringLiteral("x = ") + FormatResultNumber(x0));
    c.results.Add(PointResult(QChar('T'), t));
    c.results.Add(QStringLiteral("k = ") + NoSlopeText);
    c.results.Add(QStringLiteral("d = ") + NoSlopeText);
    StorePoint2D(QStringLiteral("T"), QString(), t.x, t.y);
    DrawVerticalLine(x0, DrawOn::BothPictures);
    return;
  }
  if (Run.ScriptError) return ReportEvalError();
  const double y0 = EvalFunctionAt(f, x0);
  if (Run.ScriptError) return ReportEvalError();
  ReportTangent(c, k, Checked(y0 - Checked(k * x0)), {x0, y0});
}

void Tng(CommandCall& c) {
  if (!NumberItems(2, 5, 4) || !(NumArg(4) > NumArg(3))) return ReportEvalError();
  const double a = NumArg(1), b = NumArg(2), lo = NumArg(3), hi = NumArg(4);
  if (!Run.ScriptRunning) StorePoint2D(QStringLiteral("P"), QString(), a, b);
  KeepVariable keepX('X');
  Point2D t;
  if (FindTangentPoint(Formula(1), t, lo, hi, a, b).end != SearchEnd::Found)
    return ScriptMessage(SearchAbortedText);
  // T with the x of P (P on the graph): the slope is a division by zero and fails the command.
  const double k = CheckedDivide(Checked(b - t.y), Checked(a - t.x));
  ReportTangent(c, k, Checked(b - Checked(k * a)), t);
}

}  // namespace

CommandFamily CalculusCommands() {
  static constexpr CommandRow kRows[] = {
      {"FUN", ArgPattern::Texts, AtLeast(1), AtLeast(1), Fun},
      {"FNA", ArgPattern::Texts, AtLeast(1), AtLeast(1), Fna},
      {"FNT", ArgPattern::Texts, Between(1, 2), Between(1, 2), Fnt},
      {"AFF", ArgPattern::Texts, Exactly(2), Exactly(2), Aff},
      {"BEW", ArgPattern::Texts, Exactly(4), Exactly(4), Bew},
      {"DIF", ArgPattern::Texts, Exactly(3), Exactly(3), Dif},
      {"INT", ArgPattern::Texts, Exactly(3), Exactly(3), Int},
      {"IBO", ArgPattern::Numbers, Exactly(2), Exactly(2), Ibo},
      {"IBX", ArgPattern::Numbers, Exactly(2), Exactly(2), Ibx},
      {"IBY", ArgPattern::Numbers, Exactly(2), Exactly(2), Iby},
      {"NUL", ArgPattern::Texts, Exactly(4), Exactly(4), Nul},
      {"SFF", ArgPattern::Texts, Exactly(4), Exactly(4), Sff},
      {"TKP", ArgPattern::Texts, Exactly(2), Exactly(2), Tkp},
      {"TNG", ArgPattern::Texts, Exactly(5), Exactly(5), Tng},
  };
  return kRows;
}

}  // namespace tedit_u
