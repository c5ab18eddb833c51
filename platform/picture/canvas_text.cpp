// Text on the canvas: measured and drawn with the mapped font, without antialiasing.
#include "platform/picture/canvas.h"

#include "platform/picture/fonts.h"

#include <QFontMetrics>
#include <QPainter>

namespace platform::picture {

// The height comes from the font alone, so an empty text still measures one line high with width
// 0.
QSize Canvas::TextExtent(const QString& text) const {
  const QFontMetrics fm(fonts::QtFont(font));
  return QSize(fm.horizontalAdvance(fonts::DrawnText(font, text)), fm.height());
}

int Canvas::TextWidth(const QString& text) const { return TextExtent(text).width(); }

int Canvas::TextHeight(const QString& text) const { return TextExtent(text).height(); }

void Canvas::TextOut(int x, int y, const QString& text) {
  const QFont qf = fonts::QtFont(font);
  const QFontMetrics fm(qf);
  const QString shown = fonts::DrawnText(font, text);
  const int w = fm.horizontalAdvance(shown);
  // An empty bitmap gets no painter, yet the pen position still advances and Changed still runs.
  // The block also ends the painter before Changed calls the handler.
  if (!target_.Empty()) {
    QPainter p(&target_.MutableImage());
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    if (brush.style == BrushStyle::Solid) {
      p.fillRect(QRect(x, y, w, fm.height()), QColor(brush.color.ToQRgb()));
    }
    p.setFont(qf);
    p.setPen(QColor(font.color.ToQRgb()));
    // drawText places the baseline, so adding the ascent makes y the top of the text.
    p.drawText(QPoint(x, y + fm.ascent()), shown);
  }
  // y stays at the top, so a TextOut at PenPos continues the same line.
  penPos_ = QPoint(x + w, y);
  Changed();
}

}  // namespace platform::picture
