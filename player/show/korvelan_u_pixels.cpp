// Pixel work of the transitions and colour effects on plain bitmaps, row by row through the
// rows' named channels (the fourth byte of each pixel stays 255).
#include "player/show/korvelan_u_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace korvelan_u {

using platform::picture::Bgrx;
using platform::picture::Bitmap;
using platform::picture::Rect;

namespace {

uint8_t Clamp255(int v) { return uint8_t(std::clamp(v, 0, 255)); }

constexpr int kMaxFastSteps = 256;

// The cross-fade rows for weights of at most 256 and a fixed shift: every product stays within
// 16 bits, so the compiler weighs many channels at once. The rows are taken as plain bytes in
// one pass: every byte is weighed and ORed with its entry of a row of fourth bytes (0, 0, 0,
// 255, ...), which sets the fourth byte of each pixel to 255. Built for AVX2 beside the
// baseline, chosen when the program starts.
constexpr size_t kMaskBytes = 4096;  // a multiple of 4: the pattern goes on at the next piece
constexpr std::array<uint8_t, kMaskBytes> kFourthBytes = [] {
  std::array<uint8_t, kMaskBytes> m{};
  for (size_t i = 3; i < kMaskBytes; i += 4) m[i] = 255;
  return m;
}();

// Clang does not clone templates for several targets; there the baseline build serves.
#if defined(__GNUC__) && !defined(__clang__)
#define KORVELAN_AVX2_CLONES [[gnu::target_clones("avx2", "default")]]
#else
#define KORVELAN_AVX2_CLONES
#endif

template <int S>
KORVELAN_AVX2_CLONES void CrossFadeRow(const uint8_t* __restrict o, const uint8_t* __restrict v,
                                       uint8_t* __restrict out, size_t bytes, uint16_t a,
                                       uint16_t b) {
  for (size_t start = 0; start < bytes; start += kMaskBytes) {
    const size_t n = std::min(kMaskBytes, bytes - start);
    const uint8_t* __restrict po = o + start;
    const uint8_t* __restrict pv = v + start;
    uint8_t* __restrict pout = out + start;
    const uint8_t* __restrict m = kFourthBytes.data();
    for (size_t i = 0; i < n; ++i)
      pout[i] =
          uint8_t(uint16_t(uint16_t(po[i] * a) >> S) + uint16_t(uint16_t(pv[i] * b) >> S)) | m[i];
  }
}

template <int S>
void CrossFadeRows(const Bitmap& oldPic, const Bitmap& newPic, Bitmap& dst, int w, int h,
                   uint16_t a, uint16_t b) {
  const size_t bytes = size_t(w) * sizeof(Bgrx);
  for (int y = 0; y < h; ++y)
    CrossFadeRow<S>(reinterpret_cast<const uint8_t*>(oldPic.Row(y)),
                    reinterpret_cast<const uint8_t*>(newPic.Row(y)),
                    reinterpret_cast<uint8_t*>(dst.Row(y)), bytes, a, b);
}

// The cross-fade for step counts above 256, in full integers.
void CrossFadeFrameWide(const Bitmap& oldPic, const Bitmap& newPic, Bitmap& dst, int w, int h,
                        int n, int k, int s) {
  const long long a = n - k, b = k;
  s = std::clamp(s, 0, 62);
  for (int y = 0; y < h; ++y) {
    const Bgrx* o = oldPic.Row(y);
    const Bgrx* v = newPic.Row(y);
    Bgrx* out = dst.Row(y);
    for (int x = 0; x < w; ++x) {
      out[x].b = uint8_t(((o[x].b * a) >> s) + ((v[x].b * b) >> s));
      out[x].g = uint8_t(((o[x].g * a) >> s) + ((v[x].g * b) >> s));
      out[x].r = uint8_t(((o[x].r * a) >> s) + ((v[x].r * b) >> s));
    }
  }
}

}  // namespace

int WipeStep(int speed, int factor, bool version5, int screenWidth, int wideScreen) {
  // Speeds come unchecked from the index lines: keep the product in range before using it.
  const long long f = version5 ? (long long)factor + 1 : factor;
  long long step =
      std::clamp<long long>(speed, -100000, 100000) * std::clamp<long long>(f, -10, 10);
  if (screenWidth > wideScreen) ++step;
  return int(std::clamp<long long>(step, 1, 100000));
}

int FadeShift(int n) {
  int s = 0;
  while (s < 30 && (1 << s) < n) ++s;
  return s;
}

Bitmap PaddedCopy(const Bitmap& bitmap, int w, int h) {
  if (bitmap.Width() == w && bitmap.Height() == h) return bitmap;
  Bitmap out(w, h, platform::picture::colors::Black);
  CopyBitmapRect(bitmap, out, Rect{0, 0, w, h});
  return out;
}

void CopyBitmapRect(const Bitmap& src, Bitmap& dst, Rect r) {
  const int left = std::max(r.left, 0);
  const int top = std::max(r.top, 0);
  const int right = std::min({r.right, src.Width(), dst.Width()});
  const int bottom = std::min({r.bottom, src.Height(), dst.Height()});
  if (right <= left || bottom <= top) return;
  const size_t bytes = size_t(right - left) * sizeof(Bgrx);
  for (int y = top; y < bottom; ++y) std::memcpy(dst.Row(y) + left, src.Row(y) + left, bytes);
}

void ScaleFrame(const Bitmap& src, Bitmap& dst, int w, int h, int k, int s) {
  // A cross-fade of k steps at its last frame: src * 0 >> s + src * k >> s.
  CrossFadeFrame(src, src, dst, w, h, k, k, s);
}

void CrossFadeFrame(const Bitmap& oldPic, const Bitmap& newPic, Bitmap& dst, int w, int h, int n,
                    int k, int s) {
  w = std::min({w, oldPic.Width(), newPic.Width(), dst.Width()});
  h = std::min({h, oldPic.Height(), newPic.Height(), dst.Height()});
  if (w <= 0 || h <= 0) return;
  if (k < 0 || k > n) return;
  if (n > kMaxFastSteps || s < 0 || s > 8) {
    CrossFadeFrameWide(oldPic, newPic, dst, w, h, n, k, s);
    return;
  }
  using Rows = void (*)(const Bitmap&, const Bitmap&, Bitmap&, int, int, uint16_t, uint16_t);
  static constexpr Rows kRowsByShift[] = {CrossFadeRows<0>, CrossFadeRows<1>, CrossFadeRows<2>,
                                          CrossFadeRows<3>, CrossFadeRows<4>, CrossFadeRows<5>,
                                          CrossFadeRows<6>, CrossFadeRows<7>, CrossFadeRows<8>};
  kRowsByShift[s](oldPic, newPic, dst, w, h, uint16_t(n - k), uint16_t(k));
}

std::array<uint8_t, 256> ContrastTable(int contrast) {
  // The factor is single precision on purpose: 1.05f lies below 1.05, so (158 - 128) * f
  // rounds to 31 and not to the even 32 of an exact 31.5. It is worked out in full precision
  // and only then held in single precision (single-precision steps would round twice).
  const float f = float(double(contrast) / 100.0 + 1.0);
  std::array<uint8_t, 256> table{};
  for (int i = 0; i < 256; ++i) {
    const double v = std::nearbyint(double(i - 128) * double(f)) + 128.0;
    table[size_t(i)] = uint8_t(std::clamp(v, 0.0, 255.0));
  }
  return table;
}

void AdjustBitmapPixels(Bitmap& bitmap, bool invert, bool grey, int contrast, int dRed, int dGreen,
                        int dBlue) {
  const bool shift = dRed != 0 || dGreen != 0 || dBlue != 0;
  // Steps come from page commands; held so that the sums stay far from overflow.
  dRed = std::clamp(dRed, -255, 255);
  dGreen = std::clamp(dGreen, -255, 255);
  dBlue = std::clamp(dBlue, -255, 255);
  const std::array<uint8_t, 256> lut = ContrastTable(std::clamp(contrast, -1000, 1000));
  for (int y = 0; y < bitmap.Height(); ++y) {
    Bgrx* row = bitmap.Row(y);
    for (int x = 0; x < bitmap.Width(); ++x) {
      Bgrx& p = row[x];
      if (shift) {
        p.r = Clamp255(p.r + dRed);
        p.g = Clamp255(p.g + dGreen);
        p.b = Clamp255(p.b + dBlue);
      }
      if (grey) p.r = p.g = p.b = GreyOf(p.r, p.g, p.b);
      if (invert) {
        p.r = uint8_t(255 - p.r);
        p.g = uint8_t(255 - p.g);
        p.b = uint8_t(255 - p.b);
      }
      if (contrast != 0) {
        p.r = lut[p.r];
        p.g = lut[p.g];
        p.b = lut[p.b];
      }
    }
  }
}

ColourRound ColourRoundFor(int effect, int s) {
  // effect: signs of dRed, dGreen, dBlue, contrast.
  static constexpr int kSigns[10][4] = {
      {1, 1, 1, 0},  {-1, -1, -1, 0}, {0, 0, 0, 1},  {0, 0, 0, -1},  {1, -1, -1, 0},
      {-1, 1, 1, 0}, {-1, 1, -1, 0},  {1, -1, 1, 0}, {-1, -1, 1, 0}, {1, 1, -1, 0},
  };
  if (effect < 1 || effect > 10) return {};
  const int* e = kSigns[effect - 1];
  return ColourRound{e[0] * s, e[1] * s, e[2] * s, e[3] * s};
}

}  // namespace korvelan_u
