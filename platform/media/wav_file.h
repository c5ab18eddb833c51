#pragma once
// The WAV file written for recorded sound: a RIFF file holding one "fmt " chunk and one
// "data" chunk, all numbers little-endian.
//
//   offset size  field
//        0    4  "RIFF"
//        4    4  RIFF size: file size - 8 (36 + data size + pad byte)
//        8    4  "WAVE"
//       12    4  "fmt "
//       16    4  fmt chunk size: 16
//       20    2  format tag: 1 = integer PCM, 3 = IEEE float
//       22    2  channels
//       24    4  samples per second
//       28    4  bytes per second: samples per second * block align
//       32    2  block align: channels * bits per sample / 8
//       34    2  bits per sample (8 is unsigned, 16, 24 and 32 are signed; float is 32)
//       36    4  "data"
//       40    4  data size in bytes (without the pad byte)
//       44    n  the samples, interleaved by channel
//     44+n  0/1  a zero pad byte when n is odd (RIFF chunks have even sizes)
//
// MakeWav never writes odd data: GStreamer's WAV reader (1.22) stops at the pad byte and
// plays nothing, so an odd number of odd-sized frames gets one silent frame more instead.

#include <QByteArray>
#include <QtGlobal>

#include <cstdint>

namespace platform::media {

struct WavFormat {
  int sampleRate = 22050;
  int channels = 1;
  int bitsPerSample = 8;
  bool floatSamples = false;  // 32-bit IEEE float samples
};

// True for 1..8 channels, 1..384000 samples per second and 8, 16, 24 or 32 bits (float only 32).
bool IsWritableWavFormat(const WavFormat& format);
// Bytes of one sample frame (all channels); 0 for a format that cannot be written.
int WavBlockAlign(const WavFormat& format);
// Milliseconds of `bytes` bytes of samples (whole frames, rounded down); 0 for a bad format.
qint64 WavDurationMs(const WavFormat& format, qint64 bytes);
// The largest data size a WAV file can declare.
constexpr std::uint32_t kMaxWavDataBytes = 0xFFFFFFFFu - 44u;
// The 44-byte header for `dataBytes` bytes of samples; empty when the format cannot be written
// or the size does not fit.
QByteArray WavHeader(const WavFormat& format, std::uint32_t dataBytes);
// A whole WAV file around the samples: a partial last frame is dropped, and a silent frame is
// added when the data would have an odd size. Empty on failure.
QByteArray MakeWav(const WavFormat& format, const QByteArray& samples);

}  // namespace platform::media
