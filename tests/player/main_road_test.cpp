// The main road as a user meets it: the running show keeps the keys on the page (not on
// "Start SHOW"), the start screen comes back clean, the brightness and contrast panel is
// readable on the black show window, a click during a page turn waits for the turn to end, and
// ticks wait for the end of a timed delay.
#include "platform/timer.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_effects.h"
#include "player/korvelan_u_keys.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_window.h"
#include "player/pack1_u.h"
#include "tests/player/show_support.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace korvelan_u;
using showtest::Counter;
using showtest::JpegBytes;
using showtest::ShowScope;
namespace pic = platform::picture;

namespace {

std::vector<showtest::SourceFile> ThreePictures() {
  return {{"a.jpg", JpegBytes(300, 200, pic::colors::Red)},
          {"b.jpg", JpegBytes(300, 200, pic::colors::Lime)},
          {"c.jpg", JpegBytes(300, 200, pic::colors::Blue)}};
}

// Perceived lightness 0..255 of a colour.
int Lightness(const QColor& c) { return (299 * c.red() + 587 * c.green() + 114 * c.blue()) / 1000; }

}  // namespace

TEST(MainRoad, RunningShowHidesStartShowAndKeepsTheFocusOnThePage) {
  ShowScope s;
  s.BuildArchive({"a.jpg", "b.jpg", "c.jpg"}, ThreePictures());
  s.PressStart();
  ASSERT_TRUE(Show.ShowActive);
  EXPECT_TRUE(Form1->Button1->isHidden()) << "Start SHOW belongs to the start screen";
  QWidget* focus = Form1->focusWidget();
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus, Form1->ScrollBox1) << "the page holds the keys";
  EXPECT_EQ(qobject_cast<QPushButton*>(focus), nullptr);
}

TEST(MainRoad, SpaceDuringAShowDoesNotStartItAgain) {
  ShowScope s;
  s.BuildArchive({"a.jpg", "b.jpg", "c.jpg"}, ThreePictures());
  s.PressStart();
  ASSERT_TRUE(Show.ShowActive);
  Form1->Label4Click();
  ASSERT_EQ(Counter(), "2/3");
  QWidget* focus = Form1->focusWidget() ? Form1->focusWidget() : Form1;
  // Should Space reach "Start SHOW", the packer opens again: it is closed, not waited for.
  bool packerOpened = false;
  QTimer::singleShot(300, [&] {
    if (Form8 && Form8->Modal()) {
      packerOpened = true;
      Form8->Close();
    }
  });
  QTest::keyClick(focus, Qt::Key_Space);
  QTest::qWait(400);
  EXPECT_FALSE(packerOpened);
  EXPECT_EQ(Counter(), "2/3") << "Space must not press the hidden Start SHOW";
  EXPECT_EQ(Show.PageIndex, 1);
}

TEST(MainRoad, EscBringsBackTheStartScreenWithoutTheCounter) {
  ShowScope s;
  s.BuildArchive({"a.jpg", "b.jpg", "c.jpg"}, ThreePictures());
  s.PressStart();
  ASSERT_TRUE(Show.ShowActive);
  Form1->Label4Click();
  Form1->Label4Click();
  ASSERT_EQ(Counter(), "3/3");
  CloseShow();
  EXPECT_FALSE(Form1->Button1->isHidden());
  EXPECT_EQ(Form1->focusWidget(), Form1->Button1) << "the start screen waits on Start SHOW";
  EXPECT_EQ(Counter(), QString()) << "no page counter on the start screen";
}

TEST(MainRoad, ToolbarLabelsStandInTheirOrderWithHints) {
  ShowScope s;
  s.BuildArchive({"a.jpg", "b.jpg", "c.jpg"}, ThreePictures());
  s.PressStart();
  ASSERT_TRUE(Show.ShowActive);
  struct Case {
    QLabel* label;
    const char* caption;
    const char* hint;
  };
  const Case cases[] = {{Form1->Label26, "[G]", "Zu einer Bildseite gehen"},
                        {Form1->Label4, "[>]", "Eine Bildseite vorwärts"},
                        {Form1->Label5, "[<]", "Eine Bildseite rückwärts"},
                        {Form1->Label12, "[T]", "Text ein/aus"},
                        {Form1->Label10, "[E]", "Ende der Show"}};
  int lastX = Form1->Label11->x();
  for (const Case& c : cases) {
    EXPECT_EQ(c.label->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(c.label->toolTip(), QString::fromUtf8(c.hint)) << c.caption;
    EXPECT_GT(c.label->x(), lastX) << c.caption << " stands right of the one before";
    lastX = c.label->x();
    const QColor text = c.label->palette().color(QPalette::WindowText);
    const QColor back = Form1->Panel1->palette().color(QPalette::Window);
    EXPECT_GT(std::abs(Lightness(text) - Lightness(back)), 100) << c.caption << " readable";
  }
}

TEST(MainRoad, BrightnessPanelIsReadableOnTheBlackShowWindow) {
  ShowScope s;
  s.BuildArchive({"a.jpg", "b.jpg", "c.jpg"}, ThreePictures());
  s.PressStart();
  ASSERT_TRUE(Show.ShowActive);
  ASSERT_EQ(Form1->palette().color(QPalette::Window), QColor(Qt::black)) << "the show window";
  const QColor back = Form1->Panel2->palette().color(QPalette::Window);
  EXPECT_NE(back, QColor(Qt::black));
  for (QLabel* l : {Form1->Label14, Form1->Label15, Form1->Label16, Form1->Label18, Form1->Label19,
                    Form1->Label20, Form1->Label21, Form1->Label22}) {
    const QColor text = l->palette().color(QPalette::WindowText);
    EXPECT_GT(std::abs(Lightness(text) - Lightness(back)), 100)
        << l->objectName().toStdString() << " must be readable on its panel";
  }
  // What is painted tells the same: the panel's pixels are not all black.
  Form1->Panel2->show();
  const QImage shot = Form1->Panel2->grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(2, 2)), back);
}

TEST(MainRoad, ClickDuringAPageTurnWaitsForTheTurnToEnd) {
  ShowScope s;
  // Page b has a sound: starting it processes pending events, where a second click on [>]
  // used to turn the page inside the first turn.
  std::vector<showtest::SourceFile> files = ThreePictures();
  files.push_back({"b.mp3", QByteArray("ID3 fake sound")});
  s.BuildArchive({"a.jpg; Seite A", "b.jpg; Seite B", "c.jpg; Seite C"}, files);
  s.PressStart();
  ASSERT_TRUE(Show.ShowActive);
  const QStringList params = Show.PageParams;
  const QStringList pageFiles = Show.PageFiles;
  bool clicked = false;
  QTimer::singleShot(0, [&] {
    clicked = true;
    QTest::mouseClick(Form1->Label4, Qt::LeftButton);
  });
  Form1->Label4Click();
  ASSERT_TRUE(clicked) << "the click came while the page was being shown";
  EXPECT_EQ(Counter(), "2/3") << "no turn ran inside the first one";
  EXPECT_EQ(Page.PageFileName, "b.jpg");
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(Counter(), "3/3") << "the held click turns the page once the turn has ended";
  EXPECT_EQ(Page.PageFileName, "c.jpg");
  EXPECT_EQ(Show.PageParams, params) << "the show's index is unchanged";
  EXPECT_EQ(Show.PageFiles, pageFiles);
}

TEST(MainRoad, BusyDelayHoldsTimerTicksUntilItEnds) {
  ShowScope s;
  platform::Timer timer;
  int ticks = 0;
  timer.OnTimer = [&] { ++ticks; };
  timer.SetInterval(30);
  timer.SetEnabled(true);
  QCoreApplication::processEvents();
  ticks = 0;
  BusyDelay(300);
  EXPECT_EQ(ticks, 0) << "nothing else is processed while the delay waits";
  // No further tick may come due while the held one is delivered.
  timer.SetInterval(100000);
  QCoreApplication::processEvents();
  EXPECT_EQ(ticks, 1) << "the tick that came due meanwhile runs once afterwards";
  timer.SetEnabled(false);
}

TEST(MainRoad, TimerStoppedDuringAHoldDoesNotTickAfterwards) {
  ShowScope s;
  platform::Timer timer;
  int ticks = 0;
  timer.OnTimer = [&] { ++ticks; };
  timer.SetInterval(10);
  timer.SetEnabled(true);
  {
    platform::TimerHold hold;
    QTest::qWait(50);
    EXPECT_EQ(ticks, 0);
    timer.SetEnabled(false);
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(ticks, 0);
}

TEST(MainRoad, StartScreenShowsTheWindowColourNotTheBlackPageArea) {
  ShowScope s;
  EXPECT_TRUE(Form1->ScrollBox1->isHidden()) << "the page area belongs to a running show";
  const QColor start(100, 120, 140);
  EXPECT_EQ(Form1->palette().color(QPalette::Window), start);
  EXPECT_EQ(QColor(Form1->grab().toImage().pixel(3, 3)), start);

  s.BuildArchive({"a.jpg", "b.jpg", "c.jpg"}, ThreePictures());
  s.PressStart();
  ASSERT_TRUE(Show.ShowActive);
  EXPECT_FALSE(Form1->ScrollBox1->isHidden());
  CloseShow();
  EXPECT_TRUE(Form1->ScrollBox1->isHidden());
  // Closing a show gives the window the closing colour of the show control.
  EXPECT_EQ(QColor(Form1->grab().toImage().pixel(3, 3)), QColor(150, 160, 180));
}
