#pragma once
// The pixel rules behind the canvas: classic lines, ellipse rows, pen shapes and a mask that
// changes every pixel of one figure exactly once (so XOR drawn twice restores the picture).

#include "platform/picture/bitmap.h"
#include "platform/picture/canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace platform::picture::raster {

// 128-bit integers for products of two coordinates that reach 2^32 (a compiler extension of
// GCC and clang, marked as such so that -Wpedantic accepts it).
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

inline constexpr uint8_t kBrushPixel = 1;
inline constexpr uint8_t kPenPixel = 2;

inline uint8_t Mix(uint8_t dst, uint8_t src, PenMode mode) {
  switch (mode) {
    case PenMode::Xor:
      return uint8_t(dst ^ src);
    case PenMode::NotXor:
      return uint8_t(~(dst ^ src));
    case PenMode::Copy:
      break;
  }
  return src;
}

inline void MixPixel(Bgrx& p, Color c, PenMode mode) {
  p.b = Mix(p.b, c.b, mode);
  p.g = Mix(p.g, c.g, mode);
  p.r = Mix(p.r, c.r, mode);
}

// Wider pens draw at this width: every pixel of a stroke stamps the pen's tip, so the cost
// grows with the square of the width.
inline constexpr int kMaxPenWidth = 255;

// The round tip of a pen w pixels wide: for dy = lo .. lo + rows.size() - 1 the columns
// first .. last relative to the centre pixel. Width 1 is the centre pixel alone.
struct PenShape {
  int lo = 0;
  struct Row {
    int first;
    int last;
  };
  std::vector<Row> rows;
  int Reach() const { return rows.empty() ? 0 : std::max(-lo, lo + int(rows.size()) - 1); }
};
PenShape MakePenShape(int width);

// What a figure paints: the pen and brush colours and the pen mode.
struct Paint {
  Color pen;
  Color brush;
  PenMode mode;
};

// The marks of one figure inside a box (already clipped to the bitmap), applied by Finish.
// The pen mark wins over the brush mark. A figure whose marks never overlap (thin pens mark
// each pixel once) is painted directly, without a mask.
class FigureMask {
 public:
  FigureMask(const Rect& box, Bitmap& target, const Paint& paint, bool direct);
  const Rect& Box() const { return box_; }
  bool EmptyBox() const { return box_.Width() <= 0 || box_.Height() <= 0; }
  void Mark(int64_t x, int64_t y, uint8_t v) {
    if (x < box_.left || y < box_.top || x >= box_.right || y >= box_.bottom) return;
    if (direct_) {
      MixPixel(target_.Row(int(y))[x], v == kPenPixel ? paint_.pen : paint_.brush, paint_.mode);
      return;
    }
    uint8_t& m = marks_[size_t(y - box_.top) * size_t(box_.Width()) + size_t(x - box_.left)];
    if (v > m) m = v;
  }
  // Columns first .. last (inclusive) of row y.
  void MarkSpan(int64_t y, int64_t first, int64_t last, uint8_t v);
  void Stamp(int64_t x, int64_t y, const PenShape& shape, uint8_t v);
  // Applies pen and brush colours with the mode to every marked pixel.
  void Finish();

 private:
  Rect box_;
  Bitmap& target_;
  Paint paint_;
  bool direct_;
  std::vector<uint8_t> marks_;
};

// The target's rectangle grown by `by` pixels on every side.
Rect Grow(const Bitmap& target, int by);
Rect Intersect(const Rect& a, const Rect& b);

// Every pixel of the classic line from (x0, y0) to (x1, y1): the major axis advances one pixel
// per step and the minor coordinate is the exact one rounded half up. The end pixel is left out
// unless includeEnd. Only pixels inside clip are passed, as plot(x, y, step index).
template <class Plot>
void ForEachLinePixel(int64_t x0, int64_t y0, int64_t x1, int64_t y1, bool includeEnd,
                      const Rect& clip, Plot&& plot) {
  const int64_t dx = x1 - x0, dy = y1 - y0;
  const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const int64_t n = adx > ady ? adx : ady;
  auto inClip = [&](int64_t x, int64_t y) {
    return x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
  };
  if (n == 0) {
    if (includeEnd && inClip(x0, y0)) plot(x0, y0, int64_t{0});
    return;
  }
  const int64_t count = includeEnd ? n + 1 : n;
  const bool xMajor = adx >= ady;
  const int64_t major0 = xMajor ? x0 : y0;
  const int64_t minor0 = xMajor ? y0 : x0;
  const int64_t sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int64_t sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const UInt128 dMinor = static_cast<UInt128>(xMajor ? ady : adx);
  const int64_t lo = xMajor ? clip.left : clip.top;
  const int64_t hi = (xMajor ? clip.right : clip.bottom) - 1;
  // Steps whose major coordinate lies inside the clip.
  int64_t first = 0, last = count - 1;
  if (sMajor > 0) {
    first = std::max<int64_t>(first, lo - major0);
    last = std::min<int64_t>(last, hi - major0);
  } else {
    first = std::max<int64_t>(first, major0 - hi);
    last = std::min<int64_t>(last, major0 - lo);
  }
  const UInt128 twoN = static_cast<UInt128>(2 * n);
  for (int64_t i = first; i <= last; ++i) {
    const auto off = static_cast<int64_t>(
        (2 * static_cast<UInt128>(i) * dMinor + static_cast<UInt128>(n)) / twoN);
    const int64_t major = major0 + sMajor * i;
    const int64_t minor = minor0 + sMinor * off;
    const int64_t x = xMajor ? major : minor;
    const int64_t y = xMajor ? minor : major;
    if (inClip(x, y)) plot(x, y, i);
  }
}

// The pixels inside the ellipse of a bounding rectangle (normalised, width and height above 0):
// a pixel is inside when its centre is. Each row is one run of columns.
class EllipseRows {
 public:
  EllipseRows(int x1, int y1, int x2, int y2);
  // The run of row y; false when the row has no pixel inside.
  bool Row(int64_t y, int64_t& first, int64_t& last) const;
  // The outline of row y: the pixels of the run without an inside neighbour on each of the four
  // sides are interior; the rest (at most two runs) is the outline. Returns the count of runs.
  int Outline(int64_t y, int64_t runs[2][2]) const;
  long double CentreX() const { return cx_; }
  long double CentreY() const { return cy_; }

 private:
  int y1_, y2_;
  long double cx_, cy_, a_, b_;
};

// Angle test of Arc and Pie: from the ray through (x3, y3) counter-clockwise as seen on the
// screen to the ray through (x4, y4), both from the centre; equal rays give the whole turn.
class AngleRange {
 public:
  AngleRange(long double cx, long double cy, int x3, int y3, int x4, int y4);
  // Whether the centre of pixel (x, y) lies within the range.
  bool ContainsPixel(int64_t x, int64_t y) const;

 private:
  long double cx_, cy_, start_, sweep_;
};

}  // namespace platform::picture::raster
