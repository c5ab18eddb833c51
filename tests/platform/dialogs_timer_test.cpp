// The fake dialogs answer and record; the classic timer stops at interval 0 and restarts when
// its interval changes; screen metrics can be injected.
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/timer.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform::dialogs;

// Exercises the parts of the platform layer that would otherwise need a user or a real display. A
// FakeDialogsScope puts its fake behind Get() until the scope ends; calls take the queued replies
// in order and leave records to inspect. The timer tests wait with QTest::qWait because ticks
// arrive only while the event loop runs.
TEST(FakeDialogs, QuestionUsesCaptionFrageAndOnlyYesGoesOn) {
  FakeDialogsScope scope;
  scope->answers = {Answer::Yes, Answer::No};
  EXPECT_TRUE(Get().Question(QStringLiteral("Weiter?     ")));
  EXPECT_FALSE(Get().Question(QStringLiteral("Nochmal?")));
  EXPECT_FALSE(Get().Question(QStringLiteral("Leer?"))) << "no answer queued: No";
  ASSERT_EQ(scope->records.size(), 3u);
  EXPECT_EQ(scope->records[0].caption, QStringLiteral("Frage"));
  EXPECT_EQ(scope->records[0].text, QStringLiteral("Weiter?     "));
}

TEST(FakeDialogs, InputBoxGivesTheDefaultOnCancel) {
  FakeDialogsScope scope;
  // The nullopt plays a cancelled box, so the second call falls back to its default. The queue is
  // then empty and InputQuery returns false, yet it is recorded as well, which makes three inputs.
  scope->inputs = {QStringLiteral("7"), std::nullopt};
  EXPECT_EQ(Get().Input(QStringLiteral("T"), QStringLiteral("Seite?"), QStringLiteral("1")),
            QStringLiteral("7"));
  EXPECT_EQ(Get().Input(QStringLiteral("T"), QStringLiteral("Seite?"), QStringLiteral("1")),
            QStringLiteral("1"));
  EXPECT_FALSE(Get().InputQuery(QStringLiteral("T"), QStringLiteral("P"), QStringLiteral("d")));
  Get().Message(QStringLiteral("Hallo"));
  EXPECT_EQ(scope->LastText(), QStringLiteral("Hallo"));
  EXPECT_EQ(scope->Texts(QStringLiteral("input")).size(), 3);
}

TEST(QtDialogs, LineBreaksOfTheSystemShowAsNewLines) {
  EXPECT_EQ(DisplayText(QStringLiteral("a\rb")), QStringLiteral("a\nb"));
  // A CR LF pair is one break, not two, and the break at the end is kept.
  EXPECT_EQ(DisplayText(QStringLiteral("a\r\nb\r\n")), QStringLiteral("a\nb\n"));
  EXPECT_EQ(DisplayText(QStringLiteral("a\nb")), QStringLiteral("a\nb"));
}

TEST(FakeDialogs, ScopeRestoresThePreviousImplementation) {
  Dialogs* before = &Get();
  {
    FakeDialogsScope scope;
    EXPECT_EQ(&Get(), &scope.fake());
  }
  EXPECT_EQ(&Get(), before);
}

TEST(Timer, IntervalZeroMeansStopped) {
  platform::Timer t;
  int ticks = 0;
  t.OnTimer = [&] { ++ticks; };
  t.SetInterval(0);
  EXPECT_FALSE(t.Running());
  QTest::qWait(30);
  EXPECT_EQ(ticks, 0);
  t.SetInterval(5);
  EXPECT_TRUE(t.Running());
  // Sixty milliseconds span twelve intervals, but one tick is enough, since a busy machine may
  // deliver fewer.
  QTest::qWait(60);
  EXPECT_GT(ticks, 0);
  t.SetEnabled(false);
  int seen = ticks;
  QTest::qWait(30);
  EXPECT_EQ(ticks, seen);
  EXPECT_EQ(t.Interval(), 5) << "disabling keeps the interval";
}

TEST(Timer, TickDoesNotReenter) {
  platform::Timer t;
  int depth = 0, maxDepth = 0, ticks = 0;
  t.OnTimer = [&] {
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    // The first two ticks wait ten intervals long inside the handler, so a timer that re-entered
    // would push the depth to 2.
    if (++ticks < 3) QTest::qWait(20);  // runs the loop inside the tick
    --depth;
  };
  t.SetInterval(2);
  QTest::qWait(100);
  t.SetEnabled(false);
  EXPECT_GE(ticks, 2);
  EXPECT_EQ(maxDepth, 1);
}

TEST(Screen, OverrideReplacesTheOffscreenScreen) {
  platform::screen::SetOverride({1920, 1080, 120});
  EXPECT_EQ(platform::screen::Width(), 1920);
  EXPECT_EQ(platform::screen::Height(), 1080);
  EXPECT_EQ(platform::screen::PixelsPerInch(), 120);
  // The override is global and would otherwise reach later tests.
  platform::screen::ClearOverride();
  EXPECT_EQ(platform::screen::Width(), 800) << "the offscreen platform's screen";
}
