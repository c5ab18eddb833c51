// The picture routines of the page display: blank pages, filled rectangles, fitting a picture
// into a box or the window and centring it.
#include "player/korvelan_u_fitpicture.h"
#include "platform/screen.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_startup.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace korvelan_u {

using platform::picture::Image;

namespace {

// The area a fitted picture must fit: the page box while a transition is on, else the window.
QSize FitArea() {
  // The order matters: during a transition the page box wins over the window size, and the
  // screen's size is used only while no main window exists, so Form1 is not needed here.
  if (Show.TransitionOn) return QSize(Startup.TransitionW, Startup.TransitionH);
  if (Form1) return Form1->size();
  const platform::screen::Metrics m = platform::screen::Get();
  return QSize(m.width, m.height);
}

// A range of 0 to 300 gives 150; a missing bar is skipped.
void CentreScrollBar(QScrollBar* bar) {
  if (bar) bar->setValue((bar->minimum() + bar->maximum()) / 2);
}

}  // namespace

void FillImageRect(Image* image, const QColor& colour, const QRect& r) {
  if (!image) return;
  platform::picture::Canvas& c = image->Canvas();
  const auto col = platform::picture::Color::FromQRgb(colour.rgb());
  c.pen.color = col;
  c.brush = platform::picture::Brush{col, platform::picture::BrushStyle::Solid};
  // The right and bottom edges are left + width and top + height, one more than QRect::right() and
  // bottom() return, so a QRect(0, 0, w, h) passes w and h themselves.
  c.FillRect(
      platform::picture::Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
  // The canvas keeps its settings, so the brush goes back to Clear; the pen stays in the fill
  // colour.
  c.brush.style = platform::picture::BrushStyle::Clear;
}

void BlankPageImage(Image* image, const QColor& colour, int w, int h) {
  if (!image || w <= 0 || h <= 0) return;
  const platform::screen::Metrics m = platform::screen::Get();
  image->ClearPicture();
  image->SetAutoSize(false);
  image->SetStretch(false);
  // A page smaller than the screen is centred, so 800 on a 1024 wide screen starts at (1024 - 800)
  // / 2 = 112; a larger one starts at 0.
  image->setGeometry(w < m.width ? (m.width - w) / 2 : 0, h < m.height ? (m.height - h) / 2 : 0, w,
                     h);
  // The bitmap has to be in place before FillImageRect paints on the image's canvas, as
  // ClearPicture has emptied it.
  image->SetPicture(platform::picture::Bitmap(w, h));
  FillImageRect(image, colour, QRect(0, 0, w, h));
  image->SetAutoSize(true);
}

void FitImageInto(Image* source, Image* target, int W, int H) {
  if (!source) return;
  const platform::picture::Bitmap& pic = source->Picture();
  FitPictureInto(pic, pic.Width(), pic.Height(), target, W, H);
}

void FitPictureInto(const platform::picture::Bitmap& picture, int fullW, int fullH, Image* target,
                    int W, int H) {
  if (!target || W <= 0 || H <= 0) return;
  const QImage& pic = picture.Image();
  const FitRect f = FitIntoBox(fullW, fullH, W, H, Page.EnlargeToFit);
  if (pic.width() == W && pic.height() == H && f.left == 0 && f.top == 0 && f.width == W &&
      f.height == H) {
    // The picture fills the box at its own size (a picture decoded for the box often does):
    // drawing it would copy it pixel for pixel, so the box takes it as it is.
    target->SetPicture(picture);
  } else {
    // Everything outside the fitted rectangle stays black as a border; a null picture or an empty
    // rectangle leaves the whole box black.
    platform::picture::Bitmap out(W, H, platform::picture::colors::Black);
    if (!pic.isNull() && f.width > 0 && f.height > 0) {
      QPainter p(&out.MutableImage());
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.drawImage(QRect(f.left, f.top, f.width, f.height), pic);
    }
    target->SetPicture(out);
  }
  target->SetAutoSize(true);
  target->SetStretch(false);
}

// Sizes the image and keeps the scale in Page.FitFactor, which ClickExerciseMouseDown needs to
// turn a click back into picture pixels.
void ComputeFitFactor(Image* image, bool fit) {
  if (!image) return;
  const QSize area = FitArea();
  const platform::picture::Bitmap& pic = image->Picture();
  const FitFactorResult r =
      FitFactorFor(pic.Width(), pic.Height(), area.width(), area.height(), fit);
  image->SetAutoSize(false);
  image->SetStretch(fit);
  image->resize(r.width, r.height);
  Page.FitFactor = r.factor;
}

void FitAndCentreImage(Image* image, bool fit) {
  if (!image) return;
  // The size must be settled first, because the offsets below are worked out from the image's new
  // width and height.
  ComputeFitFactor(image, fit);
  const QSize area = FitArea();
  image->move(CentredOffset(area.width(), image->width()),
              CentredOffset(area.height(), image->height()));
  if (!Form1 || !Form1->ScrollBox1) return;
  QScrollArea* box = Form1->ScrollBox1;
  // Scroll bars are allowed only for an unfitted picture that reaches the area's size in at least
  // one direction.
  const bool bars = !fit && (image->width() >= area.width() || image->height() >= area.height());
  box->setHorizontalScrollBarPolicy(bars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  box->setVerticalScrollBarPolicy(bars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  CentreScrollBar(box->horizontalScrollBar());
  CentreScrollBar(box->verticalScrollBar());
}

// Unlike ComputeFitFactor, this leaves Page.FitFactor as it was.
void FitImageToBox(Image* image, int W, int H) {
  if (!image) return;
  const platform::picture::Bitmap& pic = image->Picture();
  const QSize s = FitToBoxSize(pic.Width(), pic.Height(), W, H, Page.OriginalSize);
  image->SetAutoSize(false);
  // Stretching is on only when the size differs from the picture's own, so an unchanged size is
  // not scaled.
  image->SetStretch(s != QSize(pic.Width(), pic.Height()));
  image->resize(s);
}

}  // namespace korvelan_u
