/*
 * Works out which pixels a figure covers and mixes the pen and brush colours into them. The shape
 * helpers yield inclusive column runs or angle tests, and FigureMask takes marks clipped to its
 * box. In masked mode the marks are collected first and Finish must follow once; in direct mode
 * each mark changes the bitmap at once.
 */
#include "platform/picture/raster.h"

#include <cmath>
#include <numbers>

namespace platform::picture::raster {

PenShape MakePenShape(int width) {
  PenShape s;
  width = std::clamp(width, 1, kMaxPenWidth);
  // The tip covers width x width pixels around the centre pixel; for an even width the centre
  // lies half a pixel up and left. Corner pixels whose centres are farther than width / 2 from
  // the tip's centre are left out.
  s.lo = -(width / 2);
  // Width 4 gives lo = -2 and c = -0.5. In the first row dy is -1.5, so dx = -1.5 gives 4.5, above
  // r2 = 4, and the corner drops out: the row runs from -1 to 0, the next from -2 to 1.
  const long double c = s.lo + (width - 1) / 2.0L;
  const long double r2 = (width / 2.0L) * (width / 2.0L);
  for (int i = 0; i < width; ++i) {
    const long double dy = s.lo + i - c;
    int first = s.lo + width, last = s.lo - 1;
    for (int j = 0; j < width; ++j) {
      const long double dx = s.lo + j - c;
      if (dx * dx + dy * dy <= r2 + 1e-9L) {
        first = std::min(first, s.lo + j);
        last = std::max(last, s.lo + j);
      }
    }
    s.rows.push_back({first, last});
  }
  return s;
}

// The box must lie within the bitmap, since pixels are written with no other bounds check. Direct
// mode suits only figures that mark no pixel twice: a second XOR would undo the first.
FigureMask::FigureMask(const Rect& box, Bitmap& target, const Paint& paint, bool direct)
    : box_(box), target_(target), paint_(paint), direct_(direct) {
  if (EmptyBox()) {
    box_ = Rect{};
    return;
  }
  if (!direct_) marks_.assign(size_t(box_.Width()) * size_t(box_.Height()), 0);
}

// Clipping happens in 64 bits, before y is narrowed to int or used as an index.
void FigureMask::MarkSpan(int64_t y, int64_t first, int64_t last, uint8_t v) {
  if (y < box_.top || y >= box_.bottom) return;
  first = std::max<int64_t>(first, box_.left);
  last = std::min<int64_t>(last, box_.right - 1);
  if (first > last) return;
  if (direct_) {
    Bgrx* row = target_.Row(int(y));
    const Color c = v == kPenPixel ? paint_.pen : paint_.brush;
    for (int64_t x = first; x <= last; ++x) MixPixel(row[x], c, paint_.mode);
    return;
  }
  uint8_t* row = marks_.data() + size_t(y - box_.top) * size_t(box_.Width());
  for (int64_t x = first; x <= last; ++x) {
    uint8_t& m = row[x - box_.left];
    // Keeping the larger value lets the pen win whatever the order of marking, and makes
    // overlapping stamps harmless.
    if (v > m) m = v;
  }
}

void FigureMask::Stamp(int64_t x, int64_t y, const PenShape& shape, uint8_t v) {
  for (size_t i = 0; i < shape.rows.size(); ++i) {
    const auto& r = shape.rows[i];
    MarkSpan(y + shape.lo + int64_t(i), x + r.first, x + r.last, v);
  }
}

// The marks are not cleared, so a second call would mix the colours in again and, with XOR, erase
// the figure.
void FigureMask::Finish() {
  if (EmptyBox() || direct_) return;
  for (int y = box_.top; y < box_.bottom; ++y) {
    const uint8_t* m = marks_.data() + size_t(y - box_.top) * size_t(box_.Width());
    Bgrx* row = target_.Row(y);
    for (int x = box_.left; x < box_.right; ++x) {
      const uint8_t v = m[x - box_.left];
      if (v == kPenPixel) {
        MixPixel(row[x], paint_.pen, paint_.mode);
      } else if (v == kBrushPixel) {
        MixPixel(row[x], paint_.brush, paint_.mode);
      }
    }
  }
}

Rect Grow(const Bitmap& target, int by) {
  return Rect{-by, -by, target.Width() + by, target.Height() + by};
}

Rect Intersect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  // Rectangles that do not meet give a size of zero, not a negative one: columns 0..5 and 8..10
  // end as 8..8.
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

EllipseRows::EllipseRows(int x1, int y1, int x2, int y2)
    : y1_(y1),
      y2_(y2),
      cx_((static_cast<long double>(x1) + x2) / 2),
      cy_((static_cast<long double>(y1) + y2) / 2),
      a_((static_cast<long double>(x2) - x1) / 2),
      b_((static_cast<long double>(y2) - y1) / 2) {}

// Solves the ellipse equation at the row's centre, y + 0.5. For the box (0, 0, 4, 4), row 0 has d
// = -0.75 and half about 1.32, so the run is columns 1..2; row 1 gives 0..3.
bool EllipseRows::Row(int64_t y, int64_t& first, int64_t& last) const {
  if (y < y1_ || y >= y2_) return false;
  const long double d = (y + 0.5L - cy_) / b_;
  const long double t = 1.0L - d * d;
  if (t < 0) return false;
  const long double half = a_ * std::sqrt(t);
  first = static_cast<int64_t>(std::ceil(cx_ - half - 0.5L));
  last = static_cast<int64_t>(std::floor(cx_ + half - 0.5L));
  return first <= last;
}

int EllipseRows::Outline(int64_t y, int64_t runs[2][2]) const {
  int64_t f, l;
  if (!Row(y, f, l)) return 0;
  int64_t fu, lu, fd, ld;
  const bool up = Row(y - 1, fu, lu);
  const bool down = Row(y + 1, fd, ld);
  int64_t inFirst = f + 1, inLast = l - 1;
  if (!up || !down) {
    inFirst = l + 1;  // no interior
  } else {
    // A column is interior only if the rows above and below cover it too. In the 4 x 4 example,
    // row 1 has interior 1..2, leaving the runs 0..0 and 3..3.
    inFirst = std::max({inFirst, fu, fd});
    inLast = std::min({inLast, lu, ld});
  }
  if (inFirst > inLast) {
    runs[0][0] = f;
    runs[0][1] = l;
    return 1;
  }
  runs[0][0] = f;
  runs[0][1] = inFirst - 1;
  runs[1][0] = inLast + 1;
  runs[1][1] = l;
  return 2;
}

namespace {
constexpr long double kTurn = 2 * std::numbers::pi_v<long double>;

long double Normalised(long double a) {
  a = std::fmod(a, kTurn);
  // fmod keeps the sign of its argument, so a negative angle needs one turn added: -90 degrees
  // becomes 270.
  if (a < 0) a += kTurn;
  return a;
}
}  // namespace

AngleRange::AngleRange(long double cx, long double cy, int x3, int y3, int x4, int y4)
    : cx_(cx), cy_(cy) {
  // Screen rows grow downwards; angles count counter-clockwise as seen, so y is mirrored.
  start_ = Normalised(std::atan2(cy - y3, x3 - cx));
  const long double end = Normalised(std::atan2(cy - y4, x4 - cx));
  // Normalising the difference handles ranges that cross angle zero: from 270 to 90 degrees is a
  // sweep of 180.
  sweep_ = Normalised(end - start_);
  if (sweep_ <= 1e-12L) sweep_ = kTurn;
}

bool AngleRange::ContainsPixel(int64_t x, int64_t y) const {
  const long double a = std::atan2(cy_ - (y + 0.5L), (x + 0.5L) - cx_);
  const long double rel = Normalised(a - start_);
  // The second test catches a pixel on the starting ray whose angle rounding has put just below a
  // full turn.
  return rel <= sweep_ + 1e-12L || rel >= kTurn - 1e-12L;
}

}  // namespace platform::picture::raster
