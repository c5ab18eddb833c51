// Converting recorded samples into the file's format: every sample size, channel mixing, rate
// changes by whole factors, rounding half to even and the limits of each size.
#include "platform/media/pcm_convert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace platform::media;

namespace {

// Packs each number into one byte. The mask keeps the low 8 bits, so values above 127 such as 0xFF
// can be written as plain integers.
QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray b;
  for (int v : values) b.append(static_cast<char>(v & 0xFF));
  return b;
}

// Writes each sample as two bytes, low byte first. For example, -16384 is 0xC000 and becomes 00
// C0.
QByteArray S16(std::initializer_list<int> values) {
  QByteArray b;
  for (int v : values) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>((v >> 8) & 0xFF));
  }
  return b;
}

// Copies the four bytes of each float as they lie in memory, so the sample bytes have the byte
// order of the machine that runs the test.
QByteArray F32(std::initializer_list<float> values) {
  QByteArray b;
  for (float v : values) {
    char c[4];
    std::memcpy(c, &v, 4);
    b.append(c, 4);
  }
  return b;
}

// 22050 frames per second, one channel, 8 bits, not float. Samples of 8 bits are unsigned with
// silence at 128, which is why zero input turns into 128 in the tables.
constexpr WavFormat kVoice{22050, 1, 8, false};

}  // namespace

// Each row converts one input into the voice format. In the row at 8000 per second, two frames
// give 2 * 22050 / 8000 = 5.5, cut to five. The second output lies at 8000 / 22050 = 0.363 between
// -1 and nearly 1, which is -0.274, and -0.274 * 128 + 128 rounds to 93. Positions past the last
// frame repeat it.
TEST(ConvertPcm, IntoTheVoiceFormat) {
  const struct {
    WavFormat from;
    QByteArray in;
    QByteArray out;
    const char* why;
  } cases[] = {
      {kVoice, Bytes({0, 0x80, 0xFF, 0x7F}), Bytes({0, 0x80, 0xFF, 0x7F}), "same format: as is"},
      {{22050, 1, 16, false},
       S16({0, 16384, -16384, -32768, 32767}),
       Bytes({128, 192, 64, 0, 255}),
       "16 to 8 bits: v / 256 + 128, the top held to 255"},
      {{22050, 1, 16, false},
       S16({128, 384, -128, -384}),
       Bytes({128, 130, 128, 126}),
       "halves go to the even neighbour: 0.5 -> 0, 1.5 -> 2, -0.5 -> 0, -1.5 -> -2"},
      {{22050, 2, 16, false},
       S16({16384, 0, -32768, 32767, 768, 0}),
       Bytes({160, 128, 130}),
       "stereo is averaged: (0.5 + 0) / 2, (-1 + 0.99997) / 2, 384 / 256"},
      {{44100, 2, 16, false},
       S16({0, 0, 999, 999, 16384, 16384, 999, 999, -32768, -32768, 999, 999}),
       Bytes({128, 192, 0}),
       "44100 to 22050: every second frame"},
      {{11025, 1, 32, true},
       F32({0.0f, 0.5f, -1.0f}),
       Bytes({128, 160, 192, 96, 0, 0}),
       "11025 to 22050: the frames between are interpolated, the last stands for itself"},
      {{22050, 1, 32, true},
       F32({2.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}),
       Bytes({255, 0, 128}),
       "float beyond -1..1 is held there, no number is silence"},
      {{8000, 1, 24, false},
       Bytes({0, 0, 0x80, 0xFF, 0xFF, 0x7F}),
       Bytes({0, 93, 186, 255, 255}),
       "24 bits at 8000 to 22050: two frames become five, interpolated at 0, 0.363, 0.726, 1, 1"},
      {{22050, 1, 32, false},
       Bytes({0, 0, 0, 0x40, 0, 0, 0, 0xC0}),
       Bytes({192, 64}),
       "signed 32 bits"},
      {{22050, 1, 16, false}, Bytes({0, 0x40, 0x11}), Bytes({192}), "a partial frame is dropped"},
  };
  // EXPECT_EQ lets the remaining rows run after a mismatch, and the text of the row says which
  // rule was broken.
  for (const auto& c : cases) EXPECT_EQ(ConvertPcm(c.from, c.in, kVoice), c.out) << c.why;
}

TEST(ConvertPcm, IntoOtherFormats) {
  EXPECT_EQ(ConvertPcm(kVoice, Bytes({0x00, 0xFF}), WavFormat{22050, 2, 16, false}),
            S16({-32768, -32768, 32512, 32512}))
      << "mono goes to both channels; 127/128 of full scale is 32512";
  // 0xC0 is 192, and (192 - 128) / 128 gives exactly 0.5, so the float bytes can be compared
  // without a tolerance.
  EXPECT_EQ(ConvertPcm(kVoice, Bytes({0xC0}), WavFormat{22050, 1, 32, true}), F32({0.5f}));
  // The lowest 8-bit value is -1, which in 24 bits is -8388608 or 0x800000, stored low byte first.
  EXPECT_EQ(ConvertPcm(kVoice, Bytes({0x00}), WavFormat{22050, 1, 24, false}),
            Bytes({0x00, 0x00, 0x80}));
}

// An unsupported sample size in the source, a rate of 0 in the target and empty input all give an
// empty array. A caller cannot tell a refusal from empty input by the result alone.
TEST(ConvertPcm, RefusesFormatsWavCannotHold) {
  EXPECT_TRUE(ConvertPcm({22050, 1, 12, false}, Bytes({1, 2}), kVoice).isEmpty());
  EXPECT_TRUE(ConvertPcm(kVoice, Bytes({1, 2}), WavFormat{0, 1, 8, false}).isEmpty());
  EXPECT_TRUE(ConvertPcm(kVoice, QByteArray(), kVoice).isEmpty());
}
