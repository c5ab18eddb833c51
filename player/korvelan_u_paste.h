#pragma once
// Pasting a picture file into a picture: the page command "pip" and the chess board's fields.

#include "platform/picture/image.h"

#include <QString>

namespace korvelan_u {

// Loads the picture file (a bare name of the show folder) into its own picture and pastes it
// into `target` at (x, y), `width` pixels wide, through the two scratch pictures
// (PasteScaledImage). Waits EffectDelay first unless in a chess show, and `delaySeconds` more
// when above 0. False when the file is missing or unreadable (nothing is drawn).
bool PasteImageFile(platform::picture::Image* target, platform::picture::Image* scratch1,
                    platform::picture::Image* scratch2, int width, int frame, int delaySeconds,
                    int x, int y, const QString& fileName);
// Draws `source` `width` pixels wide (the height in proportion) into `target` at (x, y): frame
// above 0 a white frame of that width, below 0 a black one of width -frame, 0 no frame and the
// source drawn transparently (its lower-left pixel's colour left out). False when nothing fits.
bool PasteScaledImage(platform::picture::Image* target, platform::picture::Image* source,
                      platform::picture::Image* scratch, int width, int frame, int x, int y);
// PasteImageFile on the page picture Image1 with Image3 and Image4 as scratch; every error is
// ignored (a missing picture draws nothing).
void PasteImageAt(int width, int frame, int delaySeconds, int x, int y, const QString& fileName);

}  // namespace korvelan_u
