// Figures of the canvas: rectangles, ellipses, arcs and pies on small bounding rectangles.
#include "platform/picture/bitmap.h"
#include "platform/picture/canvas.h"
#include "tests/platform/picture_support.h"

#include <gtest/gtest.h>

using namespace platform::picture;
using picturetest::Pattern;
using Rows = std::vector<std::string>;

namespace {

Bitmap Blank(int w, int h) { return Bitmap(w, h, colors::White); }

TEST(PictureFigures, RectangleOutlineAndFill) {
  Bitmap b = Blank(7, 6);
  Canvas& cv = b.Canvas();
  cv.brush.color = colors::Red;
  // The figure covers columns 1 to 5 and rows 1 to 4. The pen takes the outermost ring, which
  // leaves columns 2 to 4 of rows 2 and 3 for the brush.
  cv.Rectangle(1, 1, 6, 5);
  EXPECT_EQ(Pattern(b, colors::Black),
            (Rows{".......", ".#####.", ".#...#.", ".#...#.", ".#####.", "......."}))
      << "right and bottom edges are exclusive";
  EXPECT_EQ(Pattern(b, colors::Red),
            (Rows{".......", ".......", "..###..", "..###..", ".......", "......."}));
  Bitmap swapped = Blank(7, 6);
  swapped.Canvas().brush.color = colors::Red;
  swapped.Canvas().Rectangle(6, 5, 1, 1);
  EXPECT_TRUE(picturetest::SamePixels(b, swapped)) << "corners in any order";
}

TEST(PictureFigures, RectangleWithClearBrushOrClearPen) {
  Bitmap b = Blank(5, 4);
  b.Canvas().brush.style = BrushStyle::Clear;
  b.Canvas().Rectangle(0, 0, 5, 4);
  // Asks for white, so the dots are the black outline and the # pixels are the background that a
  // clear brush leaves alone.
  EXPECT_EQ(Pattern(b, colors::White), (Rows{".....", ".###.", ".###.", "....."}));
  Bitmap c = Blank(5, 4);
  c.Canvas().pen.style = PenStyle::Clear;
  c.Canvas().brush.color = colors::Blue;
  // The fill stops at column 3 and row 2 of a 5 x 4 box. Code that wants the full box without an
  // outline needs FillRect, which fills up to the exclusive edges.
  c.Canvas().Rectangle(0, 0, 5, 4);
  EXPECT_EQ(Pattern(c, colors::Blue), (Rows{"####.", "####.", "####.", "....."}))
      << "without a pen the fill is one pixel smaller to the right and bottom";
}

TEST(PictureFigures, FillRectCopiesTheBrushOnly) {
  Bitmap b = picturetest::Gradient(6, 4);
  Canvas& cv = b.Canvas();
  // Xor would mix green with the gradient; plain green in the result shows that FillRect ignores
  // the pen mode. It draws no outline either.
  cv.pen.mode = PenMode::Xor;
  cv.brush.color = colors::Green;
  cv.FillRect(Rect{1, 1, 4, 3});
  EXPECT_EQ(Pattern(b, colors::Green), (Rows{"......", ".###..", ".###..", "......"}));
  cv.brush.style = BrushStyle::Clear;
  // Setting a colour does not turn a clear brush solid again, so this fill leaves no red pixel.
  cv.brush.color = colors::Red;
  cv.FillRect(Rect{0, 0, 6, 4});
  EXPECT_EQ(Pattern(b, colors::Red), (Rows{"......", "......", "......", "......"}));
}

// The cases are filled in by position, so the field order must stay. w and h are the size of the
// picture, which may be larger than the box.
struct EllipseCase {
  const char* why;
  Rect box;
  int w, h;
  Rows outline;
};

TEST(PictureFigures, EllipseOutlinesOnSmallRectangles) {
  const std::vector<EllipseCase> cases = {
      {"5 x 5 circle", {0, 0, 5, 5}, 5, 5, {".###.", "#...#", "#...#", "#...#", ".###."}},
      {"8 x 4 ellipse", {0, 0, 8, 4}, 8, 4, {".######.", "#......#", "#......#", ".######."}},
      {"3 x 3 fills its box", {0, 0, 3, 3}, 3, 3, {"###", "#.#", "###"}},
      {"2 x 2", {0, 0, 2, 2}, 2, 2, {"##", "##"}},
      {"offset box inside a larger picture",
       {2, 1, 7, 6},
       8,
       7,
       {"........", "...###..", "..#...#.", "..#...#.", "..#...#.", "...###..", "........"}},
      {"flat box draws the line between its corners",
       {1, 1, 5, 1},
       6,
       3,
       {"......", ".#####", "......"}},
  };
  // Right and bottom are exclusive as for rectangles, except for the flat box: with top equal to
  // bottom it still draws a line, and that line includes both ends, columns 1 to 5.
  for (const EllipseCase& c : cases) {
    Bitmap b = Blank(c.w, c.h);
    b.Canvas().brush.style = BrushStyle::Clear;
    b.Canvas().Ellipse(c.box.left, c.box.top, c.box.right, c.box.bottom);
    EXPECT_EQ(Pattern(b, colors::Black), c.outline) << c.why;
  }
}

TEST(PictureFigures, EllipseFillsInsideTheOutline) {
  Bitmap b = Blank(5, 5);
  b.Canvas().brush.color = colors::Yellow;
  b.Canvas().Ellipse(0, 0, 5, 5);
  // The fill reaches right up to the outline: rows 1 to 3 have black at columns 0 and 4 and yellow
  // at all three between, with no gap.
  EXPECT_EQ(Pattern(b, colors::Yellow), (Rows{".....", ".###.", ".###.", ".###.", "....."}));
}

TEST(PictureFigures, WidePenIsCentredOnTheEllipseOutline) {
  Bitmap thin = Blank(30, 30), wide = Blank(30, 30);
  thin.Canvas().brush.style = wide.Canvas().brush.style = BrushStyle::Clear;
  thin.Canvas().Ellipse(5, 5, 25, 25);
  wide.Canvas().pen.width = 3;
  wide.Canvas().Ellipse(5, 5, 25, 25);
  // Every thin outline pixel is covered, and the wide outline reaches one pixel either side.
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      if (thin.PixelAt(x, y) == colors::Black) {
        EXPECT_EQ(wide.PixelAt(x, y), colors::Black) << x << "," << y;
      }
    }
  }
  // On row 15, half way down, the outline runs straight down in column 5. A pen three wide
  // therefore covers columns 4 to 6 and leaves 3 and 7 white.
  EXPECT_EQ(wide.PixelAt(4, 15), colors::Black) << "outside the box by one";
  EXPECT_EQ(wide.PixelAt(6, 15), colors::Black) << "inside by one";
  EXPECT_EQ(wide.PixelAt(7, 15), colors::White);
  EXPECT_EQ(wide.PixelAt(3, 15), colors::White);
}

// Arc pixels must be exactly the ellipse outline pixels whose centres lie in the range.
TEST(PictureFigures, ArcFromZeroToNinetyDegreesIsTheUpperRightQuarter) {
  Bitmap full = Blank(20, 20), arc = Blank(20, 20), rest = Blank(20, 20);
  full.Canvas().brush.style = BrushStyle::Clear;
  full.Canvas().Ellipse(0, 0, 20, 20);
  // After the box come a point on the start ray and one on the end ray, both seen from the centre
  // (10, 10). The arc runs counter-clockwise from right (20, 10) to up (10, 0).
  arc.Canvas().Arc(0, 0, 20, 20, 20, 10, 10, 0);
  // The same two points swapped: from up through left and down to right, the other three quarters.
  rest.Canvas().Arc(0, 0, 20, 20, 10, 0, 20, 10);
  int arcPixels = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      const bool onEllipse = full.PixelAt(x, y) == colors::Black;
      // The centre lies on the corner between pixels 9 and 10, so no pixel centre falls on a ray.
      // That is why the two arcs share no pixel and leave none out.
      const bool upperRight = x >= 10 && y < 10;
      const bool onArc = arc.PixelAt(x, y) == colors::Black;
      const bool onRest = rest.PixelAt(x, y) == colors::Black;
      EXPECT_EQ(onArc, onEllipse && upperRight) << x << "," << y;
      EXPECT_EQ(onRest, onEllipse && !upperRight)
          << "90 to 0 degrees runs counter-clockwise the long way " << x << "," << y;
      arcPixels += onArc;
    }
  }
  // Without this the test would also pass if nothing at all were drawn, since all the comparisons
  // above would be false against false.
  EXPECT_GT(arcPixels, 8);
}

TEST(PictureFigures, ArcRaysNeedNotTouchTheEllipse) {
  // Only the direction of each ray counts, not the distance of its point from the centre.
  Bitmap near = Blank(20, 20), far = Blank(20, 20);
  // Seen from the centre (10, 10), both (11, 10) and (500, 10) point right, and both (10, 9) and
  // (10, -300) point up.
  near.Canvas().Arc(0, 0, 20, 20, 11, 10, 10, 9);
  far.Canvas().Arc(0, 0, 20, 20, 500, 10, 10, -300);
  EXPECT_TRUE(picturetest::SamePixels(near, far));
  Bitmap whole = Blank(20, 20), ellipse = Blank(20, 20);
  // Start and end on the same ray could mean an empty arc or a full turn; the full turn is the
  // rule.
  whole.Canvas().Arc(0, 0, 20, 20, 20, 10, 20, 10);
  ellipse.Canvas().brush.style = BrushStyle::Clear;
  ellipse.Canvas().Ellipse(0, 0, 20, 20);
  EXPECT_TRUE(picturetest::SamePixels(whole, ellipse)) << "equal rays give the whole ellipse";
}

TEST(PictureFigures, PieOutlineAndFillOnASmallRectangle) {
  Bitmap b = Blank(8, 8);
  b.Canvas().brush.color = colors::Red;
  // The centre is (4, 4), and the radii are drawn in column 4 and in row 3, on the inner side of
  // the quarter. Only three pixels remain for the fill: (5, 1), (5, 2) and (6, 2).
  b.Canvas().Pie(0, 0, 8, 8, 8, 4, 4, 0);
  EXPECT_EQ(Pattern(b, colors::Black), (Rows{"....##..", "....#.#.", "....#..#", "....####",
                                             "........", "........", "........", "........"}))
      << "arc of the upper right quarter and both radii";
  EXPECT_EQ(Pattern(b, colors::Red), (Rows{"........", ".....#..", ".....##.", "........",
                                           "........", "........", "........", "........"}));
}

TEST(PictureFigures, FiguresInXorModeDrawnTwiceRestore) {
  const Bitmap before = picturetest::Gradient(30, 30);
  for (int width : {1, 4}) {
    Bitmap b = before;
    Canvas& cv = b.Canvas();
    // Here the fills must go through the pen mode as well, unlike in FillRect: a copied fill could
    // not be undone. A channel of 60 drawn with 200 becomes 244, and 244 with 200 is 60 again.
    cv.pen.mode = PenMode::Xor;
    cv.pen.width = width;
    cv.pen.color = Color::Rgb(10, 200, 77);
    cv.brush.color = Color::Rgb(99, 1, 250);
    // The figures overlap, yet they need not be undone in reverse, because the order of xor steps
    // does not matter. Each figure must only touch the same pixels in both passes.
    for (int pass = 0; pass < 2; ++pass) {
      cv.Rectangle(2, 3, 20, 14);
      cv.Ellipse(5, 5, 28, 26);
      cv.Pie(1, 1, 29, 29, 29, 3, 2, 20);
      cv.Arc(4, 2, 25, 18, 0, 0, 30, 30);
    }
    EXPECT_TRUE(picturetest::SamePixels(b, before)) << "width " << width;
  }
}

TEST(PictureFigures, HugeFiguresAreClippedQuickly) {
  Bitmap b = Blank(10, 10);
  Canvas& cv = b.Canvas();
  cv.brush.style = BrushStyle::Clear;
  // The box is 4000000000 wide, more than an int holds, so sizes need a wider type and the work
  // must depend on the picture rather than on the figure.
  cv.Ellipse(-2000000000, -2000000000, 2000000000, 2000000000);
  // Centre (0, 0) with rays to the right and left gives the upper half, which passes above the
  // picture at row -5.
  cv.Arc(-2000000000, -5, 2000000000, 5, 1, 0, -1, 0);
  // The left, right and bottom edges lie far outside, so row 5 is the only part of this outline in
  // view.
  cv.Rectangle(-2000000000, 5, 2000000000, 2000000000);
  EXPECT_EQ(b.PixelAt(0, 5), colors::Black) << "the rectangle's top edge";
  EXPECT_EQ(b.PixelAt(5, 9), colors::White);
}

}  // namespace
