// Fitting a picture into a box, on plain numbers: the rectangles and factors that the picture
// routines of the page display apply.
#include "player/show/korvelan_u_pagedata.h"

#include "platform/text.h"

#include <algorithm>
#include <cstdlib>

namespace korvelan_u {

namespace {

int Round(double v) { return platform::text::RoundToInt(v).value_or(0); }

}  // namespace

FitRect FitIntoBox(int w0, int h0, int W, int H, bool enlarge) {
  FitRect f;
  if (w0 <= 0 || h0 <= 0 || W <= 0 || H <= 0) return f;
  const double r = static_cast<double>(h0) / w0;
  int w = w0, h = h0;
  // Height first; a result wider than the box is then fitted by its width.
  auto byHeightThenWidth = [&] {
    h = H;
    w = Round(H / r);
    if (w > W) {
      w = W;
      h = Round(W * r);
    }
  };
  if (W >= w0 && H >= h0) {
    if (enlarge) byHeightThenWidth();
  } else if (h0 > H && w0 <= W) {
    h = H;
    w = Round(H / r);
  } else if (w0 > W && h0 <= H) {
    w = W;
    h = Round(W * r);
  } else {
    byHeightThenWidth();
  }
  f.width = w;
  f.height = h;
  f.left = std::abs(W - w) / 2;
  f.top = std::abs(H - h) / 2;
  return f;
}

QSize FitToBoxSize(int w0, int h0, int W, int H, bool originalSize) {
  if (originalSize || w0 <= 0 || h0 <= 0 || (w0 <= W && h0 <= H)) return QSize(w0, h0);
  const double r = static_cast<double>(h0) / w0;
  int w = W, h = Round(W * r);
  if (h > H) {
    h = H;
    w = Round(H / r);
  }
  return QSize(w, h);
}

FitFactorResult FitFactorFor(int picW, int picH, int boxW, int boxH, bool fit) {
  FitFactorResult r;
  r.width = picW;
  r.height = picH;
  if (!fit || picW <= 0 || picH <= 0) return r;
  r.factor = std::min(static_cast<double>(boxW) / picW, static_cast<double>(boxH) / picH);
  r.width = std::max(0, Round(picW * r.factor) - 20);
  r.height = std::max(0, Round(picH * r.factor) - 20);
  return r;
}

int CentredOffset(int window, int size) { return size < window ? (window - size) / 2 - 2 : 0; }

}  // namespace korvelan_u
