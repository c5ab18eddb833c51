// The fake media player and recorder keep the same contract as the real ones: the classic
// states, the position held within the medium, notifications only for the open medium, and
// every call recorded; the scope hands them out through the factories.
#include "platform/testing/fake_media.h"

#include "tests/support/test_support.h"

#include <QDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace platform::media;

namespace {

// One scripted action on the player. The value matters for pos and progress; the other actions
// ignore it and the tables pass 0.
struct Step {
  const char*
      op;  // open, openMissing, play, pause, stop, close, loaded, ended, fail, pos, progress
  qint64 value;
};

// A script and what a fresh player must report after it. Only the end result is compared, so a
// script stops at the step whose effect it is about.
struct StateCase {
  const char* name;
  std::vector<Step> steps;
  MediaState state;
  qint64 position;
  qint64 length;
  const char* why;
};

// Turns the text of a step into a call. A name without a line here does nothing, so a new action
// in the table needs its own line. The pos action asks the player to seek, while progress stands
// for playback having moved on by itself.
void Apply(FakeMediaPlayer& p, const Step& s, const QString& file) {
  const QString op = QString::fromLatin1(s.op);
  if (op == "open") p.Open(file);
  // The fixture creates song.mp3 alone, so the longer name points to a file that does not exist.
  if (op == "openMissing") p.Open(file + QStringLiteral(".missing"));
  if (op == "play") p.Play();
  if (op == "pause") p.Pause();
  if (op == "stop") p.Stop();
  if (op == "close") p.Close();
  if (op == "loaded") p.FireLoaded();
  if (op == "ended") p.FireEnded();
  if (op == "fail") p.FireFailed(QStringLiteral("kaputt"));
  if (op == "pos") p.SetPosition(s.value);
  if (op == "progress") p.SetPlayingPosition(s.value);
}

// Provides a real file on disk, because Open refuses a path that does not exist. Three bytes are
// enough: the fake takes its length and video size from the fields the test sets, not from the
// file.
class FakeMediaPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testsupport::MakeTempFolder(QStringLiteral("fakemedia"));
    file_ = dir_ + QStringLiteral("/song.mp3");
    testsupport::WriteFile(file_, QByteArray("ID3"));
  }
  QString dir_, file_;
};

}  // namespace

// The table covers the transitions between not open, stopped, playing and paused, together with
// position and length. Loading is a separate step, so a script can act before and after it: play
// takes effect before loading, but a seek does not.
TEST_F(FakeMediaPlayerTest, StatesFollowTheClassicModes) {
  const std::vector<StateCase> cases = {
      {"fresh", {}, MediaState::NotOpen, 0, 0, "nothing open"},
      {"open", {{"open", 0}}, MediaState::Stopped, 0, 0, "open but not playing is stopped"},
      {"missing", {{"openMissing", 0}}, MediaState::NotOpen, 0, 0, "a missing file stays closed"},
      {"playEarly",
       {{"open", 0}, {"play", 0}},
       MediaState::Playing,
       0,
       0,
       "play before loading counts as playing at once"},
      {"playClosed", {{"play", 0}}, MediaState::NotOpen, 0, 0, "play without medium: nothing"},
      {"pause",
       {{"open", 0}, {"loaded", 0}, {"play", 0}, {"progress", 4000}, {"pause", 0}},
       MediaState::Paused,
       4000,
       60000,
       "pause keeps the position"},
      {"pauseStopped",
       {{"open", 0}, {"loaded", 0}, {"pause", 0}},
       MediaState::Stopped,
       0,
       60000,
       "pause only pauses a playing medium"},
      {"stopKeeps",
       {{"open", 0}, {"loaded", 0}, {"play", 0}, {"progress", 15000}, {"stop", 0}},
       MediaState::Stopped,
       15000,
       60000,
       "the classic stop keeps the position"},
      {"stopPaused",
       {{"open", 0}, {"loaded", 0}, {"play", 0}, {"pause", 0}, {"stop", 0}},
       MediaState::Stopped,
       0,
       60000,
       "a paused medium can be stopped"},
      {"resume",
       {{"open", 0}, {"loaded", 0}, {"play", 0}, {"pause", 0}, {"play", 0}},
       MediaState::Playing,
       0,
       60000,
       "play resumes"},
      {"ended",
       {{"open", 0}, {"loaded", 0}, {"play", 0}, {"ended", 0}},
       MediaState::Stopped,
       60000,
       60000,
       "the end leaves the medium stopped at its end"},
      {"close",
       {{"open", 0}, {"loaded", 0}, {"play", 0}, {"progress", 500}, {"close", 0}},
       MediaState::NotOpen,
       0,
       0,
       "close releases everything"},
      {"fail",
       {{"open", 0}, {"play", 0}, {"fail", 0}},
       MediaState::NotOpen,
       0,
       0,
       "a failure closes"},
      {"posClamped",
       {{"open", 0}, {"loaded", 0}, {"pos", 70000}},
       MediaState::Stopped,
       60000,
       60000,
       "position held at the length"},
      {"posNegative",
       {{"open", 0}, {"loaded", 0}, {"pos", 5000}, {"pos", -10}},
       MediaState::Stopped,
       0,
       60000,
       "position held at 0"},
      {"posEarly",
       {{"open", 0}, {"pos", 5000}, {"loaded", 0}},
       MediaState::Stopped,
       0,
       60000,
       "a position before loading is ignored"},
      {"reopen",
       {{"open", 0}, {"loaded", 0}, {"progress", 9000}, {"open", 0}},
       MediaState::Stopped,
       0,
       0,
       "a new open starts unloaded at 0"},
  };
  for (const StateCase& c : cases) {
    FakeMediaPlayer p;
    // Set before the steps run, yet reported only once the medium is loaded. The rows therefore
    // expect 60000 after a loaded step and 0 when the medium was not loaded, was closed or was
    // opened again.
    p.length = 60000;
    for (const Step& s : c.steps) Apply(p, s, file_);
    // The case name comes first in the message, since all rows share this line and the line number
    // alone would not tell them apart.
    EXPECT_EQ(p.State(), c.state) << c.name << ": " << c.why << " (got "
                                  << StateName(p.State()).toStdString() << ")";
    EXPECT_EQ(p.Position(), c.position) << c.name << ": " << c.why;
    EXPECT_EQ(p.Length(), c.length) << c.name << ": " << c.why;
  }
}

// The list shows what the code under test asked for, refused calls included. FireLoaded is the
// test playing the part of the back end, so it leaves no entry.
TEST_F(FakeMediaPlayerTest, RecordsEveryCallInOrderRefusedOnesToo) {
  FakeMediaPlayer p;
  p.length = 1000;
  p.Play();  // refused: nothing open
  EXPECT_TRUE(p.Open(file_));
  p.FireLoaded();
  p.SetPosition(250);
  p.Play();
  p.Pause();
  p.Stop();
  p.VideoWidget();
  p.Close();
  // Open is recorded with its path and a seek with its target, so the list also checks the
  // arguments.
  EXPECT_EQ(p.calls, QStringList({"play", "open " + file_, "position 250", "play", "pause", "stop",
                                  "videoWidget", "close"}));
}

TEST_F(FakeMediaPlayerTest, LoadedTellsLengthAndVideoSize) {
  // The first size is what the medium is given, the last what the player must report. An invalid
  // size and 0 x 0 both have to come out as QSize(), so callers need to test for one form only.
  const struct {
    QSize size;
    bool hasVideo;
    QSize reported;
    const char* why;
  } cases[] = {
      {QSize(1600, 900), true, QSize(1600, 900), "a video"},
      {QSize(), false, QSize(), "a sound has no picture"},
      {QSize(0, 0), false, QSize(), "0 x 0 counts as no picture"},
  };
  for (const auto& c : cases) {
    FakeMediaPlayer p;
    p.length = 60000;
    p.videoSize = c.size;
    int loaded = 0;
    // The handler reads the length itself, which proves that the player stores its data before it
    // notifies. Code that lays out its view in OnLoaded depends on that order.
    p.OnLoaded = [&] {
      ++loaded;
      EXPECT_EQ(p.Length(), 60000) << c.why << ": length known inside the notification";
    };
    ASSERT_TRUE(p.Open(file_));
    EXPECT_EQ(p.Length(), 0) << c.why << ": unknown before loading";
    EXPECT_FALSE(p.HasVideo()) << c.why;
    EXPECT_EQ(p.VideoSize(), QSize()) << c.why;
    p.FireLoaded();
    p.FireLoaded();  // a second report of the same medium changes nothing
    EXPECT_EQ(loaded, 1) << c.why;
    EXPECT_TRUE(p.Loaded()) << c.why;
    EXPECT_EQ(p.HasVideo(), c.hasVideo) << c.why;
    EXPECT_EQ(p.VideoSize(), c.reported) << c.why;
  }
}

// Goes through three situations: nothing open, open but not loaded, and failed. The end is held
// back until the medium is loaded, while a failure is passed on before that, because loading
// itself can fail.
TEST_F(FakeMediaPlayerTest, NotificationsOnlyForTheOpenMedium) {
  FakeMediaPlayer p;
  p.length = 3000;
  int loaded = 0, ended = 0;
  QStringList failures;
  p.OnLoaded = [&] { ++loaded; };
  p.OnEnded = [&] { ++ended; };
  p.OnFailed = [&](const QString& why) { failures << why; };
  p.FireLoaded();
  p.FireEnded();
  p.FireFailed(QStringLiteral("x"));
  // The three counts are added so that one check covers all of them; a single notification would
  // make the sum differ from 0.
  EXPECT_EQ(loaded + ended + failures.size(), 0) << "nothing open: no notification";
  ASSERT_TRUE(p.Open(file_));
  p.FireEnded();
  EXPECT_EQ(ended, 0) << "no end before loading";
  p.FireFailed(QStringLiteral("Codec fehlt"));
  EXPECT_EQ(failures, QStringList{QStringLiteral("Codec fehlt")});
  EXPECT_EQ(p.State(), MediaState::NotOpen);
  EXPECT_EQ(p.FileName(), QString());
}

// The handler calls back into the player that is just notifying it. The fake must have finished
// its own change to stopped before it calls OnEnded; otherwise it would overwrite the Playing
// state that the handler has set.
TEST_F(FakeMediaPlayerTest, HandlersMayCloseAndReopen) {
  FakeMediaPlayer p;
  p.length = 1000;
  p.OnEnded = [&] {
    p.Close();
    p.Open(file_);
    p.Play();
  };
  ASSERT_TRUE(p.Open(file_));
  p.FireLoaded();
  p.Play();
  p.FireEnded();
  EXPECT_EQ(p.State(), MediaState::Playing);
  EXPECT_FALSE(p.Loaded()) << "the reopened medium loads anew";
  // Takes the last three entries, which are the calls made inside the handler. The open and play
  // before them came from the test itself.
  EXPECT_EQ(p.calls.mid(p.calls.size() - 3), QStringList({"close", "open " + file_, "play"}));
}

TEST_F(FakeMediaPlayerTest, RefusedOpenLeavesThePlayerClosed) {
  FakeMediaPlayer p;
  // The file exists, so this switch is what makes Open fail. Turning it off again shows that a
  // refusal leaves nothing behind that would block the next attempt.
  p.refuseOpen = true;
  EXPECT_FALSE(p.Open(file_));
  EXPECT_EQ(p.State(), MediaState::NotOpen);
  EXPECT_EQ(p.FileName(), QString());
  p.refuseOpen = false;
  EXPECT_TRUE(p.Open(file_));
  EXPECT_EQ(p.FileName(), file_);
}

// Asking twice gives the same widget, so a caller may ask again instead of storing the pointer.
// The player keeps it, and the test does not delete it.
TEST_F(FakeMediaPlayerTest, VideoWidgetIsOneWidgetKeptByThePlayer) {
  FakeMediaPlayer p;
  QWidget* w = p.VideoWidget();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(p.VideoWidget(), w);
}

// The scope lists the players in order of creation, and player() gives the newest one still alive.
// Scopes nest: the innermost one serves the factories, and the one around it takes over again when
// that scope ends.
TEST(FakeMediaScope, FactoriesHandOutFakesTheScopeLists) {
  FakeMediaScope scope;
  auto a = CreatePlayer();
  auto b = CreatePlayer();
  auto r = CreateRecorder();
  ASSERT_EQ(scope.players().size(), 2u);
  EXPECT_EQ(scope.players()[0], a.get());
  EXPECT_EQ(scope.player(), b.get());
  // Nothing here creates an input directly. The recorder gets one through the factory, which is
  // how the scope comes to know it.
  ASSERT_EQ(scope.inputs().size(), 1u) << "the recorder records from a fake input";
  EXPECT_TRUE(r->Start(kVoiceFormat));
  EXPECT_TRUE(scope.input()->Running());
  b.reset();
  EXPECT_EQ(scope.player(), a.get()) << "a destroyed fake leaves the list";
  {
    FakeMediaScope inner;
    // Declared after the inner scope and therefore destroyed before it, so this fake leaves the
    // list while the scope still exists.
    auto c = CreatePlayer();
    EXPECT_EQ(inner.player(), c.get());
    EXPECT_EQ(scope.players().size(), 1u) << "the inner scope keeps its own";
  }
  auto d = CreatePlayer();
  EXPECT_EQ(scope.player(), d.get()) << "the outer scope is back";
}

TEST(FakeMediaScope, FakesOutliveTheirScope) {
  // Declared outside the block so that the player is still alive when the scope that listed it is
  // destroyed.
  std::unique_ptr<MediaPlayer> p;
  {
    FakeMediaScope scope;
    p = CreatePlayer();
  }
  ASSERT_NE(dynamic_cast<FakeMediaPlayer*>(p.get()), nullptr);
  p->Play();
  EXPECT_EQ(p->State(), MediaState::NotOpen) << "the fake still works without its scope";
  p.reset();  // must not reach the gone scope (the sanitizer build sees it)
  FakeMediaScope later;
  EXPECT_TRUE(later.players().empty());
}

// No scope is alive in this test, so the factories must not return fakes. The casts give null for
// an object of another class, which is what is checked for the player and the input.
TEST(FakeMediaScope, WithoutScopeTheFactoriesMakeTheRealOnes) {
  auto p = CreatePlayer();
  auto r = CreateRecorder();
  EXPECT_EQ(dynamic_cast<FakeMediaPlayer*>(p.get()), nullptr);
  auto in = CreateAudioInput();
  EXPECT_EQ(dynamic_cast<FakeAudioInput*>(in.get()), nullptr);
  EXPECT_EQ(p->State(), MediaState::NotOpen);
  EXPECT_FALSE(r->Recording());
}

// Follows the recorder through its whole course: save refused, start, feed, stop, save, close.
// Bytes count only between start and stop, and the file is written from what was collected in that
// time.
TEST(FakeAudioInput, RecordsFedBytesAndSavesThemAsWav) {
  const QString dir = testsupport::MakeTempFolder(QStringLiteral("fakerec"));
  const QString file = dir + QStringLiteral("/sound.wav");
  FakeMediaScope scope;
  auto r = CreateRecorder();
  FakeAudioInput* in = scope.input();
  ASSERT_NE(in, nullptr);
  EXPECT_FALSE(r->Save(file)) << "nothing recorded yet";
  EXPECT_FALSE(QFile::exists(file));
  in->Feed(QByteArray(10, char(0x10)));  // before the start nothing arrives
  ASSERT_TRUE(r->Start(kVoiceFormat));
  EXPECT_TRUE(r->Recording());
  // One byte is one sample in this format, so 22051 bytes last 1000.05 ms and are reported as
  // 1000. The odd count also brings in the padding that the file size shows below.
  in->Feed(QByteArray(22051, char(0x80)));
  EXPECT_EQ(r->RecordedMs(), 1000);
  r->Stop();
  in->Feed(QByteArray(100, char(0x10)));  // after the stop nothing more arrives
  ASSERT_TRUE(r->Save(file));
  const QByteArray wav = testsupport::ReadFile(file);
  ASSERT_EQ(wav.size(), 44 + 22052) << "an odd count of samples gets one silent sample";
  EXPECT_EQ(wav.left(4), QByteArray("RIFF"));
  // The fed bytes are 0x80, while those offered before the start and after the stop are 0x10. If
  // either of those had been kept, this comparison or the size would fail.
  EXPECT_EQ(wav.mid(44, 22051), QByteArray(22051, char(0x80)));
  r->Close();
  EXPECT_FALSE(r->Save(dir + QStringLiteral("/again.wav"))) << "close drops the recording";
  // Feeding, saving and closing leave no entries. Closing after Stop does not stop the device a
  // second time.
  EXPECT_EQ(in->calls, QStringList({"start 22050 1 8", "stop"}));
}

TEST(FakeAudioInput, StartFailsWithTheGivenReason) {
  FakeMediaScope scope;
  // Must be set before CreateRecorder, because the fake input is made there and starts out with
  // these values. Later changes go through the device of that input.
  scope.nextInput.startError = kNoInputDeviceText;
  auto r = CreateRecorder();
  EXPECT_FALSE(r->Start(kVoiceFormat));
  EXPECT_FALSE(r->Recording());
  EXPECT_EQ(r->ErrorText(), QStringLiteral("Kein Aufnahmegerät vorhanden."));
  EXPECT_FALSE(r->Save(testsupport::MakeTempFolder() + QStringLiteral("/x.wav")));
  // With the device error cleared, the next refusal can only come from the format.
  scope.input()->device.startError.clear();
  EXPECT_FALSE(r->Start(WavFormat{22050, 1, 12, false})) << "12-bit samples have no WAV form";
  EXPECT_FALSE(r->ErrorText().isEmpty());
  EXPECT_EQ(scope.input()->calls, QStringList({"start 22050 1 8"}))
      << "a format WAV cannot hold never reaches the device";
}

TEST(FakeAudioInput, ABreakdownEndsTheRecordingWithItsReason) {
  FakeMediaScope scope;
  auto r = CreateRecorder();
  ASSERT_TRUE(r->Start(kVoiceFormat));
  // Four samples are an even count, so no padding is added and the part after the 44-byte header
  // must equal these bytes exactly.
  scope.input()->Feed(QByteArray(4, char(0x90)));
  scope.input()->Fail(QStringLiteral("weg"));
  EXPECT_FALSE(r->Recording());
  EXPECT_EQ(r->ErrorText(), QStringLiteral("weg"));
  const QString file = testsupport::MakeTempFolder() + QStringLiteral("/x.wav");
  ASSERT_TRUE(r->Save(file)) << "what came before the breakdown is kept";
  EXPECT_EQ(testsupport::ReadFile(file).mid(44), QByteArray(4, char(0x90)));
}
