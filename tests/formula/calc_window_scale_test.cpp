// The calculator window's scaling to the screen, its colours and fonts.

#include "formula/zunkal_u.h"
#include "platform/screen.h"
#include "tests/formula/calc_window_support.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Checks the calculation alone, without a window, for a layout of 480 x 432. At 120 pixels per
// inch on a 4:3 screen the factor is 96 / 120 = 0.8, so the height 345.6 becomes 346. On the wide
// screens of the table the factor depends on the pixels per inch and not on the width.
TEST(CalcFormScale, FollowsTheScreenShapeAndPixelsPerInch) {
  struct Case {
    int w, h, ppi;
    double scale;
    int width, height;
    const char* why;
  } cases[] = {
      {1024, 768, 96, 1.0, 480, 432, "4:3 at 1024: as laid out"},
      {1280, 1024, 96, 1.25, 600, 540, "5:4: window and controls by 1280 / 1024"},
      {1024, 768, 120, 0.8, 384, 346, "back to 96 pixels per inch first, halves to even"},
      {1600, 1200, 96, 1.5625, 750, 675, "4:3 at 1600: by 1600 / 1024"},
      {1920, 1080, 96, 1.25, 600, 540, "wide screen at 96 pixels per inch: by 120 / 96"},
      {1920, 1080, 120, 1.0, 480, 432, "wide screen otherwise: as laid out"},
      {1280, 800, 96, 1.25, 600, 540, "16:10 is exactly 0.625: the wide rule"},
      {0, 0, 96, 1.0, 480, 432, "no screen: as laid out"},
  };
  for (const Case& c : cases) {
    const zunkal_u::CalcFormGeometry g = zunkal_u::CalcFormScale(c.w, c.h, c.ppi, 480, 432);
    EXPECT_DOUBLE_EQ(g.controlScale, c.scale) << c.why;
    EXPECT_EQ(g.width, c.width) << c.why;
    EXPECT_EQ(g.height, c.height) << c.why;
  }
}

// Holds Form13 for one screen size. The screen is set before the window is created, because
// creation takes the size and fonts from it.
struct WindowOnScreen {
  explicit WindowOnScreen(const platform::screen::Metrics& m) {
    platform::screen::SetOverride(m);
    Form13 = new TForm13();
    Form13->RunFormCreate();
  }
  // The window goes first, while its screen is still in force; then the real screen counts again.
  ~WindowOnScreen() {
    delete Form13;
    Form13 = nullptr;
    platform::screen::ClearOverride();
  }
};

TEST(CalcWindowScale, ColoursFontsAndEveryControlInsideTheWindow) {
  struct Case {
    platform::screen::Metrics screen;
    int width, height;
    double formPoints, linePoints, listPoints;
    const char* why;
  } cases[] = {
      {{1024, 768, 96}, 480, 432, 8, 14, 10, "narrow: line +6, list +2"},
      {{1280, 1024, 96}, 600, 540, 10, 14, 10, "1280 wide: line +4, list as the form"},
      {{1920, 1080, 96}, 600, 540, 10, 14, 10, "wide screen"},
      {{1024, 768, 120}, 384, 346, 6, 12, 8, "120 pixels per inch on a 4:3 screen"},
  };
  for (const Case& c : cases) {
    // Lives until the end of the loop pass, so each window is gone before the next one takes over
    // Form13.
    WindowOnScreen w(c.screen);
    EXPECT_EQ(Form13->size(), QSize(c.width, c.height)) << c.why;
    EXPECT_EQ(Form13->palette().color(QPalette::Window), QColor(220, 220, 240)) << c.why;
    EXPECT_TRUE(Form13->font().bold()) << c.why;
    // The points follow the scale: 8 * 1.25 = 10, and 8 * 0.8 = 6.4 gives 6.
    EXPECT_DOUBLE_EQ(Form13->font().pointSizeF(), c.formPoints) << c.why;
    EXPECT_EQ(Form13->Edit1->font().family(), "Arial") << c.why;
    EXPECT_FALSE(Form13->Edit1->font().bold()) << c.why;
    EXPECT_DOUBLE_EQ(Form13->Edit1->font().pointSizeF(), c.linePoints) << c.why;
    EXPECT_EQ(Form13->RichEdit1->font().family(), "Courier New") << c.why;
    EXPECT_TRUE(Form13->RichEdit1->font().bold()) << c.why;
    EXPECT_DOUBLE_EQ(Form13->RichEdit1->font().pointSizeF(), c.listPoints) << c.why;
    const QRect inside = Form13->rect();
    QRect controls;
    // Direct children only, since geometry() is relative to the parent; that of a deeper widget
    // could not be compared with the window's own rectangle.
    for (QWidget* child : Form13->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      EXPECT_TRUE(inside.contains(child->geometry()))
          << c.why << ": " << child->objectName().toStdString();
      controls |= child->geometry();
    }
    // Window and controls scale as one piece: no empty band beside or below the controls,
    // only their margin.
    const int margin = int(8 * Form13->width() / 480.0 + 1);
    // QRect's right() is the last column inside, hence the - 1. At a width of 600 the margin
    // allowed is 8 * 1.25 + 1 = 11 pixels.
    EXPECT_LE(Form13->width() - controls.right() - 1, margin) << c.why;
    EXPECT_LE(Form13->height() - controls.bottom() - 1, margin) << c.why;
    EXPECT_EQ(Form13->minimumSize(), Form13->maximumSize()) << c.why << ": a fixed size";
  }
}

}  // namespace
