// Pixels, flood fill and the copy operations of the canvas.
#include "platform/picture/canvas.h"

#include "platform/picture/raster.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace platform::picture {

std::optional<Color> Canvas::Pixel(int x, int y) const {
  if (!target_.Contains(x, y)) return std::nullopt;
  return target_.PixelAt(x, y);
}

void Canvas::SetPixel(int x, int y, Color c) {
  if (!target_.Contains(x, y)) return;
  target_.SetPixelAt(x, y, c);
  Changed();
}

void Canvas::FloodFill(int x, int y, Color color, FillStyle style) {
  if (brush.style != BrushStyle::Solid || !target_.Contains(x, y)) return;
  const int w = target_.Width(), h = target_.Height();
  // A pixel belongs to the area when it is not the border colour (or, for Surface, when it is
  // the given colour). Areas are 4-connected; each pixel is visited once.
  auto member = [&](int px, int py) {
    const bool same = target_.PixelAt(px, py) == color;
    return style == FillStyle::Border ? !same : same;
  };
  if (!member(x, y)) return;
  std::vector<uint8_t> seen(size_t(w) * size_t(h), 0);
  auto take = [&](int px, int py) {
    return !seen[size_t(py) * size_t(w) + size_t(px)] && member(px, py);
  };
  std::vector<QPoint> stack{QPoint(x, y)};
  const Bgrx paint{brush.color.b, brush.color.g, brush.color.r, 255};
  while (!stack.empty()) {
    const QPoint p = stack.back();
    stack.pop_back();
    const int py = p.y();
    if (!take(p.x(), py)) continue;
    int l = p.x(), r = p.x();
    while (l > 0 && take(l - 1, py)) --l;
    while (r < w - 1 && take(r + 1, py)) ++r;
    Bgrx* row = target_.Row(py);
    for (int px = l; px <= r; ++px) {
      seen[size_t(py) * size_t(w) + size_t(px)] = 1;
      row[px] = paint;
    }
    // Seed every run of members in the rows above and below.
    for (int ny : {py - 1, py + 1}) {
      if (ny < 0 || ny >= h) continue;
      bool inRun = false;
      for (int px = l; px <= r; ++px) {
        const bool m = take(px, ny);
        if (m && !inRun) stack.push_back(QPoint(px, ny));
        inRun = m;
      }
    }
  }
  Changed();
}

namespace {

// Column or row of the source for target position i (0 .. n - 1) when n target pixels show
// m source pixels: the source pixel under the target pixel's centre. The values reach 2^32
// (rectangles from INT_MIN to INT_MAX), so the product needs 128 bits.
int64_t Nearest(int64_t i, int64_t n, int64_t m) {
  return static_cast<int64_t>((2 * static_cast<raster::Int128>(i) + 1) * m /
                              (2 * static_cast<raster::Int128>(n)));
}

void Blit(Bitmap& target, const Rect& dest, const Bitmap& source, const Rect& src,
          bool transparent) {
  const int64_t dw = int64_t(dest.right) - dest.left, dh = int64_t(dest.bottom) - dest.top;
  const int64_t sw = int64_t(src.right) - src.left, sh = int64_t(src.bottom) - src.top;
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || target.Empty() || source.Empty()) return;
  // Reading from a copy keeps the source intact when it is the target itself.
  const QImage frozen = source.Image();
  const Color key = source.TransparentColor();
  const Bgrx keyPx{key.b, key.g, key.r, 255};
  const Rect visible = raster::Intersect(dest, Rect{0, 0, target.Width(), target.Height()});
  if (visible.Width() <= 0 || visible.Height() <= 0) return;
  std::vector<int64_t> cols(size_t(visible.Width()));
  for (int x = visible.left; x < visible.right; ++x) {
    cols[size_t(x - visible.left)] = src.left + Nearest(int64_t(x) - dest.left, dw, sw);
  }
  // Columns grow with x, so the first and last tell whether all lie inside the source.
  const int64_t sx0 = cols.front(), sxEnd = cols.back();
  for (int y = visible.top; y < visible.bottom; ++y) {
    const int64_t sy = src.top + Nearest(int64_t(y) - dest.top, dh, sh);
    if (sy < 0 || sy >= frozen.height()) continue;
    const auto* in = reinterpret_cast<const Bgrx*>(frozen.constScanLine(int(sy)));
    Bgrx* out = target.Row(y);
    if (!transparent && sx0 >= 0 && sxEnd < frozen.width()) {
      // The common case: every column inside the source, nothing left out.
      for (int x = visible.left; x < visible.right; ++x)
        out[x] = in[cols[size_t(x - visible.left)]];
      continue;
    }
    for (int x = visible.left; x < visible.right; ++x) {
      const int64_t sx = cols[size_t(x - visible.left)];
      if (sx < 0 || sx >= frozen.width()) continue;
      const Bgrx p = in[sx];
      if (transparent && p.b == keyPx.b && p.g == keyPx.g && p.r == keyPx.r) continue;
      out[x] = Bgrx{p.b, p.g, p.r, 255};
    }
  }
}

}  // namespace

void Canvas::CopyRect(const Rect& dest, const Bitmap& source, const Rect& srcRect) {
  Blit(target_, dest, source, srcRect, false);
  Changed();
}

void Canvas::StretchDraw(const Rect& dest, const Bitmap& source) {
  Blit(target_, dest, source, Rect{0, 0, source.Width(), source.Height()}, source.Transparent());
  Changed();
}

void Canvas::Draw(int x, int y, const Bitmap& source) {
  const auto clampInt = [](int64_t v) {
    return int(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  };
  StretchDraw(
      Rect{x, y, clampInt(int64_t(x) + source.Width()), clampInt(int64_t(y) + source.Height())},
      source);
}

}  // namespace platform::picture
