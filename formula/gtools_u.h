#pragma once
// Unit gtools_u: printing the picture of an image control scaled to the printer page.

#include <QImage>
#include <QRect>
#include <QSize>

#include <optional>

namespace gtools_u {

// The rectangle from (0, 0) that a picture of w x h pixels is stretched into on a page whose
// clip rectangle ends at right and bottom: width := Round(right * |scale|), height :=
// Round(width * h / w); when that passes the bottom, height := Round(bottom * |scale|) and width
// := Round(height / (h / w)). Rounding half to even. Nothing for scale 0, a picture of width or
// height 0, or values that do not fit.
std::optional<QRect> PrintRect(int right, int bottom, int w, int h, double scale);

// Prints one page: a 24-bit copy of the top-left client-size part of the image's canvas,
// stretched into PrintRect of the printer's clip rectangle. Nothing is printed for scale 0 or an
// empty picture; printer failures are those of the printer. The overload without a size copies
// the whole canvas.
void PrintBitmap(const QImage& canvas, QSize client, double scale);
void PrintBitmap(const QImage& canvas, double scale);

// The unit has no state; present for the common reset of all units.
void ResetUnit();

}  // namespace gtools_u
