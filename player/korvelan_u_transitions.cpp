// Page transitions: the new picture prepared in Image2 comes into the shown Image1 by a wipe,
// a fade through black or a cross-fade. Every frame is painted at once; no messages run and Esc
// is not polled, so a transition always runs to its end. While the slide show runs its timer is
// off for the transition.
#include "formula/wtools_u.h"
#include "platform/screen.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_effects.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_startup.h"
#include "player/show/korvelan_u_pixels.h"

#include <algorithm>

namespace korvelan_u {

using platform::picture::Bitmap;
using platform::picture::Image;
using platform::picture::Rect;

namespace {

// Switches the slide-show timer off for its lifetime when the slide show runs.
class SlideTimerPause {
 public:
  SlideTimerPause() : timer_(Show.SlideShowOn && Form1 ? Form1->Timer1 : nullptr) {
    if (timer_) timer_->SetEnabled(false);
  }
  ~SlideTimerPause() {
    if (timer_) timer_->SetEnabled(true);
  }
  SlideTimerPause(const SlideTimerPause&) = delete;
  SlideTimerPause& operator=(const SlideTimerPause&) = delete;

 private:
  platform::Timer* timer_;
};

void ShowFrame(Image* image) {
  image->PictureChanged();
  image->Repaint();
  if (OnTransitionFrame) OnTransitionFrame(image);
}

// The shown picture at the new picture's size, so that every frame writes inside it.
void PrepareShown(Image* shown, int w, int h) {
  shown->Picture() = PaddedCopy(shown->Picture(), w, h);
}

// Runs a wipe: the edge moves by step from the near side (or the far side) across the picture;
// each frame copies the part between the start side and the edge.
void RunWipe(Image* newImage, Image* shown, int step, bool fromFar, bool horizontal) {
  if (!newImage || !shown || newImage->Picture().Empty()) return;
  SlideTimerPause pause;
  const Bitmap& src = newImage->Picture();
  const int w = src.Width(), h = src.Height();
  const int extent = horizontal ? w : h;
  PrepareShown(shown, w, h);
  int pos = fromFar ? extent - step : step;
  for (;;) {
    const int edge = std::clamp(pos, 0, extent);
    Rect r = horizontal ? (fromFar ? Rect{edge, 0, w, h} : Rect{0, 0, edge, h})
                        : (fromFar ? Rect{0, edge, w, h} : Rect{0, 0, w, edge});
    CopyBitmapRect(src, shown->Picture(), r);
    ShowFrame(shown);
    if (fromFar ? pos <= 0 : pos >= extent) break;
    pos += fromFar ? -step : step;
  }
  shown->resize(w, h);
}

// A fade runs only with steps and when the page before was shown with a transition too.
bool FadeAllowed(int n) { return n > 0 && Show.TransitionDone == Show.TransitionOn; }

}  // namespace

int CurrentWipeStep(int speed) {
  return WipeStep(speed, Effects.WipeStepFactor, wtools_u::IsWindowsVersion5(),
                  platform::screen::Width(), Effects.WideScreen);
}

void WipeLeftToRight(Image* newImage, Image* shown, int speed) {
  RunWipe(newImage, shown, CurrentWipeStep(speed), false, true);
}

void WipeRightToLeft(Image* newImage, Image* shown, int speed) {
  RunWipe(newImage, shown, CurrentWipeStep(speed), true, true);
}

void WipeTopToBottom(Image* newImage, Image* shown, int speed) {
  RunWipe(newImage, shown, CurrentWipeStep(speed), false, false);
}

void WipeBottomToTop(Image* newImage, Image* shown, int speed) {
  RunWipe(newImage, shown, CurrentWipeStep(speed), true, false);
}

void WipeHorizontalAlternate() {
  if (!Form1) return;
  if ((Show.PageIndex + 1) % 2 == 0)
    WipeRightToLeft(Form1->Image2, Form1->Image1, Page.TransitionSpeed);
  else
    WipeLeftToRight(Form1->Image2, Form1->Image1, Page.TransitionSpeed);
}

void WipeVerticalAlternate() {
  if (!Form1) return;
  if ((Show.PageIndex + 1) % 2 == 0)
    WipeTopToBottom(Form1->Image2, Form1->Image1, Page.TransitionSpeed);
  else
    WipeBottomToTop(Form1->Image2, Form1->Image1, Page.TransitionSpeed);
}

void FadeOutImage(Image* image, int n) {
  if (!image || !FadeAllowed(n)) return;
  SlideTimerPause pause;
  // A smaller earlier picture (a title page before a larger page box) is padded with black.
  const Bitmap copy = PaddedCopy(image->Picture(), Startup.TransitionW, Startup.TransitionH);
  image->Picture() = copy;
  const int s = FadeShift(n);
  for (int k = n; k >= 0; --k) {
    ScaleFrame(copy, image->Picture(), Startup.TransitionW, Startup.TransitionH, k, s);
    ShowFrame(image);
  }
}

void FadeInImage(Image* newImage, Image* shown, int W, int n, int H) {
  if (!newImage || !shown || !FadeAllowed(n)) return;
  SlideTimerPause pause;
  const Bitmap copy = PaddedCopy(newImage->Picture(), W, H);
  PrepareShown(shown, W, H);
  const int s = FadeShift(n);
  for (int k = 0; k <= n; ++k) {
    ScaleFrame(copy, shown->Picture(), W, H, k, s);
    ShowFrame(shown);
  }
}

void CrossFade(int n, int W, int H) {
  if (!Form1 || !FadeAllowed(n) || W <= 0 || H <= 0) return;
  SlideTimerPause pause;
  Image* shown = Form1->Image1;
  const Bitmap oldPic = PaddedCopy(shown->Picture(), W, H);
  const Bitmap newPic = PaddedCopy(Form1->Image2->Picture(), W, H);
  shown->Picture() = oldPic;
  const int sw = platform::screen::Width(), sh = platform::screen::Height();
  shown->SetBounds(sw > W ? (sw - W) / 2 : 0, sh > H ? (sh - H) / 2 : 0, W, H);
  const int s = FadeShift(n);
  for (int k = 0; k <= n; ++k) {
    CrossFadeFrame(oldPic, newPic, shown->Picture(), W, H, n, k, s);
    ShowFrame(shown);
  }
}

}  // namespace korvelan_u
