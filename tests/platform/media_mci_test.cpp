// The media command strings of sound recording: each command, the format of SET, and the
// failures that leave the devices as they were.
#include "platform/files.h"
#include "platform/media/mci_strings.h"
#include "platform/testing/fake_media.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace platform::media;

namespace {

// Every test here opens one of these first. The destructor body runs before the member is
// destroyed, so the recordings are closed while the fake media still exist. It also removes the
// aliases, which would otherwise still be open in the next test.
struct MciScope {
  FakeMediaScope media;
  ~MciScope() { MciCloseAll(); }
};

// Reads four bytes with the lowest first by starting at the highest one. The bytes 40 1F 00 00
// give 0x1F40, which is 8000. The cast to an unsigned byte keeps values above 127 from spreading
// their sign into the upper bits.
std::uint32_t U32(const QByteArray& b, int at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | std::uint8_t(b[at + i]);
  return v;
}

}  // namespace

TEST(MciStrings, RecordsSavesAndClosesAWaveRecording) {
  MciScope s;
  const QString file = testsupport::MakeTempFolder(QStringLiteral("mci dir")) + "/a b.wav";
  EXPECT_TRUE(MciSendString("OPEN NEW TYPE WAVEAUDIO ALIAS mysound").ok);
  // The items have to agree with each other: 8000 frames of 2 channels with 2 bytes each make
  // 32000 bytes per second.
  EXPECT_TRUE(MciSendString("SET mysound TIME FORMAT MS BITSPERSAMPLE 16 CHANNELS 2 "
                            "SAMPLESPERSEC 8000 BYTESPERSEC 32000 ")
                  .ok);
  EXPECT_TRUE(MciSendString("record MYSOUND").ok) << "keywords and aliases in any case";
  ASSERT_NE(s.media.input(), nullptr);
  EXPECT_EQ(s.media.input()->calls, QStringList({"start 8000 2 16"}));
  // Eight bytes are two frames of four bytes. With the 44-byte header, the file comes to 52 bytes.
  s.media.input()->Feed(QByteArray(8, char(1)));
  EXPECT_TRUE(MciSendString("STOP mysound").ok);
  EXPECT_TRUE(MciSendString("SAVE mysound \"" + file + "\"").ok) << "a quoted name with blanks";
  const QByteArray wav = testsupport::ReadFile(file);
  ASSERT_EQ(wav.size(), 52);
  // In a WAV header of this layout the sample rate stands at offset 24 and the bytes per second at
  // offset 28.
  EXPECT_EQ(U32(wav, 24), 8000u);
  EXPECT_EQ(U32(wav, 28), 32000u);
  EXPECT_EQ(wav.mid(44), QByteArray(8, char(1)));
  EXPECT_TRUE(MciSendString("CLOSE mysound").ok);
  EXPECT_FALSE(MciSendString("RECORD mysound").ok) << "the alias is gone";
}

// No SET is sent, so the format given to the device is the default of a new recording.
TEST(MciStrings, ANewRecordingHasTheVoiceFormat) {
  MciScope s;
  ASSERT_TRUE(MciSendString("OPEN NEW TYPE WAVEAUDIO ALIAS x").ok);
  ASSERT_TRUE(MciSendString("RECORD x").ok);
  EXPECT_EQ(s.media.input()->calls, QStringList({"start 22050 1 8"}));
}

// One recording is opened before the loop, and the rows act on it or on other aliases. Each must
// fail with a text and leave that recording as it was. Mono with 8 bits at 22050 needs 22050 bytes
// per second, not 44100, and mono with 16 bits needs an alignment of 2, not 1.
TEST(MciStrings, Failures) {
  MciScope s;
  const QString file = testsupport::MakeTempFolder(QStringLiteral("mcifail")) + "/x.wav";
  const struct {
    QString command;
    const char* why;
  } refused[] = {
      {"", "no command"},
      {"PLAY mysound", "not a recording command"},
      {"RECORD nothing", "an alias that is not open"},
      {"OPEN NEW TYPE WAVEAUDIO ALIAS mysound", "an alias in use"},
      {"OPEN NEW TYPE SEQUENCER ALIAS other", "only wave recordings"},
      {"OPEN NEW TYPE WAVEAUDIO", "no alias"},
      {"SET mysound BITSPERSAMPLE 12", "12-bit samples have no WAV form"},
      {"SET mysound CHANNELS 0", "no channel"},
      {"SET mysound SAMPLESPERSEC 22050 BYTESPERSEC 44100", "bytes per second contradict"},
      {"SET mysound BITSPERSAMPLE 16 ALIGNMENT 1", "alignment contradicts"},
      {"SET mysound VOLUME 3", "an unknown item"},
      {"SAVE mysound", "no file name"},
      {"SAVE mysound \"" + file + "\"", "nothing recorded yet"},
  };
  ASSERT_TRUE(MciSendString("OPEN NEW TYPE WAVEAUDIO ALIAS mysound").ok);
  for (const auto& c : refused) {
    const MciResult r = MciSendString(c.command);
    EXPECT_FALSE(r.ok) << c.why;
    EXPECT_FALSE(r.error.isEmpty()) << c.why;
  }
  EXPECT_FALSE(QFile::exists(file));
  ASSERT_TRUE(MciSendString("RECORD mysound").ok) << "the refused SETs left the voice format";
  // A refused SET applies none of its items: the row with BITSPERSAMPLE 16 has a valid first item,
  // yet the device is started with 8 bits.
  EXPECT_EQ(s.media.input()->calls, QStringList({"start 22050 1 8"}));
  EXPECT_FALSE(MciSendString("SET mysound CHANNELS 2").ok) << "not while recording";
}

TEST(MciStrings, RecordWithoutAnInputDeviceSaysSo) {
  MciScope s;
  // Set before RECORD, since the fake input takes its start error from here when it is made. The
  // reason given by the device must come out unchanged as the error of the command.
  s.media.nextInput.startError = kNoInputDeviceText;
  ASSERT_TRUE(MciSendString("OPEN NEW TYPE WAVEAUDIO ALIAS mysound").ok);
  const MciResult r = MciSendString("RECORD mysound");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, QStringLiteral("Kein Aufnahmegerät vorhanden."));
}

TEST(MciStrings, AFailedWriteIsReported) {
  MciScope s;
  const QString dir = testsupport::MakeTempFolder(QStringLiteral("mciwrite"));
  const QString blocked = dir + "/sound.wav";
  // The target name is taken by a folder that is not empty, so the file cannot be opened for
  // writing, whatever rights the test runs with.
  ASSERT_TRUE(QDir().mkpath(blocked + "/inside"));  // a folder where the file should go
  ASSERT_TRUE(MciSendString("OPEN NEW TYPE WAVEAUDIO ALIAS m").ok);
  ASSERT_TRUE(MciSendString("RECORD m").ok);
  const MciResult r = MciSendString("SAVE m \"" + blocked + "\"");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, QStringLiteral("Die Aufnahme konnte nicht gespeichert werden."));
}
