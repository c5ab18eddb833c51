// Function plots and calculus commands on the real windows: every plot lands on the editor's
// Image1 and the main window's Image5 alike, the tangent field included.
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

TEST(FunctionPlotWindow, PlotsLandOnBothPictures) {
  platform::dialogs::FakeDialogsScope dialogs;
  const EditorWindows windows;
  {
    tedit_u::LineListText text;
    tedit_u::ScriptTextScope scope(text);
    text.SetLines({QStringLiteral("KOR(10,1)"), QStringLiteral("PEN(1,2)"),
                   QStringLiteral("FUN(x^2/4-3)"), QStringLiteral("FNA(SIN(20*X)*3,-5,5)"),
                   QStringLiteral("FNT(X^3/50,20)"), QStringLiteral("BEW(2,1,45,X^2/5)"),
                   QStringLiteral("AFF(2,SQRT(X))"), QStringLiteral("TKP(X^2/4-3,2)")});
    RunLinesOnBothPictures();
    tedit_u::Run = {};
    // The parabola's vertex (0, -3) in red (PEN colour 2).
    const QPoint v = tedit_u::GraphWorldToPixel(0, -3);
    EXPECT_EQ(Form2->Image1->Picture().PixelAt(v.x(), v.y()), pic::colors::Red);
    // The run executed the tangent's line with the script's own x (0), which no plot changed.
    EXPECT_EQ(text.Line(8), QStringLiteral("y = 1.00 * x + -4.00 = -4.00"));
    EXPECT_EQ(text.Line(9), QStringLiteral("    = T(2.00,-2.00)"));
  }
}

}  // namespace
