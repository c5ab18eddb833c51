// The circle and conic commands on the real windows: a script in the editor's RichEdit1 draws
// on the editor's Image1 and the main window's Image5, which hold the same pixels after every
// line, and the arc and polygon commands show the main window's caption panel.
#include "app/program.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_scripttext.h"
#include "mathscript/core/tedit_u_values.h"
#include "mathscript/tedit_u.h"
#include "platform/screen.h"
#include "platform/testing/fake_dialogs.h"
#include "player/korvelan_u.h"
#include "tests/mathscript/editor_windows.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace pic = platform::picture;

class ConicWindowTest : public ::testing::Test {
 protected:
  const pic::Bitmap& Graphic() const { return Form2->Image1->Picture(); }
  const pic::Bitmap& Mirror() const { return Form1->Image5->Picture(); }

  // Every line from the first on as a run goes through them, result lines too; both pictures
  // are compared after each line.
  void RunScript(const QString& script) {
    Form2->RichEdit1->SetText(script);
    RunLinesOnBothPictures(LineErrors::Fail);
  }
  bool InkNear(const pic::Bitmap& b, QPoint p, pic::Color c) const {
    for (int y = p.y() - 1; y <= p.y() + 1; ++y)
      for (int x = p.x() - 1; x <= p.x() + 1; ++x)
        if (b.Contains(x, y) && b.PixelAt(x, y) == c) return true;
    return false;
  }

  platform::dialogs::FakeDialogsScope dialogs;
  const EditorWindows windows;
};

TEST_F(ConicWindowTest, CircumcircleOnBothPictures) {
  RunScript(
      QStringLiteral("KOR(10,1)\r\nA(-6,-3)\r\nB(5,-4)\r\nC(1,6)\r\nPEN(2,2)\r\nKRU(A,B,C)\r\n"));
  EXPECT_EQ(Form2->RichEdit1->Line(6), QStringLiteral("    = U(-0.21,-0.28)"));
  EXPECT_EQ(Form2->RichEdit1->Line(7), QStringLiteral("    r = 6.40"));
  // The red circle passes through the three vertices on the player's picture.
  for (char v : {'A', 'B', 'C'}) {
    const tedit_u::Point2D p = tedit_u::Values.Points2D[size_t(v - 64)];
    EXPECT_TRUE(InkNear(Mirror(), tedit_u::GraphWorldToPixel(p.x, p.y), pic::colors::Red)) << v;
  }
  EXPECT_EQ(tedit_u::GraphicDraw.GraphW, 686);
}

TEST_F(ConicWindowTest, ConicsAndArcsOnBothPictures) {
  Form1->Panel5->hide();
  RunScript(QStringLiteral("KOR(10,1)\r\nPEN(2,4)\r\nELL(6,3)\r\nHYP(3,2)\r\nPAR(1.5)\r\n"));
  EXPECT_TRUE(InkNear(Mirror(), tedit_u::GraphWorldToPixel(0, 3), pic::colors::Blue));
  EXPECT_TRUE(InkNear(Mirror(), tedit_u::GraphWorldToPixel(3, 0), pic::colors::Blue));
  EXPECT_TRUE(Form1->Panel5->isHidden()) << "the conics leave the caption panel";
  RunScript(QStringLiteral("M(0,0)\r\nP(2,0)\r\nQ(0,2)\r\nBOG(M,P,Q)\r\n"));
  EXPECT_FALSE(Form1->Panel5->isHidden()) << "BOG shows the caption panel";
  EXPECT_FALSE(Form2->Panel3->isHidden());
  const double t = M_PI / 4;
  EXPECT_TRUE(InkNear(Mirror(), tedit_u::GraphWorldToPixel(2 * std::cos(t), 2 * std::sin(t)),
                      pic::colors::Blue));
}

}  // namespace
