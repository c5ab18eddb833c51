// The WAV header of recorded sound: every field at its offset, the pad byte of odd data, and
// formats WAV cannot hold refused rather than written wrong.
#include "platform/media/wav_file.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace platform::media;

namespace {

// The low byte comes first. Each char goes through uint8_t because char may be signed: 0x88 would
// otherwise widen to a negative number and set the higher bits. 22050 is stored as hex 22 56 and
// read as 0x22 | 0x56 << 8. Both at and at + 1 must lie inside the array.
std::uint32_t U16(const QByteArray& b, int at) {
  return std::uint8_t(b[at]) | std::uint32_t(std::uint8_t(b[at + 1])) << 8;
}
// U16 already returns 32 bits, so the shift loses nothing: the bytes 10 B1 02 00 give 0xB110 + (2
// << 16) = 176400.
std::uint32_t U32(const QByteArray& b, int at) { return U16(b, at) | U16(b, at + 2) << 16; }

}  // namespace

// align is channels times bytes per sample, and bytesPerSecond is align times the rate: six
// channels of 24 bits give 6 * 3 = 18, and 8000 * 18 = 144000.
TEST(WavHeader, FieldsAtTheirOffsets) {
  const struct {
    WavFormat format;
    std::uint32_t data;
    std::uint32_t tag, align, bytesPerSecond, riff;
    const char* why;
  } cases[] = {
      {{22050, 1, 8, false}, 22050, 1, 1, 22050, 36 + 22050 + 0, "voice format, one second"},
      {{22050, 1, 8, false}, 3, 1, 1, 22050, 36 + 3 + 1, "odd data: RIFF size counts the pad"},
      {{44100, 2, 16, false}, 400, 1, 4, 176400, 436, "CD format"},
      {{48000, 2, 32, true}, 8, 3, 8, 384000, 44, "float samples have tag 3"},
      {{8000, 6, 24, false}, 0, 1, 18, 144000, 36, "24-bit, six channels, no data"},
  };
  for (const auto& c : cases) {
    const QByteArray h = WavHeader(c.format, c.data);
    // Ends the test on an empty or short header, because the reads below go up to byte 43.
    ASSERT_EQ(h.size(), 44) << c.why;
    EXPECT_EQ(h.mid(0, 4), QByteArray("RIFF")) << c.why;
    // The RIFF size leaves out the eight bytes of its own tag and size field, hence 44 - 8 = 36
    // plus the data and its pad.
    EXPECT_EQ(U32(h, 4), c.riff) << c.why;
    EXPECT_EQ(h.mid(8, 8), QByteArray("WAVEfmt ")) << c.why;
    EXPECT_EQ(U32(h, 16), 16u) << c.why;
    EXPECT_EQ(U16(h, 20), c.tag) << c.why;
    EXPECT_EQ(U16(h, 22), std::uint32_t(c.format.channels)) << c.why;
    EXPECT_EQ(U32(h, 24), std::uint32_t(c.format.sampleRate)) << c.why;
    EXPECT_EQ(U32(h, 28), c.bytesPerSecond) << c.why;
    EXPECT_EQ(U16(h, 32), c.align) << c.why;
    EXPECT_EQ(U16(h, 34), std::uint32_t(c.format.bitsPerSample)) << c.why;
    EXPECT_EQ(h.mid(36, 4), QByteArray("data")) << c.why;
    // The data size leaves out the pad byte: three bytes of data give 3 here but 36 + 3 + 1 = 40
    // at offset 4.
    EXPECT_EQ(U32(h, 40), c.data) << c.why;
  }
}

TEST(WavHeader, RefusesWhatWavCannotHold) {
  const struct {
    WavFormat format;
    std::uint32_t data;
    bool badFormat;
    const char* why;
  } cases[] = {
      {{22050, 0, 8, false}, 0, true, "no channel"},
      {{22050, 9, 8, false}, 0, true, "more than eight channels"},
      {{0, 1, 8, false}, 0, true, "no sample rate"},
      {{-22050, 1, 8, false}, 0, true, "negative sample rate"},
      {{22050, 1, 12, false}, 0, true, "12-bit samples"},
      {{22050, 1, 16, true}, 0, true, "16-bit float"},
      {{22050, 1, 8, false}, kMaxWavDataBytes + 1, false, "data past the 32-bit sizes"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(WavHeader(c.format, c.data).isEmpty()) << c.why;
    // Only the format is judged here, so the last row counts as writable although its data is too
    // long for a header.
    EXPECT_EQ(IsWritableWavFormat(c.format), !c.badFormat) << c.why;
    if (c.badFormat) {
      // Code that divides by the block align must rule out a bad format first, or it divides by
      // zero.
      EXPECT_EQ(WavBlockAlign(c.format), 0) << c.why;
    }
  }
  EXPECT_FALSE(WavHeader({22050, 1, 8, false}, kMaxWavDataBytes).isEmpty()) << "the limit itself";
}

TEST(MakeWav, SamplesFollowTheHeaderWholeFramesOnly) {
  // Seven bytes are no multiple of 2, 3 or 4, so every frame size in the table except one byte
  // leaves a remainder to drop.
  const QByteArray samples("\x01\x02\x03\x04\x05\x06\x07", 7);
  const struct {
    WavFormat format;
    int kept;          // sample bytes taken over
    QByteArray added;  // silent frame after them
    const char* why;
  } cases[] = {
      {{22050, 1, 8, false},
       7,
       QByteArray("\x80", 1),
       "8-bit mono, odd count: a silent sample (128) makes the data even, no pad byte"},
      {{22050, 1, 16, false}, 6, QByteArray(), "16-bit: the half sample at the end is dropped"},
      {{22050, 2, 16, false}, 4, QByteArray(), "16-bit stereo: frames of four bytes"},
      {{22050, 1, 24, false}, 6, QByteArray(), "24-bit: two whole frames, even"},
      {{22050, 3, 8, false}, 6, QByteArray(), "8-bit, three channels: two frames"},
  };
  for (const auto& c : cases) {
    const QByteArray wav = MakeWav(c.format, samples);
    const int data = c.kept + int(c.added.size());
    ASSERT_EQ(wav.size(), 44 + data) << c.why;
    // Kept data can be odd only when the frame size is odd, so one more frame of that size always
    // makes it even: 7 + 1 = 8.
    EXPECT_EQ(data % 2, 0) << c.why;
    EXPECT_EQ(U32(wav, 40), std::uint32_t(data)) << c.why;
    EXPECT_EQ(U32(wav, 4), std::uint32_t(36 + data)) << c.why;
    EXPECT_EQ(wav.mid(44, c.kept), samples.left(c.kept)) << c.why;
    EXPECT_EQ(wav.mid(44 + c.kept), c.added) << c.why;
  }
  // Three bytes are one whole 24-bit frame but an odd count, so a second frame follows and the
  // data grows to six bytes.
  const QByteArray odd24 = MakeWav({22050, 1, 24, false}, samples.left(3));
  EXPECT_EQ(odd24.mid(44), samples.left(3) + QByteArray(3, '\0'))
      << "a signed format's silent frame is zeros";
  EXPECT_TRUE(MakeWav({22050, 1, 12, false}, samples).isEmpty());
}

TEST(WavDuration, WholeFramesRoundedDown) {
  const struct {
    WavFormat format;
    qint64 bytes;
    qint64 ms;
    const char* why;
  } cases[] = {
      {{22050, 1, 8, false}, 22050, 1000, "one second of the voice format"},
      {{22050, 1, 8, false}, 22049, 999, "a sample short of it"},
      {{44100, 2, 16, false}, 176400 * 3 + 3, 3000, "a partial frame does not count"},
      {{22050, 1, 8, false}, -5, 0, "no negative lengths"},
      {{22050, 1, 12, false}, 22050, 0, "a bad format has no length"},
  };
  // Time comes from whole frames: 22049 frames at 22050 per second are 999.95 ms, cut to 999.
  for (const auto& c : cases) EXPECT_EQ(WavDurationMs(c.format, c.bytes), c.ms) << c.why;
}
