// The side-panel plot's arithmetic, link lines and the math page's prompts.
#include "player/show/korvelan_u_plotmath.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using namespace korvelan_u;

// A frame is the half width g and the picture size, and the plot shows -g to g on both axes. With
// g = 10 and 400 pixels a unit is 20 pixels. World y grows upwards and pixel y downwards, so (-10,
// 10) is the top left corner.
TEST(PlotMath, WorldToScreenTable) {
  struct Case {
    PlotFrame frame;
    QPointF world;
    QPoint pixel;
    const char* why;
  };
  // In the fifth row a unit is 5 / 4 = 1.25 pixels, so x is (-1.5 + 2) * 1.25 = 0.625 and y is 2 *
  // 1.25 = 2.5. The last row keeps a huge value from overflowing the pixel coordinate.
  const Case cases[] = {
      {{10, 400, 400}, {0, 0}, {200, 200}, "origin in the middle"},
      {{10, 400, 400}, {-10, 10}, {0, 0}, "top left corner"},
      {{10, 400, 400}, {10, -10}, {400, 400}, "bottom right corner"},
      {{5, 686, 686}, {1, 0}, {412, 343}, "686/10 = 68.6 per unit: 6*68.6 = 411.6 rounds up"},
      {{2, 5, 5}, {-1.5, 0}, {1, 2}, "0.625 -> 1 and 2.5 -> 2 (half to even)"},
      {{10, 400, 400}, {0, 1E16}, {200, -PlotPixelLimit}, "pole clamped"},
  };
  for (const Case& c : cases) {
    const QPoint p = PlotWorldToScreen(c.world, c.frame);
    EXPECT_EQ(p, c.pixel) << c.why;
  }
}

TEST(PlotMath, ScreenToWorldInvertsAndReadsOut) {
  const PlotFrame f{5, 500, 500};
  // At 50 pixels a unit these points fall on whole pixels, for example 4.5 at 475. Others would
  // come back off by the pixel rounding.
  for (const QPointF w : {QPointF(0, 0), QPointF(-5, 5), QPointF(2, -3), QPointF(4.5, 1)}) {
    const QPointF back = PlotScreenToWorld(PlotWorldToScreen(w, f), f);
    EXPECT_NEAR(back.x(), w.x(), 1e-9);
    EXPECT_NEAR(back.y(), w.y(), 1e-9);
  }
  // A picture of size 0 has no scale to divide by, so the origin is returned.
  EXPECT_EQ(PlotScreenToWorld({0, 0}, {5, 0, 0}), QPointF(0, 0)) << "empty picture";
  // Since -3.125 is exact in binary, this is a true half and it goes to the even digit, -3.12.
  EXPECT_EQ(WorldPointText({2.5, -3.125}), QStringLiteral(" 2.50 / -3.12 "));
  // A value that rounds to zero must not keep its minus sign.
  EXPECT_EQ(WorldPointText({-0.001, 100}), QStringLiteral(" 0.00 / 100.00 "));
  EXPECT_EQ(WorldPointText(PlotScreenToWorld({125, 375}, f)), QStringLiteral(" -2.50 / -2.50 "));
}

TEST(PlotMath, DerivativeAndClamp) {
  const auto sq = [](double x) { return x * x; };
  EXPECT_NEAR(FivePointDerivative(sq, 3.0), 6.0, 1e-9);
  const auto cube = [](double x) { return x * x * x; };
  EXPECT_NEAR(FivePointDerivative(cube, 2.0), 12.0, 1e-6);
  EXPECT_EQ(ClampPlotValue(1E300), PlotClamp);
  EXPECT_EQ(ClampPlotValue(-1E300), -PlotClamp);
  // A formula can yield NaN, which compares false with both limits, so it needs its own test and
  // becomes 0.
  EXPECT_EQ(ClampPlotValue(std::nan("")), 0.0);
  EXPECT_EQ(ClampPlotValue(-3.5), -3.5);
}

// The two pages differ in strictness. The text page insists on four items, while the math page
// draws without a formula and leaves it empty.
TEST(PlotMath, PlotRequestTable) {
  struct Case {
    QString text;
    PlotPage page;
    PlotOutcome outcome;
    int style, g;
    QString formula;
    const char* why;
  };
  const Case cases[] = {
      {"fun,0,5,x^2", PlotPage::Text, PlotOutcome::Draw, 0, 5, "x^2", "a new plot"},
      {" FUN , 1 , 100 , 2*x ", PlotPage::Text, PlotOutcome::Draw, 1, 100, "2*x", "trimmed"},
      {"fun,0,5", PlotPage::Text, PlotOutcome::WrongCount, 0, 7, "", "three items"},
      {"fun,0,5,x,y", PlotPage::Text, PlotOutcome::WrongCount, 0, 7, "", "five items"},
      {"?", PlotPage::Text, PlotOutcome::WrongCount, 0, 7, "", "the non-fun request"},
      {"?", PlotPage::Math, PlotOutcome::NotFun, 0, 7, "", "math page goes on, no fun"},
      {"fun,0,5", PlotPage::Math, PlotOutcome::Draw, 0, 5, "", "math page goes on without formula"},
      {"fn,0,5,x", PlotPage::Text, PlotOutcome::NotFun, 0, 7, "", "another first item"},
      {"fun,2,5,x", PlotPage::Text, PlotOutcome::OutOfRange, 0, 7, "", "style 2"},
      {"fun,0,1,x", PlotPage::Text, PlotOutcome::OutOfRange, 0, 7, "", "g below 2"},
      {"fun,0,101,x", PlotPage::Text, PlotOutcome::OutOfRange, 0, 7, "", "g above 100"},
      {"fun,0,abc,x", PlotPage::Text, PlotOutcome::OutOfRange, 0, 7, "", "g no number"},
      {"fun,0,2,x", PlotPage::Text, PlotOutcome::Draw, 0, 2, "x", "g = 2 is allowed"},
  };
  for (const Case& c : cases) {
    // The 7 is the half width already in use. A request that is not drawn must hand it back
    // unchanged, which is why the failing rows expect 7.
    const PlotRequest r = ParsePlotRequest(c.text, c.page, 7);
    EXPECT_EQ(r.outcome, c.outcome) << c.why;
    EXPECT_EQ(r.halfWidth, c.g) << c.why;
    // Style and formula are compared only for requests that draw.
    if (c.outcome == PlotOutcome::Draw) {
      EXPECT_EQ(r.style, c.style) << c.why;
      EXPECT_EQ(r.formula, c.formula) << c.why;
    }
  }
}

// An item that is no number counts as 1, but the text keeps what was typed: "2,x" gives b = 1 and
// still reads "2,x". A single item leaves the comma in the text, "7,".
TEST(PlotMath, CoefficientsTable) {
  struct Case {
    QString answer;
    double a, b;
    QString text;
    const char* why;
  };
  const Case cases[] = {
      {"2,x", 2, 1, "2,x", "no number counts as 1"},
      {" 3.5 , -2 ", 3.5, -2, "3.5,-2", "trimmed items"},
      {",4", 1, 4, ",4", "empty item counts as 1"},
      {"7", 7, 1, "7,", "one item"},
      {"   ", 1, 1, "1,1", "empty answer keeps the defaults"},
  };
  for (const Case& c : cases) {
    const Coefficients k = ParseCoefficients(c.answer);
    EXPECT_EQ(k.a, c.a) << c.why;
    EXPECT_EQ(k.b, c.b) << c.why;
    EXPECT_EQ(k.text, c.text) << c.why;
  }
  EXPECT_EQ(CoefficientLine(2, 1), QStringLiteral("a = 2.00, b = 1.00"));
  EXPECT_TRUE(FormulaHasCoefficients(QStringLiteral("a*x^2+b")));
  // Both letters must occur; a formula with only a does not count.
  EXPECT_FALSE(FormulaHasCoefficients(QStringLiteral("a*x^2")));
}

TEST(PlotMath, PathBreaksAtPointsOffThePlot) {
  const PlotFrame f{5, 100, 100};
  // The 100 pixels give 101 points, 0.1 apart. At x = -5 the value is 25 / 5 = 5, the upper edge,
  // so the curve starts at pixel row 0 and no step leaves the plot.
  const QList<PlotStep> parabola = PlotPath(f, [](double x) { return x * x / 5; });
  ASSERT_EQ(parabola.size(), 101);
  EXPECT_FALSE(parabola.front().draw) << "the first step only places the pen";
  EXPECT_EQ(parabola.front().to, QPoint(0, 0));
  EXPECT_EQ(parabola.back().to, QPoint(100, 0)) << "ends at x = g";
  EXPECT_EQ(parabola[50].to, QPoint(50, 50)) << "the vertex at the origin";
  for (int i = 1; i < parabola.size(); ++i) EXPECT_TRUE(parabola[i].draw) << i;

  // 1/x: the step at x = 0 is a pole (clamped), and neither segment next to it is drawn.
  const QList<PlotStep> pole =
      PlotPath(f, [](double x) { return x == 0 ? PlotClamp : ClampPlotValue(1 / x); });
  int skipped = 0;
  // Mirrors the visibility rule for g = 5. The test for 0 comes first so that 1 / x is not
  // evaluated there.
  const auto off = [](double x) { return x == 0 || std::abs(1 / x) > 5; };
  for (int i = 1; i < pole.size(); ++i) {
    const double x = -5 + i * (10.0 / 100), before = -5 + (i - 1) * (10.0 / 100);
    if (std::abs(x) < 1e-9) {
      EXPECT_FALSE(pole[i].draw) << "no line into the pole";
      // Stops the test before the next line could read past the end of the list.
      ASSERT_LT(i + 1, pole.size());
      EXPECT_FALSE(pole[i + 1].draw) << "no line out of the pole";
    }
    // Drawn exactly when both ends lie on the plot.
    EXPECT_EQ(pole[i].draw, !off(x) && !off(before)) << i;
    if (!pole[i].draw) ++skipped;
  }
  // Only the few steps near x = 0 leave the plot (|1/x| > 5 needs |x| < 0.2).
  EXPECT_GE(skipped, 4);
  // The points at -0.1, 0 and 0.1 are off the plot, which removes four segments. At -0.2 and 0.2
  // the value is 5 up to rounding and may fall either way, adding up to two more.
  EXPECT_LE(skipped, 6);
  // A plot without width has no columns to step through.
  EXPECT_TRUE(PlotPath({5, 0, 100}, [](double) { return 0.0; }).isEmpty());
}

TEST(PlotMath, LinkLinesTable) {
  EXPECT_EQ(AngleLinkInside(QStringLiteral("Parabel <fun,0,5,x^2> zeigen")),
            QStringLiteral("fun,0,5,x^2"));
  // The closing sign must come after the opening one, so comparison signs in running text are not
  // taken for a link.
  EXPECT_FALSE(AngleLinkInside(QStringLiteral("a > b < c")));
  EXPECT_EQ(BraceLinkInside(QStringLiteral("Hör zu: {Bild}")), QStringLiteral("Bild"));
  EXPECT_FALSE(BraceLinkInside(QStringLiteral("{offen")));
  struct Case {
    QString line;
    std::optional<int> n;
    const char* why;
  };
  const Case cases[] = {
      {"  <7>  ", 7, "a page link"},         {"Seite < 12 >", 12, "the inside is trimmed"},
      {"<abc>", std::nullopt, "no number"},  {"<7", std::nullopt, "not closed"},
      {"<1.5>", std::nullopt, "no integer"},
  };
  // An empty optional stands for no page link; whether the page exists is decided separately by
  // PageLinkAllowed.
  for (const Case& c : cases) EXPECT_EQ(PageLinkNumber(c.line), c.n) << c.why;
}

TEST(PlotMath, PageLinkBounds) {
  struct Case {
    int n, count;
    ShowKind kind;
    bool allowed;
    const char* why;
  };
  // Page numbers count from 1. A normal show allows 1 to count, a question show only 2 to count -
  // 1, which for ten pages is 2 to 9.
  const Case cases[] = {
      {0, 10, ShowKind::Normal, false, "page 0 is outside"},
      {1, 10, ShowKind::Normal, true, "first page"},
      {10, 10, ShowKind::Normal, true, "last page"},
      {11, 10, ShowKind::Normal, false, "past the end"},
      {99, 10, ShowKind::Questions, false, "far past the end"},
      {1, 10, ShowKind::Questions, false, "the question show's first page is no target"},
      {2, 10, ShowKind::Questions, true, "first question"},
      {9, 10, ShowKind::Questions, true, "last question"},
      {10, 10, ShowKind::Questions, false, "the question show's last page is no target"},
      {-3, 10, ShowKind::Normal, false, "negative"},
  };
  for (const Case& c : cases) EXPECT_EQ(PageLinkAllowed(c.n, c.count, c.kind), c.allowed) << c.why;
}

// One link name yields both a sound and a picture file, in lower case whatever the link wrote.
TEST(PlotMath, BraceLinkNamesArePlainNames) {
  const std::optional<BraceLinkFiles> f = BraceLinkFileNames(QStringLiteral("Bild"));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->sound, QStringLiteral("bild.mp3"));
  EXPECT_EQ(f->picture, QStringLiteral("bild.jpg"));
  // The name must be a single plain part: separators of both kinds, a colon, dot names and blanks
  // give no files at all.
  for (const char* bad : {"../../x", "a/b", "a\\b", "..", ".", "", "  ", "c:x", "/etc/passwd"})
    EXPECT_FALSE(BraceLinkFileNames(QString::fromUtf8(bad))) << bad;
}

TEST(PlotMath, PictureFitAndPanelPlaces) {
  const QSize box(474, 474);
  // Each side is compared with the box itself, and one side that is too large is enough.
  EXPECT_TRUE(LinkedPictureNeedsFit({550, 300}, box)) << "wider than the box, below 600";
  EXPECT_TRUE(LinkedPictureNeedsFit({300, 475}, box)) << "one pixel higher";
  EXPECT_FALSE(LinkedPictureNeedsFit({474, 474}, box)) << "exactly the box";
  EXPECT_FALSE(LinkedPictureNeedsFit({200, 100}, box));

  // Half of the free width is (1280 - 474) / 2 = 403, and the top is 20 below the given 50.
  EXPECT_EQ(CentredPanelPlace(1280, 474, 50), QPoint(403, 70));
  // The free width is -1 here. C++ division would cut -1 / 2 to 0, so the expected -1 shows that
  // the result is rounded down.
  EXPECT_EQ(CentredPanelPlace(1280, 1281, 0), QPoint(-1, 20)) << "floor division";

  const QSize screen(1280, 1024);
  // The right edge would be 776 + 726 = 1502, beyond 1280, so x moves back to 1280 - 726 = 554.
  // The y value already fits and stays.
  EXPECT_EQ(PanelPlaceOnScreen({776, 10}, {726, 726}, screen), QPoint(554, 10))
      << "a 706-pixel picture moves the panel left";
  EXPECT_EQ(PanelPlaceOnScreen({776, 10}, {474, 474}, screen), QPoint(776, 10))
      << "a panel that fits stays";
  EXPECT_EQ(PanelPlaceOnScreen({100, 900}, {300, 300}, screen), QPoint(100, 724));
  // For a panel larger than the screen 1280 - 2000 is negative, so the place is held at 0 and the
  // top left corner remains visible.
  EXPECT_EQ(PanelPlaceOnScreen({100, 100}, {2000, 2000}, screen), QPoint(0, 0));
}

TEST(PlotMath, DemoListAndAnswers) {
  const QStringList& t = DemoScriptTitles();
  // The size is asserted because the checks after it read fixed positions up to 29.
  ASSERT_EQ(t.size(), DemoScriptCount);
  EXPECT_EQ(t[0], QStringLiteral("Die vier Grundrechenarten"));
  EXPECT_EQ(t[26], QStringLiteral("Tangenten der Kegeschnittslinien")) << "as written";
  EXPECT_EQ(t[29], QStringLiteral("Statistik - die lineare Regression"));
  const QStringList lines = DemoScriptPrompt().split(QChar('\r'));
  // One heading, thirty titles and one closing line, separated by carriage returns alone.
  ASSERT_EQ(lines.size(), 32);
  EXPECT_EQ(lines[0], QStringLiteral(" Verschiedene TAVORIK-Skripts auswählen:"));
  EXPECT_EQ(lines[1], QStringLiteral("[1] Die vier Grundrechenarten"));
  EXPECT_EQ(lines[30], QStringLiteral("[30] Statistik - die lineare Regression"));
  EXPECT_TRUE(lines[31].contains(QStringLiteral("[F10]")));

  struct Case {
    QString answer;
    DemoAnswer status;
    int resource;
  };
  // A valid answer n maps to resource 1000 + n, and a rejected one to 0. The largest int must fail
  // the range test before 1000 is added, since the sum would overflow.
  const Case cases[] = {
      {"1", DemoAnswer::Ok, 1001},       {" 30 ", DemoAnswer::Ok, 1030},
      {"31", DemoAnswer::OutOfRange, 0}, {"0", DemoAnswer::OutOfRange, 0},
      {"-5", DemoAnswer::OutOfRange, 0}, {"x", DemoAnswer::NoNumber, 0},
      {"", DemoAnswer::NoNumber, 0},     {"2147483647", DemoAnswer::OutOfRange, 0}};
  for (const Case& c : cases) {
    const DemoChoice d = ParseDemoAnswer(c.answer);
    EXPECT_EQ(d.status, c.status) << c.answer.toStdString();
    EXPECT_EQ(d.resource, c.resource) << c.answer.toStdString();
  }
}
