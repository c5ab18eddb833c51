// The slide show on an open show: the tick of Timer1 (waiting for page sounds, staying on
// document pages, the resets of a page turn), the settings dialogs with their answers and
// refusals, switching the slide show on and off, and the popup menu.
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/fake_media.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_media.h"
#include "player/korvelan_u_pagecmd.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_slideshow.h"
#include "player/korvelan_u_startup.h"
#include "player/korvelan_u_window.h"
#include "tests/player/show_support.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

using namespace korvelan_u;
using showtest::JpegBytes;
using showtest::ShowScope;
namespace pic = platform::picture;

namespace {

// Each test starts on page 1 (PageIndex 0) of an open show of three pages, with a fresh ShowScope.
// Ticks are made by calling Timer1Timer directly, so no test waits for real seconds to pass.
class SlideShowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The index names only the three pictures; snd2.mp3 travels in the archive without a line of
    // its own. Its three bytes are enough because sounds go to the fake player.
    s.BuildArchive({"a.jpg", "b.jpg", "c.jpg"}, {{"a.jpg", JpegBytes(300, 200, pic::colors::Red)},
                                                 {"b.jpg", JpegBytes(300, 200, pic::colors::Lime)},
                                                 {"c.jpg", JpegBytes(300, 200, pic::colors::Blue)},
                                                 {"snd2.mp3", "ID3"}});
    s.PressStart();
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a show that
    // did not open.
    ASSERT_TRUE(Show.ShowActive);
    // Drops what opening the show recorded, so that front(), back() and the empty checks see only
    // the test's own dialogs.
    s.dialogs().records.clear();
  }
  // Appends to the queue the fake input dialogs answer from, in the order they are asked. Queue
  // the answers before calling the code that asks, because the dialog runs inside that call.
  void Answers(std::initializer_list<const char*> answers) {
    for (const char* a : answers) s.dialogs().inputs.push_back(QString::fromUtf8(a));
  }
  // Captions of the input prompts in the order asked. Messages are filtered out, so an expected
  // list also proves that no further prompt appeared.
  QStringList Inputs() {
    QStringList out;
    for (const auto& r : s.dialogs().records)
      if (r.kind == QStringLiteral("input")) out << r.caption;
    return out;
  }
  QStringList Messages() { return s.dialogs().Texts(QStringLiteral("message")); }
  // Sets the state a running slide show has without going through the menu. The timer is not
  // started, so only the ticks a test calls itself can turn a page.
  void StartSliding(int intervalMs = 5000) {
    Show.SlideShowOn = true;
    Page.SlideInterval = intervalMs;
  }

  // Press and release on the main window's text page control, as the user does.
  static void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyPress(Form1->RichEdit2, key, mods);
    QTest::keyRelease(Form1->RichEdit2, key, mods);
  }

  ShowScope s;
};

TEST_F(SlideShowTest, TickWaitsForThePageSoundThenTurns) {
  StartSliding();
  Form1->Label4Click();  // page 2 with its sound snd2.mp3
  ASSERT_EQ(Show.PageIndex, 1);
  ASSERT_TRUE(Show.SoundOnPage);
  ASSERT_NE(s.media().player(), nullptr);
  s.media().player()->length = 20000;
  s.media().player()->FireLoaded();
  // One second into a sound of 20 seconds: the fake player must report a loaded, running sound
  // before MediaPlaying() is true, which is what holds the tick back.
  s.media().player()->SetPlayingPosition(1000);
  ASSERT_TRUE(MediaPlaying()) << s.media().player()->calls.join(QChar('|')).toStdString();
  // No tick has run yet, so the short interval comes from opening the page with its sound. It
  // replaces the 5000 ms set by StartSliding until the page turns.
  EXPECT_EQ(Form1->Timer1->Interval(), 1000) << "the timer looks every second";
  for (int i = 0; i < 3; ++i) Form1->Timer1Timer();
  EXPECT_EQ(Show.PageIndex, 1) << "the page stays while its sound plays";
  // The end of the sound alone does not turn the page. It only makes MediaPlaying() false, and the
  // next tick then turns it and brings back the 5000 ms.
  s.media().player()->FireEnded();
  ASSERT_FALSE(MediaPlaying());
  Form1->Timer1Timer();
  EXPECT_EQ(Show.PageIndex, 2) << "the sound has finished: the next page";
  EXPECT_EQ(Form1->Timer1->Interval(), 5000);
  EXPECT_TRUE(Form1->Timer1->Enabled());
}

TEST_F(SlideShowTest, TickStaysOnADocumentPageAndWrapsAround) {
  StartSliding();
  // The last of three pages, set directly. A tick that failed to hold would show up as index 0, so
  // the same start serves both hold checks and the wrap at the end.
  Show.PageIndex = 2;
  Page.ExternalDocOpen = true;
  Form1->Timer1Timer();
  EXPECT_EQ(Show.PageIndex, 2) << "a document page holds the slide show";
  Page.ExternalDocOpen = false;
  Show.ExternalPlayer = true;
  // With the external player, the sound counts as running while PageSoundOn is set; the fake
  // player is not involved here.
  Show.PageSoundOn = true;
  Form1->Timer1Timer();
  EXPECT_EQ(Show.PageIndex, 2) << "the external player plays the page's sound";
  Show.ExternalPlayer = Show.PageSoundOn = false;
  Form1->Timer1Timer();
  EXPECT_EQ(Show.PageIndex, 0) << "after the last page comes the first";
}

TEST_F(SlideShowTest, TickWithoutSlideShowSwitchesTheTimerOff) {
  // The timer runs although SlideShowOn is false. The tick has to stop it by itself and must leave
  // the page alone.
  Form1->Timer1->SetEnabled(true);
  Form1->Timer1Timer();
  EXPECT_FALSE(Form1->Timer1->Enabled());
  EXPECT_EQ(Show.PageIndex, 0);
}

TEST_F(SlideShowTest, TickDoesThePageTurnResets) {
  // After one graded page the classic tick kept PageGraded and PageDone, so later pages
  // refused grading.
  StartSliding();
  // Forced on by hand, with no graded page behind them, so that each one found false afterwards
  // was cleared by the tick.
  Show.PageGraded = Show.PageDone = Show.PlotOpen = true;
  Form1->Panel7->show();
  Show.TextPageShown = true;
  Form1->Timer1Timer();
  EXPECT_EQ(Show.PageIndex, 1);
  EXPECT_FALSE(Show.PageGraded);
  EXPECT_FALSE(Show.PageDone);
  EXPECT_FALSE(Show.PlotOpen);
  EXPECT_TRUE(Form1->Panel7->isHidden());
  EXPECT_FALSE(Show.TextPageShown) << "the page text is hidden";
}

TEST_F(SlideShowTest, TickPlaysTheBackgroundSoundWhenSilent) {
  StartSliding();
  Show.BackSoundPresent = true;
  PageCommands.BackSoundName = QStringLiteral("snd2.mp3");
  Form1->Timer1Timer();
  ASSERT_NE(s.media().player(), nullptr);
  // The recorded calls are joined into one string, so the check finds the file name whatever path
  // or call text surrounds it.
  EXPECT_TRUE(s.media().player()->calls.join(QChar('|')).contains(QStringLiteral("snd2.mp3")));
}

TEST_F(SlideShowTest, SlideIntervalAnswers) {
  struct Case {
    const char* answer;
    int ms;
  };
  // Whole numbers from 3 to 10 are taken, with blanks around them ignored. Anything else sets 5000
  // ms and does not keep the old value: "2" follows " 7 " and gives 5000, not 7000.
  for (const Case& c : {Case{"12", 5000}, Case{"3", 3000}, Case{"10", 10000}, Case{" 7 ", 7000},
                        Case{"2", 5000}, Case{"abc", 5000}, Case{"", 5000}}) {
    SCOPED_TRACE(c.answer);
    Answers({c.answer});
    AskSlideInterval();
    EXPECT_EQ(Page.SlideInterval, c.ms);
    EXPECT_EQ(Form1->Timer1->Interval(), c.ms);
  }
  const auto& r = s.dialogs().records.back();
  EXPECT_EQ(r.caption, QStringLiteral("Darbietungszeit (3 bis 10 Sekunden)"));
  EXPECT_EQ(r.text, QStringLiteral("der Bilder einer Slideshow\r "));
  // The prompt offers the interval in force when it opened. The case before the last one left 5000
  // ms, and 5000 / 1000 = 5.
  EXPECT_EQ(r.def, QStringLiteral("5")) << "the current seconds";
}

TEST_F(SlideShowTest, TransitionDialogWithRandomEffectAndSpeed) {
  // 9 chooses a random effect and 4 is the speed. A higher speed means the same or fewer fade
  // steps: in these tests 2 gives 256, 4 gives 128, and 5 and 6 both give 64.
  Answers({"9", "4"});
  AskTransition();
  EXPECT_TRUE(Show.TransitionOn);
  EXPECT_TRUE(Show.RandomTransition);
  EXPECT_EQ(Page.TransitionEffect, 0) << "effect 0 until a page picks one";
  EXPECT_EQ(Page.TransitionSpeed, 4);
  EXPECT_EQ(Page.FadeSteps, 128);
  EXPECT_EQ(Inputs(), QStringList({"Bildwechsel", "Blenden-Geschwindikeit (1 bis 9)"}));
  const QString prompt = s.dialogs().records.front().text;
  const QStringList lines = prompt.split(QChar('\r'));
  // Ten choices, 0 to 9, each padded to 35 characters, plus a last line holding one blank.
  ASSERT_EQ(lines.size(), 11);
  EXPECT_EQ(lines[0], QStringLiteral("  0 = einfache Schnittblende").leftJustified(35, QChar(' ')));
  EXPECT_EQ(lines[9], QStringLiteral("  9 = zufällige Blende").leftJustified(35, QChar(' ')));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(lines[i].size(), 35) << i;
  EXPECT_EQ(lines[10], QStringLiteral(" "));
  EXPECT_EQ(s.dialogs().records.back().def, QStringLiteral("5")) << "the speed in force";
  // The tick to page 2 (PageIndex 1, 1 mod 3 = 1) picks an effect 1..8 (the fastest speed keeps
  // the transition short).
  Page.TransitionSpeed = 9;
  Page.FadeSteps = 16;
  StartSliding();
  Form1->Timer1Timer();
  EXPECT_EQ(Show.PageIndex, 1);
  // The pick is random, so only its range can be checked. 0 is the plain cut and 9 is the menu's
  // own entry for random, so neither may be picked.
  EXPECT_GE(Page.TransitionEffect, 1);
  EXPECT_LE(Page.TransitionEffect, 8);
}

TEST_F(SlideShowTest, RefusedSpeedKeepsTheSpeedAndTheEffect) {
  // Effect 3 is valid, speed 0 lies outside 1 to 9. The two answers are judged separately: the
  // effect is stored, while the speed stays 5 with its 64 steps.
  Answers({"3", "0"});
  AskTransition();
  EXPECT_EQ(Messages(), QStringList({"Abbruch: Blenden-Geschwindigkeit NICHT verändert !"}));
  EXPECT_EQ(Page.TransitionSpeed, 5);
  EXPECT_EQ(Page.FadeSteps, 64);
  EXPECT_EQ(Page.TransitionEffect, 3) << "a valid effect stays set";
  EXPECT_EQ(SlideShow.LastChosenEffect, 3);
  EXPECT_FALSE(Show.RandomTransition);
  // Two calls fill the same queue as one call with both answers: "x" goes to the effect prompt and
  // "6" to the speed prompt.
  Answers({"x"});
  Answers({"6"});
  AskTransition();
  EXPECT_EQ(Page.TransitionEffect, 0) << "an answer that is no number counts as 0";
}

TEST_F(SlideShowTest, SpeedDialogKeepsTheOldSpeedAsOverride) {
  // Without transitions there is no speed to set, so the dialog must stop with its message before
  // it asks anything.
  Show.TransitionOn = false;
  AskTransitionSpeed();
  EXPECT_EQ(Messages(), QStringList({"Abbruch, weil keine Blenden eingestellt sind !"}));
  EXPECT_TRUE(Inputs().isEmpty());
  Show.TransitionOn = true;
  Answers({"2"});
  AskTransitionSpeed();
  EXPECT_EQ(Page.TransitionSpeed, 2);
  EXPECT_EQ(Page.SpeedOverride, 5) << "the speed in force before the dialog";
  EXPECT_EQ(Page.FadeSteps, 256);
  // 10 is outside 1 to 9. Storing the override before checking the answer would turn it into 2,
  // the speed now in force; it has to stay 5.
  Answers({"10"});
  AskTransitionSpeed();
  EXPECT_EQ(Page.TransitionSpeed, 2);
  EXPECT_EQ(Page.SpeedOverride, 5) << "a refused speed changes nothing";
}

TEST_F(SlideShowTest, ImageFormatAnswers) {
  Answers({"1"});
  AskImageFormat();
  EXPECT_EQ(Show.ImageFormat, 1);
  EXPECT_TRUE(Page.EnlargeToFit);
  EXPECT_EQ(Startup.TransitionW, 800);
  EXPECT_EQ(Startup.TransitionH, 600);
  EXPECT_TRUE(Show.TransitionOn);
  // The accepted answer is kept as text and becomes the default of the next prompt, which is why
  // that prompt offers "1" further down.
  EXPECT_EQ(SlideShow.ImageFormatText, QStringLiteral("1"));
  const auto& r = s.dialogs().records.back();
  EXPECT_EQ(r.caption, QStringLiteral("Bildformat"));
  EXPECT_EQ(r.text, QStringLiteral(" [0] = Standard-Bildgröße \r [1] = Mittlere Bildgröße \r"
                                   " [2] = Maximale Bildgröße \r "));
  EXPECT_EQ(r.def, QStringLiteral("0"));
  Answers({"2"});
  AskImageFormat();
  EXPECT_EQ(Startup.TransitionW, Startup.ScreenPageSize.width());
  EXPECT_EQ(Startup.TransitionH, Startup.ScreenPageSize.height());
  EXPECT_EQ(s.dialogs().records.back().def, QStringLiteral("1")) << "the last valid answer";
  // Switched off first, so the check after format 0 can tell leaving the transitions alone from
  // switching them on.
  Show.TransitionOn = false;
  Answers({"0"});
  AskImageFormat();
  EXPECT_EQ(Show.ImageFormat, 0);
  EXPECT_FALSE(Page.EnlargeToFit);
  EXPECT_EQ(Startup.TransitionW, Startup.StdPageWidth);
  EXPECT_FALSE(Show.TransitionOn) << "format 0 here leaves the transitions";
  Answers({"3"});
  AskImageFormat();
  EXPECT_EQ(Messages(), QStringList({"Abbruch: Ungültige Bildbreite !"}));
  // A refused answer is not stored, so the next prompt would still offer "0".
  EXPECT_EQ(SlideShow.ImageFormatText, QStringLiteral("0"));
}

TEST_F(SlideShowTest, AllParametersOnAndOff) {
  // The answers go to four prompts in turn: transitions on, effect 3, speed 6, format 0. The first
  // two prompts share the caption "Bildwechsel", so the expected list holds it twice.
  Answers({"1", "3", "6", "0"});
  AskAllParameters();
  EXPECT_EQ(Inputs(), QStringList({"Bildwechsel", "Bildwechsel", "Blenden-Geschwindikeit (1 bis 9)",
                                   "Bildformat"}));
  EXPECT_EQ(s.dialogs().records.front().text,
            QStringLiteral("0 = Bildwechsel ohne Blenden \r1 = Bildwechsel mit Blenden  \r "));
  EXPECT_EQ(s.dialogs().records.front().def, QStringLiteral("0"));
  // This differs from AskImageFormat called on its own, where format 0 does not touch
  // TransitionOn.
  EXPECT_TRUE(Show.TransitionOn) << "format 0 also sets the transitions here";
  EXPECT_EQ(Page.TransitionEffect, 3);
  EXPECT_EQ(Page.TransitionSpeed, 6);
  EXPECT_EQ(Page.FadeSteps, 64);
  s.dialogs().records.clear();
  // Set to 2 so that the 0 found after switching the transitions off must come from that answer.
  Show.ImageFormat = 2;
  Answers({"0"});
  AskAllParameters();
  EXPECT_EQ(s.dialogs().records.front().def, QStringLiteral("1"));
  EXPECT_FALSE(Show.TransitionOn);
  EXPECT_EQ(Show.ImageFormat, 0);
  s.dialogs().records.clear();
  // Transitions on, effect 2, then the refused speed 0: three prompts, and the format prompt that
  // would be the fourth does not come.
  Answers({"1", "2", "0"});
  AskAllParameters();
  EXPECT_EQ(Inputs().size(), 3) << "a refused speed ends before the format";
}

TEST_F(SlideShowTest, SettingsRefusals) {
  Show.FunctionsLocked = true;
  // Transitions are on, so AskTransitionSpeed cannot stop with its message about missing
  // transitions; the lock is the one reason left.
  Show.TransitionOn = true;
  AskAllParameters();
  AskImageFormat();
  AskTransition();
  AskTransitionSpeed();
  EXPECT_EQ(Messages(), QStringList(4, QStringLiteral("Funktion gesperrt !")));
  EXPECT_TRUE(Inputs().isEmpty());
  Show.FunctionsLocked = false;
  s.dialogs().records.clear();
  Page.ExternalDocOpen = true;
  AskAllParameters();
  AskImageFormat();
  AskTransition();
  AskTransitionSpeed();
  // The records hold messages too, so a document page refuses silently, unlike the lock, which
  // reports each refusal.
  EXPECT_TRUE(s.dialogs().records.empty()) << "nothing on a document page";
  Page.ExternalDocOpen = false;
}

TEST_F(SlideShowTest, MenuSwitchesTheSlideShowAndTheTopmostBand) {
  Form1->Label4Click();
  Answers({"7"});
  Form1->SlideshowEIN1Click();
  EXPECT_TRUE(Show.SlideShowOn);
  // The window gives up its topmost place while the slide show runs and takes it back when the
  // show is stopped.
  EXPECT_FALSE(Topmost());
  EXPECT_TRUE(Show.RepeatQuestion);
  EXPECT_EQ(Page.SlideInterval, 7000);
  EXPECT_EQ(Form1->Timer1->Interval(), 7000);
  EXPECT_TRUE(Form1->Timer1->Enabled());
  // Starting the slide show does not turn the page: Label4Click went to page 2, and its picture
  // b.jpg is still the current one.
  EXPECT_EQ(Page.PageJpegName, QStringLiteral("b.jpg"));
  const auto& r = s.dialogs().records.back();
  EXPECT_EQ(r.caption, QStringLiteral("Darbietungszeit (3 bis 10 Sekunden)"));
  EXPECT_EQ(r.text, QStringLiteral(
                        "Automatische Slideshow steuern\rmit verschiebbarer Navigatorleiste.\r "));
  EXPECT_EQ(r.def, QStringLiteral("5"));
  s.dialogs().records.clear();
  // A second start returns before the interval prompt, so a running slide show keeps its 7000 ms.
  Form1->SlideshowEIN1Click();
  EXPECT_TRUE(s.dialogs().records.empty()) << "already running";
  Form1->SlideshowAUS1Click();
  EXPECT_FALSE(Show.SlideShowOn);
  EXPECT_TRUE(Topmost());
  EXPECT_FALSE(Form1->Timer1->Enabled());
  EXPECT_EQ(Messages(), QStringList({"Slideshow angehalten ....."}));
}

TEST_F(SlideShowTest, MenuEntriesAndTheirGuards) {
  QStringList texts;
  // Separators are written as "-" so that the list also fixes where the groups of the menu begin.
  for (QAction* a : Form1->PopupMenu1->actions()) texts << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(texts, QStringList({"Alle Parameter", "Bildformat", "Blenden", "Geschwindigkeit", "-",
                                "Slideshow EIN", "Slideshow AUS", "-", "Exit"}));
  Page.CommandPending = true;
  Form1->AlleParameter1Click();
  Form1->Bildformat1Click();
  Form1->Blenden1Click();
  Form1->Geschwindigkeit1Click();
  Form1->SlideshowEIN1Click();
  EXPECT_TRUE(s.dialogs().records.empty()) << "a pending command blocks every entry";
  EXPECT_FALSE(Show.SlideShowOn);
  Page.CommandPending = false;
  Show.SlideShowOn = true;
  Show.TransitionOn = true;
  Form1->AlleParameter1Click();
  Form1->Bildformat1Click();
  Form1->Blenden1Click();
  EXPECT_TRUE(s.dialogs().records.empty()) << "not while the slide show runs";
  // Of the four settings entries, the speed is the one still open during a slide show.
  // TransitionOn was set above because the speed dialog refuses without it.
  Answers({"3"});
  Form1->Geschwindigkeit1Click();
  EXPECT_EQ(Page.TransitionSpeed, 3) << "the speed may change while sliding";
  Show.SlideShowOn = false;
  s.dialogs().records.clear();
  Answers({"1"});
  // Index 1 is "Bildformat". The calls above went straight to the handlers; triggering the action
  // also checks that the menu entry is connected to its handler.
  Form1->PopupMenu1->actions()[1]->trigger();
  EXPECT_EQ(Inputs(), QStringList({"Bildformat"})) << "the entry runs its handler";
  Form1->Exit2Click();
}

TEST_F(SlideShowTest, FunctionKeysOpenTheDialogs) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    QStringList captions;
  };
  const QString interval = QStringLiteral("Darbietungszeit (3 bis 10 Sekunden)");
  const Case cases[] = {
      {Qt::Key_F1, Qt::NoModifier, {"Bildformat"}},
      {Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier, {"Bildformat"}},
      {Qt::Key_F2, Qt::NoModifier, {"Bildwechsel"}},
      {Qt::Key_F2, Qt::ShiftModifier, {"Bildwechsel", "Blenden-Geschwindikeit (1 bis 9)"}},
      {Qt::Key_F3, Qt::ShiftModifier, {interval}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.captions.join(QChar(',')).toStdString());
    // Inputs() collects from the whole record list, so without clearing it each case would also
    // see the captions of the cases before it.
    s.dialogs().records.clear();
    Key(c.key, c.mods);
    EXPECT_EQ(Inputs(), c.captions);
  }
  s.dialogs().records.clear();
  Show.FunctionsLocked = true;
  Key(Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(Messages(), QStringList({"Funktion gesperrt !"}));
  EXPECT_TRUE(Inputs().isEmpty());
  Show.FunctionsLocked = false;
  s.dialogs().records.clear();
  // One modifier makes the difference: Ctrl+Shift+F1 asks for the format in the table above, while
  // Ctrl+F1 alone goes from index 0 to 1.
  Key(Qt::Key_F1, Qt::ControlModifier);
  EXPECT_TRUE(s.dialogs().records.empty()) << "Ctrl+F1 turns the page";
  EXPECT_EQ(Show.PageIndex, 1);
}

TEST_F(SlideShowTest, ShiftF11SetsTheZoomFrameDelay) {
  struct Case {
    const char* answer;
    int delay;
  };
  // The order of the cases matters. A refused answer keeps the delay in force, so "1001", "-1" and
  // "abc" all show the 1000 set before them; limiting the value to the range would have turned
  // "-1" into 0.
  for (const Case& c : {Case{"250", 250}, Case{" 0 ", 0}, Case{"1000", 1000}, Case{"1001", 1000},
                        Case{"-1", 1000}, Case{"abc", 1000}, Case{"20", 20}}) {
    SCOPED_TRACE(c.answer);
    Answers({c.answer});
    Key(Qt::Key_F11, Qt::ShiftModifier);
    EXPECT_EQ(PageCommands.EffectStepDelay, c.delay);
  }
  const auto& r = s.dialogs().records.back();
  EXPECT_EQ(r.caption, QStringLiteral(" Zoomzeit eingeben (Millisekunden) "));
  EXPECT_EQ(r.text, QStringLiteral(" 0 bis 1000 (Standard = 10) "));
  // Recorded when the last prompt opened, before its answer "20" replaced the 1000.
  EXPECT_EQ(r.def, QStringLiteral("1000")) << "the current delay";
}

}  // namespace
