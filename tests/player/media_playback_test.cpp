// Media playback with the fake player: the sound and video roads, the video sizes and the 4/5
// rule, the background sound replaced by a page sound and started again from its beginning,
// the progress arithmetic of the timer, the scroll bar and the buttons, StopMedia in every open
// state, and one sound played to its end by the real back end.
#include "mathscript/tedit_u.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/fake_media.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_media.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "tests/support/test_support.h"

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace korvelan_u;
namespace files = platform::files;
using platform::media::FakeMediaPlayer;
using platform::media::MediaState;

namespace {

// Plays page sounds, background sound and videos through a fake player whose loading, failure and
// position the tests trigger themselves, so no step depends on time. A test sets the flags in Show
// and Page, calls PlayMedia, gives the fake a length and perhaps a picture size, and fires the
// loaded event; the unit then sets up panel, scroll bar and timer. StopMedia takes all of this
// back. The state lives in globals and in Form1, which is why each test starts from a reset. The
// last test repeats the sound road with the real back end and skips itself where the machine
// cannot play.
class MediaPlaybackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The screen size is fixed before the form exists, so that its geometry and the video panel's
    // do not depend on the machine running the test.
    platform::screen::SetOverride({1920, 1080, 96});
    ResetUnit();
    tedit_u::ResetUnit();
    savedCwd_ = files::CurrentDir();
    folder = testsupport::MakeTempFolder(QStringLiteral("media"));
    // The current folder holds none of the media. A name looked up there instead of in
    // Show.ShowFolder would not be found.
    files::SetCurrentDir(testsupport::MakeTempFolder(QStringLiteral("elsewhere")));
    for (const char* name : {"backsound.mp3", "bild1.mp3", "film.wmv", "lied.mp3"})
      testsupport::WriteFile(files::JoinPath(folder, name), "medium");
    Form1 = new TForm1();
    Form1->RunFormCreate();
    Show.ShowFolder = folder;  // after the creation, which sets the program's own show folder
  }
  // The form goes while the units still hold their state; only then are they reset and the screen
  // override removed.
  void TearDown() override {
    delete Form1;
    Form1 = nullptr;
    files::SetCurrentDir(savedCwd_);
    Show.ShowFolder.clear();
    ResetUnit();
    platform::screen::ClearOverride();
  }
  // May be used only after a PlayMedia call has opened a medium, since the player pointer is null
  // before that. Calls() is the form to use where possibly nothing was opened.
  FakeMediaPlayer& Fake() { return *media_.player(); }
  // The calls of the player so far (none before a medium was opened).
  QStringList Calls() const { return media_.player() ? media_.player()->calls : QStringList(); }
  QString Path(const char* name) const { return files::JoinPath(folder, name); }
  // A video page as the page display starts it.
  void VideoPage(const char* name, int w, int h) {
    Page.ExternalDocOpen = true;
    StopMedia();
    Show.PageVideoOn = true;
    PlayMedia(name);
    // Length and picture size must be in place before FireLoaded, because the loaded handler takes
    // them to size the panel and to work out the step.
    Fake().length = 60000;
    Fake().videoSize = QSize(w, h);
    Fake().FireLoaded();
  }

  platform::media::FakeMediaScope media_;
  platform::dialogs::FakeDialogsScope dialogs_;
  QString folder;
  QString savedCwd_;
};

}  // namespace

TEST_F(MediaPlaybackTest, NameTests) {
  struct Case {
    const char* name;
    bool mp3, wmv;
  };
  // The third row shows that ".mp3" is looked for anywhere in the name and not only at its end.
  const Case cases[] = {{"lied.mp3", true, false},
                        {"film.wmv", false, true},
                        {"a.mp3.txt", true, false},
                        {"LIED.MP3", false, false}};  // the names are lower-cased by the caller
  for (const Case& c : cases) {
    EXPECT_EQ(IsMp3Name(c.name), c.mp3) << c.name;
    // The name tests also store their result in the page flag. A name that does not match
    // therefore clears a flag left by an earlier page.
    EXPECT_EQ(Show.PageSoundOn, c.mp3);
    EXPECT_EQ(IsWmvName(c.name), c.wmv) << c.name;
    EXPECT_EQ(Show.PageVideoOn, c.wmv);
  }
}

TEST_F(MediaPlaybackTest, VideoPanelSizesOnA1920By1080Screen) {
  struct Case {
    int mode, w0, h0;
    QRect expected;
    int modeAfter;
    const char* why;
  };
  // The panel is centred, and at 920 wide the height follows the picture's proportions: 900 * 920
  // / 1600 = 517.5, rounded to 518, with left (1920 - 920) / 2 = 500 and top (1080 - 518) / 2 =
  // 281. The limit is four fifths of the screen, 1920 * 4 / 5 = 1536, and a picture of just that
  // width keeps its size. In the last row the top would be (1080 - 1380) / 2 = -150 and is held at
  // 0.
  const Case cases[] = {
      {1, 1600, 900, QRect(500, 281, 920, 518), 2, "1600 > 1536 switches to 920 wide"},
      {1, 640, 480, QRect(640, 300, 640, 480), 1, "own size"},
      {2, 640, 480, QRect(500, 195, 920, 690), 2, "920 wide"},
      {1, 1536, 864, QRect(192, 108, 1536, 864), 1, "exactly four fifths stays"},
      {1, 2000, 3000, QRect(500, 0, 920, 1380), 2, "higher than the screen: top 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // VideoSizeMode is both input and result: a picture that is too large changes it from 1 to 2.
    // It has to be set anew for each row.
    Show.VideoSizeMode = c.mode;
    EXPECT_EQ(VideoPanelRect(c.w0, c.h0, 1920, 1080), c.expected);
    EXPECT_EQ(Show.VideoSizeMode, c.modeAfter);
  }
  EXPECT_EQ(VideoPanelRect(0, 0, 1920, 1080), QRect()) << "no picture, no panel";
}

TEST_F(MediaPlaybackTest, VideoRoadPlaysInPanel4OnceLoaded) {
  Show.VideoSizeMode = 1;
  Show.VideoBorder = true;
  VideoPage("film.wmv", 1600, 900);
  EXPECT_EQ(Show.VideoSizeMode, 2);
  EXPECT_EQ(Form1->Panel4->geometry(), QRect(500, 281, 920, 518));
  EXPECT_FALSE(Form1->Panel4->isHidden());
  EXPECT_EQ(Form1->MediaPlayer1->VideoWidget()->parentWidget(), Form1->Panel4);
  // One pixel is left on each side: 920 - 2 = 918 and 518 - 2 = 516.
  EXPECT_EQ(Form1->MediaPlayer1->VideoWidget()->geometry(), QRect(1, 1, 918, 516))
      << "the picture leaves the single border free";
  const QImage shot = Form1->Panel4->grab().toImage();
  // The points are the middle of the left edge and the last pixel of the 920 x 518 panel, both
  // outside the picture's rectangle.
  EXPECT_EQ(shot.pixelColor(0, 259), QColor(Qt::black)) << "the border is drawn";
  EXPECT_EQ(shot.pixelColor(919, 517), QColor(Qt::black));
  EXPECT_EQ(Fake().State(), MediaState::Playing);
  EXPECT_EQ(Media.MediaLength, 60000);
  // A step is a tenth of the length, here 60000 / 10.
  EXPECT_EQ(Media.MediaStep, 6000);
  EXPECT_TRUE(Form1->ScrollBar1->isEnabled());
  EXPECT_TRUE(Form1->Timer2->Enabled());
  EXPECT_EQ(Form1->Timer2->Interval(), 1000);
  EXPECT_TRUE(Form1->Panel3->isHidden()) << "the internal player is not switched on";
  StopMedia();
  // The first video left the mode at 2, which would make this picture 920 wide. It is set back to
  // 1 so that the picture's own size applies.
  Show.VideoSizeMode = 1;
  Show.VideoBorder = false;
  VideoPage("film.wmv", 640, 480);
  EXPECT_EQ(Form1->Panel4->geometry(), QRect(640, 300, 640, 480));
  EXPECT_EQ(Form1->MediaPlayer1->VideoWidget()->geometry(), QRect(0, 0, 640, 480))
      << "no border: the picture fills the panel";
}

TEST_F(MediaPlaybackTest, PlayerPanelToolbarAndCaptionStayOverTheLoadedVideo) {
  Show.InternalPlayerShown = true;
  // The caption label is a child of Panel5, so it is freed together with the form.
  Form1->Label5Caption = new QLabel(QStringLiteral("Titel"), Form1->Panel5);
  VideoPage("film.wmv", 1600, 900);
  ASSERT_FALSE(Form1->Panel4->isHidden());
  // Raising a control moves it to the end of its parent's children: later ones lie on top.
  const QObjectList& order = Form1->children();
  const auto at = [&](QWidget* w) { return order.indexOf(w); };
  EXPECT_GT(at(Form1->Panel3), at(Form1->Panel4)) << "the player panel";
  EXPECT_GT(at(Form1->Panel1), at(Form1->Panel4)) << "the toolbar";
  EXPECT_GT(at(Form1->Panel5), at(Form1->Panel4)) << "the caption";
  EXPECT_FALSE(Form1->Panel5->isHidden());
  EXPECT_FALSE(Form1->Panel3->isHidden());
}

TEST_F(MediaPlaybackTest, AnMp3PageWithoutPicturePlaysAsSound) {
  Page.ExternalDocOpen = true;
  StopMedia();
  // On a document page it is the video flag that lets the medium play; without it a sound is
  // refused, as WhatIsNotPlayed shows. IsMp3Name then sets the sound flag in addition.
  Show.PageVideoOn = true;
  IsMp3Name("lied.mp3");
  PlayMedia("lied.mp3");
  Fake().length = 60000;
  Fake().FireLoaded();  // no picture
  EXPECT_TRUE(Form1->Panel4->isHidden());
  EXPECT_EQ(Fake().State(), MediaState::Playing) << "not stopped by a 0 x 0 picture";
  EXPECT_EQ(Media.MediaLength, 60000);
  // With no picture the video widget is not even asked for, and the empty panel rectangle must not
  // be taken for a failure.
  EXPECT_FALSE(Fake().calls.contains("videoWidget"));
}

TEST_F(MediaPlaybackTest, BackgroundSoundReplacedByAPageSoundAndStartedAgainFromItsBeginning) {
  Show.BackSoundPresent = true;
  PlayMedia(BackSoundName);
  Fake().length = 120000;
  Fake().FireLoaded();
  // A position well away from 0 makes a restart distinguishable from a sound that goes on where it
  // was.
  Fake().SetPlayingPosition(45000);
  EXPECT_TRUE(MediaPlaying());
  EXPECT_EQ(Fake().FileName(), Path("backsound.mp3"));
  // Page 1 has a page sound: the page display stops the player and plays it.
  Show.PageSoundOn = true;
  StopMedia();
  PlayMedia("bild1.mp3");
  EXPECT_EQ(Fake().FileName(), Path("bild1.mp3"));
  Fake().length = 5000;
  Fake().FireLoaded();
  // Next page: the page sound is stopped and the background sound starts again.
  StopMedia();
  PlayMedia(BackSoundName);
  // The flag is still set when PlayMedia gets the background name, and the sound opens all the
  // same: BackSoundName is recognised before the page flag matters.
  Show.PageSoundOn = false;
  Fake().length = 120000;
  Fake().FireLoaded();
  EXPECT_EQ(Fake().FileName(), Path("backsound.mp3"));
  EXPECT_EQ(Fake().Position(), 0) << "from its beginning";
  // The whole log is compared, so it also proves that each medium is stopped and closed before the
  // next one is opened.
  EXPECT_EQ(Fake().calls, QStringList({"open " + Path("backsound.mp3"), "play", "stop", "close",
                                       "open " + Path("bild1.mp3"), "play", "stop", "close",
                                       "open " + Path("backsound.mp3"), "play"}));
}

TEST_F(MediaPlaybackTest, BackgroundSoundSwitchedOffIsNeverStarted) {
  Show.BackSoundPresent = true;
  // This switch holds back the background sound alone; the page sound below is opened while it is
  // still off.
  Media.BackSoundEnabled = false;
  PlayMedia(BackSoundName);
  EXPECT_TRUE(Calls().isEmpty());
  Show.PageSoundOn = true;
  PlayMedia("bild1.mp3");
  EXPECT_EQ(Calls(), QStringList({"open " + Path("bild1.mp3"), "play"}))
      << "page sounds still play";
}

TEST_F(MediaPlaybackTest, WhatIsNotPlayed) {
  Show.PageSoundOn = true;
  PlayMedia("fehlt.mp3");
  EXPECT_TRUE(Calls().isEmpty()) << "a missing file is ignored";
  const QString outside = testsupport::MakeTempFolder(QStringLiteral("outside"));
  testsupport::WriteFile(files::JoinPath(outside, "fremd.mp3"), "medium");
  // The file exists at this absolute path, so silence here is due to the refused name. The next
  // call tries the same file by way of "..".
  PlayMedia(files::JoinPath(outside, "fremd.mp3"));
  PlayMedia("../" + files::ExtractFileName(outside) + "/fremd.mp3");
  EXPECT_TRUE(Calls().isEmpty()) << "only plain names of the show folder are played";
  PlayMedia("BILD1.MP3");
  // The path opened has the spelling found on disk, not the upper-case one that was asked for.
  EXPECT_EQ(Calls(), QStringList({"open " + Path("bild1.mp3"), "play"})) << "case ignored";
  StopMedia();
  Fake().calls.clear();
  // From here on the file is valid and was played a moment ago, so only the flags can be the
  // reason for silence.
  Show.PageSoundOn = false;
  PlayMedia("bild1.mp3");
  EXPECT_TRUE(Calls().isEmpty()) << "no page sound, no background sound, no document";
  Page.ExternalDocOpen = true;
  Show.PageSoundOn = true;
  PlayMedia("bild1.mp3");
  EXPECT_TRUE(Calls().isEmpty()) << "a document page without video takes no sound";
}

TEST_F(MediaPlaybackTest, LengthZeroOrAFailureCloseWithoutAMessage) {
  Show.PageSoundOn = true;
  PlayMedia("bild1.mp3");
  // A loaded medium of length 0 is treated like a failed one and closed, which also keeps the
  // progress arithmetic from dividing by zero.
  Fake().length = 0;
  Fake().FireLoaded();
  EXPECT_EQ(Fake().State(), MediaState::NotOpen);
  EXPECT_FALSE(Media.MediaEnabled);
  PlayMedia("bild1.mp3");
  // A failure reported after opening closes the player and clears the file name, so the next
  // PlayMedia starts afresh.
  Fake().FireFailed("no decoder");
  EXPECT_EQ(Fake().State(), MediaState::NotOpen);
  EXPECT_TRUE(Media.MediaFileName.isEmpty());
  // This time the open call itself fails, and no event follows. All three roads must end closed,
  // and none of them may show a box.
  Fake().refuseOpen = true;
  PlayMedia("bild1.mp3");
  EXPECT_EQ(Fake().State(), MediaState::NotOpen);
  EXPECT_TRUE(dialogs_->records.empty());
}

TEST_F(MediaPlaybackTest, ProgressOnA60000MsMedium) {
  Show.InternalPlayerShown = true;
  Show.PageSoundOn = true;
  PlayMedia("bild1.mp3");
  Fake().length = 60000;
  Fake().FireLoaded();
  EXPECT_FALSE(Form1->Panel3->isHidden());
  EXPECT_EQ(Form1->Label24->text(), "0:0");
  Form1->ScrollBar1->setEnabled(true);
  // The scroll value is a percentage: 50 of 60000 ms is 30000. Dragging pauses the medium and
  // stops the timer, so the ticks do not move the bar away from the user.
  Form1->ScrollBar1Scroll(50);
  EXPECT_EQ(Fake().Position(), 30000);
  EXPECT_EQ(Form1->Label24->text(), "30000:60000");
  EXPECT_EQ(Fake().State(), MediaState::Paused);
  EXPECT_FALSE(Form1->Timer2->Enabled());
  Fake().Play();
  Fake().SetPlayingPosition(15000);
  // The timer is off after the scroll, so its handler is called by hand: 15000 * 100 / 60000 = 25.
  Form1->Timer2Timer();
  EXPECT_EQ(Form1->ScrollBar1->value(), 25);
  EXPECT_EQ(Form1->Label24->text(), "15000:60000");
  struct Step {
    TForm1::MediaButton button;
    qint64 position;
    int scroll;
    const char* label;
  };
  // Each row starts from the position the row before it left, so their order matters. From 15000 a
  // step of 6000 gives 21000, and 35 percent. Next goes to one millisecond before the end, which
  // rounds to 100, and Back at 0 stays at 0 instead of going negative.
  const Step steps[] = {
      {TForm1::MediaButton::Step, 21000, 35, "21000:60000"},
      {TForm1::MediaButton::Back, 15000, 25, "15000:60000"},
      {TForm1::MediaButton::Next, 59999, 100, "59999:60000"},
      {TForm1::MediaButton::Prev, 0, 0, "0:60000"},
      {TForm1::MediaButton::Back, 0, 0, "0:60000"},
  };
  for (const Step& s : steps) {
    Form1->MediaPlayer1Click(s.button);
    EXPECT_EQ(Fake().Position(), s.position) << s.label;
    EXPECT_EQ(Form1->ScrollBar1->value(), s.scroll) << s.label;
    EXPECT_EQ(Form1->Label24->text(), s.label);
    EXPECT_EQ(Fake().State(), MediaState::Stopped) << "the player is stopped first";
  }
  Form1->MediaPlayer1Click(TForm1::MediaButton::Play);
  EXPECT_EQ(Fake().State(), MediaState::Playing);
  // Play turns the timer on again, which the scroll above had switched off.
  EXPECT_TRUE(Form1->Timer2->Enabled());
}

TEST_F(MediaPlaybackTest, TheTimerLeavesTheLabelWithoutAPageSoundAndDuringASlideShow) {
  Show.BackSoundPresent = true;
  PlayMedia(BackSoundName);
  Fake().length = 60000;
  Fake().FireLoaded();
  Fake().SetPlayingPosition(15000);
  // The tick comes at a position that would give "15000:60000", so the unchanged label shows that
  // the handler leaves it alone while no page sound is on.
  Form1->Timer2Timer();
  EXPECT_EQ(Form1->Label24->text(), "0:0") << "the background sound shows no progress";
  StopMedia();
  Show.SlideShowOn = true;
  Show.PageSoundOn = true;
  PlayMedia("bild1.mp3");
  EXPECT_FALSE(Form1->Timer2->Enabled()) << "not started during a slide show";
  EXPECT_EQ(Form1->Label24->text(), "0:0");
}

TEST_F(MediaPlaybackTest, StopMediaInEveryOpenState) {
  Show.InternalPlayerShown = true;
  const MediaState states[] = {MediaState::Playing, MediaState::Paused, MediaState::Stopped};
  for (MediaState st : states) {
    SCOPED_TRACE(platform::media::StateName(st).toStdString());
    VideoPage("film.wmv", 640, 480);
    // Label and bar are first moved away from their rest values; otherwise the checks after
    // StopMedia would hold without any reset.
    Fake().SetPlayingPosition(20000);
    Form1->Timer2Timer();
    ASSERT_EQ(Form1->Label24->text(), "20000:60000");
    // Playing needs no call of its own, as VideoPage leaves the player in that state.
    if (st == MediaState::Paused) Fake().Pause();
    if (st == MediaState::Stopped) Fake().Stop();
    ASSERT_EQ(Fake().State(), st);
    Fake().calls.clear();
    StopMedia();
    // "stop" is sent even to a player that is already stopped or paused, and "close" follows it in
    // each state.
    EXPECT_EQ(Fake().calls, QStringList({"stop", "close"}));
    EXPECT_EQ(Fake().State(), MediaState::NotOpen);
    EXPECT_EQ(Form1->Label24->text(), "0:0");
    EXPECT_EQ(Form1->ScrollBar1->value(), 0);
    EXPECT_FALSE(Form1->ScrollBar1->isEnabled());
    EXPECT_TRUE(Form1->Panel3->isHidden());
    EXPECT_TRUE(Form1->Panel4->isHidden()) << "no paused video stays over later pages";
    EXPECT_FALSE(Form1->Timer2->Enabled());
    EXPECT_EQ(Media.MediaLength, 0);
  }
}

namespace {

// Makes a one-second tone with ffmpeg; "" when it cannot.
QString MakeTone(const QString& dir) {
  const QString path = files::JoinPath(dir, QStringLiteral("ton.mp3"));
  QProcess ffmpeg;
  ffmpeg.start(QStringLiteral("ffmpeg"), {"-loglevel", "error", "-f", "lavfi", "-i",
                                          "sine=frequency=440:duration=1", "-y", path});
  // waitForFinished also returns false when ffmpeg cannot be started, so a machine without it ends
  // up here with an empty path and the test is skipped.
  if (!ffmpeg.waitForFinished(20000) || ffmpeg.exitCode() != 0) return QString();
  return files::FileExists(path) ? path : QString();
}

}  // namespace

TEST(MediaPlaybackRealBackEnd, APageSoundPlaysToItsEnd) {
  platform::screen::SetOverride({1920, 1080, 96});
  ResetUnit();
  const QString dir = testsupport::MakeTempFolder(QStringLiteral("realmedia"));
  const QString tone = MakeTone(dir);
  if (tone.isEmpty()) GTEST_SKIP() << "ffmpeg could not make the mp3";
  Form1 = new TForm1();
  Form1->RunFormCreate();
  // Skips, failed assertions and FAIL return from the test at once. A destructor runs on those
  // ways out too, so the form and the screen override are not left to the next test.
  struct Cleanup {
    ~Cleanup() {
      delete Form1;
      Form1 = nullptr;
      platform::screen::ClearOverride();
    }
  } cleanup;
  Show.PageSoundOn = true;
  Show.ShowFolder = dir;
  PlayMedia(QStringLiteral("ton.mp3"));
  ASSERT_TRUE(Form1->MediaPlayer1);
  auto& player = *Form1->MediaPlayer1;
  // A failure closes the player (StopMedia); the end leaves it stopped.
  const auto closed = [&] { return player.State() == MediaState::NotOpen; };
  // The wait runs the event loop, which the back end needs to report loading. It ends early when
  // the player closes, so a failure does not cost the full five seconds.
  if (!QTest::qWaitFor([&] { return Media.MediaLength > 0 || closed(); }, 5000))
    GTEST_SKIP() << "the media back end did not load the mp3 within 5 s";
  if (closed()) GTEST_SKIP() << "GStreamer cannot play mp3 here (missing plug-in?)";
  // Mp3 data comes in whole frames with padding, so a one-second tone is not exactly 1000 ms long.
  EXPECT_NEAR(double(Media.MediaLength), 1000.0, 150.0);
  EXPECT_EQ(Media.MediaStep, Media.MediaLength / 10);
  EXPECT_EQ(player.State(), MediaState::Playing);
  if (!QTest::qWaitFor([&] { return player.State() != MediaState::Playing; }, 5000)) {
    // A position still at 0 means that playback never moved, which is put down to the machine. One
    // that moved but did not end is a real failure.
    if (player.Position() == 0) GTEST_SKIP() << "no audio sink plays headless here";
    FAIL() << "no end within 5 s, position " << player.Position();
  }
  if (closed()) GTEST_SKIP() << "no audio sink plays headless here";
  EXPECT_EQ(player.State(), MediaState::Stopped) << "finished: stopped, not closed";
  EXPECT_FALSE(MediaPlaying());
  // The position must survive the end of the medium. More than half the length is asked for, since
  // back ends differ in the last position they report.
  EXPECT_GT(player.Position(), Media.MediaLength / 2) << "stopped near its end";
  // Label24 follows on the next tick of Timer2, which a slow (sanitizer) build may not have had.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return Form1->Label24->text().endsWith(":" + QString::number(Media.MediaLength)); },
      3000))
      << Form1->Label24->text().toStdString();
  StopMedia();
  EXPECT_EQ(player.State(), MediaState::NotOpen);
  Show.ShowFolder.clear();
}
