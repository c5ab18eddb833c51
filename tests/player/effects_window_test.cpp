// Transitions, colour effects, the brightness and contrast panel and the saving of the adjusted
// picture on the main window's image controls. Frames are watched through OnTransitionFrame
// (the offscreen platform paints nothing).
#include "app/program.h"
#include "formula/ftools_u.h"
#include "mathscript/tedit_u.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/picture/jpeg.h"
#include "platform/screen.h"
#include "platform/testing/fake_dialogs.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_effects.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_startup.h"
#include "tests/support/test_support.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <vector>

using namespace korvelan_u;
namespace pic = platform::picture;
namespace files = platform::files;
using pic::Bitmap;
using pic::Color;

namespace {

// Every test gets a fresh form on a faked screen of 1000 x 800 pixels. A test puts the new picture
// on Image2 and the old one on Image1, runs a transition or effect, and then reads the pictures
// that OnTransitionFrame collected along the way. The list of frames grows until a test clears it,
// so a test that runs several transitions and checks the count empties it before each one. Show,
// Page, Effects and Startup are global state that the tests set directly and that is reset around
// each test.
class EffectsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The screen override and the reset come before the form is made, so that RunFormCreate runs
    // with this test's screen and with units in their starting state.
    platform::screen::SetOverride({1000, 800, 96});
    program::ResetAllUnits();
    Form1 = new TForm1();
    Form1->RunFormCreate();
    Effects.EffectDelay = 0;
    // The hook is global and captures this fixture, so it must not outlive it; TearDown clears it.
    // It stores the picture at each frame together with the timer state at that same moment.
    OnTransitionFrame = [this](pic::Image* img) {
      frames.push_back(img->Picture());
      timerDuringFrames.push_back(Form1->Timer1->Enabled());
    };
  }
  // Undone in a fixed order: first the hook that points into this object, then the form, then the
  // units, and the screen override last.
  void TearDown() override {
    OnTransitionFrame = nullptr;
    delete Form1;
    Form1 = nullptr;
    program::ResetAllUnits();
    platform::screen::ClearOverride();
  }
  // Image2 (the new picture) red, Image1 (the shown one) black, both w x h.
  void Pictures(int w, int h, Color newC = pic::colors::Red, Color oldC = pic::colors::Black) {
    Form1->Image2->SetPicture(Bitmap(w, h, newC));
    Form1->Image1->SetPicture(Bitmap(w, h, oldC));
  }
  // The first red column of a frame's top row (-1 when none) and the last one.
  static std::pair<int, int> RedColumns(const Bitmap& b, int y = 0) {
    // The whole row is walked: first keeps the earliest hit and last moves on with each later one.
    // Both column numbers are inclusive, so a 30 pixel wide strip at the left edge gives {0, 29}.
    // Only the ends are reported, not whether the columns between them are red.
    int first = -1, last = -1;
    for (int x = 0; x < b.Width(); ++x)
      if (b.PixelAt(x, y) == pic::colors::Red) {
        if (first < 0) first = x;
        last = x;
      }
    return {first, last};
  }
  // Counts the unbroken run of red rows in column 0 from the chosen edge and stops at the first
  // row of another colour. With the lower 40 of 100 rows red, it gives 40 from the bottom and 0
  // from the top.
  static int RedRows(const Bitmap& b, bool fromTop) {
    int n = 0;
    for (int i = 0; i < b.Height(); ++i) {
      const int y = fromTop ? i : b.Height() - 1 - i;
      if (b.PixelAt(0, y) != pic::colors::Red) break;
      ++n;
    }
    return n;
  }

  std::vector<Bitmap> frames;
  // Runs in step with frames only until a test clears frames; the tests here do not clear this
  // list.
  std::vector<bool> timerDuringFrames;
  // As a member it exists before SetUp and until after TearDown. Tests queue answers in it before
  // the click that asks, and read the shown boxes from its records afterwards.
  platform::dialogs::FakeDialogsScope dialogs_;
};

}  // namespace

TEST_F(EffectsWindowTest, WipeStepOnThisScreen) {
  struct Case {
    int screenW, factor, expected;
  };
  // The expected steps fit speed * width / 1700 * factor, rounded at the end: 5 * 1920 / 1700 =
  // 5.6 gives 6, and with factor 2 it is 11.3 and gives 11. Rounding before the factor would give
  // 12.
  const Case cases[] = {{1920, 1, 6}, {1700, 1, 5}, {1920, 2, 11}};
  for (const Case& c : cases) {
    platform::screen::SetOverride({c.screenW, 1080, 96});
    Effects.WipeStepFactor = c.factor;
    EXPECT_EQ(CurrentWipeStep(5), c.expected) << c.screenW << " factor " << c.factor;
  }
}

TEST_F(EffectsWindowTest, WipeLeftToRightGrowsFromTheLeftEdgeToTheFullPicture) {
  Pictures(100, 10);
  WipeLeftToRight(Form1->Image2, Form1->Image1, 30);  // step 30 on a 1000-pixel screen
  // The wipe goes on until its edge has passed the picture's width, so 100 columns at step 30 need
  // four frames and the last one is cut off at column 99.
  ASSERT_EQ(frames.size(), 4u) << "x = 30, 60, 90, 120";
  EXPECT_EQ(RedColumns(frames[0]), std::make_pair(0, 29));
  EXPECT_EQ(RedColumns(frames[2]), std::make_pair(0, 89));
  EXPECT_EQ(RedColumns(frames[3]), std::make_pair(0, 99)) << "the last frame is the new picture";
  EXPECT_EQ(Form1->Image1->size(), QSize(100, 10));
}

TEST_F(EffectsWindowTest, WipeRightToLeftAndTheVerticalWipes) {
  Pictures(100, 10);
  // Here the edge counts down from the width: the first frame has x = 100 - 30 = 70, so columns 70
  // to 99 are new.
  WipeRightToLeft(Form1->Image2, Form1->Image1, 30);
  ASSERT_EQ(frames.size(), 4u) << "x = 70, 40, 10, -20";
  EXPECT_EQ(RedColumns(frames[0]), std::make_pair(70, 99));
  EXPECT_EQ(RedColumns(frames[3]), std::make_pair(0, 99));
  frames.clear();
  // The pictures are set again because the wipe before left Image1 completely red; without this
  // every row would be red from the first frame. The tall format gives the vertical wipes 100 rows
  // to cross.
  Pictures(10, 100);
  WipeTopToBottom(Form1->Image2, Form1->Image1, 40);
  ASSERT_EQ(frames.size(), 3u) << "y = 40, 80, 120";
  EXPECT_EQ(RedRows(frames[0], true), 40);
  EXPECT_EQ(RedRows(frames[2], true), 100);
  frames.clear();
  Pictures(10, 100);
  WipeBottomToTop(Form1->Image2, Form1->Image1, 40);
  ASSERT_EQ(frames.size(), 3u) << "y = 60, 20, -20";
  EXPECT_EQ(RedRows(frames[0], false), 40);
  // No red at the top in the first frame shows that the strip grows from the bottom edge.
  EXPECT_EQ(RedRows(frames[0], true), 0);
  EXPECT_EQ(RedRows(frames[2], false), 100);
}

TEST_F(EffectsWindowTest, SpeedZeroOrNegativeStillEndsTheWipe) {
  // A step of 0 would never reach the far edge and a negative one would move away from it, so both
  // have to count as step 1.
  for (int speed : {0, -7}) {
    frames.clear();
    Pictures(50, 4);
    WipeLeftToRight(Form1->Image2, Form1->Image1, speed);
    EXPECT_EQ(frames.size(), 50u) << "step 1: one frame per column, speed " << speed;
    EXPECT_EQ(RedColumns(frames.back()), std::make_pair(0, 49));
  }
}

TEST_F(EffectsWindowTest, AlternatingWipesByPageParity) {
  struct Case {
    int pageIndex;
    bool horizontal;
    const char* expected;
  };
  // PageIndex counts from 0 while parity goes by the page number, so index 0 is page 1 and odd.
  const Case cases[] = {
      {0, true, "left"},     // page 1 odd: from the left
      {1, true, "right"},    // page 2 even: from the right
      {0, false, "bottom"},  // page 1 odd: from the bottom
      {1, false, "top"},     // page 2 even: from the top
  };
  // The alternating wipes take no arguments. The speed is kept small against the 60 pixel picture,
  // so that the first frame covers only a strip at one edge.
  Page.TransitionSpeed = 9;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    frames.clear();
    Show.PageIndex = c.pageIndex;
    Pictures(60, 60);
    if (c.horizontal)
      WipeHorizontalAlternate();
    else
      WipeVerticalAlternate();
    ASSERT_FALSE(frames.empty());
    // Only the first frame tells the direction; in the last one all edges are red and none of the
    // conditions below would match.
    const Bitmap& first = frames.front();
    QString from;
    // The probes lie in the middle of each edge. In the first frame of a vertical wipe neither (0,
    // 30) nor (59, 30) is red yet, so the two side checks leave the text empty.
    if (first.PixelAt(0, 30) == pic::colors::Red && first.PixelAt(59, 30) != pic::colors::Red)
      from = "left";
    if (first.PixelAt(59, 30) == pic::colors::Red && first.PixelAt(0, 30) != pic::colors::Red)
      from = "right";
    // A horizontal wipe colours (30, 0) and (30, 59) alike, so these two checks concern the
    // vertical cases; the choice on c.horizontal keeps a side found before.
    if (first.PixelAt(30, 0) == pic::colors::Red && first.PixelAt(30, 59) != pic::colors::Red)
      from = c.horizontal ? from : "top";
    if (first.PixelAt(30, 59) == pic::colors::Red && first.PixelAt(30, 0) != pic::colors::Red)
      from = c.horizontal ? from : "bottom";
    EXPECT_EQ(from, c.expected);
  }
}

TEST_F(EffectsWindowTest, TheSlideShowTimerIsOffWhileATransitionRuns) {
  Show.SlideShowOn = true;
  Form1->Timer1->SetInterval(3000);
  Form1->Timer1->SetEnabled(true);
  // Needed for the cross fade only: without an earlier transition page it would deliver no frames.
  // The wipes in the other tests run without these flags.
  Show.TransitionOn = Show.TransitionDone = true;
  Pictures(40, 30);
  WipeLeftToRight(Form1->Image2, Form1->Image1, 9);
  CrossFade(16, 40, 30);
  // Guards the loop below, which would pass without checking anything if no frame had been
  // delivered.
  ASSERT_FALSE(timerDuringFrames.empty());
  for (bool on : timerDuringFrames) EXPECT_FALSE(on);
  EXPECT_TRUE(Form1->Timer1->Enabled()) << "on again afterwards";
  // Second half: neither the slide show nor the timer is on, and a wipe must leave the timer off
  // instead of switching it on at its end.
  Show.SlideShowOn = false;
  Form1->Timer1->SetEnabled(false);
  frames.clear();
  WipeLeftToRight(Form1->Image2, Form1->Image1, 9);
  EXPECT_FALSE(Form1->Timer1->Enabled()) << "without a slide show the timer is not switched on";
}

TEST_F(EffectsWindowTest, CrossFadeSixteenStepsOnTheShownPicture) {
  Show.TransitionOn = Show.TransitionDone = true;
  Pictures(40, 30, Color::Rgb(20, 40, 60), Color::Rgb(200, 100, 50));
  CrossFade(16, 40, 30);
  // Sixteen steps give 17 frames, because the untouched old picture is delivered as frame 0 and
  // the complete new one as frame 16.
  ASSERT_EQ(frames.size(), 17u);
  EXPECT_EQ(frames.front().PixelAt(39, 29), Color::Rgb(200, 100, 50));
  // Frame 8 of 16 is the exact middle: (200 + 20) / 2 = 110, (100 + 40) / 2 = 70, (50 + 60) / 2 =
  // 55.
  EXPECT_EQ(frames[8].PixelAt(0, 0), Color::Rgb(110, 70, 55));
  EXPECT_EQ(frames.back().PixelAt(20, 15), Color::Rgb(20, 40, 60));
  // On the 1000 x 800 screen: (1000 - 40) / 2 = 480 and (800 - 30) / 2 = 385.
  EXPECT_EQ(Form1->Image1->geometry(), QRect(480, 385, 40, 30)) << "centred on the screen";
}

TEST_F(EffectsWindowTest, CrossFadeFromASmallerPictureFadesFromBlackOutsideIt) {
  Show.TransitionOn = Show.TransitionDone = true;
  // Both pictures are white, so black in a frame can come only from the padding. A stretched old
  // picture would be white at (30, 20) as well.
  Form1->Image1->SetPicture(Bitmap(20, 15, pic::colors::White));
  Form1->Image2->SetPicture(Bitmap(40, 30, pic::colors::White));
  CrossFade(16, 40, 30);
  ASSERT_EQ(frames.size(), 17u);
  EXPECT_EQ(frames.front().PixelAt(10, 10), pic::colors::White);
  EXPECT_EQ(frames.front().PixelAt(30, 20), pic::colors::Black) << "padded with black";
  EXPECT_EQ(frames.back().PixelAt(30, 20), pic::colors::White);
}

TEST_F(EffectsWindowTest, FadesNeedStepsAndAnEarlierTransitionPage) {
  struct Case {
    bool on, done;
    int n;
    size_t frames;
    const char* why;
  };
  // A fade that is refused delivers no frame at all, not even the starting picture. All three
  // fades have to follow the same rule, so each case runs them one after the other with an emptied
  // list.
  const Case cases[] = {
      {true, true, 16, 17, "n + 1 frames"},
      {true, false, 16, 0, "the first transition page of a run is not faded"},
      {true, true, 0, 0, "no steps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Show.TransitionOn = c.on;
    Show.TransitionDone = c.done;
    frames.clear();
    Pictures(8, 8);
    CrossFade(c.n, 8, 8);
    EXPECT_EQ(frames.size(), c.frames);
    frames.clear();
    FadeOutImage(Form1->Image1, c.n);
    EXPECT_EQ(frames.size(), c.frames);
    frames.clear();
    // The step count stands between width and height here, while CrossFade takes it first.
    FadeInImage(Form1->Image2, Form1->Image1, 8, c.n, 8);
    EXPECT_EQ(frames.size(), c.frames);
  }
}

TEST_F(EffectsWindowTest, FadeOutToBlackThenFadeInTheNewPicture) {
  Show.TransitionOn = Show.TransitionDone = true;
  // FadeOutImage gets no size as an argument, so the transition size is set to that of the picture
  // before the call.
  Startup.TransitionW = 6;
  Startup.TransitionH = 4;
  Form1->Image1->SetPicture(Bitmap(6, 4, Color::Rgb(200, 201, 7)));
  FadeOutImage(Form1->Image1, 4);
  ASSERT_EQ(frames.size(), 5u);
  // Each channel is scaled by the steps left and cut off, not rounded: 201 * 3 / 4 = 150.75 gives
  // 150, and 7 / 4 = 1.75 gives 1.
  const Color out[] = {Color::Rgb(200, 201, 7), Color::Rgb(150, 150, 5), Color::Rgb(100, 100, 3),
                       Color::Rgb(50, 50, 1), Color::Rgb(0, 0, 0)};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(frames[i].PixelAt(5, 3), out[i]) << i;
  frames.clear();
  Form1->Image2->SetPicture(Bitmap(6, 4, Color::Rgb(100, 40, 255)));
  FadeInImage(Form1->Image2, Form1->Image1, 6, 4, 4);
  ASSERT_EQ(frames.size(), 5u);
  EXPECT_EQ(frames[0].PixelAt(0, 0), Color::Rgb(0, 0, 0));
  // One of four steps, cut off in the same way: 255 / 4 = 63.75 gives 63.
  EXPECT_EQ(frames[1].PixelAt(0, 0), Color::Rgb(25, 10, 63));
  EXPECT_EQ(frames[4].PixelAt(0, 0), Color::Rgb(100, 40, 255));
}

TEST_F(EffectsWindowTest, ColourEffectAnimationRoundsAndRefusals) {
  struct Case {
    int effect, step, total, rounds;
    Color expected;
    const char* why;
  };
  const Color start = Color::Rgb(100, 100, 100);
  // The number of rounds is total divided by step, cut off: 50 / 10 = 5, but 5 / 10 = 0. Valid are
  // effects 1 to 12, steps 1 to 10 and at most 255 rounds; anything else returns 0 and leaves the
  // picture alone. In the contrast case 100 lies 28 below 128, which grows by 5 % to 29.4 and
  // rounds to 29, so the result is 128 - 29 = 99.
  const Case cases[] = {
      {1, 10, 50, 5, Color::Rgb(150, 150, 150), "brighter 5 times by 10"},
      {1, 10, 5, 0, start, "total below the step: 0 rounds, nothing"},
      {1, 0, 50, 0, start, "step 0 is refused before it divides"},
      {1, -2, 50, 0, start, "negative step"},
      {1, 11, 50, 0, start, "step above 10"},
      {0, 5, 50, 0, start, "effect 0"},
      {13, 5, 50, 0, start, "effect 13"},
      {1, 10, 2560, 0, start, "256 rounds are too many"},
      {2, 1, 255, 255, Color::Rgb(0, 0, 0), "255 rounds darker by 1, held at 0"},
      {5, 10, 20, 2, Color::Rgb(120, 80, 80), "redder"},
      {10, 3, 9, 3, Color::Rgb(109, 109, 91), "yellow"},
      {3, 5, 5, 1, Color::Rgb(99, 99, 99), "more contrast once: Round(-29.4)+128"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Set anew for each case, since the effect changes the picture in place.
    Form1->Image1->SetPicture(Bitmap(3, 3, start));
    EXPECT_EQ(ColourEffectAnimation(Form1->Image1, c.effect, c.step, 0, c.total), c.rounds);
    EXPECT_EQ(Form1->Image1->Picture().PixelAt(2, 2), c.expected);
  }
}

TEST_F(EffectsWindowTest, GreyAndInvertEffectsWorkOnImage1Once) {
  Form1->Image1->SetPicture(Bitmap(2, 2, Color::Rgb(10, 20, 30)));
  Form1->Image2->SetPicture(Bitmap(2, 2, Color::Rgb(10, 20, 30)));
  // Effects 11 and 12 run once whatever step and total say; 50 / 5 would be 10 rounds, and
  // inverting an even number of times would give the old picture back.
  EXPECT_EQ(ColourEffectAnimation(Form1->Image2, 11, 5, 0, 50), 1);
  EXPECT_EQ(Form1->Image1->Picture().PixelAt(0, 0), Color::Rgb(245, 235, 225));
  EXPECT_EQ(Form1->Image2->Picture().PixelAt(0, 0), Color::Rgb(10, 20, 30)) << "not the argument";
  EXPECT_EQ(ColourEffectAnimation(Form1->Image1, 12, 5, 0, 50), 1);
  // Works on the inverted picture. The value fits the usual weighted grey, 0.299 * 245 + 0.587 *
  // 235 + 0.114 * 225 = 236.85, cut off; the plain mean would be 235.
  EXPECT_EQ(Form1->Image1->Picture().PixelAt(0, 0), Color::Rgb(236, 236, 236));
  EXPECT_TRUE(Form1->Image2->Stretch()) << "the image is stretched to its size";
}

TEST_F(EffectsWindowTest, BrightnessAndContrastPanel) {
  // Shown first, so that the check for a hidden panel further down says something about
  // Label22Click.
  Form1->Panel2->show();
  Form1->Image1->SetPicture(Bitmap(2, 2, Color::Rgb(100, 158, 253)));
  Form1->Label15Click();
  Form1->Label15Click();
  EXPECT_EQ(Form1->Label14->text(), "2");
  // One click adds 5 to each channel and Label14 counts the clicks. Blue would be 263 after two
  // clicks and is held at 255, which is why the click back ends at 250 and not at 258.
  EXPECT_EQ(Form1->Image1->Picture().PixelAt(1, 1), Color::Rgb(110, 168, 255));
  Form1->Label16Click();
  EXPECT_EQ(Form1->Label14->text(), "1");
  EXPECT_EQ(Form1->Image1->Picture().PixelAt(1, 1), Color::Rgb(105, 163, 250))
      << "the clamped blue lost its 3";
  // A new picture does not touch the counters: Label14 stays at 1 until the panel is closed.
  Form1->Image1->SetPicture(Bitmap(2, 2, Color::Rgb(0, 158, 200)));
  Form1->Label19Click();
  EXPECT_EQ(Form1->Label18->text(), "1");
  // Contrast widens the distance from 128 by about 5 %: 200 lies 72 above, which becomes 75.6,
  // rounds to 76 and gives 204. The 0 would fall below the range and is held at 0.
  EXPECT_EQ(Form1->Image1->Picture().PixelAt(0, 0), Color::Rgb(0, 159, 204));
  Form1->Label20Click();
  Form1->Label20Click();
  EXPECT_EQ(Form1->Label18->text(), "-1");
  // Closing the panel sets both counters back to 0, so the next use starts counting afresh.
  Form1->Label22Click();
  EXPECT_EQ(Form1->Label14->text(), "0");
  EXPECT_EQ(Form1->Label18->text(), "0");
  EXPECT_TRUE(Form1->Panel2->isHidden());
  const struct {
    QLabel* label;
    const char* text;
  } texts[] = {{Form1->Label15, "[<+>]"},       {Form1->Label16, "[<->]"},
               {Form1->Label19, "[<+>]"},       {Form1->Label20, "[<->]"},
               {Form1->Label21, "[Speichern]"}, {Form1->Label22, "[Exit]"}};
  for (const auto& t : texts) EXPECT_EQ(t.label->text(), t.text);
  EXPECT_EQ(Form1->Label14->parentWidget(), Form1->Panel2);
}

namespace {

// A show folder holding bild1.jpg, shown on Image1 as its own picture page.
class SaveJpegTest : public EffectsWindowTest {
 protected:
  // The base SetUp has to run first, because it resets the units and would wipe the show and page
  // values set here. A failed ASSERT in SetUp also keeps the test body from running.
  void SetUp() override {
    EffectsWindowTest::SetUp();
    Show.ShowFolder = testsupport::MakeTempFolder(QStringLiteral("save"));
    path = files::JoinPath(Show.ShowFolder, QStringLiteral("bild1.jpg"));
    ASSERT_TRUE(pic::SaveJpeg(path, Bitmap(32, 16, Color::Rgb(100, 100, 100))));
    before = testsupport::ReadFile(path);
    Show.ShowActive = true;
    Page.PageFileName = Page.PageJpegName = QStringLiteral("bild1.jpg");
    ASSERT_TRUE(Form1->Image1->LoadJpeg(path));
    // Brightens the picture on screen from 100 to 160 while the file keeps 100, so that a save can
    // be told from no save.
    AdjustImagePixels(Form1->Image1, false, false, 0, 60, 60, 60);
  }
  QString path;
  QByteArray before;
};

}  // namespace

TEST_F(SaveJpegTest, YesSavesAtQuality90) {
  const QString root = testsupport::MakeTempFolder(QStringLiteral("data"));
  // The test creates only the root folder, not DATACOPY itself.
  ftools_u::Folders.DataCopyDir = files::JoinPath(root, QStringLiteral("DATACOPY"));
  const QString copy = files::JoinPath(ftools_u::Folders.DataCopyDir, QStringLiteral("bild1.jpg"));
  // Queued before the click, because the question is asked and answered inside Label21Click.
  dialogs_->answers.push_back(platform::dialogs::Answer::Yes);
  Form1->Label21Click();
  ASSERT_EQ(dialogs_->records.size(), 2u);
  EXPECT_EQ(dialogs_->records[0].kind, "box");
  EXPECT_EQ(dialogs_->records[0].caption, "Frage");
  EXPECT_EQ(dialogs_->records[0].text, "\"bild1.jpg\"  wirklich speichern ?     ");
  EXPECT_EQ(dialogs_->records[1].kind, "message");
  EXPECT_EQ(dialogs_->records[1].text, " \"bild1.jpg\" gespeichert ...\rKopie: " + copy)
      << "the message says where the copy that outlives the show went";
  const QByteArray after = testsupport::ReadFile(path);
  EXPECT_EQ(testsupport::ReadFile(copy), after) << "the copy in DATACOPY is the saved picture";
  EXPECT_NE(after, before);
  EXPECT_EQ(after, *pic::EncodeJpeg(Form1->Image1->Picture(), 90)) << "quality 90";
  Bitmap back;
  ASSERT_TRUE(pic::LoadJpeg(path, back));
  // JPEG is lossy, so the pixel is compared with a tolerance around 100 + 60 = 160.
  EXPECT_NEAR(back.PixelAt(5, 5).g, 160, 3);
}

TEST_F(SaveJpegTest, NoLeavesTheFileByteForByte) {
  dialogs_->answers.push_back(platform::dialogs::Answer::No);
  Form1->Label21Click();
  ASSERT_EQ(dialogs_->records.size(), 1u) << "the question only";
  EXPECT_EQ(testsupport::ReadFile(path), before);
}

TEST_F(SaveJpegTest, OnlyOnThePicturePageThatShowsItsOwnFile) {
  // Plain text under picture and document names: any save to these files would replace it and show
  // in the comparison at the end.
  testsupport::WriteFile(files::JoinPath(Show.ShowFolder, "bild2.jpg"), "other page");
  testsupport::WriteFile(files::JoinPath(Show.ShowFolder, "brief.doc"), "a document");
  struct Case {
    const char* pageFile;
    const char* jpegName;
    bool noPicture, doc;
    const char* linked;
    const char* why;
  };
  // Each case breaks one condition for saving: the page's file and the shown picture carry the
  // same name, the page has a picture, no document is open, no linked picture is shown, and the
  // file exists.
  const Case cases[] = {
      {"bild1.jpg", "bild2.jpg", false, false, "", "a jump set another page's name"},
      {"brief.doc", "brief.doc", false, true, "", "a document page"},
      {"bild1.jpg", "bild1.jpg", true, false, "", "a title or blank page"},
      {"bild1.jpg", "bild1.jpg", false, false, "bild2.jpg", "a text link shows another picture"},
      {"bild9.jpg", "bild9.jpg", false, false, "", "the page file does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    dialogs_->records.clear();
    // The Yes is there so that a question asked by mistake would lead to a real save, which the
    // file checks would notice. It stays unused when saving is refused and is cleared at the end
    // of each round.
    dialogs_->answers.push_back(platform::dialogs::Answer::Yes);
    Page.PageFileName = c.pageFile;
    Page.PageJpegName = c.jpegName;
    Page.NoPicturePage = c.noPicture;
    Page.ExternalDocOpen = c.doc;
    Page.LinkedPictureName = c.linked;
    Form1->Label21Click();
    ASSERT_EQ(dialogs_->records.size(), 1u);
    EXPECT_EQ(dialogs_->records[0].text, "Funktion gesperrt !");
    dialogs_->answers.clear();
  }
  EXPECT_EQ(testsupport::ReadFile(path), before);
  EXPECT_EQ(testsupport::ReadFile(files::JoinPath(Show.ShowFolder, "bild2.jpg")), "other page");
  EXPECT_EQ(testsupport::ReadFile(files::JoinPath(Show.ShowFolder, "brief.doc")), "a document");
}

TEST_F(SaveJpegTest, NothingWithoutAShow) {
  // Without a running show the click is ignored silently, unlike the refusals above, which show a
  // message.
  Show.ShowActive = false;
  Form1->Label21Click();
  EXPECT_TRUE(dialogs_->records.empty());
}
