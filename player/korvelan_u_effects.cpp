// Colour effects on the page picture: the per-pixel adjustment behind the brightness and
// contrast panel and the page command "img", and the timed colour animation of "img".
#include "player/korvelan_u_effects.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_window.h"
#include "player/show/korvelan_u_pixels.h"

#include <QApplication>
#include <QCursor>

namespace korvelan_u {

using platform::picture::Image;

void AdjustImagePixels(Image* image, bool invert, bool grey, int contrast, int dRed, int dGreen,
                       int dBlue) {
  if (!image || image->Picture().Empty()) return;
  AdjustBitmapPixels(image->Picture(), invert, grey, contrast, dRed, dGreen, dBlue);
  image->PictureChanged();
  image->Repaint();
}

namespace {

constexpr int kInvertEffect = 11;
constexpr int kGreyEffect = 12;

}  // namespace

int ColourEffectAnimation(Image* image, int effect, int step, int delay, int total) {
  // The step is checked before it divides the total ("img,1,0,..." must not divide by 0).
  if (!image || effect < 1 || effect > kGreyEffect || step < 1 || step > 10) return 0;
  const int rounds = total / step;
  if (rounds < 1 || rounds > 255) return 0;
  BusyCursor busy;
  BusyDelay(Effects.EffectDelay);
  image->SetStretch(true);
  if (effect == kGreyEffect || effect == kInvertEffect) {
    if (Form1 && Form1->Image1)
      AdjustImagePixels(Form1->Image1, effect == kInvertEffect, effect == kGreyEffect, 0, 0, 0, 0);
    return 1;
  }
  const ColourRound c = ColourRoundFor(effect, step);
  for (int i = 0; i < rounds; ++i) {
    AdjustImagePixels(image, false, false, c.contrast, c.dRed, c.dGreen, c.dBlue);
    BusyDelay(delay);
  }
  return rounds;
}

}  // namespace korvelan_u
