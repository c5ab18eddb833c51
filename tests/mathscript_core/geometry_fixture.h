#pragma once
// The algebra fixture with the script graphic on two plain 515-pixel bitmaps (the graphic and
// its mirror), panel hooks that record what was shown, and pixel helpers.

#include "mathscript/core/tedit_u_graphic.h"
#include "tests/mathscript_core/algebra_fixture.h"

#include <QRect>

class GeometryTest : public AlgebraTest {
 protected:
  static constexpr int kSize = 515;

  GeometryTest() {
    using namespace tedit_u;
    GraphicDraw = {};
    GraphicDraw.GraphW = GraphicDraw.GraphH = kSize;
    ResetGraphicForRun();
    Pictures = {&graphic, &mirror};
    Window = {};
    Window.GraphicShown = [this] { return panelShown; };
    Window.ShowGraphic = [this] { panelShown = true; };
    Window.CaptionShown = [this] { return captionShown; };
    Window.ShowCaption = [this] { captionShown = true; };
    Window.ShowMirror = [] {};
    RunLine(QStringLiteral("KOR(10,0)"));
    // KOR shows the panel; each test starts with both panels hidden.
    panelShown = captionShown = false;
  }
  ~GeometryTest() override {
    tedit_u::Pictures = {};
    tedit_u::Window = {};
    tedit_u::GraphicDraw = {};
  }

  // Pixels of a colour inside r (bounds included) on a picture.
  static int Count(const platform::picture::Bitmap& b, platform::picture::Color c, QRect r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (b.Contains(x, y) && b.PixelAt(x, y) == c) ++n;
    return n;
  }
  // Black pixels within one pixel of the pixel of the world point (x, y).
  int InkNear(double x, double y, int reach = 1) const {
    const QPoint p = tedit_u::GraphWorldToPixel(x, y);
    return Count(graphic, platform::picture::colors::Black,
                 QRect(p.x() - reach, p.y() - reach, 2 * reach + 1, 2 * reach + 1));
  }
  // The smallest rectangle holding every pixel of colour c inside r (empty when none).
  static QRect Box(const platform::picture::Bitmap& b, platform::picture::Color c, QRect r) {
    QRect box;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (b.Contains(x, y) && b.PixelAt(x, y) == c) box |= QRect(x, y, 1, 1);
    return box;
  }
  // The inner part of the picture, without the frame that KOR draws.
  static QRect Inner() { return QRect(2, 2, kSize - 4, kSize - 4); }
  // Both pictures hold the same pixels.
  void ExpectMirrored() const {
    ASSERT_EQ(graphic.Width(), mirror.Width());
    ASSERT_EQ(graphic.Height(), mirror.Height());
    EXPECT_TRUE(graphic.Image() == mirror.Image()) << "the mirror differs from the graphic";
  }
  // The picture of the graphic before the step under test, to compare with afterwards.
  platform::picture::Bitmap Snapshot() const { return graphic; }

  platform::picture::Bitmap graphic;
  platform::picture::Bitmap mirror;
  bool panelShown = false;
  bool captionShown = false;
};
