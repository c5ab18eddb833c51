/*
 * Pastes in two stretches: the source is first scaled into the caller's scratch bitmap, then
 * scratch is drawn onto the target's canvas, whose own pen and brush draw the frame over the
 * picture's edge.
 */
#include "player/show/korvelan_u_paste.h"
#include "player/show/korvelan_u_pagecmd.h"

#include "platform/picture/canvas.h"
#include "platform/text.h"

#include <algorithm>

namespace korvelan_u {

using platform::picture::Bitmap;
using platform::picture::Rect;

void PasteScaledBitmap(Bitmap& target, const Bitmap& source, Bitmap& scratch, int width, int frame,
                       int x, int y, PasteBlend blend) {
  if (source.Empty() || width < 1 || target.Empty()) return;
  // Nothing for a paste of no height or one too large to allocate.
  const std::optional<int> height = PastedHeight(width, source.Width(), source.Height());
  if (!height) return;
  scratch = Bitmap(width, *height);
  scratch.Canvas().StretchDraw(Rect{0, 0, width, *height}, source);
  // Transparency is switched on only for this one draw and off again after it; with a frame the
  // paste is opaque whatever the blend.
  scratch.SetTransparent(frame == 0 && blend == PasteBlend::Transparent);
  platform::picture::Canvas& c = target.Canvas();
  c.StretchDraw(Rect{x, y, x + width, y + *height}, scratch);
  scratch.SetTransparent(false);
  if (frame == 0) return;
  const platform::picture::Brush brush = c.brush;
  c.brush.style = platform::picture::BrushStyle::Clear;
  c.pen.color = frame > 0 ? platform::picture::colors::White : platform::picture::colors::Black;
  // Negating in long long keeps the lowest int from overflowing; a frame of -300 gives a black pen
  // of 255.
  c.pen.width = int(std::min<long long>(frame > 0 ? frame : -(long long)frame, 255));
  c.Rectangle(x, y, x + width, y + *height);
  c.pen.width = 1;
  c.pen.color = platform::picture::colors::Black;
  c.brush.style = brush.style;
}

}  // namespace korvelan_u
