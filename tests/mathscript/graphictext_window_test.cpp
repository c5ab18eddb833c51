// Texts of a script on the real windows: the start font of the editor's graphic and the player's
// picture, and a run that writes a title and a row block onto both.
#include "app/program.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_runloop.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_runscript.h"
#include "mathscript/tedit_u_targets.h"
#include "platform/picture/fonts.h"
#include "platform/screen.h"
#include "platform/testing/fake_dialogs.h"
#include "player/korvelan_u.h"
#include "tests/mathscript/editor_windows.h"

#include <QFontInfo>

#include <gtest/gtest.h>

#include <optional>

namespace {

namespace pic = platform::picture;

// The fixture creates both windows for a chosen screen, runs scripts from the editor's text field
// and measures the ink left on the two pictures.
class GraphicTextWindowTest : public ::testing::Test {
 protected:
  explicit GraphicTextWindowTest(platform::screen::Metrics screen = {1280, 1024, 96})
      : windows_(screen) {
    // No key ever counts as held, so a run in these tests is not stopped by Esc. The windows'
    // destructor resets RunHooks, which also removes this function.
    tedit_u::RunHooks.KeyDown = [](platform::keys::WatchedKey) { return false; };
  }

  // Both references lead into the pictures of the open forms and must not be kept beyond the life
  // of windows_.
  static pic::Bitmap& Graphic() { return Form2->Image1->Picture(); }
  static pic::Bitmap& Mirror() { return Form1->Image5->Picture(); }

  // The pixels of the colour inside a band of rows, from column x on.
  static std::optional<QRect> Ink(const pic::Bitmap& b, int x, int top, int bottom) {
    // The start values describe an empty rectangle, and right = -1 doubles as the sign that no
    // black pixel was found. The search leaves out the last three columns of the picture.
    int left = b.Width(), right = -1, up = bottom + 1, down = top - 1;
    for (int y = top; y <= bottom && y < b.Height(); ++y)
      for (int xi = x; xi < b.Width() - 3; ++xi)
        if (b.PixelAt(xi, y) == pic::colors::Black) {
          left = std::min(left, xi);
          right = std::max(right, xi);
          up = std::min(up, y);
          down = std::max(down, y);
        }
    if (right < 0) return std::nullopt;
    // QRect takes both corners as inside, so a single black pixel gives a width of 1.
    return QRect(QPoint(left, up), QPoint(right, down));
  }

  // The script replaces the whole text and the caret goes to 0 before the run. A second call in
  // the same test therefore starts from its own text, though the pictures keep their fonts.
  void RunScript(const QString& script) {
    Form2->RichEdit1->SetText(script);
    Form2->RichEdit1->SetSelStart(0);
    tedit_u::RunFormScript();
  }

  // The fake dialogs are declared before the windows, so they are in place while the forms are
  // created and are removed only after the forms are gone.
  platform::dialogs::FakeDialogsScope dialogs_;
  EditorWindows windows_;
};

TEST_F(GraphicTextWindowTest, BothPicturesStartWithArialInTheNormalSize) {
  for (pic::Bitmap* b : {&Graphic(), &Mirror()}) {
    EXPECT_EQ(b->Canvas().font.name, QStringLiteral("Arial"));
    // The screen of 1280 x 1024 pixels counts as large, and there the start font is two points
    // above GraphFontSize.
    EXPECT_EQ(b->Canvas().font.size, tedit_u::Graphic.GraphFontSize + 2) << "a large screen";
    EXPECT_FALSE(b->Canvas().font.bold);
  }
  EXPECT_TRUE(tedit_u::GraphicDraw.LargeScreen);
  EXPECT_EQ(tedit_u::GraphicDraw.GraphicBold, tedit_u::Graphic.GraphicBold);
}

TEST_F(GraphicTextWindowTest, ARunWritesItsRowsOnThePlayersPicture) {
  // The fourth line is indented and carries a comment, so the run also shows how a line is written
  // back: the blanks stay and the comment goes.
  RunScript(
      QStringLiteral("KOR(10,1)\r\n"
                     "TXT(-9,9,Dreieck_\"A\"B\"C)\r\n"
                     "TXZ(3, Seiten a, b und c)\r\n"
                     "  TXZ(4, Umfang u = a + b + c)   // zwei Zeilen\r\n"
                     "end.\r\n"));
  EXPECT_FALSE(tedit_u::Run.ScriptError);
  EXPECT_TRUE(dialogs_.fake().Texts().isEmpty());
  EXPECT_EQ(Form2->RichEdit1->Line(1), QStringLiteral("TXT(-9,9,Dreieck_\"A\"B\"C)"));
  EXPECT_EQ(Form2->RichEdit1->Line(2), QStringLiteral("TXZ(3, Seiten a, b und c)"));
  EXPECT_EQ(Form2->RichEdit1->Line(3), QStringLiteral("  TXZ(4, Umfang u = a + b + c)   "))
      << "written back as written, without its comment";
  // 686 pixels: rows at x = 686 div 46 + 10 = 24, y = (686 div 26) * n - 2 = 26n - 2.
  ASSERT_EQ(tedit_u::GraphicDraw.GraphW, 686);
  // The row height is measured with the font in force after the run, so the bands searched below
  // fit the size the rows were written in.
  const int h = Mirror().Canvas().TextHeight(QStringLiteral("Xg"));
  for (int row : {3, 4}) {
    // Row 3 starts at 26 * 3 - 2 = 76 and row 4 at 102. The search begins at column 4, well left
    // of the expected 24, so a row that starts too early is noticed.
    const std::optional<QRect> ink = Ink(Mirror(), 4, 26 * row - 2, 26 * row - 2 + h - 1);
    ASSERT_TRUE(ink) << "row " << row;
    EXPECT_GE(ink->left(), 24) << "row " << row;
    EXPECT_LE(ink->left(), 30) << "row " << row << " starts at its column";
    EXPECT_GT(ink->width(), 100) << "row " << row << " holds its whole text";
    EXPECT_LT(ink->right(), 686 / 2) << "row " << row;
  }
  // This band runs from pixel row 128 to 156, just below the last row written.
  EXPECT_FALSE(Ink(Mirror(), 4, 26 * 5 - 2, 26 * 6)) << "nothing in rows 5 and 6";
  // The title at (-9, 9): its pixel is (34, 34) on 686 pixels.
  const std::optional<QRect> title = Ink(Mirror(), 30, 34, 34 + h - 1);
  ASSERT_TRUE(title);
  // On 686 pixels for 20 units, x = -9 is one unit from the left edge: 686 / 20 = 34.3, so pixel
  // 34. Three more pixels are allowed because a letter's ink may begin a little right of its
  // origin.
  EXPECT_GE(title->left(), 34);
  EXPECT_LE(title->left(), 37);
  // On this large screen the player's picture writes rows in GraphFontSize + 2, the editor's
  // graphic keeps the size KOR set.
  EXPECT_EQ(Mirror().Canvas().font.size, tedit_u::Graphic.GraphFontSize + 2);
  EXPECT_EQ(Graphic().Canvas().font.size, 12);
}

// A font name as a script writes it, with the family and weight that must come out of it.
struct StandInCase {
  const char* name;
  const char* family;
  bool bold;
};

TEST_F(GraphicTextWindowTest, FontNamesResolveToTheInstalledStandIns) {
  // Bold and normal results follow one another in the same windows, so Symbol after MS_LineDraw
  // also shows that the weight is set back.
  const StandInCase cases[] = {
      {"Arial", "Liberation Sans", false},  {"Courier_New", "Liberation Mono", true},
      {"Courier", "Liberation Mono", true}, {"MS_LineDraw", "DejaVu Sans Mono", true},
      {"Symbol", "DejaVu Sans", false},
  };
  for (const StandInCase& c : cases) {
    RunScript(QStringLiteral("TXN(%1)\r\nend.\r\n").arg(QString::fromLatin1(c.name)));
    for (pic::Bitmap* b : {&Graphic(), &Mirror()}) {
      // QFontInfo tells which font was really matched, where QFont would only repeat the name
      // asked for. The test therefore needs the Liberation and DejaVu families on the machine.
      const QFontInfo info(pic::fonts::QtFont(b->Canvas().font));
      EXPECT_EQ(info.family(), QString::fromLatin1(c.family)) << c.name;
      EXPECT_EQ(info.bold(), c.bold) << c.name;
    }
  }
}

class GraphicTextSmallScreenTest : public GraphicTextWindowTest {
 protected:
  // A height of 768 pixels is below the large-screen limit, so the player's picture gets no extra
  // points.
  GraphicTextSmallScreenTest() : GraphicTextWindowTest({1024, 768, 96}) {}
};

TEST_F(GraphicTextSmallScreenTest, BothPicturesHoldTheSameTexts) {
  RunScript(
      QStringLiteral("KOR(10,1)\r\nTXT(1,1,Punkt)\r\nTXZ(2, Zeile zwei)\r\n"
                     "LIB(A,B,s)\r\nend.\r\n"));
  EXPECT_FALSE(tedit_u::Run.ScriptError);
  // The two images can be equal pixel for pixel only because both canvases write in the same size
  // here. On a large screen the mirror's rows are larger.
  EXPECT_TRUE(Graphic().Image() == Mirror().Image());
  EXPECT_EQ(Graphic().Canvas().font, Mirror().Canvas().font);
}

TEST_F(GraphicTextSmallScreenTest, TextsFollowTheLargerGraphicFontOfTheKeys) {
  EXPECT_FALSE(tedit_u::GraphicDraw.LargeScreen) << "768 pixels are below 1024";
  // What the player's Ctrl+F10 sets: large from 512 pixels on, 4 points more.
  tedit_u::Graphic.LargeScreenHeight = 512;
  tedit_u::Graphic.LargeFontBonus = 4;
  // The changed settings take effect once they are taken over. Then 768 pixels reach the new limit
  // of 512, and the bonus of 4 points applies to both pictures.
  tedit_u::TakeGraphicFontSettings();
  RunScript(QStringLiteral("TXG(0)\r\nTXZ(2,Zeile)\r\nend.\r\n"));
  EXPECT_EQ(Graphic().Canvas().font.size, tedit_u::Graphic.GraphFontSize + 4);
  EXPECT_EQ(Mirror().Canvas().font.size, tedit_u::Graphic.GraphFontSize + 4);
  EXPECT_FALSE(Graphic().Canvas().font.bold) << "TXG(0) on a large screen: normal";
}

}  // namespace
