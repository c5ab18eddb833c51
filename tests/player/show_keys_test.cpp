// The main window's navigation keys act on key release from whichever control has the focus:
// Ctrl+F1 turns forward, Esc and Ctrl+F3 close the show, and a question show ignores them.
#include "player/korvelan_u.h"
#include "tests/player/show_support.h"

#include <QApplication>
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
  QWidget* target = Form1->RichEdit2 ? static_cast<QWidget*>(Form1->RichEdit2) : Form1;
  QTest::keyPress(target, key, mods);
  QTest::keyRelease(target, key, mods);
}

}  // namespace

TEST(ShowKeys, CtrlF1TurnsForwardOncePerRelease) {
  ShowScope s;
  s.BuildArchive({"a.jpg", "b.jpg"}, TwoPictures());
  s.PressStart();
  ASSERT_TRUE(ShowActive);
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
  ASSERT_TRUE(ShowActive);
  Key(Qt::Key_Escape);
  EXPECT_FALSE(ShowActive);
  EXPECT_FALSE(Form1->Button1->isHidden()) << "back on the start screen";
}

TEST(ShowKeys, EscDuringAPageScriptOnlySaysSo) {
  ShowScope s;
  s.BuildArchive({"a.jpg", "b.jpg"}, TwoPictures());
  s.PressStart();
  ASSERT_TRUE(ShowActive);
  AutoRunPageScript = true;
  Key(Qt::Key_Escape);
  AutoRunPageScript = false;
  EXPECT_TRUE(ShowActive);
  EXPECT_EQ(s.dialogs().LastText(), QStringLiteral("Prozess abgebrochen !"));
}

TEST(ShowKeys, CtrlF3ClosesUnlessFunctionsAreLocked) {
  ShowScope s;
  s.BuildArchive({"a.jpg", "b.jpg"}, TwoPictures());
  s.PressStart();
  ASSERT_TRUE(ShowActive);
  FunctionsLocked = true;
  Key(Qt::Key_F3, Qt::ControlModifier);
  FunctionsLocked = false;
  EXPECT_TRUE(ShowActive);
  EXPECT_EQ(s.dialogs().LastText(), QStringLiteral("Funktion gesperrt !"));
  Key(Qt::Key_F3, Qt::ControlModifier);
  EXPECT_FALSE(ShowActive);
}

TEST(ShowKeys, BusyPageIgnoresThePageTurn) {
  ShowScope s;
  s.BuildArchive({"a.jpg", "b.jpg"}, TwoPictures());
  s.PressStart();
  ASSERT_TRUE(ShowActive);
  CommandPending = true;
  Key(Qt::Key_F1, Qt::ControlModifier);
  CommandPending = false;
  EXPECT_EQ(Counter(), "1/2");
}
