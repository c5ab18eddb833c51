#pragma once
// The canvas of a bitmap: the classic drawing operations with their pixel rules.
//
// - No antialiasing anywhere; every figure is a set of whole pixels.
// - Right and bottom edges of rectangles are exclusive; LineTo does not paint its end pixel
//   (a pen wider than 1 pixel has round ends and covers it); MoveTo/LineTo keep a pen position.
//   A line of length zero leaves a dot of the pen's width (the page command "line" draws its
//   dots that way); an ellipse on a box of zero width or height is the line between its corners.
// - Rectangle without a pen fills one pixel less to the right and bottom, as the classic one.
// - The dotted pattern runs along lines and rectangle edges; curves draw solid.
// - A pen wider than 1 pixel is centred on the outline (widths above 255 draw as 255); a dotted
//   pen wider than 1 draws solid, as the classic pens do; the dotted pattern is 3 pixels on,
//   3 off.
// - The pen mode (copy, XOR, NOT-XOR) applies to the pen and to the brush fill of Rectangle,
//   Ellipse and Pie; each pixel of one figure is changed once, so a figure drawn twice in XOR or
//   NOT-XOR mode restores the picture. FillRect, FloodFill, TextOut and the copy operations
//   always copy.
// - Ellipse, Arc and Pie take a bounding rectangle; Arc and Pie run counter-clockwise as seen on
//   the screen from the ray through (x3, y3) to the ray through (x4, y4), both from the centre of
//   the rectangle.
// - Fonts are given in points at the screen's pixels per inch (platform/screen); names map to
//   the installed fonts (platform/picture/fonts.h).

#include "platform/picture/bitmap.h"
#include "platform/picture/color.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

namespace platform::picture {

enum class PenStyle { Solid, Dot, Clear };
enum class PenMode { Copy, Xor, NotXor };
enum class BrushStyle { Solid, Clear };
// FloodFill: Border fills up to pixels of the colour, Surface fills pixels of the colour.
enum class FillStyle { Border, Surface };

struct Pen {
  Color color = colors::Black;
  int width = 1;
  PenStyle style = PenStyle::Solid;
  PenMode mode = PenMode::Copy;
  friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
  Color color = colors::White;
  BrushStyle style = BrushStyle::Solid;
  friend bool operator==(const Brush&, const Brush&) = default;
};

struct Font {
  QString name = QStringLiteral("MS Sans Serif");
  int size = 8;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  Color color = colors::Black;
  friend bool operator==(const Font&, const Font&) = default;
};

namespace raster {
struct Paint;
}

class Canvas {
 public:
  explicit Canvas(Bitmap& target);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  Pen pen;
  Brush brush;
  Font font;
  // Called after every operation that changed pixels (the image control repaints).
  std::function<void()> OnChange;

  Bitmap& Target() { return target_; }
  const Bitmap& Target() const { return target_; }

  // --- lines and figures -----------------------------------------------------------------------
  void MoveTo(int x, int y) { penPos_ = QPoint(x, y); }
  void LineTo(int x, int y);
  QPoint PenPos() const { return penPos_; }
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const Rect& r) { Rectangle(r.left, r.top, r.right, r.bottom); }
  void FillRect(const Rect& r);
  void Ellipse(int x1, int y1, int x2, int y2);
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  void FloodFill(int x, int y, Color color, FillStyle style = FillStyle::Border);

  // --- pixels ------------------------------------------------------------------------------------
  // Nothing outside the bitmap.
  std::optional<Color> Pixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);

  // --- text --------------------------------------------------------------------------------------
  // Top-left corner of the text at (x, y); a clear brush leaves the background, a solid brush
  // fills the text's extent first. The pen position moves to the end of the text.
  void TextOut(int x, int y, const QString& text);
  int TextWidth(const QString& text) const;
  int TextHeight(const QString& text) const;
  QSize TextExtent(const QString& text) const;

  // --- copying -----------------------------------------------------------------------------------
  // Copies srcRect of the source into dest, stretched or shrunk by nearest pixel (no smoothing).
  // Source and target may be the same bitmap.
  void CopyRect(const Rect& dest, const Bitmap& source, const Rect& srcRect);
  void CopyRect(const Rect& dest, const Canvas& source, const Rect& srcRect) {
    CopyRect(dest, source.Target(), srcRect);
  }
  // The whole source into dest by nearest pixel; a transparent source leaves out its
  // transparent colour.
  void StretchDraw(const Rect& dest, const Bitmap& source);
  // The source at its own size with its top-left corner at (x, y).
  void Draw(int x, int y, const Bitmap& source);

 private:
  void Changed();
  raster::Paint Paint() const;
  bool Direct() const;

  Bitmap& target_;
  QPoint penPos_;
};

}  // namespace platform::picture
