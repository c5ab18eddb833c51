// Pixel work of the transitions and colour effects on generated bitmaps: grey, invert,
// brightness with clamping, the single-precision contrast table, the frames of the fades and the
// cross-fade, the wipe step and the colour rounds of the timed effects.
#include "player/show/korvelan_u_pixels.h"

#include <gtest/gtest.h>

using namespace korvelan_u;
using platform::picture::Bitmap;
using platform::picture::Color;

namespace {

Bitmap OnePixel(int r, int g, int b) { return Bitmap(1, 1, Color::Rgb(r, g, b)); }

// Runs a single pixel through the adjustment, which works in place. Each use also checks the
// fourth byte, so the cases below need to compare only the three colour channels.
Color Adjusted(Color c, bool invert, bool grey, int contrast, int dr, int dg, int db) {
  Bitmap bm = OnePixel(c.r, c.g, c.b);
  AdjustBitmapPixels(bm, invert, grey, contrast, dr, dg, db);
  EXPECT_EQ(bm.Row(0)[0].x, 255) << "the fourth byte stays 255";
  return bm.PixelAt(0, 0);
}

}  // namespace

// The table fixes the order of the steps: channel shifts, then grey, then inversion. Grey uses the
// weights 77, 151 and 28 over 256.
TEST(AdjustBitmapPixels, GreyInvertAndBrightness) {
  struct Case {
    Color in;
    bool invert, grey;
    int dr, dg, db;
    Color expected;
    const char* why;
  };
  // The order of grey and inversion shows in the fourth row: 77*10 + 151*20 + 28*30 = 4630, >> 8
  // gives 18, and 255 - 18 = 237. Inverting first would end at 236.
  const Case cases[] = {
      {Color::Rgb(255, 0, 0), false, true, 0, 0, 0, Color::Rgb(76, 76, 76), "77*255 >> 8"},
      {Color::Rgb(0, 255, 0), false, true, 0, 0, 0, Color::Rgb(150, 150, 150), "151*255 >> 8"},
      {Color::Rgb(255, 255, 255), false, true, 0, 0, 0, Color::Rgb(255, 255, 255),
       "weights sum to 256"},
      {Color::Rgb(10, 20, 30), true, true, 0, 0, 0, Color::Rgb(237, 237, 237),
       "grey 18 first, then inverted"},
      {Color::Rgb(10, 20, 30), true, false, 0, 0, 0, Color::Rgb(245, 235, 225), "invert only"},
      {Color::Rgb(253, 253, 253), false, false, 5, 5, 5, Color::Rgb(255, 255, 255),
       "brightness +5 at 253 clamps to 255"},
      {Color::Rgb(3, 100, 250), false, false, -5, -5, -5, Color::Rgb(0, 95, 245),
       "brightness -5 clamps at 0"},
      {Color::Rgb(100, 100, 100), false, false, 10, -10, -10, Color::Rgb(110, 90, 90),
       "channels apart"},
      {Color::Rgb(100, 50, 0), false, true, 0, 0, 100, Color::Rgb(70, 70, 70),
       "the shift comes before grey: (100,50,100) gives 70, not the 59 of (100,50,0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Adjusted(c.in, c.invert, c.grey, 0, c.dr, c.dg, c.db), c.expected);
  }
}

// An entry is Round((i - 128) * factor) + 128, held within 0 to 255, with factor 5 / 100 + 1.
// Entry 100 is -28 * 1.05 = -29.4, rounded to -29, which gives 99.
TEST(ContrastTable, PlusFiveWithTheSinglePrecisionFactor) {
  const auto lut = ContrastTable(5);
  struct Case {
    int i, expected;
    const char* why;
  };
  const Case cases[] = {
      {0, 0, "Round(-134.4) + 128 = -6, held at 0"},
      {100, 99, "Round(-29.4) + 128"},
      {128, 128, "the middle stays"},
      {158, 159, "30 * 1.05f is just below 31.5: 31, not the even 32 of an exact factor"},
      {200, 204, "Round(75.6) + 128"},
      {255, 255, "Round(133.35) + 128 held at 255"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(lut[size_t(c.i)], c.expected);
  }
  // The identity at contrast 0 is what lets the brightness cases above pass 0 and see only the
  // other steps.
  EXPECT_EQ(ContrastTable(0)[77], 77) << "contrast 0 is the identity table";
}

TEST(ContrastTable, TheFactorIsRoundedToSinglePrecisionOnce) {
  // -290 / 100 + 1 rounded once is -1.89999998f; in single-precision steps it would be
  // -1.90000010f, which moves these entries across a rounding edge.
  const auto lut = ContrastTable(-290);
  // The product is just below 123.5 and rounds to 123, giving 251. With the factor built in
  // single-precision steps it would be just above and give 252.
  EXPECT_EQ(lut[63], 251) << "Round(-65 * -1.89999998) + 128";
  // The mirrored entry: -123 + 128 = 5, where the other factor would give 4.
  EXPECT_EQ(lut[193], 5) << "Round(65 * -1.89999998) + 128";
}

// A negative contrast pulls the values towards 128, so neither end of the table needs clamping.
TEST(ContrastTable, MinusFiveAndItsUseOnPixels) {
  const auto lut = ContrastTable(-5);
  EXPECT_EQ(lut[0], 6) << "Round(-121.6) + 128";
  EXPECT_EQ(lut[255], 249) << "Round(120.65) + 128";
  EXPECT_EQ(Adjusted(Color::Rgb(0, 158, 255), false, false, 5, 0, 0, 0), Color::Rgb(0, 159, 255));
  EXPECT_EQ(Adjusted(Color::Rgb(10, 20, 30), true, false, 5, 0, 0, 0),
            Color::Rgb(ContrastTable(5)[245], ContrastTable(5)[235], ContrastTable(5)[225]))
      << "the table applies after the inversion";
}

// Frame k weighs the old picture with n - k and the new one with k, then shifts by s. The shift
// has to match the step count, since 1 << 4 = 16 is what makes the first and last frames exact
// copies.
TEST(CrossFadeFrame, SixteenStepsFromOldToNew) {
  const Color oldC = Color::Rgb(200, 100, 50), newC = Color::Rgb(20, 40, 60);
  const Bitmap oldPic(4, 3, oldC), newPic(4, 3, newC);
  const int n = 16, s = FadeShift(n);
  ASSERT_EQ(s, 4);
  std::vector<Color> frames;
  // The bound is inclusive because both end frames belong to the fade.
  for (int k = 0; k <= n; ++k) {
    // A fresh black target for each frame keeps one result from leaking into the next. The pixel
    // read below is the last of the 4 x 3 area, so the frame must reach the far corner.
    Bitmap dst(4, 3, platform::picture::colors::Black);
    CrossFadeFrame(oldPic, newPic, dst, 4, 3, n, k, s);
    frames.push_back(dst.PixelAt(3, 2));
  }
  ASSERT_EQ(frames.size(), 17u) << "16 steps give 17 frames";
  EXPECT_EQ(frames.front(), oldC) << "the first frame is the old picture";
  EXPECT_EQ(frames.back(), newC) << "the last frame is the new picture";
  EXPECT_EQ(frames[8], Color::Rgb(110, 70, 55)) << "old*8>>4 + new*8>>4";
}

// Each term drops its own remainder: 3825 >> 4 is 239 and 255 >> 4 is 15, together 254. An
// unchanged white area thus dims by one level during the fade, and a version that adds before
// shifting would fail here.
TEST(CrossFadeFrame, EachTermIsShiftedOnItsOwn) {
  const Bitmap white(1, 1, platform::picture::colors::White);
  Bitmap dst(1, 1, platform::picture::colors::Black);
  CrossFadeFrame(white, white, dst, 1, 1, 16, 1, 4);
  EXPECT_EQ(dst.PixelAt(0, 0).r, 239 + 15) << "255*15>>4 + 255*1>>4, not 255";
}

TEST(ScaleFrame, FadeOutValues) {
  const Bitmap src(2, 2, Color::Rgb(200, 201, 7));
  const int n = 4, s = FadeShift(n);
  struct Case {
    int k;
    Color expected;
  };
  // The channels 201 and 7 are not multiples of 4, so they show that the result is cut off and not
  // rounded: 201 * 3 >> 2 = 150 and 7 * 3 >> 2 = 5.
  const Case cases[] = {{4, Color::Rgb(200, 201, 7)},
                        {3, Color::Rgb(150, 150, 5)},
                        {2, Color::Rgb(100, 100, 3)},
                        {1, Color::Rgb(50, 50, 1)},
                        {0, Color::Rgb(0, 0, 0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    // Starting from white makes the k = 0 case meaningful, since the black must be written.
    Bitmap dst(2, 2, platform::picture::colors::White);
    ScaleFrame(src, dst, 2, 2, c.k, s);
    EXPECT_EQ(dst.PixelAt(1, 1), c.expected);
  }
}

TEST(ScaleFrame, WritesOnlyTheGivenArea) {
  const Bitmap src(4, 4, platform::picture::colors::White);
  Bitmap dst(4, 4, platform::picture::colors::Blue);
  // Factor 0 paints black, which tells the written area of columns 0 to 1 and rows 0 to 2 apart
  // from the blue rest.
  ScaleFrame(src, dst, 2, 3, 0, 0);
  EXPECT_EQ(dst.PixelAt(1, 2), platform::picture::colors::Black);
  EXPECT_EQ(dst.PixelAt(2, 2), platform::picture::colors::Blue) << "outside the width";
  EXPECT_EQ(dst.PixelAt(1, 3), platform::picture::colors::Blue) << "outside the height";
  // Factor 1 with shift 0 copies the pixels unchanged, so the last pixel of the bitmap turns white
  // although the requested area is far larger.
  ScaleFrame(src, dst, 100, 100, 1, 0);  // larger than both: clipped, no write past a row
  EXPECT_EQ(dst.PixelAt(3, 3), platform::picture::colors::White);
}

// The shift is the smallest s with 1 << s at least n, so 3 gives 2. Step counts of 0 and 1 both
// give 0.
TEST(FadeShift, PowersOfTwoAndOthers) {
  struct Case {
    int n, s;
  };
  const Case cases[] = {{256, 8}, {128, 7}, {64, 6}, {32, 5}, {16, 4}, {1, 0}, {0, 0}, {3, 2}};
  for (const Case& c : cases) EXPECT_EQ(FadeShift(c.n), c.s) << c.n;
  // A step count that is no power of two never goes past the full value.
  Bitmap dst(1, 1);
  // Rounding the shift up costs brightness but keeps the range: 255 * 3 >> 2 = 191. A shift of 1
  // would give 382, which does not fit a byte.
  ScaleFrame(Bitmap(1, 1, platform::picture::colors::White), dst, 1, 1, 3, FadeShift(3));
  EXPECT_EQ(dst.PixelAt(0, 0).r, 191);
}

TEST(PaddedCopy, KeepsTheOverlapAndPadsWithBlack) {
  const Bitmap small(3, 2, platform::picture::colors::Red);
  const Bitmap big = PaddedCopy(small, 5, 4);
  ASSERT_EQ(big.Width(), 5);
  ASSERT_EQ(big.Height(), 4);
  EXPECT_EQ(big.PixelAt(2, 1), platform::picture::colors::Red);
  EXPECT_EQ(big.PixelAt(3, 1), platform::picture::colors::Black);
  EXPECT_EQ(big.PixelAt(0, 2), platform::picture::colors::Black);
  // The padding must set the fourth byte as well, here in the last pixel of the enlarged picture.
  EXPECT_EQ(big.Row(3)[4].x, 255);
}

// The step is speed times factor, with the factor raised by one for version 5 and one pixel added
// above the screen limit: 5 * (1 + 1) + 1 = 11. The result is then held between 1 and 100000.
TEST(WipeStep, SpeedFactorVersionAndScreenWidth) {
  struct Case {
    int speed, factor;
    bool version5;
    int screenW;
    int expected;
    const char* why;
  };
  // At least one pixel is needed for a wipe to reach its end. The upper bound also covers a
  // product that does not fit an int: 2000000000 * 3 is far beyond its range.
  const Case cases[] = {
      {5, 1, false, 1920, 6, "wider than 1700: one pixel more"},
      {5, 1, true, 1920, 11, "version text with 5: factor + 1"},
      {5, 1, false, 1700, 5, "exactly 1700 is not wider"},
      {9, 3, false, 1700, 27, "speed times factor"},
      {0, 1, false, 1700, 1, "a gc speed of 0 still moves (no endless wipe)"},
      {-4, 1, false, 1920, 1, "a negative speed still moves"},
      {2000000000, 3, false, 1920, 100000, "a huge speed is held in range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(WipeStep(c.speed, c.factor, c.version5, c.screenW, 1700), c.expected);
  }
}

// An odd effect and the even one after it are mirror images: 5 raises red and lowers the others, 6
// does the opposite. Numbers outside 1 to 10 give a round that changes nothing.
TEST(ColourRoundFor, TheTenLooks) {
  struct Case {
    int effect;
    int dr, dg, db, contrast;
  };
  const Case cases[] = {
      {1, 7, 7, 7, 0},   {2, -7, -7, -7, 0}, {3, 0, 0, 0, 7},   {4, 0, 0, 0, -7},
      {5, 7, -7, -7, 0}, {6, -7, 7, 7, 0},   {7, -7, 7, -7, 0}, {8, 7, -7, 7, 0},
      {9, -7, -7, 7, 0}, {10, 7, 7, -7, 0},  {0, 0, 0, 0, 0},   {11, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect);
    const ColourRound r = ColourRoundFor(c.effect, 7);
    EXPECT_EQ(r.dRed, c.dr);
    EXPECT_EQ(r.dGreen, c.dg);
    EXPECT_EQ(r.dBlue, c.db);
    EXPECT_EQ(r.contrast, c.contrast);
  }
}

// Full channels fit 16 bits up to 256 steps, as 255 * 256 = 65280. With 512 steps the product can
// reach 130560, so that case needs wider arithmetic.
TEST(CrossFadeFrame, StepCountsOutsideTheUsualTable) {
  const Bitmap oldPic(3, 1, Color::Rgb(200, 100, 50)), newPic(3, 1, Color::Rgb(20, 40, 60));
  struct Case {
    int n, k, s;
    Color expected;
    const char* why;
  };
  const Case cases[] = {
      {512, 256, 9, Color::Rgb(110, 70, 55), "more than 256 steps: full integers"},
      {256, 0, 8, Color::Rgb(200, 100, 50), "256 steps, first frame"},
      {256, 256, 8, Color::Rgb(20, 40, 60), "256 steps, last frame"},
      {2, 1, 1, Color::Rgb(110, 70, 55), "two steps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Bitmap dst(3, 1, platform::picture::colors::Black);
    CrossFadeFrame(oldPic, newPic, dst, 3, 1, c.n, c.k, c.s);
    EXPECT_EQ(dst.PixelAt(2, 0), c.expected);
    EXPECT_EQ(dst.Row(0)[2].x, 255);
  }
  Bitmap dst(3, 1, platform::picture::colors::Blue);
  // Frame 17 of 16 would give the old picture a weight of -1, so nothing may be drawn.
  CrossFadeFrame(oldPic, newPic, dst, 3, 1, 16, 17, 4);
  EXPECT_EQ(dst.PixelAt(0, 0), platform::picture::colors::Blue) << "a frame past the end: nothing";
}

TEST(CrossFadeFrame, WideRowsOfMixedPixelsFollowTheFrameFormula) {
  // Rows of 1500 pixels (longer than one piece of the row of fourth bytes, with a rest that is
  // no whole number of vector widths), random channels, the frame written into 1499 x 3 of it.
  const int w = 1500, h = 4;
  Bitmap oldPic(w, h), newPic(w, h);
  // A fixed seed gives the same pixels on each run, so a failure can be repeated.
  uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    // The top byte is used because the low bits of such a generator repeat after a short cycle.
    return uint8_t(seed >> 24);
  };
  for (Bitmap* b : {&oldPic, &newPic})
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) b->SetPixelAt(x, y, Color::Rgb(next(), next(), next()));
  const struct {
    int n, k;
  } frames[] = {{64, 0}, {64, 1}, {64, 31}, {64, 64}, {256, 100}, {16, 5}, {2, 1}};
  for (const auto& f : frames) {
    const int s = FadeShift(f.n);
    // This colour marks untouched pixels. The last column and the last row must still hold it
    // after the frame is drawn.
    Bitmap dst(w, h, Color::Rgb(1, 2, 3));
    CrossFadeFrame(oldPic, newPic, dst, w - 1, h - 1, f.n, f.k, s);
    // Wrong pixels are counted and reported once for each frame setting, which avoids thousands of
    // failure messages.
    int wrong = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const Color o = oldPic.PixelAt(x, y), v = newPic.PixelAt(x, y);
        // The expected value shifts each term by itself, as the frame does. Adding first would
        // differ by one in many pixels.
        auto mix = [&](int a, int b) { return ((a * (f.n - f.k)) >> s) + ((b * f.k) >> s); };
        const bool inside = x < w - 1 && y < h - 1;
        const Color want =
            inside ? Color::Rgb(mix(o.r, v.r), mix(o.g, v.g), mix(o.b, v.b)) : Color::Rgb(1, 2, 3);
        if (dst.PixelAt(x, y) != want || dst.Row(y)[x].x != 255) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << "n " << f.n << ", k " << f.k;
  }
}
