// Routines of the page display, exercises and chess concerns that the start-up calls. Until
// those concerns fill them in they do the part the start screen needs.
#include "player/korvelan_u.h"

namespace korvelan_u {

void BlankPageImage(platform::picture::Image* image, const QColor& colour, int w, int h) {
  if (!image || w <= 0 || h <= 0) return;
  image->SetPicture(
      platform::picture::Bitmap(w, h, platform::picture::Color::FromQRgb(colour.rgb())));
  image->resize(w, h);
}

void InitAnswerFieldStyle() {}

void InitChessBoardData() {}

}  // namespace korvelan_u
