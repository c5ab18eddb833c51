#pragma once
// Pasting a picture file into a page picture: the page command "pip" and the chess board.

#include "platform/picture/bitmap.h"
#include "platform/picture/image.h"
#include "player/show/korvelan_u_paste.h"

#include <QString>

namespace korvelan_u {

// Loads the picture file (a plain name looked up case-insensitively in the current folder) into
// scratch1 and pastes it into `target` at (x, y), `width` pixels wide, through the two scratch
// bitmaps (PasteScaledBitmap). Waits EffectDelay first unless in a chess show, and `delaySeconds`
// more when above 0 (pending messages run once after the paste then). The hourglass shows
// meanwhile. False when the file is missing or unreadable (nothing is drawn).
bool PasteImageFile(platform::picture::Image* target, platform::picture::Bitmap& scratch1,
                    platform::picture::Bitmap& scratch2, int width, int frame, int delaySeconds,
                    int x, int y, const QString& fileName,
                    PasteBlend blend = PasteBlend::Transparent);

// PasteImageFile on the page picture Image1 with Image3's picture and a scratch of its own;
// every error is ignored (a missing picture draws nothing).
void PasteImageAt(int width, int frame, int delaySeconds, int x, int y, const QString& fileName,
                  PasteBlend blend = PasteBlend::Transparent);

}  // namespace korvelan_u
