// The main window's navigation keys act on key release from whichever control has the focus:
// Ctrl+F1 turns forward, Esc and Ctrl+F3 close the show, and a question show ignores them.
#include "player/korvelan_u.h"
#include "player/korvelan_u_effects.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "tests/player/show_support.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace korvelan_u;
using showtest::Counter;
using showtest::JpegBytes;
using showtest::ShowScope;
namespace pic = platform::picture;

namespace {

std::vector<showtest::SourceFile> TwoPictures() {
  return {{"a.jpg", JpegBytes(300, 200, pic::colors::Red)},
          {"b.jpg", JpegBytes(300, 200, pic::colors::Blue)}};
}

// Press and release on the focused control of the main window, as the user does.
void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  // The key is sent to the inner control RichEdit2 when it exists, so the release has to travel up
  // to the window as it does in use; Form1 is just the fallback.
  QWidget* target = Form1->RichEdit2 ? static_cast<QWidget*>(Form1->RichEdit2) : Form1;
  QTest::keyPress(target, key, mods);
  QTest::keyRelease(target, key, mods);
}

}  // namespace

// Handling one release at two controls would turn twice and bring a two-page show back to 1/2, so
// 2/2 after the first key proves a single turn. The second key wraps from page 2 to page 1, and
// the last two must leave it there.
TEST(ShowKeys, CtrlF1TurnsForwardOncePerRelease) {
  ShowScope s;
  s.BuildArchive({"a.jpg", "b.jpg"}, TwoPictures());
  s.PressStart();
  ASSERT_TRUE(Show.ShowActive);
  Key(Qt::Key_F1, Qt::ControlModifier);
  EXPECT_EQ(Counter(), "2/2") << "one page, though the release passes several controls";
  Key(Qt::Key_F1, Qt::ControlModifier | Qt::KeypadModifier);
  EXPECT_EQ(Counter(), "1/2") << "the keypad flag is not a modifier";
  Key(Qt::Key_F1);
  EXPECT_EQ(Counter(), "1/2") << "plain F1 is not the page turn";
  Key(Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Counter(), "1/2") << "Ctrl must be the only modifier";
}

TEST(ShowKeys, EscClosesThePictureShow) {
  ShowScope s;
  s.BuildArchive({"a.jpg", "b.jpg"}, TwoPictures());
  s.PressStart();
  ASSERT_TRUE(Show.ShowActive);
  Key(Qt::Key_Escape);
  EXPECT_FALSE(Show.ShowActive);
  EXPECT_FALSE(Form1->Button1->isHidden()) << "back on the start screen";
}

TEST(ShowKeys, EscDuringAPageScriptOnlySaysSo) {
  ShowScope s;
  s.BuildArchive({"a.jpg", "b.jpg"}, TwoPictures());
  s.PressStart();
  ASSERT_TRUE(Show.ShowActive);
  // Set by hand to act as a running page script. Esc then gives the message and the show goes on,
  // where the same key closes the show in the test before.
  Show.AutoRunPageScript = true;
  Key(Qt::Key_Escape);
  Show.AutoRunPageScript = false;
  EXPECT_TRUE(Show.ShowActive);
  EXPECT_EQ(s.dialogs().LastText(), QStringLiteral("Prozess abgebrochen !"));
}

TEST(ShowKeys, CtrlF3ClosesUnlessFunctionsAreLocked) {
  ShowScope s;
  s.BuildArchive({"a.jpg", "b.jpg"}, TwoPictures());
  s.PressStart();
  ASSERT_TRUE(Show.ShowActive);
  // The same key is pressed with the lock on and then off, so the refusal can be put down to
  // Show.FunctionsLocked and to nothing else.
  Show.FunctionsLocked = true;
  Key(Qt::Key_F3, Qt::ControlModifier);
  Show.FunctionsLocked = false;
  EXPECT_TRUE(Show.ShowActive);
  EXPECT_EQ(s.dialogs().LastText(), QStringLiteral("Funktion gesperrt !"));
  Key(Qt::Key_F3, Qt::ControlModifier);
  EXPECT_FALSE(Show.ShowActive);
}

TEST(ShowKeys, BusyPageIgnoresThePageTurn) {
  ShowScope s;
  s.BuildArchive({"a.jpg", "b.jpg"}, TwoPictures());
  s.PressStart();
  ASSERT_TRUE(Show.ShowActive);
  Page.CommandPending = true;
  Key(Qt::Key_F1, Qt::ControlModifier);
  // The flag is lowered again by hand, as there is no real command here that would finish and
  // clear it.
  Page.CommandPending = false;
  EXPECT_EQ(Counter(), "1/2");
}

TEST(ShowKeys, NumberSignTogglesTheBrightnessPanelWithItsRefusals) {
  ShowScope s;
  s.BuildArchive({"a.jpg", "b.jpg"}, TwoPictures());
  s.PressStart();
  ASSERT_TRUE(Show.ShowActive);
  // Each row sets exactly one obstacle, so each message can be traced to its cause; a nonzero
  // format blocks the panel just as a lock, a transition or a running slide show does.
  struct Case {
    bool locked, transition, slideShow;
    int format;
    const char* message;  // "" when the panel toggles
  } cases[] = {
      {true, false, false, 0, "Funktion gesperrt !"},
      {false, false, false, 1, "Zuerst Standard-Format setzen ... "},
      {false, true, false, 0, "Zuerst die Blenden ausschalten ... "},
      {false, false, true, 0, "Zuerst die Slideshow mit [~] anhalten ..."},
  };
  for (const Case& c : cases) {
    Show.FunctionsLocked = c.locked;
    Show.TransitionOn = c.transition;
    Show.SlideShowOn = c.slideShow;
    Show.ImageFormat = c.format;
    // The log is not cleared between rows, so the count must grow by exactly one: one key, one
    // refusal.
    const size_t before = s.dialogs().records.size();
    Key(Qt::Key_NumberSign);
    ASSERT_EQ(s.dialogs().records.size(), before + 1) << c.message;
    EXPECT_EQ(s.dialogs().LastText(), QString::fromUtf8(c.message));
    EXPECT_TRUE(Form1->Panel2->isHidden()) << c.message;
  }
  Show.FunctionsLocked = Show.TransitionOn = Show.SlideShowOn = false;
  Show.ImageFormat = 0;
  // Both values start away from 0, so the zeros below show that opening the panel resets them
  // along with their labels.
  Effects.Brightness = 3;
  Effects.Contrast = -2;
  Key(Qt::Key_NumberSign);
  EXPECT_FALSE(Form1->Panel2->isHidden());
  EXPECT_EQ(Effects.Brightness, 0);
  EXPECT_EQ(Effects.Contrast, 0);
  EXPECT_EQ(Form1->Label14->text(), QStringLiteral("0"));
  EXPECT_EQ(Form1->Label18->text(), QStringLiteral("0"));
  Key(Qt::Key_NumberSign, Qt::ShiftModifier);
  EXPECT_TRUE(Form1->Panel2->isHidden()) << "any modifiers: the second press hides it again";
}
