/*
 * Fits a picture to the printer page and prints it as a single document. PrintBitmap copies the
 * canvas onto a white bitmap of the client size, then stretches that into the rectangle PrintRect
 * derives from the clip area.
 */
#include "formula/gtools_u.h"

#include "platform/print/printer.h"
#include "platform/text.h"

#include <QPainter>

#include <cmath>

namespace gtools_u {

using platform::text::RoundToInt;

// At scale 1 on a 1000 x 1400 page, a 400 x 800 picture first gets 1000 x 2000; that is too tall,
// so it becomes 700 x 1400.
std::optional<QRect> PrintRect(int right, int bottom, int w, int h, double scale) {
  if (!std::isfinite(scale) || scale == 0.0 || w <= 0 || h <= 0) return std::nullopt;
  const double s = std::fabs(scale);
  const double aspect = static_cast<double>(h) / w;
  std::optional<int> width = RoundToInt(right * s);
  if (!width) return std::nullopt;
  std::optional<int> height = RoundToInt(*width * aspect);
  if (!height) return std::nullopt;
  if (*height > bottom) {
    height = RoundToInt(bottom * s);
    if (!height) return std::nullopt;
    width = RoundToInt(*height / aspect);
    if (!width) return std::nullopt;
  }
  return QRect(0, 0, *width, *height);
}

void PrintBitmap(const QImage& canvas, QSize client, double scale) {
  if (!std::isfinite(scale) || scale == 0.0 || client.isEmpty()) return;
  QImage bitmap(client, QImage::Format_RGB888);
  bitmap.fill(Qt::white);
  {
    // The block ends the painter before the bitmap is read for printing.
    QPainter p(&bitmap);
    p.drawImage(0, 0, canvas);
  }
  platform::print::PrinterCanvas printer;
  if (!printer.BeginDoc()) return;
  const QRect clip = printer.ClipRect();
  // QRect's right() is left + width - 1, hence the + 1.
  std::optional<QRect> r =
      PrintRect(clip.right() + 1, clip.bottom() + 1, client.width(), client.height(), scale);
  // Without a rectangle the document is still closed.
  if (r) printer.StretchDraw(*r, bitmap);
  printer.EndDoc();
}

void PrintBitmap(const QImage& canvas, double scale) { PrintBitmap(canvas, canvas.size(), scale); }

void ResetUnit() {}

}  // namespace gtools_u
