#pragma once
// The pictures the script graphic draws on, handed in at start-up: the editor's own Image1 and
// the player's Image5, which mirrors the graphic on the main window. The player hands its
// picture in when its window is created, so mathscript needs no player header. A target whose
// window is gone reads as null.

#include "platform/picture/image.h"

#include <QPointer>
#include <QWidget>

namespace tedit_u {

struct PictureTargets {
  QPointer<platform::picture::Image> editor;  // Form2->Image1
  QPointer<platform::picture::Image> mirror;  // Form1->Image5
  QPointer<QWidget> caption;                  // Form1->Panel5, the main window's caption panel
};
inline PictureTargets Targets;

// Hands the targets' pictures and panels to the graphic's drawing layer (Pictures, Window,
// the size of the transforms, the point-definition hook). Called by the editor window's and
// the main window's creation, after they set their targets; a target whose window goes away is
// dropped from the layer.
void InstallGraphicWindow();

// The drawing layer takes the editor window's graphic font settings (GraphFontSize, GraphicBold,
// LargeScreenHeight, LargeFontBonus) again; for the keys that change them.
void TakeGraphicFontSettings();

}  // namespace tedit_u
