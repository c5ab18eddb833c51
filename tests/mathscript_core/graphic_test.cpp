// The script graphic on two plain bitmaps: transforms, frame, axes, grid, marks and the graphic
// commands, checked pixel by pixel on the graphic and its mirror.

#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "platform/files.h"
#include "platform/picture/jpeg.h"
#include "script_fixture.h"

#include <QTemporaryDir>

namespace {

using namespace tedit_u;
namespace pic = platform::picture;

// Many expected pixels below are written out for this size. With half width 10 a world unit is
// 25.75 pixels, which also produces the exact halves that show how rounding goes.
constexpr int kSize = 515;

// Script commands reach the two bitmaps through the shared Pictures pointers and the panel through
// the Window hooks, so a test can run a script line and then read pixels and flags directly from
// its own members.
class GraphicTest : public ScriptTest {
 protected:
  GraphicTest() {
    GraphicDraw = {};
    // The size is set before the reset and before any command, since KOR makes its pictures with
    // it.
    GraphicDraw.GraphW = GraphicDraw.GraphH = kSize;
    ResetGraphicForRun();
    // The shared state only points at these members. Assigning a new bitmap to graphic or mirror
    // keeps the pointers valid, which some tests rely on.
    Pictures = {&graphic, &mirror};
    Window = {};
    Window.GraphicShown = [this] { return panelShown; };
    Window.ShowGraphic = [this] { panelShown = true; };
    Window.CaptionShown = [this] { return captionShown; };
    Window.ShowCaption = [this] { captionShown = true; };
    // A count instead of a flag, so that a test can tell one showing of the mirror from several.
    Window.ShowMirror = [this] { ++mirrorShown; };
  }
  // The shared pointers and the hooks that capture this must be cleared while the members still
  // exist, or the next user of the graphic would reach a destroyed fixture.
  ~GraphicTest() override {
    Pictures = {};
    Window = {};
    GraphicDraw = {};
  }

  pic::Color At(const pic::Bitmap& b, int x, int y) const { return b.PixelAt(x, y); }
  // Both pictures hold the same pixels.
  void ExpectMirrored() const {
    // A failed ASSERT leaves only this helper: the images are not compared, but the calling test
    // goes on.
    ASSERT_EQ(graphic.Width(), mirror.Width());
    ASSERT_EQ(graphic.Height(), mirror.Height());
    EXPECT_TRUE(graphic.Image() == mirror.Image());
  }
  // The right and bottom of a QRect are inclusive, so QRect(1, 1, 513, 513) covers 1 to 513.
  // Pixels outside the bitmap are skipped, which makes the count on an empty picture 0.
  int CountColour(const pic::Bitmap& b, pic::Color c, QRect r) const {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (b.Contains(x, y) && b.PixelAt(x, y) == c) ++n;
    return n;
  }

  pic::Bitmap graphic;
  pic::Bitmap mirror;
  bool panelShown = false;
  bool captionShown = false;
  int mirrorShown = 0;
};

// --- transforms ------------------------------------------------------------------------------

struct PixelCase {
  double x, y;
  int px, py;
  const char* why;
};

// The transform covers 0 to 515, while the bitmap's last column and row are 514. A point on the
// right or lower edge of the world therefore lands one pixel outside the picture.
TEST_F(GraphicTest, WorldToPixelOn515WithHalfWidth10) {
  const PixelCase cases[] = {
      {0, 0, 258, 258, "257.5 rounds to the even 258"},
      {-10, 10, 0, 0, "upper left corner"},
      {10, -10, 515, 515, "lower right corner is column and row W"},
      {1, 0, 283, 258, "283.25"},
      {-1, 1, 232, 232, "231.75 and 231.75"},
      {3, 4, 335, 154, "334.75 and 154.5, which rounds to the even 154"},
  };
  for (const PixelCase& c : cases) {
    const QPoint p = GraphWorldToPixel(c.x, c.y);
    const long double ex = std::nearbyint((10 + c.x) * 25.75L);
    // The rounding comes after the subtraction, and the order matters: for y = 4, 515 - 360.5 =
    // 154.5 rounds to the even 154, while rounding 360.5 to 360 first would give 155.
    const long double ey = std::nearbyint(515 - (10 + c.y) * 25.75L);
    EXPECT_EQ(p.x(), int(ex)) << c.why;
    EXPECT_EQ(p.y(), int(ey)) << c.why;
    EXPECT_EQ(p, QPoint(c.px, c.py)) << c.why;
  }
}

TEST_F(GraphicTest, WorldToPixelSaturatesFarPoints) {
  // World y grows upwards and rows grow downwards, so a hugely negative y ends at the positive
  // limit.
  EXPECT_EQ(GraphWorldToPixel(1e300, -1e300), QPoint(kPixelLimit, kPixelLimit));
  EXPECT_EQ(GraphWorldToPixel(-1e18, 1e18), QPoint(-kPixelLimit, -kPixelLimit));
  // Not-a-number has no side to be clamped to, so it fails instead of saturating.
  EXPECT_THROW(GraphWorldToPixel(std::nan(""), 0), CommandFailure);
}

// The inverse holds for exact positions only. World 0 rounds to pixel 258, and 258 / 25.75 - 10 is
// about 0.02, so a round trip can shift a point by up to half a pixel.
TEST_F(GraphicTest, PixelToWorldIsTheInverse) {
  const auto [x, y] = GraphPixelToWorld(0, 0);
  EXPECT_DOUBLE_EQ(x, -10);
  EXPECT_DOUBLE_EQ(y, 10);
  const auto [x2, y2] = GraphPixelToWorld(515, 515);
  EXPECT_DOUBLE_EQ(x2, 10);
  EXPECT_DOUBLE_EQ(y2, -10);
}

TEST_F(GraphicTest, PixelToWorldNumeratorsDoNotOverflow32Bits) {
  // 2 * 1,000,000 * 30000 is past 32 bits.
  GraphicDraw.HalfWidth = 1000000;
  GraphicDraw.GraphW = GraphicDraw.GraphH = 30000;
  // Column 30000 is the full width, so the quotient is 2,000,000 and x is that less the half
  // width. A product cut to 32 bits would give a quite different number.
  const auto [x, y] = GraphPixelToWorld(30000, 0);
  EXPECT_DOUBLE_EQ(x, 1000000);
  EXPECT_DOUBLE_EQ(y, 1000000);
}

TEST_F(GraphicTest, ColourCodes) {
  // The result is empty outside 0 to 8, so it has to be tested before it is dereferenced as in the
  // lines below. Codes 0 and 8 are both white.
  EXPECT_FALSE(ColorOfCode(-1));
  EXPECT_FALSE(ColorOfCode(9));
  EXPECT_EQ(*ColorOfCode(0), pic::Color::Rgb(255, 255, 255));
  EXPECT_EQ(*ColorOfCode(1), pic::Color::Rgb(0, 0, 0));
  EXPECT_EQ(*ColorOfCode(2), pic::Color::Rgb(255, 0, 0));
  EXPECT_EQ(*ColorOfCode(3), pic::Color::Rgb(0, 128, 0));
  EXPECT_EQ(*ColorOfCode(4), pic::Color::Rgb(0, 0, 255));
  EXPECT_EQ(*ColorOfCode(5), pic::Color::Rgb(255, 255, 0));
  EXPECT_EQ(*ColorOfCode(6), pic::Color::Rgb(255, 0, 255));
  EXPECT_EQ(*ColorOfCode(7), pic::Color::Rgb(0, 255, 255));
  EXPECT_EQ(*ColorOfCode(8), pic::Color::Rgb(255, 255, 255));
}

// --- KOR and RAS -----------------------------------------------------------------------------

struct HalfWidthCase {
  const char* line;
  int g;
  const char* why;
};

TEST_F(GraphicTest, KorHalfWidth) {
  const HalfWidthCase cases[] = {
      {"KOR(0.4,1)", 10, "Round(0.4) = 0 is below 1"},
      {"KOR(-7,1)", 7, "the absolute value"},
      {"KOR(2.5,1)", 2, "halves to even"},
      {"KOR(1000000,1)", 1000000, "the largest accepted"},
  };
  for (const HalfWidthCase& c : cases) {
    // No case expects 3, so a command that left the old half width in place would be noticed.
    GraphicDraw.HalfWidth = 3;
    RunLine(QString::fromLatin1(c.line));
    EXPECT_EQ(GraphicDraw.HalfWidth, c.g) << c.why;
    EXPECT_EQ(GraphicDraw.MirrorHalfWidth, c.g) << c.why;
    EXPECT_TRUE(Boxes().isEmpty()) << c.why;
  }
}

TEST_F(GraphicTest, KorErrorsAlsoInARun) {
  // The mode 3 is not accepted, the second item is missing, 1000001 is one past the largest half
  // width, and 1e300 fits no integer.
  for (const char* line : {"KOR(10,3)", "KOR(10)", "KOR(1000001,1)", "KOR(1e300,1)"}) {
    GraphicDraw.HalfWidth = 4;
    // Cleared for each line, since the flag left by an earlier one would make the check below pass
    // by itself.
    tedit_u::Run.ScriptError = false;
    RunLine(QString::fromLatin1(line), Mode::InRun);
    EXPECT_TRUE(tedit_u::Run.ScriptError) << line;
    // A refused command changes nothing: the half width is still the one set before it.
    EXPECT_EQ(GraphicDraw.HalfWidth, 4) << line;
  }
  // The same mistake outside a run is reported in a message box.
  RunLine(QStringLiteral("KOR(1000001,1)"));
  EXPECT_EQ(Boxes(), QStringList{kEval});
}

TEST_F(GraphicTest, Kor10_1DrawsFrameAxesAndTick) {
  RunLine(QStringLiteral("KOR(10,1)"));
  ASSERT_EQ(graphic.Width(), kSize);
  EXPECT_TRUE(panelShown);
  EXPECT_EQ(mirrorShown, 1);
  EXPECT_EQ(GraphicDraw.AxisColor, pic::colors::Blue);
  // The origin is 515 / 2 cut to a whole pixel, so the axes stand at 257, while
  // GraphWorldToPixel(0, 0) gives 258. Marks at the origin are therefore one pixel off the axes.
  EXPECT_EQ(GraphicDraw.OriginX, 257);
  EXPECT_EQ(GraphicDraw.OriginY, 257);
  // Frame in black at the edges.
  EXPECT_EQ(At(graphic, 0, 100), pic::colors::Black);
  EXPECT_EQ(At(graphic, 100, 0), pic::colors::Black);
  EXPECT_EQ(At(graphic, 514, 100), pic::colors::Black);
  EXPECT_EQ(At(graphic, 100, 514), pic::colors::Black);
  // Axes in blue through the origin.
  EXPECT_EQ(At(graphic, 100, 257), pic::colors::Blue);
  EXPECT_EQ(At(graphic, 257, 100), pic::colors::Blue);
  // One row above the axis and far from tick and labels, so the axis has not spread upwards.
  EXPECT_EQ(At(graphic, 400, 256), pic::colors::White);
  // The unit tick at world (1, 0): column 283, rows 254..259.
  for (int y = 254; y <= 259; ++y) EXPECT_EQ(At(graphic, 283, y), pic::colors::Blue) << y;
  EXPECT_EQ(At(graphic, 283, 253), pic::colors::White);
  // Labels: blue text near the ends of the axes.
  EXPECT_GT(CountColour(graphic, pic::colors::Blue, QRect(258, 1, 30, 14)), 0);
  EXPECT_GT(CountColour(graphic, pic::colors::Blue, QRect(470, 259, 40, 14)), 0);
  ExpectMirrored();
}

TEST_F(GraphicTest, Kor10_0DrawsOnlyTheFrameThenRasDrawsAxesOver) {
  RunLine(QStringLiteral("KOR(10,0)"));
  EXPECT_EQ(GraphicDraw.AxisColor, pic::colors::Red);
  EXPECT_EQ(At(graphic, 0, 100), pic::colors::Black);
  // The area leaves out the outermost pixels where the frame runs. Without blue inside it, neither
  // axes nor labels were drawn.
  EXPECT_EQ(CountColour(graphic, pic::colors::Blue, QRect(1, 1, 513, 513)), 0);
  RunLine(QStringLiteral("RAS(5,1)"));
  EXPECT_EQ(GraphicDraw.HalfWidth, 5);
  // KOR sets both half widths, but RAS changes only that of the graphic; the mirror's keeps the 10
  // from the KOR before it.
  EXPECT_EQ(GraphicDraw.MirrorHalfWidth, 10);
  EXPECT_EQ(At(graphic, 100, 257), pic::colors::Blue);
  // g = 5: unit tick at Round(6 * 51.5) = 309.
  EXPECT_EQ(At(graphic, 309, 255), pic::colors::Blue);
  ExpectMirrored();
}

TEST_F(GraphicTest, RasDoesNotClear) {
  RunLine(QStringLiteral("KOR(10,0)"));
  // The dot is put on the graphic alone. That it is red on the mirror too after RAS shows that the
  // mirror receives the whole picture and not just the new axes.
  graphic.SetPixelAt(50, 50, pic::colors::Red);
  RunLine(QStringLiteral("RAS(5,1)"));
  EXPECT_EQ(At(graphic, 50, 50), pic::colors::Red);
  EXPECT_EQ(At(mirror, 50, 50), pic::colors::Red);
}

TEST_F(GraphicTest, KorWithUnlistedModeClearsAndDrawsNothing) {
  RunLine(QStringLiteral("KOR(10,0)"));
  graphic.SetPixelAt(50, 50, pic::colors::Red);
  // A mode between the listed ones is not an error, unlike the 3 refused above. The picture is
  // still cleared, so both the dot and the old frame are gone.
  RunLine(QStringLiteral("KOR(10,1.5)"));
  EXPECT_EQ(At(graphic, 50, 50), pic::colors::White);
  EXPECT_EQ(At(graphic, 0, 100), pic::colors::White);
  EXPECT_EQ(GraphicDraw.AxisColor, pic::colors::Red);
}

TEST_F(GraphicTest, LargeHalfWidthLeavesTheTickOut) {
  // g = 1000: the whole-pixel unit step is 0; world (1, 0) is 0.26 pixels from the origin.
  RunLine(QStringLiteral("KOR(1000,1)"));
  // World (1, 0) falls on column Round(1001 * 0.2575) = 258, right beside the axis at 257. A tick
  // would paint this pixel, so white shows that it was left out.
  EXPECT_EQ(At(graphic, 258, 254), pic::colors::White);
  EXPECT_EQ(At(graphic, 257, 254), pic::colors::Blue);  // the y axis itself
  EXPECT_EQ(CountColour(graphic, pic::colors::Blue, QRect(259, 254, 4, 3)), 0);
  // No " 1 " label beside the origin.
  EXPECT_EQ(CountColour(graphic, pic::colors::Blue, QRect(259, 259, 20, 14)), 0);
}

TEST_F(GraphicTest, Kor7_2DrawsTheGrid) {
  RunLine(QStringLiteral("KOR(7,2)"));
  EXPECT_EQ(GridStep(7), 2);
  // i = 2: column Round(2 * 515 / 14) = 74, dotted blue; i = 1 is no grid line.
  int dots = 0;
  // Each comparison adds 0 or 1 over 220 rows. A solid line would give 220 and a missing one about
  // 0, so the two bounds accept a dotted line without fixing its pattern.
  for (int y = 20; y < 240; ++y) dots += At(graphic, 74, y) == pic::colors::Blue;
  EXPECT_GT(dots, 60);
  EXPECT_LT(dots, 160);  // dotted, not solid
  // Column 37 (i = 1) is crossed by the horizontal grid lines only.
  EXPECT_LT(CountColour(graphic, pic::colors::Blue, QRect(37, 20, 1, 200)), 10);
  // The axes are solid blue.
  for (int y = 20; y < 240; ++y) ASSERT_EQ(At(graphic, 257, y), pic::colors::Blue) << y;
  // The thick frame: 3 pixels wide around the edge.
  EXPECT_EQ(At(graphic, 1, 100), pic::colors::Black);
  // Grid numbers are black text.
  EXPECT_GT(CountColour(graphic, pic::colors::Black, QRect(74, 258, 20, 12)), 0);
  ExpectMirrored();
}

TEST_F(GraphicTest, GridSteps) {
  // The pairs stand on both sides of each bound, which belongs to the smaller step: 20 still gives
  // 2, and 21 gives 4. Past 100 the two cases equal a tenth of the half width rounded up: 101
  // gives 11.
  const std::pair<int, int> cases[] = {{1, 1},   {5, 1},    {6, 2},    {20, 2},          {21, 4},
                                       {40, 4},  {41, 6},   {60, 6},   {61, 8},          {80, 8},
                                       {81, 10}, {100, 10}, {101, 11}, {1000000, 100000}};
  for (auto [g, step] : cases) EXPECT_EQ(GridStep(g), step) << g;
}

// --- pen, point colour, marks ----------------------------------------------------------------

TEST_F(GraphicTest, PenWidthAndColour) {
  RunLine(QStringLiteral("KOR(10,0)"));
  RunLine(QStringLiteral("PEN(3,2)"));
  EXPECT_EQ(GraphicDraw.PenWidth, 3);
  EXPECT_EQ(GraphicDraw.PenColor, pic::colors::Red);
  // The pen is kept in GraphicDraw and also put on both canvases, so whatever draws next on either
  // picture uses it.
  EXPECT_EQ(graphic.Canvas().pen.width, 3);
  EXPECT_EQ(mirror.Canvas().pen.color, pic::colors::Red);
  // Colour -1 makes the pen invisible but keeps the colour last chosen, here red.
  RunLine(QStringLiteral("PEN(3,-1)"));
  EXPECT_EQ(GraphicDraw.PenColor, pic::colors::Red);
  EXPECT_EQ(graphic.Canvas().pen.style, pic::PenStyle::Clear);
  EXPECT_EQ(mirror.Canvas().pen.style, pic::PenStyle::Clear);
  // An invisible pen draws nothing.
  graphic.Canvas().MoveTo(10, 10);
  graphic.Canvas().LineTo(100, 10);
  EXPECT_EQ(At(graphic, 50, 10), pic::colors::White);
}

TEST_F(GraphicTest, PenErrorsAlsoInARun) {
  // Colour codes end at 8 and widths run from 1 to 100, so each line is just outside one bound.
  for (const char* line : {"PEN(1,9)", "PEN(0,1)", "PEN(101,1)"}) {
    tedit_u::Run.ScriptError = false;
    GraphicDraw.PenWidth = 7;
    RunLine(QString::fromLatin1(line), Mode::InRun);
    EXPECT_TRUE(tedit_u::Run.ScriptError) << line;
    // PEN(1,9) has a valid width, yet the old 7 stays: no item is stored until all of them have
    // been accepted.
    EXPECT_EQ(GraphicDraw.PenWidth, 7) << line;
  }
}

TEST_F(GraphicTest, PointMarkPixels) {
  RunLine(QStringLiteral("KOR(10,0)"));
  // The mark is placed by pixel, not by world coordinates, so no rounding enters the expected
  // positions.
  DrawPointMark(QPoint(100, 200), QStringLiteral("A"));
  // The cross, 2 pixels wide, from x - 3 to x + 3 and y - 3 to y + 3.
  for (int d = -3; d <= 3; ++d) {
    EXPECT_EQ(At(graphic, 100 + d, 200), pic::colors::Black) << d;
    EXPECT_EQ(At(graphic, 100, 200 + d), pic::colors::Black) << d;
  }
  // The arms end at 97, and column 95 leaves one pixel of room for the two-pixel pen.
  EXPECT_EQ(At(graphic, 95, 200), pic::colors::White);
  EXPECT_EQ(At(graphic, 100, 195), pic::colors::White);
  // The letter below right of the point.
  EXPECT_GT(CountColour(graphic, pic::colors::Black, QRect(103, 203, 10, 12)), 3);
  ExpectMirrored();
  // The pen is back to the script's pen.
  EXPECT_EQ(graphic.Canvas().pen.width, GraphicDraw.PenWidth);
}

TEST_F(GraphicTest, PfaColoursAndHidesMarks) {
  RunLine(QStringLiteral("KOR(10,0)"));
  RunLine(QStringLiteral("PFA(-1)"));
  EXPECT_TRUE(GraphicDraw.HidePoints);
  // While points are hidden the mark is dropped as a whole, the cross as well as the letter.
  DrawPointMark(QPoint(100, 200), QStringLiteral("A"));
  EXPECT_EQ(At(graphic, 100, 200), pic::colors::White);
  // A colour code of 0 or more sets the colour and also shows the marks again.
  RunLine(QStringLiteral("PFA(2)"));
  EXPECT_FALSE(GraphicDraw.HidePoints);
  DrawPointMark(QPoint(100, 200), QStringLiteral("A"));
  EXPECT_EQ(At(graphic, 100, 200), pic::colors::Red);
  EXPECT_EQ(At(mirror, 100, 200), pic::colors::Red);
  tedit_u::Run.ScriptError = false;
  // Rounded to even, 8.5 would become the valid code 8, so the item is refused rather than
  // rounded.
  RunLine(QStringLiteral("PFA(8.5)"), Mode::InRun);
  EXPECT_TRUE(tedit_u::Run.ScriptError);
}

TEST_F(GraphicTest, PntWritesThePointLineAndDrawsTheMarkWhileShown) {
  RunLine(QStringLiteral("KOR(10,0)"));
  Values.Points2D[size_t(*PointIndexOf(QChar('P')))] = {3, 4};
  EXPECT_EQ(Results(QStringLiteral("PNT(P)")), R({"= P(3.00,4.00)"}));
  const QPoint p = GraphWorldToPixel(3, 4);
  // World (3, 4) is pixel (335, 154). The left end of the cross at column 332 is tested, where
  // nothing else was drawn.
  EXPECT_EQ(At(graphic, p.x() - 3, p.y()), pic::colors::Black);
  panelShown = false;
  RunLine(QStringLiteral("KOR(10,0)"));
  // KOR is needed to wipe the first mark, but it shows the panel again through the hook, so the
  // flag has to be cleared after it. PNT then finds the panel hidden and draws no mark.
  panelShown = false;
  Results(QStringLiteral("PNT(P)"));
  EXPECT_EQ(At(graphic, p.x() - 3, p.y()), pic::colors::White);
}

TEST_F(GraphicTest, UmsRenamesAndErasesTheOldMark) {
  RunLine(QStringLiteral("KOR(10,0)"));
  Values.Points2D[size_t(*PointIndexOf(QChar('S')))] = {3.94, 3.64};
  const QPoint p = GraphWorldToPixel(3.94, 3.64);
  DrawPointMark(p, QStringLiteral("S"));
  const pic::Bitmap withS = graphic;
  // The new name comes first and the old one second: F takes over the coordinates of S.
  EXPECT_EQ(Results(QStringLiteral("UMS(F,S)")), R({"= F(3.94,3.64)"}));
  const Point2D f = Values.Points2D[size_t(*PointIndexOf(QChar('F')))];
  EXPECT_DOUBLE_EQ(f.x, 3.94);
  EXPECT_DOUBLE_EQ(f.y, 3.64);
  EXPECT_FALSE(graphic.Image() == withS.Image());
  // Only the F mark is left: the same as a white picture with F drawn.
  pic::Bitmap keep = graphic;
  // DrawPointMark works on the pictures behind Pictures, so the comparison picture has to be built
  // in the same two members. The result of UMS was copied to keep beforehand.
  graphic = pic::Bitmap(kSize, kSize);
  mirror = pic::Bitmap(kSize, kSize);
  graphic.Canvas().Rectangle(0, 0, kSize, kSize);
  // With a clear brush the second rectangle draws only the outline and leaves the white background
  // as it is.
  graphic.Canvas().brush.style = pic::BrushStyle::Clear;
  graphic.Canvas().pen.width = 1;
  graphic.Canvas().Rectangle(0, 0, kSize, kSize);
  DrawPointMark(p, QStringLiteral("F"));
  // The count covers 20 by 20 pixels from 4 left of and above the point, which holds cross and
  // letter. Remains of the S, or gaps in the F from erasing it, would change the number of black
  // pixels.
  EXPECT_EQ(CountColour(keep, pic::colors::Black, QRect(p.x() - 4, p.y() - 4, 20, 20)),
            CountColour(graphic, pic::colors::Black, QRect(p.x() - 4, p.y() - 4, 20, 20)));
}

TEST_F(GraphicTest, NamesThatAreNoLettersAreReported) {
  RunLine(QStringLiteral("KOR(10,0)"));
  // Points and picture are copied first, because a refused command must leave no trace in either
  // of them.
  const auto before = Values.Points2D;
  const pic::Bitmap picture = graphic;
  for (const char* line : {"SRK(3,4,5)", "UMS(3,4,5,6)", "PNT(3,4)"}) {
    tedit_u::Run.ScriptError = false;
    // No result line may be written along with the error.
    EXPECT_TRUE(Results(QString::fromLatin1(line), Mode::InRun).isEmpty()) << line;
    EXPECT_TRUE(tedit_u::Run.ScriptError) << line;
  }
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(Values.Points2D[i].x, before[i].x) << i;
    EXPECT_EQ(Values.Points2D[i].y, before[i].y) << i;
  }
  EXPECT_TRUE(graphic.Image() == picture.Image());
  Results(QStringLiteral("SRK(3,4,5)"));
  EXPECT_EQ(Boxes(), QStringList{kEval});
}

TEST_F(GraphicTest, SrkProjects) {
  // The y axis runs to the right and z upwards. A unit of x moves the point by half a unit along
  // the diagonal to the lower left, so x = 2 gives -2 * 0.5 * 0.7071 = -0.71 in both coordinates.
  struct Case {
    const char* line;
    QStringList result;
  } cases[] = {
      {"SRK(0,0,0)", R({"= P(0.00,0.00)"})},
      {"SRK(2,0,0)", R({"= P(-0.71,-0.71)"})},
      {"SRK(0,3,4)", R({"= P(3.00,4.00)"})},
  };
  for (const Case& c : cases) {
    Values.Points3D[size_t(*PointIndexOf(QChar('P')))] = {0, 0, 0};
    QString line = QString::fromLatin1(c.line);
    // SRK takes a 3-D point: define P first.
    const QString coords = line.mid(4, line.size() - 5);
    const QStringList v = coords.split(',');
    Values.Points3D[size_t(*PointIndexOf(QChar('P')))] = {v[0].toDouble(), v[1].toDouble(),
                                                          v[2].toDouble()};
    // Set by hand, since P is stored directly and no script line defines it. SRK leaves the flag
    // false, as its result is a plane point.
    Values.Is3D = true;
    EXPECT_EQ(Results(QStringLiteral("SRK(P)")), c.result) << c.line;
    EXPECT_FALSE(Values.Is3D);
  }
}

TEST_F(GraphicTest, KxyWritesCoordinateLines) {
  Values.Points2D[size_t(*PointIndexOf(QChar('A')))] = {1.5, -2};
  EXPECT_EQ(Results(QStringLiteral("KXY(A)")), R({"x = 1.50", "y = -2.00"}));
  // KXY takes a single point, so a second name is refused.
  RunLine(QStringLiteral("KXY(A,B)"));
  EXPECT_EQ(Boxes(), QStringList{kEval});
}

// --- arrows, fill ----------------------------------------------------------------------------

TEST_F(GraphicTest, PflTwiceRestoresThePicture) {
  RunLine(QStringLiteral("KOR(10,1)"));
  Values.Points2D[size_t(*PointIndexOf(QChar('A')))] = {-5, -3};
  Values.Points2D[size_t(*PointIndexOf(QChar('B')))] = {6, 4};
  const pic::Bitmap before = graphic;
  // The arrow is drawn so that a second identical drawing takes it away again, over axes and
  // labels too. That needs the same points, width and colour both times.
  RunLine(QStringLiteral("PFL(A,B,2,2)"));
  EXPECT_FALSE(graphic.Image() == before.Image());
  // The midpoint of A and B, at pixel (270, 245). It lies clear of both axes, so the arrow appears
  // there in its own red on white.
  const QPoint mid = GraphWorldToPixel(0.5, 0.5);
  EXPECT_GT(CountColour(graphic, pic::colors::Red, QRect(mid.x() - 2, mid.y() - 2, 5, 5)), 0);
  ExpectMirrored();
  RunLine(QStringLiteral("PFL(A,B,2,2)"));
  EXPECT_TRUE(graphic.Image() == before.Image());
  EXPECT_TRUE(mirror.Image() == before.Image());
  // The pen has to return to plain copying, or later lines would combine with the picture under
  // them instead of covering it.
  EXPECT_EQ(graphic.Canvas().pen.mode, pic::PenMode::Copy);
  EXPECT_TRUE(captionShown);
}

TEST_F(GraphicTest, PflWidthFromAVariable) {
  RunLine(QStringLiteral("KOR(10,0)"));
  // The width item is the third of A, B, d, f: only it has its variables replaced.
  Var('D') = 5;
  Values.Points2D[size_t(*PointIndexOf(QChar('A')))] = {-5, 0};
  Values.Points2D[size_t(*PointIndexOf(QChar('B')))] = {5, 0};
  // The small d finds the variable D, while A and B stay names of points and are not replaced by
  // numbers.
  RunLine(QStringLiteral("PFL(A,B,d,4)"));
  EXPECT_TRUE(Boxes().isEmpty());
  // Width 5 around row 258.
  EXPECT_EQ(At(graphic, 200, 256), pic::colors::Blue);
  EXPECT_EQ(At(graphic, 200, 260), pic::colors::Blue);
  // In the form with four items the first two are point names, so bare coordinates are refused
  // there.
  RunLine(QStringLiteral("PFL(-5,0,5,0)"));
  EXPECT_EQ(Boxes(), QStringList{kEval});
}

TEST_F(GraphicTest, FilFillsToTheBorderColour) {
  RunLine(QStringLiteral("KOR(10,0)"));
  pic::Canvas& c = graphic.Canvas();
  // The pen draws the black border that stops the fill, and the clear brush leaves the inside
  // white.
  c.pen = {pic::colors::Black, 1, pic::PenStyle::Solid, pic::PenMode::Copy};
  c.brush.style = pic::BrushStyle::Clear;
  c.Rectangle(100, 100, 200, 200);
  // The box was drawn on the graphic alone. Without this copy the fill would find no border on the
  // mirror and spread over it.
  mirror = graphic;
  const QPoint inside = QPoint(150, 150);
  // FIL takes world coordinates, so the pixel is converted first. The few digits written into the
  // command are still exact to far less than a pixel.
  const auto [wx, wy] = GraphPixelToWorld(inside.x(), inside.y());
  RunLine(QStringLiteral("FIL(%1,%2,1,250,200,200)").arg(wx).arg(wy));
  EXPECT_EQ(At(graphic, 101, 101), pic::Color::Rgb(250, 200, 200));
  // Rectangle leaves out its right and lower bound, so the border is at 199 and 198 is the last
  // pixel inside.
  EXPECT_EQ(At(graphic, 198, 198), pic::Color::Rgb(250, 200, 200));
  EXPECT_EQ(At(graphic, 100, 150), pic::colors::Black);
  EXPECT_EQ(At(graphic, 210, 150), pic::colors::White);
  ExpectMirrored();
  // With four items the last is a colour code. The fill stops only at the border colour, so it
  // also replaces the colour of the first fill.
  RunLine(QStringLiteral("FIL(%1,%2,1,2)").arg(wx).arg(wy));
  EXPECT_EQ(At(graphic, 150, 150), pic::colors::Red);
  EXPECT_EQ(At(mirror, 150, 150), pic::colors::Red);
  tedit_u::Run.ScriptError = false;
  // Border code 9 is past the last colour. In the line further down, 256 is past the largest
  // colour component.
  RunLine(QStringLiteral("FIL(0,0,9,1)"), Mode::InRun);
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  tedit_u::Run.ScriptError = false;
  RunLine(QStringLiteral("FIL(0,0,1,1,256,0)"), Mode::InRun);
  EXPECT_TRUE(tedit_u::Run.ScriptError);
}

// --- clearing, keeping, loading --------------------------------------------------------------

TEST_F(GraphicTest, ScsAndScrKeepAndRestore) {
  RunLine(QStringLiteral("KOR(10,1)"));
  const pic::Bitmap kept = graphic;
  RunLine(QStringLiteral("SCS(0)"));
  // Overwrites both pictures, so that SCR has something to undo.
  RunLine(QStringLiteral("KOR(10,0)"));
  RunLine(QStringLiteral("SCR(0)"));
  EXPECT_TRUE(graphic.Image() == kept.Image());
  EXPECT_TRUE(mirror.Image() == kept.Image());
}

TEST_F(GraphicTest, ScrBeforeScsGivesAnEmptyPictureThatIsNeverRead) {
  // Nothing has been kept yet, so restoring puts an empty bitmap in place of both pictures.
  RunLine(QStringLiteral("SCR(0)"));
  EXPECT_TRUE(graphic.Empty());
  EXPECT_TRUE(mirror.Empty());
  // Neither the fill nor a mark read or write the empty picture.
  RunLine(QStringLiteral("FIL(0,0,1,2)"));
  DrawPointMark(QPoint(10, 10), QStringLiteral("A"));
  RunLine(QStringLiteral("PFL(0,0,1,1,1,1)"));
  EXPECT_TRUE(graphic.Empty());
  RunLine(QStringLiteral("KOR(10,1)"));
  // KOR makes the picture anew at the full size and so ends the empty state.
  EXPECT_EQ(graphic.Width(), kSize);
  EXPECT_EQ(At(graphic, 100, 100), pic::colors::White);
}

TEST_F(GraphicTest, Clr0LeavesAWhitePictureWithAFrameAndClearsPoints) {
  RunLine(QStringLiteral("KOR(10,1)"));
  Values.Points2D[1] = {1, 2};
  Var('A') = 3;
  // Set beforehand to show that CLR clears the error along with points and variables.
  tedit_u::Run.ScriptError = true;
  RunLine(QStringLiteral("CLR(0)"));
  EXPECT_FALSE(tedit_u::Run.ScriptError);
  EXPECT_EQ(Values.Points2D[1].x, 0);
  EXPECT_EQ(Var('A'), 0);
  EXPECT_EQ(At(graphic, 0, 100), pic::colors::Black);
  // This pixel was on the blue axis before. White here means that only the frame was drawn again.
  EXPECT_EQ(At(graphic, 100, 257), pic::colors::White);
  ExpectMirrored();
}

TEST_F(GraphicTest, LpcLoadsAndScalesAJpeg) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  pic::Bitmap photo(800, 600, pic::Color::Rgb(200, 30, 30));
  const QString path = dir.path() + QStringLiteral("/BILD.JPG");
  ASSERT_TRUE(pic::SaveJpeg(path, photo));
  RunLine(QStringLiteral("KOR(10,1)"));
  RunLine(QStringLiteral("LPC(%1)").arg(path));
  EXPECT_TRUE(Boxes().isEmpty());
  // 800 x 600 -> 515 x 386, a dark strip below.
  const pic::Color top = At(graphic, 250, 200);
  // JPEG changes colours slightly, so the checks use wide bounds around 200 and 30 instead of
  // exact values.
  EXPECT_GT(top.r, 170);
  EXPECT_LT(top.g, 70);
  EXPECT_EQ(At(graphic, 250, 400), pic::colors::DarkShadow3D);
  // The height is 600 * 515 / 800 = 386.25, rounded to 386. The kept picture is the scaled photo
  // alone, without the strip below it.
  EXPECT_EQ(GraphicDraw.Stored.Width(), 515);
  EXPECT_EQ(GraphicDraw.Stored.Height(), 386);
  ExpectMirrored();
}

TEST_F(GraphicTest, LpcOfACorruptFileFailsTheCommand) {
  QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/BAD.JPG");
  // The file exists but cannot be decoded, which is a failure, unlike the missing file further
  // down.
  ASSERT_TRUE(platform::files::WriteBytes(path, QByteArray("not a picture at all")));
  RunLine(QStringLiteral("KOR(10,1)"));
  const pic::Bitmap before = graphic;
  tedit_u::Run.ScriptError = false;
  RunLine(QStringLiteral("LPC(%1)").arg(path), Mode::InRun);
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  // The old picture is unchanged, so a failed load does not clear it first.
  EXPECT_TRUE(graphic.Image() == before.Image());
  // A missing file ends silently.
  tedit_u::Run.ScriptError = false;
  RunLine(QStringLiteral("LPC(%1/NONE.JPG)").arg(dir.path()), Mode::InRun);
  EXPECT_FALSE(tedit_u::Run.ScriptError);
}

// --- oblique axes ----------------------------------------------------------------------------

TEST_F(GraphicTest, SrdAt90DegreesDrawsTheVerticalAxis) {
  RunLine(QStringLiteral("KOR(10,0)"));
  RunLine(QStringLiteral("SRD(0.5,90)"));
  EXPECT_TRUE(Boxes().isEmpty());
  EXPECT_DOUBLE_EQ(GraphicDraw.ObliqueAngle, 90);
  // World x = 0 is column 258, one to the right of the axis that KOR or RAS would draw at 257. The
  // rows are samples from top to bottom, enough to show that the axis spans the window.
  for (int y = 10; y < 500; y += 37) EXPECT_EQ(At(graphic, 258, y), pic::colors::Blue) << y;
  // Its label "x-Achse" stands at world (0, -g), moved right and up by twice a letter's size.
  EXPECT_GT(CountColour(graphic, pic::colors::Blue, QRect(262, 440, 80, 70)), 10);
  // The axis is drawn in blue, but the script's own pen still has the width and colour it had
  // before.
  EXPECT_EQ(GraphicDraw.PenWidth, 1);
  EXPECT_EQ(GraphicDraw.PenColor, pic::colors::Black);
  ExpectMirrored();
}

TEST_F(GraphicTest, SrdAt270DegreesAlsoDrawsTheVerticalAxis) {
  RunLine(QStringLiteral("KOR(10,0)"));
  RunLine(QStringLiteral("SRD(0.5,270)"));
  // The label is in the same place as at 90 degrees, because both angles take the vertical case.
  EXPECT_GT(CountColour(graphic, pic::colors::Blue, QRect(262, 440, 80, 70)), 10);
  ExpectMirrored();
}

TEST_F(GraphicTest, SrdAt45DrawsTheDiagonal) {
  RunLine(QStringLiteral("KOR(10,0)"));
  RunLine(QStringLiteral("SRD(0.5,45)"));
  const QPoint p = GraphWorldToPixel(5, 5);
  EXPECT_GT(CountColour(graphic, pic::colors::Blue, QRect(p.x() - 1, p.y() - 1, 3, 3)), 0);
  RunLine(QStringLiteral("PFA(-1)"));
  RunLine(QStringLiteral("KOR(10,0)"));
  // Given again after KOR, so that points are certainly hidden when SRD runs.
  RunLine(QStringLiteral("PFA(-1)"));
  RunLine(QStringLiteral("SRD(0.5,45)"));
  // While points are hidden SRD draws neither its axis nor the label.
  EXPECT_EQ(CountColour(graphic, pic::colors::Blue, QRect(1, 1, 513, 513)), 0);
}

TEST_F(GraphicTest, PointDefinitionDrawsItsMarkThroughTheHook) {
  RunLine(QStringLiteral("KOR(10,0)"));
  // Defining a point draws only through this hook, so the test connects it to the mark routine
  // before the line runs.
  Hooks.DrawDefinedPoint = DrawDefinedPointMark;
  RunLine(QStringLiteral("A(1,2)"));
  const QPoint p = GraphWorldToPixel(1, 2);
  // The right end of the cross is tested, three pixels from the centre at (283, 206).
  EXPECT_EQ(At(graphic, p.x() + 3, p.y()), pic::colors::Black);
}

}  // namespace
