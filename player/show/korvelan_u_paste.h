#pragma once
// Pasting one picture into another at a given width, as the page command "pip" and the chess
// board do: the source is scaled to the width (the height follows its aspect ratio), drawn at
// (x, y) and optionally framed.

#include "platform/picture/bitmap.h"

namespace korvelan_u {

// Frame 0 pastes transparently (the source's lower-left colour is left out) unless the caller
// asks for an opaque paste; the chess fields must cover their field whole.
enum class PasteBlend { Transparent, Opaque };

// Frame > 0: a white frame of that width; frame < 0: a black frame of width -frame; frame 0: no
// frame. `scratch` receives the source scaled to width x height, height = the nearest integer
// to width * source height / source width. Nothing happens for an empty source or a width
// below 1.
void PasteScaledBitmap(platform::picture::Bitmap& target, const platform::picture::Bitmap& source,
                       platform::picture::Bitmap& scratch, int width, int frame, int x, int y,
                       PasteBlend blend);

}  // namespace korvelan_u
