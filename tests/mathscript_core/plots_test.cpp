// Function plots to the pixel: the parabola's vertex, a pole not joined across, a curve that
// enters its domain on the axis, the interval, the derivative, the moved graph; both pictures
// equal after every plot.

#include "mathscript/core/tedit_u_run.h"
#include "plot_fixture.h"

#include <cmath>

namespace {

using namespace tedit_u;
namespace pic = platform::picture;

TEST_F(PlotTest, ParabolaVertexPixel) {
  PlotCurve(QStringLiteral("X^2"));
  EXPECT_TRUE(Ink(250, 250)) << "the vertex at the origin";
  EXPECT_FALSE(Ink(250, 251)) << "nothing below the vertex";
  EXPECT_FALSE(Ink(250, 247)) << "nothing above it";
  EXPECT_TRUE(Ink(300, 150)) << "(2, 4)";
  EXPECT_TRUE(Ink(200, 150)) << "(-2, 4)";
  EXPECT_FALSE(Ink(300, 250)) << "(2, 0) is not on the curve";
  EXPECT_TRUE(Mirrored());
  EXPECT_EQ(graphic.PixelAt(250, 0), pic::colors::Blue) << "the frame is drawn again";
  EXPECT_DOUBLE_EQ(Plot.PlotA, -10);
  EXPECT_DOUBLE_EQ(Plot.PlotB, 10);
}

TEST_F(PlotTest, PoleIsNotJoinedAcross) {
  // The pole lies between the samples at 1.00 (-50) and 1.04 (50): both clamp to the edges,
  // and a line from the bottom edge to the top edge is never drawn.
  PlotCurve(QStringLiteral("1/(X-1.02)"));
  EXPECT_EQ(InkIn(QRect(275, 5, 2, 490)), 0);
  EXPECT_TRUE(Ink(300, int(250 - 25 / 0.98 + 0.5))) << "(2, 1/0.98) on the right branch";
  EXPECT_GT(InkIn(QRect(0, 5, 270, 490)), 0) << "the left branch is drawn";
  EXPECT_TRUE(Mirrored());
}

TEST_F(PlotTest, TangentPoleDrawsNoVerticalStroke) {
  GraphicDraw.HalfWidth = 100;  // x = 90 is sample 475, where TAN fails
  PlotCurve(QStringLiteral("TAN(X)"));
  // Columns 472 to 477 hold the steep ends of both branches near the edges (rows 2..145 and
  // 400..497); a stroke across would pass the middle rows.
  EXPECT_EQ(InkIn(QRect(472, 150, 6, 200)), 0);
  EXPECT_GT(InkIn(QRect(470, 2, 5, 98)), 0) << "the left branch runs up to the top edge";
  EXPECT_GT(InkIn(QRect(475, 400, 5, 98)), 0) << "the right branch comes from the bottom";
  EXPECT_GT(InkIn(QRect(200, 5, 100, 490)), 0);
  EXPECT_TRUE(Mirrored());
}

TEST_F(PlotTest, RootStartsOnTheAxis) {
  PlotCurve(QStringLiteral("SQRT(X)"));
  EXPECT_EQ(InkIn(QRect(2, 2, 248, 496)), 0) << "nothing left of 0";
  EXPECT_TRUE(Ink(250, 250)) << "starts on the x axis at 0";
  EXPECT_TRUE(Ink(350, 200)) << "(4, 2)";
  EXPECT_FALSE(tedit_u::Run.ScriptError) << "the last sample lies inside the domain";
}

TEST_F(PlotTest, LogarithmStartsAtTheBottomEdge) {
  PlotCurve(QStringLiteral("LN(X)"));
  EXPECT_EQ(InkIn(QRect(2, 2, 247, 496)), 0);
  EXPECT_TRUE(Ink(275, 250)) << "(1, 0)";
  EXPECT_GT(InkIn(QRect(250, 400, 3, 98)), 0) << "the curve comes up from the bottom edge";
}

TEST_F(PlotTest, LastSampleOutsideTheDomainLeavesTheError) {
  PlotCurve(QStringLiteral("SQRT(-X)"));
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_TRUE(Ink(150, 200)) << "(-4, 2)";
  EXPECT_EQ(InkIn(QRect(252, 2, 246, 496)), 0);
}

TEST_F(PlotTest, IntervalLimitsTheCurve) {
  Plot.PlotInterval = true;
  Plot.PlotA = -1;
  Plot.PlotB = 1;
  PlotCurve(QStringLiteral("X"));
  EXPECT_TRUE(Ink(250, 250));
  EXPECT_TRUE(Ink(270, 230)) << "(0.8, 0.8)";
  EXPECT_EQ(InkIn(QRect(2, 2, 221, 496)), 0) << "nothing left of -1";
  EXPECT_EQ(InkIn(QRect(277, 2, 220, 496)), 0) << "nothing right of 1";
  EXPECT_DOUBLE_EQ(Plot.PlotA, -1) << "kept while an interval is set";
}

// The first sample (15 at x = -10) lies above the window and the second is outside the domain:
// the curve "runs down to the axis" from a point off the picture. Only a segment with both ends
// inside the picture is drawn, so nothing appears (a wide pen would show it beside the frame).
TEST_F(PlotTest, NoSegmentFromAPointOffThePicture) {
  GraphicDraw.PenWidth = 9;
  PlotCurve(QStringLiteral("15*SQRT(-9.98-X)/SQRT(0.02)"));
  EXPECT_EQ(InkIn(QRect(2, 2, 20, 496)), 0);
  EXPECT_TRUE(Mirrored());
}

// A pixel far outside the picture is no failure: coordinates are clamped before they become
// integers, and a segment towards such a point is not drawn.
TEST_F(PlotTest, HugeMovedValuesAreClampedPixels) {
  PlotMovedFunction(QStringLiteral("X*1E15"), 0, 0, 0);
  EXPECT_FALSE(tedit_u::Run.ScriptError);
  EXPECT_EQ(InkIn(QRect(2, 2, 496, 496)), 0) << "every segment but the one through 0 is off";
  PlotMovedFunction(QStringLiteral("1E16"), 0, -1E16, 0);  // shifted back onto the axis
  EXPECT_TRUE(Ink(100, 250));
}

TEST_F(PlotTest, PlotKeepsX) {
  Var('X') = 3;
  PlotCurve(QStringLiteral("X^2"));
  EXPECT_EQ(Var('X'), 3);
}

TEST_F(PlotTest, PenWidthAndColour) {
  GraphicDraw.PenColor = pic::colors::Red;
  PlotCurve(QStringLiteral("0"));
  EXPECT_EQ(graphic.PixelAt(100, 250), pic::colors::Red);
  EXPECT_EQ(graphic.PixelAt(250, 0), pic::colors::Blue);
  EXPECT_EQ(graphic.Canvas().pen.color, pic::colors::Red) << "the pen returns to PenColor";
  EXPECT_EQ(graphic.Canvas().pen.width, GraphicDraw.PenWidth);
  EXPECT_TRUE(Mirrored());
}

TEST_F(PlotTest, DerivativeOfTheParabolaIsALine) {
  PlotDerivative(QStringLiteral("X^2/2"));  // f' = x
  EXPECT_TRUE(Ink(250, 250));
  EXPECT_TRUE(Ink(300, 200)) << "(2, 2)";
  EXPECT_TRUE(Ink(150, 350)) << "(-4, -4)";
  EXPECT_FALSE(Ink(300, 150)) << "(2, 4) belongs to f, not to f'";
  EXPECT_TRUE(Mirrored());
}

TEST_F(PlotTest, DerivativeParabolaVertexPixel) {
  PlotDerivative(QStringLiteral("X^3/3"));  // f' = x^2
  EXPECT_TRUE(Ink(250, 250)) << "the vertex at the origin";
  EXPECT_FALSE(Ink(250, 251));
  EXPECT_FALSE(Ink(250, 247));
  EXPECT_TRUE(Ink(300, 150)) << "(2, 4)";
  EXPECT_TRUE(Ink(200, 150)) << "(-2, 4)";
  EXPECT_TRUE(Mirrored());
}

TEST_F(PlotTest, DerivativePoleIsNotJoinedAcross) {
  // f' = 1/(x - 1.02): -50 at the sample 1.00 and 50 at 1.04, clamped to the two edges.
  PlotDerivative(QStringLiteral("LN(ABS(X-1.02))"));
  EXPECT_EQ(InkIn(QRect(275, 5, 2, 490)), 0);
  EXPECT_TRUE(Ink(300, int(250 - 25 / 0.98 + 0.5))) << "(2, 1/0.98) on the right branch";
  EXPECT_GT(InkIn(QRect(0, 5, 270, 490)), 0) << "the left branch is drawn";
  EXPECT_TRUE(Mirrored());
}

TEST_F(PlotTest, MovedGraph) {
  // y = 0 rotated by 90 degrees is the y axis; shifted by (2, 0) it is the line x = 2.
  PlotMovedFunction(QStringLiteral("0"), 2, 0, 90);
  EXPECT_TRUE(Ink(300, 100));
  EXPECT_TRUE(Ink(300, 400));
  EXPECT_FALSE(Ink(250, 250));
  EXPECT_EQ(InkIn(QRect(2, 250, 290, 1)), 0);
  EXPECT_TRUE(Mirrored());
}

TEST_F(PlotTest, RotateShiftPoint) {
  const Point2D r = RotateShiftPoint({1, 0}, 2, 3, 90);
  EXPECT_DOUBLE_EQ(r.x, 2);
  EXPECT_DOUBLE_EQ(r.y, 4);
  const Point2D s = RotateShiftPoint({1, 1}, 0, 0, 180);
  EXPECT_DOUBLE_EQ(s.x, -1);
  EXPECT_DOUBLE_EQ(s.y, -1);
}

}  // namespace
