// The sound recorder window: creation and scaling, opening, "Rec", "Play/Stop" and "Quit" with
// their order rules and messages, the seconds counter, the WAV file it writes (from a fake input
// feeding known samples), a machine without input device, the volume control it ends, and one
// recording with the real back end where the machine has an input.

#include "app/program.h"
#include "formula/wtools_u.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/media/mci_strings.h"
#include "platform/screen.h"
#include "platform/shell/processes.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/fake_media.h"
#include "player/zunsound1_u.h"
#include "player/zunsound1_u_recorder.h"
#include "tests/platform/fake_programs.h"
#include "tests/support/test_support.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMediaDevices>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

#include <unistd.h>

using namespace zunsound1_u;
using platform::dialogs::FakeDialogsScope;
using platform::media::FakeMediaScope;

namespace {

// Form30 made and created as the program block does, then opened (not modally: the test is the
// user). Everything goes at the end.
struct RecorderWindow {
  // Declared before media, so it is destroyed after it: message boxes are still caught while the
  // window and the fake media go down.
  FakeDialogsScope dialogs;
  // Null when the constructor gets fakeMedia = false. input() and player() go through this
  // pointer, so they may be called only with the fake media in place.
  std::unique_ptr<FakeMediaScope> media;
  // The screen override must stand before RunFormCreate, since creation scales and centres the
  // window by the screen's size and pixels per inch. The default of 1024 x 768 at 96 gives a
  // factor of exactly 1.
  explicit RecorderWindow(platform::screen::Metrics m = {1024, 768, 96}, bool fakeMedia = true) {
    if (fakeMedia) media = std::make_unique<FakeMediaScope>();
    platform::screen::SetOverride(m);
    Form30 = new TForm30();
    Form30->RunFormCreate();
  }
  // The window goes first, while the fakes and the screen override still stand. The global pointer
  // is cleared at once so that the resets after it cannot reach a deleted form.
  ~RecorderWindow() {
    delete Form30;
    Form30 = nullptr;
    platform::media::MciCloseAll();
    program::ResetAllUnits();
    platform::screen::ClearOverride();
  }
  // show() returns at once, so the test itself can click the buttons. It also runs the opening
  // work, which deletes the old file and resets the counter.
  void Open() { Form30->show(); }
  platform::media::FakeAudioInput* input() const { return media->input(); }
  platform::media::FakeMediaPlayer* player() const { return media->player(); }
  // The boxes shown at the window's centre, in order.
  QStringList Messages() { return dialogs->Texts("messageAt"); }
};

// Least significant byte first, whatever the machine's own byte order. 22050 is 0x5622 and becomes
// 22 56 00 00.
QByteArray Le32(std::uint32_t v) {
  QByteArray b;
  for (int i = 0; i < 4; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
  return b;
}

// The 44-byte header of an 8-bit mono 22050 Hz file, field by field.
QByteArray VoiceHeader(std::uint32_t dataBytes) {
  // The RIFF size counts what follows its own field: 36 header bytes, the data and a pad byte for
  // an odd length. Both 5 and 6 data bytes give 42. The literals holding zero bytes need their
  // explicit length of 4, otherwise QByteArray would end them at the first zero.
  return QByteArray("RIFF") + Le32(36 + dataBytes + dataBytes % 2) + QByteArray("WAVEfmt ") +
         Le32(16) + QByteArray("\x01\x00\x01\x00", 4) + Le32(22050) + Le32(22050) +
         QByteArray("\x01\x00\x08\x00", 4) + QByteArray("data") + Le32(dataBytes);
}

// Interleaves the frames as left then right, each value as 16 bits with the low byte first.
// Masking handles negative values too: -32768 becomes 00 80.
QByteArray S16Frames(std::initializer_list<std::pair<int, int>> frames) {
  QByteArray b;
  for (auto [l, r] : frames)
    for (int v : {l, r}) {
      // Low byte before high byte; swapped, 16384 (00 40) would be read as 64.
      b.append(static_cast<char>(v & 0xFF));
      b.append(static_cast<char>((v >> 8) & 0xFF));
    }
  return b;
}

// These texts are compared character by character with Recorder.sentCommands, so spacing counts,
// including the blank at the end of kSet. The alias given here is the name the later commands use.
const QString kOpen = QStringLiteral("OPEN NEW TYPE WAVEAUDIO ALIAS mysound");
const QString kSet = QStringLiteral(
    "SET mysound TIME FORMAT MS BITSPERSAMPLE 8 CHANNELS 1 SAMPLESPERSEC 22050 BYTESPERSEC 22050 ");
const QString kRecord = QStringLiteral("RECORD mysound");

// A function and not a constant, because Recorder.SoundFile gets its path only when the window
// opens. Call it after Open().
QStringList SaveCommands() {
  return {QStringLiteral("STOP mysound"), "SAVE mysound \"" + Recorder.SoundFile + "\"",
          QStringLiteral("CLOSE mysound")};
}

}  // namespace

TEST(RecorderWindow, CreationLaysOutScalesAndMakesTheDataFolder) {
  RecorderWindow w;
  EXPECT_EQ(Form30->windowTitle(), QStringLiteral("ZunSound"));
  EXPECT_EQ(Form30->Button1->text(), QStringLiteral("Rec"));
  EXPECT_EQ(Form30->Button2->text(), QStringLiteral("Play/Stop"));
  EXPECT_EQ(Form30->Button3->text(), QStringLiteral("Quit"));
  EXPECT_EQ(Form30->Panel2->text(), QStringLiteral("0"));
  const QRect b3 = Form30->Button3->geometry();
  // QRect::right() is x + width - 1, hence the + 1. At factor 1 Button3 stands at 255, 16 with 75
  // x 25, so the window becomes 340 x 51.
  EXPECT_EQ(Form30->size(), QSize(b3.right() + 1 + 10, b3.bottom() + 1 + 10))
      << "client size: Button3's right and bottom edge plus 10";
  EXPECT_LT(Form30->Button1->x(), Form30->Button2->x());
  EXPECT_LT(Form30->Button2->x(), Form30->Panel2->x());
  EXPECT_LT(Form30->Panel2->x(), Form30->Button3->x());
  EXPECT_EQ(Form30->palette().color(QPalette::Window), QColor(128, 128, 128));
  EXPECT_TRUE(Form30->autoFillBackground());
  EXPECT_NE(Form30->Panel2->palette().color(QPalette::Window), QColor(128, 128, 128))
      << "Panel2 keeps its own colour";
  // A child widget paints its palette's window colour only with this flag on; without it the grey
  // of the form would show through.
  EXPECT_TRUE(Form30->Panel2->autoFillBackground());
  // Creation prepares the one-second tick but leaves it off; pressing "Rec" starts it.
  EXPECT_EQ(Form30->Timer1->Interval(), 1000);
  EXPECT_FALSE(Form30->Timer1->Enabled());
  // No separator is added here because SoundTempDir() already ends with a slash, as the next check
  // confirms.
  EXPECT_EQ(Recorder.SoundDataRoot, SoundTempDir() + QStringLiteral("ZUNDATA"));
  EXPECT_TRUE(SoundTempDir().endsWith(QChar('/')));
  EXPECT_TRUE(platform::files::DirectoryExists(Recorder.SoundDataRoot));
  // Whole-number division: with 340 x 51 the corner lies at 342, 358.
  EXPECT_EQ(Form30->pos(), QPoint((1024 - Form30->width()) / 2, (768 - Form30->height()) / 2))
      << "centred on the screen";
}

TEST(RecorderWindow, WithoutATemporaryFolderTheDataFolderIsZundataOnDriveC) {
  const QString dir = testsupport::MakeTempFolder(QStringLiteral("notemp"));
  // A planted link where the private temporary folder would be: it is refused.
  ASSERT_TRUE(QFile::link(dir, dir + QStringLiteral("/korvelan-%1").arg(getuid())));
  const QString driveC = testsupport::MakeTempFolder(QStringLiteral("driveC"));
  // With TMPDIR pointing at the folder that holds the link, SoundTempDir() finds no folder it
  // accepts.
  fakeprograms::EnvGuard tmp("TMPDIR", dir.toLocal8Bit());
  fakeprograms::EnvGuard c("KORVELAN_DRIVE_C", driveC.toLocal8Bit());
  // An empty string, not a bare slash, reports that there is no temporary folder;
  // InitSoundDataDir() then falls back to drive C.
  EXPECT_EQ(SoundTempDir(), QString());
  InitSoundDataDir();
  EXPECT_EQ(Recorder.SoundDataRoot, driveC + QStringLiteral("/ZUNDATA"));
  EXPECT_TRUE(platform::files::DirectoryExists(Recorder.SoundDataRoot)) << "created when missing";
  // No RecorderWindow exists in this test, so nothing else would take the drive C path out of the
  // shared Recorder.
  ResetUnit();
}

TEST(RecorderWindow, VersionTextAndVolumeControl) {
  // The anchors make the blanks at both ends and the two after the comma part of the expected
  // text.
  EXPECT_TRUE(
      QRegularExpression(QStringLiteral("^ SystemId\\. = .+,  VersionsNr\\. = \\d+\\.\\d+ $"))
          .match(SoundVersionText())
          .hasMatch())
      << SoundVersionText().toStdString();
  // The volume control is the program the player would start, by its program name alone.
  const QString exe = ChooseSoundVolumeExe();
  EXPECT_FALSE(exe.contains(QChar(' ')));
  // Compared by its beginning, so the player's command may carry arguments after the program name.
  EXPECT_TRUE(wtools_u::VolumeControlExe.startsWith(exe));
}

// When height / width is above 0.625 the factor is width / 1024, otherwise height / 768; the
// result is then multiplied by 96 / ppi. For 1280 x 1024 at 120 that is 1.25 times 0.8, which
// gives 1.
TEST(RecorderWindow, ScaleFactors) {
  const struct {
    int w, h, ppi;
    double factor;
    const char* why;
  } cases[] = {
      {1024, 768, 96, 1.0, "the design screen"},
      {1280, 1024, 96, 1.25, "5:4 (0.8 > 0.625): by width, 1280 / 1024"},
      {1920, 1080, 96, 1.40625, "16:9 (0.5625): by height, 1080 / 768"},
      {1280, 800, 96, 800.0 / 768, "16:10 is exactly 0.625: by height"},
      {1024, 768, 120, 0.8, "120 pixels per inch: times 96 / 120"},
      {1280, 1024, 120, 1.0, "both steps"},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(SoundScaleFactor(c.w, c.h, c.ppi), c.factor) << c.why;

  RecorderWindow w({1280, 1024, 96});
  // Each value is scaled and rounded by itself: 318.75 to 319, 20 stays, 93.75 to 94 and 31.25 to
  // 31.
  EXPECT_EQ(Form30->Button3->geometry(), QRect(319, 20, 94, 31))
      << "255, 16, 75, 25 times 1.25, halves to even";
  // The window size comes from the button's rounded geometry: 423 x 61. Scaling the design size of
  // 340 x 51 directly would give 425 for the width.
  EXPECT_EQ(Form30->size(), QSize(319 + 94 + 10, 20 + 31 + 10));
}

TEST(RecorderWindow, OpeningDeletesTheOldRecordingAndResets) {
  RecorderWindow w;
  const QString file = Recorder.SoundDataRoot + QStringLiteral("/sound.wav");
  testsupport::WriteFile(file, "old");
  // The state is made dirty before opening, so that the zero, the text and the flag checked below
  // can come only from the reset.
  Recorder.SoundSeconds = 7;
  Recorder.SoundPlaying = true;
  Form30->Panel2->setText("7");
  w.Open();
  EXPECT_EQ(Recorder.SoundFile, file);
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_EQ(Recorder.SoundFormatCur, SoundFormat8);
  EXPECT_EQ(Recorder.SoundSeconds, 0);
  EXPECT_EQ(Form30->Panel2->text(), QStringLiteral("0"));
  EXPECT_FALSE(Recorder.SoundPlaying);
  EXPECT_FALSE(Form30->Timer1->Enabled());
}

TEST(RecorderWindow, RecordSaveAndPlayWriteTheVoiceFormatExactly) {
  RecorderWindow w;
  w.Open();
  Form30->Button1->click();
  EXPECT_EQ(Recorder.sentCommands, QStringList({kOpen, kSet, kRecord}));
  ASSERT_NE(w.input(), nullptr);
  // Rate, channels and bits, matching what the SET command asked for.
  EXPECT_EQ(w.input()->calls, QStringList({"start 22050 1 8"}));
  EXPECT_TRUE(Form30->Timer1->Enabled());
  EXPECT_EQ(Form30->focusWidget(), Form30->Button2) << "Play/Stop is next";
  // The length is given because the samples contain a zero byte. Six is even, so the file gets no
  // pad byte.
  const QByteArray samples("\x80\x00\xFF\x7F\x81\x40", 6);
  w.input()->Feed(samples);
  // Cleared so that the next comparison sees just what the second button sends.
  Recorder.sentCommands.clear();
  Form30->Button2->click();
  EXPECT_EQ(Recorder.sentCommands, SaveCommands());
  EXPECT_EQ(testsupport::ReadFile(Recorder.SoundFile), VoiceHeader(6) + samples);
  ASSERT_NE(w.player(), nullptr);
  // One press of "Play/Stop" ends the recording, saves it and plays it, and the playback reads the
  // saved file.
  EXPECT_EQ(w.player()->calls, QStringList({"open " + Recorder.SoundFile, "play"}));
  EXPECT_TRUE(Recorder.SoundPlaying);
  EXPECT_FALSE(Form30->Timer1->Enabled());
  EXPECT_TRUE(w.Messages().isEmpty());
}

TEST(RecorderWindow, ADeviceThatCannotGiveTheFormatIsConverted) {
  RecorderWindow w;
  // Must be set before "Rec", since it describes the input that the press will create.
  w.media->nextInput.ownFormat = {44100, 2, 16, false};
  w.Open();
  Form30->Button1->click();
  // Every second frame is taken (44100 to 22050) and the channels averaged.
  w.input()->Feed(S16Frames({{0, 0},
                             {999, 999},
                             {16384, 16384},
                             {999, 999},
                             {-32768, -32768},
                             {999, 999},
                             {32767, -32767},
                             {999, 999},
                             {768, 0},
                             {999, 999},
                             {256, 0},
                             {999, 999}}));
  Form30->Button2->click();
  // Halves round to the even value: 129.5 becomes 130 and 128.5 becomes 128. A skipped frame that
  // slipped in would show, as 999 converts to 132.
  EXPECT_EQ(testsupport::ReadFile(Recorder.SoundFile),
            VoiceHeader(6) + QByteArray("\x80\xC0\x00\x80\x82\x80", 6))
      << "0, 0.5, -1, 0, 1.5 and 0.5 sixteenths of a step: 128, 192, 0, 128, 130, 128";
}

TEST(RecorderWindow, PlayWithoutARecordingAsksForRec) {
  RecorderWindow w;
  w.Open();
  Form30->Button2->click();
  const QRect g = Form30->frameGeometry();
  // An assertion that ends the test, because records.back() below needs at least one record.
  ASSERT_EQ(w.Messages(), QStringList({"Zuerst REC drücken !"}));
  // The centre is that of the frame, title bar included, not of the client area.
  EXPECT_EQ(w.dialogs->records.back().x, g.left() + g.width() / 2);
  EXPECT_EQ(w.dialogs->records.back().y, g.top() + g.height() / 2);
  EXPECT_EQ(Form30->focusWidget(), Form30->Button1);
  EXPECT_FALSE(Recorder.SoundPlaying);
  // Either no player was ever made or it was never told to play; both are accepted.
  EXPECT_TRUE(w.player() == nullptr || !w.player()->calls.contains("play"));
  EXPECT_EQ(Recorder.sentCommands, SaveCommands()) << "the commands go out all the same";
}

TEST(RecorderWindow, RecTwiceAsksForPlayAndTheRecordingGoesOn) {
  RecorderWindow w;
  w.Open();
  Form30->Button1->click();
  w.input()->Feed(QByteArray(2, char(0x11)));
  Form30->Button1->click();
  EXPECT_EQ(w.Messages(), QStringList({"Zuerst PLAY drücken !"}));
  EXPECT_EQ(Form30->focusWidget(), Form30->Button2);
  EXPECT_EQ(Recorder.sentCommands, QStringList({kOpen, kSet, kRecord})) << "nothing sent again";
  EXPECT_TRUE(w.input()->Running());
  EXPECT_TRUE(Form30->Timer1->Enabled());
  w.input()->Feed(QByteArray(2, char(0x22)));
  Form30->Button2->click();
  // mid(44) skips the header. Samples from before and after the second "Rec" in one file show that
  // the recording was not restarted.
  EXPECT_EQ(testsupport::ReadFile(Recorder.SoundFile).mid(44), QByteArray("\x11\x11\x22\x22"));
}

TEST(RecorderWindow, TheSecondsCounterRunsWhileRecording) {
  RecorderWindow w;
  w.Open();
  Form30->Button1->click();
  ASSERT_TRUE(Form30->Timer1->Running());
  // The tick is called directly, so the test need not wait three real seconds.
  for (int i = 0; i < 3; ++i) Form30->Timer1->OnTimer();
  EXPECT_EQ(Recorder.SoundSeconds, 3);
  EXPECT_EQ(Form30->Panel2->text(), QStringLiteral("3"));
  Form30->Button2->click();
  EXPECT_EQ(Recorder.SoundSeconds, 0);
  EXPECT_EQ(Form30->Panel2->text(), QStringLiteral("0"));
  EXPECT_FALSE(Form30->Timer1->Running());
  EXPECT_TRUE(Recorder.SoundPlaying);
}

TEST(RecorderWindow, PlayStopWhilePlayingStopsOnlyThePlayback) {
  RecorderWindow w;
  w.Open();
  Form30->Button1->click();
  Form30->Button2->click();
  ASSERT_TRUE(Recorder.SoundPlaying);
  // Both logs are emptied so that they show the second press alone.
  Recorder.sentCommands.clear();
  w.player()->calls.clear();
  Form30->Button2->click();
  EXPECT_FALSE(Recorder.SoundPlaying);
  // Stopping closes the player and sends no command text, so the file is not saved a second time.
  EXPECT_EQ(w.player()->calls, QStringList({"close"}));
  EXPECT_TRUE(Recorder.sentCommands.isEmpty());
  EXPECT_TRUE(QFile::exists(Recorder.SoundFile)) << "the recording stays until the window goes";
}

TEST(RecorderWindow, RecDuringPlaybackStartsANewRecording) {
  RecorderWindow w;
  w.Open();
  Form30->Button1->click();
  w.input()->Feed(QByteArray(2, char(0x11)));
  Form30->Button2->click();
  ASSERT_TRUE(Recorder.SoundPlaying);
  w.player()->calls.clear();
  Form30->Button1->click();
  EXPECT_FALSE(Recorder.SoundPlaying);
  EXPECT_EQ(w.player()->calls, QStringList({"close"})) << "the playback stops";
  EXPECT_TRUE(Form30->Timer1->Enabled());
  w.input()->Feed(QByteArray(2, char(0x33)));
  Form30->Button2->click();
  // The earlier 0x11 samples are gone: the new recording replaces the old one and is not appended
  // to it.
  EXPECT_EQ(testsupport::ReadFile(Recorder.SoundFile).mid(44), QByteArray("\x33\x33"));
}

TEST(RecorderWindow, WithoutAnInputDeviceItSaysSoAndGoesOn) {
  RecorderWindow w;
  w.media->nextInput.startError = platform::media::kNoInputDeviceText;
  w.Open();
  Form30->Button1->click();
  EXPECT_EQ(w.Messages(), QStringList({"Kein Aufnahmegerät vorhanden."}));
  EXPECT_FALSE(Form30->Timer1->Enabled()) << "no seconds count for no recording";
  // The closing command follows the failed start at once, so the alias is free for another try.
  EXPECT_EQ(Recorder.sentCommands, QStringList({kOpen, kSet, kRecord, "CLOSE mysound"}));
  EXPECT_EQ(Form30->focusWidget(), Form30->Button1);
  Form30->Button2->click();
  EXPECT_EQ(w.Messages(), QStringList({"Kein Aufnahmegerät vorhanden.", "Zuerst REC drücken !"}));
  EXPECT_FALSE(QFile::exists(Recorder.SoundFile));
  Form30->Button1->click();
  // The count rises from two to three: this press was answered with a box of its own.
  EXPECT_EQ(w.Messages().size(), 3) << "the window goes on and can try again";
  EXPECT_TRUE(Form30->Visible());
}

TEST(RecorderWindow, ANewRecordingFirstRemovesTheOldFile) {
  RecorderWindow w;
  w.Open();
  Form30->Button1->click();
  w.input()->Feed(QByteArray(2, char(0x11)));
  Form30->Button2->click();
  ASSERT_TRUE(QFile::exists(Recorder.SoundFile));
  // The first recording is still playing here, so this press both stops the playback and removes
  // its file.
  Form30->Button1->click();
  EXPECT_FALSE(QFile::exists(Recorder.SoundFile))
      << "a save that then fails cannot leave the old recording to be played as the new one";
}

TEST(RecorderWindow, AFailedSaveSaysSoAndPlaysNothing) {
  RecorderWindow w;
  w.Open();
  Form30->Button1->click();
  w.input()->Feed(QByteArray(2, char(0x11)));
  // A folder where the file should go: the save cannot write it.
  ASSERT_TRUE(QDir().mkpath(Recorder.SoundFile + QStringLiteral("/inside")));
  Form30->Button2->click();
  // The path follows a carriage return, which is part of the compared text.
  EXPECT_EQ(w.Messages(),
            QStringList({"Die Aufnahme konnte nicht gespeichert werden.\r" + Recorder.SoundFile}));
  EXPECT_FALSE(Recorder.SoundPlaying);
  EXPECT_TRUE(w.player() == nullptr || !w.player()->calls.contains("play"));
  EXPECT_EQ(Form30->focusWidget(), Form30->Button1);
  // The folder holds another one, so deleting it as a file would not work; the test removes the
  // whole tree itself.
  QDir(Recorder.SoundFile).removeRecursively();
}

TEST(RecorderWindow, QuitStopsDeletesAndCloses) {
  RecorderWindow w;
  w.Open();
  Form30->Button1->click();
  Form30->Button2->click();
  ASSERT_TRUE(Recorder.SoundPlaying);
  ASSERT_TRUE(QFile::exists(Recorder.SoundFile));
  Form30->Button3->click();
  EXPECT_FALSE(Form30->Visible());
  EXPECT_FALSE(QFile::exists(Recorder.SoundFile));
  EXPECT_FALSE(Recorder.SoundPlaying);
  // The player object outlives the window's closing, so its state can still be asked.
  EXPECT_EQ(w.player()->State(), platform::media::MediaState::NotOpen);
}

TEST(RecorderWindow, LeavingWhileRecordingReleasesTheInput) {
  RecorderWindow w;
  w.Open();
  Form30->Button1->click();
  ASSERT_TRUE(w.input()->Running());
  Form30->close();  // the window frame
  EXPECT_TRUE(w.media->inputs().empty()) << "the input is released, not left recording";
  EXPECT_FALSE(Form30->Timer1->Enabled());
  // The alias is closed on this way out too; a later OPEN under the same name depends on that.
  EXPECT_EQ(Recorder.sentCommands.last(), QStringLiteral("CLOSE mysound"));
  w.Open();
  Form30->Button1->click();
  // Had the first recording still counted as running, "Rec" would have brought the message asking
  // for PLAY.
  EXPECT_EQ(w.Messages(), QStringList()) << "the next opening records again";
  ASSERT_NE(w.input(), nullptr);
  EXPECT_TRUE(w.input()->Running());
}

TEST(RecorderWindow, EndsOnlyTheVolumeControlThisProgramStarted) {
  const QString dir = testsupport::MakeTempFolder(QStringLiteral("volume"));
  // A copy of sleep under its own name, so that looking for "fakevol" cannot match unrelated
  // processes. The argument 30 lets it end by itself if the test breaks off.
  const QString program = dir + QStringLiteral("/fakevol");
  const QString sleep = platform::shell::FindProgramOnPath(QStringLiteral("sleep"));
  ASSERT_FALSE(sleep.isEmpty());
  ASSERT_TRUE(QFile::copy(sleep, program));
  QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const std::optional<qint64> ours = platform::shell::StartProgram(program, {"30"});
  ASSERT_TRUE(ours);
  // Started through QProcess and not through StartProgram, so the player has no record of it as
  // its own.
  QProcess theUsers;  // the same program, started by someone else
  theUsers.start(program, {"30"});
  ASSERT_TRUE(theUsers.waitForStarted());

  RecorderWindow w;
  // Has to be set before Open(), because opening the window is what ends the volume control.
  Recorder.SoundVolumeExe = QStringLiteral("fakevol");
  EXPECT_TRUE(IsWindowPresent(QStringLiteral("fakevol")));
  w.Open();
  // The program does not end at the same instant, so its process id is polled for up to five
  // seconds until it has no name left.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return platform::shell::ProgramNamesOf(*ours).isEmpty(); }, 5000))
      << "the volume control we started is ended";
  // False means that it had not finished after 300 milliseconds.
  EXPECT_FALSE(theUsers.waitForFinished(300));
  EXPECT_EQ(theUsers.state(), QProcess::Running) << "the user's own is left alone";
  // One "fakevol" is still running at this point, so IsWindowPresent counts just the program
  // started from here.
  EXPECT_FALSE(IsWindowPresent(QStringLiteral("fakevol")));
  theUsers.kill();
  theUsers.waitForFinished();
}

TEST(RecorderWindow, RecordsWithTheRealBackEnd) {
  if (QMediaDevices::audioInputs().isEmpty())
    GTEST_SKIP() << "this machine has no sound input device";
  // The real back end leaves media null, so this test must not call input() or player(). Message
  // boxes are still caught.
  RecorderWindow w({1024, 768, 96}, false);
  w.Open();
  Form30->Button1->click();
  ASSERT_TRUE(w.Messages().isEmpty()) << w.Messages().join(' ').toStdString();
  // qWait keeps the event loop running, which a plain sleep would not, so that the sound data can
  // arrive.
  QTest::qWait(500);
  Form30->Button2->click();
  Form30->Button2->click();  // stop the playback
  const QByteArray wav = testsupport::ReadFile(Recorder.SoundFile);
  ASSERT_GE(wav.size(), 44);
  EXPECT_EQ(wav.left(40), VoiceHeader(0).left(40)) << "8-bit mono 22050 whatever the card gives";
  EXPECT_GT(wav.size(), 44 + 2000) << "half a second is about 11025 samples";
  // The input's source is deleted from the event loop once it has stopped.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(RecorderWindow, ResetBringsTheStateBack) {
  // No window is made here: the test fills the shared Recorder by hand and calls ResetUnit()
  // directly.
  Recorder.SoundDataRoot = QStringLiteral("/x");
  Recorder.SoundSeconds = 4;
  Recorder.SoundPlaying = true;
  Recorder.recordPending = true;
  Recorder.sentCommands << QStringLiteral("RECORD mysound");
  ResetUnit();
  EXPECT_TRUE(Recorder.SoundDataRoot.isEmpty());
  EXPECT_EQ(Recorder.SoundSeconds, 0);
  EXPECT_FALSE(Recorder.SoundPlaying);
  EXPECT_FALSE(Recorder.recordPending);
  EXPECT_TRUE(Recorder.sentCommands.isEmpty());
}
