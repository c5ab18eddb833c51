// Pasting a picture scaled to a width, opaque or transparent, with and without a frame.
#include "player/show/korvelan_u_paste.h"

#include <gtest/gtest.h>

using namespace korvelan_u;
using platform::picture::Bitmap;
using platform::picture::Color;
namespace colors = platform::picture::colors;

namespace {
const Color kRed = Color::Rgb(255, 0, 0);
const Color kBlue = Color::Rgb(0, 0, 255);

// 2 x 2: the lower row (with the lower-left pixel) blue, the upper row red.
Bitmap Source() {
  // The bitmap starts out all red and only row 1 is overwritten. Row 0 is the top, so the
  // lower-left pixel that decides transparency is blue.
  Bitmap b(2, 2, kRed);
  b.SetPixelAt(0, 1, kBlue);
  b.SetPixelAt(1, 1, kBlue);
  return b;
}
}  // namespace

TEST(PasteScaled, OpaqueCoversTheWholeRectangle) {
  Bitmap target(10, 10, colors::White), scratch;
  // The arguments after the scratch bitmap are width 4, frame 0 and the place 3, 2. The height
  // follows from the source shape, 4 * 2 / 2 = 4, so the paste covers x 3 to 6 and y 2 to 5.
  PasteScaledBitmap(target, Source(), scratch, 4, 0, 3, 2, PasteBlend::Opaque);
  EXPECT_EQ(target.PixelAt(3, 2), kRed);
  EXPECT_EQ(target.PixelAt(6, 3), kRed);
  EXPECT_EQ(target.PixelAt(3, 4), kBlue) << "the lower half";
  EXPECT_EQ(target.PixelAt(6, 5), kBlue);
  EXPECT_EQ(target.PixelAt(7, 2), colors::White) << "width 4 ends before x + 4";
  EXPECT_EQ(target.PixelAt(3, 6), colors::White) << "height 4 from the aspect ratio";
  // The paste resizes the caller's scratch bitmap to the scaled picture, so its size reveals the
  // height that was computed.
  EXPECT_EQ(scratch.Width(), 4);
  EXPECT_EQ(scratch.Height(), 4);
}

// Transparent mode takes its key colour from the lower-left pixel. That is blue here, so the whole
// lower half disappears.
TEST(PasteScaled, FrameZeroIsTransparentUnlessOpaque) {
  Bitmap target(10, 10, colors::White), scratch;
  PasteScaledBitmap(target, Source(), scratch, 4, 0, 3, 2, PasteBlend::Transparent);
  EXPECT_EQ(target.PixelAt(3, 2), kRed);
  EXPECT_EQ(target.PixelAt(3, 4), colors::White) << "the lower-left colour is left out";
}

TEST(PasteScaled, FramesAndHeights) {
  // The black ground makes sure that the white pixel checked below can only come from the frame.
  Bitmap target(20, 20, colors::Black), scratch;
  PasteScaledBitmap(target, Source(), scratch, 6, 1, 2, 2, PasteBlend::Transparent);
  EXPECT_EQ(target.PixelAt(2, 2), colors::White) << "a white frame of width 1";
  EXPECT_EQ(target.PixelAt(4, 6), kBlue) << "a framed paste is opaque";
  Bitmap wide(3, 1, kRed);
  PasteScaledBitmap(target, wide, scratch, 5, 0, 0, 0, PasteBlend::Opaque);
  EXPECT_EQ(scratch.Height(), 2) << "5 / 3 = 1.67 rounds to 2";
  Bitmap untouched(5, 5, colors::White);
  // An empty source has no aspect ratio to compute a height from, so the paste must return before
  // touching the target.
  PasteScaledBitmap(untouched, Bitmap(), scratch, 4, 0, 0, 0, PasteBlend::Opaque);
  PasteScaledBitmap(untouched, Source(), scratch, 0, 0, 0, 0, PasteBlend::Opaque);
  EXPECT_EQ(untouched.PixelAt(0, 0), colors::White) << "no source, no width: nothing";
  // The sign of the frame selects its colour, white for 1 and black for a negative value. This is
  // the smallest int, which has no positive counterpart, so the width must not come from a plain
  // negation.
  PasteScaledBitmap(untouched, Source(), scratch, 3, -2147483647 - 1, 0, 0, PasteBlend::Opaque);
  EXPECT_EQ(untouched.PixelAt(0, 0), colors::Black) << "the widest black frame";
}
