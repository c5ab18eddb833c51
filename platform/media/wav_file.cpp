/*
 * Builds WAV files in memory from raw sample bytes and answers questions about their format.
 * IsWritableWavFormat is the gate: WavBlockAlign gives 0 for a format it rejects, and the
 * duration, header and file functions turn that into 0 or an empty result. MakeWav first rounds
 * the data to whole frames and an even size, then puts WavHeader in front. Nothing is kept between
 * calls.
 */
#include "platform/media/wav_file.h"

namespace platform::media {
namespace {

void PutU16(QByteArray& out, std::uint32_t v) {
  out.append(static_cast<char>(v & 0xFF));
  out.append(static_cast<char>((v >> 8) & 0xFF));
}

// The low half goes first, which gives little-endian order: 0x12345678 is written as 78 56 34 12.
void PutU32(QByteArray& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

}  // namespace

bool IsWritableWavFormat(const WavFormat& format) {
  if (format.channels < 1 || format.channels > 8) return false;
  if (format.sampleRate < 1 || format.sampleRate > 384000) return false;
  if (format.floatSamples) return format.bitsPerSample == 32;
  switch (format.bitsPerSample) {
    case 8:
    case 16:
    case 24:
    case 32:
      return true;
    default:
      return false;
  }
}

int WavBlockAlign(const WavFormat& format) {
  return IsWritableWavFormat(format) ? format.channels * format.bitsPerSample / 8 : 0;
}

qint64 WavDurationMs(const WavFormat& format, qint64 bytes) {
  const int align = WavBlockAlign(format);
  if (align == 0 || bytes <= 0) return 0;
  // Dividing by the frame size first drops a partial frame. At 22050 Hz, mono, 8 bits, 33075 bytes
  // give 1500 ms.
  return bytes / align * 1000 / format.sampleRate;
}

QByteArray WavHeader(const WavFormat& format, std::uint32_t dataBytes) {
  if (!IsWritableWavFormat(format) || dataBytes > kMaxWavDataBytes) return {};
  const std::uint32_t align = static_cast<std::uint32_t>(WavBlockAlign(format));
  const std::uint32_t pad = dataBytes % 2;
  QByteArray out;
  out.reserve(44);
  out.append("RIFF", 4);
  // The 36 is 4 bytes for "WAVE", 24 for the fmt chunk and 8 for the data chunk's head. The size
  // limit checked above keeps this sum within 32 bits.
  PutU32(out, 36u + dataBytes + pad);
  out.append("WAVE", 4);
  out.append("fmt ", 4);
  PutU32(out, 16);
  PutU16(out, format.floatSamples ? 3 : 1);
  PutU16(out, static_cast<std::uint32_t>(format.channels));
  PutU32(out, static_cast<std::uint32_t>(format.sampleRate));
  PutU32(out, static_cast<std::uint32_t>(format.sampleRate) * align);
  PutU16(out, align);
  PutU16(out, static_cast<std::uint32_t>(format.bitsPerSample));
  out.append("data", 4);
  PutU32(out, dataBytes);
  return out;
}

QByteArray MakeWav(const WavFormat& format, const QByteArray& samples) {
  const int align = WavBlockAlign(format);
  if (align == 0) return {};
  const qsizetype whole = samples.size() - samples.size() % align;
  // An odd total can only come from an odd frame size, so one more frame makes it even. For 24-bit
  // mono, 10 bytes become 9 whole ones plus 3 silent ones, 12 in all.
  const qsizetype silent = whole % 2 != 0 ? align : 0;
  if (static_cast<quint64>(whole + silent) > kMaxWavDataBytes) return {};
  QByteArray out = WavHeader(format, static_cast<std::uint32_t>(whole + silent));
  out.append(samples.constData(), whole);
  // Silence is the middle value: 128 for unsigned 8-bit samples, 0 for the signed ones.
  out.append(silent, format.bitsPerSample == 8 ? char(0x80) : '\0');
  return out;
}

}  // namespace platform::media
