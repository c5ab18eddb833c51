// The circle and conic commands as script lines: their result lines, the error flag and the
// message boxes inside and outside a run, and what a run makes of the result lines.

#include "mathscript/core/tedit_u_conics.h"
#include "mathscript/core/tedit_u_equations.h"
#include "platform/keys.h"
#include "tests/mathscript_core/conics_fixture.h"

#include <QTest>
#include <QWidget>

namespace {

using tedit_u::Values;

// One script line with the result lines expected from it, where an empty list means none. The
// error member is the expected state of Run.ScriptError afterwards; boxes are not part of a case.
struct LineCase {
  const char* line;
  QStringList results;
  bool error;
  const char* why;
};

}  // namespace

// Runs the circle and conic commands as script lines. Geometry that can be checked by hand gives
// the expected lines, and each command is watched on the same channels: result lines, error flag,
// boxes and, in a few tests, what was drawn or stored. Outside a run bad input is mostly refused
// with a box before any calculation; inside a run several of those checks are skipped and the
// arithmetic itself has to fail or cope.
class ConicCommandsTest : public ConicTest {
 protected:
  // Compares lines and flag for each row but does not look at the boxes. They add up over the
  // rows, so the caller checks them after the table, usually one per refused row.
  void ExpectCases(std::initializer_list<LineCase> cases, Mode mode = Mode::OutsideRun) {
    for (const LineCase& c : cases) {
      SCOPED_TRACE(c.line);
      SCOPED_TRACE(c.why);
      EXPECT_EQ(Fresh(c.line, mode), c.results);
      EXPECT_EQ(tedit_u::Run.ScriptError, c.error);
    }
  }
};

TEST_F(ConicCommandsTest, CircumcircleAndIncircleOfARightTriangle) {
  // A right triangle with sides 3, 4 and 5: the circumradius is half the hypotenuse, 2.5, and the
  // inradius is (3 + 4 - 5) / 2 = 1.
  Triangle(0, 0, 4, 0, 0, 3);
  ExpectCases({
      {"KRU(A,B,C)", R({"= U(2.00,1.50)", "r = 2.50"}), false, "the midpoint of the hypotenuse"},
      {"KRI(A,B,C)", R({"= I(1.00,1.00)", "r = 1.00"}), false, "(a + b - c) / 2 = 1"},
      {"KRU(C,A,B)", R({"= U(2.00,1.50)", "r = 2.50"}), false, "the order of the vertices"},
      {"KRI(B,C,A)", R({"= I(1.00,1.00)", "r = 1.00"}), false, "the order of the vertices"},
      {"KRU(0,0,4,0,0,3)", R({"= U(2.00,1.50)", "r = 2.50"}), false, "six numbers"},
  });
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(ConicCommandsTest, CircumcircleOfAnObliqueTriangle) {
  Triangle(1, 1, 5, 3, -1, 4);
  const QStringList lines = Fresh("KRU(A,B,C)");
  // Must end the test when a line is missing, because both lines are indexed next.
  ASSERT_EQ(lines.size(), 2);
  // The centre is as far from all three vertices.
  RunAll({lines[0].trimmed(), lines[1].trimmed()});
  const tedit_u::Point2D u = PlanePoint('U');
  const double r = Var('R');
  for (char v : {'A', 'B', 'C'}) {
    const tedit_u::Point2D p = PlanePoint(v);
    // The exact centre is (2.0625, 3.875), but U and R were read back from lines with two
    // decimals. The tolerance covers that rounding.
    EXPECT_NEAR(std::hypot(p.x - u.x, p.y - u.y), r, 0.01) << v;
  }
}

TEST_F(ConicCommandsTest, ARunDefinesTheCentreAndTheRadius) {
  Triangle(0, 0, 4, 0, 0, 3);
  // The run goes on to the lines the command has just written: "= U(...)" stores a plane point and
  // "r = ..." a variable. Both commands write r, so R holds the radius of the last one. The exact
  // comparisons work because these values need no more than two decimals.
  RunAll({QStringLiteral("KRU(A,B,C)")});
  EXPECT_DOUBLE_EQ(PlanePoint('U').x, 2);
  EXPECT_DOUBLE_EQ(PlanePoint('U').y, 1.5);
  EXPECT_DOUBLE_EQ(Var('R'), 2.5);
  RunAll({QStringLiteral("KRI(A,B,C)")});
  EXPECT_DOUBLE_EQ(PlanePoint('I').x, 1);
  EXPECT_DOUBLE_EQ(Var('R'), 1);
}

// For three points on one line the perpendicular bisectors are parallel, so the equations for the
// centre have no single solution. Outside a run this sets the flag and also shows the box.
TEST_F(ConicCommandsTest, ACollinearTriangleWritesNothingOutsideARun) {
  Triangle(0, 0, 1, 1, 2, 2);
  for (const char* line : {"KRU(A,B,C)", "KRI(A,B,C)"}) {
    SCOPED_TRACE(line);
    ClearBoxes();
    EXPECT_EQ(Fresh(line), QStringList{});
    EXPECT_TRUE(tedit_u::Run.ScriptError) << "the singular system sets the flag";
    EXPECT_EQ(Boxes(), QStringList{kEval});
  }
}

TEST_F(ConicCommandsTest, ACollinearTriangleWritesAndDrawsNothingInARun) {
  Triangle(0, 0, 1, 1, 2, 2);
  // A recognisable old value: if a failed command still stored a centre, U would no longer be (7,
  // 7).
  Plane('U', 7, 7);
  for (const char* line : {"KRU(A,B,C)", "KRI(A,B,C)"}) {
    SCOPED_TRACE(line);
    // RunAll returns the whole text after the run, so the command alone means that no result line
    // was inserted.
    const QStringList lines = RunAll({QString::fromLatin1(line)});
    EXPECT_EQ(lines, QStringList{QString::fromLatin1(line)}) << "no centre and no radius line";
    EXPECT_TRUE(tedit_u::Run.ScriptError);
    // Drawing must wait until the centre is known; a mark or circle drawn earlier would leave ink
    // here.
    EXPECT_TRUE(InkBox().isEmpty()) << "no centre mark and no circle";
    ExpectMirrored();
  }
  EXPECT_DOUBLE_EQ(PlanePoint('U').x, 7) << "U keeps its place";
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(ConicCommandsTest, ATriangleWithTwoEqualVerticesFailsTheIncircle) {
  // A and B coincide, so the side AB has length 0 and no direction. Both commands need that
  // direction and fail, even though the third vertex lies elsewhere.
  Triangle(0, 0, 0, 0, 3, 1);
  EXPECT_EQ(Fresh("KRI(A,B,C)", Mode::InRun), QStringList{});
  EXPECT_TRUE(tedit_u::Run.ScriptError) << "the unit vector along AB divides by 0";
  EXPECT_EQ(Fresh("KRU(A,B,C)", Mode::InRun), QStringList{});
  EXPECT_TRUE(tedit_u::Run.ScriptError) << "the bisector of AB has no direction";
}

TEST_F(ConicCommandsTest, TriangleCountsAreCheckedOutsideARun) {
  Triangle(0, 0, 4, 0, 0, 3);
  EXPECT_EQ(Fresh("KRU(A,B)"), QStringList{});
  // An extra item is refused like a missing one instead of being ignored.
  EXPECT_EQ(Fresh("KRI(A,B,C,1)"), QStringList{});
  EXPECT_EQ(Boxes(), (QStringList{kEval, kEval}));
}

// P is the end at the first angle and Q at the second, each the centre plus r * (cos, sin) in
// degrees. About N = (1, -2) with radius 2, 180 degrees gives (-1, -2) and -90 degrees gives (1,
// -4).
TEST_F(ConicCommandsTest, SectorAndArcEndPoints) {
  Plane('M', 0, 0);
  Plane('N', 1, -2);
  Var('R') = 2;
  ExpectCases({
      {"KSE(M,2,0,90)", R({"= P(2.00,0.00)", "= Q(0.00,2.00)"}), false, "a quarter"},
      {"KBO(M,2,0,90)", R({"= P(2.00,0.00)", "= Q(0.00,2.00)"}), false, "the same for the arc"},
      {"KSE(M,-2,0,90)", R({"= P(2.00,0.00)", "= Q(0.00,2.00)"}), false, "r := |r|"},
      {"KBO(N,r,180,-90)", R({"= P(-1.00,-2.00)", "= Q(1.00,-4.00)"}), false,
       "a variable radius about N"},
      {"KSE(M,4,30,210)", R({"= P(3.46,2.00)", "= Q(-3.46,-2.00)"}), false, "degrees"},
  });
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(ConicCommandsTest, SectorAndArcChecks) {
  Plane('M', 0, 0);
  // These checks answer with a box and leave the flag clear, hence false in each row and five
  // boxes for five rows.
  ExpectCases({
      {"KSE(M,0,0,90)", {}, false, "a zero radius"},
      {"KBO(M,0,0,90)", {}, false, "a zero radius"},
      {"KBO(M,2,0)", {}, false, "four values"},
      {"EBO(M,0,2,0,90)", {}, false, "a zero semi-axis a"},
      {"EBO(M,4,2,0)", {}, false, "five values"},
  });
  EXPECT_EQ(Boxes(), (QStringList{kEval, kEval, kEval, kEval, kEval}));
  ClearBoxes();
  // With radius 0 both end points fall on the centre M, which is a valid result and needs no
  // failure.
  EXPECT_EQ(Fresh("KSE(M,0,0,90)", Mode::InRun), R({"= P(0.00,0.00)", "= Q(0.00,0.00)"}))
      << "inside a run the radius check is skipped";
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(ConicCommandsTest, RegularHexagon) {
  // The second item is the radius of the circle through the vertices and z is the side, 2 * r *
  // sin(180 / n): for n = 6 that is 10 * 0.5 = 5.
  EXPECT_EQ(Fresh("RVE(6,5)"), R({"z = 5.00"}));
  // The first vertex is one step round from the positive x axis, at 60 degrees, and the last one
  // closes the polygon at (5, 0).
  const double expected[][2] = {{2.5, 4.330127},   {-2.5, 4.330127}, {-5, 0},
                                {-2.5, -4.330127}, {2.5, -4.330127}, {5, 0}};
  for (int i = 0; i < 6; ++i) {
    // The vertices are stored as plane points under consecutive letters, A to F here, so the
    // command overwrites whatever those letters held.
    const tedit_u::Point2D p = PlanePoint(char('A' + i));
    EXPECT_NEAR(p.x, expected[i][0], 1e-6) << char('A' + i);
    EXPECT_NEAR(p.y, expected[i][1], 1e-6) << char('A' + i);
  }
  EXPECT_TRUE(panelShown);
  EXPECT_TRUE(captionShown) << "the caption panel while mirroring";
}

TEST_F(ConicCommandsTest, RegularPolygonChecks) {
  // Used as the vertex count in RVE(n,2), which shows that the count may be a variable.
  Var('N') = 4;
  // The limits belong to the check outside a run: 1 would give the side 2 * r * sin(180) = 0, and
  // 256 is the last count accepted.
  ExpectCases({
      {"RVE(1,5)", {}, false, "one vertex has side 0"},
      {"RVE(300,5)", {}, false, "more than 256 vertices"},
      {"RVE(0,5)", {}, false, "no vertex"},
      {"RVE(6,0)", {}, false, "radius 0"},
      {"RVE(6)", {}, false, "two values"},
  });
  EXPECT_EQ(Boxes().size(), 5);
  ClearBoxes();
  ExpectCases({
      {"RVE(n,2)", R({"z = 2.83"}), false, "a square: the side is r * sqrt(2)"},
      {"RVE(3,2)", R({"z = 3.46"}), false, "a triangle: r * sqrt(3)"},
      {"RVE(256,5)", R({"z = 0.12"}), false, "the largest count"},
  });
  // Inside a run the range check is skipped, so 0.4 gets as far as the rounding and the division
  // by 0 ends the command with the flag.
  ExpectCases({{"RVE(0.4,5)", {}, true, "in a run n rounds to 0: 360 / 0 fails"}}, Mode::InRun);
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(ConicCommandsTest, PolygonVerticesBeyondTheTableAreNotStored) {
  // A marker in the first lettered slot of the 3-D table: if storing went on past the end of the
  // 2-D table, these values would change.
  Space('A', 1, 2, 3);
  EXPECT_EQ(Fresh("RVE(250,5)"), R({"z = 0.13"}));
  // Vertex 100 is the last one stored, at 100 * 1.44 degrees.
  const tedit_u::Point2D last = Values.Points2D[100];
  // The step is 360 / 250 = 1.44 degrees, so vertex 100 stands at 144 degrees. The remaining 150
  // vertices still count for the side but have no slot.
  EXPECT_NEAR(last.x, 5 * std::cos(144 * M_PI / 180), 1e-9);
  EXPECT_NEAR(last.y, 5 * std::sin(144 * M_PI / 180), 1e-9);
  // Nothing was written past the 2-D table into what lies behind it.
  EXPECT_DOUBLE_EQ(Values.Points3D[1].x, 1);
  EXPECT_DOUBLE_EQ(Values.Points3D[1].z, 3);
  EXPECT_DOUBLE_EQ(Values.Points3D[0].x, 0);
}

TEST_F(ConicCommandsTest, AHugePolygonInARunStopsOnEsc) {
  // Key states are shared by the process. They are reset first to drop earlier presses and again
  // at the end, so that this Esc cannot stop a later test.
  platform::keys::ResetStates();
  {
    // The widget only receives the key and is gone before the command runs; the latched press
    // outlives it.
    QWidget w;
    QTest::keyClick(&w, Qt::Key_Escape);  // latched: the first poll sees it
  }
  // The z line still comes after the stop. The side is about 3E-8, which prints as 0.00.
  EXPECT_EQ(Fresh("RVE(1000000000,5)", Mode::InRun), R({"z = 0.00"}));
  EXPECT_TRUE(tedit_u::Run.ScriptError) << "Esc ends the billion edges";
  // The first step is tiny, 360 / 10^9 degrees, so A is almost exactly (5, 0).
  EXPECT_NEAR(PlanePoint('A').x, 5, 1e-6) << "the first vertices are stored";
  platform::keys::ResetStates();
}

// EL2 and HY2 solve two linear equations for 1/a^2 and 1/b^2. For E = (1, 0) and F = (2, 1) the
// first gives 1/a^2 = 1 and the second 4 + 1/b^2 = 1, so 1/b^2 = -3. C and D give u + v = 1 and 4u
// + 4v = 1, which contradict each other. PA1 takes p = y^2 / (2x), so T = (8, -4) gives 16 / 16 =
// 1.
TEST_F(ConicCommandsTest, ConicsThroughPoints) {
  Plane('A', 4, 0);
  Plane('B', 0, 2);
  Plane('C', 1, 1);
  Plane('D', 2, 2);
  Plane('E', 1, 0);
  Plane('F', 2, 1);
  Plane('G', 2, 0);
  Plane('H', 4, 3);
  Plane('P', 2, 2);
  Plane('Q', -2, 2);
  Plane('S', 2, 0);
  Plane('T', 8, -4);
  ExpectCases({
      {"EL2(A,B)", R({"a = 4.00", "b = 2.00"}), false, "the axis points"},
      {"EL2(B,A)", R({"a = 4.00", "b = 2.00"}), false, "in either order"},
      {"EL2(C,D)", R({"Keine Ellipse"}), true, "a singular system sets the flag"},
      {"EL2(E,F)", R({"Keine Ellipse"}), false, "1/b^2 = -3: no ellipse, the flag clear"},
      {"HY2(G,H)", R({"a = 2.00", "b = 1.73"}), false, "x^2/4 - y^2/3 = 1"},
      {"HY2(C,D)", R({"Keine Hyperbel"}), true, "a singular system"},
      {"HY2(A,B)", R({"Keine Hyperbel"}), false, "1/b^2 = -1/4"},
      {"PA1(P)", R({"p = 1.00"}), false, "y^2 = 2x through (2, 2)"},
      {"PA1(T)", R({"p = 1.00"}), false, "a point below the axis"},
      {"PA1(Q)", R({"Keine Parabel"}), false, "x <= 0"},
      {"PA1(S)", R({"Keine Parabel"}), false, "y = 0"},
  });
  // "Keine Ellipse" and its like are ordinary result lines: the command ran and found no curve, so
  // no box appears.
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(ConicCommandsTest, PA1LeavesTheFlagAsItWas) {
  Plane('Q', -2, 2);
  // Set beforehand so that the test sees PA1 neither raise nor clear it: without a linear system
  // to solve, the flag is not its concern.
  tedit_u::Run.ScriptError = true;
  EXPECT_EQ(Results(QStringLiteral("PA1(Q)")), R({"Keine Parabel"}));
  EXPECT_TRUE(tedit_u::Run.ScriptError);
}

TEST_F(ConicCommandsTest, ConicFailuresEndTheCommand) {
  // These commands only draw and write no line, so the flag alone tells success from failure. The
  // limit g lies at 10 here: HYP(10,1) already fails, because no part of the curve is left to
  // draw.
  ExpectCases({
      {"ELL(0.01,2)", {}, true, "a below half a pixel: the step divides by 0"},
      {"ELL(0,2)", {}, true, "a = 0"},
      {"HYP(10,1)", {}, true, "a = g"},
      {"HYP(12,1)", {}, true, "a beyond g"},
      {"HYP(0,1)", {}, true, "a = 0"},
      {"ELL(4,2)", {}, false, "an ellipse"},
      {"HYP(2,1)", {}, false, "a hyperbola"},
      {"PAR(0)", {}, false, "the degenerate parabola"},
  });
  EXPECT_TRUE(Boxes().isEmpty());
  // A wrong count is caught before the drawing and gives a box, unlike the failures above.
  EXPECT_EQ(Fresh("ELL(4)"), QStringList{});
  EXPECT_EQ(Fresh("PAR(1,2)"), QStringList{});
  EXPECT_EQ(Boxes(), (QStringList{kEval, kEval}));
}

// The items are centre, radius r, slope k and intercept d of the line y = k*x + d. For r = 5, k =
// 0, d = 3 this leaves x^2 = 25 - 9, so x is 4 or -4. The intercept is measured from the origin,
// not from the centre: about N = (1, 1) the line y = 1 runs through the centre and meets the
// circle at x = 0 and x = 2.
TEST_F(ConicCommandsTest, LineThroughCircle) {
  Plane('M', 0, 0);
  Plane('N', 1, 1);
  // These values turn 2*a+1 into 5 and k-1 into 0, so the formula rows must repeat the first
  // result.
  Var('A') = 2;
  Var('K') = 1;
  ExpectCases({
      {"SKG(M,5,0,3)", R({"= S(4.00,3.00)", "= T(-4.00,3.00)"}), false, "S has the larger x"},
      {"SKG(M,3,0,3)", R({"= S(0.00,3.00)", "= T(0.00,3.00)"}), false, "a tangent: S = T"},
      {"SKG(M,2*a+1,0,3)", R({"= S(4.00,3.00)", "= T(-4.00,3.00)"}), false, "r is a formula"},
      {"SKG(M,5,k-1,6/2)", R({"= S(4.00,3.00)", "= T(-4.00,3.00)"}), false, "k and d too"},
      {"SKG(N,1,0,1)", R({"= S(2.00,1.00)", "= T(0.00,1.00)"}), false, "about N"},
      {"SKG(M,5,1,0)", R({"= S(3.54,3.54)", "= T(-3.54,-3.54)"}), false, "a slope"},
      {"SKG(M,1,0,3)", R({"= Keine Schnittpunkte"}), true, "the line passes the circle"},
  });
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(ConicCommandsTest, LineThroughCircleChecks) {
  Plane('M', 0, 0);
  // Outside a run the radius must be above 0; the absolute value that KSE takes of a negative
  // radius is not taken here.
  ExpectCases({
      {"SKG(M,0,0,3)", {}, false, "r = 0"},
      {"SKG(M,-5,0,3)", {}, false, "r < 0"},
      {"SKG(M,5,0)", {}, false, "four values"},
  });
  EXPECT_EQ(Boxes(), (QStringList{kEval, kEval, kEval}));
}

TEST_F(ConicCommandsTest, AnItemThatDoesNotEvaluateWritesNoPoint) {
  Plane('M', 0, 0);
  // Counted as 0, the item d = "3+" would give the points (5, 0) and (-5, 0) as a success.
  EXPECT_EQ(Fresh("SKG(M,5,0,3+)"), QStringList{});
  EXPECT_EQ(Boxes(), QStringList{kEval});
  ClearBoxes();
  // Inside a run a missing item sets the flag just like one that does not evaluate, and neither
  // leaves a point line for the run to execute.
  for (const char* line : {"SKG(M,5,0,3+)", "SKG(M,5,1/0,3)", "SKG(M,5,0)"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(Fresh(line, Mode::InRun), QStringList{});
    EXPECT_TRUE(tedit_u::Run.ScriptError);
  }
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(ConicCommandsTest, TwoCircles) {
  // With radius 5, A and B meet at x = 3 and y = 4 or -4. Both points share that x, so the order
  // goes by y. A and C share y = 3 instead and the order goes by x. D is about 4.24 from A,
  // farther than the radii 2 + 1 reach.
  Plane('A', 0, 0);
  Plane('B', 6, 0);
  Plane('C', 0, 6);
  Plane('D', 3, 3);
  Var('R') = 5;
  ExpectCases({
      {"SKK(A,5,B,5)", R({"= S(3.00,4.00)", "= T(3.00,-4.00)"}), false,
       "equal heights: S has the larger y"},
      {"SKK(B,5,A,5)", R({"= S(3.00,4.00)", "= T(3.00,-4.00)"}), false, "either order"},
      {"SKK(A,5,C,5)", R({"= S(4.00,3.00)", "= T(-4.00,3.00)"}), false,
       "different heights: S has the larger x"},
      {"SKK(A,r,B,r)", R({"= S(3.00,4.00)", "= T(3.00,-4.00)"}), false, "variable radii"},
      {"SKK(A,3,B,3)", R({"= S(3.00,0.00)", "= T(3.00,0.00)"}), false, "touching circles"},
      {"SKK(A,2,D,1)", R({"= Keine Schnittpunkte"}), true, "apart"},
      {"SKK(A,1,B,1)", R({"= Keine Schnittpunkte"}), true, "apart at one height"},
  });
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(ConicCommandsTest, TwoCirclesChecks) {
  Plane('A', 0, 0);
  Plane('B', 6, 0);
  // As with the other checks outside a run, each refused row gives one box and no flag.
  ExpectCases({
      {"SKK(A,5,A,3)", {}, false, "equal centres"},
      {"SKK(A,0,B,5)", {}, false, "r1 = 0"},
      {"SKK(A,5,B,-1)", {}, false, "r2 < 0"},
      {"SKK(A,5,B)", {}, false, "five values"},
  });
  EXPECT_EQ(Boxes().size(), 4);
  // The check on the centres is skipped in a run, so the distance 0 reaches the division and the
  // flag replaces the box.
  ExpectCases({{"SKK(A,5,A,3)", {}, true, "equal centres in a run divide by 0"}}, Mode::InRun);
}

TEST_F(ConicCommandsTest, IntersectionsReplaceTheQuadraticResults) {
  Plane('M', 0, 0);
  // A marker behind the three elements the command is expected to write.
  tedit_u::Poly.PolyList[3] = 42;
  Fresh("SKG(M,5,0,3)");
  // The intersection goes through the quadratic solver, whose results are shared state: element 0
  // is the number of solutions, followed by the x values 4 and -4. The result of an earlier
  // quadratic equation is lost after SKG.
  EXPECT_EQ(tedit_u::Poly.PolyList[0], 2);
  EXPECT_DOUBLE_EQ(tedit_u::Poly.PolyList[1], 4);
  EXPECT_DOUBLE_EQ(tedit_u::Poly.PolyList[2], -4);
  EXPECT_EQ(tedit_u::Poly.PolyList[3], 42) << "only elements 0..2 change";
}

TEST_F(ConicCommandsTest, ARunDefinesTheIntersections) {
  Plane('M', 0, 0);
  // Both result lines are executed, so S and T can be used by the lines that follow in a script.
  RunAll({QStringLiteral("SKG(M,5,0,3)")});
  EXPECT_DOUBLE_EQ(PlanePoint('S').x, 4);
  EXPECT_DOUBLE_EQ(PlanePoint('T').x, -4);
  EXPECT_DOUBLE_EQ(PlanePoint('T').y, 3);
}
