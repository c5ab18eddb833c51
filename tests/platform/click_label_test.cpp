// The clickable label runs its handler on a release of the buttons it was made for.
#include "platform/click_label.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using platform::ClickButtons;
using platform::ClickLabel;

// Sends one simulated click per row to a newly made label and counts the handler runs, so a row
// shows either that the accepted button fires exactly once or that the other button does not fire
// at all.
TEST(ClickLabel, RunsItsHandlerForTheButtonsItWasMadeFor) {
  struct Case {
    ClickButtons buttons;
    Qt::MouseButton pressed;
    bool runs;
    const char* why;
  };
  const Case cases[] = {
      {ClickButtons::Left, Qt::LeftButton, true, "a toolbar label acts on the left button"},
      {ClickButtons::Left, Qt::RightButton, false, "a toolbar label ignores the right button"},
      {ClickButtons::Any, Qt::LeftButton, true, "a panel label acts on the left button"},
      {ClickButtons::Any, Qt::RightButton, true, "a panel label acts on any button"},
  };
  for (const Case& c : cases) {
    QWidget parent;
    int clicks = 0;
    auto* label = new ClickLabel(
        QStringLiteral("[>]"), &parent, [&clicks] { ++clicks; }, c.buttons);
    // The label must be large enough to contain the point (5, 5) that the click below aims at.
    label->resize(40, 20);
    parent.show();
    QTest::mouseClick(label, c.pressed, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(clicks, c.runs ? 1 : 0) << c.why;
  }
}
