// The script graphic on the real windows: the editor's Image1 and the main window's Image5 as the
// drawing layer's pictures, the panel's own Visible flag as the graphic-shown flag, and the
// whole copy that places and shows the mirror.
#include "app/program.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_graphicsave.h"
#include "platform/picture/jpeg.h"
#include "platform/screen.h"
#include "platform/testing/fake_dialogs.h"
#include "player/korvelan_u.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace pic = platform::picture;

TEST(GraphicWindow, DrawsOnBothPicturesAndMirrorsIntoPanel7) {
  platform::screen::SetOverride({1280, 1024, 96});
  program::ResetAllUnits();
  platform::dialogs::FakeDialogsScope dialogs;
  Form1 = new TForm1();
  Form1->RunFormCreate();
  Form2 = new TForm2();
  Form2->RunFormCreate();

  EXPECT_EQ(tedit_u::Pictures.graphic, &Form2->Image1->Picture());
  EXPECT_EQ(tedit_u::Pictures.mirror, &Form1->Image5->Picture());
  EXPECT_EQ(tedit_u::GraphicDraw.GraphW, 686);
  // The editor window is never shown; its graphic panel's own flag says the graphic is shown.
  EXPECT_FALSE(Form2->isVisible());
  EXPECT_TRUE(tedit_u::GraphicPanelShown());
  Form2->Panel3->hide();
  EXPECT_FALSE(tedit_u::GraphicPanelShown());
  tedit_u::ShowGraphicPanel();
  EXPECT_TRUE(tedit_u::GraphicPanelShown());

  tedit_u::ClearGraphic(Form2->Image1->Picture());
  tedit_u::DrawAxes(10, pic::colors::Blue);
  tedit_u::MirrorGraphicToMainForm();
  EXPECT_EQ(Form1->Image5->pos(), QPoint(10, 10));
  EXPECT_EQ(Form1->Panel7->size(), QSize(706, 706));
  EXPECT_FALSE(Form1->Panel7->isHidden());
  EXPECT_FALSE(Form1->Image5->isHidden());
  EXPECT_TRUE(Form1->Image5->Picture().Image() == Form2->Image1->Picture().Image());
  EXPECT_EQ(Form1->Image5->Picture().PixelAt(100, 343), pic::colors::Blue);

  tedit_u::DrawPointMark(QPoint(100, 100), QStringLiteral("A"));
  EXPECT_EQ(Form2->Image1->Picture().PixelAt(103, 100), pic::colors::Black);
  EXPECT_EQ(Form1->Image5->Picture().PixelAt(103, 100), pic::colors::Black);

  delete Form2;
  Form2 = nullptr;
  EXPECT_EQ(tedit_u::Pictures.graphic, nullptr) << "a picture that is gone is dropped";
  delete Form1;
  Form1 = nullptr;
  EXPECT_EQ(tedit_u::Pictures.mirror, nullptr);
  tedit_u::GraphicDraw = {};
  tedit_u::Window = {};
  platform::screen::ClearOverride();
}

}  // namespace

namespace {

TEST(GraphicSave, SavesTheGraphicAndCountsOn) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  platform::dialogs::FakeDialogsScope dialogs;
  pic::Bitmap graphic(40, 30, pic::colors::Red);
  tedit_u::Pictures = {&graphic, nullptr};
  tedit_u::GraphicDraw = {};
  tedit_u::StartEnv.StartFolder = dir.path();
  const QString path = dir.path() + QStringLiteral("/bild.jpg");
  dialogs->files.push_back(path);
  tedit_u::SaveGraphicAsJpeg();
  ASSERT_EQ(dialogs->records.size(), 1u);
  EXPECT_EQ(dialogs->records[0].text, dir.path() + QStringLiteral("/pic1"));
  EXPECT_EQ(tedit_u::GraphicDraw.PicCounter, 2);
  pic::Bitmap back;
  ASSERT_TRUE(pic::LoadJpeg(path, back));
  EXPECT_EQ(back.Width(), 40);
  EXPECT_GT(back.PixelAt(20, 15).r, 200);

  // A folder that does not exist: "Daten-Fehler", the counter stays.
  dialogs->files.push_back(dir.path() + QStringLiteral("/none/x.jpg"));
  tedit_u::SaveGraphicAsJpeg();
  EXPECT_EQ(dialogs->LastText(), QStringLiteral("Daten-Fehler"));
  EXPECT_EQ(dialogs->records.back().caption, QStringLiteral("Problem"));
  EXPECT_EQ(tedit_u::GraphicDraw.PicCounter, 2);
  // Cancelled: nothing saved, nothing shown.
  const size_t shown = dialogs->records.size();
  tedit_u::SaveGraphicAsJpeg();
  EXPECT_EQ(dialogs->records.size(), shown + 1);
  EXPECT_EQ(tedit_u::GraphicDraw.PicCounter, 2);
  tedit_u::Pictures = {};
  tedit_u::GraphicDraw = {};
  tedit_u::StartEnv = {};
}

}  // namespace
