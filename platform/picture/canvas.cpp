// Lines and figures of the canvas.
#include "platform/picture/canvas.h"

#include "platform/picture/raster.h"

#include <algorithm>

namespace platform::picture {

using raster::EllipseRows;
using raster::FigureMask;
using raster::kBrushPixel;
using raster::kPenPixel;

namespace {

// Dotted pens: 3 pixels on, 3 off, counted along the figure.
constexpr int64_t kDotPeriod = 6;
constexpr int64_t kDotOn = 3;

bool PenVisible(const Pen& p) { return p.style != PenStyle::Clear; }
bool Dotted(const Pen& p) { return p.style == PenStyle::Dot && p.width <= 1; }

// Draws the strokes of one figure into a mask: thin pens mark the pixels (honouring the dot
// pattern), wide pens stamp their round tip on every pixel of the thin stroke.
class Stroker {
 public:
  Stroker(const Bitmap& target, const Pen& pen, FigureMask& mask)
      : pen_(pen), mask_(mask), shape_(raster::MakePenShape(pen.width)) {
    clip_ = raster::Grow(target, shape_.Reach());
  }
  const Rect& Clip() const { return clip_; }

  void Line(int64_t x0, int64_t y0, int64_t x1, int64_t y1, bool includeEnd) {
    const int64_t base = counter_;
    raster::ForEachLinePixel(x0, y0, x1, y1, includeEnd, clip_,
                             [&](int64_t x, int64_t y, int64_t i) { Pixel(x, y, base + i); });
    counter_ = base + std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  }
  void Pixel(int64_t x, int64_t y, int64_t index) {
    if (Dotted(pen_) && (index % kDotPeriod) >= kDotOn) return;
    if (pen_.width <= 1) {
      mask_.Mark(x, y, kPenPixel);
    } else {
      mask_.Stamp(x, y, shape_, kPenPixel);
    }
  }
  // A run of pixels of a curve (no dot pattern along curves).
  void Run(int64_t y, int64_t first, int64_t last) {
    first = std::max<int64_t>(first, clip_.left);
    last = std::min<int64_t>(last, clip_.right - 1);
    if (pen_.width <= 1) {
      mask_.MarkSpan(y, first, last, kPenPixel);
      return;
    }
    for (int64_t x = first; x <= last; ++x) mask_.Stamp(x, y, shape_, kPenPixel);
  }

 private:
  const Pen& pen_;
  FigureMask& mask_;
  raster::PenShape shape_;
  Rect clip_;
  int64_t counter_ = 0;
};

// The box of a figure's pixels, grown by the pen's reach and clipped to the target.
Rect FigureBox(const Bitmap& target, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int reach) {
  const int64_t l = std::min(x1, x2) - reach, r = std::max(x1, x2) + reach + 1;
  const int64_t t = std::min(y1, y2) - reach, b = std::max(y1, y2) + reach + 1;
  Rect box{int(std::clamp<int64_t>(l, 0, target.Width())),
           int(std::clamp<int64_t>(t, 0, target.Height())),
           int(std::clamp<int64_t>(r, 0, target.Width())),
           int(std::clamp<int64_t>(b, 0, target.Height()))};
  return box;
}

void Normalise(int& x1, int& y1, int& x2, int& y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
}

}  // namespace

Canvas::Canvas(Bitmap& target) : target_(target) {}

raster::Paint Canvas::Paint() const { return raster::Paint{pen.color, brush.color, pen.mode}; }

// Thin pens mark every pixel of a figure once, so the figure needs no mask. A wide pen marks
// pixels several times, which only matters where painting twice differs from painting once:
// in the XOR modes, or where a brush mark could paint over a pen mark. A wide copying pen
// without a brush is therefore painted directly too (a frame around a whole picture would
// otherwise walk a mask as large as the picture).
bool Canvas::Direct() const {
  return pen.width <= 1 || pen.style == PenStyle::Clear ||
         (pen.mode == PenMode::Copy && brush.style == BrushStyle::Clear);
}

void Canvas::Changed() {
  if (OnChange) OnChange();
}

void Canvas::LineTo(int x, int y) {
  const QPoint from = penPos_;
  penPos_ = QPoint(x, y);
  if (!PenVisible(pen) || target_.Empty()) return;
  const int reach = raster::MakePenShape(pen.width).Reach();
  FigureMask mask(FigureBox(target_, from.x(), from.y(), x, y, reach), target_, Paint(), Direct());
  Stroker s(target_, pen, mask);
  // A zero-length line leaves a dot of the pen's width; a wide pen has round ends.
  const bool zero = from == penPos_;
  s.Line(from.x(), from.y(), x, y, zero || pen.width > 1);
  mask.Finish();
  Changed();
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
  Normalise(x1, y1, x2, y2);
  const int64_t w = int64_t(x2) - x1, h = int64_t(y2) - y1;
  if (target_.Empty() || w < 1 || h < 1) return;
  const bool fill = brush.style == BrushStyle::Solid;
  if (!PenVisible(pen)) {
    // Without a pen the classic rectangle fills one pixel less to the right and bottom.
    if (!fill || w < 2 || h < 2) return;
    FigureMask mask(FigureBox(target_, x1, y1, x2 - 2, y2 - 2, 0), target_, Paint(), Direct());
    const Rect& box = mask.Box();
    for (int64_t y = box.top; y < box.bottom; ++y) mask.MarkSpan(y, x1, x2 - 2, kBrushPixel);
    mask.Finish();
    Changed();
    return;
  }
  const int reach = raster::MakePenShape(pen.width).Reach();
  FigureMask mask(FigureBox(target_, x1, y1, x2 - 1, y2 - 1, reach), target_, Paint(), Direct());
  if (fill) {
    const Rect& box = mask.Box();
    for (int64_t y = std::max<int64_t>(int64_t(y1) + 1, box.top);
         y <= std::min<int64_t>(int64_t(y2) - 2, box.bottom - 1); ++y) {
      mask.MarkSpan(y, int64_t(x1) + 1, int64_t(x2) - 2, kBrushPixel);
    }
  }
  Stroker s(target_, pen, mask);
  const int r = x2 - 1, b = y2 - 1;
  if (r == x1 || b == y1) {
    s.Line(x1, y1, r, b, true);
  } else {
    s.Line(x1, y1, r, y1, false);
    s.Line(r, y1, r, b, false);
    s.Line(r, b, x1, b, false);
    s.Line(x1, b, x1, y1, false);
  }
  mask.Finish();
  Changed();
}

void Canvas::FillRect(const Rect& r) {
  if (brush.style != BrushStyle::Solid || target_.Empty()) return;
  const Rect box = raster::Intersect(r, Rect{0, 0, target_.Width(), target_.Height()});
  const Bgrx px{brush.color.b, brush.color.g, brush.color.r, 255};
  for (int y = box.top; y < box.bottom; ++y) {
    std::fill(target_.Row(y) + box.left, target_.Row(y) + box.right, px);
  }
  Changed();
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2) {
  Normalise(x1, y1, x2, y2);
  if (target_.Empty()) return;
  const bool penOn = PenVisible(pen);
  const bool fill = brush.style == BrushStyle::Solid;
  const int reach = penOn ? raster::MakePenShape(pen.width).Reach() : 0;
  if (x1 == x2 || y1 == y2) {
    // A flat box leaves the stroke between its corners, a point box a dot.
    if (!penOn) return;
    FigureMask mask(FigureBox(target_, x1, y1, x2, y2, reach), target_, Paint(), Direct());
    Stroker s(target_, pen, mask);
    s.Line(x1, y1, x2, y2, true);
    mask.Finish();
    Changed();
    return;
  }
  FigureMask mask(FigureBox(target_, x1, y1, x2 - 1, y2 - 1, reach), target_, Paint(), Direct());
  if (mask.EmptyBox()) return;
  const EllipseRows rows(x1, y1, x2, y2);
  Stroker s(target_, pen, mask);
  const int64_t top = std::max<int64_t>(y1, s.Clip().top);
  const int64_t bottom = std::min<int64_t>(y2 - 1, s.Clip().bottom - 1);
  for (int64_t y = top; y <= bottom; ++y) {
    int64_t runs[2][2];
    const int n = rows.Outline(y, runs);
    if (n == 0) continue;
    if (fill && n == 2) mask.MarkSpan(y, runs[0][1] + 1, runs[1][0] - 1, kBrushPixel);
    if (!penOn) {
      if (fill) {
        for (int i = 0; i < n; ++i) mask.MarkSpan(y, runs[i][0], runs[i][1], kBrushPixel);
      }
      continue;
    }
    for (int i = 0; i < n; ++i) s.Run(y, runs[i][0], runs[i][1]);
  }
  mask.Finish();
  Changed();
}

void Canvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  Normalise(x1, y1, x2, y2);
  if (target_.Empty() || !PenVisible(pen) || x1 == x2 || y1 == y2) return;
  const int reach = raster::MakePenShape(pen.width).Reach();
  FigureMask mask(FigureBox(target_, x1, y1, x2 - 1, y2 - 1, reach), target_, Paint(), Direct());
  if (mask.EmptyBox()) return;
  const EllipseRows rows(x1, y1, x2, y2);
  const raster::AngleRange range(rows.CentreX(), rows.CentreY(), x3, y3, x4, y4);
  Stroker s(target_, pen, mask);
  const Rect& clip = s.Clip();
  const int64_t top = std::max<int64_t>(y1, clip.top);
  const int64_t bottom = std::min<int64_t>(y2 - 1, clip.bottom - 1);
  for (int64_t y = top; y <= bottom; ++y) {
    int64_t runs[2][2];
    const int n = rows.Outline(y, runs);
    for (int i = 0; i < n; ++i) {
      const int64_t first = std::max<int64_t>(runs[i][0], clip.left);
      const int64_t last = std::min<int64_t>(runs[i][1], clip.right - 1);
      for (int64_t x = first; x <= last; ++x) {
        if (range.ContainsPixel(x, y)) s.Run(y, x, x);
      }
    }
  }
  mask.Finish();
  Changed();
}

void Canvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  Normalise(x1, y1, x2, y2);
  if (target_.Empty() || x1 == x2 || y1 == y2) return;
  const bool penOn = PenVisible(pen);
  const bool fill = brush.style == BrushStyle::Solid;
  if (!penOn && !fill) return;
  const int reach = penOn ? raster::MakePenShape(pen.width).Reach() : 0;
  FigureMask mask(FigureBox(target_, x1, y1, x2 - 1, y2 - 1, reach), target_, Paint(), Direct());
  if (mask.EmptyBox()) return;
  const EllipseRows rows(x1, y1, x2, y2);
  const raster::AngleRange range(rows.CentreX(), rows.CentreY(), x3, y3, x4, y4);
  Stroker s(target_, pen, mask);
  // The sector: pixels inside the ellipse whose centres lie within the angle range. Its
  // outline (sector pixels with a side neighbour outside) holds the arc and both radii.
  const Rect& clip = s.Clip();
  const int64_t left = std::max<int64_t>(x1, clip.left - 1);
  const int64_t right = std::min<int64_t>(x2 - 1, clip.right);
  const int64_t top = std::max<int64_t>(y1, clip.top - 1);
  const int64_t bottom = std::min<int64_t>(y2 - 1, clip.bottom);
  if (left > right || top > bottom) return;
  const size_t w = size_t(right - left + 1);
  auto sectorRow = [&](int64_t y, std::vector<uint8_t>& out) {
    out.assign(w + 2, 0);
    int64_t f, l;
    if (!rows.Row(y, f, l)) return;
    for (int64_t x = std::max(f, left); x <= std::min(l, right); ++x) {
      out[size_t(x - left) + 1] = range.ContainsPixel(x, y) ? 1 : 0;
    }
  };
  std::vector<uint8_t> above, here, below;
  sectorRow(top - 1, above);
  sectorRow(top, here);
  for (int64_t y = top; y <= bottom; ++y) {
    sectorRow(y + 1, below);
    for (size_t i = 1; i <= w; ++i) {
      if (!here[i]) continue;
      const int64_t x = left + int64_t(i) - 1;
      const bool edge = !here[i - 1] || !here[i + 1] || !above[i] || !below[i];
      if (edge && penOn) {
        s.Run(y, x, x);
      } else if (fill) {
        mask.Mark(x, y, kBrushPixel);
      }
    }
    std::swap(above, here);
    std::swap(here, below);
  }
  mask.Finish();
  Changed();
}

}  // namespace platform::picture
