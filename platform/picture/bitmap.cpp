/*
 * Holds a picture as a Format_RGB32 QImage and keeps it in that format through creation, resizing
 * and replacement, since row access relies on four-byte pixels. A null image stands for the empty
 * bitmap. The canvas is made on first use and bound to its own bitmap.
 */
#include "platform/picture/bitmap.h"

#include "platform/picture/canvas.h"

#include <algorithm>

namespace platform::picture {

Bitmap::Bitmap() = default;

Bitmap::Bitmap(int w, int h, Color fill) {
  if (w > 0 && h > 0) {
    image_ = QImage(w, h, QImage::Format_RGB32);
    if (!image_.isNull()) image_.fill(fill.ToQRgb());
  }
}

// The canvas is left out because it draws on the bitmap it was made for; the copy creates its own
// when asked.
Bitmap::Bitmap(const Bitmap& other) : image_(other.image_), transparent_(other.transparent_) {}

Bitmap& Bitmap::operator=(const Bitmap& other) {
  if (this != &other) {
    image_ = other.image_;
    transparent_ = other.transparent_;
  }
  return *this;
}

Bitmap::~Bitmap() = default;

void Bitmap::SetSize(int w, int h) {
  if (w <= 0 || h <= 0) {
    image_ = QImage();
    return;
  }
  if (w == Width() && h == Height()) return;
  QImage next(w, h, QImage::Format_RGB32);
  if (next.isNull()) {
    image_ = QImage();
    return;
  }
  next.fill(colors::White.ToQRgb());
  // An empty bitmap has size 0 by 0, so nothing is copied from it. Going from 4x3 to 6x2 copies 4
  // pixels in each of 2 rows.
  const int cw = std::min(w, Width());
  const int ch = std::min(h, Height());
  for (int y = 0; y < ch; ++y) {
    std::copy_n(reinterpret_cast<const QRgb*>(image_.constScanLine(y)), cw,
                reinterpret_cast<QRgb*>(next.scanLine(y)));
  }
  image_ = next;
}

void Bitmap::Clear() { image_ = QImage(); }

void Bitmap::Fill(Color c) {
  if (!image_.isNull()) image_.fill(c.ToQRgb());
}

Color Bitmap::TransparentColor() const {
  if (Empty()) return colors::Black;
  return PixelAt(0, Height() - 1);
}

void Bitmap::SetImage(const QImage& image) {
  if (image.isNull()) {
    image_ = QImage();
  } else if (image.format() == QImage::Format_RGB32) {
    image_ = image;
  } else {
    // Format_RGB32 keeps the unused byte at 255.
    image_ = image.convertToFormat(QImage::Format_RGB32);
  }
}

Canvas& Bitmap::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<platform::picture::Canvas>(*this);
  return *canvas_;
}

}  // namespace platform::picture
