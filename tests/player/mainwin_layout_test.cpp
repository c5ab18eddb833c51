// The main window's creation and first activation: page size, screen tiers, grading panel,
// side panel and plot picture, the protocol's start lines, the window modes.
#include "app/program.h"
#include "mathscript/tedit_u.h"
#include "platform/dialogs.h"
#include "platform/form_scaling.h"
#include "platform/screen.h"
#include "platform/testing/fake_dialogs.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_startup.h"
#include "player/korvelan_u_window.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTextDocument>

#include <algorithm>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Creates Form1 on an injected screen and, when asked, shows it (the first activation).
class MainWindowTest : public ::testing::Test {
 protected:
  // The screen override and the unit reset come before the constructor, because creation takes
  // page sizes and scale from the screen and writes them to the shared Startup and Show values.
  // With show false the test sees the state after RunFormCreate alone. Form1 is a plain global
  // pointer, so a second Start needs a TearDown first, or the earlier window is overwritten and
  // leaks.
  void Start(int w, int h, bool show) {
    platform::screen::SetOverride({w, h, 96});
    program::ResetAllUnits();
    Form1 = new TForm1();
    Form1->RunFormCreate();
    if (show) {
      // Showing only queues part of the work; the pending events must run before a test can check
      // what the first activation laid out.
      Form1->show();
      QApplication::processEvents();
    }
  }
  // Tests with several screens also call this by hand between two Starts, and the framework calls
  // it once more at the end. Setting Form1 to null keeps that extra call harmless, since deleting
  // a null pointer does nothing.
  void TearDown() override {
    delete Form1;
    Form1 = nullptr;
    platform::screen::ClearOverride();
  }
  // A member, so the fake dialogs are in place before the first Start and outlive the window that
  // TearDown deletes.
  platform::dialogs::FakeDialogsScope dialogs_;
};

}  // namespace

// The limit lies between 1000 and 1001: height 1000 still gives the small page, one pixel more the
// large one. Both sizes keep the ratio 4:3.
TEST(MainLayout, DefaultPageSizeFromTheScreenHeight) {
  EXPECT_EQ(korvelan_u::DefaultPageSizeFor(1000), QSize(960, 720));
  EXPECT_EQ(korvelan_u::DefaultPageSizeFor(1001), QSize(1200, 900));
  EXPECT_EQ(korvelan_u::DefaultPageSizeFor(600), QSize(960, 720));
}

TEST(MainLayout, ScreenTiers) {
  struct Case {
    int w, h;
    QSize blank;
    int panel6W, panel6H;
    bool large;
  };
  // Each limit is tested from both sides: 1023 against 1024, and 1400 against 1401. The panel
  // width is a whole-number division whose divisor grows with the tier, so 1280 / 7 gives 182 and
  // 2560 / 9 gives 284. The panel is as high as the blank page, and large fonts begin only above
  // 1400.
  const Case cases[] = {
      {1280, 1023, {960, 720}, 1280 / 7, 720, false},
      {1280, 1024, {1240, 930}, 1280 / 8, 930, false},
      {1920, 1400, {1240, 930}, 1920 / 8, 930, false},
      {2560, 1401, {1720, 1290}, 2560 / 9, 1290, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.h);
    const korvelan_u::TierLayout t = korvelan_u::ComputeTierLayout(c.w, c.h);
    EXPECT_EQ(t.blankPage, c.blank);
    EXPECT_EQ(t.panel6Width, c.panel6W);
    EXPECT_EQ(t.panel6Height, c.panel6H);
    EXPECT_EQ(t.largeFonts, c.large);
  }
}

TEST(MainLayout, SidePanelAndPlotPicture) {
  // 1250 * 37 / 100 = 462.5: the half goes to the even neighbour.
  const korvelan_u::SidePanelLayout a = korvelan_u::ComputeSidePanelLayout(1250);
  EXPECT_EQ(a.width, 462);
  EXPECT_EQ(a.height, 462);
  // 1250 - 462 - 30 = 758, which leaves 30 pixels free between the panel and the right screen
  // edge.
  EXPECT_EQ(a.left, 1250 - 462 - 30);
  EXPECT_EQ(a.top, 10);
  // The picture is 20 pixels smaller than the square panel in both directions: 462 - 20 = 442.
  EXPECT_EQ(a.imageWidth, 442);
  EXPECT_EQ(a.imageHeight, 442);
  const korvelan_u::SidePanelLayout b = korvelan_u::ComputeSidePanelLayout(1920);
  EXPECT_EQ(b.width, 710);  // 710.4
  EXPECT_EQ(b.left, 1180);
  EXPECT_EQ(b.imageWidth, 690);
}

// The smaller of width / 1024 and height / 768 wins, so the form fits both ways. For 1280 x 1024
// these are 1.25 and 1.33, giving 1.25; for 1920 x 1080 they are 1.875 and 1.40625, giving the
// height's value. A higher screen resolution takes the factor back: 1.25 * 96 / 120 = 1.0.
TEST(MainLayout, ScaleFactor) {
  EXPECT_DOUBLE_EQ(korvelan_u::MainFormScale(1280, 1024, 96), 1.25);
  EXPECT_DOUBLE_EQ(korvelan_u::MainFormScale(1024, 768, 96), 1.0) << "ratio exactly 0.75: width";
  EXPECT_DOUBLE_EQ(korvelan_u::MainFormScale(1920, 1080, 96), 1080 / 768.0);
  EXPECT_DOUBLE_EQ(korvelan_u::MainFormScale(1280, 1024, 120), 1.25 * 96 / 120);
}

TEST_F(MainWindowTest, CreationAtHeight1000And1001) {
  Start(1280, 1000, false);
  EXPECT_EQ(korvelan_u::Startup.DefaultPageSize, QSize(960, 720));
  EXPECT_EQ(korvelan_u::Startup.TransitionW, 960);
  EXPECT_EQ(korvelan_u::Startup.StdPageHeight, 720);
  EXPECT_EQ(Form1->Image1->size(), QSize(960, 720));
  EXPECT_EQ(Form1->Image2->size(), QSize(960, 720));
  // Unlike the default page, the screen page takes the whole screen, without any tier.
  EXPECT_EQ(korvelan_u::Startup.ScreenPageSize, QSize(1280, 1000));
  // The first window has to go before Start replaces the pointer; the unit reset inside Start then
  // clears the 960 x 720 values, so the second half sees fresh ones.
  TearDown();
  Start(1280, 1001, false);
  EXPECT_EQ(korvelan_u::Startup.DefaultPageSize, QSize(1200, 900));
  EXPECT_EQ(korvelan_u::Startup.TransitionH, 900);
  EXPECT_EQ(Form1->Image1->size(), QSize(1200, 900));
}

// The window font is scaled once from the program's font, and every control shows it: the memos
// and rich edits also hold it as their text's default font.
TEST_F(MainWindowTest, ControlsShowTheWindowFontScaledOnce) {
  struct Case {
    int w, h, ppi;
  };
  for (const Case& c :
       {Case{1280, 1024, 96}, Case{1024, 768, 96}, Case{1920, 1080, 96}, Case{1280, 1024, 120}}) {
    SCOPED_TRACE(QStringLiteral("%1 x %2 at %3").arg(c.w).arg(c.h).arg(c.ppi).toStdString());
    // The steps of Start are repeated here because Start fixes the resolution at 96, while the
    // last case needs 120.
    platform::screen::SetOverride({c.w, c.h, c.ppi});
    program::ResetAllUnits();
    Form1 = new TForm1();
    Form1->RunFormCreate();
    const QFont app = QApplication::font();
    const double f = korvelan_u::MainFormScale(c.w, c.h, c.ppi);
    // A QFont is sized either in pixels or in points, and pixelSize() is -1 for a font set in
    // points. The expected value follows the unit that the program's font uses; in points it never
    // falls below 1.
    if (app.pixelSize() > 0)
      EXPECT_EQ(Form1->font().pixelSize(), platform::ScaledPixels(app.pixelSize(), f));
    else
      EXPECT_DOUBLE_EQ(Form1->font().pointSizeF(), std::max(1.0, app.pointSizeF() * f));
    int controls = 0;
    for (QWidget* w : Form1->findChildren<QWidget*>()) {
      // Widgets that belong to another top-level window are left out, and so are those with a font
      // of their own (WA_SetFont), since they do not simply take over the window's font.
      if (w->window() != Form1 || w->testAttribute(Qt::WA_SetFont)) continue;
      ++controls;
      EXPECT_EQ(w->font(), Form1->font()) << w->objectName().toStdString();
    }
    // Without this count the loop above would also pass if the filter skipped every widget.
    EXPECT_GT(controls, 50) << "the controls were looked at";
    // A text document keeps its own default font apart from the widget's font, so equal widget
    // fonts would not prove that the text is drawn in the right size.
    for (platform::Memo* m : {Form1->Memo1, Form1->Memo2, Form1->Memo6, Form1->Memo9})
      EXPECT_EQ(m->document()->defaultFont(), Form1->font()) << m->objectName().toStdString();
    for (platform::RichEdit* r : {Form1->RichEdit1, Form1->RichEdit3, Form1->RichEdit7})
      EXPECT_EQ(r->document()->defaultFont(), Form1->font()) << r->objectName().toStdString();
    delete Form1;
    Form1 = nullptr;
  }
}

TEST_F(MainWindowTest, ProtocolStartLinesAndStartValues) {
  Start(1280, 1024, false);
  const QStringList lines = Form1->Memo9->toPlainText().split(QChar('\n'));
  // An assertion that ends the test, because the lines below read the list up to index 3.
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], QStringLiteral(" "));
  EXPECT_EQ(lines[1], korvelan_u::Startup.ProgramFileName);
  // The protocol names the program file without its folder.
  EXPECT_FALSE(korvelan_u::Startup.ProgramFileName.contains(QChar('/')));
  EXPECT_EQ(lines[2], korvelan_u::Startup.TodayText);
  EXPECT_FALSE(korvelan_u::Startup.TodayText.isEmpty());
  EXPECT_EQ(lines[3], QStringLiteral(" "));
  EXPECT_TRUE(Form1->StringGrid1->isHidden());
  EXPECT_EQ(korvelan_u::Startup.PlayerStartDir, korvelan_u::Show.ShowFolder);
  EXPECT_TRUE(korvelan_u::Show.PageFiles.isEmpty());
  EXPECT_TRUE(Form1->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(tedit_u::StartEnv.StartFolder.endsWith(QStringLiteral("/SHOW")))
      << "show folder made";
}

TEST_F(MainWindowTest, FirstActivationLaysOutTheTiers) {
  struct Case {
    int w, h;
    QSize blank;
    QSize panel6;
  };
  // The blank page and panel sizes are those of ComputeTierLayout, written out as numbers, so this
  // checks that the activation really applies them to the controls.
  const Case cases[] = {{1280, 1023, {960, 720}, {182, 720}},
                        {1280, 1024, {1240, 930}, {160, 930}},
                        {1920, 1400, {1240, 930}, {240, 930}},
                        {2560, 1401, {1720, 1290}, {284, 1290}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.h);
    Start(c.w, c.h, true);
    EXPECT_EQ(QSize(Form1->Image1->Picture().Width(), Form1->Image1->Picture().Height()), c.blank);
    EXPECT_EQ(Form1->Image1->Picture().PixelAt(5, 5), platform::picture::colors::Black);
    EXPECT_EQ(Form1->Panel6->size(), c.panel6);
    EXPECT_EQ(Form1->Panel6->pos(), QPoint(10, 10));
    // The button's lower edge stays 30 pixels above the lower edge of the panel, whatever the
    // tier.
    EXPECT_EQ(Form1->Button2->y(), c.panel6.height() - Form1->Button2->height() - 30);
    EXPECT_EQ(Form1->Memo6->width(), c.panel6.width() - 35);
    EXPECT_EQ(Form1->Memo6->y(), Form1->Label25->y() + Form1->Label25->height() + 15);
    EXPECT_EQ(Form1->Label25->font().bold(), c.h > 1400);
    // nearbyint rounds to the nearest whole number and sends halves to the even one. For 1280 x
    // 1023 the height is 1023 * 0.85 = 869.55, so 870; cutting off would give 869.
    EXPECT_EQ(Form1->Memo7->geometry(), QRect(10, 10, static_cast<int>(std::nearbyint(c.w * 0.55)),
                                              static_cast<int>(std::nearbyint(c.h * 0.85))));
    // Panel1 is centred across the screen and starts two of its own heights above the bottom, so
    // one panel height stays free below it.
    EXPECT_EQ(Form1->Panel1->x(), (c.w - Form1->Panel1->width()) / 2);
    EXPECT_EQ(Form1->Panel1->y(), c.h - 2 * Form1->Panel1->height());
    TearDown();
  }
}

TEST_F(MainWindowTest, FirstActivationPlacesThePlotPanel) {
  for (int w : {1250, 1920}) {
    SCOPED_TRACE(w);
    Start(w, 1024, true);
    const korvelan_u::SidePanelLayout s = korvelan_u::ComputeSidePanelLayout(w);
    // For width 1250 this is x 758, y 10 and 462 x 462. The height is taken from the width because
    // the panel is square.
    EXPECT_EQ(Form1->Panel7->geometry(), QRect(s.left, 10, s.width, s.width));
    EXPECT_EQ(Form1->Image5->geometry(), QRect(10, 10, s.width - 20, s.width - 20));
    EXPECT_EQ(korvelan_u::Startup.SidePanelWidth, s.width);
    EXPECT_EQ(korvelan_u::Startup.Panel7Left, s.left);
    EXPECT_EQ(korvelan_u::Startup.Panel7Top, 10);
    EXPECT_EQ(Form1->RichEdit7->x(), 40);
    EXPECT_EQ(Form1->RichEdit7->width(), static_cast<int>(std::nearbyint(w * 0.2)));
    // The editor already has its place and width after the activation, but it is not visible yet.
    EXPECT_TRUE(Form1->RichEdit7->isHidden());
    TearDown();
  }
}

TEST_F(MainWindowTest, WindowModesKeepTheWindowOnTop) {
  Start(1280, 1024, true);
  // Qt hides a window when its flags are changed, so each mode has to show it again. The
  // stay-on-top flag must also survive every change of the frame, which is why it is checked after
  // each call.
  korvelan_u::SetFullScreenNoBorder();
  EXPECT_TRUE(Form1->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(Form1->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_FALSE(Form1->isHidden()) << "shown again after the flags changed";
  korvelan_u::SetNormalWindow();
  EXPECT_TRUE(Form1->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(Form1->windowFlags().testFlag(Qt::FramelessWindowHint));
  // This mode also switches the frame of the page area: none without a window frame, some frame
  // with it.
  korvelan_u::SetWindowFrameMode(false);
  EXPECT_TRUE(Form1->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(Form1->ScrollBox1->frameShape(), QFrame::NoFrame);
  korvelan_u::SetWindowFrameMode(true);
  EXPECT_TRUE(Form1->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_NE(Form1->ScrollBox1->frameShape(), QFrame::NoFrame);
  // Of the calls in this test, only this one may take the stay-on-top flag away.
  korvelan_u::SetTopmost(false);
  EXPECT_FALSE(Form1->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  korvelan_u::SetTopmost(true);
  EXPECT_TRUE(Form1->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// FormCanResize is called directly with a new size, and the window itself is not resized. The
// widths therefore come from the argument: three quarters of it for the index editor and four
// fifths for Memo1, rounded to the nearest whole number. It answers true, so the resize may go on.
TEST_F(MainWindowTest, ResizeFitsTheIndexEditorAndMemo1) {
  Start(1280, 1024, false);
  EXPECT_TRUE(Form1->FormCanResize(1001, 700));
  EXPECT_EQ(Form1->RichEdit1->width(), 751) << "750.75";
  EXPECT_EQ(Form1->Memo1->width(), 801) << "800.8";
  EXPECT_TRUE(Form1->FormCanResize(750, 700));
  EXPECT_EQ(Form1->RichEdit1->width(), 562) << "562.5 goes to the even neighbour";
  EXPECT_EQ(Form1->Memo1->width(), 600);
}
