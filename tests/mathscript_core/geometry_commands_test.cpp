// The plane geometry commands as script lines: their result lines, failures and counts, the
// panels they show and what they draw on the graphic and its mirror.

#include "mathscript/core/tedit_u_commands.h"
#include "mathscript/core/tedit_u_equations.h"
#include "mathscript/core/tedit_u_plots.h"
#include "tests/mathscript_core/geometry_fixture.h"

namespace {

using namespace tedit_u;
namespace pic = platform::picture;

// One script line with the result lines it must write, in their order.
struct LineCase {
  const char* line;
  QStringList results;
  const char* why;
};

// The tests set up points and variables, run one line and compare its results. ExpectResults is
// for lines that succeed, so lines that write a result and still set ScriptError, such as SGG with
// parallel lines, are checked by hand.
class GeometryCommandsTest : public GeometryTest {
 protected:
  // Each line's results outside a run, ScriptError clear after it, no box.
  void ExpectResults(std::initializer_list<LineCase> cases) {
    for (const LineCase& c : cases) {
      SCOPED_TRACE(c.line);
      SCOPED_TRACE(c.why);
      EXPECT_EQ(Fresh(c.line), c.results);
      EXPECT_FALSE(tedit_u::Run.ScriptError);
      ExpectMirrored();
    }
    // One check after the loop is enough, because boxes stay recorded until they are cleared.
    EXPECT_TRUE(Boxes().isEmpty());
  }
  // The line fails as a floating-point operation: no result, ScriptError, no box.
  void ExpectFails(const char* line) {
    SCOPED_TRACE(line);
    EXPECT_EQ(Fresh(line), QStringList{});
    // The missing box separates a failed calculation from a wrong count, which outside a run shows
    // one and leaves the flag clear.
    EXPECT_TRUE(tedit_u::Run.ScriptError);
    EXPECT_TRUE(Boxes().isEmpty());
  }
};

// --- measures --------------------------------------------------------------------------------

TEST_F(GeometryCommandsTest, Measures) {
  Plane('A', 0, 0);
  Plane('B', -1, -1);
  Plane('C', -1, 1);
  Plane('D', 3, 4);
  Plane('E', 1, 0);
  Plane('F', 0, 1);
  Plane('G', -2, 0);
  // STW takes the arcsine of the height difference over the length, so its result stays within -90
  // and 90 and does not tell left from right. WIN has its vertex in the middle argument.
  // FLA(D,A,E) is |3*0 - 4*1| / 2 = 2, and the order of the corners does not change its sign.
  ExpectResults({
      {"SWI(1)", R({"z = 45.00"}), "the angle of slope 1"},
      {"SWI(-1E20)", R({"z = -90.00"}), "a very steep slope"},
      {"STW(A,B)", R({"z = -45.00"}), "B left of A gives its mirror image's angle"},
      {"STW(A,C)", R({"z = 45.00"}), "up and left"},
      {"STW(A,A)", R({"z = 0.00"}), "equal points"},
      {"STW(A,D)", R({"z = 53.13"}), "arcsin(4/5)"},
      {"LNG(A,D)", R({"z = 5.00"}), "length"},
      {"LNG(0,0,3,4)", R({"z = 5.00"}), "points written as numbers"},
      {"WIN(E,A,F)", R({"z = 90.00"}), "a right angle"},
      {"WIN(E,A,G)", R({"z = 180.00"}), "a straight angle"},
      {"WIN(E,A,E)", R({"z = 0.00"}), "both legs the same"},
      {"FLA(E,A,F)", R({"z = 0.50"}), "half the unit square"},
      {"FLA(D,A,E)", R({"z = 2.00"}), "base 1, height 4"},
      {"FLA(F,A,E)", R({"z = 0.50"}), "never negative"},
  });
}

TEST_F(GeometryCommandsTest, CollinearPointsGiveAZeroAngleAndArea) {
  // (0.1, 0.3) and (0.3, 0.9) lie on one ray from the origin; rounding makes the quotient of
  // the scalar product and the two lengths just larger than 1.
  Plane('A', 0.1, 0.3);
  Plane('B', 0, 0);
  Plane('C', 0.3, 0.9);
  // The scalar product is 0.03 + 0.27 = 0.3 and so is the product of the lengths, up to rounding.
  // The arccosine of anything above 1 is NaN, so the quotient has to be limited before it is used.
  ExpectResults({
      {"WIN(A,B,C)", R({"z = 0.00"}), "the cosine held at 1"},
      {"FLA(A,B,C)", R({"z = 0.00"}), "no area"},
  });
}

// Two equal points leave a leg of length 0, and there is no direction to divide by. FLA fails as
// well, although three distinct points on one line give it the area 0.
TEST_F(GeometryCommandsTest, DegenerateFiguresFail) {
  Plane('A', 1, 1);
  Plane('B', 1, 1);
  Plane('C', 3, 0);
  ExpectFails("WIN(A,B,C)");
  ExpectFails("FLA(C,B,A)");
  ExpectFails("SYM(A,B,C)");
  ExpectFails("STP(A,B,2)");
}

TEST_F(GeometryCommandsTest, MeasureCountsAreCheckedOutsideARunOnly) {
  Plane('A', 0, 0);
  EXPECT_EQ(Fresh("LNG(A)"), QStringList{});
  EXPECT_EQ(Boxes(), QStringList{kEval});
  // Without this the box of the call above would still be there for the last check.
  ClearBoxes();
  // Inside a run the command goes on with what stands in the list: A and then the old entries.
  Values.NumList[3] = 3;
  Values.NumList[4] = 4;
  // A fills places 1 and 2 with 0, and the old 3 and 4 behind it act as the second point, hence
  // length 5. MOD and the other commands with strict counts set ScriptError in this situation.
  EXPECT_EQ(Fresh("LNG(A)", Mode::InRun), R({"z = 5.00"}));
  EXPECT_FALSE(tedit_u::Run.ScriptError);
  EXPECT_TRUE(Boxes().isEmpty());
}

// --- constructed points ----------------------------------------------------------------------

TEST_F(GeometryCommandsTest, ConstructedPoints) {
  Plane('A', 0, 0);
  Plane('B', 3, 4);
  Plane('C', 2, 4);
  Plane('D', 3, 0);
  Plane('E', 0, 3);
  Plane('R', 99, 99);
  Var('R') = 10;
  // The point R is a decoy: the third item of STP is a length and takes the variable. AB is 5
  // long, so 10 gives twice (3, 4) and 2.5 gives half of it.
  ExpectResults({
      {"STP(A,B,r)", R({"= Z(6.00,8.00)"}), "the variable r, not the point R"},
      {"STP(A,B,2.5)", R({"= Z(1.50,2.00)"}), "a number"},
      {"HAP(A,C)", R({"= Z(1.00,2.00)"}), "the midpoint"},
      {"SWP(A,D,E)", R({"= Z(1.00,1.00)"}), "the centroid"},
  });
}

TEST_F(GeometryCommandsTest, MidpointAndCentroidIn3D) {
  Space('A', 0, 0, 0);
  Space('B', 2, 4, 6);
  Space('C', 1, 2, 3);
  // With Is3D set, the same commands read three coordinates for each point and write three, so two
  // points need six values.
  Values.Is3D = true;
  ExpectResults({
      {"HAP(A,B)", R({"= Z(1.00,2.00,3.00)"}), "3-D midpoint"},
      {"SWP(A,B,C)", R({"= Z(1.00,2.00,3.00)"}), "3-D centroid"},
  });
  EXPECT_EQ(Fresh("HAP(A)"), QStringList{});
  EXPECT_EQ(Boxes(), QStringList{kEval}) << "three values are no two 3-D points";
}

TEST_F(GeometryCommandsTest, ImagesOfAPointAreWrittenAsP) {
  Plane('P', 1, 2);
  Plane('Q', 3, 1);
  Plane('A', 0, 0);
  Plane('B', 1, 1);
  Plane('U', 1, 0);
  Plane('V', 1, 5);
  Plane('M', 2, 2);
  Plane('Z', 1, 1);
  Var('A') = 1;
  Var('B') = -2;
  Var('K') = 1.5;
  Var('W') = 90;
  // A and B exist both as points and as variables, and the place in the argument list decides
  // which is read: SPI takes the points, SCH the numbers 1 and -2. In the axis x = 1 the point (3,
  // 1) goes to 2*1 - 3 = -1. About Z the offset (2, 0) turns into (0, 2), which gives (1, 3).
  ExpectResults({
      {"SPI(P,A,B)", R({"= P(2.00,1.00)"}), "in the diagonal"},
      {"SPI(Q,U,V)", R({"= P(-1.00,1.00)"}), "in a vertical axis, named Q, written as P"},
      {"STR(M,A,k)", R({"= P(3.00,3.00)"}), "scaled by the variable k"},
      {"SCH(P,a,b)", R({"= P(2.00,0.00)"}), "shifted by the variables a and b"},
      {"DRE(Q,Z,w)", R({"= P(1.00,3.00)"}), "a quarter turn about Z"},
      {"DRE(Q,Z,-90)", R({"= P(1.00,-1.00)"}), "clockwise"},
  });
  EXPECT_TRUE(panelShown);
  EXPECT_TRUE(captionShown);
}

TEST_F(GeometryCommandsTest, TheImageLineMovesPointPInARun) {
  // The mark checked at the end comes from this hook, so it must be set before the run.
  Hooks.DrawDefinedPoint = DrawDefinedPointMark;
  const QStringList lines =
      RunAll({QStringLiteral("P(1,2)"), QStringLiteral("SCH(P,3,4)"), QStringLiteral("X(0,0)")});
  // Result lines are inserted below their command and become part of the script. The run then
  // reaches "= P(4.00,6.00)" as a definition of P, which is how P moves.
  EXPECT_EQ(lines[2], QStringLiteral("    = P(4.00,6.00)"));
  EXPECT_EQ(PlanePoint('P').x, 4);
  EXPECT_EQ(PlanePoint('P').y, 6);
  // The graphic was shown by SCH, so the result line marks P.
  const QPoint p = GraphWorldToPixel(4, 6);
  // The strip is one pixel high and seven wide, centred on P. More than four black pixels in it
  // are the horizontal arm of a mark, not a stray dot.
  EXPECT_GT(Count(graphic, pic::colors::Black, QRect(p.x() - 3, p.y(), 7, 1)), 4);
  ExpectMirrored();
}

TEST_F(GeometryCommandsTest, ConstructionCountsAreCheckedOutsideARunOnly) {
  Plane('A', 0, 0);
  Plane('B', 3, 4);
  for (const char* line : {"STP(A,B)", "SCH(A,1)", "DRE(A,B)", "STR(A,B,1,2)", "SPI(A,B)"}) {
    SCOPED_TRACE(line);
    ClearBoxes();
    EXPECT_EQ(Fresh(line), QStringList{});
    EXPECT_EQ(Boxes(), QStringList{kEval});
  }
  ClearBoxes();
  // Only the number of result lines is checked, since the missing second shift comes from whatever
  // the list held before.
  EXPECT_EQ(Fresh("SCH(A,1)", Mode::InRun).size(), 1) << "a run goes on";
  EXPECT_TRUE(Boxes().isEmpty());
}

// --- lines -----------------------------------------------------------------------------------

TEST_F(GeometryCommandsTest, LineReports) {
  Plane('A', 0, 1);
  Plane('B', 2, 2);
  Plane('C', 1, 0);
  Plane('D', 1, 3);
  Plane('E', 0, 4);
  Plane('O', 0, 0);
  Plane('F', 4, 4);
  Plane('G', 2, 3);
  Plane('H', 4, 0);
  Plane('I', 2, 0);
  Plane('J', 0, 2);
  // A vertical line has no slope, and 10000000000 is reported for both k and d in its place. LOT
  // adds the foot S and the distance z: from (0, 4) onto y = x the foot is (2, 2) and the distance
  // is the root of 8, 2.83. Equal points, which give no direction, still get a definite report
  // instead of a failure.
  ExpectResults({
      {"GER(A,B)", R({"y = 0.50 * x + 1.00", "k = 0.50", "d = 1.00"}), "a slanted line"},
      {"GER(C,D)", R({"x = 1.00", "k = 10000000000", "d = 10000000000"}), "vertical"},
      {"GER(C,C)", R({"x = 1.00", "k = 10000000000", "d = 10000000000"}), "equal points"},
      {"LOT(E,O,F)",
       R({"y = -1.00 * x + 4.00", "k = -1.00", "d = 4.00", "= S(2.00,2.00)", "z = 2.83"}),
       "onto a slanted line"},
      {"LOT(G,O,H)",
       R({"x = 2.00", "k = 10000000000", "d = 10000000000", "= S(2.00,0.00)", "z = 3.00"}),
       "onto a horizontal line"},
      {"LOT(G,O,J)",
       R({"y = 0.00 * x + 3.00", "k = 0.00", "d = 3.00", "= S(0.00,3.00)", "z = 2.00"}),
       "onto a vertical line"},
      {"LOT(G,O,O)",
       R({"x = 2.00", "k = 10000000000", "d = 10000000000", "= S(2.00,0.00)", "z = 3.00"}),
       "B = C is taken as horizontal"},
      {"SSM(O,H)", R({"x = 2.00", "k = 10000000000", "d = 10000000000", "= Z(2.00,0.00)"}),
       "bisector of a horizontal segment"},
      {"SSM(O,F)", R({"y = -1.00 * x + 4.00", "k = -1.00", "d = 4.00", "= Z(2.00,2.00)"}),
       "bisector of a slanted segment"},
      {"SSM(O,J)", R({"y = 0.00 * x + 1.00", "k = 0.00", "d = 1.00", "= Z(0.00,1.00)"}),
       "bisector of a vertical segment"},
      {"SYM(I,O,J)", R({"y = 1.00 * x + 0.00", "k = 1.00", "d = 0.00"}), "the angle bisector"},
      {"SYM(I,O,H)", R({"y = 0.00 * x + 0.00", "k = 0.00", "d = 0.00"}), "both legs the same"},
  });
  // SSM is run again because the SYM lines above it have used the number list since. The two
  // points occupy places 1 to 4 and the midpoint follows in 5 and 6.
  Fresh("SSM(O,F)");
  EXPECT_EQ(NumArg(5), 2) << "SSM keeps the midpoint in the number list";
  EXPECT_EQ(NumArg(6), 2);
}

TEST_F(GeometryCommandsTest, VerticalAngleBisector) {
  Plane('A', 1, 1);
  Plane('B', 0, 0);
  Plane('C', -1, 1);
  Plane('D', -3, 0);
  Plane('E', 3, 0);
  // The bisector follows the sum of the two unit vectors from B. For A and C their x parts cancel;
  // for D and E the whole sum is zero, and the vertical line is still the right answer because it
  // is perpendicular to both legs.
  ExpectResults({
      {"SYM(A,B,C)", R({"x = 0.00", "k = 10000000000", "d = 10000000000"}), "ux is 0"},
      {"SYM(D,B,E)", R({"x = 0.00", "k = 10000000000", "d = 10000000000"}), "opposite legs"},
  });
}

TEST_F(GeometryCommandsTest, LinesAtAnAngle) {
  Plane('A', 0, 0);
  Plane('B', 1, 0);
  Plane('C', 1, 1);
  Plane('D', 2, 1);
  Plane('E', 1, 5);
  Var('W') = 45;
  // The line goes through the first point, and w is added to the angle of AB. GWG(C,D,135) has the
  // slope tan(135) = -1 through (1, 1), so d = 1 + 1 = 2. GWG writes a capital X where GER writes
  // a small one, and the comparison is exact.
  ExpectResults({
      {"GWG(A,B,45)", R({"y = 1.00 * X + 0.00", "k = 1.00", "d = 0.00"}), "45 degrees"},
      {"GWG(A,B,w)", R({"y = 1.00 * X + 0.00", "k = 1.00", "d = 0.00"}), "the variable w"},
      {"GWG(C,D,90)", R({"X = 1.00", "k = 10000000000", "d = 10000000000"}), "vertical"},
      {"GWG(C,D,135)", R({"y = -1.00 * X + 2.00", "k = -1.00", "d = 2.00"}), "past vertical"},
      {"GWG(C,E,90)", R({"y = 0.00 * X + 1.00", "k = 0.00", "d = 1.00"}),
       "a vertical AB turned by 90"},
  });
}

TEST_F(GeometryCommandsTest, LinesAtAnAngleAreVerticalEvery180Degrees) {
  // -90 and 270 give the same direction as 90: the vertical report, not a slope of 1.6E16.
  Plane('C', 1, 1);
  Plane('D', 2, 1);
  Plane('E', 1, 5);
  // What counts is the sum of both angles: CE already stands at 90 degrees, so 180 more gives 270,
  // again vertical.
  ExpectResults({
      {"GWG(C,D,-90)", R({"X = 1.00", "k = 10000000000", "d = 10000000000"}), "-90"},
      {"GWG(C,D,270)", R({"X = 1.00", "k = 10000000000", "d = 10000000000"}), "270"},
      {"GWG(C,D,-270)", R({"X = 1.00", "k = 10000000000", "d = 10000000000"}), "-270"},
      {"GWG(C,E,180)", R({"X = 1.00", "k = 10000000000", "d = 10000000000"}),
       "vertical AB turned by 180"},
  });
}

// The angle 0 is refused outside a run and accepted inside one, so the same line has two different
// outcomes.
TEST_F(GeometryCommandsTest, LineAtAngleZero) {
  Plane('A', 0, 0);
  Plane('B', 2, 1);
  EXPECT_EQ(Fresh("GWG(A,B,0)"), QStringList{});
  EXPECT_EQ(Boxes(), QStringList{kEval}) << "w = 0 outside a run";
  ClearBoxes();
  EXPECT_EQ(Fresh("GWG(A,B,0)", Mode::InRun), R({"y = 0.50 * X + 0.00", "k = 0.50", "d = 0.00"}))
      << "inside a run the line AB itself";
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(GeometryCommandsTest, IntersectionOfTwoLines) {
  Var('A') = 1;
  Var('B') = 0;
  // The items are slope and intercept of the first line, then of the second. Formulas are
  // evaluated here, though MOD refuses 2*a: 2x + 0.5 = 3 gives x = 1.25.
  ExpectResults({
      {"SGG(1,0,-1,2)", R({"= S(1.00,1.00)"}), "crossing lines"},
      {"SGG(a,b,-1,2)", R({"= S(1.00,1.00)"}), "variables"},
      {"SGG(2*a,1/2,0,3)", R({"= S(1.25,3.00)"}), "formulas"},
  });
  // Parallel lines give a result line and ScriptError together, with no box. Equal lines are
  // treated the same way, although they share every point.
  EXPECT_EQ(Fresh("SGG(2,1,2,3)"), R({"= Kein Schnittpunkt"}));
  EXPECT_TRUE(tedit_u::Run.ScriptError) << "parallel lines";
  EXPECT_EQ(Fresh("SGG(2,1,2,1)"), R({"= Kein Schnittpunkt"}));
  EXPECT_TRUE(tedit_u::Run.ScriptError) << "equal lines";
  EXPECT_TRUE(Boxes().isEmpty());
}

// Unlike LNG, SGG does not carry on inside a run with an item it cannot use: it writes nothing and
// sets ScriptError.
TEST_F(GeometryCommandsTest, IntersectionItemsThatDoNotEvaluateAreReported) {
  // Evaluated as 0 the item would give the point (1, 1) as if it were the answer.
  EXPECT_EQ(Fresh("SGG(1,1/0,-1,2)"), QStringList{});
  EXPECT_EQ(Boxes(), QStringList{kEval});
  ClearBoxes();
  EXPECT_EQ(Fresh("SGG(1,0,-1,2+)", Mode::InRun), QStringList{});
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_TRUE(Boxes().isEmpty());
  EXPECT_EQ(Fresh("SGG(1,0,-1)"), QStringList{});
  EXPECT_EQ(Boxes(), QStringList{kEval}) << "three items";
}

// --- drawing ---------------------------------------------------------------------------------

TEST_F(GeometryCommandsTest, GerDrawsItsMarksAndTheLineOnBothPictures) {
  Plane('A', 0, 1);
  Plane('B', 2, 2);
  Fresh("GER(A,B)");
  ExpectMirrored();
  // The four points lie on y = 0.5 * x + 1. Looking one unit higher as well shows that the ink
  // belongs to the line and not to something that covers the area.
  for (const Point2D& p : {Point2D{-8, -3}, Point2D{-4, -1}, Point2D{5, 3.5}, Point2D{9, 5.5}}) {
    EXPECT_GT(InkNear(p.x, p.y), 0) << p.x;
    EXPECT_EQ(InkNear(p.x, p.y + 1), 0) << p.x;
  }
  // The marks: crosses of 2 pixels' width reaching 3 pixels from the point.
  for (const Point2D& p : {Point2D{0, 1}, Point2D{2, 2}}) {
    const QPoint px = GraphWorldToPixel(p.x, p.y);
    EXPECT_EQ(graphic.PixelAt(px.x(), px.y() - 3), pic::colors::Black);
    EXPECT_EQ(graphic.PixelAt(px.x(), px.y() + 3), pic::colors::Black);
  }
  // The line runs from edge to edge.
  EXPECT_EQ(Box(graphic, pic::colors::Black, Inner()).left(), 2);
  // Columns 2 and kSize - 3 are equally far from the two edges, so the line reaches both borders
  // of the inner area.
  EXPECT_EQ(Box(graphic, pic::colors::Black, Inner()).right(), kSize - 3);
}

TEST_F(GeometryCommandsTest, LinesArePlottedAsFunctions) {
  // Plotted as FUN plots a curve: within FUN's interval only, and the blue frame drawn again.
  Plane('A', 0, 1);
  Plane('B', 2, 2);
  Plot.PlotInterval = true;
  Plot.PlotA = -2;
  Plot.PlotB = 4;
  Fresh("GER(A,B)");
  // Plot is shared state; left as it is, the interval would also cut the curves of later tests.
  Plot = {};
  ExpectMirrored();
  EXPECT_GT(InkNear(-1, 0.5), 0);
  EXPECT_GT(InkNear(3, 2.5), 0);
  EXPECT_EQ(InkNear(-6, -2), 0) << "left of the interval";
  EXPECT_EQ(InkNear(7, 4.5), 0) << "right of the interval";
  // Plotting the line could paint over the border, so the frame is checked at the left and at the
  // bottom.
  EXPECT_EQ(graphic.PixelAt(1, 100), pic::colors::Blue);
  EXPECT_EQ(graphic.PixelAt(100, kSize - 1), pic::colors::Blue);
}

TEST_F(GeometryCommandsTest, GerDrawsAVerticalLine) {
  Plane('A', 1, 0);
  Plane('B', 1, 3);
  // PEN takes the width and then the colour: 1 pixel, red. The red separates the line from the
  // marks, which stay black whatever the pen is.
  RunLine(QStringLiteral("PEN(1,2)"));
  Fresh("GER(A,B)");
  ExpectMirrored();
  const int x = GraphWorldToPixel(1, 0).x();
  // Away from the marks the red line is one pixel wide from the top to the bottom.
  // Drawn upward from the bottom: the end pixel in row 0 is not painted.
  EXPECT_EQ(Box(graphic, pic::colors::Red, QRect(0, 0, kSize, 200)), QRect(x, 1, 1, 199));
  // This strip is red from its first row to its last, so the vertical line has no gap at the lower
  // end.
  EXPECT_EQ(Box(graphic, pic::colors::Red, QRect(0, 400, kSize, 115)), QRect(x, 400, 1, 115));
  EXPECT_EQ(graphic.PixelAt(GraphWorldToPixel(1, 0).x() - 3, GraphWorldToPixel(1, 0).y()),
            pic::colors::Black)
      << "the mark of A in the point colour";
}

TEST_F(GeometryCommandsTest, LinesAreDrawnFromExactCoefficients) {
  // With no decimals the report reads y = 0 * x + 2; the line drawn still passes through A
  // and B, not along y = 2.
  zunkal_u::Format.Decimals = 0;
  zunkal_u::Format.NumWidth = 3;
  Plane('A', 0, 2.4);
  Plane('B', 5, 4.4);
  Plane('C', 4, -2);
  Plane('D', 5, 0);
  EXPECT_EQ(Fresh("GER(A,B)"), R({"y = 0 * x + 2", "k = 0", "d = 2"}));
  // The exact line is y = 0.4 * x + 2.4, which gives -3.2 + 2.4 = -0.8 at x = -8 and 5.6 at x = 8.
  // Drawn from the rounded report it would lie at y = 2 in both places.
  EXPECT_GT(InkNear(-8, -0.8), 0);
  EXPECT_GT(InkNear(8, 5.6), 0);
  EXPECT_EQ(InkNear(-8, 2), 0);
  EXPECT_EQ(InkNear(8, 2), 0);
  ExpectMirrored();

  // KOR draws the coordinate system anew, so that the ink of the line before cannot satisfy the
  // next checks.
  RunLine(QStringLiteral("KOR(10,0)"));
  // The perpendicular from C onto AB: slope -2.5, through C (the report: -3 and 8).
  Fresh("LOT(C,A,B)");
  // The exact perpendicular is y = -2.5 * x + 8, so -4.5 at x = 5. With the rounded slope -3 it
  // would be -7 there.
  EXPECT_GT(InkNear(5, -4.5), 0);
  EXPECT_GT(InkNear(2, 3), 0);

  RunLine(QStringLiteral("KOR(10,0)"));
  Fresh("SSM(A,B)");  // through (2.5, 3.4) with slope -2.5
  EXPECT_GT(InkNear(4, -0.35), 0);
  EXPECT_GT(InkNear(2, 4.65), 0);

  RunLine(QStringLiteral("KOR(10,0)"));
  Fresh("GWG(D,A,30)");
  // The same sum of angles as in GWG: DA falls at about -25.6 degrees, and 30 more leaves about
  // 4.4 degrees, a slope near 0.076. Rounded to no decimals the line would run along the x axis,
  // about one unit away from the ink expected at x = -9.
  const double k = std::tan((std::atan(-2.4 / 5) * 180 / M_PI + 30) * M_PI / 180);
  EXPECT_GT(InkNear(-9, k * (-9 - 5)), 0);
  EXPECT_GT(InkNear(9, k * (9 - 5)), 0);
  ExpectMirrored();
}

TEST_F(GeometryCommandsTest, RecDrawsTheOutlineOnBothPictures) {
  Plane('A', -5, -5);
  Plane('C', 5, 5);
  EXPECT_EQ(Fresh("REC(A,C)"), QStringList{});
  ExpectMirrored();
  // Pixel rows grow downwards, so the top left corner combines the column of A with the row of C.
  const QPoint a = GraphWorldToPixel(-5, -5), c = GraphWorldToPixel(5, 5);
  // Right and bottom edges are exclusive.
  EXPECT_EQ(Box(graphic, pic::colors::Black, Inner()),
            QRect(QPoint(a.x(), c.y()), QPoint(c.x() - 1, a.y() - 1)));
  EXPECT_EQ(graphic.PixelAt(a.x(), 258), pic::colors::Black);
  EXPECT_EQ(graphic.PixelAt(c.x() - 1, 258), pic::colors::Black);
  EXPECT_EQ(graphic.PixelAt(258, c.y()), pic::colors::Black);
  EXPECT_EQ(graphic.PixelAt(258, 258), pic::colors::White) << "the brush is clear";
  EXPECT_EQ(graphic.PixelAt(a.x() + 1, 258), pic::colors::White);

  // The present pen: three pixels wide and blue; corners in either order.
  RunLine(QStringLiteral("KOR(10,0)"));
  RunLine(QStringLiteral("PEN(3,4)"));
  // The corners are given in the opposite order and must yield the same rectangle. The wide pen is
  // centred on the edge, so it covers one pixel on each side of it and the second pixel inside
  // stays white.
  Fresh("REC(C,A)");
  ExpectMirrored();
  EXPECT_EQ(graphic.PixelAt(a.x() - 1, 258), pic::colors::Blue);
  EXPECT_EQ(graphic.PixelAt(a.x() + 1, 258), pic::colors::Blue);
  EXPECT_EQ(graphic.PixelAt(a.x() + 2, 258), pic::colors::White);
  // No black at all also shows that KOR itself leaves none in the inner area; the bounding boxes
  // of black ink in these tests depend on that.
  EXPECT_EQ(Count(graphic, pic::colors::Black, Inner()), 0);
}

// --- polyline --------------------------------------------------------------------------------

class PolylineTest : public GeometryCommandsTest {
 protected:
  // An open path with a right angle: 4 to the right, then 3 up. The points lie in A, B and C, so
  // the images of the whole path are lettered from D.
  PolylineTest() {
    Plane('A', 0, 0);
    Plane('B', 4, 0);
    Plane('C', 4, 3);
  }
};

TEST_F(PolylineTest, LinStoresAndDrawsThePolyline) {
  EXPECT_EQ(Fresh("LIN(A,B,C)"), QStringList{});
  EXPECT_TRUE(Poly.PolylineStored);
  // Entry 0 counts coordinates, not vertices: three points give 6, and the pairs follow from entry
  // 1.
  EXPECT_EQ(Poly.PolyList[0], 6);
  const double want[] = {0, 0, 4, 0, 4, 3};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Poly.PolyList[size_t(i + 1)], want[i]) << i;
  ExpectMirrored();
  EXPECT_GT(InkNear(2, 0), 0);
  EXPECT_GT(InkNear(4, 1.5), 0);
  // (2, 1.5) is the middle of the segment from C back to A, which would be inked if the path were
  // closed.
  EXPECT_EQ(InkNear(2, 1.5), 0) << "not closed";
  // A to B along the bottom, B up to C, the end pixel at C not painted.
  const QPoint a = GraphWorldToPixel(0, 0), b = GraphWorldToPixel(4, 0);
  const QPoint c = GraphWorldToPixel(4, 3);
  EXPECT_EQ(Box(graphic, pic::colors::Black, Inner()),
            QRect(QPoint(a.x(), c.y() + 1), QPoint(b.x(), a.y())));
  EXPECT_FALSE(panelShown) << "LIN shows no panel";
}

// Inside a run the odd count is accepted and stored as it is: two coordinates of A and the single
// 5 give 3.
TEST_F(PolylineTest, LinCountsAreCheckedOutsideARunOnly) {
  EXPECT_EQ(Fresh("LIN(A,5)"), QStringList{});
  EXPECT_EQ(Boxes(), QStringList{kEval}) << "an odd count";
  EXPECT_FALSE(Poly.PolylineStored);
  ClearBoxes();
  Fresh("LIN(A,5)", Mode::InRun);
  EXPECT_TRUE(Boxes().isEmpty());
  EXPECT_TRUE(Poly.PolylineStored) << "inside a run it is stored";
  EXPECT_EQ(Poly.PolyList[0], 3);
}

// A transformation uses up the polyline: it clears PolylineStored, and a further one needs a new
// LIN. The coordinates stay in the list, so the flag alone decides whether anything happens.
TEST_F(PolylineTest, TranslationLettersTheNewVerticesOnAndRunsOnce) {
  Fresh("LIN(A,B,C)");
  RunLine(QStringLiteral("KOR(10,0)"));
  // The commands so far may have set these flags; cleared here, they can only come from NSC.
  panelShown = captionShown = false;
  EXPECT_EQ(Fresh("NSC(1,2)"), R({"= D(1.00,2.00)", "= E(5.00,2.00)", "= F(5.00,5.00)"}));
  EXPECT_FALSE(Poly.PolylineStored);
  EXPECT_TRUE(panelShown);
  EXPECT_TRUE(captionShown);
  ExpectMirrored();
  EXPECT_GT(InkNear(3, 2), 0);
  EXPECT_GT(InkNear(5, 3.5), 0);
  EXPECT_EQ(InkNear(2, 0), 0) << "the original is not drawn again";
  EXPECT_EQ(Poly.PolyList[3], 4) << "the stored list is left as it was";

  // A second translation that ran anyway would add ink at new places, so the whole picture is
  // compared and not just the result lines.
  const pic::Bitmap before = Snapshot();
  EXPECT_EQ(Fresh("NSC(1,2)"), QStringList{}) << "a second transformation does nothing";
  EXPECT_TRUE(graphic.Image() == before.Image());
  EXPECT_EQ(Fresh("NSC(1)"), QStringList{});
  EXPECT_TRUE(Boxes().isEmpty()) << "nothing is even checked without a stored polyline";
}

// Lettering starts after the number of different vertices. The path has four vertices, but the
// last equals the first, so three letters are taken and the images run from D to G, the closing
// one included. A quarter turn sends (4, 0) to (0, 4) and (4, 3) to (-3, 4).
TEST_F(PolylineTest, ClosedPolylineGivesTheClosingVertexALetter) {
  Var('W') = 90;
  Fresh("LIN(A,B,C,A)");
  EXPECT_EQ(Fresh("NDR(A,w)"),
            R({"= D(0.00,0.00)", "= E(0.00,4.00)", "= F(-3.00,4.00)", "= G(0.00,0.00)"}));
  // The rotation has used up the stored polyline, so it is entered again.
  Fresh("LIN(A,B,C,A)");
  EXPECT_EQ(Fresh("NST(A,2)"),
            R({"= D(0.00,0.00)", "= E(8.00,0.00)", "= F(8.00,6.00)", "= G(0.00,0.00)"}));
}

TEST_F(PolylineTest, ReflectionInAnAxisShowsOnlyTheGraphic) {
  Plane('U', 0, 0);
  Plane('V', 0, 5);
  Fresh("LIN(A,B,C)");
  EXPECT_EQ(Fresh("NSP(U,V)"), R({"= D(0.00,0.00)", "= E(-4.00,0.00)", "= F(-4.00,3.00)"}));
  EXPECT_TRUE(panelShown);
  EXPECT_FALSE(captionShown);
  ExpectMirrored();
  EXPECT_GT(InkNear(-4, 1.5), 0);
  Plane('W', 5, 5);
  // Two vertices take the letters A and B, so the images begin at C. Reflection in the diagonal
  // swaps the coordinates: (4, 3) becomes (3, 4).
  Fresh("LIN(B,C)");
  EXPECT_EQ(Fresh("NSP(U,W)"), R({"= C(0.00,4.00)", "= D(3.00,4.00)"}))
      << "in the diagonal; two vertices lettered from C";
}

TEST_F(PolylineTest, TransformationCountsAreChecked) {
  for (const char* line : {"NSC(1,2,3)", "NDR(A)", "NSP(U)", "NST(A,2,3)"}) {
    SCOPED_TRACE(line);
    // Storing the path again gives every line the same start; without a stored polyline the count
    // would not be checked and no box would appear.
    Fresh("LIN(A,B,C)");
    ClearBoxes();
    EXPECT_EQ(Fresh(line), QStringList{});
    EXPECT_EQ(Boxes(), QStringList{kEval});
    EXPECT_TRUE(Poly.PolylineStored) << "a reported transformation leaves the polyline";
  }
}

// LIN is needed first because it sets PolylineStored. QUA then replaces the start of the list and
// leaves the flag, so NST takes the roots for a path. One vertex that counts as closed leaves 1 -
// 1 = 0 letters taken, hence A.
TEST_F(PolylineTest, SolversShareTheList) {
  Fresh("LIN(A,B,C)");
  Fresh("QUA(1,0,-1)");
  // QUA left count 2 and the solutions 1 and -1: one vertex (1, -1), which is its own first
  // and last vertex, so its letter is A.
  EXPECT_EQ(Fresh("NST(O,2)"), R({"= A(2.00,-2.00)"}));
}

// The result lines of NSC are executed as definitions when the run reaches them. C already held
// (4, 3) from the fixture, so finding (1, 3) there proves that it was overwritten; D is the image
// of B.
TEST_F(PolylineTest, ARunDefinesTheTransformedPoints) {
  RunAll({QStringLiteral("A(1,1)"), QStringLiteral("B(3,1)"), QStringLiteral("LIN(A,B)"),
          QStringLiteral("NSC(0,2)")});
  EXPECT_EQ(PlanePoint('C').x, 1);
  EXPECT_EQ(PlanePoint('C').y, 3);
  EXPECT_EQ(PlanePoint('D').x, 3);
  EXPECT_EQ(PlanePoint('D').y, 3);
  ExpectMirrored();
}

}  // namespace
