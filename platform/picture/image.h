#pragma once
// The image control: a widget that holds a picture bitmap at its full size and shows it at its
// own position and size.
//
// - Plain: the picture at the control's top-left corner, cut off at the control's edges.
//   Stretched: the picture scaled into the control's size by nearest pixel (no smoothing).
//   Auto-size: the control takes the picture's size whenever the picture changes.
// - Canvas() draws on the picture; without a picture it first makes a white one of the
//   control's size, as the classic control does. Every canvas operation schedules a repaint;
//   Repaint() paints at once (transitions show every frame).
// - Visible() is the classic flag (!isHidden()): true for a control of a window that was never
//   shown.
// - After writing pixels through Picture().Row(), call PictureChanged().

#include "platform/picture/bitmap.h"
#include "platform/picture/canvas.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace platform::picture {

class Image : public QWidget {
  Q_OBJECT
 public:
  explicit Image(QWidget* parent = nullptr);

  // --- the picture --------------------------------------------------------------------------
  Bitmap& Picture() { return picture_; }
  const Bitmap& Picture() const { return picture_; }
  bool HasPicture() const { return !picture_.Empty(); }
  // Takes a copy of the bitmap (for example another control's picture).
  void SetPicture(const Bitmap& bitmap);
  void AssignFrom(const Image& other) { SetPicture(other.Picture()); }
  // No picture (the classic "graphic := nil"); the next Canvas() call makes a fresh one.
  void ClearPicture();
  // Decodes a JPEG file into the picture; false (picture unchanged) when it cannot.
  bool LoadJpeg(const QString& path, QString* error = nullptr);
  void PictureChanged();

  platform::picture::Canvas& Canvas();

  // --- how it is shown ---------------------------------------------------------------------
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool on);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool on);
  // A transparent control leaves out the picture's transparent colour when it paints, and the
  // picture drawn elsewhere is transparent too.
  bool Transparent() const { return picture_.Transparent(); }
  void SetTransparent(bool on);

  // --- position and flags ------------------------------------------------------------------
  int Left() const { return x(); }
  int Top() const { return y(); }
  int Width() const { return width(); }
  int Height() const { return height(); }
  void SetLeft(int v) { move(v, y()); }
  void SetTop(int v) { move(x(), v); }
  void SetWidth(int v) { resize(v < 0 ? 0 : v, height()); }
  void SetHeight(int v) { resize(width(), v < 0 ? 0 : v); }
  void SetBounds(int left, int top, int w, int h);
  bool Visible() const { return !isHidden(); }
  void SetVisible(bool on) { setVisible(on); }
  void BringToFront() { raise(); }

  // Mouse handlers with the position in control pixels (as the classic control reports it,
  // also when the picture is stretched). OnClick follows a left press and release inside.
  std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> OnMouseDown;
  std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> OnMouseUp;
  std::function<void(Qt::KeyboardModifiers, int x, int y)> OnMouseMove;
  std::function<void()> OnClick;
  std::function<void()> OnDblClick;

  // Paints now when the control is shown; otherwise nothing.
  void Repaint();
  // Paints at the next pass of the event loop.
  void Invalidate() { update(); }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  void ApplyAutoSize();
  void HookCanvas();

  Bitmap picture_;
  bool autoSize_ = false;
  bool stretch_ = false;
  bool leftDown_ = false;
};

}  // namespace platform::picture
