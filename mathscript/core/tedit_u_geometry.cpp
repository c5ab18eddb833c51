/*
 * Computes points and lines in plane coordinates, draws them as pixel segments and words them as
 * result text. Nearly all of the arithmetic runs through the Checked helpers, so a bad
 * intermediate value fails the command at that step. Line drawing narrows down from two points to
 * slope and height, then to two end points on the window's edge, and DrawSegment alone touches a
 * canvas. The window reaches from -g to g on both axes, with g read from the shared GraphicDraw
 * state at each call.
 */
#include "mathscript/core/tedit_u_geometry.h"

#include "mathscript/core/tedit_u_degrees.h"
#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_graphic.h"

#include <cmath>

namespace tedit_u {

namespace pic = platform::picture;

namespace {

double HalfWidth() { return GraphicDraw.HalfWidth; }

QString VariableText(LineVariable v) {
  return v == LineVariable::Capital ? QStringLiteral("X") : QStringLiteral("x");
}

// abs(v) in fixed point with 17 significant digits, trailing zeros dropped.
QString ExactDigits(double v) {
  const double a = std::fabs(Checked(v));
  int decimals = 0;
  // The leading digit's place fixes the decimals: 123 has floor(log10) = 2 and gets 14, 0.25 has
  // -1 and gets 17. Zero is kept out because its logarithm is infinite.
  if (a > 0) decimals = 16 - int(std::floor(std::log10(a)));
  decimals = decimals < 0 ? 0 : (decimals > 60 ? 60 : decimals);
  QString t = QString::number(a, 'f', decimals);
  // Zeros are dropped only behind a decimal point; without this test a whole number such as 1e20,
  // written with 0 decimals, would lose its own zeros.
  if (t.contains(QChar('.'))) {
    while (t.endsWith(QChar('0'))) t.chop(1);
    if (t.endsWith(QChar('.'))) t.chop(1);
  }
  return t;
}

}  // namespace

QString LineFormula(double k, double d) {
  // ExactDigits gives magnitudes, so both signs are set here: k = -0.5 and d = 2 give "-0.5*X+2".
  const QString kt = (k < 0 ? QStringLiteral("-") : QString()) + ExactDigits(k);
  return kt + QStringLiteral("*X") + (d < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
         ExactDigits(d);
}

bool PointsEqual(const Point2D& p, const Point2D& q) { return p.x == q.x && p.y == q.y; }

Point2D TranslatePoint(const Point2D& p, double a, double b) {
  return {Checked(p.x + a), Checked(p.y + b)};
}

Point2D RotatePoint(const Point2D& p, const Point2D& z, double w) {
  const long double c = CosDegrees(w), s = SinDegrees(w);
  const long double dx = static_cast<long double>(p.x) - z.x;
  const long double dy = static_cast<long double>(p.y) - z.y;
  return {CheckedToDouble(z.x + dx * c - dy * s), CheckedToDouble(z.y + dx * s + dy * c)};
}

Point2D ReflectPoint(const Point2D& p, const Point2D& a, const Point2D& b) {
  const double run = Checked(b.x - a.x);
  if (run == 0) {
    // A vertical axis: the mirror image is (2 xA - P.x, P.y).
    const double s = p.x > a.x ? 1 : -1;
    return {Checked(p.x - 2 * std::fabs(Checked(p.x - a.x)) * s), p.y};
  }
  const double k = CheckedDivide(Checked(b.y - a.y), run);
  const double d = Checked(a.y - Checked(k * a.x));
  const double h = Checked(k * p.x + d);
  const double s = p.y > h ? 1 : -1;
  // e is the vertical gap between P and the axis divided by k*k + 1. For the axis y = x and P =
  // (0, 2), s = 1 and e = 2 / 2 = 1, which gives the image (2, 0).
  const double e = CheckedDivide(std::fabs(Checked(k * p.x - p.y + d)), Checked(k * k + 1));
  return {Checked(p.x + 2 * e * k * s), Checked(p.y - 2 * e * s)};
}

Point2D ScalePoint(const Point2D& p, const Point2D& z, double k) {
  return {Checked(z.x + k * Checked(p.x - z.x)), Checked(z.y + k * Checked(p.y - z.y))};
}

double Distance(const Point2D& p, const Point2D& q) {
  const double dx = Checked(q.x - p.x), dy = Checked(q.y - p.y);
  return Checked(std::sqrt(Checked(dx * dx + dy * dy)));
}

// r is not limited to the segment: A = (0, 0), B = (3, 4) and r = 10 give (6, 8), and a negative r
// leads away from B.
Point2D PointAtDistance(const Point2D& a, const Point2D& b, double r) {
  const double length = Distance(a, b);
  return {Checked(a.x + CheckedDivide(Checked(r * Checked(b.x - a.x)), length)),
          Checked(a.y + CheckedDivide(Checked(r * Checked(b.y - a.y)), length))};
}

void DrawSegment(const Point2D& p, const Point2D& q, DrawOn where) {
  // Both pixels are found before any drawing, so a coordinate that fails leaves no half-drawn
  // segment.
  const QPoint from = GraphWorldToPixel(p.x, p.y);
  const QPoint to = GraphWorldToPixel(q.x, q.y);
  const auto draw = [&](pic::Canvas& c) {
    c.MoveTo(from.x(), from.y());
    c.LineTo(to.x(), to.y());
  };
  if (where == DrawOn::BothPictures)
    OnBothPictures(draw);
  else if (Pictures.graphic)
    draw(Pictures.graphic->Canvas());
}

void ShowPanels(Panels which) {
  ShowGraphicPanel();
  if (which == Panels::GraphicAndCaption && MirrorToMain && Window.ShowCaption)
    Window.ShowCaption();
}

void DrawVerticalLine(double x0, DrawOn where) {
  const double g = HalfWidth();
  DrawSegment({x0, -g}, {x0, g}, where);
}

void DrawLineOf(double k, double d, DrawOn where) {
  const double g = HalfWidth();
  // Called only for the failure they raise; the returned values are not needed.
  Checked(k);
  Checked(d);
  if (std::fabs(k) <= 1) {
    DrawSegment({-g, Checked(d - g * k)}, {g, Checked(d + g * k)}, where);
    return;
  }
  // Here abs(k) > 1, so the division cannot meet zero. With g = 10, k = 2 and d = 0 the line runs
  // from (-5, -10) to (5, 10).
  DrawSegment({CheckedDivide(Checked(-g - d), k), -g}, {CheckedDivide(Checked(g - d), k), g},
              where);
}

void DrawFullLine(const Point2D& a, const Point2D& b, DrawOn where) {
  if (b.x == a.x) return DrawVerticalLine(a.x, where);
  if (b.y == a.y) {
    const double g = HalfWidth();
    return DrawSegment({-g, a.y}, {g, a.y}, where);
  }
  const double k = CheckedDivide(Checked(b.y - a.y), Checked(b.x - a.x));
  DrawLineOf(k, Checked(a.y - Checked(k * a.x)), where);
}

QString LineFunctionText(double k, double d, LineVariable v) {
  return FormatResultNumber(k) + QStringLiteral(" * ") + VariableText(v) + QStringLiteral(" + ") +
         FormatResultNumber(d);
}

void ReportLine(ResultWriter& results, double k, double d, LineVariable v) {
  results.Add(QStringLiteral("y = ") + LineFunctionText(k, d, v));
  results.Add(QStringLiteral("k = ") + FormatResultNumber(k));
  results.Add(QStringLiteral("d = ") + FormatResultNumber(d));
}

// Writes three entries in the same order as ReportLine, so k and d stand in the same places for
// both kinds of line.
void ReportVerticalLine(ResultWriter& results, double x0, LineVariable v) {
  results.Add(VariableText(v) + QStringLiteral(" = ") + FormatResultNumber(x0));
  results.Add(QStringLiteral("k = ") + NoSlopeText);
  results.Add(QStringLiteral("d = ") + NoSlopeText);
}

}  // namespace tedit_u
