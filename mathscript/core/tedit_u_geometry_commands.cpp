// The plane geometry commands: measures (SWI, STW, LNG, WIN, FLA), constructed points (STP,
// HAP, SWP, SCH, DRE, SPI, STR), lines (GER, LOT, GWG, SSM, SYM, SGG), the rectangle REC, the
// polyline LIN and the transformations of the stored polyline (NSC, NDR, NSP, NST).
//
// Counts are checked outside a run only; inside a run a command goes on with whatever stands in
// the lists. Items that must not be read as point letters (a distance, an angle, a factor) get
// their variable letters replaced by the values first, so "STP(A,B,r)" takes the variable r.

#include "formula/mparse_u.h"
#include "mathscript/core/tedit_u_commands.h"
#include "mathscript/core/tedit_u_degrees.h"
#include "mathscript/core/tedit_u_equations.h"
#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_geometry.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_plots.h"
#include "mathscript/core/tedit_u_pointargs.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_textops.h"

#include <cmath>
#include <initializer_list>

namespace tedit_u {

namespace pic = platform::picture;

namespace {

// The 2-D point of NumList entries i and i + 1.
Point2D Arg(int i) { return {NumArg(i), NumArg(i + 1)}; }

// Outside a run the count must be one of the allowed ones (else the box and false); inside a
// run every count goes on.
bool CountOutsideRun(int count, std::initializer_list<int> allowed) {
  if (Run.ScriptRunning) return true;
  return CountIsOneOf(count, allowed);
}

void Mark(const Point2D& p) { DrawPointMark(GraphWorldToPixel(p.x, p.y), QString()); }

// --- measures --------------------------------------------------------------------------------

void Swi(CommandCall& c) { c.results.Add(ValueResult(CheckedToDouble(ArcTanDegrees(NumArg(1))))); }

void Stw(CommandCall& c) {
  const double dx = Checked(NumArg(3) - NumArg(1)), dy = Checked(NumArg(4) - NumArg(2));
  const double r = Checked(std::sqrt(Checked(dx * dx + dy * dy)));
  // The sign of dx is not used: B left of A gives the angle of its mirror image.
  const double z = r <= 0 ? 0 : CheckedToDouble(ArcSinDegrees(CheckedDivide(dy, r)));
  c.results.Add(ValueResult(z));
}

void Lng(CommandCall& c) { c.results.Add(ValueResult(Distance(Arg(1), Arg(3)))); }

// The sides a = abs(A - B), c = abs(C - B) and the cosine of the angle at B. Rounding can push
// the quotient just past 1 for collinear points; it is held within -1..1.
struct AngleAtB {
  double a = 0;
  double c = 0;
  double cosine = 0;
};
AngleAtB AngleOf(const Point2D& a, const Point2D& b, const Point2D& c) {
  AngleAtB r;
  r.a = Distance(b, a);
  r.c = Distance(b, c);
  const double s = Checked(Checked((a.x - b.x) * (c.x - b.x)) + Checked((a.y - b.y) * (c.y - b.y)));
  const double q = CheckedDivide(s, Checked(r.a * r.c));
  r.cosine = q > 1 ? 1 : (q < -1 ? -1 : q);
  return r;
}

void Win(CommandCall& c) {
  const AngleAtB t = AngleOf(Arg(1), Arg(3), Arg(5));
  c.results.Add(ValueResult(CheckedToDouble(ArcCosDegrees(t.cosine))));
}

void Fla(CommandCall& c) {
  const AngleAtB t = AngleOf(Arg(1), Arg(3), Arg(5));
  const long double sine = SinDegrees(ArcCosDegrees(t.cosine));
  c.results.Add(ValueResult(CheckedToDouble(static_cast<long double>(t.a) * t.c * sine / 2)));
}

// --- constructed points ----------------------------------------------------------------------

void Stp(CommandCall& c) {
  if (!CountOutsideRun(ExpandWithValues(c.args, {3}), {5})) return;
  c.results.Add(PointResult(QChar('Z'), PointAtDistance(Arg(1), Arg(3), NumArg(5))));
}

// HAP and SWP: the mean of n points, in 3-D while the last point was 3-D.
void MeanPoint(CommandCall& c, int n) {
  const int dims = Values.Is3D ? 3 : 2;
  if (!CountOutsideRun(ExpandArgsByMode(c.args), {n * dims})) return;
  double sum[3] = {0, 0, 0};
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < dims; ++j) sum[j] = Checked(sum[j] + NumArg(i * dims + j + 1));
  for (double& v : sum) v = v / n;
  if (dims == 3) return c.results.Add(PointResult(QChar('Z'), Point3D{sum[0], sum[1], sum[2]}));
  c.results.Add(PointResult(QChar('Z'), Point2D{sum[0], sum[1]}));
}

void Hap(CommandCall& c) { MeanPoint(c, 2); }
void Swp(CommandCall& c) { MeanPoint(c, 3); }

// SCH, DRE, SPI, STR: the image of P under the point line of P, whatever letter was named.
void WriteImageOfP(CommandCall& c, const Point2D& image) {
  ShowPanels(Panels::GraphicAndCaption);
  c.results.Add(PointResult(QChar('P'), image));
}

void Sch(CommandCall& c) {
  if (!CountOutsideRun(ExpandWithValues(c.args, {2, 3}), {4})) return;
  WriteImageOfP(c, TranslatePoint(Arg(1), NumArg(3), NumArg(4)));
}

void Dre(CommandCall& c) {
  if (!CountOutsideRun(ExpandWithValues(c.args, {3}), {5})) return;
  WriteImageOfP(c, RotatePoint(Arg(1), Arg(3), NumArg(5)));
}

void Spi(CommandCall& c) { WriteImageOfP(c, ReflectPoint(Arg(1), Arg(3), Arg(5))); }

void Str(CommandCall& c) {
  if (!CountOutsideRun(ExpandWithValues(c.args, {3}), {5})) return;
  WriteImageOfP(c, ScalePoint(Arg(1), Arg(3), NumArg(5)));
}

// --- lines -----------------------------------------------------------------------------------

// A line y = k x + d plotted as a function, as FUN plots its curve, from its exact
// coefficients (the report rounds them to the present decimals, which with few decimals would
// miss the line's own points), then reported.
void PlotAndReport(CommandCall& c, double k, double d) {
  PlotCurve(LineFormula(k, d));
  ReportLine(c.results, k, d, LineVariable::Small);
}

void DrawAndReportVertical(CommandCall& c, double x0, LineVariable v = LineVariable::Small) {
  DrawVerticalLine(x0, DrawOn::BothPictures);
  ReportVerticalLine(c.results, x0, v);
}

// The slope and height of the line through P and Q (P.x differs from Q.x).
struct Line {
  double k = 0;
  double d = 0;
};
Line LineThrough(const Point2D& p, const Point2D& q) {
  const double k = CheckedDivide(Checked(q.y - p.y), Checked(q.x - p.x));
  return {k, Checked(p.y - Checked(k * p.x))};
}

// The perpendicular through A onto the line BC (B.y differs from C.y) and its foot there.
struct Perpendicular {
  Line line;
  Point2D foot;
};
Perpendicular PerpendicularOnto(const Point2D& a, const Point2D& b, const Point2D& cc) {
  Perpendicular p;
  p.line.k = CheckedDivide(Checked(b.x - cc.x), Checked(cc.y - b.y));
  p.line.d = Checked(a.y - Checked(p.line.k * a.x));
  if (cc.x != b.x) {
    const Line bc = LineThrough(b, cc);
    const double x = CheckedDivide(Checked(p.line.d - bc.d), Checked(bc.k - p.line.k));
    p.foot = {x, Checked(bc.k * x + bc.d)};
  } else {
    p.foot = {b.x, a.y};
  }
  return p;
}

void Ger(CommandCall& c) {
  const Point2D a = Arg(1), b = Arg(3);
  Mark(a);
  Mark(b);
  if (b.x - a.x != 0) {
    const Line l = LineThrough(a, b);
    return PlotAndReport(c, l.k, l.d);
  }
  DrawAndReportVertical(c, a.x);
}

void Lot(CommandCall& c) {
  const Point2D a = Arg(1), b = Arg(3), cc = Arg(5);
  Mark(a);
  Point2D s;
  if (cc.y - b.y != 0) {
    const Perpendicular p = PerpendicularOnto(a, b, cc);
    s = p.foot;
    PlotAndReport(c, p.line.k, p.line.d);
  } else {
    s = {a.x, b.y};
    DrawAndReportVertical(c, a.x);
  }
  c.results.Add(PointResult(QChar('S'), s));
  c.results.Add(ValueResult(Distance(a, s)));
}

void Gwg(CommandCall& c) {
  if (!CountOutsideRun(ExpandWithValues(c.args, {3}), {5})) return;
  const Point2D a = Arg(1), b = Arg(3);
  const double w = NumArg(5);
  if (!Run.ScriptRunning && w == 0) return ReportEvalError();
  const long double angleAB =
      b.x == a.x ? 90.0L : ArcTanDegrees(CheckedDivide(Checked(b.y - a.y), Checked(b.x - a.x)));
  const long double angle = angleAB + w;
  // The line's direction repeats every 180 degrees: -90 and 270 are vertical as 90 is.
  long double reduced = std::fmod(angle, 180.0L);
  if (reduced < 0) reduced += 180;
  if (reduced == 90) return DrawAndReportVertical(c, a.x, LineVariable::Capital);
  const double k = CheckedToDouble(SinDegrees(angle) / CosDegrees(angle));
  // A straight line across the window (not a plot).
  const double d = Checked(a.y - Checked(k * a.x));
  DrawLineOf(k, d, DrawOn::BothPictures);
  ReportLine(c.results, k, d, LineVariable::Capital);
}

void Ssm(CommandCall& c) {
  const Point2D a = Arg(1), b = Arg(3);
  const Point2D m = {Checked((a.x + b.x) / 2), Checked((a.y + b.y) / 2)};
  Values.NumList[5] = m.x;
  Values.NumList[6] = m.y;
  Mark(m);
  if (b.y - a.y != 0) {
    // The bisector through M and its intersection with AB, found as the foot of LOT.
    const Perpendicular p = PerpendicularOnto(m, a, b);
    PlotAndReport(c, p.line.k, p.line.d);
    const Point2D z = b.x != a.x ? p.foot : Point2D{a.x, m.y};
    return c.results.Add(PointResult(QChar('Z'), z));
  }
  DrawAndReportVertical(c, m.x);
  c.results.Add(PointResult(QChar('Z'), Point2D{m.x, a.y}));
}

void Sym(CommandCall& c) {
  const Point2D a = Arg(1), b = Arg(3), cc = Arg(5);
  const double la = Distance(b, a), lc = Distance(b, cc);
  const double ux = Checked(CheckedDivide(a.x - b.x, la) + CheckedDivide(cc.x - b.x, lc));
  const double uy = Checked(CheckedDivide(a.y - b.y, la) + CheckedDivide(cc.y - b.y, lc));
  if (ux != 0) {
    const double k = CheckedDivide(uy, ux);
    return PlotAndReport(c, k, Checked(b.y - Checked(k * b.x)));
  }
  DrawAndReportVertical(c, b.x);
}

void Sgg(CommandCall& c) {
  QString text = c.args;
  ScriptSubstituteVars(text);
  SplitArgList(text, Values.ArgStrings);
  if (!CountOutsideRun(Values.ArgStrings[0].toInt(), {4})) return;
  double v[4];
  for (int i = 0; i < 4; ++i) {
    int status = 0;
    v[i] = mparse_u::EvaluateFormula(Values.ArgStrings[size_t(i + 1)], status);
    // An item that does not evaluate is no coefficient: reported, nothing written.
    if (status < 1 || status > 3) return ReportEvalError();
  }
  NumMatrix(1, 1) = v[0];
  NumMatrix(1, 2) = -1;
  NumMatrix(1, 3) = Checked(-v[1]);
  NumMatrix(2, 1) = v[2];
  NumMatrix(2, 2) = -1;
  NumMatrix(2, 3) = Checked(-v[3]);
  Values.NumList[1] = 0;
  Values.NumList[2] = 0;
  Run.ScriptError = false;
  if (SolveLinearSystem(NumMatrix, Values.NumList, 2) == Solvability::Unique)
    return c.results.Add(PointResult(QChar('S'), Point2D{NumArg(1), NumArg(2)}));
  Run.ScriptError = true;
  c.results.Add(QStringLiteral("= Kein Schnittpunkt"));
}

// --- rectangle and polyline ------------------------------------------------------------------

void Rec(CommandCall&) {
  const QPoint a = GraphWorldToPixel(NumArg(1), NumArg(2));
  const QPoint cc = GraphWorldToPixel(NumArg(3), NumArg(4));
  OnBothPictures([&](pic::Canvas& canvas) { canvas.Rectangle(a.x(), a.y(), cc.x(), cc.y()); });
}

// The pen to the first pixel, then a line to each pixel in order (the first of length 0).
void DrawPolyline(const std::vector<QPoint>& pixels) {
  if (pixels.empty()) return;
  OnBothPictures([&](pic::Canvas& canvas) {
    canvas.MoveTo(pixels.front().x(), pixels.front().y());
    for (const QPoint& p : pixels) canvas.LineTo(p.x(), p.y());
  });
}

void Lin(CommandCall& c) {
  const int n = c.count;
  if (!Run.ScriptRunning && (n % 2 != 0 || n == 0)) return ReportEvalError();
  Poly.PolyList[0] = n;
  for (int i = 1; i <= n; ++i) Poly.PolyList[size_t(i)] = NumArg(i);
  std::vector<QPoint> pixels;
  for (int i = 1; i + 1 <= n; i += 2) pixels.push_back(GraphWorldToPixel(NumArg(i), NumArg(i + 1)));
  DrawPolyline(pixels);
  Poly.PolylineStored = true;
}

// The stored polyline's vertices mapped by T, drawn and written as point lines, lettered on
// from the original's letters (a closed polyline's last vertex repeats its first and has no
// letter of its own). Then the polyline is used up.
template <class Transform>
void TransformPolyline(CommandCall& c, Panels panels, Transform t) {
  const int n = RoundedArg(Poly.PolyList[0]);
  if (n < 0 || n > kMaxNumbers) FailCommand();
  const auto vertex = [](int first) {
    return Point2D{Poly.PolyList[size_t(first)], Poly.PolyList[size_t(first + 1)]};
  };
  const int base = n >= 2 && PointsEqual(vertex(1), vertex(n - 1)) ? 64 : 65;
  ShowPanels(panels);
  std::vector<Point2D> images;
  for (int j = 0; j < n / 2; ++j) images.push_back(t(vertex(2 * j + 1)));
  std::vector<QPoint> pixels;
  for (const Point2D& p : images) pixels.push_back(GraphWorldToPixel(p.x, p.y));
  DrawPolyline(pixels);
  for (int j = 0; j < int(images.size()); ++j)
    c.results.Add(PointResult(QChar(base + n / 2 + j), images[size_t(j)]));
  Poly.PolylineStored = false;
}

void Nsc(CommandCall& c) {
  if (!Poly.PolylineStored) return;
  QString a = c.args;
  ScriptSubstituteVars(a);
  ScriptSplitNumberList(a, QChar(','), Values.NumList);
  if (!CountOutsideRun(NumListCount(), {2})) return;
  const double dx = NumArg(1), dy = NumArg(2);
  TransformPolyline(c, Panels::GraphicAndCaption,
                    [&](const Point2D& q) { return TranslatePoint(q, dx, dy); });
}

void Ndr(CommandCall& c) {
  if (!Poly.PolylineStored) return;
  if (!CountOutsideRun(ExpandWithValues(c.args, {2}), {3})) return;
  const Point2D z = Arg(1);
  const double w = NumArg(3);
  TransformPolyline(c, Panels::GraphicAndCaption,
                    [&](const Point2D& q) { return RotatePoint(q, z, w); });
}

void Nsp(CommandCall& c) {
  if (!Poly.PolylineStored) return;
  SplitArgList(c.args, Values.ArgStrings);
  ExpandArgs2D(Values.ArgStrings, Values.Points2D, Values.NumList);
  if (!CountOutsideRun(NumListCount(), {4})) return;
  const Point2D u = Arg(1), v = Arg(3);
  TransformPolyline(c, Panels::GraphicOnly,
                    [&](const Point2D& q) { return ReflectPoint(q, v, u); });
}

void Nst(CommandCall& c) {
  if (!Poly.PolylineStored) return;
  if (!CountOutsideRun(ExpandWithValues(c.args, {2}), {3})) return;
  const Point2D z = Arg(1);
  const double k = NumArg(3);
  TransformPolyline(c, Panels::GraphicAndCaption,
                    [&](const Point2D& q) { return ScalePoint(q, z, k); });
}

}  // namespace

CommandFamily GeometryCommands() {
  // Counts are checked outside a run only.
  static constexpr ArgCounts kAny = Between(0, kMaxNumbers);
  static constexpr CommandRow kRows[] = {
      {"SWI", ArgPattern::Numbers, Exactly(1), kAny, Swi},
      {"STW", ArgPattern::Points2D, Exactly(4), kAny, Stw},
      {"LNG", ArgPattern::Points2D, Exactly(4), kAny, Lng},
      {"WIN", ArgPattern::Points2D, Exactly(6), kAny, Win},
      {"FLA", ArgPattern::Points2D, Exactly(6), kAny, Fla},
      {"STP", ArgPattern::Raw, kAny, kAny, Stp},
      {"HAP", ArgPattern::Raw, kAny, kAny, Hap},
      {"SWP", ArgPattern::Raw, kAny, kAny, Swp},
      {"SCH", ArgPattern::Raw, kAny, kAny, Sch},
      {"DRE", ArgPattern::Raw, kAny, kAny, Dre},
      {"SPI", ArgPattern::Points2D, Exactly(6), kAny, Spi},
      {"STR", ArgPattern::Raw, kAny, kAny, Str},
      {"GER", ArgPattern::Points2D, Exactly(4), kAny, Ger},
      {"LOT", ArgPattern::Points2D, Exactly(6), kAny, Lot},
      {"GWG", ArgPattern::Raw, kAny, kAny, Gwg},
      {"SSM", ArgPattern::Points2D, Exactly(4), kAny, Ssm},
      {"SYM", ArgPattern::Points2D, Exactly(6), kAny, Sym},
      {"SGG", ArgPattern::Raw, kAny, kAny, Sgg},
      {"REC", ArgPattern::Points2D, Exactly(4), kAny, Rec},
      {"LIN", ArgPattern::Points2D, AtLeast(1), kAny, Lin},
      {"NSC", ArgPattern::Raw, kAny, kAny, Nsc},
      {"NDR", ArgPattern::Raw, kAny, kAny, Ndr},
      {"NSP", ArgPattern::Raw, kAny, kAny, Nsp},
      {"NST", ArgPattern::Raw, kAny, kAny, Nst},
  };
  return kRows;
}

}  // namespace tedit_u
