#pragma once
// Two plain white bitmaps as the script graphic and its mirror, 500 pixels square, half width
// 10 (25 pixels to the unit): the plots' pixels can be computed by hand.

#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/core/tedit_u_plots.h"
#include "script_fixture.h"

#include <QRect>

class PlotTest : public ScriptTest {
 protected:
  static constexpr int kSize = 500;
  PlotTest() {
    using namespace tedit_u;
    GraphicDraw = {};
    GraphicDraw.GraphW = GraphicDraw.GraphH = kSize;
    ResetGraphicForRun();
    Plot = {};
    Pictures = {&graphic, &mirror};
    Window = {};
    Clear();
  }
  // Both pictures white, their pens black and 1 pixel wide, as KOR leaves them.
  void Clear() {
    for (platform::picture::Bitmap* b : {&graphic, &mirror}) {
      tedit_u::ClearGraphic(*b);
      b->Canvas().pen = {platform::picture::colors::Black, 1, platform::picture::PenStyle::Solid,
                         platform::picture::PenMode::Copy};
    }
  }
  ~PlotTest() override {
    tedit_u::Pictures = {};
    tedit_u::Window = {};
    tedit_u::GraphicDraw = {};
    tedit_u::Plot = {};
  }
  bool Ink(int x, int y) const { return graphic.PixelAt(x, y) == platform::picture::colors::Black; }
  // Pixels of the pen colour (black) inside r, on the graphic.
  int InkIn(QRect r) const {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (graphic.Contains(x, y) && Ink(x, y)) ++n;
    return n;
  }
  // Pixels of the pen colour anywhere inside the frame (the frame itself is blue).
  int InkInside() const { return InkIn(QRect(2, 2, kSize - 3, kSize - 3)); }
  bool Mirrored() const { return graphic.Image() == mirror.Image(); }

  platform::picture::Bitmap graphic;
  platform::picture::Bitmap mirror;
};
