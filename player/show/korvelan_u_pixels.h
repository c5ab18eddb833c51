#pragma once
// The pixel work of the page transitions and colour effects, on plain bitmaps (no window): the
// wipe step, rectangle copies, the frames of the fades and the cross-fade, and the colour
// adjustment with its contrast table. The window routines of korvelan_u call these once per
// frame and repaint.
//
// Fades run n + 1 frames k = 0..n with the shift s = FadeShift(n): a channel of frame k is
// c * k >> s, so with n a power of two the frame k = n shows the full value.

#include "platform/picture/bitmap.h"

#include <array>
#include <cstdint>

namespace korvelan_u {

// Pixels a wipe moves per step: speed * factor, the factor one more on a system whose version
// text contains "5", one more pixel on screens wider than wideScreen; never below 1 (a speed of
// 0 or below would never reach the far edge).
int WipeStep(int speed, int factor, bool version5, int screenWidth, int wideScreen);

// The shift of a fade of n steps: the smallest s with 2^s >= n (log2 n for powers of two), so
// that c * k >> s never exceeds 255 for k <= n. 0 for n <= 1.
int FadeShift(int n);

// `bitmap` brought to w x h: the overlapping part keeps its pixels, new pixels are black.
platform::picture::Bitmap PaddedCopy(const platform::picture::Bitmap& bitmap, int w, int h);

// Copies the rectangle r of src onto the same place of dst, clipped to both bitmaps.
void CopyBitmapRect(const platform::picture::Bitmap& src, platform::picture::Bitmap& dst,
                    platform::picture::Rect r);

// dst's w x h area := src * k >> s per channel (both at least w x h; clipped otherwise).
void ScaleFrame(const platform::picture::Bitmap& src, platform::picture::Bitmap& dst, int w, int h,
                int k, int s);

// dst's w x h area := (oldPic * (n - k) >> s) + (newPic * k >> s) per channel, each term
// shifted on its own.
void CrossFadeFrame(const platform::picture::Bitmap& oldPic,
                    const platform::picture::Bitmap& newPic, platform::picture::Bitmap& dst, int w,
                    int h, int n, int k, int s);

// The contrast table: f = contrast / 100 + 1 in single precision, entry i =
// Round((i - 128) * f) + 128 held within 0..255.
std::array<uint8_t, 256> ContrastTable(int contrast);

// Grey value of a pixel: (77 red + 151 green + 28 blue) >> 8.
inline uint8_t GreyOf(int r, int g, int b) { return uint8_t((77 * r + 151 * g + 28 * b) >> 8); }

// On every pixel, in this order: dRed, dGreen, dBlue added (held within 0..255) when any is
// not 0; grey; invert; the contrast table when contrast is not 0.
void AdjustBitmapPixels(platform::picture::Bitmap& bitmap, bool invert, bool grey, int contrast,
                        int dRed, int dGreen, int dBlue);

// The colour change of one round of the timed colour effects 1..10 with step s.
struct ColourRound {
  int dRed = 0, dGreen = 0, dBlue = 0, contrast = 0;
};
// Effects 1..10; anything else gives no change.
ColourRound ColourRoundFor(int effect, int s);

}  // namespace korvelan_u
