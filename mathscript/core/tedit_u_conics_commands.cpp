// The circle and conic commands: circles (KRS), the circumcircle and incircle of a triangle
// (KRU, KRI), sectors and arcs (KSE, KBO, EBO, BOG), the regular polygon (RVE), the conics in
// normal position (ELL, HYP, PAR) and through given points (EL2, HY2, PA1), and the
// intersections of a line with a circle (SKG) and of two circles (SKK).
//
// Point arguments are letters; some numeric items have their variable letters replaced first.
// The replacement (and the evaluation of SKG) works on fixed item positions, so a point
// written as two numbers shifts the later items. Value counts and the other checks are
// reported outside a run and skipped inside one, where the command goes on with the values
// that stand in the lists.

#include "formula/mparse_u.h"
#include "formula/zunkal_u_busy.h"
#include "mathscript/core/tedit_u_commands.h"
#include "mathscript/core/tedit_u_conics.h"
#include "mathscript/core/tedit_u_degrees.h"
#include "mathscript/core/tedit_u_equations.h"
#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_geometry.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_pointargs.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_textops.h"
#include "platform/keys.h"

#include <cmath>
#include <initializer_list>

namespace tedit_u {

namespace pic = platform::picture;

namespace {

const QString kNoIntersection = QStringLiteral("= Keine Schnittpunkte");
// A polygon of more vertices than this (a run skips the count check) polls Esc after every
// so many; Esc ends the command with what is drawn so far.
constexpr int kVerticesPerEscPoll = 4096;

// A check of the command table: true when it holds or a run is active; else reported (false).
bool Holds(bool ok) {
  if (ok || Run.ScriptRunning) return true;
  ReportEvalError();
  return false;
}

QString ValueLine(const char* name, double v) {
  return QString::fromLatin1(name) + QStringLiteral(" = ") + FormatResultNumber(v);
}

// The point at distance r from m in the direction of the angle (degrees).
Point2D OnRay(const Point2D& m, double r, double degrees) {
  return {CheckedToDouble(m.x + r * CosDegrees(degrees)),
          CheckedToDouble(m.y + r * SinDegrees(degrees))};
}

QPoint PixelOf(const Point2D& p) { return GraphWorldToPixel(p.x, p.y); }

// The pixel box of the world rectangle m +- (rx, ry).
struct PixelBox {
  QPoint topLeft;
  QPoint bottomRight;
};
PixelBox BoxAbout(const Point2D& m, double rx, double ry) {
  return {GraphWorldToPixel(Checked(m.x - rx), Checked(m.y + ry)),
          GraphWorldToPixel(Checked(m.x + rx), Checked(m.y - ry))};
}

// The centre mark without a label and the circle of radius |r| in pixels px(|r|) - px(0)
// about the centre's pixel.
void DrawCircle(const Point2D& m, double r) {
  const QPoint c = PixelOf(m);
  DrawPointMark(c, QString());
  const int radius = GraphWorldToPixel(std::fabs(r), 0).x() - GraphWorldToPixel(0, 0).x();
  OnBothPictures([&](pic::Canvas& canvas) {
    canvas.Ellipse(c.x() - radius, c.y() - radius, c.x() + radius, c.y() + radius);
  });
}

void Krs(CommandCall& c) {
  if (!Holds(ExpandWithValues(c.args, {2}) == 3)) return;
  DrawCircle(ArgPoint2D(1), NumArg(3));
}

// KRU and KRI: a failed construction writes and draws nothing, in a run too (ScriptError is
// set by the construction).
void CircleOfTriangle(CommandCall& c,
                      Solvability (*construct)(const Point2D&, const Point2D&, const Point2D&),
                      QChar centre) {
  if (construct(ArgPoint2D(1), ArgPoint2D(3), ArgPoint2D(5)) == Solvability::NotUnique)
    return ReportEvalError();
  const Point2D m = ArgPoint2D(1);
  const double r = NumArg(3);
  if (!Holds(r != 0)) return;
  c.results.Add(PointResult(centre, m));
  c.results.Add(ValueLine("r", r));
  DrawCircle(m, r);
}

void Kru(CommandCall& c) { CircleOfTriangle(c, Circumcircle, QChar('U')); }
void Kri(CommandCall& c) { CircleOfTriangle(c, Incircle, QChar('I')); }

enum class ArcShape { Sector, Arc };

// KSE and KBO: the sector or arc of radius |r| about M from the ray at v to the ray at w.
void CircleArc(CommandCall& c, ArcShape shape) {
  if (!Holds(ExpandWithValues(c.args, {2, 3, 4}) == 5)) return;
  const Point2D m = ArgPoint2D(1);
  const double r = std::fabs(NumArg(3));
  if (!Holds(r > 0)) return;
  const Point2D p = OnRay(m, r, NumArg(4));
  const Point2D q = OnRay(m, r, NumArg(5));
  const PixelBox box = BoxAbout(m, r, r);
  const QPoint from = PixelOf(p), to = PixelOf(q);
  OnBothPictures([&](pic::Canvas& canvas) {
    const int x1 = box.topLeft.x(), y1 = box.topLeft.y();
    const int x2 = box.bottomRight.x(), y2 = box.bottomRight.y();
    if (shape == ArcShape::Sector)
      canvas.Pie(x1, y1, x2, y2, from.x(), from.y(), to.x(), to.y());
    else
      canvas.Arc(x1, y1, x2, y2, from.x(), from.y(), to.x(), to.y());
  });
  c.results.Add(PointResult(QChar('P'), p));
  c.results.Add(PointResult(QChar('Q'), q));
}

void Kse(CommandCall& c) { CircleArc(c, ArcShape::Sector); }
void Kbo(CommandCall& c) { CircleArc(c, ArcShape::Arc); }

// The arc of the ellipse with semi-axes |a|, |b| about M; the rays leave M at the angles v
// and w themselves (not at ellipse parameters).
void Ebo(CommandCall& c) {
  if (!Holds(ExpandWithValues(c.args, {2, 3, 4, 5}) == 6)) return;
  const Point2D m = ArgPoint2D(1);
  const double a = std::fabs(NumArg(3));
  const double b = std::fabs(NumArg(4));
  if (!Holds(a > 0)) return;
  const QPoint from = PixelOf(OnRay(m, a, NumArg(5)));
  const QPoint to = PixelOf(OnRay(m, a, NumArg(6)));
  const PixelBox box = BoxAbout(m, a, b);
  OnBothPictures([&](pic::Canvas& canvas) {
    canvas.Arc(box.topLeft.x(), box.topLeft.y(), box.bottomRight.x(), box.bottomRight.y(), from.x(),
               from.y(), to.x(), to.y());
  });
}

void Bog(CommandCall&) {
  DrawArcThrough(ArgPoint2D(1), ArgPoint2D(3), ArgPoint2D(5));
  ShowPanels(Panels::GraphicAndCaption);
}

// The regular n-gon about the origin with its first vertex at (r, 0); its vertices become the
// points 1..n (A, B, ...) as far as the point table has entries, all n are drawn.
void Rve(CommandCall& c) {
  const double count = NumArg(1);
  const double r = NumArg(2);
  if (!Holds(count > 0 && count <= 256 && r > 0)) return;
  const int n = RoundedArg(count);
  const long double alpha = CheckedDivide(360, n);
  const double square = Checked(2 * r * r * double(1 - CosDegrees(alpha)));
  if (!Holds(square > 0)) return;
  const double side = std::sqrt(square);
  c.results.Add(ValueResult(side));
  ShowPanels(Panels::GraphicAndCaption);
  Point2D previous{r, 0};
  long double phi = 0;
  platform::keys::InputHold hold;
  for (int i = 1; i <= n; ++i) {
    if (i % kVerticesPerEscPoll == 0 && zunkal_u::EscPressed()) FailCommand();
    phi += alpha;
    const Point2D v{CheckedToDouble(r * CosDegrees(phi)), CheckedToDouble(r * SinDegrees(phi))};
    if (i < kPointTableSize) Values.Points2D[size_t(i)] = v;
    DrawSegment(previous, v, DrawOn::BothPictures);
    previous = v;
  }
}

void Ell(CommandCall&) {
  DrawConic(ConicKind::Ellipse, std::fabs(NumArg(1)), std::fabs(NumArg(2)));
}
void Hyp(CommandCall&) {
  DrawConic(ConicKind::Hyperbola, std::fabs(NumArg(1)), std::fabs(NumArg(2)));
}
void Par(CommandCall&) { DrawConic(ConicKind::Parabola, std::fabs(NumArg(1)), 0); }

// EL2 and HY2: x^2/a^2 + sign * y^2/b^2 = 1 through A and B, solved for 1/a^2 and 1/b^2.
void ConicThrough(CommandCall& c, ConicKind kind, double sign, const QString& none) {
  const Point2D a = ArgPoint2D(1), b = ArgPoint2D(3);
  NumMatrix(1, 1) = Checked(a.x * a.x);
  NumMatrix(1, 2) = Checked(sign * a.y * a.y);
  NumMatrix(1, 3) = 1;
  NumMatrix(2, 1) = Checked(b.x * b.x);
  NumMatrix(2, 2) = Checked(sign * b.y * b.y);
  NumMatrix(2, 3) = 1;
  Values.NumList[1] = 0;
  Values.NumList[2] = 0;
  Run.ScriptError = false;
  if (SolveLinearSystem(NumMatrix, Values.NumList, 2) == Solvability::NotUnique)
    Run.ScriptError = true;
  const double u = NumArg(1), v = NumArg(2);
  if (Run.ScriptError || u <= 0 || v <= 0) return c.results.Add(none);
  const double semiA = std::sqrt(CheckedDivide(1, u));
  const double semiB = std::sqrt(CheckedDivide(1, v));
  DrawConic(kind, semiA, semiB);
  c.results.Add(ValueLine("a", semiA));
  c.results.Add(ValueLine("b", semiB));
}

void El2(CommandCall& c) {
  ConicThrough(c, ConicKind::Ellipse, 1, QStringLiteral("Keine Ellipse"));
}
void Hy2(CommandCall& c) {
  ConicThrough(c, ConicKind::Hyperbola, -1, QStringLiteral("Keine Hyperbel"));
}

void Pa1(CommandCall& c) {
  const Point2D a = ArgPoint2D(1);
  if (a.y == 0 || a.x <= 0) return c.results.Add(QStringLiteral("Keine Parabel"));
  const double p = CheckedDivide(Checked(a.y * a.y), Checked(2 * a.x));
  DrawConic(ConicKind::Parabola, p, 0);
  c.results.Add(ValueLine("p", p));
}

// The solutions of the last quadratic in PolyList as S and T, (x, k * x + d) or, with the
// roles turned, (k * y + d, y); none: ScriptError and the failure line.
enum class Unknown { X, Y };
void Intersections(CommandCall& c, double k, double d, Unknown unknown) {
  if (Poly.PolyList[0] == 0) {
    Run.ScriptError = true;
    return c.results.Add(kNoIntersection);
  }
  for (const auto& [letter, t] :
       {std::pair{QChar('S'), Poly.PolyList[1]}, std::pair{QChar('T'), Poly.PolyList[2]}}) {
    const double other = Checked(Checked(k * t) + d);
    c.results.Add(
        PointResult(letter, unknown == Unknown::X ? Point2D{t, other} : Point2D{other, t}));
  }
}

// (1 + k^2) t^2 + (2kd - 2u - 2vk) t + (u^2 + v^2 + d^2 - 2vd - r^2) = 0: the line
// s = k * t + d through the circle about (u, v) with radius r.
void SolveLineCircle(double k, double d, double u, double v, double r) {
  const double qa = Checked(1 + Checked(k * k));
  const double qb =
      Checked(Checked(Checked(2 * k) * d) - Checked(2 * u) - Checked(Checked(2 * v) * k));
  const double qc = Checked(Checked(u * u) + Checked(v * v) + Checked(d * d) -
                            Checked(Checked(2 * v) * d) - Checked(r * r));
  ScriptSolveQuadratic(qa, qb, qc);
}

// The line y = k * x + d and the circle about M with radius r; r, k and d are formulas.
void Skg(CommandCall& c) {
  const int values = ExpandWithValues(c.args, {2, 3, 4});
  if (!Holds(values == 5)) return;
  const int items = Values.ArgStrings[0].toInt();
  for (int i = 2; i <= 4; ++i) {
    int status = 0;
    const double v =
        i <= items ? mparse_u::EvaluateFormula(Values.ArgStrings[size_t(i)], status) : 0;
    // A failed item would count as 0 and give a wrong point as a success.
    if (status < mparse_u::kStatusNumber || status >= mparse_u::kStatusMathError)
      return ReportEvalError();
    Values.NumList[size_t(i + 1)] = v;
  }
  const Point2D m = ArgPoint2D(1);
  const double r = NumArg(3), k = NumArg(4), d = NumArg(5);
  if (!Holds(r > 0)) return;
  SolveLineCircle(k, d, m.x, m.y, r);
  Intersections(c, k, d, Unknown::X);
}

// Two circles: their common chord as a line, then as SKG. With centres at one height the line
// is x = k' * y + d' and the quadratic is in y.
void Skk(CommandCall& c) {
  if (!Holds(ExpandWithValues(c.args, {2, 4}) == 6)) return;
  const double x1 = NumArg(1), y1 = NumArg(2), r1 = NumArg(3);
  const double x2 = NumArg(4), y2 = NumArg(5), r2 = NumArg(6);
  if (!Holds(r1 > 0 && r2 > 0 && (x1 != x2 || y1 != y2))) return;
  const double power1 = Checked(Checked(x1 * x1) + Checked(y1 * y1) - Checked(r1 * r1));
  const double power2 = Checked(Checked(x2 * x2) + Checked(y2 * y2) - Checked(r2 * r2));
  if (y1 != y2) {
    const double k = CheckedDivide(Checked(x1 - x2), Checked(y2 - y1));
    const double d = CheckedDivide(Checked(power2 - power1), Checked(2 * Checked(y2 - y1)));
    SolveLineCircle(k, d, x1, y1, r1);
    return Intersections(c, k, d, Unknown::X);
  }
  const double k = CheckedDivide(Checked(y2 - y1), Checked(x1 - x2));
  const double d = CheckedDivide(Checked(power1 - power2), Checked(2 * Checked(x1 - x2)));
  SolveLineCircle(k, d, y1, x1, r1);
  Intersections(c, k, d, Unknown::Y);
}

}  // namespace

CommandFamily ConicCommands() {
  static constexpr ArgCounts kAny = Between(0, kMaxNumbers);
  static constexpr CommandRow kRows[] = {
      {"KRS", ArgPattern::Raw, kAny, kAny, Krs},
      {"KRU", ArgPattern::Points2D, Exactly(6), kAny, Kru},
      {"KRI", ArgPattern::Points2D, Exactly(6), kAny, Kri},
      {"KSE", ArgPattern::Raw, kAny, kAny, Kse},
      {"KBO", ArgPattern::Raw, kAny, kAny, Kbo},
      {"EBO", ArgPattern::Raw, kAny, kAny, Ebo},
      {"BOG", ArgPattern::Points2D, Exactly(6), kAny, Bog},
      {"RVE", ArgPattern::Numbers, Exactly(2), kAny, Rve},
      {"ELL", ArgPattern::Numbers, Exactly(2), kAny, Ell},
      {"HYP", ArgPattern::Numbers, Exactly(2), kAny, Hyp},
      {"PAR", ArgPattern::Numbers, Exactly(1), kAny, Par},
      {"EL2", ArgPattern::Points2D, Exactly(4), kAny, El2},
      {"HY2", ArgPattern::Points2D, Exactly(4), kAny, Hy2},
      {"PA1", ArgPattern::Points2D, Exactly(2), kAny, Pa1},
      {"SKG", ArgPattern::Raw, kAny, kAny, Skg},
      {"SKK", ArgPattern::Raw, kAny, kAny, Skk},
  };
  return kRows;
}

}  // namespace tedit_u
