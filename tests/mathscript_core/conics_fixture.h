#pragma once
// The algebra fixture with the script graphic on two plain 515-pixel bitmaps (the graphic and
// its mirror), white and without a frame, half width 10.

#include "mathscript/core/tedit_u_graphic.h"
#include "tests/mathscript_core/algebra_fixture.h"

#include <QRect>

#include <optional>

class ConicTest : public AlgebraTest {
 protected:
  static constexpr int kSize = 515;

  ConicTest() {
    tedit_u::GraphicDraw = {};
    tedit_u::GraphicDraw.GraphW = tedit_u::GraphicDraw.GraphH = kSize;
    tedit_u::ResetGraphicForRun();
    tedit_u::Pictures = {&graphic, &mirror};
    tedit_u::Window = {};
    tedit_u::Window.GraphicShown = [this] { return panelShown; };
    tedit_u::Window.ShowGraphic = [this] { panelShown = true; };
    tedit_u::Window.CaptionShown = [this] { return captionShown; };
    tedit_u::Window.ShowCaption = [this] { captionShown = true; };
    Clear();
  }
  ~ConicTest() override {
    tedit_u::Pictures = {};
    tedit_u::Window = {};
    tedit_u::GraphicDraw = {};
  }

  // Both pictures white, with the script's pen (black, 1 pixel) as KOR leaves it.
  void Clear() {
    for (platform::picture::Bitmap* b : {&graphic, &mirror}) {
      tedit_u::ClearGraphic(*b);
      b->Canvas().pen.color = tedit_u::GraphicDraw.PenColor;
      b->Canvas().pen.width = tedit_u::GraphicDraw.PenWidth;
    }
  }
  // Both pictures hold the same pixels.
  void ExpectMirrored() const {
    ASSERT_EQ(graphic.Width(), mirror.Width());
    ASSERT_EQ(graphic.Height(), mirror.Height());
    EXPECT_TRUE(graphic.Image() == mirror.Image()) << "the mirror differs from the graphic";
  }
  bool Black(int x, int y) const {
    return graphic.Contains(x, y) && graphic.PixelAt(x, y) == platform::picture::colors::Black;
  }
  // Some pixel within d of (x, y) is black.
  bool BlackNear(QPoint p, int d = 1) const {
    for (int y = p.y() - d; y <= p.y() + d; ++y)
      for (int x = p.x() - d; x <= p.x() + d; ++x)
        if (Black(x, y)) return true;
    return false;
  }
  int CountBlack(QRect r) const {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += Black(x, y) ? 1 : 0;
    return n;
  }
  // The smallest rectangle holding every pixel that is not white; nothing for a white picture.
  std::optional<QRect> InkBox() const {
    std::optional<QRect> box;
    for (int y = 0; y < graphic.Height(); ++y)
      for (int x = 0; x < graphic.Width(); ++x)
        if (graphic.PixelAt(x, y) != platform::picture::colors::White)
          box = box ? box->united(QRect(x, y, 1, 1)) : QRect(x, y, 1, 1);
    return box;
  }
  void Triangle(double xa, double ya, double xb, double yb, double xc, double yc) {
    Plane('A', xa, ya);
    Plane('B', xb, yb);
    Plane('C', xc, yc);
  }
  static QPoint Px(double x, double y) { return tedit_u::GraphWorldToPixel(x, y); }

  platform::picture::Bitmap graphic;
  platform::picture::Bitmap mirror;
  bool panelShown = false;
  bool captionShown = false;
};
