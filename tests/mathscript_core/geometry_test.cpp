// The point routines of plane geometry, the straight lines drawn on the script graphic and the
// line report.

#include "formula/mparse_u.h"
#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_geometry.h"
#include "tests/mathscript_core/geometry_fixture.h"

namespace {

using namespace tedit_u;
namespace pic = platform::picture;

// A row's routine runs while the table is being built, so a throw in any row ends the test before
// the first comparison.
struct PointCase {
  Point2D got;
  Point2D want;
  const char* why;
};

// The failing source line is the same for every row, so the text in why is what tells them apart.
// The tolerance is absolute: with coordinates below 10 it forgives rounding in the last digits and
// nothing larger.
void ExpectNear(const PointCase& c) {
  EXPECT_NEAR(c.got.x, c.want.x, 1e-12) << c.why;
  EXPECT_NEAR(c.got.y, c.want.y, 1e-12) << c.why;
}

TEST(GeometryPoints, Transformations) {
  const PointCase cases[] = {
      {TranslatePoint({1, 2}, 3, -5), {4, -3}, "translation"},
      {RotatePoint({2, 0}, {0, 0}, 90), {0, 2}, "a quarter turn counter-clockwise"},
      {RotatePoint({3, 1}, {1, 1}, 180), {-1, 1}, "a half turn about another centre"},
      {RotatePoint({1, 0}, {0, 0}, -90), {0, -1}, "clockwise for a negative angle"},
      {ReflectPoint({1, 2}, {0, 0}, {1, 1}), {2, 1}, "in the diagonal, above it"},
      {ReflectPoint({2, 1}, {0, 0}, {1, 1}), {1, 2}, "in the diagonal, below it"},
      {ReflectPoint({3, 1}, {1, 0}, {1, 5}), {-1, 1}, "a vertical axis, right of it"},
      {ReflectPoint({-2, 7}, {1, 0}, {1, 5}), {4, 7}, "a vertical axis, left of it"},
      {ReflectPoint({4, 4}, {0, 0}, {1, 1}), {4, 4}, "a point on the axis stays"},
      {ReflectPoint({0, 3}, {-1, 1}, {5, 1}), {0, -1}, "a horizontal axis"},
      {ScalePoint({2, 2}, {0, 0}, 1.5), {3, 3}, "scaling about the origin"},
      {ScalePoint({3, 1}, {1, 1}, -1), {-1, 1}, "a negative factor is a point reflection"},
      {PointAtDistance({0, 0}, {3, 4}, 10), {6, 8}, "past B"},
      {PointAtDistance({1, 1}, {1, 5}, -2), {1, -1}, "a negative distance goes away from B"},
  };
  for (const PointCase& c : cases) ExpectNear(c);
}

TEST(GeometryPoints, RotationByWholeQuarterTurnsIsExact) {
  // The offset from the centre is (4, 2). A turn of 270 degrees sends (dx, dy) to (dy, -dx) = (2,
  // -4), which gives (3, -3). EXPECT_EQ has no tolerance, so a remainder of about 1e-16 from a
  // cosine that should be zero could show here, though ExpectNear would accept it.
  const Point2D p = RotatePoint({5, 3}, {1, 1}, 270);
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.y, -3);
}

TEST(GeometryPoints, EqualityIsExact) {
  EXPECT_TRUE(PointsEqual({1, 2}, {1, 2}));
  // A difference of 1e-10 already makes two points unequal; callers get no tolerance from this
  // routine.
  EXPECT_FALSE(PointsEqual({1, 2}, {1, 2.0000000001}));
  EXPECT_FALSE(PointsEqual({1, 2}, {2, 1}));
}

TEST(GeometryPoints, DegenerateArgumentsFail) {
  // Two equal points give no direction to move along, so the command fails instead of returning a
  // point.
  EXPECT_THROW(PointAtDistance({1, 1}, {1, 1}, 2), CommandFailure);
  // 1.5e308 - (-1.5e308) is 3e308, past the largest double of about 1.8e308. Each input is finite;
  // only the difference overflows.
  EXPECT_THROW(ReflectPoint({1, 1}, {1.5e308, 0}, {-1.5e308, 1}), CommandFailure)
      << "the slope's run overflows";
  EXPECT_THROW(TranslatePoint({1e308, 0}, 1e308, 0), CommandFailure);
  EXPECT_DOUBLE_EQ(Distance({0, 0}, {3, 4}), 5);
}

// The inherited constructor has run KOR(10,0), so a test starts with a white picture that holds
// only the black frame. One world unit is 515 / 20 = 25.75 pixels.
class GeometryLineTest : public GeometryTest {};

TEST_F(GeometryLineTest, SegmentGoesOnTheGraphicOnly) {
  DrawSegment({-5, -5}, {5, 5});
  EXPECT_GT(InkNear(0, 0), 0);
  EXPECT_GT(InkNear(-4, -4), 0);
  EXPECT_EQ(InkNear(-4, 4), 0);
  // The square covers columns and rows 200 to 314 around the origin, so the middle of the segment
  // would fall in it, while the frame that KOR also draws on the mirror stays outside.
  EXPECT_EQ(Count(mirror, pic::colors::Black, QRect(200, 200, 115, 115)), 0)
      << "the mirror is left alone";
  // From the pixel of P to the pixel of Q, the end pixel not painted.
  const QPoint p = GraphWorldToPixel(-5, -5), q = GraphWorldToPixel(5, 5);
  // P is pixel (129, 386) and Q is (386, 129). The last pixel painted is one column left of Q and
  // one row below it, so the box runs from (129, 130) to (385, 386), both corners included.
  EXPECT_EQ(Box(graphic, pic::colors::Black, Inner()),
            QRect(QPoint(p.x(), q.y() + 1), QPoint(q.x() - 1, p.y())));
}

TEST_F(GeometryLineTest, SegmentOnBothPictures) {
  DrawSegment({-5, 2}, {5, 2}, DrawOn::BothPictures);
  // Checked before the comparison, because two pictures without any segment would also be equal.
  EXPECT_GT(InkNear(0, 2), 0);
  ExpectMirrored();
}

TEST_F(GeometryLineTest, FullLinesCrossTheWindow) {
  struct Case {
    // Both points lie well inside the window of -10 to 10, so drawing only the segment between
    // them would miss on1 and on2.
    Point2D a, b;
    Point2D on1, on2;  // points of the line near the window's edges
    Point2D off;       // a point not on it
    const char* why;
  } cases[] = {
      {{1, 0}, {1, 3}, {1, -9.8}, {1, 9.8}, {2, 0}, "vertical"},
      {{1, 1}, {1, 1}, {1, -9.8}, {1, 9.8}, {2, 1}, "equal points: vertical through them"},
      {{-1, 3}, {2, 3}, {-9.8, 3}, {9.8, 3}, {0, 4}, "horizontal"},
      {{0, 1}, {2, 2}, {-9.8, -3.9}, {9.8, 5.9}, {0, 0}, "flat"},
      {{0, 0}, {1, 4}, {-2.45, -9.8}, {2.45, 9.8}, {1, 0}, "steep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // KOR wipes the line of the previous case; otherwise old ink could satisfy the checks on the
    // line or spoil the one off it.
    RunLine(QStringLiteral("KOR(10,0)"));
    DrawFullLine(c.a, c.b);
    // A coordinate of 9.8 is about 5 pixels from the edge. With a reach of one pixel the search
    // cannot touch the frame and count its black as ink.
    EXPECT_GT(InkNear(c.on1.x, c.on1.y), 0);
    EXPECT_GT(InkNear(c.on2.x, c.on2.y), 0);
    EXPECT_EQ(InkNear(c.off.x, c.off.y), 0);
    EXPECT_EQ(Count(mirror, pic::colors::Black, QRect(20, 20, 475, 475)), 0);
  }
}

TEST_F(GeometryLineTest, NearlyHorizontalFullLineKeepsItsHeight) {
  // Slope 1E-6: the points where the line leaves the bottom and top lie millions of units
  // away, far past the pixel limit. Drawn between them the line would be bent through the
  // middle of the picture; it stands at y = 5 across the whole window.
  DrawFullLine({0, 5}, {10, 5.00001});
  // Between x = -10 and 10 the line rises by 0.00002 units, far less than a pixel, so it stays on
  // row Round(515 - 15 * 25.75) = 129.
  EXPECT_GT(InkNear(-9, 5), 0);
  EXPECT_GT(InkNear(0, 5), 0);
  EXPECT_GT(InkNear(9, 5), 0);
  EXPECT_EQ(InkNear(0, 0), 0);
}

TEST_F(GeometryLineTest, LineOfSlopeAndHeight) {
  DrawLineOf(0.5, 2.4, DrawOn::BothPictures);
  EXPECT_GT(InkNear(-8, -1.6), 0);
  EXPECT_GT(InkNear(0, 2.4), 0);
  EXPECT_GT(InkNear(8, 6.4), 0);
  // Height 2.4 is row 196 and height 2 is row 206, so a height rounded to a whole number would put
  // ink here.
  EXPECT_EQ(InkNear(0, 2), 0) << "drawn from the exact height, not a rounded one";
  ExpectMirrored();
  // A slope that is not a number fails the command before it can become a pixel position.
  EXPECT_THROW(DrawLineOf(std::nan(""), 0), CommandFailure);
}

// --- the line report -------------------------------------------------------------------------

class LineReportTest : public GeometryTest {
 protected:
  // Runs one report function on a text of two lines and returns what was written between them. The
  // writer is handed in as an argument, so the lambdas capture nothing and convert to a plain
  // function pointer.
  QStringList Report(void (*write)(ResultWriter&)) {
    text.SetLines({QStringLiteral("GER(A,B)"), QStringLiteral("next")});
    ResultWriter w(text, 0);
    write(w);
    QStringList l = text.Lines();
    l.removeFirst();
    l.removeLast();
    return l;
  }
};

TEST_F(LineReportTest, ThreeLines) {
  EXPECT_EQ(Report([](ResultWriter& w) { ReportLine(w, 0.5, 1, LineVariable::Small); }),
            R({"y = 0.50 * x + 1.00", "k = 0.50", "d = 1.00"}));
  EXPECT_EQ(Report([](ResultWriter& w) { ReportLine(w, -1, -1, LineVariable::Small); }),
            R({"y = -1.00 * x + -1.00", "k = -1.00", "d = -1.00"}))
      << "a negative d reads + -1.00";
  EXPECT_EQ(Report([](ResultWriter& w) { ReportLine(w, 1, 0, LineVariable::Capital); }),
            R({"y = 1.00 * X + 0.00", "k = 1.00", "d = 0.00"}));
  // A vertical line has neither slope nor height, so k and d carry the same fixed large number and
  // only the first line depends on the position.
  EXPECT_EQ(Report([](ResultWriter& w) { ReportVerticalLine(w, 1, LineVariable::Small); }),
            R({"x = 1.00", "k = 10000000000", "d = 10000000000"}));
  EXPECT_EQ(Report([](ResultWriter& w) { ReportVerticalLine(w, -2.5, LineVariable::Capital); }),
            R({"X = -2.50", "k = 10000000000", "d = 10000000000"}));
}

TEST_F(LineReportTest, WrittenWithThePresentDecimals) {
  // The report takes its decimals from this shared format when it writes. With none, 0.5 becomes 0
  // by rounding halves to even, and 2.4 becomes 2.
  zunkal_u::Format.Decimals = 0;
  zunkal_u::Format.NumWidth = 3;
  EXPECT_EQ(Report([](ResultWriter& w) { ReportLine(w, 0.5, 2.4, LineVariable::Small); }),
            R({"y = 0 * x + 2", "k = 0", "d = 2"}));
  EXPECT_EQ(LineFunctionText(1.5, -1.6), QStringLiteral("2 * x + -2")) << "1.5 rounds to even";
}

TEST(GeometryLineFormula, ExactCoefficientsWithoutExponents) {
  EXPECT_EQ(LineFormula(0.5, 1), QStringLiteral("0.5*X+1"));
  // The sign of d joins the two terms, so there is no \"+ -\" as in the report.
  EXPECT_EQ(LineFormula(-2, -1.25), QStringLiteral("-2*X-1.25"));
  // Seventeen significant digits are enough to read back the same double, which is why 0.1 shows
  // its binary remainder.
  EXPECT_EQ(LineFormula(0.1, 0), QStringLiteral("0.10000000000000001*X+0"));
  EXPECT_EQ(LineFormula(1e16, -3e-5),
            QStringLiteral("10000000000000000*X-0.000030000000000000001"));
  // The evaluator reads the text back to the same line.
  for (const auto& [k, d] : {std::pair{0.1, 2.4}, std::pair{-1.0 / 3, 1e-7}, {123456.789, -0.7}}) {
    // The formula names the variable X, so its value has to be in the evaluator's shared table
    // before the call.
    mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf('X'))] = 3;
    int status = 0;
    const double y = mparse_u::EvaluateFormula(LineFormula(k, d), status);
    EXPECT_TRUE(status == 1 || status == 2) << status;
    EXPECT_DOUBLE_EQ(y, k * 3 + d) << k;
  }
  // This suite has no fixture to clean up after it, so the test itself resets the evaluator whose
  // X it changed.
  mparse_u::ResetUnit();
}

}  // namespace
