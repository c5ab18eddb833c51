// Pixels, flood fill and copying between bitmaps.
#include "platform/picture/bitmap.h"
#include "platform/picture/canvas.h"
#include "tests/platform/picture_support.h"

#include <gtest/gtest.h>

#include <limits>

using namespace platform::picture;
using picturetest::Pattern;
using Rows = std::vector<std::string>;

namespace {

// Four columns mean x from 0 to 3. A read outside gives an empty optional instead of a colour, and
// a write outside changes nothing and does not fail.
TEST(PictureCopy, PixelsReadAndWriteInsideOnly) {
  Bitmap b(4, 3);
  Canvas& cv = b.Canvas();
  cv.SetPixel(2, 1, colors::Navy);
  EXPECT_EQ(cv.Pixel(2, 1), colors::Navy);
  EXPECT_EQ(cv.Pixel(0, 0), colors::White);
  EXPECT_FALSE(cv.Pixel(4, 0).has_value());
  EXPECT_FALSE(cv.Pixel(-1, 2).has_value());
  cv.SetPixel(9, 9, colors::Red);  // ignored
  // Row takes y and the index is x, the reverse of the (x, y) order of Pixel. The fourth byte, x,
  // is 255 after a write.
  EXPECT_EQ(b.Row(1)[2].b, 128) << "rows hold blue, green, red";
  EXPECT_EQ(b.Row(1)[2].r, 0);
  EXPECT_EQ(b.Row(1)[2].x, 255);
}

TEST(PictureCopy, FloodFillFillsAClosedFigureExactly) {
  Bitmap b(12, 10);
  Canvas& cv = b.Canvas();
  // With a clear brush the ellipse leaves its inside untouched, so the later fill has white and
  // blue pixels to replace.
  cv.brush.style = BrushStyle::Clear;
  cv.Ellipse(1, 1, 11, 9);
  cv.pen.color = colors::Blue;  // a line of another colour inside is filled over
  cv.MoveTo(3, 4);
  cv.LineTo(8, 4);
  // An independent copy of the picture before the fill; the expected colours below are worked out
  // from it.
  Bitmap outline = b;
  cv.brush.style = BrushStyle::Solid;
  cv.brush.color = colors::Red;
  // The colour passed in is the border at which the fill stops; the colour painted is the brush's.
  cv.FloodFill(6, 5, colors::Black);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 12; ++x) {
      const Color was = outline.PixelAt(x, y);
      // Inside: the rows of the ellipse between its outline pixels.
      bool inside = false;
      // A pixel is inside when its row has outline pixels on both sides. This is enough because an
      // ellipse has no dents; it would fail for a hollow or bent figure.
      if (was != colors::Black) {
        int left = 0, right = 0;
        for (int i = 0; i < x; ++i) left += outline.PixelAt(i, y) == colors::Black;
        for (int i = x + 1; i < 12; ++i) right += outline.PixelAt(i, y) == colors::Black;
        inside = left > 0 && right > 0;
      }
      // The order matters: outline pixels stay black, then everything inside turns red, the blue
      // line included, and the rest keeps its colour.
      const Color want = was == colors::Black ? colors::Black : inside ? colors::Red : was;
      EXPECT_EQ(b.PixelAt(x, y), want) << x << "," << y;
    }
  }
}

TEST(PictureCopy, FloodFillStopsOnlyAtTheBorderColour) {
  Bitmap b(8, 5);
  Canvas& cv = b.Canvas();
  cv.brush.style = BrushStyle::Clear;
  cv.pen.color = colors::Green;
  cv.Rectangle(1, 1, 6, 4);  // green is no border for a black fill
  cv.brush.style = BrushStyle::Solid;
  cv.brush.color = colors::Red;
  cv.FloodFill(3, 2, colors::Black);
  // Pattern gives one string per row, with # where the pixel has the asked colour and a dot
  // elsewhere. No pixel is black, so the fill passes through the green frame to all 8 x 5 pixels.
  EXPECT_EQ(Pattern(b, colors::Red),
            (Rows{"########", "########", "########", "########", "########"}));
  cv.FloodFill(0, 0, colors::Red);  // starting on the border colour does nothing
  EXPECT_EQ(b.PixelAt(0, 0), colors::Red);
  Bitmap gap(7, 3);
  gap.Canvas().MoveTo(3, 0);
  gap.Canvas().LineTo(3, 2);  // leaves (3, 2) open
  // Pen and brush settings stay with the bitmap's canvas, so what one Canvas() call sets still
  // holds in the next.
  gap.Canvas().brush.color = colors::Blue;
  gap.Canvas().FloodFill(0, 0, colors::Black);
  EXPECT_EQ(Pattern(gap, colors::Blue), (Rows{"###.###", "###.###", "#######"}))
      << "the fill runs through the gap in the bottom row";
}

TEST(PictureCopy, FloodFillSurfaceFillsOneColour) {
  Bitmap b(5, 1);
  b.SetPixelAt(2, 0, colors::Black);
  b.Canvas().brush.color = colors::Green;
  // In Surface style the colour means the opposite: it is the one to replace, not the one to stop
  // at. Pixels 3 and 4 are white too, but the black pixel cuts them off from the start.
  b.Canvas().FloodFill(0, 0, colors::White, FillStyle::Surface);
  EXPECT_EQ(Pattern(b, colors::Green), (Rows{"##..."}));
}

TEST(PictureCopy, StretchDrawUsesNearestPixelsWithoutSmoothing) {
  Bitmap src(2, 2);
  src.SetPixelAt(0, 0, colors::Red);
  src.SetPixelAt(1, 0, colors::Blue);
  src.SetPixelAt(0, 1, colors::Green);
  src.SetPixelAt(1, 1, colors::Yellow);
  Bitmap big(6, 4, colors::Black);
  // The target is four pixels wide, so each source pixel becomes a 2 x 2 block. Column 3 is offset
  // 2 in the target; its centre 2.5 * 2 / 4 = 1.25 falls in source column 1.
  big.Canvas().StretchDraw(Rect{1, 0, 5, 4}, src);
  EXPECT_EQ(Pattern(big, colors::Red), (Rows{".##...", ".##...", "......", "......"}));
  EXPECT_EQ(Pattern(big, colors::Blue), (Rows{"...##.", "...##.", "......", "......"}));
  EXPECT_EQ(Pattern(big, colors::Yellow), (Rows{"......", "......", "...##.", "...##."}));
  EXPECT_EQ(Pattern(big, colors::Black), (Rows{"#....#", "#....#", "#....#", "#....#"}));
  // Shrinking picks source pixels; no colour between them appears.
  const Bitmap grad = picturetest::Gradient(9, 9);
  Bitmap small(3, 3);
  small.Canvas().StretchDraw(Rect{0, 0, 3, 3}, grad);
  for (int y = 0; y < 3; ++y) {
    // Each target pixel takes the source pixel under its centre: (x + 0.5) * 3 = 3x + 1.5, which
    // lies in column 3x + 1, the middle one of three.
    for (int x = 0; x < 3; ++x) EXPECT_EQ(small.PixelAt(x, y), grad.PixelAt(3 * x + 1, 3 * y + 1));
  }
}

TEST(PictureCopy, DrawWithTransparencyKeepsTheBackgroundUnderTheLowerLeftColour) {
  Bitmap src(3, 3, colors::Green);  // lower-left pixel green: the transparent colour
  src.SetPixelAt(1, 1, colors::Red);
  src.SetPixelAt(2, 0, colors::Yellow);
  Bitmap target(5, 5, colors::Blue);
  src.SetTransparent(true);
  target.Canvas().Draw(1, 1, src);
  // Only two source pixels are not green: (1, 1) lands on (2, 2) and (2, 0) on (3, 1), as the draw
  // is offset by one each way.
  EXPECT_EQ(Pattern(target, colors::Blue), (Rows{"#####", "###.#", "##.##", "#####", "#####"}));
  EXPECT_EQ(target.PixelAt(2, 2), colors::Red);
  EXPECT_EQ(target.PixelAt(3, 1), colors::Yellow);
  // Stretched, the same colour is left out.
  Bitmap stretched(6, 6, colors::Blue);
  stretched.Canvas().StretchDraw(Rect{0, 0, 6, 6}, src);
  EXPECT_EQ(Pattern(stretched, colors::Green),
            (Rows{"......", "......", "......", "......", "......", "......"}));
  src.SetTransparent(false);
  target.Canvas().Draw(1, 1, src);
  EXPECT_EQ(target.PixelAt(1, 1), colors::Green) << "opaque draws every pixel";
}

TEST(PictureCopy, CopyRectWithinOneBitmapReadsTheOldPixels) {
  Bitmap b = picturetest::Gradient(8, 4);
  const Bitmap before = b;
  // Source and target overlap, shifted by one column. A plain left-to-right copy in place would
  // read pixels it had just written and smear column 0 across the whole row.
  b.Canvas().CopyRect(Rect{1, 0, 8, 4}, b, Rect{0, 0, 7, 4});
  for (int y = 0; y < 4; ++y) {
    for (int x = 1; x < 8; ++x) EXPECT_EQ(b.PixelAt(x, y), before.PixelAt(x - 1, y));
  }
  // Copying from outside the source leaves those target pixels alone.
  Bitmap t(4, 1, colors::Black);
  // The source is eight columns wide, so only columns 6 and 7 exist. Targets 2 and 3 would need
  // columns 8 and 9 and keep their black.
  t.Canvas().CopyRect(Rect{0, 0, 4, 1}, before, Rect{6, 0, 10, 1});
  EXPECT_EQ(t.PixelAt(0, 0), before.PixelAt(6, 0));
  EXPECT_EQ(t.PixelAt(2, 0), colors::Black);
}

TEST(PictureCopy, CopyRectOverTheWholeIntegerRangeMapsPixelsExactly) {
  // Script and page commands pass coordinates through unchecked; rectangles as wide as the
  // integer range must still map each target pixel to the source pixel under its centre.
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  const Bitmap source = picturetest::Gradient(8, 2);
  Bitmap target(8, 2, colors::Black);
  // The width kMax - kMin is 2^32 - 1 and does not fit an int, so the mapping must be computed in
  // a wider type.
  target.Canvas().CopyRect(Rect{kMin, 0, kMax, 2}, source, Rect{kMin, 0, kMax, 2});
  EXPECT_TRUE(picturetest::SamePixels(target, source)) << "equal rectangles copy one to one";
  Bitmap shifted(8, 1, colors::Black);
  // Both rectangles have the same width, but the target starts three further right, so x takes
  // source column x - 3. Columns 0 to 2 would need -3 to -1 and stay black.
  shifted.Canvas().CopyRect(Rect{kMin + 3, 0, kMax, 1}, source, Rect{kMin, 0, kMax - 3, 1});
  for (int x = 3; x < 8; ++x) EXPECT_EQ(shifted.PixelAt(x, 0), source.PixelAt(x - 3, 0)) << x;
  EXPECT_EQ(shifted.PixelAt(0, 0), colors::Black) << "source columns left of the picture";
}

TEST(PictureCopy, BitmapSizeChangesKeepTheOverlap) {
  Bitmap b = picturetest::Gradient(4, 4);
  const Bitmap before = b;
  // Wider and lower at once: the shared 4 x 2 pixels stay, and the new columns 4 and 5 are white.
  b.SetSize(6, 2);
  EXPECT_EQ(b.Width(), 6);
  EXPECT_EQ(b.PixelAt(3, 1), before.PixelAt(3, 1));
  EXPECT_EQ(b.PixelAt(5, 0), colors::White);
  // One side of zero is enough to make the bitmap empty, whatever the other side is.
  b.SetSize(0, 5);
  EXPECT_TRUE(b.Empty());
  Bitmap copy = before;
  copy.SetPixelAt(0, 0, colors::Red);
  EXPECT_NE(before.PixelAt(0, 0), colors::Red) << "copies do not share pixels";
}

}  // namespace
