#pragma once
// A 24-bit colour bitmap with direct row access, the picture behind every image control.
//
// Pixels are kept in a QImage of Format_RGB32, whose rows hold 4 bytes per pixel in memory
// order blue, green, red, unused (the unused byte is always 255). The classic 24-bit rows hold
// blue, green, red without the fourth byte: code that walks rows uses Bgrx and its named
// channels, never raw byte offsets. Keeping the fourth byte lets Qt paint the bitmap and draw
// text on it without conversions.

#include "platform/picture/color.h"

#include <QImage>
#include <QtGlobal>

#include <cstdint>
#include <memory>

namespace platform::picture {

// One pixel of a row. Write b, g and r; leave x (it stays 255).
struct Bgrx {
  uint8_t b;
  uint8_t g;
  uint8_t r;
  uint8_t x;
};
static_assert(sizeof(Bgrx) == 4, "a row pixel is 4 bytes");
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "Format_RGB32 rows are B, G, R, X in memory");

// A rectangle in the classic form: right and bottom are exclusive (Width = right - left).
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const Rect& a, const Rect& b) = default;
};

class Canvas;

class Bitmap {
 public:
  Bitmap();
  // A bitmap of w x h pixels filled with `fill`; zero or negative sizes give an empty bitmap.
  Bitmap(int w, int h, Color fill = colors::White);
  // Copies take the pixels and the transparency setting; every bitmap keeps its own canvas.
  Bitmap(const Bitmap& other);
  Bitmap& operator=(const Bitmap& other);
  ~Bitmap();

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  bool Empty() const { return image_.isNull(); }

  // New size; the overlapping part keeps its pixels, new pixels are white. A size that cannot be
  // allocated leaves the bitmap empty.
  void SetSize(int w, int h);
  // No picture at all (the classic "graphic := nil").
  void Clear();
  void Fill(Color c);

  // Row y (0 <= y < Height()) as Width() pixels; the caller checks the range.
  Bgrx* Row(int y) { return reinterpret_cast<Bgrx*>(image_.scanLine(y)); }
  const Bgrx* Row(int y) const { return reinterpret_cast<const Bgrx*>(image_.constScanLine(y)); }

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }
  // The pixel at (x, y); the caller checks Contains.
  Color PixelAt(int x, int y) const {
    const Bgrx& p = Row(y)[x];
    return Color{p.r, p.g, p.b};
  }
  void SetPixelAt(int x, int y, Color c) { Row(y)[x] = Bgrx{c.b, c.g, c.r, 255}; }

  // When transparent, drawing this bitmap onto a canvas leaves out every pixel of the
  // transparent colour, which is taken from the lower-left pixel (the classic automatic choice).
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on) { transparent_ = on; }
  Color TransparentColor() const;

  // The pixels as a QImage (Format_RGB32) for painting and encoding.
  const QImage& Image() const { return image_; }
  QImage& MutableImage() { return image_; }
  // Takes any QImage; it is converted to Format_RGB32 without alpha.
  void SetImage(const QImage& image);

  // The canvas that draws on this bitmap (created on first use).
  platform::picture::Canvas& Canvas();

 private:
  QImage image_;
  bool transparent_ = false;
  std::unique_ptr<platform::picture::Canvas> canvas_;
};

}  // namespace platform::picture
