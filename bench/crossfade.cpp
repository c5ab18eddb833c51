// One cross-fade frame at the 1200 x 900 page box, interleaved with QPainter's own opacity
// blend of the same two pictures: the old picture drawn into the frame, the new one drawn over
// it at the frame's opacity k / n (the way a Qt program fades one picture into another). Both
// write a whole frame from two pictures that do not fit the processor's caches together.
#include "bench/interleave.h"
#include "player/show/korvelan_u_pixels.h"

#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

using platform::picture::Bitmap;

constexpr int kW = 1200, kH = 900;
constexpr int kSteps = 64;  // FadeSteps at speed 5 or 6

Bitmap Gradient(int seed) {
  Bitmap b(kW, kH);
  for (int y = 0; y < kH; ++y) {
    platform::picture::Bgrx* row = b.Row(y);
    for (int x = 0; x < kW; ++x) {
      row[x].r = uint8_t(x + seed);
      row[x].g = uint8_t(y * 3 + seed);
      row[x].b = uint8_t((x ^ y) + seed);
    }
  }
  return b;
}

}  // namespace

int main() {
  const Bitmap oldPic = Gradient(0), newPic = Gradient(97);
  Bitmap shown = oldPic;
  const int s = korvelan_u::FadeShift(kSteps);
  const QImage& oldImage = oldPic.Image();
  const QImage& newImage = newPic.Image();
  QImage frame(kW, kH, QImage::Format_RGB32);
  int k = 0, kq = 0;
  unsigned sink = 0;
  const bench::Result r = bench::Interleave(
      [&](long n) {
        for (long i = 0; i < n; ++i) {
          korvelan_u::CrossFadeFrame(oldPic, newPic, shown, kW, kH, kSteps, k, s);
          k = k == kSteps ? 0 : k + 1;
        }
        sink += shown.Row(kH / 2)[kW / 2].g;
      },
      [&](long n) {
        for (long i = 0; i < n; ++i) {
          QPainter p(&frame);
          p.setCompositionMode(QPainter::CompositionMode_Source);
          p.drawImage(0, 0, oldImage);
          p.setCompositionMode(QPainter::CompositionMode_SourceOver);
          p.setOpacity(double(kq) / kSteps);
          p.drawImage(0, 0, newImage);
          p.end();
          kq = kq == kSteps ? 0 : kq + 1;
        }
        sink += frame.constScanLine(kH / 2)[kW / 2];
      },
      31, 0.05);
  bench::Report("cross-fade frame 1200 x 900", bench::Time(r.projectSeconds),
                bench::Time(r.peerSeconds) + " (QPainter opacity blend)", bench::TimeRatio(r),
                "<= 1.0x time", r.ratio <= 1.0);
  if (sink == 1) std::printf(" ");
  return 0;
}
