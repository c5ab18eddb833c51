#pragma once
// The pictures the script graphic draws on, handed in at start-up: the editor's own Image1 and
// the player's Image5, which mirrors the graphic on the main window. The player hands its
// picture in when its window is created, so mathscript needs no player header. A target whose
// window is gone reads as null.

#include "platform/picture/image.h"

#include <QPointer>

namespace tedit_u {

struct PictureTargets {
  QPointer<platform::picture::Image> editor;  // Form2->Image1
  QPointer<platform::picture::Image> mirror;  // Form1->Image5
};
inline PictureTargets Targets;

}  // namespace tedit_u
