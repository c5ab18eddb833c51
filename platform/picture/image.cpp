/*
 * Shows a bitmap in a Qt widget and turns mouse events into optional callbacks. The shared state
 * is picture_: setters, loading and canvas drawing change it, and paintEvent reads it when Qt next
 * paints. SetPicture, ClearPicture and LoadJpeg end in PictureChanged, which adjusts the size
 * before it schedules the paint.
 */
#include "platform/picture/image.h"

#include "platform/picture/jpeg.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform::picture {

Image::Image(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  HookCanvas();
}

void Image::HookCanvas() {
  picture_.Canvas().OnChange = [this] { update(); };
}

void Image::SetPicture(const Bitmap& bitmap) {
  // Read before the assignment replaces the picture: the result is transparent if either the old
  // or the new picture was.
  const bool transparent = picture_.Transparent();
  picture_ = bitmap;
  picture_.SetTransparent(transparent || bitmap.Transparent());
  PictureChanged();
}

void Image::ClearPicture() {
  picture_.Clear();
  PictureChanged();
}

bool Image::LoadJpeg(const QString& path, QString* error) {
  Bitmap decoded;
  // The qualified name picks the free function, which this method's own name hides. Decoding into
  // a local bitmap leaves picture_ as it was on failure.
  if (!picture::LoadJpeg(path, decoded, error)) return false;
  decoded.SetTransparent(picture_.Transparent());
  picture_ = decoded;
  PictureChanged();
  return true;
}

void Image::PictureChanged() {
  ApplyAutoSize();
  update();
}

Canvas& Image::Canvas() {
  // A control without area makes no bitmap, so the picture stays empty.
  if (picture_.Empty() && width() > 0 && height() > 0) {
    picture_ = Bitmap(width(), height(), colors::White);
  }
  return picture_.Canvas();
}

void Image::SetAutoSize(bool on) {
  autoSize_ = on;
  ApplyAutoSize();
}

void Image::SetStretch(bool on) {
  stretch_ = on;
  update();
}

void Image::SetTransparent(bool on) {
  picture_.SetTransparent(on);
  update();
}

void Image::SetBounds(int left, int top, int w, int h) {
  setGeometry(left, top, w < 0 ? 0 : w, h < 0 ? 0 : h);
}

void Image::ApplyAutoSize() {
  if (autoSize_ && !picture_.Empty()) resize(picture_.Width(), picture_.Height());
}

void Image::Repaint() {
  if (isVisible()) repaint();
}

void Image::paintEvent(QPaintEvent*) {
  if (picture_.Empty()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  QImage shown = picture_.Image();
  if (picture_.Transparent()) {
    // With an alpha channel, the value 0 means fully transparent. Only this copy is altered;
    // picture_ keeps its key-coloured pixels.
    shown = shown.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = picture_.TransparentColor().ToQRgb();
    for (int y = 0; y < shown.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(shown.scanLine(y));
      for (int x = 0; x < shown.width(); ++x) {
        if (row[x] == key) row[x] = 0;
      }
    }
  }
  if (stretch_) {
    p.drawImage(rect(), shown);
  } else {
    p.drawImage(QPoint(0, 0), shown);
  }
}

void Image::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (e->button() == Qt::LeftButton) leftDown_ = true;
  if (OnMouseDown) OnMouseDown(e->button(), e->modifiers(), p.x(), p.y());
}

void Image::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  const bool click = e->button() == Qt::LeftButton && leftDown_ && rect().contains(p);
  // Cleared before any callback runs; click already holds the result. OnClick comes before
  // OnMouseUp.
  if (e->button() == Qt::LeftButton) leftDown_ = false;
  if (click && OnClick) OnClick();
  if (OnMouseUp) OnMouseUp(e->button(), e->modifiers(), p.x(), p.y());
}

void Image::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (OnMouseMove) OnMouseMove(e->modifiers(), p.x(), p.y());
}

void Image::mouseDoubleClickEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  // The second press of a double click is a press as well, as in the classic control.
  if (OnMouseDown) OnMouseDown(e->button(), e->modifiers(), p.x(), p.y());
  // leftDown_ stays false here, so the release that ends a double click calls OnMouseUp but not
  // OnClick again.
  if (e->button() == Qt::LeftButton && OnDblClick) OnDblClick();
}

}  // namespace platform::picture
