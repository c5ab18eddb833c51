// The circle and conic drawings on the 515-pixel graphic with half width 10 (25.75 pixels per
// unit, the origin at pixel (258, 258)): sampled pixels and bounding boxes on the graphic, and
// the mirror equal to it after every command.

#include "mathscript/core/tedit_u_conics.h"
#include "tests/mathscript_core/conics_fixture.h"

#include <cmath>

namespace pic = platform::picture;

class ConicPixelsTest : public ConicTest {
 protected:
  // Runs the line outside a run and checks that it did not fail and kept both pictures equal.
  void Draw(const char* line) {
    SCOPED_TRACE(line);
    tedit_u::Run.ScriptError = false;
    RunLine(QString::fromLatin1(line));
    EXPECT_FALSE(tedit_u::Run.ScriptError);
    ExpectMirrored();
  }
  // The pixel of the world point at the angle (degrees) and distance r from (mx, my).
  static QPoint Polar(double mx, double my, double r, double degrees) {
    const double t = degrees * M_PI / 180;
    return Px(mx + r * std::cos(t), my + r * std::sin(t));
  }
};

TEST_F(ConicPixelsTest, CircleAboutItsCentre) {
  Plane('M', 0, 0);
  Draw("KRS(M,3)");
  // R = px(3) - px(0) = 335 - 258 = 77: the ellipse box 181..335, right and bottom exclusive.
  EXPECT_EQ(InkBox(), QRect(QPoint(181, 181), QPoint(334, 334)));
  EXPECT_TRUE(Black(181, 258));
  EXPECT_TRUE(Black(334, 258));
  EXPECT_TRUE(Black(258, 181));
  EXPECT_TRUE(Black(258, 334));
  // The centre mark (a cross without a label), nothing else inside.
  EXPECT_TRUE(Black(258, 258));
  EXPECT_TRUE(Black(255, 258));
  EXPECT_EQ(CountBlack(QRect(220, 220, 30, 30)), 0);
  for (double a : {30.0, 100.0, 225.0, 300.0}) EXPECT_TRUE(BlackNear(Polar(0, 0, 3, a))) << a;
}

TEST_F(ConicPixelsTest, NegativeRadiusDrawsTheSameCircle) {
  Plane('M', 1, -2);
  Draw("KRS(M,3)");
  const platform::picture::Bitmap positive = Snapshot();
  Clear();
  Draw("KRS(M,-3)");
  EXPECT_TRUE(graphic.Image() == positive.Image());
}

TEST_F(ConicPixelsTest, ZeroRadiusDrawsADot) {
  Plane('M', 0, 0);
  tedit_u::GraphicDraw.HidePoints = true;  // no centre mark
  Draw("KRS(M,0)");
  EXPECT_EQ(InkBox(), QRect(258, 258, 1, 1));
}

TEST_F(ConicPixelsTest, CircumcircleThroughTheThreeVertices) {
  Triangle(0, 0, 4, 0, 0, 3);
  Draw("KRU(A,B,C)");
  for (char v : {'A', 'B', 'C'}) {
    const tedit_u::Point2D p = PlanePoint(v);
    EXPECT_TRUE(BlackNear(Px(p.x, p.y))) << v;
  }
  // Centre (2, 1.5) at pixel (309, 219): the mark; radius 2.5 is 64 pixels (px(2.5) = 322).
  EXPECT_TRUE(Black(309, 219));
  EXPECT_EQ(InkBox(), QRect(QPoint(309 - 64, 219 - 64), QPoint(309 + 63, 219 + 63)));
}

TEST_F(ConicPixelsTest, IncircleTouchesTheSides) {
  Triangle(0, 0, 4, 0, 0, 3);
  Draw("KRI(A,B,C)");
  // Centre (1, 1) at pixel (283, 232), R = px(1) - px(0) = 25: the circle touches the sides
  // at (1, 0), (0, 1) and (1.6, 1.8) within the rounding of the centre and the radius.
  EXPECT_TRUE(Black(283, 232)) << "the centre mark";
  EXPECT_TRUE(BlackNear(Px(1, 0), 2));
  EXPECT_TRUE(BlackNear(Px(0, 1), 2));
  EXPECT_TRUE(BlackNear(Px(1.6, 1.8), 2)) << "the touching point on the hypotenuse";
  EXPECT_EQ(InkBox(), QRect(QPoint(283 - 25, 232 - 25), QPoint(283 + 24, 232 + 24)));
}

TEST_F(ConicPixelsTest, QuarterArc) {
  Plane('M', 0, 0);
  Draw("KBO(M,2,0,90)");
  // The square (-2, 2)..(2, -2) is the pixel box (206, 206)..(309, 309); the arc runs from
  // (309, 258) up to (258, 206) in the upper right quadrant only.
  const QRect box = InkBox();
  EXPECT_GE(box.left(), 256);
  EXPECT_EQ(box.right(), 308);
  EXPECT_EQ(box.top(), 206);
  EXPECT_LE(box.bottom(), 259);
  EXPECT_TRUE(BlackNear(Polar(0, 0, 2, 45)));
  EXPECT_FALSE(BlackNear(Polar(0, 0, 2, 135), 3));
  EXPECT_FALSE(Black(280, 258)) << "no radius";
}

TEST_F(ConicPixelsTest, QuarterSectorHasBothRadii) {
  Plane('M', 0, 0);
  Draw("KSE(M,2,0,90)");
  EXPECT_TRUE(BlackNear(Polar(0, 0, 2, 45)));
  EXPECT_TRUE(BlackNear(QPoint(280, 258))) << "the radius along the x axis";
  EXPECT_TRUE(BlackNear(QPoint(258, 230))) << "the radius along the y axis";
  EXPECT_FALSE(BlackNear(QPoint(280, 235), 3)) << "the clear brush leaves the inside white";
  const QRect box = InkBox();
  EXPECT_GE(box.left(), 256);
  EXPECT_LE(box.bottom(), 259);
}

TEST_F(ConicPixelsTest, SectorAcrossTheNegativeAxis) {
  Plane('M', 0, 0);
  Draw("KSE(M,2,90,270)");
  // The left half: counter-clockwise from the top to the bottom.
  EXPECT_TRUE(BlackNear(Polar(0, 0, 2, 180)));
  EXPECT_FALSE(BlackNear(Polar(0, 0, 2, 0), 3));
  const QRect box = InkBox();
  EXPECT_EQ(box.left(), 206);
  EXPECT_LE(box.right(), 260);
}

TEST_F(ConicPixelsTest, EllipticArc) {
  Plane('M', 0, 0);
  Draw("EBO(M,4,2,0,90)");
  // The rectangle (-4, 2)..(4, -2) is (154, 206)..(360, 309); the quarter from the positive x
  // direction to the positive y direction.
  const QRect box = InkBox();
  EXPECT_EQ(box.right(), 359);
  EXPECT_EQ(box.top(), 206);
  EXPECT_GE(box.left(), 256);
  EXPECT_LE(box.bottom(), 259);
  EXPECT_TRUE(BlackNear(Px(4 * std::cos(M_PI / 4), 2 * std::sin(M_PI / 4))))
      << "the ellipse point at parameter 45";
}

TEST_F(ConicPixelsTest, ArcThroughEndsOnTheRayThroughB) {
  Plane('M', 0, 0);
  Plane('A', 2, 0);
  Plane('B', 1, 1);
  Draw("BOG(M,A,B)");
  // From 0 to 45 degrees: B's direction, though B lies inside the circle of radius |MA| = 2.
  EXPECT_TRUE(BlackNear(Polar(0, 0, 2, 20)));
  EXPECT_TRUE(BlackNear(Polar(0, 0, 2, 40)));
  EXPECT_FALSE(BlackNear(Polar(0, 0, 2, 55), 2)) << "dividing B's offset by |MA| ends at 60";
  EXPECT_FALSE(BlackNear(Polar(0, 0, 2, 90), 2));
  EXPECT_TRUE(panelShown);
  EXPECT_TRUE(captionShown);
}

TEST_F(ConicPixelsTest, ArcThroughAPointOutsideTheCircle) {
  Plane('M', 1, 1);
  Plane('A', 1, 4);
  // |xC - xM| = 5 is beyond |MA| = 3: the ray through C at 0 degrees still ends the arc, which
  // runs from 90 counter-clockwise through 180 and 270 round to 360.
  Plane('C', 6, 1);
  Draw("BOG(M,A,C)");
  EXPECT_TRUE(BlackNear(Polar(1, 1, 3, 180)));
  EXPECT_TRUE(BlackNear(Polar(1, 1, 3, 300)));
  EXPECT_FALSE(BlackNear(Polar(1, 1, 3, 45), 2));
  EXPECT_EQ(InkBox().bottom(), Px(1, -2).y() - 1);
}

TEST_F(ConicPixelsTest, ArcThroughBelowTheCentre) {
  Plane('M', 0, 0);
  Plane('A', -3, 0);
  Plane('B', 0, -3);
  Draw("BOG(M,A,B)");
  // From 180 to 270: the lower left quarter.
  EXPECT_TRUE(BlackNear(Polar(0, 0, 3, 225)));
  EXPECT_FALSE(BlackNear(Polar(0, 0, 3, 315), 2));
  EXPECT_FALSE(BlackNear(Polar(0, 0, 3, 135), 2));
}

TEST_F(ConicPixelsTest, ArcOfRadiusZeroDrawsNothing) {
  Plane('M', 1, 1);
  Plane('A', 1, 1);
  Plane('B', 3, 3);
  Draw("BOG(M,A,B)");
  EXPECT_TRUE(InkBox().isEmpty());
}

TEST_F(ConicPixelsTest, RegularHexagonEdges) {
  Draw("RVE(6,5)");
  // Every vertex and the middle of every edge is on the outline; the centre is empty.
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(BlackNear(Polar(0, 0, 5, 60.0 * i))) << i;
    const double m = 5 * std::cos(M_PI / 6);
    EXPECT_TRUE(BlackNear(Polar(0, 0, m, 60.0 * i + 30))) << i;
  }
  EXPECT_FALSE(Black(258, 258));
  // (5, 0) to (-5, 0) across, 4.33 up and down: pixels 129..387 by 147..369.
  EXPECT_EQ(InkBox(), QRect(QPoint(Px(-5, 0).x(), Px(0, 4.330127).y()),
                            QPoint(Px(5, 0).x(), Px(0, -4.330127).y())));
}

TEST_F(ConicPixelsTest, PolygonVerticesBeyondTheTableAreDrawn) {
  Draw("RVE(250,9)");
  // Vertices 101..250 are not stored but drawn: the arc from 145 to 360 degrees.
  for (double a : {150.0, 200.0, 270.0, 330.0, 359.0})
    EXPECT_TRUE(BlackNear(Polar(0, 0, 9, a))) << a;
  EXPECT_TRUE(BlackNear(Polar(0, 0, 9, 90)));
}

TEST_F(ConicPixelsTest, Ellipse) {
  Draw("ELL(4,2)");
  // The vertices (+-4, 0) and (0, +-2); px(4) = 360.5 rounds to 360, px(-4) = 154.5 to 154.
  EXPECT_EQ(InkBox(), QRect(QPoint(154, 206), QPoint(360, 309)));
  EXPECT_TRUE(BlackNear(QPoint(154, 258)));
  EXPECT_TRUE(BlackNear(QPoint(360, 258)));
  EXPECT_TRUE(Black(258, 206));
  EXPECT_TRUE(Black(258, 309));
  EXPECT_TRUE(BlackNear(Px(4 * std::cos(1.0), 2 * std::sin(1.0))));
  EXPECT_FALSE(Black(258, 258));
  EXPECT_EQ(CountBlack(QRect(180, 240, 150, 36)), 0) << "nothing inside";
}

TEST_F(ConicPixelsTest, EllipseOfNegativeSemiAxisIsTheSame) {
  Draw("ELL(4,2)");
  const platform::picture::Bitmap positive = Snapshot();
  Clear();
  Draw("ELL(-4,-2)");
  EXPECT_TRUE(graphic.Image() == positive.Image());
}

TEST_F(ConicPixelsTest, HyperbolaBranchesStartOnTheCurve) {
  Draw("HYP(2,1)");
  // The vertices (2, 0) at pixel 309 and (-2, 0) at 206; nothing between the branches. The
  // right branch starts at its vertex; the left one ends there, on the pixel a line leaves out.
  EXPECT_TRUE(Black(309, 258));
  EXPECT_FALSE(Black(206, 258));
  EXPECT_TRUE(Black(206, 257));
  EXPECT_TRUE(Black(206, 259));
  EXPECT_EQ(CountBlack(QRect(212, 150, 91, 216)), 0);
  // At x = +-g the curve is at y = +-sqrt(96) / 2 = 4.90 (rows 132 and 384). The left branch
  // begins there, so the left border has no stroke from the x axis up to it.
  EXPECT_TRUE(BlackNear(Px(-10, 4.898979)));
  EXPECT_TRUE(BlackNear(Px(-10, -4.898979)));
  EXPECT_TRUE(BlackNear(Px(10, 4.898979)));
  EXPECT_EQ(CountBlack(QRect(0, 140, 2, 236)), 0);
  EXPECT_EQ(InkBox(), QRect(QPoint(0, Px(-10, 4.898979).y()), QPoint(514, Px(10, -4.898979).y())))
      << "the last column of the picture is 514";
  EXPECT_TRUE(BlackNear(Px(5, 0.5 * std::sqrt(21.0))));
  EXPECT_TRUE(BlackNear(Px(-5, -0.5 * std::sqrt(21.0))));
}

TEST_F(ConicPixelsTest, Parabola) {
  Draw("PAR(2)");
  // y^2 = 4x: the vertex at the origin, (1, +-2) and (9, +-6).
  EXPECT_TRUE(Black(258, 258));
  EXPECT_TRUE(BlackNear(Px(1, 2)));
  EXPECT_TRUE(BlackNear(Px(1, -2)));
  EXPECT_TRUE(BlackNear(Px(9, 6)));
  EXPECT_TRUE(BlackNear(Px(9, -6)));
  const QRect box = InkBox();
  EXPECT_EQ(box.left(), 258) << "nothing left of the vertex";
  EXPECT_EQ(box.right(), 514);
  EXPECT_EQ(box.top(), Px(10, std::sqrt(40.0)).y());
  EXPECT_EQ(CountBlack(QRect(300, 250, 200, 17)), 0) << "nothing along the axis";
}

TEST_F(ConicPixelsTest, ParabolaOfZeroIsTheHalfAxis) {
  Draw("PAR(0)");
  EXPECT_EQ(InkBox(), QRect(QPoint(258, 258), QPoint(514, 258)));
}

TEST_F(ConicPixelsTest, ConicsThroughPointsDrawTheirCurves) {
  Plane('A', 4, 0);
  Plane('B', 0, 2);
  Draw("EL2(A,B)");
  const platform::picture::Bitmap through = Snapshot();
  Clear();
  Draw("ELL(4,2)");
  EXPECT_TRUE(graphic.Image() == through.Image()) << "EL2 draws the ellipse of its a and b";
  Clear();
  Plane('P', 2, 2);
  Draw("PA1(P)");
  EXPECT_TRUE(BlackNear(Px(2, 2)));
  EXPECT_TRUE(BlackNear(Px(2, -2)));
  Clear();
  Plane('G', 2, 0);
  Plane('H', 4, 3);
  Draw("HY2(G,H)");
  EXPECT_TRUE(BlackNear(Px(4, 3)));
  EXPECT_TRUE(BlackNear(Px(-4, -3)));
}

TEST_F(ConicPixelsTest, TheCurvesUseThePresentPen) {
  Draw("PEN(3,2)");
  Draw("ELL(4,2)");
  EXPECT_EQ(graphic.PixelAt(258, 206), pic::colors::Red);
  EXPECT_EQ(graphic.PixelAt(258, 207), pic::colors::Red) << "3 pixels wide";
  EXPECT_EQ(mirror.PixelAt(258, 207), pic::colors::Red);
}

TEST_F(ConicPixelsTest, FailedConicsDrawNothing) {
  for (const char* line : {"ELL(0.01,2)", "HYP(10,1)", "HYP(12,1)"}) {
    SCOPED_TRACE(line);
    tedit_u::Run.ScriptError = false;
    RunLine(QString::fromLatin1(line));
    EXPECT_TRUE(tedit_u::Run.ScriptError);
    EXPECT_TRUE(InkBox().isEmpty());
  }
}

TEST_F(ConicPixelsTest, TinyHyperbolaStaysJoined) {
  // A step of a / 257 would take 2.6 million steps per pass; the pass is held to its limit and
  // is still one joined line from the vertex out of the picture (y = 10 at x = 0.01).
  Draw("HYP(0.001,1)");
  for (int y = 0; y < kSize; y += 16) EXPECT_TRUE(BlackNear(QPoint(258, y))) << y;
  EXPECT_EQ(CountBlack(QRect(270, 0, 245, 515)), 0);
  EXPECT_EQ(CountBlack(QRect(0, 0, 246, 515)), 0);
}
