#pragma once
// Helpers of the picture tests: pixel patterns as text rows and small fixtures.

#include "platform/picture/bitmap.h"

#include <string>
#include <vector>

namespace picturetest {

using platform::picture::Bitmap;
using platform::picture::Color;

// One text row per pixel row: '#' where the pixel has the ink colour, '.' elsewhere.
inline std::vector<std::string> Pattern(const Bitmap& b, Color ink) {
  std::vector<std::string> rows;
  for (int y = 0; y < b.Height(); ++y) {
    std::string row;
    for (int x = 0; x < b.Width(); ++x) row += b.PixelAt(x, y) == ink ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

// A picture whose pixels all differ from their neighbours, to see every changed pixel.
inline Bitmap Gradient(int w, int h) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      b.SetPixelAt(x, y, Color::Rgb(x * 7 % 256, y * 11 % 256, (x + y) * 5 % 256));
  }
  return b;
}

inline bool SamePixels(const Bitmap& a, const Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (!(a.PixelAt(x, y) == b.PixelAt(x, y))) return false;
    }
  }
  return true;
}

}  // namespace picturetest
