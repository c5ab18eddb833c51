// The key-state monitor's latch and the guarded pump that holds back user input.
#include "platform/keys.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using platform::keys::WatchedKey;
namespace keys = platform::keys;

// Gives each test a visible window with one button that counts its clicks. The key states live in
// platform::keys and outlast a test, so they are reset before the window appears. The button
// belongs to window_ as its child and is not deleted here.
class KeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    keys::ResetStates();
    window_.resize(200, 100);
    button_ = new QPushButton(QStringLiteral("B"), &window_);
    button_->setGeometry(10, 10, 80, 30);
    QObject::connect(button_, &QPushButton::clicked, [this] { ++clicks_; });
    window_.show();
    // Synthetic input is sent to this window, so it must be exposed first. If this assertion fails
    // in SetUp, the test body does not run.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }
  QWidget window_;
  QPushButton* button_ = nullptr;
  int clicks_ = 0;
};

TEST_F(KeysTest, PressAndReleaseBetweenQueriesIsSeenOnce) {
  EXPECT_FALSE(keys::Query(WatchedKey::Esc));
  QTest::keyPress(&window_, Qt::Key_Escape);
  QTest::keyRelease(&window_, Qt::Key_Escape);
  // The key is already up, so IsDown is false, yet the press stays latched. Asking IsDown does not
  // use the latch up, as the Query that follows still returns true.
  EXPECT_FALSE(keys::IsDown(WatchedKey::Esc));
  EXPECT_TRUE(keys::Query(WatchedKey::Esc)) << "pressed since the last query";
  EXPECT_FALSE(keys::Query(WatchedKey::Esc)) << "the query cleared the latch";
}

TEST_F(KeysTest, HeldKeyCountsAsPressedOnEveryQuery) {
  QTest::keyPress(&window_, Qt::Key_F5);
  EXPECT_TRUE(keys::Query(WatchedKey::F5));
  EXPECT_TRUE(keys::Query(WatchedKey::F5)) << "still down";
  QTest::keyRelease(&window_, Qt::Key_F5);
  EXPECT_FALSE(keys::Query(WatchedKey::F5));
  EXPECT_FALSE(keys::Query(WatchedKey::F2)) << "other keys untouched";
}

TEST_F(KeysTest, OtherKeysAreNotWatched) {
  QTest::keyClick(&window_, Qt::Key_A);
  EXPECT_FALSE(keys::Query(WatchedKey::Esc));
  EXPECT_FALSE(keys::Query(WatchedKey::F2));
  EXPECT_FALSE(keys::Query(WatchedKey::F5));
}

TEST_F(KeysTest, GuardedPumpHoldsBackAClickButRecordsEsc) {
  bool sawEsc = false;
  {
    // The hold lasts until the end of this block. Both input events are sent while it is active,
    // and the pump runs before it ends.
    keys::InputHold hold;
    QTest::mouseClick(button_, Qt::LeftButton);
    QTest::keyClick(&window_, Qt::Key_Escape);
    keys::PumpGuarded(true);
    EXPECT_EQ(clicks_, 0) << "no handler runs inside the loop";
    EXPECT_GT(keys::HeldEventCount(), 0);
    // Asked while the hold is still active: the key monitor has seen Esc although the click sent
    // before it is still waiting.
    sawEsc = keys::Query(WatchedKey::Esc);
  }
  EXPECT_TRUE(sawEsc);
  // The held click is delivered once control is back in the event loop.
  QApplication::processEvents();
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(keys::HeldEventCount(), 0);
}

TEST_F(KeysTest, HeldKeysCanBeDiscarded) {
  int presses = 0;
  // Counts the key presses that reach the window. Returning false lets the event continue, so the
  // filter observes without changing the delivery.
  struct Counter : QObject {
    int* n;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::KeyPress) ++*n;
      return false;
    }
  } counter;
  counter.n = &presses;
  window_.installEventFilter(&counter);
  {
    keys::InputHold hold;
    QTest::keyClick(&window_, Qt::Key_B);
    EXPECT_EQ(presses, 0);
    // Must happen while the hold is active. Once the hold has ended, the event loop would deliver
    // the kept key and the count below would be 1.
    keys::DiscardHeldKeys();
  }
  QApplication::processEvents();
  EXPECT_EQ(presses, 0);
  window_.removeEventFilter(&counter);
}
