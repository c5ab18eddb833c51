#pragma once
// JPEG pictures read and written with libjpeg directly.
//
// The file is a sequence of markers, each 0xFF followed by a code byte; all but SOI, EOI and
// RSTn carry a 2-byte big-endian length that counts itself:
//   SOI  FFD8          start of image, first two bytes of every file
//   APPn FFE0..FFEF    application data (JFIF header in APP0, Exif in APP1, Adobe in APP14,
//                      which tells whether CMYK samples are stored inverted)
//   DQT  FFDB          quantisation tables
//   SOFn FFC0..FFCF    frame header (not C4, C8, CC): precision, height, width (2 bytes each,
//                      big-endian), component count and per component id, sampling, table
//   DHT  FFC4          Huffman tables;  DRI FFDD restart interval
//   SOS  FFDA          start of scan, followed by the entropy-coded data (0xFF bytes in it
//                      are stuffed as FF 00; RSTn FFD0..FFD7 may separate intervals)
//   EOI  FFD9          end of image
//
// DecodeJpeg and LoadJpeg decode at full size and best quality (accurate integer DCT, smooth
// upsampling) into a 24-bit bitmap; grey, YCbCr, RGB, CMYK and YCCK files are read. Every
// libjpeg error and every warning about the picture data (a truncated file ends in one) makes
// the read fail: nothing is changed then. Warnings about data beside the picture (stray bytes
// between markers, an unknown JFIF version) do not. Pictures above kMaxJpegPixels pixels are
// refused, and so is a file whose scans x pixels exceed kMaxJpegScanPixels (each scan of a
// progressive file is a pass over the whole picture; a real photograph has about ten, a hundred
// at the pixel limit is the bound) or that has more than 1000 scans.
//
// Writing encodes baseline YCbCr at the given quality into memory and then writes the file
// through a temporary file that is renamed over the target, so a failed save leaves an
// existing file untouched.

#include "platform/picture/bitmap.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace platform::picture {

inline constexpr int kJpegSaveQuality = 90;
inline constexpr int64_t kMaxJpegPixels = 60'000'000;
inline constexpr int64_t kMaxJpegScanPixels = 100 * kMaxJpegPixels;

bool DecodeJpeg(const QByteArray& data, Bitmap& out, QString* error = nullptr);
bool LoadJpeg(const QString& path, Bitmap& out, QString* error = nullptr);

// Decoding for a picture that is only shown fitted into a boxWidth x boxHeight box: libjpeg
// scales it in the DCT to 1/2, 1/4 or 1/8 when it is at least that many times larger than the
// box (by the larger of width / boxWidth and height / boxHeight), which is far cheaper than
// decoding it whole and scaling it down; the result is never smaller than the fitted picture.
// Anything that needs the picture itself (saving, edits, zoom) decodes it at full size.
// fullSize receives the size the file holds.
struct JpegSize {
  int width = 0;
  int height = 0;
};
// 1, 2, 4 or 8.
int JpegScaleDenominator(int width, int height, int boxWidth, int boxHeight);
bool LoadJpegForBox(const QString& path, int boxWidth, int boxHeight, Bitmap& out,
                    JpegSize& fullSize, QString* error = nullptr);
// Quality 1 .. 100 (values outside are clamped).
std::optional<QByteArray> EncodeJpeg(const Bitmap& bitmap, int quality = kJpegSaveQuality,
                                     QString* error = nullptr);
bool SaveJpeg(const QString& path, const Bitmap& bitmap, int quality = kJpegSaveQuality,
              QString* error = nullptr);

}  // namespace platform::picture
