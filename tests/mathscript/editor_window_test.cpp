// The editor window shown: its sizes by screen, the activation's text sizes and first dialog
// place, the editor folder, the caret operations, closing, the mouse handlers and the labels.
#include "formula/ftools_u.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/core/tedit_u_texttools.h"
#include "mathscript/tedit_u_editorops.h"
#include "platform/form_scaling.h"
#include "tests/mathscript/editor_window_fixture.h"
#include "tests/support/test_support.h"

#include <QLabel>
#include <QMenuBar>

#include <cmath>

namespace {

using editortest::EditorWindow;
using editortest::Release;
using tedit_u::Editor;
using tedit_u::EditorFile;

// The controls that are shown when the window is: inside the screen below the menu and, but for
// the graphic panel that floats over the text's right quarter, not over one another. (The
// offscreen platform keeps the window itself at its own size, so the area is computed.)
void ExpectLaidOutOnScreen(const platform::screen::Metrics& m) {
  // The labels sit on Panel1, while Panel3 is placed in the client area, so both must be brought
  // into the client's coordinates before they can be compared.
  QWidget* client = Form2->ClientArea;
  // The usable height is what the simulated screen has left once the menu bar has taken the height
  // its size hint asks for.
  const QRect area(0, 0, m.width, m.height - Form2->MainMenu1->sizeHint().height());
  for (QWidget* w : std::initializer_list<QWidget*>{Form2->Panel1, Form2->Panel3, Form2->RichEdit3,
                                                    Form2->Label14}) {
    SCOPED_TRACE(w->objectName().toStdString());
    EXPECT_TRUE(area.contains(w->geometry())) << "inside the screen below the menu";
  }
  for (QWidget* w : std::initializer_list<QWidget*>{Form2->RichEdit1, Form2->Label1, Form2->Label2,
                                                    Form2->Label6, Form2->Label7})
    EXPECT_TRUE(Form2->Panel1->rect().contains(w->geometry())) << w->objectName().toStdString();
  // These four labels must clear the text field, one another and the graphic panel. The inner loop
  // starts at i + 1, so each pair is compared once and no label is compared with itself.
  const QList<QWidget*> row = {Form2->Label6, Form2->Label7, Form2->Label2, Form2->Label1};
  for (int i = 0; i < row.size(); ++i) {
    EXPECT_FALSE(row[i]->geometry().intersects(Form2->RichEdit1->geometry()));
    for (int j = i + 1; j < row.size(); ++j)
      EXPECT_FALSE(row[i]->geometry().intersects(row[j]->geometry()))
          << row[i]->objectName().toStdString() << " and " << row[j]->objectName().toStdString();
  }
  // The labels row stays clear of the graphic panel in its first place.
  const QRect panel = Form2->Panel3->geometry();
  for (QWidget* w : row) {
    // geometry() is relative to the parent widget. Mapping the label's corner to the client area
    // gives a rectangle that can be intersected with Panel3's.
    const QRect inClient(w->mapTo(client, QPoint(0, 0)), w->size());
    EXPECT_FALSE(inClient.intersects(panel)) << w->objectName().toStdString();
  }
}

TEST(EditorWindowShown, GraphicSizesAndScalingByScreen) {
  // Each row gives a screen as width, height and pixels per inch, the expected side of the square
  // graphic in pixels, and the factor by which the design sizes grow.
  struct Case {
    platform::screen::Metrics screen;
    int graphic;
    double factor;
    const char* why;
  };
  // The ratio height / width picks the side that scales. Up to and including 0.625 it is the
  // height over 768, above that the width over 1024. At 96 pixels per inch 110/96 is multiplied
  // in: 1280 x 1024 gives 1.25 * 1.146 = 1.432, which makes the text's 527 design pixels about
  // 755. At 120 pixels per inch the factor stays 1.25, yet the graphic is 686 pixels in both
  // cases.
  const Case cases[] = {
      {{1024, 768, 96}, 515, 1024 / 1024.0 * 110 / 96, "by width, then 110/96"},
      {{1200, 900, 96}, 603, 1200 / 1024.0 * 110 / 96, "ratio 0.75: by width"},
      {{1280, 1024, 96}, 686, 1280 / 1024.0 * 110 / 96, "ratio 0.8: by width"},
      {{1920, 1080, 96}, 724, 1080 / 768.0 * 110 / 96, "ratio 0.5625: by height"},
      {{1280, 800, 96}, 536, 800 / 768.0 * 110 / 96, "ratio exactly 0.625: by height"},
      {{1280, 1024, 120}, 686, 1280 / 1024.0, "120 pixels per inch: no further factor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EditorWindow w(c.screen);
    w.Show();
    EXPECT_EQ(Form2->Image1->size(), QSize(c.graphic, c.graphic));
    // The panel is 12 pixels wider and higher than the picture it carries, whatever the screen.
    EXPECT_EQ(Form2->Panel3->size(), QSize(c.graphic + 12, c.graphic + 12));
    EXPECT_EQ(Form2->RichEdit1->width(), platform::ScaledPixels(527, c.factor))
        << "the text's design width scaled by the factor";
    EXPECT_EQ(Form2->Panel1->height(), platform::ScaledPixels(602, c.factor));
    // The panel starts at three quarters of the text's width, measured from the text's left edge.
    // The rounding has to be nearbyint as here, because another rule could differ by one pixel at
    // a half.
    EXPECT_EQ(Form2->Panel3->x(),
              int(std::nearbyint(Form2->RichEdit1->width() * 0.75)) + Form2->RichEdit1->x());
    ExpectLaidOutOnScreen(c.screen);
  }
}

TEST(EditorWindowShown, ActivationTextSizeByScreenClass) {
  // Only the height and the pixels per inch decide the text size. The width is needed just to
  // create the window.
  struct Case {
    int w, h, ppi, size;
    const char* why;
  };
  // The heights 768 and 1024 belong to the class they close: 768 gives 12 and 700 gives 11, while
  // 1024 still gives 12 and 1080 gives 14. At 120 or more pixels per inch the size drops by two
  // points, except in the class up to 1024, where it stays 12.
  const Case cases[] = {
      {1024, 700, 96, 11, "below 768"},        {1024, 700, 120, 9, "below 768, large fonts"},
      {1024, 768, 96, 12, "exactly 768"},      {1024, 768, 144, 10, "768, large fonts"},
      {1280, 1024, 96, 12, "up to 1024"},      {1280, 1024, 120, 12, "up to 1024, large fonts"},
      {1920, 1080, 96, 14, "above 1024"},      {1920, 1080, 120, 12, "above 1024, large fonts"},
      {1920, 1080, 72, 14, "72 counts as 96"}, {1024, 700, 72, 11, "72 counts as 96"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The size is checked first as a plain calculation and then through a shown window, so a
    // failure tells whether the rule or its use at activation went wrong.
    EXPECT_EQ(tedit_u::ActivationFontSize(c.h, c.ppi), c.size);
    EditorWindow w({c.w, c.h, c.ppi});
    w.Show();
    EXPECT_EQ(Editor.EditorFontSize, c.size);
    EXPECT_EQ(Form2->RichEdit1->FontSize(), c.size);
    EXPECT_EQ(Form2->RichEdit3->FontSize(), c.size);
  }
}

TEST(EditorWindowShown, ActivationHidesTheSideControlsAndMarksTheA4Margin) {
  EditorWindow w;
  // The side controls are shown before the activation, so that finding them hidden afterwards is
  // the activation's doing and not their state at creation.
  Form2->Memo1->show();
  Form2->Panel3->show();
  Form2->RichEdit3->show();
  // LastFileName must come back as the current file name at activation, while the extension left
  // over here must be emptied.
  Editor.LastFileName = QStringLiteral("alt.txt");
  EditorFile.CurrentFileExt = QStringLiteral(".txt");
  Form2->RichEdit1->SetText(QStringLiteral("abc\r\ndef\r\n"));
  // Position 6 lies behind the d of the second line, since abc and its line break take the
  // positions 0 to 4. The caret therefore has to move to reach 0.
  Form2->RichEdit1->SetSelStart(6);
  w.Show();
  for (QWidget* c : std::initializer_list<QWidget*>{Form2->Memo1, Form2->RichEdit4, Form2->Panel2,
                                                    Form2->Panel3, Form2->RichEdit3})
    EXPECT_TRUE(c->isHidden()) << c->objectName().toStdString();
  EXPECT_FALSE(Form2->RichEdit1->isHidden());
  EXPECT_FALSE(Form2->Image1->isHidden());
  EXPECT_EQ(Form2->RichEdit1->SelStart(), 0) << "caret to the start";
  EXPECT_EQ(EditorFile.CurrentFileName, QStringLiteral("alt.txt"));
  EXPECT_TRUE(EditorFile.CurrentFileExt.isEmpty());
  // The marker is pushed to its place by blanks, so their number depends on the pixels per inch:
  // 164 at 96, 132 at 120 and 116 at 144.
  EXPECT_EQ(Form2->Label14->text(), QString(164, QChar(' ')) + QStringLiteral("]< A4-Rand"));
  EXPECT_EQ(Form2->Label14->font().pointSize(), 12);
  EXPECT_EQ(Form2->Label14->x(), Form2->Panel1->x() + Form2->RichEdit1->x());
  // Messages appear 5 pixels left of the graphic panel and 50 pixels below its lower edge.
  // Dragging the panel has to keep these distances.
  EXPECT_EQ(Editor.MsgPosX, Form2->Panel3->x() - 5);
  EXPECT_EQ(Editor.MsgPosY, Form2->Panel3->y() + Form2->Panel3->height() + 50);
  EXPECT_EQ(tedit_u::A4MarkerBlanks(120), 132);
  EXPECT_EQ(tedit_u::A4MarkerBlanks(144), 116);
}

TEST(EditorWindowShown, FirstDialogPlaceIsClampedIntoTheAvailableArea) {
  {
    EditorWindow w;
    w.Show();
    // The wanted top is the panel's lower edge plus five times the y of RichEdit3. The assertion
    // after it makes sure that this value needs no clamping here, otherwise the case would test
    // the wrong branch.
    const int top = Form2->Panel3->y() + Form2->Panel3->height() + 5 * Form2->RichEdit3->y();
    ASSERT_LT(top, 1024 - tedit_u::kDialogKeepHeight);
    EXPECT_EQ(Editor.DialogLeft, Form2->Panel3->x());
    EXPECT_EQ(Editor.DialogTop, top) << "on the screen: as computed";
  }
  {
    // A panel along the bottom leaves 700 pixels: the computed place would be below them.
    EditorWindow w({1280, 1024, 96}, QRect(0, 0, 1280, 700));
    // The limit comes from the available area, 700 pixels high, and not from the screen's 1024. It
    // already holds before the window is first shown.
    EXPECT_EQ(Editor.DialogTop, 700 - tedit_u::kDialogKeepHeight) << "at creation";
    // A value far outside the area shows that the activation works out the place again instead of
    // keeping the one from creation.
    Editor.DialogTop = 5000;
    w.Show();
    EXPECT_EQ(Editor.DialogTop, 700 - tedit_u::kDialogKeepHeight) << "at activation";
    EXPECT_EQ(Editor.DialogLeft, Form2->Panel3->x());
  }
  // An area that does not start at (0, 0) shows that the clamp adds its origin. Its right edge is
  // 100 + 800 = 900 and its lower edge 50 + 600 = 650.
  const QRect area(100, 50, 800, 600);
  EXPECT_EQ(tedit_u::ClampDialogPosition({0, 0}, area), QPoint(100, 50));
  // The clamp holds back kDialogKeepWidth and kDialogKeepHeight from the far edges, so a dialog
  // placed at the limit still has that much room inside the area.
  EXPECT_EQ(tedit_u::ClampDialogPosition({2000, 2000}, area),
            QPoint(900 - tedit_u::kDialogKeepWidth, 650 - tedit_u::kDialogKeepHeight));
  EXPECT_EQ(tedit_u::ClampDialogPosition({300, 200}, area), QPoint(300, 200));
}

TEST(EditorWindowShown, CurrentFolderWithAndWithoutData) {
  // The current folder belongs to the whole process, so it is kept here and set back at the end
  // for the tests that follow.
  const QString before = platform::files::CurrentDir();
  struct Case {
    QString folder;
    bool backslash;
  };
  const QString base = testsupport::MakeTempFolder(QStringLiteral("editorfolder"));
  // A folder below Data is reduced to a single backslash in both fields. Any other folder keeps
  // its full path in CurrentFolder, and its last part with a backslash in CurrentFolderName.
  const Case cases[] = {{base + QStringLiteral("/Data/Mathe"), true},
                        {base + QStringLiteral("/Schule"), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder.toStdString());
    // The parent is created first: Data for the first case, and for the second the base folder,
    // which exists already.
    platform::files::CreateDir(c.folder.left(c.folder.lastIndexOf(QChar('/'))));
    platform::files::CreateDir(c.folder);
    ASSERT_TRUE(platform::files::DirectoryExists(c.folder));
    platform::files::SetCurrentDir(c.folder);
    // The window is created after the change of folder and anew for each case, because the editor
    // takes over the folder that is current then.
    EditorWindow w;
    w.Show();
    EXPECT_EQ(Editor.CurrentFolder, c.backslash ? QStringLiteral("\\") : c.folder);
    EXPECT_EQ(Editor.CurrentFolderName,
              c.backslash ? QStringLiteral("\\") : QStringLiteral("Schule\\"));
  }
  platform::files::SetCurrentDir(before);
}

TEST(EditorWindowShown, GotoTextPositionClampsAndTheCaretLabelCountsFromOne) {
  EditorWindow w;
  w.Show();
  platform::RichEdit* e = Form2->RichEdit1;
  e->SetText(QStringLiteral("abc\r\ndefgh\r\n"));
  struct Case {
    int column, line, pos;
    const char* why;
  };
  const Case cases[] = {
      {1, 1, 0, "start"},
      {3, 1, 2, "inside the first line"},
      {1, 2, 5, "a line break counts two characters"},
      {10, 5, 10, "past the end: last line, behind its last character"},
      {9, 1, 3, "a column past the end stays on its line"},
      {0, 0, 0, "below 1: the start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A selection is made before each jump, so that the length of 0 afterwards shows that the jump
    // drops it.
    e->Select(0, 2);
    tedit_u::GotoTextPosition(e, c.column, c.line);
    EXPECT_EQ(e->SelStart(), c.pos);
    EXPECT_EQ(e->SelLength(), 0);
  }
  tedit_u::GotoTextPosition(e, 10, 5);
  // Letting a key go is what refreshes the label. The caret is at 10, five characters into the
  // second line, and counted from one that is column 6.
  Release(e, Qt::Key_End);
  EXPECT_EQ(Form2->Label2->text(), QStringLiteral("Spalte/Zeile: 6 / 2"));
  e->Clear();
  tedit_u::GotoTextPosition(e, 4, 4);
  EXPECT_EQ(e->SelStart(), 0) << "an empty text";
}

TEST(EditorWindowShown, ClosingKeepsTheFileNameForTheNextActivation) {
  EditorWindow w;
  w.Show();
  // The name is set after the activation, since showing the window overwrites it with
  // LastFileName.
  EditorFile.CurrentFileName = QStringLiteral("aufgabe.txt");
  Form2->Panel3->show();
  Form2->Memo1->show();
  Form2->RichEdit1->SetWordWrap(true);
  // Word wrap and a width of 100 stand for what a user may leave behind. Closing has to put back
  // both the wrap and EditorWidth.
  Form2->RichEdit1->resize(100, Form2->RichEdit1->height());
  // The margins are read before closing, because the check below needs the growth: closing adds
  // EditorMargin to the left margin that is already there.
  const QMargins margins = Form2->RichEdit1->TextMargins();
  Form2->Close();
  EXPECT_EQ(Editor.LastFileName, QStringLiteral("aufgabe.txt"));
  EXPECT_TRUE(Form2->Panel3->isHidden());
  EXPECT_TRUE(Form2->Memo1->isHidden());
  EXPECT_FALSE(Form2->RichEdit1->WordWrap());
  EXPECT_EQ(Form2->RichEdit1->width(), Editor.EditorWidth);
  EXPECT_EQ(Form2->RichEdit1->TextMargins().left(), margins.left() + tedit_u::EditorMargin)
      << "the margins are set once more";
  // With the current name emptied, the name after the next activation can only come from
  // LastFileName.
  EditorFile.CurrentFileName.clear();
  w.Show();
  EXPECT_EQ(EditorFile.CurrentFileName, QStringLiteral("aufgabe.txt"));
}

TEST(EditorWindowShown, RightClickOnTheGraphicShowsTheWorldPoint) {
  EditorWindow w;
  w.Show();
  // The activation hides the graphic panel, so the label's click is needed before the picture can
  // take mouse events.
  Form2->Label7Click();
  ASSERT_FALSE(Form2->Panel3->isHidden());
  // Half of 686 is 343, and the pixel (343, 343) is the origin of the world coordinates.
  const int half = tedit_u::Graphic.GraphicSize / 2;
  struct Case {
    QPoint pixel;
    const char* text;
  };
  // Half width 10 over 686 pixels: one pixel is 20/686 = 0.029 world units.
  ASSERT_EQ(tedit_u::Graphic.GraphicSize, 686);
  // Pixel 1 is 342 pixels left of the centre: -342 * 20 / 686 = -9.97. Pixel rows count downwards,
  // so row 1 gives +9.97 and row 345, two below the centre, gives -0.06.
  const Case cases[] = {{{half, half}, "P(0.00/0.00)"},
                        {{1, 1}, "P(-9.97/9.97)"},
                        {{half + 1, half - 1}, "P(0.03/0.03)"},
                        {{685, half + 2}, "P(9.97/-0.06)"}};
  for (const Case& c : cases) {
    QTest::mouseClick(Form2->Image1, Qt::RightButton, Qt::NoModifier, c.pixel);
    ASSERT_FALSE(w.Fake().records.empty());
    const auto& r = w.Fake().records.back();
    EXPECT_EQ(r.kind, QStringLiteral("messageAt"));
    EXPECT_EQ(r.text, QString::fromLatin1(c.text));
    // The message stands at the panel's place plus the clicked pixel, so it opens close to the
    // point it describes.
    EXPECT_EQ(r.x, Form2->Panel3->x() + c.pixel.x());
    EXPECT_EQ(r.y, Form2->Panel3->y() + c.pixel.y());
  }
}

TEST(EditorWindowShown, PanelsAreDraggedWithTheLeftButton) {
  EditorWindow w;
  w.Show();
  Form2->Label7Click();
  const QPoint start = Form2->Panel3->pos();
  // Pressing at (20, 20) and moving to (70, 50) is a shift of (50, 30), and the panel has to move
  // by the same amount.
  QTest::mousePress(Form2->Image1, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
  QTest::mouseMove(Form2->Image1, QPoint(70, 50));
  QTest::mouseRelease(Form2->Image1, Qt::LeftButton, Qt::NoModifier, QPoint(70, 50));
  EXPECT_EQ(Form2->Panel3->pos(), start + QPoint(50, 30));
  EXPECT_EQ(Editor.GraphicPanelLeft, start.x() + 50);
  EXPECT_EQ(Editor.GraphicPanelTop, start.y() + 30);
  // The message place follows the panel: 50 pixels of drag less the 5 pixels it keeps to the left
  // make 45.
  EXPECT_EQ(Editor.MsgPosX, start.x() + 45);
  EXPECT_EQ(Editor.MsgPosY, start.y() + 30 + Form2->Panel3->height() + 50);
  EXPECT_TRUE(w.Fake().records.empty()) << "the left button shows no point";

  Form2->Panel2->show();
  // The second drag, by (10, 20), uses the other panel. It must move that panel alone and leave
  // the stored place of the graphic as the first drag set it.
  const QPoint search = Form2->Panel2->pos();
  QTest::mousePress(Form2->Panel2, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  QTest::mouseMove(Form2->Panel2, QPoint(15, 25));
  QTest::mouseRelease(Form2->Panel2, Qt::LeftButton, Qt::NoModifier, QPoint(15, 25));
  EXPECT_EQ(Form2->Panel2->pos(), search + QPoint(10, 20));
  EXPECT_EQ(Editor.GraphicPanelLeft, start.x() + 50) << "the search panel is not the graphic";
}

TEST(EditorWindowShown, LabelsGoToTheStartAndToggleTheGraphic) {
  EditorWindow w;
  w.Show();
  Form2->RichEdit1->SetText(QStringLiteral("abc\r\ndef\r\n"));
  Form2->RichEdit1->Select(6, 2);
  QTest::mouseClick(Form2->Label6, Qt::LeftButton);
  EXPECT_EQ(Form2->RichEdit1->SelStart(), 0);
  EXPECT_EQ(Form2->RichEdit1->SelLength(), 0);

  // The start state is the opposite of what the click must produce: the picture is hidden and the
  // panel stands at x = 3. The help is open as well, since the click must not touch it.
  Form2->Memo1->show();
  Form2->Image1->hide();
  Form2->Panel3->move(3, Form2->Panel3->y());
  QTest::mouseClick(Form2->Label7, Qt::LeftButton);
  EXPECT_FALSE(Form2->Panel3->isHidden());
  EXPECT_FALSE(Form2->Image1->isHidden());
  EXPECT_FALSE(Form2->Memo1->isHidden()) << "the label keeps the help";
  EXPECT_EQ(Form2->Panel3->x(),
            int(std::nearbyint(Form2->RichEdit1->width() * 0.75)) + Form2->RichEdit1->x());
  // The second click only has to hide the panel, so the label works as a switch.
  QTest::mouseClick(Form2->Label7, Qt::LeftButton);
  EXPECT_TRUE(Form2->Panel3->isHidden());
}

}  // namespace
