// Pasting a picture file into a picture at a pixel position, scaled to a width, with or without
// a frame. The pasted picture is decoded into its own bitmap: the page's picture object
// (Page.PageJpeg) keeps the page's own picture, whose size the read-outs and [Z] use.
#include "player/korvelan_u_paste.h"

#include "formula/zunkal_u_busy.h"
#include "platform/picture/jpeg.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_effects.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_window.h"
#include "player/show/korvelan_u_pagecmd.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace korvelan_u {

using platform::picture::Bitmap;
using platform::picture::BrushStyle;
using platform::picture::Image;
using platform::picture::Rect;
namespace colors = platform::picture::colors;

bool PasteScaledImage(Image* target, Image* source, Image* scratch, int width, int frame, int x,
                      int y) {
  if (!target || !source || !scratch) return false;
  const Bitmap& src = source->Picture();
  const std::optional<int> h = PastedHeight(width, src.Width(), src.Height());
  if (!h) return false;
  scratch->SetAutoSize(false);
  scratch->SetStretch(true);
  Bitmap& s = scratch->Picture();
  s.SetSize(width, *h);
  if (s.Empty()) return false;
  s.Canvas().StretchDraw(Rect{0, 0, width, *h}, src);
  s.SetTransparent(frame == 0);
  platform::picture::Canvas& c = target->Canvas();
  c.StretchDraw(Rect{x, y, x + width, y + *h}, s);
  s.SetTransparent(false);
  scratch->PictureChanged();
  if (frame != 0) {
    const BrushStyle brushStyle = c.brush.style;
    c.brush.style = BrushStyle::Clear;
    c.pen.color = frame > 0 ? colors::White : colors::Black;
    c.pen.width = frame > 0 ? frame : (frame == std::numeric_limits<int>::min() ? 255 : -frame);
    c.Rectangle(x, y, x + width, y + *h);
    c.pen.width = 1;
    c.pen.color = colors::Black;
    c.brush.style = brushStyle;
  }
  target->Repaint();
  return true;
}

bool PasteImageFile(Image* target, Image* scratch1, Image* scratch2, int width, int frame,
                    int delaySeconds, int x, int y, const QString& fileName) {
  if (!target || !scratch1 || !scratch2) return false;
  zunkal_u::BusyCursor busy;
  if (!Show.ChessMode) BusyDelay(Effects.EffectDelay);
  target->SetStretch(true);
  // Seconds beyond the int range of milliseconds wait as long as the range allows.
  const int delayMs = delaySeconds > std::numeric_limits<int>::max() / 1000
                          ? std::numeric_limits<int>::max()
                          : delaySeconds * 1000;
  if (delaySeconds > 0) BusyDelay(delayMs);
  // A bare name of the show folder, found without regard to case.
  const std::optional<QString> path = FindInShowFolder(fileName);
  Bitmap picture;
  if (!path || !platform::picture::LoadJpeg(*path, picture)) return false;
  scratch1->ClearPicture();
  scratch1->hide();
  scratch1->SetAutoSize(true);
  scratch1->SetStretch(true);
  scratch1->SetPicture(picture);
  const bool pasted = PasteScaledImage(target, scratch1, scratch2, width, frame, x, y);
  if (delaySeconds > 0) QCoreApplication::processEvents();
  return pasted;
}

void PasteImageAt(int width, int frame, int delaySeconds, int x, int y, const QString& fileName) {
  if (!Form1) return;
  PasteImageFile(Form1->Image1, Form1->Image3, Form1->Image4, width, frame, delaySeconds, x, y,
                 fileName);
}

}  // namespace korvelan_u
