// Fuzz target: decoding any bytes as a JPEG either fails cleanly or gives a whole bitmap.
#include "platform/picture/bitmap.h"
#include "platform/picture/jpeg.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  platform::picture::Bitmap picture(2, 2);
  QString error;
  if (!platform::picture::DecodeJpeg(bytes, picture, &error)) {
    // A failure names its cause and leaves the bitmap as it was.
    if (error.isEmpty() || picture.Width() != 2) std::abort();
    return 0;
  }
  if (picture.Empty()) std::abort();
  // Touch the first and the last row so a short bitmap shows up under the sanitizers.
  unsigned sum = 0;
  for (int y : {0, picture.Height() - 1}) {
    const platform::picture::Bgrx* row = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x) sum += row[x].b + row[x].g + row[x].r + row[x].x;
  }
  // Small pictures go round once more through the encoder.
  if (picture.Width() * int64_t(picture.Height()) <= 4096) {
    if (!platform::picture::EncodeJpeg(picture, 75)) std::abort();
  }
  return sum == 0xFFFFFFFFu ? 1 : 0;
}
