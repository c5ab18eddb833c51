// Conics, arcs and the circles of a triangle (see tedit_u_conics.h).

#include "mathscript/core/tedit_u_conics.h"

#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_geometry.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/core/tedit_u_run.h"

#include <QPoint>

#include <cmath>
#include <vector>

namespace tedit_u {

namespace pic = platform::picture;

namespace {

using Polyline = std::vector<QPoint>;

int PixelColumn(double x) { return GraphWorldToPixel(x, 0).x(); }

double Sqrt(double v) {
  if (!(v >= 0)) FailCommand();
  return std::sqrt(v);
}

// One pass of a curve: x from start to end in steps of step, y = curve(x); the first point is
// (start, startY). The last x is exactly end.
template <class Curve>
Polyline Pass(double start, double startY, double end, double step, Curve curve) {
  if (!(step > 0)) FailCommand();
  const double widest = Checked((end - start) / kMaxConicSteps);
  if (step < widest) step = widest;
  Polyline line{GraphWorldToPixel(start, startY)};
  double x = start;
  while (x != end) {
    const double next = Checked(x + step);
    // A step too small to move x ends the pass on the end value.
    x = next >= end || next <= x ? end : next;
    line.push_back(GraphWorldToPixel(x, curve(x)));
  }
  return line;
}

void JoinOn(pic::Canvas& c, const Polyline& line) {
  if (line.empty()) return;
  c.MoveTo(line.front().x(), line.front().y());
  for (size_t i = 1; i < line.size(); ++i) c.LineTo(line[i].x(), line[i].y());
}

}  // namespace

void DrawConic(ConicKind kind, double a, double b) {
  const double g = GraphicDraw.HalfWidth;
  std::vector<Polyline> lines;
  switch (kind) {
    case ConicKind::Ellipse: {
      const double step = CheckedDivide(2 * a, 2.0 * (PixelColumn(a) - PixelColumn(0)));
      const double ratio = CheckedDivide(b, a);
      for (const double s : {1.0, -1.0})
        lines.push_back(Pass(-a, 0, a, step, [&](double x) {
          return Checked(s * ratio * Sqrt(Checked(a * a - x * x)));
        }));
      break;
    }
    case ConicKind::Hyperbola: {
      // The right branch would start beyond the border and the left one has no point at -g.
      if (a >= g) FailCommand();
      const double step = CheckedDivide(a, double(PixelColumn(g) - PixelColumn(a)));
      const double ratio = CheckedDivide(b, a);
      for (const double s : {1.0, -1.0}) {
        auto y = [&](double x) { return Checked(s * ratio * Sqrt(Checked(x * x - a * a))); };
        lines.push_back(Pass(a, 0, g, step, y));
        lines.push_back(Pass(-g, y(-g), -a, step, y));
      }
      break;
    }
    case ConicKind::Parabola: {
      const double step = CheckedDivide(g, double(PixelColumn(g) - PixelColumn(0)));
      for (const double s : {1.0, -1.0})
        lines.push_back(
            Pass(0, 0, g, step, [&](double x) { return Checked(s * Sqrt(Checked(2 * a * x))); }));
      break;
    }
  }
  OnBothPictures([&](pic::Canvas& c) {
    for (const Polyline& line : lines) JoinOn(c, line);
  });
}

void DrawArcThrough(const Point2D& m, const Point2D& a, const Point2D& b) {
  const double r = Distance(m, a);
  if (r == 0) return;
  auto rayPoint = [&](const Point2D& p) {
    const long double t =
        std::atan2(static_cast<long double>(p.y) - m.y, static_cast<long double>(p.x) - m.x);
    return GraphWorldToPixel(Checked(double(m.x + r * std::cos(t))),
                             Checked(double(m.y + r * std::sin(t))));
  };
  const QPoint start = rayPoint(a);
  const QPoint end = rayPoint(b);
  const QPoint topLeft = GraphWorldToPixel(Checked(m.x - r), Checked(m.y + r));
  const QPoint bottomRight = GraphWorldToPixel(Checked(m.x + r), Checked(m.y - r));
  OnBothPictures([&](pic::Canvas& c) {
    c.Arc(topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y(), start.x(), start.y(), end.x(),
          end.y());
  });
}

namespace {

Solvability SolveCentre() {
  Run.ScriptError = false;
  const Solvability s = SolveLinearSystem(NumMatrix, Values.NumList, 2);
  if (s == Solvability::NotUnique) Run.ScriptError = true;
  return s;
}

Point2D Centre() { return {Values.NumList[1], Values.NumList[2]}; }

// The unit vector from p towards q; coinciding points fail the command.
Point2D UnitTowards(const Point2D& p, const Point2D& q) {
  const double d = Distance(p, q);
  return {CheckedDivide(Checked(q.x - p.x), d), CheckedDivide(Checked(q.y - p.y), d)};
}

// Row i of NumMatrix: the line through v with direction d, d.y * x - d.x * y = d.y * xv - d.x * yv.
void BisectorRow(int i, const Point2D& v, const Point2D& d) {
  NumMatrix(i, 1) = d.y;
  NumMatrix(i, 2) = -d.x;
  NumMatrix(i, 3) = Checked(Checked(d.y * v.x) - Checked(d.x * v.y));
}

}  // namespace

Solvability Circumcircle(const Point2D& a, const Point2D& b, const Point2D& c) {
  auto row = [](int i, const Point2D& p, const Point2D& q) {
    const double dx = Checked(q.x - p.x);
    const double dy = Checked(q.y - p.y);
    NumMatrix(i, 1) = dx;
    NumMatrix(i, 2) = dy;
    NumMatrix(i, 3) =
        Checked(Checked(Checked((p.x + q.x) / 2) * dx) + Checked(Checked((p.y + q.y) / 2) * dy));
  };
  // Row 2 is the bisector of CB, directed from C to B.
  row(1, a, b);
  row(2, c, b);
  const Solvability s = SolveCentre();
  if (s == Solvability::Unique) Values.NumList[3] = Distance(Centre(), a);
  return s;
}

Solvability Incircle(const Point2D& a, const Point2D& b, const Point2D& c) {
  const Point2D ab = UnitTowards(a, b), ac = UnitTowards(a, c);
  const Point2D ba = UnitTowards(b, a), bc = UnitTowards(b, c);
  BisectorRow(1, a, {Checked(ab.x + ac.x), Checked(ab.y + ac.y)});
  BisectorRow(2, b, {Checked(ba.x + bc.x), Checked(ba.y + bc.y)});
  const Solvability s = SolveCentre();
  if (s == Solvability::Unique) {
    const Point2D i = Centre();
    Values.NumList[3] =
        std::fabs(Checked(Checked(Checked(i.x - b.x) * bc.y) - Checked(Checked(i.y - b.y) * bc.x)));
  }
  return s;
}

}  // namespace tedit_u
