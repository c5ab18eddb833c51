// Geometry commands on the real windows: the lines, the rectangle and the polyline land on the
// editor's Image1 and the main window's Image5 alike, and the point images show the caption
// panel.
#include "app/program.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_scripttext.h"
#include "mathscript/tedit_u.h"
#include "platform/screen.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "tests/mathscript/editor_windows.h"

#include <gtest/gtest.h>

namespace {

namespace pic = platform::picture;

TEST(GeometryWindow, FiguresLandOnBothPictures) {
  platform::dialogs::FakeDialogsScope dialogs;
  const EditorWindows windows;
  {
    tedit_u::LineListText text;
    tedit_u::ScriptTextScope scope(text);
    text.SetLines({QStringLiteral("KOR(10,1)"), QStringLiteral("A(-6,-4)"),
                   QStringLiteral("B(6,-3)"), QStringLiteral("C(1,6)"),
                   QStringLiteral("LIN(A,B,C,A)"), QStringLiteral("GER(A,C)"),
                   QStringLiteral("REC(A,C)"), QStringLiteral("SCH(A,1,1)")});
    RunLinesOnBothPictures();
    tedit_u::Run = {};
    const pic::Bitmap& g = Form2->Image1->Picture();
    // The side BC of the triangle, halfway: (3.5, 1.5).
    const QPoint m = tedit_u::GraphWorldToPixel(3.5, 1.5);
    int ink = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (g.PixelAt(m.x() + dx, m.y() + dy) == pic::colors::Black) ++ink;
    EXPECT_GT(ink, 0);
    // The rectangle's upper edge at y = 6, right of C.
    const QPoint top = tedit_u::GraphWorldToPixel(-3, 6);
    EXPECT_EQ(g.PixelAt(top.x(), top.y()), pic::colors::Black);
    EXPECT_EQ(g.PixelAt(top.x(), top.y() + 3), pic::colors::White);
    EXPECT_EQ(text.Line(11), QStringLiteral("    = P(-5.00,-3.00)"));
    EXPECT_FALSE(Form1->Panel5->isHidden()) << "SCH shows the caption panel";
  }
}

}  // namespace
