// [V] in a running show opens the sound recorder window modally, unless the picture is zoomed,
// the slide show runs or a page command is busy.

#include "platform/files.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/zunsound1_u.h"
#include "player/zunsound1_u_recorder.h"
#include "tests/player/show_support.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

using namespace korvelan_u;

namespace {

struct RecorderShow {
  showtest::ShowScope show;
  RecorderShow() {
    Form30 = new TForm30();
    Form30->RunFormCreate();
    show.BuildArchive({"a.jpg"}, {{"a.jpg", showtest::JpegBytes(400, 300, {255, 0, 0})}});
    show.PressStart();
  }
  // The show scope resets every unit when it goes.
  ~RecorderShow() {
    delete Form30;
    Form30 = nullptr;
  }
  // Clicks [V]; returns whether the recorder window was open (modally), closing it with "Quit".
  bool ClickV() {
    bool opened = false;
    QTimer::singleShot(0, Form30, [&opened] {
      // Transient for the topmost player, so that a window manager stacks it above the show.
      opened = Form30->isVisible() && Form30->Modal() && Form30->windowHandle() &&
               Form30->windowHandle()->transientParent() == Form1->windowHandle();
      Form30->Button3->click();
    });
    QTest::mouseClick(Form1->Label7, Qt::LeftButton);
    QTest::qWait(10);  // the timer fires here when the window did not open
    return opened;
  }
};

}  // namespace

TEST(RecorderOpen, VOpensTheRecorderModally) {
  RecorderShow s;
  ASSERT_FALSE(Form1->Label7->isHidden()) << "[V] stands on the toolbar during a show";
  EXPECT_EQ(Form1->Label7->text(), QStringLiteral("[V]"));
  const QString old = zunsound1_u::Recorder.SoundDataRoot + QStringLiteral("/sound.wav");
  platform::files::WriteBytes(old, "old");
  EXPECT_TRUE(s.ClickV());
  EXPECT_FALSE(Form30->isVisible()) << "Quit closed it";
  EXPECT_FALSE(QFile::exists(old)) << "opening deleted the old recording";
}

TEST(RecorderOpen, RefusedWhileZoomedSlideShowOrBusy) {
  RecorderShow s;
  const struct {
    std::function<void()> set;
    QStringList messages;
    const char* why;
  } cases[] = {
      {[] { Page.ZoomFactor = 1.1; }, {}, "zoomed: nothing"},
      {[] { Show.SlideShowOn = true; },
       {SlideShowRunningText},
       "slide show: refused with its message"},
      {[] { Page.CommandPending = true; }, {}, "a page command is busy: nothing"},
      {[] { Page.AnimPending = true; }, {}, "an animation is busy: nothing"},
  };
  for (const auto& c : cases) {
    Page.ZoomFactor = 1.0;
    Page.CommandPending = Page.AnimPending = Show.SlideShowOn = false;
    s.show.dialogs().records.clear();
    c.set();
    EXPECT_FALSE(s.ClickV()) << c.why;
    EXPECT_EQ(s.show.dialogs().Texts(), c.messages) << c.why;
  }
}
