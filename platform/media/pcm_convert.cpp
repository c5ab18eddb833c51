/*
 * Converts samples in two passes: the first decodes every input frame to doubles and mixes it to
 * the output's channels, the second steps through the output frames, interpolates between mixed
 * frames and encodes the result. The whole mixed input is held in memory between them, at eight
 * bytes per output channel and frame.
 */
#include "platform/media/pcm_convert.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform::media {
namespace {

// The magnitude of the lowest signed value: 128 for 8 bits, 32768 for 16.
double FullScale(int bits) { return std::ldexp(1.0, bits - 1); }

// One sample at p in -1..1.
double ReadSample(const unsigned char* p, const WavFormat& f) {
  if (f.floatSamples) {
    float v;
    std::memcpy(&v, p, sizeof v);  // WAV and this machine are little-endian
    // Tested before the clamp, which lets a NaN through; one such value would spoil the channel
    // average and cannot be converted to an integer.
    if (!std::isfinite(v)) return 0.0;
    return std::clamp(static_cast<double>(v), -1.0, 1.0);
  }
  switch (f.bitsPerSample) {
    case 8:
      return (p[0] - 128) / 128.0;
    case 16:
      return static_cast<std::int16_t>(p[0] | p[1] << 8) / FullScale(16);
    case 24: {
      std::int32_t v = p[0] | p[1] << 8 | p[2] << 16;
      // Extends the sign of the 24-bit value: 0xFFFFFF is 16777215, less 16777216 gives -1.
      if (v & 0x800000) v -= 0x1000000;
      return v / FullScale(24);
    }
    default: {
      // Put together unsigned, because shifting a high top byte by 24 would overflow a signed int.
      const std::uint32_t u = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                              std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
      return static_cast<std::int32_t>(u) / FullScale(32);
    }
  }
}

void WriteSample(double v, const WavFormat& f, QByteArray& out) {
  if (f.floatSamples) {
    const float x = static_cast<float>(v);
    char b[sizeof x];
    std::memcpy(b, &x, sizeof x);
    out.append(b, sizeof x);
    return;
  }
  const double scale = FullScale(f.bitsPerSample);
  // v lies in -1..1, so the product is at most 2^31 and fits a 64-bit integer.
  const long long lo = -static_cast<long long>(scale), hi = static_cast<long long>(scale) - 1;
  // The positive end has one step less than the negative: at 8 bits, 1.0 gives 128 and is held to
  // 127, stored as 255, while -1.0 gives -128, stored as 0.
  const long long n = std::clamp(static_cast<long long>(std::nearbyint(v * scale)), lo, hi);
  if (f.bitsPerSample == 8) {
    out.append(static_cast<char>(n + 128));
    return;
  }
  // Low byte first. The unsigned cast keeps the two's complement bits, so -2 in 16 bits becomes FE
  // FF.
  for (int i = 0; i < f.bitsPerSample / 8; ++i)
    out.append(static_cast<char>((static_cast<unsigned long long>(n) >> (8 * i)) & 0xFF));
}

}  // namespace

bool SameWavFormat(const WavFormat& a, const WavFormat& b) {
  return a.sampleRate == b.sampleRate && a.channels == b.channels &&
         a.bitsPerSample == b.bitsPerSample && a.floatSamples == b.floatSamples;
}

QByteArray ConvertPcm(const WavFormat& from, const QByteArray& samples, const WavFormat& to) {
  const int inAlign = WavBlockAlign(from), outAlign = WavBlockAlign(to);
  // Also guards the divisions by inAlign, the channel count and the rate below.
  if (inAlign == 0 || outAlign == 0) return {};
  const long long inFrames = samples.size() / inAlign;
  // Multiplied before dividing to keep the fraction until the end: 1000 frames from 48000 to 22050
  // give 459.
  const long long outFrames = inFrames * to.sampleRate / from.sampleRate;
  if (static_cast<unsigned long long>(outFrames) * outAlign > kMaxWavDataBytes) return {};

  // The input's frames reduced to the output's channels first, so the rate step works on them.
  std::vector<double> mixed(static_cast<std::size_t>(inFrames) * to.channels);
  const auto* bytes = reinterpret_cast<const unsigned char*>(samples.constData());
  const int inSample = inAlign / from.channels;
  std::vector<double> frame(from.channels);
  for (long long i = 0; i < inFrames; ++i) {
    for (int c = 0; c < from.channels; ++c)
      frame[c] = ReadSample(bytes + i * inAlign + c * inSample, from);
    for (int c = 0; c < to.channels; ++c) {
      double v;
      if (to.channels == 1) {
        v = 0;
        for (double s : frame) v += s;
        v /= from.channels;
      } else {
        v = frame[c % from.channels];
      }
      mixed[static_cast<std::size_t>(i * to.channels + c)] = v;
    }
  }

  QByteArray out;
  out.reserve(static_cast<qsizetype>(outFrames * outAlign));
  for (long long k = 0; k < outFrames; ++k) {
    // Each position is computed from k in whole numbers, so no rounding error builds up over a
    // long recording. From 48000 to 22050, k = 1 gives pos 48000, i = 2 and frac 3900 / 22050,
    // about 0.177.
    const long long pos = k * from.sampleRate;
    const long long i = pos / to.sampleRate;
    const double frac = static_cast<double>(pos % to.sampleRate) / to.sampleRate;
    // i is at most inFrames - 1 because outFrames was rounded down, but i + 1 can lie one past the
    // end when the rate goes up.
    const long long j = std::min(i + 1, inFrames - 1);
    for (int c = 0; c < to.channels; ++c) {
      const double a = mixed[static_cast<std::size_t>(i * to.channels + c)];
      const double b = mixed[static_cast<std::size_t>(j * to.channels + c)];
      WriteSample(frac == 0.0 ? a : a + (b - a) * frac, to, out);
    }
  }
  return out;
}

}  // namespace platform::media
