// Lines of the canvas: the classic end-pixel rule, pen widths, dotted pens and pen modes.
#include "platform/picture/bitmap.h"
#include "platform/picture/canvas.h"
#include "tests/platform/picture_support.h"

#include <gtest/gtest.h>

using namespace platform::picture;
using picturetest::Pattern;
using Rows = std::vector<std::string>;

namespace {

// One line to draw and the picture it must give. The cases fill the fields by position, so a field
// added in the middle shifts the values after it. The expected rows need h strings of w characters
// each.
struct LineCase {
  const char* why;
  int w, h;
  int x0, y0, x1, y1;
  int width;
  PenStyle style;
  Rows expected;
};

// Draws on a fresh bitmap with the default pen colour and turns the result into text. Pattern
// marks exact black only, so a pixel painted in another colour shows as '.' like an unpainted one.
Rows DrawLine(const LineCase& c) {
  Bitmap b(c.w, c.h);
  Canvas& cv = b.Canvas();
  cv.pen.width = c.width;
  cv.pen.style = c.style;
  cv.MoveTo(c.x0, c.y0);
  cv.LineTo(c.x1, c.y1);
  return Pattern(b, colors::Black);
}

TEST(PictureLines, PixelsOfClassicLines) {
  // In the steep case x grows by a quarter per row: 0, 0.25, 0.5 and 0.75 round to 0, 0, 1, 1, and
  // the fifth row holds the unpainted end. In the last case the ends are 4000000000 apart, more
  // than a 32-bit int holds, so the drawing code must not subtract them as plain ints.
  const std::vector<LineCase> cases = {
      {"horizontal: the end pixel stays unpainted",
       7,
       1,
       1,
       0,
       5,
       0,
       1,
       PenStyle::Solid,
       {".####.."}},
      {"leftwards: start painted, end not", 7, 1, 5, 0, 1, 0, 1, PenStyle::Solid, {"..####."}},
      {"vertical", 1, 5, 0, 0, 0, 3, 1, PenStyle::Solid, {"#", "#", "#", ".", "."}},
      {"diagonal", 4, 4, 0, 0, 3, 3, 1, PenStyle::Solid, {"#...", ".#..", "..#.", "...."}},
      {"steep: minor steps rounded half up",
       2,
       5,
       0,
       0,
       1,
       4,
       1,
       PenStyle::Solid,
       {"#.", "#.", ".#", ".#", ".."}},
      {"shallow", 6, 2, 0, 0, 5, 1, 1, PenStyle::Solid, {"###...", "...##."}},
      {"dotted: 3 on, 3 off", 14, 1, 0, 0, 14, 0, 1, PenStyle::Dot, {"###...###...##"}},
      {"dotted wider than 1 draws solid, with round ends covering the end",
       9,
       3,
       2,
       1,
       6,
       1,
       3,
       PenStyle::Dot,
       {".#######.", ".#######.", ".#######."}},
      {"clear pen draws nothing", 5, 1, 0, 0, 4, 0, 1, PenStyle::Clear, {"....."}},
      {"zero length leaves a dot", 3, 3, 1, 1, 1, 1, 1, PenStyle::Solid, {"...", ".#.", "..."}},
      {"width 2 is centred half a pixel up and left",
       6,
       4,
       1,
       2,
       4,
       2,
       2,
       PenStyle::Solid,
       {"......", "#####.", "#####.", "......"}},
      {"far outside the picture: only the visible part, no long loop",
       4,
       1,
       -2000000000,
       0,
       2000000000,
       0,
       1,
       PenStyle::Solid,
       {"####"}},
  };
  for (const LineCase& c : cases) EXPECT_EQ(DrawLine(c), c.expected) << c.why;
}

TEST(PictureLines, PenPositionFollowsLineTo) {
  Bitmap b(10, 10);
  Canvas& cv = b.Canvas();
  cv.MoveTo(1, 1);
  cv.LineTo(5, 1);
  cv.LineTo(5, 5);
  // The position is the exact end given to LineTo, although that pixel stays unpainted; the next
  // line starts there and paints it.
  EXPECT_EQ(cv.PenPos(), QPoint(5, 5));
  // The corner pixel is painted once, by the second line, and the final end stays white.
  EXPECT_EQ(b.PixelAt(5, 1), colors::Black);
  EXPECT_EQ(b.PixelAt(5, 5), colors::White);
}

TEST(PictureLines, XorAndNotXorDrawnTwiceRestore) {
  for (PenMode mode : {PenMode::Xor, PenMode::NotXor}) {
    // Width 1 leaves the end pixel out while wider pens cover it with round ends, so both kinds of
    // stroke must cancel out.
    for (int width : {1, 2, 5}) {
      const Bitmap before = picturetest::Gradient(40, 30);
      Bitmap b = before;
      Canvas& cv = b.Canvas();
      cv.pen.mode = mode;
      cv.pen.width = width;
      cv.pen.color = Color::Rgb(200, 30, 90);
      // The second pass must hit each pixel as often as the first. A red value of 7 under pen red
      // 200 becomes 207 with Xor, and 207 xor 200 is 7 again.
      for (int pass = 0; pass < 2; ++pass) {
        cv.MoveTo(3, 3);
        cv.LineTo(35, 20);
        cv.LineTo(10, 27);
        cv.LineTo(3, 3);
      }
      EXPECT_TRUE(picturetest::SamePixels(b, before)) << "mode " << int(mode) << " width " << width;
    }
  }
}

TEST(PictureLines, NotXorOnWhiteGivesThePenColourAndXorInverts) {
  Bitmap b(6, 1);
  Canvas& cv = b.Canvas();
  cv.pen.mode = PenMode::NotXor;
  cv.pen.color = colors::Red;
  cv.MoveTo(0, 0);
  cv.LineTo(3, 0);
  EXPECT_EQ(b.PixelAt(0, 0), colors::Red);
  EXPECT_EQ(b.PixelAt(3, 0), colors::White);
  // The second line runs over the result of the first: pixels 0 to 2 are red, 3 to 5 still white.
  // Its end at x = 6 lies just outside, so the whole row is inverted.
  cv.pen.mode = PenMode::Xor;
  cv.pen.color = colors::White;
  cv.MoveTo(0, 0);
  cv.LineTo(6, 0);
  EXPECT_EQ(b.PixelAt(0, 0), colors::Aqua) << "white xor red";
  EXPECT_EQ(b.PixelAt(4, 0), colors::Black) << "white xor white";
}

}  // namespace

namespace {

TEST(PictureLines, AbsurdPenWidthsStayBounded) {
  Bitmap b(20, 20);
  Canvas& cv = b.Canvas();
  cv.pen.width = 100000;  // from a show file: drawn 255 wide, which covers this picture
  cv.MoveTo(10, 10);
  cv.LineTo(-300, 400);
  // The ink here is white, so a row of dots means that no white pixel is left.
  EXPECT_EQ(Pattern(b, colors::White), Rows(20, std::string(20, '.')));
  Bitmap n(5, 5);
  n.Canvas().pen.width = -4;  // no width below 1
  n.Canvas().MoveTo(0, 2);
  n.Canvas().LineTo(5, 2);
  EXPECT_EQ(Pattern(n, colors::Black), (Rows{".....", ".....", "#####", ".....", "....."}));
}

}  // namespace
