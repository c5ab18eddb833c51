#pragma once
// The geometry fixture with both pictures wiped white (no frame), so that a bounding box holds
// the drawing alone, and pixel helpers for the circle and conic drawings.

#include "tests/mathscript_core/geometry_fixture.h"

class ConicTest : public GeometryTest {
 protected:
  ConicTest() { Clear(); }

  // Both pictures white, with the script's pen (black, 1 pixel) as KOR leaves it.
  void Clear() {
    for (platform::picture::Bitmap* b : {&graphic, &mirror}) {
      tedit_u::ClearGraphic(*b);
      b->Canvas().pen.color = tedit_u::GraphicDraw.PenColor;
      b->Canvas().pen.width = tedit_u::GraphicDraw.PenWidth;
    }
  }
  bool Black(int x, int y) const {
    return graphic.Contains(x, y) && graphic.PixelAt(x, y) == platform::picture::colors::Black;
  }
  // Some pixel within d of p is black.
  bool BlackNear(QPoint p, int d = 1) const {
    return CountBlack(QRect(p.x() - d, p.y() - d, 2 * d + 1, 2 * d + 1)) > 0;
  }
  int CountBlack(QRect r) const { return Count(graphic, platform::picture::colors::Black, r); }
  // The smallest rectangle holding every black pixel of the graphic (empty when none).
  QRect InkBox() const {
    return Box(graphic, platform::picture::colors::Black, QRect(0, 0, kSize, kSize));
  }
  void Triangle(double xa, double ya, double xb, double yb, double xc, double yc) {
    Plane('A', xa, ya);
    Plane('B', xb, yb);
    Plane('C', xc, yc);
  }
  static QPoint Px(double x, double y) { return tedit_u::GraphWorldToPixel(x, y); }
};
