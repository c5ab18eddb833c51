// The page commands on the main window's page picture: pixel tests on generated pictures with
// a fake delay (OnBusyDelay records every wait) and Esc pressed at a chosen frame.
#include "app/program.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/picture/jpeg.h"
#include "platform/screen.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/fake_media.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_effects.h"
#include "player/korvelan_u_pagecmd.h"
#include "player/korvelan_u_pasteimage.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_window.h"
#include "tests/support/test_support.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace korvelan_u;
namespace pic = platform::picture;
namespace colors = pic::colors;
using pic::Bitmap;
using pic::Color;

namespace {

const Color kGrey = Color::Rgb(128, 128, 128);

// JPEG coding changes colours slightly, so pixels from pasted files are compared with a tolerance
// of less than 40 per channel.
bool Near(Color a, Color b) {
  return std::abs(a.r - b.r) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.b - b.b) < 40;
}

class PageCommandTest : public ::testing::Test {
 protected:
  // The screen override and the unit reset come before the form, so that creation sees this screen
  // size and the start values. The hooks come after it, so they record nothing from creation.
  void SetUp() override {
    platform::screen::SetOverride({1000, 800, 96});
    program::ResetAllUnits();
    Form1 = new TForm1();
    Form1->RunFormCreate();
    OnBusyDelay = [this](int ms) { delays.push_back(ms); };
    // Each frame is stored as its own Bitmap, so frames[i] keeps that moment's picture. escAtFrame
    // counts from 1 and is compared with the size of frames: a test that clears frames starts the
    // count again, and -1 never matches.
    OnEffectFrame = [this](pic::Image* img) {
      frames.push_back(img->Picture());
      if (escAtFrame == int(frames.size())) PressEsc();
    };
    folder = testsupport::MakeTempFolder(QStringLiteral("pagecmd"));
    Show.ShowFolder = folder;
    // The page display works in the show folder.
    savedCwd = platform::files::CurrentDir();
    platform::files::SetCurrentDir(folder);
    Page.PageFileName = QStringLiteral("a.jpg");
  }
  void TearDown() override {
    // The key is released while its widget still exists. The hooks capture this and must be gone
    // before the fixture is; after them the current folder, the form, the units and the screen are
    // undone in the reverse order of SetUp.
    if (escWidget) QTest::keyRelease(escWidget.get(), Qt::Key_Escape);
    platform::keys::ResetStates();
    escWidget.reset();
    OnBusyDelay = nullptr;
    OnEffectFrame = nullptr;
    platform::files::SetCurrentDir(savedCwd);
    delete Form1;
    Form1 = nullptr;
    program::ResetAllUnits();
    platform::screen::ClearOverride();
  }
  void PressEsc() {
    // Esc stays down after this call, so later commands of the same test would see it too unless
    // ResetStates is called.
    if (!escWidget) {
      escWidget = std::make_unique<QWidget>();
      escWidget->show();
    }
    QTest::keyPress(escWidget.get(), Qt::Key_Escape);
  }
  // Runs the command of a page parameter list.
  void Run(const QString& params) {
    // The first item, cap in these tests, takes the place of the page name; the command word is
    // the second. The script line is emptied so that a line left by RunPageScript plays no part.
    SplitParamList(params, Page.ParamItems);
    Page.PageScriptLine.clear();
    RunPageCommand();
  }
  Bitmap& Picture() { return Form1->Image1->Picture(); }
  void SetPicture(const Bitmap& b) { Form1->Image1->SetPicture(b); }
  // Left half red, right half blue.
  // Red left of `border` (the middle unless given), blue from there.
  static Bitmap Halves(int w, int h, int border = -1) {
    // Starts all red and recolours from the border on: width 40 with border 10 gives columns 0 to
    // 9 red and 10 to 39 blue.
    Bitmap b(w, h, colors::Red);
    for (int y = 0; y < h; ++y)
      for (int x = border < 0 ? w / 2 : border; x < w; ++x) b.SetPixelAt(x, y, colors::Blue);
    return b;
  }
  void WriteJpeg(const QString& name, const Bitmap& b) {
    ASSERT_TRUE(pic::SaveJpeg(folder + QChar('/') + name, b));
  }

  std::vector<int> delays;
  std::vector<Bitmap> frames;
  int escAtFrame = -1;
  std::unique_ptr<QWidget> escWidget;
  QString folder, savedCwd;
  // The fakes are built with the fixture, before SetUp, and destroyed after TearDown, so they are
  // in place during the form's creation and deletion too.
  platform::dialogs::FakeDialogsScope dialogs_;
  platform::media::FakeMediaScope media_;
};

TEST_F(PageCommandTest, LineDotsWithHalfEvenRoundingAndTheirDelays) {
  SetPicture(Bitmap(20, 5, colors::White));
  // The items are pen width, colour code, start, end, number of steps and delay per dot. The step
  // is 10 / 4 = 2.5, so the dots fall at 2.5, 5, 7.5 and 10 before rounding.
  Run(QStringLiteral("cap,line,1,2,0,0,10,0,4,7"));
  std::vector<int> red;
  for (int x = 0; x < 20; ++x)
    if (Picture().PixelAt(x, 0) == colors::Red) red.push_back(x);
  EXPECT_EQ(red, (std::vector<int>{2, 5, 8, 10})) << "2.5 gives 2, 7.5 gives 8; no dot at x = 0";
  EXPECT_EQ(delays, (std::vector<int>{1000, 7, 7, 7, 7})) << "EffectDelay first, then per dot";
  EXPECT_EQ(Form1->Image1->Canvas().pen.width, 1);
  EXPECT_EQ(Form1->Image1->Canvas().pen.color, colors::Black) << "the pen is left black";
}

TEST_F(PageCommandTest, LineTenStepsAlongTheTopAndColourCodeZeroIsBlack) {
  SetPicture(Bitmap(110, 5, colors::White));
  Run(QStringLiteral("cap,line,1,0,0,0,100,0,10,0"));
  std::vector<int> black;
  for (int x = 0; x < 110; ++x)
    if (Picture().PixelAt(x, 0) == colors::Black) black.push_back(x);
  EXPECT_EQ(black, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
  // Equal ends draw nothing, and a wrong count runs nothing at all (no wait either).
  delays.clear();
  const Bitmap before = Picture();
  // The first command has equal ends and still waits its 1000 ms; the second has seven integers
  // where eight are needed and is dropped before the wait.
  Run(QStringLiteral("cap,line,1,2,5,3,5,3,4,0"));
  Run(QStringLiteral("cap,line,1,2,0,0,10,0,4"));
  EXPECT_EQ(Picture().Image(), before.Image());
  EXPECT_EQ(delays, (std::vector<int>{1000})) << "only the command with eight integers waits";
}

TEST_F(PageCommandTest, RectOutlinesInTheirColours) {
  SetPicture(Bitmap(60, 40, colors::White));
  Run(QStringLiteral("cap,rect,1,2,10,10,30,20"));
  EXPECT_EQ(Picture().PixelAt(10, 10), colors::Red);
  EXPECT_EQ(Picture().PixelAt(29, 19), colors::Red) << "right and bottom exclusive";
  EXPECT_EQ(Picture().PixelAt(20, 10), colors::Red);
  EXPECT_EQ(Picture().PixelAt(20, 15), colors::White) << "only the outline";
  EXPECT_EQ(Picture().PixelAt(30, 20), colors::White);
  Run(QStringLiteral("cap,rect,3,0,40,5,55,35"));
  EXPECT_EQ(Picture().PixelAt(40, 20), colors::Black) << "code 0 with width 3 draws black";
  EXPECT_EQ(Picture().PixelAt(41, 20), colors::Black) << "3 pixels wide";
  EXPECT_EQ(Picture().PixelAt(47, 20), colors::White);
  Run(QStringLiteral("cap,rect,1,1,2,2,8,8"));
  EXPECT_EQ(Picture().PixelAt(2, 2), colors::Yellow);
  EXPECT_EQ(Form1->Image1->Canvas().pen.width, 1);
}

TEST_F(PageCommandTest, TextBoxesByColourCode) {
  struct Case {
    int code;
    Color text, box;
  };
  for (const Case& c :
       {Case{1, colors::Yellow, colors::Black}, Case{2, colors::Red, colors::Black},
        Case{0, colors::Black, colors::White}, Case{7, colors::Black, colors::White}}) {
    SCOPED_TRACE(c.code);
    SetPicture(Bitmap(300, 100, kGrey));
    Run(QStringLiteral("cap,text,20,%1,40,30,HHHH").arg(c.code));
    const QSize extent = Form1->Image1->Canvas().TextExtent(QStringLiteral("HHHH"));
    ASSERT_GT(extent.width(), 10);
    EXPECT_EQ(Picture().PixelAt(37, 27), c.box) << "the wide pen's border outside the text";
    EXPECT_EQ(Picture().PixelAt(40 + extent.width() + 2, 30 + extent.height() / 2), c.box);
    EXPECT_EQ(Picture().PixelAt(30, 20), kGrey) << "more than 4 pixels away";
    // Where the strokes of the letters fall depends on the font, so the text pixels are counted
    // instead of checked at fixed places.
    int textPixels = 0;
    for (int y = 30; y < 30 + extent.height(); ++y)
      for (int x = 40; x < 40 + extent.width(); ++x)
        if (Picture().PixelAt(x, y) == c.text) ++textPixels;
    EXPECT_GT(textPixels, 20) << "the text stands on the box";
  }
  delays.clear();
  const Bitmap before = Picture();
  // The extra 50 makes five integers before the text, one more than the command takes. It is
  // refused before the effect delay, so delays stays empty.
  Run(QStringLiteral("cap,text,20,1,40,30,50,HHHH"));
  EXPECT_EQ(Picture().Image(), before.Image()) << "five integer items do nothing";
  EXPECT_TRUE(delays.empty());
}

TEST_F(PageCommandTest, ZoomInAndBackFrameCountsAndTheFinalPictureIsTheFirst) {
  const Bitmap first = Halves(40, 20, 10);
  SetPicture(first);
  // A negative percent zooms in and back. Steps 0 to 20 make 21 frames each way, and each frame
  // waits 1 ms, a tenth of the step delay of 10.
  Run(QStringLiteral("cap,zoom,-150,20"));
  ASSERT_EQ(frames.size(), 42u) << "21 frames in and 21 back";
  EXPECT_EQ(frames.front().Image(), first.Image());
  // The border at x = 10 lies 10 pixels left of the centre: 1.5 times as far in frame 20.
  EXPECT_EQ(first.PixelAt(7, 10), colors::Red);
  // The centre is x = 20 and the border lies 10 to its left. At 1.5 times that is 15, so the
  // border moves to x = 5: pixel 7 turns blue and pixel 4 stays red.
  EXPECT_EQ(frames[20].PixelAt(7, 10), colors::Blue) << "frame 20 is 1.5 times larger";
  EXPECT_EQ(frames[20].PixelAt(4, 10), colors::Red);
  EXPECT_EQ(Picture().Image(), first.Image()) << "the last frame is the picture again";
  EXPECT_EQ(delays.front(), 1000);
  EXPECT_EQ(std::count(delays.begin(), delays.end(), 1), 42) << "a tenth of the step delay";
  EXPECT_FALSE(Form1->Image3->HasPicture()) << "the scratch pictures are emptied";
  EXPECT_FALSE(Form1->Image4->HasPicture());
}

TEST_F(PageCommandTest, ZoomEscKeepsTheLastFrame) {
  SetPicture(Halves(40, 20));
  // Without Esc the command would make 2 x 11 = 22 frames. The first picture is not put back after
  // Esc, so the page stays at the fifth frame.
  escAtFrame = 5;
  Run(QStringLiteral("cap,zoom,-300,10"));
  ASSERT_EQ(frames.size(), 5u) << "Esc ends the zoom, also its way back";
  EXPECT_EQ(Picture().Image(), frames.back().Image());
}

TEST_F(PageCommandTest, ZoomOutFillsTheMarginAndTooLargeEndsQuietly) {
  SetPicture(Halves(40, 20));
  // A positive percent has no way back: step 0 shows the picture at full size, step 1 at half. The
  // 40 x 20 picture then covers 20 x 10 pixels from 10, 5, so 0, 0 is margin and 15, 10 lies in
  // the red half.
  Run(QStringLiteral("cap,zoom,50,1"));
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(Picture().PixelAt(0, 0), colors::White) << "the margin takes the brush colour";
  EXPECT_EQ(Picture().PixelAt(15, 10), colors::Red);
  frames.clear();
  // Two steps would give three frames. At 2000000 percent the last one would be 40 * 20000 =
  // 800000 pixels wide, so fewer frames must arrive.
  Run(QStringLiteral("cap,zoom,2000000,2"));
  EXPECT_LT(frames.size(), 3u) << "a frame that cannot be made ends the zoom";
}

TEST_F(PageCommandTest, BlobBlockCounts) {
  SetPicture(Halves(200, 100));
  // The mosaic reports one frame more than its block count. The count 5 is replaced by 500, while
  // 50 in the next test is used as it is.
  Run(QStringLiteral("cap,blob,5"));
  EXPECT_EQ(frames.size(), 501u) << "count 5 uses 500";
  frames.clear();
  Run(QStringLiteral("cap,blob,1000"));
  EXPECT_EQ(frames.size(), 1001u);
  frames.clear();
  Show.ImageLarger = true;
  Run(QStringLiteral("cap,blob,100"));
  EXPECT_EQ(frames.size(), 51u) << "halved on a fitted picture";
  frames.clear();
  escAtFrame = 3;
  Run(QStringLiteral("cap,blob,100"));
  EXPECT_EQ(frames.size(), 3u) << "Esc ends the mosaic";
}

TEST_F(PageCommandTest, BlobOnNarrowPicturesStaysInside) {
  // Below 80 pixels the classic effect had no samples (a division by zero); below 20 pixels
  // the blocks have no size: nothing is drawn.
  SetPicture(Bitmap(19, 30, kGrey));
  Run(QStringLiteral("cap,blob,50"));
  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(Picture().PixelAt(5, 5), kGrey);
  // With a single colour in the whole picture, a sample taken from beyond its edge could show up
  // as a different colour.
  SetPicture(Bitmap(40, 30, Color::Rgb(10, 200, 30)));
  Run(QStringLiteral("cap,blob,50"));
  EXPECT_EQ(frames.size(), 51u);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      ASSERT_EQ(Picture().PixelAt(x, y), Color::Rgb(10, 200, 30)) << "only the picture's colour";
}

TEST_F(PageCommandTest, RegionZoomStepsRepeatsAndBack) {
  const Bitmap first = Halves(100, 100);
  SetPicture(first);
  // The items are percent, steps, the region's corners and repeats. Steps 0 to 100 are 101 frames
  // per repeat. A positive percent has no way back, so the region stays zoomed and the picture has
  // to be set again for the next run.
  Run(QStringLiteral("cap,izoom,200,0,10,10,50,50,11"));
  EXPECT_EQ(frames.size(), 202u) << "steps 0 uses 100, repeats 11 uses 2: 2 x 101 frames";
  EXPECT_EQ(std::count(delays.begin(), delays.end(), 10), 202) << "EffectStepDelay per frame";
  EXPECT_EQ(Picture().PixelAt(80, 80), colors::Blue) << "outside the region nothing changes";
  frames.clear();
  SetPicture(first);
  Run(QStringLiteral("cap,izoom,-200,5,60,60,20,20,3"));
  EXPECT_EQ(frames.size(), 36u) << "reversed corners; 3 repeats of 6 frames in and 6 back";
  EXPECT_EQ(Picture().Image(), first.Image()) << "each repeat ends at scale 1";
  // The border at x = 50 lies 10 pixels right of the region's centre: 20 pixels at scale 2.
  EXPECT_EQ(first.PixelAt(55, 40), colors::Blue);
  // Index 5 is the last frame of the first way in, at scale 2. The region's centre is x = 40, so
  // the border moves from 50 to 60: 55 shows red, and 65 lies outside the region of 20 to 60.
  EXPECT_EQ(frames[5].PixelAt(55, 40), colors::Red) << "the region was zoomed";
  EXPECT_EQ(frames[5].PixelAt(65, 40), colors::Blue) << "outside the region";
}

TEST_F(PageCommandTest, RegionZoomEscAfterARepeatEmptyRegionAndCappedPercent) {
  SetPicture(Halves(100, 100));
  // Esc goes down at frame 2, but the region zoom acts on it only between repeats, so the 6 frames
  // of the first repeat are finished.
  escAtFrame = 2;
  Run(QStringLiteral("cap,izoom,200,5,10,10,50,50,3"));
  EXPECT_EQ(frames.size(), 6u) << "Esc ends the command after the repeat";
  // Esc is still down from the run above and would end the next commands early. escAtFrame is
  // switched off as well, since the cleared frames could reach 2 again.
  platform::keys::ResetStates();
  escAtFrame = -1;
  frames.clear();
  Run(QStringLiteral("cap,izoom,200,5,10,10,10,50,1"));
  EXPECT_TRUE(frames.empty()) << "a region without width does nothing";
  Run(QStringLiteral("cap,izoom,200,5,200,200,300,300,1"));
  EXPECT_TRUE(frames.empty()) << "a region outside the picture does nothing";
  Run(QStringLiteral("cap,izoom,100000,1,0,0,100,100,1"));
  EXPECT_EQ(frames.size(), 2u) << "the percent is capped at 1000: both frames are drawn";
}

TEST_F(PageCommandTest, PipFramesWhiteBlackAndTransparent) {
  // A 64 x 32 picture: white with a blue block in the middle (white at the lower left, far
  // enough from the block for the JPEG to keep it pure white).
  Bitmap spot(64, 32, colors::White);
  for (int y = 8; y < 24; ++y)
    for (int x = 24; x < 40; ++x) spot.SetPixelAt(x, y, colors::Blue);
  WriteJpeg(QStringLiteral("spot.jpg"), spot);
  SetPicture(Bitmap(200, 200, kGrey));
  // The items are width, frame, delay in seconds, position and file. Pasted at 10, 10, the blue
  // block covers 34 to 49 across and 18 to 33 down, so 42, 26 is its middle.
  Run(QStringLiteral("cap,pip,64,3,0,10,10,spot.jpg"));
  EXPECT_EQ(Picture().PixelAt(10, 10), colors::White) << "a white frame of width 3";
  EXPECT_EQ(Picture().PixelAt(40, 11), colors::White);
  EXPECT_TRUE(Near(Picture().PixelAt(42, 26), colors::Blue)) << "64 x 32 pasted";
  EXPECT_TRUE(Near(Picture().PixelAt(20, 15), colors::White)) << "opaque with a frame";
  EXPECT_EQ(Picture().PixelAt(42, 43), kGrey);
  SetPicture(Bitmap(200, 200, kGrey));
  Run(QStringLiteral("cap,pip,64,-2,0,10,10,spot.jpg"));
  EXPECT_EQ(Picture().PixelAt(10, 26), colors::Black) << "a black frame for frame -2";
  EXPECT_TRUE(Near(Picture().PixelAt(42, 26), colors::Blue));
  SetPicture(Bitmap(200, 200, kGrey));
  Run(QStringLiteral("cap,pip,64,0,0,10,10,spot.jpg"));
  // 12, 38 is the file's pixel 2, 28, near its lower left corner. With frame 0 that corner's
  // colour is treated as transparent, so the grey picture shows through.
  EXPECT_EQ(Picture().PixelAt(12, 38), kGrey) << "transparent: the lower-left colour stays out";
  EXPECT_TRUE(Near(Picture().PixelAt(42, 26), colors::Blue));
  EXPECT_EQ(Picture().PixelAt(10, 10), kGrey) << "no frame";
  EXPECT_EQ(Form1->Image1->Canvas().pen.width, 1);
  const Bitmap before = Picture();
  Run(QStringLiteral("cap,pip,0,0,0,10,10,spot.jpg"));
  EXPECT_EQ(Picture().Image(), before.Image()) << "no width: nothing";
}

TEST_F(PageCommandTest, PipPastesFromTheShowFolderIntoItsOwnPicture) {
  WriteJpeg(QStringLiteral("Bild.jpg"), Bitmap(32, 16, colors::Lime));
  SetPicture(Bitmap(200, 200, kGrey));
  // The size of 7 x 5 would change if the pasted file were loaded into the page's own picture
  // object.
  Page.PageJpeg = Bitmap(7, 5, colors::Red);
  Run(QStringLiteral("cap,pip,64,2,0,20,30,bild.jpg"));
  EXPECT_TRUE(Near(Picture().PixelAt(50, 45), colors::Lime)) << "found without regard to case";
  EXPECT_EQ(Picture().PixelAt(20, 30), colors::White);
  EXPECT_EQ(Picture().PixelAt(100, 100), kGrey);
  EXPECT_EQ(Page.PageJpeg.Width(), 7) << "the page's picture object keeps the page's picture";
  EXPECT_EQ(delays, (std::vector<int>{1000}));
  // A delay item waits its seconds; a chess show skips the effect delay.
  delays.clear();
  Run(QStringLiteral("cap,pip,64,2,3,20,30,bild.jpg"));
  EXPECT_EQ(delays, (std::vector<int>{1000, 3000}));
  delays.clear();
  Show.ChessMode = true;
  PasteImageAt(64, -1, 0, 100, 100, QStringLiteral("bild.jpg"));
  EXPECT_TRUE(delays.empty()) << "no effect delay in chess shows";
  EXPECT_EQ(Picture().PixelAt(100, 110), colors::Black);
}

TEST_F(PageCommandTest, PipRefusesMissingFilesAndPaths) {
  WriteJpeg(QStringLiteral("bild.jpg"), Bitmap(32, 16, colors::Lime));
  testsupport::WriteFile(folder + QStringLiteral("/kaputt.jpg"), QByteArray("no picture"));
  SetPicture(Bitmap(200, 200, kGrey));
  const Bitmap before = Picture();
  for (const char* name : {"fehlt.jpg", "kaputt.jpg", "../pagecmd/bild.jpg", "/tmp/bild.jpg"}) {
    SCOPED_TRACE(name);
    Run(QStringLiteral("cap,pip,64,2,0,20,30,") + QString::fromLatin1(name));
    EXPECT_EQ(Picture().Image(), before.Image()) << "nothing is drawn";
  }
  PasteImageAt(64, 2, 0, 20, 30, QStringLiteral("fehlt.jpg"));
  EXPECT_EQ(Picture().Image(), before.Image());
}

TEST_F(PageCommandTest, ScMakesAnExistingFileTheBackgroundSound) {
  ASSERT_FALSE(Show.BackSoundPresent);
  Run(QStringLiteral("cap,sc,fehlt.mp3"));
  EXPECT_EQ(PageCommands.BackSoundName, QStringLiteral("fehlt.mp3"));
  EXPECT_EQ(media_.player(), nullptr) << "a missing file plays nothing";
  testsupport::WriteFile(folder + QStringLiteral("/musik.mp3"), QByteArray("ID3"));
  Run(QStringLiteral("cap,sc,Musik.mp3"));
  EXPECT_EQ(PageCommands.BackSoundName, QStringLiteral("Musik.mp3"));
  EXPECT_TRUE(Show.BackSoundPresent) << "the file stays the background sound";
  ASSERT_NE(media_.player(), nullptr);
  // BackSoundName keeps the spelling of the command, while the player's calls have the spelling of
  // the file on disk. contains is case-sensitive, so Musik.mp3 would not match here.
  EXPECT_TRUE(media_.player()->calls.join(QChar('|')).contains(QStringLiteral("musik.mp3")))
      << media_.player()->calls.join(QChar('|')).toStdString();
}

TEST_F(PageCommandTest, ScRefusesPaths) {
  testsupport::WriteFile(folder + QStringLiteral("/musik.mp3"), QByteArray("ID3"));
  Run(QStringLiteral("cap,sc,../pagecmd/musik.mp3"));
  EXPECT_FALSE(Show.BackSoundPresent);
  EXPECT_EQ(media_.player(), nullptr);
}

TEST_F(PageCommandTest, TimeZeroMakesTheFollowingCommandsStartAtOnce) {
  SetPicture(Bitmap(40, 40, colors::White));
  Run(QStringLiteral("cap,time,0"));
  EXPECT_EQ(Effects.EffectDelay, 0);
  EXPECT_TRUE(delays.empty()) << "time itself does not wait";
  Run(QStringLiteral("cap,rect,1,2,1,1,9,9"));
  // The wait is still requested, with 0 ms: the hook is called, so the list has one entry instead
  // of none.
  EXPECT_EQ(delays, (std::vector<int>{0}));
  EXPECT_EQ(Picture().PixelAt(1, 1), colors::Red);
  Run(QStringLiteral("cap,time,-5"));
  EXPECT_EQ(Effects.EffectDelay, -5) << "no range check";
}

TEST_F(PageCommandTest, GcWordAndTheSlideShowTimer) {
  SetPicture(Bitmap(40, 40, colors::White));
  Show.TransitionOn = Show.TransitionDone = true;
  Run(QStringLiteral("cap,gc,1,5"));
  EXPECT_FALSE(Show.TransitionDone) << "a page with a command shows no transition";
  EXPECT_TRUE(delays.empty());
  Show.SlideShowOn = true;
  Form1->Timer1->SetInterval(3000);
  Form1->Timer1->SetEnabled(true);
  Run(QStringLiteral("cap,gc,1,5"));
  EXPECT_TRUE(Form1->Timer1->Enabled()) << "gc runs nothing";
  Run(QStringLiteral("cap,rect,1,2,1,1,9,9"));
  EXPECT_FALSE(Form1->Timer1->Enabled()) << "the command stops the slide-show timer";
  Show.SlideShowOn = false;
}

TEST_F(PageCommandTest, PageScriptRunsTheFirstOccurrenceSection) {
  SetPicture(Bitmap(40, 40, colors::White));
  Form1->Memo1->SetText(
      QStringLiteral("#10\r\ntime,0\r\nrect,1,2,0,0,5,5\r\n#1\r\nrect,1,1,20,20,30,30\r\n#"));
  // PageIndex counts from 0, so this is page 1 and its marker is #1. The search finds those
  // characters first in #10, which is why the first section runs; it ends at the next #.
  Show.PageIndex = 0;
  RunPageScript();
  EXPECT_EQ(Picture().PixelAt(0, 0), colors::Red) << "page 1 runs the section of #10";
  EXPECT_EQ(Picture().PixelAt(20, 20), colors::White);
  EXPECT_EQ(delays, (std::vector<int>{0})) << "time 0, then the rect at once";
  EXPECT_EQ(Form1->Memo3->Lines(), QStringList({"time,0", "rect,1,2,0,0,5,5"}));
  EXPECT_EQ(Page.PageScriptLine, QStringLiteral("a.jpg,rect,1,2,0,0,5,5"));
  Show.PageIndex = 9;
  // The first run left the delay at 0. Setting it back to 1000 makes the single 0 in delays prove
  // that time,0 ran again.
  Effects.EffectDelay = 1000;
  delays.clear();
  RunPageScript();
  EXPECT_EQ(delays, (std::vector<int>{0})) << "page 10 runs the same section";
}

TEST_F(PageCommandTest, PageScriptWithoutItsMarkerRunsTheStartOfTheFile) {
  SetPicture(Bitmap(40, 40, colors::White));
  Form1->Memo1->SetText(QStringLiteral("Kopf\r\nrect,1,2,0,0,5,5\r\n#7\r\nblob,10\r\n#"));
  // Page 3 has no marker #3, so the lines from the start up to the first # run. Kopf is no command
  // and draws nothing.
  Show.PageIndex = 2;
  RunPageScript();
  EXPECT_EQ(Picture().PixelAt(0, 0), colors::Red);
  EXPECT_TRUE(frames.empty()) << "the section of #7 is not run";
}

TEST_F(PageCommandTest, SearchSectionIntoMemo5) {
  Form1->Memo4->SetText(
      QStringLiteral("#1\r\n1,2,3,4\r\n#2\r\n10,20,30,40\r\n50,60,70,80\r\n#\r\n"));
  Show.PageIndex = 1;
  LoadSearchSection();
  EXPECT_EQ(Form1->Memo5->Lines(), QStringList({"10,20,30,40", "50,60,70,80"}));
  Show.PageIndex = 0;
  // The second call must replace the lines of page 2, not add to them.
  LoadSearchSection();
  EXPECT_EQ(Form1->Memo5->Lines(), QStringList({"1,2,3,4"}));
}

}  // namespace
