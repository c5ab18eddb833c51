// The program's start shows the main window first and creates the other windows right after its
// first paint, in their fixed order, and before any key or click is handled; what the windows
// hold afterwards is what creating them all before the showing gives.
#include "app/program.h"
#include "formula/zunkal_u.h"
#include "mathscript/eval_u.h"
#include "mathscript/input_u.h"
#include "mathscript/select_u.h"
#include "mathscript/tedit_u.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/screen.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/form_journal.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_askmode.h"
#include "player/korvelan_u_startup.h"
#include "player/pack1_u.h"
#include "player/zunsound1_u.h"

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Notes whether the other windows existed when the watched event first reached the object.
class FirstEventProbe : public QObject {
 public:
  explicit FirstEventProbe(QEvent::Type type) : type_(type) {}
  bool seen = false;
  bool othersExisted = false;
  bool eventFilter(QObject*, QEvent* e) override {
    // Only the first event of the type counts, so othersExisted keeps the state of that moment
    // even if the windows appear later. Every other event passes on untouched.
    if (e->type() != type_ || seen) return false;
    seen = true;
    othersExisted = Form8 && Form30 && Form13 && Form2 && Form3 && Form27 && Form28;
    // The probe's key goes no further than the probe.
    return type_ == QEvent::KeyPress || type_ == QEvent::KeyRelease;
  }

 private:
  QEvent::Type type_;
};

// Handles events in slices of up to 20 ms until the condition holds. After five seconds it gives
// up without a failure of its own, so the caller has to check the result.
void RunEventsUntil(const std::function<bool()>& done) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Holds copies of the values that the order of creation could change, so one start's values can be
// compared after its windows are destroyed.
struct WindowSnapshot {
  QSize image5, panel7;
  QPoint panel7Place;
  bool questionScript = false;
  QRect pageGeometry;
  QSize pagePicture;
  QRgb pageCorner = 0;
};

// Needs an existing Form1. The pixel is the bottom right one of the page; an empty picture has no
// pixel to read and gives 0.
WindowSnapshot Snapshot() {
  const platform::picture::Bitmap& page = Form1->Image1->Picture();
  return {Form1->Image5->size(),
          Form1->Panel7->size(),
          Form1->Panel7->pos(),
          bool(korvelan_u::RunQuestionScript),
          Form1->Image1->geometry(),
          QSize(page.Width(), page.Height()),
          page.Empty() ? QRgb(0) : page.Image().pixel(page.Width() - 1, page.Height() - 1)};
}

// The page picture's blank for the screen of the fixture (1280 x 1024).
QSize StartPageSize() { return korvelan_u::ComputeTierLayout(1280, 1024).blankPage; }

class StartScreenTest : public ::testing::Test {
 protected:
  // The screen size is fixed before any window exists, because sizes and the page picture are
  // worked out from it. The journal is cleared last, so it holds just what the test creates.
  void SetUp() override {
    platform::screen::SetOverride({1280, 1024, 96});
    program::ResetAllUnits();
    platform::FormJournal().clear();
  }
  // Runs after a failed assertion too, so a test that stops early leaves neither its windows nor
  // the screen override to the next one.
  void TearDown() override {
    program::DestroyWindows();
    platform::screen::ClearOverride();
  }
  // As a member it is built before SetUp and destroyed after TearDown, so it covers the whole life
  // of the windows.
  platform::dialogs::FakeDialogsScope dialogs;
};

}  // namespace

TEST_F(StartScreenTest, MainWindowPaintsBeforeTheOthersAreCreatedInTheirOrder) {
  FirstEventProbe paint(QEvent::Paint);
  program::ShowStartScreen();
  // The probe is installed after the showing and must still catch the first paint, so that paint
  // has to wait until events are run.
  Form1->installEventFilter(&paint);
  EXPECT_EQ(Form8, nullptr) << "the other windows wait for the start screen";
  // Form28 is the last window in the order, so its existence means the others have been created.
  RunEventsUntil([] { return Form28 != nullptr; });
  ASSERT_TRUE(paint.seen);
  EXPECT_FALSE(paint.othersExisted) << "the start screen was painted first";
  ASSERT_NE(Form28, nullptr);
  const QStringList expected = {
      "construct Form1",  "create Form1",  "construct Form8",  "create Form8",
      "construct Form30", "create Form30", "construct Form13", "create Form13",
      "construct Form2",  "create Form2",  "construct Form3",  "create Form3",
      "construct Form27", "create Form27", "construct Form28", "create Form28"};
  EXPECT_EQ(platform::FormJournal(), expected);
  EXPECT_TRUE(Form1->isVisible());
  for (platform::Form* f : QList<platform::Form*>{Form8, Form30, Form13, Form2, Form3, Form27})
    EXPECT_FALSE(f->isVisible()) << f->objectName().toStdString();
  EXPECT_TRUE(dialogs->records.empty());
}

// Makes two complete starts in one test: the first creates all windows and then shows the main
// one, the second shows it first. The first snapshot is the reference for the second.
TEST_F(StartScreenTest, WindowsHoldWhatCreatingThemAllFirstGives) {
  program::CreateWindows();
  Form1->show();
  // The activation sizes the picture and panel, so it has to be handled before the snapshot is
  // taken.
  QApplication::processEvents();
  const WindowSnapshot allFirst = Snapshot();
  program::DestroyWindows();

  // Without the reset the second start would find the unit state left by the first, and equal
  // values would prove little.
  program::ResetAllUnits();
  program::ShowStartScreen();
  RunEventsUntil([] { return Form28 != nullptr; });
  ASSERT_NE(Form28, nullptr);
  const WindowSnapshot shownFirst = Snapshot();
  EXPECT_EQ(shownFirst.image5, allFirst.image5) << "the activation's mirror size holds";
  // The fixed number catches both orders going wrong alike. On this screen the editor window's
  // creation alone gives 686, so a creation that overwrote the activation's size would show here.
  EXPECT_EQ(shownFirst.image5, QSize(454, 454));
  EXPECT_EQ(shownFirst.panel7, allFirst.panel7);
  EXPECT_EQ(shownFirst.panel7Place, allFirst.panel7Place);
  EXPECT_TRUE(shownFirst.questionScript) << "the question scripts are connected";
  EXPECT_EQ(shownFirst.pageGeometry, allFirst.pageGeometry) << "the page picture's place";
  EXPECT_EQ(shownFirst.pagePicture, allFirst.pagePicture);
  EXPECT_EQ(shownFirst.pagePicture, StartPageSize());
  EXPECT_EQ(shownFirst.pageCorner, allFirst.pageCorner);
  // The sum is 0 only if all three channels are 0. An empty picture would give 0 as well, which
  // the size check above rules out.
  EXPECT_EQ(
      qRed(shownFirst.pageCorner) + qGreen(shownFirst.pageCorner) + qBlue(shownFirst.pageCorner), 0)
      << "a black blank";
}

TEST_F(StartScreenTest, PagePictureWaitsForThePaintAndIsThereBeforeTheFirstKey) {
  program::ShowStartScreen();
  EXPECT_TRUE(Form1->Image1->Picture().Empty()) << "the start screen shows no page";
  // A default QSize is invalid, so the comparison fails if the probe never sees the key.
  QSize atKey;
  class KeyProbe : public QObject {
   public:
    explicit KeyProbe(QSize& seen) : seen_(seen) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() != QEvent::KeyPress) return false;
      const platform::picture::Bitmap& page = Form1->Image1->Picture();
      seen_ = QSize(page.Width(), page.Height());
      // The key is held back, so the window does not act on it.
      return true;
    }

   private:
    QSize& seen_;
  } probe(atKey);
  Form1->installEventFilter(&probe);
  // The key is sent straight to the window without running the event loop first, so the start
  // cannot have been finished by waiting.
  QTest::keyPress(Form1, Qt::Key_F24);
  Form1->removeEventFilter(&probe);
  EXPECT_EQ(atKey, StartPageSize()) << "made before the key is handled";

  // The second round starts afresh and sends no key, so here only the running of events can make
  // the page.
  program::DestroyWindows();
  program::ResetAllUnits();
  program::ShowStartScreen();
  RunEventsUntil([] { return Form28 != nullptr; });
  const platform::picture::Bitmap& page = Form1->Image1->Picture();
  EXPECT_EQ(QSize(page.Width(), page.Height()), StartPageSize()) << "made after the paint";
}

// The libraries mapped into this process, from the kernel's list of its mappings.
QString MappedFiles() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  // An empty text would pass every check for an absent library; the test therefore first looks for
  // one that must be there.
  if (!maps.open(QIODevice::ReadOnly)) return QString();
  return QString::fromLocal8Bit(maps.readAll());
}

TEST_F(StartScreenTest, StartingMapsNoMediaLibraries) {
  const QString before = MappedFiles();
  ASSERT_TRUE(before.contains(QStringLiteral("libQt6Widgets"))) << "the list of mappings is read";
  // The list covers the whole process, so a media library loaded earlier stops the test here
  // instead of being blamed on the start.
  ASSERT_FALSE(before.contains(QStringLiteral("libQt6Multimedia")))
      << "the program links no media library";
  program::ShowStartScreen();
  RunEventsUntil([] { return Form28 != nullptr; });
  ASSERT_NE(Form28, nullptr);
  const QString after = MappedFiles();
  EXPECT_FALSE(after.contains(QStringLiteral("libQt6Multimedia")))
      << "the media module waits for the first medium";
  EXPECT_FALSE(after.contains(QStringLiteral("libkorvelan_qtmedia")));
}

TEST_F(StartScreenTest, KeyOrClickBeforeThePaintFindsEveryWindowSetUp) {
  program::ShowStartScreen();
  // Unless the window is still missing here, the probe would prove nothing about the key.
  ASSERT_EQ(Form8, nullptr);
  FirstEventProbe key(QEvent::KeyPress);
  Form1->installEventFilter(&key);
  QTest::keyPress(Form1, Qt::Key_F24);
  ASSERT_TRUE(key.seen);
  EXPECT_TRUE(key.othersExisted) << "created before the key was handled";
  EXPECT_TRUE(korvelan_u::RunQuestionScript) << "and set up";
  // Removed before the windows are destroyed; the next round has a new Form1 and its own probe.
  Form1->removeEventFilter(&key);
  program::DestroyWindows();

  program::ResetAllUnits();
  platform::FormJournal().clear();
  program::ShowStartScreen();
  ASSERT_EQ(Form8, nullptr);
  FirstEventProbe click(QEvent::MouseButtonPress);
  Form1->installEventFilter(&click);
  QTest::mousePress(Form1, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  ASSERT_TRUE(click.seen);
  EXPECT_TRUE(click.othersExisted);
  // Eight windows with two entries each make 16; a second creation would add more.
  EXPECT_EQ(platform::FormJournal().size(), 16) << "each window once";
  Form1->removeEventFilter(&click);
  // The probe let the press through to the window, so the release completes it.
  QTest::mouseRelease(Form1, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
}
