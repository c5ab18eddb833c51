// The Qt Multimedia player and recorder on this machine: a short mp3 plays to its end, a wmv
// tells its native video size, a WAV of our own writing plays back, and broken or missing
// files fail cleanly. Media are made by ffmpeg in the test. When the back end lacks a plug-in
// or no audio sink works headless, the test is skipped and says why.
#include "platform/media/audio_recorder.h"
#include "platform/media/media_player.h"
#include "platform/media/qt_media_module.h"
#include "platform/media/wav_file.h"

#include "tests/support/test_support.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

using namespace platform::media;

namespace {

// Makes a medium with ffmpeg from one of its built-in sources; "" when ffmpeg cannot.
QString MakeMedium(const QString& dir, const QString& name, const QStringList& args) {
  const QString path = dir + QStringLiteral("/") + name;
  QProcess ffmpeg;
  // The source options stand before the output path, as ffmpeg applies options to the file that
  // follows them. The -y lets it overwrite without asking, since nobody could answer a question
  // here.
  ffmpeg.start(QStringLiteral("ffmpeg"),
               QStringList{QStringLiteral("-loglevel"), QStringLiteral("error")} + args +
                   QStringList{QStringLiteral("-y"), path});
  // A program that does not start, one that takes longer than 20 s, an error code and a missing
  // output all end in the same empty path, which REQUIRE_MEDIUM turns into a skip.
  if (!ffmpeg.waitForFinished(20000) || ffmpeg.exitCode() != 0 || !QFile::exists(path))
    return QString();
  return path;
}

// Watches one player's notifications.
struct Watch {
  int loaded = 0;
  int ended = 0;
  QStringList failures;
  // The handlers keep the address of this object, so it must stay where it is while the player can
  // notify. It replaces the handlers set before and has to be made before the event that a test
  // wants to count.
  explicit Watch(MediaPlayer& p) {
    p.OnLoaded = [this] { ++loaded; };
    p.OnEnded = [this] { ++ended; };
    p.OnFailed = [this](const QString& why) { failures << why; };
  }
  // The wait runs the event loop, which lets the notifications arrive. A failure ends it early, so
  // true does not mean loaded, and the caller has to look at failures afterwards. False means that
  // the time ran out.
  bool LoadedOrFailed(int ms) {
    return QTest::qWaitFor([&] { return loaded > 0 || !failures.isEmpty(); }, ms);
  }
  // The counters are not reset, so after one end this returns at once. A test that plays twice
  // needs a fresh Watch or its own condition.
  bool EndedOrFailed(int ms) {
    return QTest::qWaitFor([&] { return ended > 0 || !failures.isEmpty(); }, ms);
  }
  std::string Failures() const { return failures.join(QStringLiteral("; ")).toStdString(); }
};

// Milliseconds. The skip and failure messages speak of 5 s in plain text, so they have to change
// together with this value.
constexpr int kWaitMs = 5000;

class QtMediaTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = testsupport::MakeTempFolder(QStringLiteral("qtmedia")); }

  // One second of a 440 Hz tone, from which the tests expect a length near 1000 ms. The path is
  // empty when ffmpeg could not make it.
  QString Mp3() {
    return MakeMedium(dir_, QStringLiteral("tone.mp3"),
                      {"-f", "lavfi", "-i", "sine=frequency=440:duration=1"});
  }
  // One second of a moving test picture, 320 x 240 at 10 frames per second. The clip has no sound
  // track, so it can play to its end without an audio sink.
  QString Wmv() {
    return MakeMedium(
        dir_, QStringLiteral("clip.wmv"),
        {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=10", "-t", "1", "-c:v", "wmv2"});
  }

  QString dir_;
};

// A macro and not a function, because GTEST_SKIP returns from the function it stands in and must
// end the test itself.
#define REQUIRE_MEDIUM(path) \
  if ((path).isEmpty()) GTEST_SKIP() << "ffmpeg could not make the medium"

// Skips both on a timeout and on a reported failure, so the lines after it can rely on a loaded
// medium. The loop makes it a single statement, and what must be a string literal because it is
// joined to its neighbours.
#define REQUIRE_LOADED(watch, what)                                                  \
  do {                                                                               \
    if (!(watch).LoadedOrFailed(kWaitMs))                                            \
      GTEST_SKIP() << "the media back end did not load " what " within 5 s";         \
    if (!(watch).failures.isEmpty())                                                 \
      GTEST_SKIP() << "the media back end cannot play " what " (missing plug-in?): " \
                   << (watch).Failures();                                            \
  } while (0)

}  // namespace

// The Qt back end is a module loaded on first use: the program's start does not map it, and the
// first player finds it (beside the program or along the program's library path).
TEST(QtMediaModule, LoadsOnTheFirstPlayerAndGivesRealPlayers) {
  ASSERT_TRUE(QtMediaAvailable()) << "libkorvelan_qtmedia.so was not found or did not load";
  auto player = MakeQtMediaPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_FALSE(player->Open(QStringLiteral("/nonexistent/tone.mp3"))) << "the host's file test";
  EXPECT_EQ(player->State(), MediaState::NotOpen);
  QWidget* video = player->VideoWidget();
  ASSERT_NE(video, nullptr);
  // The class is compared by name at run time, so this test needs neither the header nor the type
  // of the video widget.
  EXPECT_TRUE(video->inherits("QVideoWidget")) << "a player of Qt Multimedia, not a stand-in";
  EXPECT_NE(MakeQtAudioInput(), nullptr);
}

TEST_F(QtMediaTest, Mp3PlaysToItsEnd) {
  const QString mp3 = Mp3();
  REQUIRE_MEDIUM(mp3);
  auto player = MakeQtMediaPlayer();
  Watch watch(*player);
  ASSERT_TRUE(player->Open(mp3));
  EXPECT_EQ(player->State(), MediaState::Stopped) << "open and not playing";
  EXPECT_EQ(player->FileName(), mp3);
  REQUIRE_LOADED(watch, "mp3");
  EXPECT_EQ(watch.loaded, 1);
  // The range of 150 ms either way allows for the padding that mp3 encoding adds at the ends of a
  // sound.
  EXPECT_NEAR(double(player->Length()), 1000.0, 150.0);
  EXPECT_FALSE(player->HasVideo());
  EXPECT_EQ(player->VideoSize(), QSize()) << "a sound has no picture size";
  player->Play();
  EXPECT_EQ(player->State(), MediaState::Playing);
  // A missing end has two meanings. At position 0 playback did not get going on this machine,
  // which is a skip; if the position has moved, the player did run and failed to report its end,
  // which is an error.
  if (!watch.EndedOrFailed(kWaitMs)) {
    if (player->Position() == 0) GTEST_SKIP() << "no audio sink plays headless here";
    FAIL() << "no end within 5 s, position " << player->Position();
  }
  if (!watch.failures.isEmpty())
    GTEST_SKIP() << "no audio sink plays headless here: " << watch.Failures();
  EXPECT_EQ(watch.ended, 1);
  EXPECT_EQ(player->State(), MediaState::Stopped) << "the end leaves the medium stopped";
  EXPECT_GT(player->Position(), player->Length() / 2) << "stopped near its end";
  // Runs the event loop a little longer so that a second end notification would have time to
  // arrive and be counted.
  QTest::qWait(100);
  EXPECT_EQ(watch.ended, 1) << "one end only";
  player->Close();
  EXPECT_EQ(player->State(), MediaState::NotOpen);
  EXPECT_EQ(player->Length(), 0);
  EXPECT_EQ(player->Position(), 0);
  EXPECT_EQ(player->FileName(), QString());
}

TEST_F(QtMediaTest, StopKeepsThePositionAndPlayResumes) {
  const QString mp3 = Mp3();
  REQUIRE_MEDIUM(mp3);
  auto player = MakeQtMediaPlayer();
  Watch watch(*player);
  ASSERT_TRUE(player->Open(mp3));
  player->Play();  // asked before loading: plays once loaded
  EXPECT_EQ(player->State(), MediaState::Playing);
  REQUIRE_LOADED(watch, "mp3");
  // Waits until 300 ms of the one-second tone have played: enough to tell a kept position from a
  // rewound one, with most of the tone left for the resume.
  if (!QTest::qWaitFor([&] { return player->Position() >= 300; }, kWaitMs))
    GTEST_SKIP() << "no audio sink plays headless here";
  player->Stop();
  EXPECT_EQ(player->State(), MediaState::Stopped);
  QTest::qWait(200);
  const qint64 kept = player->Position();
  // The limit is a little below the 300 ms reached before the stop, to allow for a small step
  // back. A player that rewinds would be near 0.
  EXPECT_GE(kept, 250) << "the classic stop does not rewind";
  QTest::qWait(300);
  // If playback had gone on, 300 ms of waiting would have moved the position by about as much, far
  // more than the 40 ms allowed.
  EXPECT_NEAR(double(player->Position()), double(kept), 40.0) << "and does not go on";
  EXPECT_EQ(watch.ended, 0);
  player->Play();
  EXPECT_EQ(player->State(), MediaState::Playing);
  ASSERT_TRUE(QTest::qWaitFor([&] { return watch.ended > 0; }, kWaitMs));
  EXPECT_EQ(player->State(), MediaState::Stopped);
}

TEST_F(QtMediaTest, PauseAndPositionWhilePaused) {
  const QString mp3 = Mp3();
  REQUIRE_MEDIUM(mp3);
  auto player = MakeQtMediaPlayer();
  Watch watch(*player);
  ASSERT_TRUE(player->Open(mp3));
  REQUIRE_LOADED(watch, "mp3");
  player->Play();
  if (!QTest::qWaitFor([&] { return player->Position() >= 100; }, kWaitMs))
    GTEST_SKIP() << "no audio sink plays headless here";
  player->Pause();
  EXPECT_EQ(player->State(), MediaState::Paused);
  player->SetPosition(600);
  // The new position need not show at once, so the test waits for it and accepts 50 ms either way.
  EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(player->Position() - 600) <= 50; }, 2000))
      << "position " << player->Position();
  // Asks for a point 5 s past the end. The position must settle at the length, within 60 ms, and
  // neither this nor the seek before it may end the pause.
  player->SetPosition(player->Length() + 5000);
  EXPECT_TRUE(QTest::qWaitFor([&] { return player->Position() >= player->Length() - 60; }, 2000))
      << "held at the length, position " << player->Position();
  EXPECT_EQ(player->State(), MediaState::Paused);
}

TEST_F(QtMediaTest, WmvTellsItsNativeVideoSize) {
  const QString wmv = Wmv();
  REQUIRE_MEDIUM(wmv);
  auto player = MakeQtMediaPlayer();
  QWidget panel;
  QWidget* video = player->VideoWidget();
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(player->VideoWidget(), video) << "one widget";
  // The panel now owns the widget. It was declared after the player and is destroyed first, so it
  // deletes the widget while the player still exists.
  video->setParent(&panel);
  Watch watch(*player);
  ASSERT_TRUE(player->Open(wmv));
  REQUIRE_LOADED(watch, "wmv");
  EXPECT_TRUE(player->HasVideo());
  EXPECT_EQ(player->VideoSize(), QSize(320, 240));
  EXPECT_NEAR(double(player->Length()), 1000.0, 150.0);
  player->Play();
  EXPECT_TRUE(watch.EndedOrFailed(kWaitMs));
  EXPECT_TRUE(watch.failures.isEmpty()) << watch.Failures();
}

TEST_F(QtMediaTest, PanelThatDeletesTheVideoWidgetLeavesAWorkingPlayer) {
  const QString wmv = Wmv();
  REQUIRE_MEDIUM(wmv);
  auto player = MakeQtMediaPlayer();
  {
    QWidget panel;
    // The end of this block destroys the panel and with it the video widget. The player must
    // notice this and not use the old pointer when it opens the next medium.
    player->VideoWidget()->setParent(&panel);
  }
  Watch watch(*player);
  ASSERT_TRUE(player->Open(wmv));
  REQUIRE_LOADED(watch, "wmv");
  // Asked before a new widget is requested, so the size must come from the medium and not depend
  // on a widget being there.
  EXPECT_EQ(player->VideoSize(), QSize(320, 240));
  QWidget* again = player->VideoWidget();
  ASSERT_NE(again, nullptr) << "a new widget is made on demand";
  player->Play();
  EXPECT_TRUE(QTest::qWaitFor([&] { return watch.ended > 0; }, kWaitMs));
}

TEST_F(QtMediaTest, OurOwnWavPlaysBack) {
  // Half a second of 440 Hz in the recorder's 8-bit mono format.
  QByteArray samples;
  // 11025 samples at 22050 per second last half a second. The wave swings by 100 around the
  // silence value 128, so it stays between 28 and 228 and fits an unsigned byte.
  for (int i = 0; i < 11025; ++i)
    samples.append(char(128 + int(100 * std::sin(2 * M_PI * 440 * i / 22050.0))));
  const QString wav = dir_ + QStringLiteral("/sound.wav");
  testsupport::WriteFile(wav, MakeWav(kVoiceFormat, samples));
  auto player = MakeQtMediaPlayer();
  Watch watch(*player);
  ASSERT_TRUE(player->Open(wav));
  // Play comes before loading is complete, so the end may follow soon after. The Watch was
  // attached before Open and does not miss it.
  player->Play();
  REQUIRE_LOADED(watch, "wav");
  EXPECT_NEAR(double(player->Length()), 500.0, 60.0);
  EXPECT_TRUE(watch.EndedOrFailed(kWaitMs));
  EXPECT_EQ(watch.ended, 1) << watch.Failures();
}

TEST_F(QtMediaTest, MissingAndBrokenFilesFailCleanly) {
  auto player = MakeQtMediaPlayer();
  Watch watch(*player);
  // The two kinds of bad file fail at different times: a missing one at once through the return
  // value, a broken one later through OnFailed. Callers have to handle both.
  EXPECT_FALSE(player->Open(dir_ + QStringLiteral("/none.mp3")));
  EXPECT_EQ(player->State(), MediaState::NotOpen);
  const QString broken = dir_ + QStringLiteral("/broken.mp3");
  testsupport::WriteFile(broken, QByteArray(4000, 'x'));
  ASSERT_TRUE(player->Open(broken)) << "the file exists; the back end decides while loading";
  // Play is accepted while the file is still loading, so the failure has to take the player from
  // playing to not open.
  player->Play();
  ASSERT_TRUE(watch.LoadedOrFailed(kWaitMs));
  EXPECT_EQ(watch.loaded, 0);
  ASSERT_EQ(watch.failures.size(), 1);
  EXPECT_FALSE(watch.failures[0].isEmpty());
  EXPECT_EQ(player->State(), MediaState::NotOpen) << "a failed medium is closed";
  EXPECT_EQ(player->FileName(), QString());
}

TEST_F(QtMediaTest, NoNotificationForAClosedOrReplacedMedium) {
  const QString mp3 = Mp3();
  const QString wmv = Wmv();
  REQUIRE_MEDIUM(mp3);
  REQUIRE_MEDIUM(wmv);
  auto player = MakeQtMediaPlayer();
  Watch watch(*player);
  ASSERT_TRUE(player->Open(mp3));
  // The event loop does not run between these calls, so reports of the first two openings could
  // still arrive after the third. The player has to drop them.
  player->Close();
  ASSERT_TRUE(player->Open(mp3));
  ASSERT_TRUE(player->Open(wmv));
  REQUIRE_LOADED(watch, "wmv");
  // Gives late reports of the replaced mp3 time to arrive. Without this wait, the count of 1 would
  // prove little.
  QTest::qWait(300);
  EXPECT_EQ(watch.loaded, 1) << "only the last medium reports";
  EXPECT_EQ(player->FileName(), wmv);
  EXPECT_TRUE(player->HasVideo());
}

TEST(QtAudioRecorder, WithoutInputDeviceFailsAndSaysSo) {
  const QString file =
      testsupport::MakeTempFolder(QStringLiteral("rec")) + QStringLiteral("/sound.wav");
  auto rec = MakeQtAudioRecorder();
  // The outcome depends on the machine. With an input device a real recording is made and saved;
  // without one, the rest of the test checks the refusal.
  if (!QMediaDevices::audioInputs().isEmpty()) {
    ASSERT_TRUE(rec->Start(kVoiceFormat)) << rec->ErrorText().toStdString();
    EXPECT_TRUE(rec->Recording());
    QTest::qWait(300);
    // Saved without calling Stop first: Save ends the recording itself, which the check of
    // Recording below confirms.
    ASSERT_TRUE(rec->Save(file));
    const QByteArray wav = testsupport::ReadFile(file);
    // Just the header size is required, since how much sound arrives within 300 ms differs from
    // device to device.
    ASSERT_GE(wav.size(), 44);
    EXPECT_EQ(wav.left(4), QByteArray("RIFF"));
    EXPECT_FALSE(rec->Recording());
    return;
  }
  EXPECT_FALSE(rec->Start(kVoiceFormat));
  EXPECT_FALSE(rec->Recording());
  EXPECT_FALSE(rec->ErrorText().isEmpty()) << "the failure says why";
  EXPECT_FALSE(rec->Save(file)) << "nothing recorded, nothing saved";
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_EQ(rec->RecordedMs(), 0);
}

// Holds with or without an input device: in both cases Start must return false, give a reason and
// leave the recorder idle.
TEST(QtAudioRecorder, RefusesAFormatWavCannotHold) {
  auto rec = MakeQtAudioRecorder();
  EXPECT_FALSE(rec->Start(WavFormat{22050, 1, 12, false}));
  EXPECT_FALSE(rec->ErrorText().isEmpty());
  EXPECT_FALSE(rec->Recording());
}
