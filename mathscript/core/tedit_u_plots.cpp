// Function plots on the script graphic (see tedit_u_plots.h).

#include "mathscript/core/tedit_u_plots.h"

#include "mathscript/core/tedit_u_degrees.h"
#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_functions.h"
#include "mathscript/core/tedit_u_geometry.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/core/tedit_u_run.h"
#include "platform/keys.h"

#include <cmath>
#include <utility>
#include <vector>

namespace tedit_u {

namespace pic = platform::picture;

namespace {

enum class PlotKind { Curve, Derivative, Moved };

struct Move {
  double u = 0;
  double v = 0;
  double w = 0;
};

using Segment = std::pair<QPoint, QPoint>;

double HalfWidthOfPlot() {
  const int g = GraphicDraw.HalfWidth < 0 ? -GraphicDraw.HalfWidth : GraphicDraw.HalfWidth;
  return g == 0 ? 10 : g;
}

bool InsidePicture(QPoint p) {
  return p.x() >= 0 && p.x() <= GraphicDraw.GraphW && p.y() >= 0 && p.y() <= GraphicDraw.GraphH;
}

class Plotter {
 public:
  Plotter(const QString& f, PlotKind kind, Move move)
      : f_(f), kind_(kind), move_(move), g_(HalfWidthOfPlot()) {}

  // The segments of the whole plot, sampled once (both pictures get the same pixels).
  std::vector<Segment> Trace() {
    std::vector<Segment> segments;
    const int columns = GraphicDraw.GraphW;
    const double step = 2 * g_ / columns;
    Point2D p{-g_, Sample(-g_)};
    bool errPrev = Run.ScriptError;
    Point2D prev = p;
    p.y = Clamped(p.y);
    QPoint q = PixelOf(p);
    for (int i = 1;; ++i) {
      const double yl = Sample(p.x - 2 * step);
      const double yr = Sample(p.x + 2 * step);
      Run.ScriptError = false;  // the two side samples count no failure
      // x_i computed from i, so the last column lands on g exactly.
      p.x = -g_ + 2 * g_ * i / columns;
      p.y = Sample(p.x);
      const bool err = Run.ScriptError;
      p.y = Clamped(p.y);
      QPoint r = PixelOf(p);
      if (errPrev && !err && EdgeRule(p, prev, yr, p.y)) {
        // Entering the domain: the curve starts at the window edge or on the x axis.
        r = PixelOf(p);
        q = r;
      }
      if (!errPrev && err && EdgeRule(p, prev, yl, prev.y)) {
        // Leaving the domain: the curve runs out to the edge or down to the axis.
        q = PixelOf(prev);
        r = PixelOf(p);
        Line(segments, prev, p, q, r);
      }
      if (!err && !errPrev) Line(segments, prev, p, q, r);
      prev = p;
      errPrev = err;
      q = r;
      if (p.x >= g_ || i >= columns) break;
    }
    return segments;
  }

 private:
  double Sample(double x) const {
    return kind_ == PlotKind::Derivative ? FirstDerivative(f_, x) : EvalFunctionAt(f_, x);
  }
  double Clamped(double y) const {
    if (kind_ == PlotKind::Moved) return y;
    return y > g_ ? g_ : (y < -g_ ? -g_ : y);
  }
  QPoint PixelOf(Point2D p) const {
    if (kind_ == PlotKind::Moved) p = RotateShiftPoint(p, move_.u, move_.v, move_.w);
    return GraphWorldToPixel(p.x, p.y);
  }
  // The edge decision where the curve enters or leaves its domain, from the side sample s and
  // the value v it is compared with: p.y is put on the edge or on the axis; true when one of the
  // two rules applied.
  bool EdgeRule(Point2D& p, const Point2D& prev, double s, double v) const {
    if (std::fabs(s) < std::fabs(v)) {
      p.y = s < v ? g_ : -g_;
      return true;
    }
    if (std::fabs(s) > std::fabs(v) && std::fabs(p.y) != g_ && std::fabs(prev.y) != g_) {
      p.y = 0;
      return true;
    }
    return false;
  }
  // A segment from prev to p (pixels q, r): never across the whole window height, within the
  // interval when one is set, and only with both ends inside the picture.
  void Line(std::vector<Segment>& segments, const Point2D& prev, const Point2D& p, QPoint q,
            QPoint r) const {
    if (!(std::fabs(p.y - prev.y) < 2 * g_)) return;
    if (kind_ != PlotKind::Moved && Plot.PlotInterval &&
        !(Plot.PlotA <= prev.x && prev.x <= Plot.PlotB && Plot.PlotA <= p.x && p.x <= Plot.PlotB))
      return;
    if (!InsidePicture(q) || !InsidePicture(r)) return;
    segments.emplace_back(q, r);
  }

  const QString& f_;
  PlotKind kind_;
  Move move_;
  double g_;
};

void DrawPlot(const QString& f, PlotKind kind, Move move = {}) {
  if (GraphicDraw.GraphW <= 0 || GraphicDraw.GraphH <= 0) return;
  KeepVariable keepX('X');
  const std::vector<Segment> segments = Plotter(f, kind, move).Trace();
  OnBothPictures([&](pic::Canvas& c) {
    c.pen.width = GraphicDraw.PenWidth;
    c.pen.color = GraphicDraw.PenColor;
    for (const Segment& s : segments) {
      c.MoveTo(s.first.x(), s.first.y());
      c.LineTo(s.second.x(), s.second.y());
    }
    // The frame again, over the curve's ends at the edges.
    c.pen.width = 3;
    c.pen.color = pic::colors::Blue;
    c.brush.style = pic::BrushStyle::Clear;
    c.Rectangle(0, 0, GraphicDraw.GraphW, GraphicDraw.GraphH);
    c.pen.width = GraphicDraw.PenWidth;
    c.pen.color = GraphicDraw.PenColor;
  });
}

}  // namespace

void PlotCurve(const QString& f) {
  if (!Plot.PlotInterval) {
    Plot.PlotA = -HalfWidthOfPlot();
    Plot.PlotB = HalfWidthOfPlot();
  }
  DrawPlot(f, PlotKind::Curve);
}

void PlotDerivative(const QString& f) { DrawPlot(f, PlotKind::Derivative); }

void PlotMovedFunction(const QString& f, double u, double v, double w) {
  DrawPlot(f, PlotKind::Moved, {u, v, w});
}

Point2D RotateShiftPoint(Point2D p, double u, double v, double w) {
  const long double c = CosDegrees(w);
  const long double s = SinDegrees(w);
  return {CheckedToDouble(c * p.x - s * p.y + u), CheckedToDouble(s * p.x + c * p.y + v)};
}

void DrawSlidingTangents(const QString& f, int n) {
  KeepVariable keepX('X');
  platform::keys::InputHold hold;
  const int64_t count = n < 0 ? -int64_t(n) : n;
  const double g = HalfWidthOfPlot();
  const double h = int(g) / 2;          // the integer half of the half width, as a world length
  CheckedDivide(2 * g, double(count));  // no field without tangents
  for (int64_t i = 0;; ++i) {
    // x_i from i, so the last tangent stands at g exactly.
    const double x = -g + 2 * g * double(i) / double(count);
    const double y = EvalFunctionAt(f, x);
    const double s = FirstDerivative(f, x);
    const long double a = ArcTanDegrees(s);
    const Point2D from{CheckedToDouble(x - h * CosDegrees(a)),
                       CheckedToDouble(y - h * SinDegrees(a))};
    const Point2D to{CheckedToDouble(x + h * CosDegrees(a)),
                     CheckedToDouble(y + h * SinDegrees(a))};
    if (i == 0 || std::fabs(to.y) < 2 * g) {
      if (n > 0)
        DrawSegment(from, to);
      else
        DrawFullLine(from, to);
    }
    // Esc held down ends a long field; its latch stays for the run loop, which polls it.
    platform::keys::PumpGuarded();
    if (x >= g || platform::keys::IsDown(platform::keys::WatchedKey::Esc)) break;
  }
  MirrorGraphicToMainForm();
}

}  // namespace tedit_u
