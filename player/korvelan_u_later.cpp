// Routines of the page display, exercises and chess concerns that the start-up calls. Until
// those concerns fill them in they do the part the start screen needs.
#include "player/korvelan_u.h"

namespace korvelan_u {

void BlankPageImage(controls_placeholder::Image* image, const QColor& colour, int w, int h) {
  if (!image || w <= 0 || h <= 0) return;
  image->Picture = QImage(w, h, QImage::Format_RGB32);
  image->Picture.fill(colour);
  image->resize(w, h);
  image->update();
}

void InitAnswerFieldStyle() {}

void InitChessBoardData() {}

}  // namespace korvelan_u
