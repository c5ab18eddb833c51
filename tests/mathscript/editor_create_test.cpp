// The editor window's creation: the graphic size and panel, the first dialog position, the
// scaling rule and the editor folder, alone and with the main window before it.
#include "app/program.h"
#include "formula/ftools_u.h"
#include "mathscript/tedit_u.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/testing/fake_dialogs.h"
#include "player/korvelan_u.h"
#include "tests/support/test_support.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <cmath>

// Checks the numbers behind the editor window's layout, first through functions that take the
// screen and control sizes as arguments, then on real windows. The creation test fixes the screen
// size, resets the units, creates the main window and then the editor window, and compares the
// stored values with the controls. It ends by deleting both windows and lifting the screen
// override, which would otherwise affect later tests.
TEST(EditorGeometry, GraphicSizeAndPanelFromTheScreenHeight) {
  struct Case {
    int height, graphic, panel;
  };
  // 750 x 0.67 = 502.5 and 1050 x 0.67 = 703.5: exact halves go to the even neighbour.
  const Case cases[] = {{768, 515, 527},  {900, 603, 615}, {1024, 686, 698},
                        {1080, 724, 736}, {750, 502, 514}, {1050, 704, 716}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    // The arguments after the height are the editor's left edge 8, its width 700 and the offset 8.
    // For height 768 the graphic is 514.56, rounded to 515, the panel 12 more, and the dialog top
    // 16 + 527 + 40 = 583.
    const tedit_u::GraphicGeometry g = tedit_u::ComputeGraphicGeometry(c.height, 8, 700, 8);
    EXPECT_EQ(g.graphicSize, c.graphic);
    EXPECT_EQ(g.panelWidth, c.panel);
    EXPECT_EQ(g.panelHeight, c.panel);
    EXPECT_EQ(g.panelLeft, 525 + 8) << "three quarters of the editor's width past its left";
    EXPECT_EQ(g.panelTop, 16);
    EXPECT_EQ(g.dialogLeft, g.panelLeft);
    EXPECT_EQ(g.dialogTop, 16 + c.panel + 5 * 8);
  }
  // Three quarters of 682 is 511.5: the half goes to the even neighbour.
  EXPECT_EQ(tedit_u::ComputeGraphicGeometry(768, 0, 682, 0).panelLeft, 512);
  // 686 * 0.75 is 514.5. Rounding halves upwards would give 515, so this case tells the two rules
  // apart, which 511.5 does not.
  EXPECT_EQ(tedit_u::ComputeGraphicGeometry(768, 0, 686, 0).panelLeft, 514);
}

TEST(EditorGeometry, ScalingRule) {
  struct Case {
    int w, h, ppi;
    double factor;
    int editorFont, graphFont;
    // True only in the row with the ratio exactly 0.625. The 1920 x 1080 row is also scaled by
    // height but stays false.
    bool bold;
    const char* why;
  };
  const Case cases[] = {
      {1280, 1024, 96, 1280 / 1024.0 * 110 / 96, 12, 12, false, "ratio 0.8: by width"},
      {1920, 1080, 96, 1080 / 768.0 * 110 / 96, 12, 12, false, "ratio 0.5625: by height"},
      {1280, 800, 96, 800 / 768.0 * 110 / 96, 12, 12, true, "ratio exactly 0.625: by height"},
      {1280, 1024, 120, 1280 / 1024.0, 12, 10, false, "120 dpi: no further factor"},
      {1280, 1024, 144, 1280 / 1024.0 * 110 / 144, 10, 8, false, "above 120 dpi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const tedit_u::EditorScaling s = tedit_u::ComputeEditorScaling(c.w, c.h, c.ppi, 12);
    // The factor is a product of divisions in floating point, so it is compared with a tolerance
    // and not for equality.
    EXPECT_NEAR(s.factor, c.factor, 1e-12);
    EXPECT_EQ(s.editorFontSize, c.editorFont);
    EXPECT_EQ(s.graphFontSize, c.graphFont);
    EXPECT_EQ(s.graphicBold, c.bold);
  }
}

TEST(EditorGeometry, EditorFolder) {
  // The literal is a single backslash. It is expected whether the data folder is in the middle of
  // the path or at its end, and in either spelling.
  EXPECT_EQ(tedit_u::EditorFolderFor(QStringLiteral("/home/u/Data/Mathe")), QStringLiteral("\\"));
  EXPECT_EQ(tedit_u::EditorFolderFor(QStringLiteral("/home/u/DATA")), QStringLiteral("\\"));
  EXPECT_EQ(tedit_u::EditorFolderFor(QStringLiteral("/home/u/Schule")),
            QStringLiteral("/home/u/Schule"));
}

TEST(EditorCreation, SizesTheMainWindowsPlotPictureAndPlacesTheGraphic) {
  // Has to come before the windows are created, as their sizes follow from it: height 1024 gives
  // 686 for the graphic and 698 for the panel.
  platform::screen::SetOverride({1280, 1024, 96});
  program::ResetAllUnits();
  platform::dialogs::FakeDialogsScope dialogs;
  Form1 = new TForm1();
  Form1->RunFormCreate();
  Form2 = new TForm2();
  Form2->RunFormCreate();

  EXPECT_EQ(tedit_u::Graphic.GraphicSize, 686);
  EXPECT_EQ(tedit_u::Graphic.GraphW, 686);
  EXPECT_EQ(Form2->Image1->size(), QSize(686, 686));
  EXPECT_EQ(Form1->Image5->size(), QSize(686, 686)) << "the mirror picture has the same size";
  // The picture starts 4 pixels inside the panel. With 698 - 686 = 12 to spare, 8 remain at the
  // right and bottom.
  EXPECT_EQ(Form2->Image1->pos(), QPoint(4, 4));
  EXPECT_EQ(Form2->Panel3->size(), QSize(698, 698));
  // nearbyint sends exact halves to the even neighbour in the default rounding mode, as the
  // geometry function does.
  EXPECT_EQ(Form2->Panel3->x(), static_cast<int>(std::nearbyint(Form2->RichEdit1->width() * 0.75)) +
                                    Form2->RichEdit1->x());
  EXPECT_EQ(tedit_u::Editor.GraphicPanelLeft, Form2->Panel3->x());
  EXPECT_EQ(tedit_u::Editor.DialogLeft, Form2->Panel3->x());
  EXPECT_EQ(tedit_u::Editor.DialogTop, 16 + 698 + 5 * Form2->RichEdit3->y());
  EXPECT_EQ(tedit_u::Editor.EditorWidth, Form2->RichEdit1->width());
  EXPECT_EQ(tedit_u::Editor.EditorFont.pointSize(), 12);
  EXPECT_EQ(tedit_u::Editor.EditorDefAttributes.size, tedit_u::Editor.EditorFontSize);
  EXPECT_EQ(tedit_u::Editor.EditorDefAttributes.name, QStringLiteral("Courier New"));
  EXPECT_TRUE(tedit_u::Editor.EditorDefAttributes.style.bold);
  EXPECT_EQ(Form2->RichEdit1->SelAttributes().size, tedit_u::Editor.EditorFontSize);
  for (QWidget* w : std::initializer_list<QWidget*>{Form2->Image1, Form2->Label1, Form2->Label2,
                                                    Form2->Label6, Form2->Label7})
    EXPECT_TRUE(w->autoFillBackground()) << w->objectName().toStdString() << " not transparent";
  EXPECT_FALSE(tedit_u::Editor.CurrentFolder.isEmpty());
  EXPECT_FALSE(ftools_u::Folders.DataSysDir.isEmpty());
  EXPECT_TRUE(
      platform::files::FileExists(ftools_u::Folders.DataSysDir + QStringLiteral("/linedraw.ttf")));
  EXPECT_TRUE(dialogs->records.empty()) << "a normal start shows no box";

  // The checks above are all EXPECT, so a failed one still reaches this cleanup. An ASSERT would
  // return early and leave the windows and the override behind. The pointers are cleared because
  // they are global and would otherwise point to deleted windows.
  delete Form2;
  Form2 = nullptr;
  delete Form1;
  Form1 = nullptr;
  platform::screen::ClearOverride();
}
