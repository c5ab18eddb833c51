// The text page's links on the main window: plot links drawing into the side panel (sampled
// pixels), the coefficient prompt, page links of question shows, brace links playing a sound and
// showing a picture, and the side panel kept on the screen.
#include "tests/player/show_support.h"
#include "tests/player/textpage_support.h"

#include "platform/files.h"
#include "platform/picture/jpeg.h"
#include "platform/testing/fake_media.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_mathpage.h"
#include "player/korvelan_u_plot.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_startup.h"
#include "player/korvelan_u_textpage.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace pic = platform::picture;
using namespace korvelan_u;

namespace {

// Puts lines straight onto the text page, one list entry to a line, without a page file. Events
// are processed at the end so that the box is laid out before ClickLine measures it.
void ShowPlainText(const QStringList& lines) {
  ShowBlankTextBackground();
  PlaceTextOverImage(0, 0, 0, 0);
  Form1->RichEdit2->SetPlainText(true);
  Form1->RichEdit2->SetText(lines.join(QStringLiteral("\r\n")));
  Form1->RichEdit2->show();
  QApplication::processEvents();
}

// A left click on the text of a line of the text page.
void ClickLine(int line) {
  platform::RichEdit* box = Form1->RichEdit2;
  QTextCursor c(box->document()->findBlockByNumber(line));
  const QRect r = box->cursorRect(c);
  QTest::mouseClick(box->viewport(), Qt::LeftButton, Qt::NoModifier, r.center() + QPoint(3, 0));
}

pic::Color PixelAt(int x, int y) {
  // A point outside the bitmap gives a colour none of the tests compare with, so it cannot pass
  // for a drawn or an empty pixel.
  return Form1->Image5->Canvas().Pixel(x, y).value_or(pic::Color::Rgb(1, 2, 3));
}

// Uses the player's own mapping with the axes now in force, so call it only after the link that
// opens the plot was clicked.
QPoint PixelOf(double x, double y) { return korvelan_u::PlotWorldToScreen(QPointF(x, y)); }

QStringList Messages(platform::dialogs::FakeDialogs& d) {
  return d.Texts(QStringLiteral("message"));
}

}  // namespace

TEST(PlotLinks, NewPlotInRedThenAddedInBlueOnTheSameAxes) {
  texttest::TextScope s;
  // In a link, the first number is the style (0 starts a new plot, 1 adds to the open one) and the
  // second is the half width of the axes, here -5 to 5.
  ShowPlainText({"Parabeln §", "<fun,0,5,(x-1)^2-2>", "<fun,1,5,2*x>"});
  ClickLine(1);
  ASSERT_TRUE(Show.PlotOpen);
  EXPECT_FALSE(Form1->Panel7->isHidden());
  EXPECT_EQ(Startup.PlotHalfWidth, 5);
  EXPECT_EQ(Plot.PlotWidth, Form1->Panel7->width() - 20);
  EXPECT_EQ(Plot.PlotCentreX, 227) << "454 / 2";
  const int cx = Plot.PlotCentreX, cy = Plot.PlotCentreY;
  EXPECT_EQ(PixelAt(cx, 100), pic::colors::Black) << "the y axis";
  EXPECT_EQ(PixelAt(100, cy), pic::colors::Black) << "the x axis";
  // One unit is 227 / 5 = 45 whole pixels. Looking 3 pixels above the x axis hits the tick mark
  // and not the axis itself.
  EXPECT_EQ(PixelAt(cx + 227 / 5, cy - 3), pic::colors::Black) << "the tick at 1";
  const QPoint vertex = PixelOf(1, -2);
  EXPECT_EQ(PixelAt(vertex.x(), vertex.y()), pic::colors::Red) << "the parabola's vertex";
  // On the line, 2 * -1 = -2, but off the parabola, which is at (-1 - 1)^2 - 2 = 2 there. The
  // pixel therefore stays white until the second link is clicked.
  const QPoint line = PixelOf(-1, -2);
  EXPECT_EQ(PixelAt(line.x(), line.y()), pic::colors::White) << "nothing of the line yet";

  ClickLine(2);
  EXPECT_EQ(PixelAt(line.x(), line.y()), pic::colors::Blue) << "the added line";
  EXPECT_EQ(PixelAt(vertex.x(), vertex.y()), pic::colors::Red) << "the parabola stays";
}

TEST(PlotLinks, AddedPlotWithoutOpenPlotStartsANewOne) {
  texttest::TextScope s;
  ShowPlainText({"§", "<fun,1,5,x>"});
  ClickLine(1);
  ASSERT_TRUE(Show.PlotOpen);
  // Style 1 was asked for, but with no plot open it is handled as style 0, so the curve is red and
  // not the blue of an added one.
  EXPECT_EQ(Plot.PlotStyle, 0);
  const QPoint p = PixelOf(2, 2);
  EXPECT_EQ(PixelAt(p.x(), p.y()), pic::colors::Red);
}

TEST(PlotLinks, APoleIsNotJoined) {
  texttest::TextScope s;
  ShowPlainText({"§", "<fun,0,100,1/(x-0.001)>"});
  ClickLine(1);
  ASSERT_TRUE(Show.PlotOpen);
  const int cx = Plot.PlotCentreX, cy = Plot.PlotCentreY;
  // The samples next to the pole are on the plot (about 2.3), the one at x = 0 is far off
  // (-1000): no line runs from it along the y axis.
  for (int y : {20, cy / 2, cy - 20, cy + 20, cy + cy / 2})
    for (int x : {cx - 1, cx + 1, cx + 2})
      EXPECT_NE(PixelAt(x, y), pic::colors::Red) << x << "," << y;
  int red = 0;
  for (int y = 0; y < Plot.PlotHeight; ++y)
    for (int x = 0; x < Plot.PlotWidth; ++x) red += PixelAt(x, y) == pic::colors::Red;
  // The checks before this one would also pass on an empty plot. Counting more red pixels than the
  // plot has columns shows that the curve was really drawn.
  EXPECT_GT(red, Plot.PlotWidth) << "both branches are drawn along the axes";
}

TEST(PlotLinks, CoefficientsAskedAndNoNumberCountsAsOne) {
  texttest::TextScope s;
  // Queued before the click, because the prompt is answered while the click is being handled. "2"
  // becomes a; "x" is no number, so b falls back to 1, though CoefText keeps the answer as typed.
  s.dialogs().inputs.push_back(QStringLiteral("2,x"));
  ShowPlainText({"§", "<fun,0,5,a*x^2+b>"});
  ClickLine(1);
  ASSERT_EQ(s.dialogs().records.size(), 1u);
  EXPECT_EQ(s.dialogs().records[0].kind, QStringLiteral("input"));
  EXPECT_EQ(s.dialogs().records[0].caption, QStringLiteral("Koeffizienten a,b"));
  EXPECT_EQ(s.dialogs().records[0].text, QStringLiteral("1,1"));
  EXPECT_EQ(s.dialogs().records[0].def, QStringLiteral("1,1"));
  EXPECT_EQ(Plot.CoefA, 2.0);
  EXPECT_EQ(Plot.CoefB, 1.0);
  EXPECT_EQ(Plot.CoefText, QStringLiteral("2,x"));
  const QPoint p = PixelOf(1, 3);
  EXPECT_EQ(PixelAt(p.x(), p.y()), pic::colors::Red) << "2 * 1^2 + 1";
}

TEST(PlotLinks, WrongRequestsTable) {
  struct Case {
    QString line;
    bool message;
    const char* why;
  };
  // A badly formed link brings the message, while a well-formed one with a number out of range is
  // dropped silently. "<7>" lands here because no question show is open, where it would be a page
  // link.
  const Case cases[] = {
      {"<fun,0,5>", true, "three items"},
      {"<7>", true, "no fun: handed on as ?"},
      {"<fun,0,200,x>", false, "g out of range draws nothing"},
      {"<fun,3,5,x>", false, "style out of range draws nothing"},
      {"kein Link", false, "no link"},
  };
  for (const Case& c : cases) {
    texttest::TextScope s;
    ShowPlainText({"§", c.line});
    ClickLine(1);
    EXPECT_EQ(Messages(s.dialogs()),
              c.message ? QStringList{QStringLiteral("Falsche Parameter !")} : QStringList{})
        << c.why;
    EXPECT_FALSE(Show.PlotOpen) << c.why;
    // The half width keeps its starting value of 10, so a refused link must not store its own
    // number first, such as the 200.
    EXPECT_EQ(Startup.PlotHalfWidth, 10) << c.why;
  }
}

TEST(PlotLinks, ReadOutOfAClickedPoint) {
  texttest::TextScope s;
  ShowPlainText({"§", "<fun,0,5,x>"});
  ClickLine(1);
  // 227 / 5 * 2 is 90 in whole numbers, and one unit is 45.4 pixels, so x is 90 / 45.4 = 1.98. The
  // read-out gives the clicked point, not the curve: y is 0.00 on the axis, although the function
  // is 1.98 there.
  Form1->Image5MouseDown(Qt::RightButton, Plot.PlotCentreX + 227 / 5 * 2, Plot.PlotCentreY);
  EXPECT_EQ(Messages(s.dialogs()).value(0), QStringLiteral(" 1.98 / 0.00 "));
}

namespace {

// A question show of ten pages in TextScope's folder, shown at its question on page 3.
void TenPageQuestionShow() {
  // Sets the show's state directly, so a TextScope must already exist to supply ShowFolder. Pages
  // 2 to 9 are the questions; pages 1 and 10 are the opening and closing pages.
  Show.AskFilePresent = true;
  Show.AskFreeMode = true;
  Show.PageFiles.clear();
  Show.PageParams.clear();
  for (int i = 1; i <= 10; ++i) {
    const QString name = QStringLiteral("bild%1.jpg").arg(i);
    Show.PageFiles.append(name);
    Show.PageParams.append(QString());
    testsupport::WriteFile(platform::files::JoinPath(Show.ShowFolder, name),
                           showtest::JpegBytes(200, 150, pic::colors::Lime));
  }
  // Must match the length of PageFiles and PageParams, which run in parallel, one entry for each
  // page.
  Show.PageCount = 10;
  Show.PageIndex = 2;
}

}  // namespace

TEST(PageLinks, InsideAndOutsideTheShow) {
  struct Case {
    QString line;
    int index;  // the page index afterwards
    bool jumped;
    const char* why;
  };
  // Links count pages from 1 and PageIndex from 0, so "<7>" gives 6. Only 2 to 9 are followed;
  // other numbers leave index 2 and both flags as they were. In the first case the click hits the
  // word before the bracket, so the whole line acts as the link.
  const Case cases[] = {
      {"Weiter bei <7>", 6, true, "page 7"},
      {"<2>", 1, true, "the first question"},
      {"<9>", 8, true, "the last question"},
      {"<0>", 2, false, "page 0 is outside"},
      {"<99>", 2, false, "past the end"},
      {"<10>", 2, false, "the closing page is no question"},
      {"<1>", 2, false, "the opening page is no question"},
      {"<abc>", 2, false, "no number"},
  };
  for (const Case& c : cases) {
    texttest::TextScope s;
    TenPageQuestionShow();
    ShowPlainText({"Fragen", c.line});
    ClickLine(1);
    EXPECT_EQ(Show.PageIndex, c.index) << c.why;
    EXPECT_EQ(Show.PageLinkJumped, c.jumped) << c.why;
    EXPECT_EQ(Show.PageLinkFollowed, c.jumped) << c.why;
  }
}

TEST(PageLinks, RefusedInExamModeChangesNothing) {
  texttest::TextScope s;
  TenPageQuestionShow();
  Show.ExamMode = true;
  // Page 5 is a question and would be followed outside exam mode, so the refusal can only come
  // from the mode.
  ShowPlainText({"Fragen", "<5>"});
  ClickLine(1);
  EXPECT_EQ(Messages(s.dialogs()), QStringList{ExamModeText});
  EXPECT_EQ(Show.PageIndex, 2);
  EXPECT_FALSE(Show.PageLinkJumped);
  EXPECT_FALSE(Show.PageLinkFollowed);
}

TEST(PageLinks, OnlyInQuestionShows) {
  texttest::TextScope s;
  // The same link is followed in a question show; here the flags that make one are not set, so the
  // click must do nothing.
  ShowPlainText({"Text", "<2>"});
  Show.PageIndex = 0;
  ClickLine(1);
  EXPECT_EQ(Show.PageIndex, 0);
  EXPECT_FALSE(Show.PageLinkFollowed);
}

TEST(BraceLinks, FirstPressPlaysAndShowsTheNextStopsAndHides) {
  texttest::TextScope s;
  platform::media::FakeMediaScope media;
  // The link gives a name without extension, and the sound and the picture are looked up
  // separately. The upper-case file name checks that the sound is found whatever the case.
  testsupport::WriteFile(platform::files::JoinPath(s.folder, QStringLiteral("BILD.MP3")),
                         QByteArray(64, 'x'));
  testsupport::WriteFile(platform::files::JoinPath(s.folder, QStringLiteral("Bild.jpg")),
                         showtest::JpegBytes(300, 200, pic::colors::Blue));
  ShowPlainText({"Hören und sehen", "{Bild}"});
  ClickLine(1);
  ASSERT_EQ(media.players().size(), 1u);
  EXPECT_TRUE(media.players()[0]->calls.join(' ').contains(QStringLiteral("bild.mp3"),
                                                           Qt::CaseInsensitive));
  EXPECT_TRUE(media.players()[0]->calls.contains(QStringLiteral("play")));
  EXPECT_TRUE(Show.PageSoundOn);
  EXPECT_FALSE(Form1->Panel7->isHidden());
  EXPECT_EQ(Form1->Image5->width(), 300);
  // The panel is 20 pixels wider than its picture, 300 + 20. At 300 pixels the picture fits the
  // box and keeps its size.
  EXPECT_EQ(Form1->Panel7->width(), 320);
  EXPECT_TRUE(Page.LinkedPictureName.endsWith(QStringLiteral("Bild.jpg")));

  // The same link works as a switch: with its sound on, a second click closes the player and hides
  // the panel.
  ClickLine(1);
  EXPECT_FALSE(Show.PageSoundOn);
  EXPECT_TRUE(Form1->Panel7->isHidden());
  EXPECT_EQ(media.players()[0]->calls.last(), QStringLiteral("close"));
}

TEST(BraceLinks, NamesOutsideTheShowFolderAreRefused) {
  texttest::TextScope s;
  platform::media::FakeMediaScope media;
  const QString outside = testsupport::MakeTempFolder(QStringLiteral("outside"));
  testsupport::WriteFile(platform::files::JoinPath(outside, QStringLiteral("x.mp3")),
                         QByteArray(64, 'x'));
  testsupport::WriteFile(platform::files::JoinPath(outside, QStringLiteral("x.jpg")),
                         showtest::JpegBytes(100, 100, pic::colors::Red));
  // Climbs out of the show folder and down into the other one. Real files wait there so that the
  // refusal is not just a missing file, which holds as long as MakeTempFolder places both folders
  // side by side.
  const QString rel =
      QStringLiteral("../") + platform::files::ExtractFileName(outside) + QStringLiteral("/x");
  ShowPlainText({"Link", "{" + rel + "}"});
  ClickLine(1);
  EXPECT_TRUE(media.players().empty());
  EXPECT_TRUE(Form1->Panel7->isHidden());
  EXPECT_TRUE(Page.LinkedPictureName.isEmpty());
}

TEST(LinkedPicture, FittedWheneverLargerThanTheBox) {
  texttest::TextScope s;
  ASSERT_EQ(Startup.SidePanelWidth, 474);
  const QString file = platform::files::JoinPath(s.folder, QStringLiteral("breit.jpg"));
  testsupport::WriteFile(file, showtest::JpegBytes(550, 300, pic::colors::Red));
  ShowLinkedPicture(file);
  EXPECT_EQ(Form1->Image5->width(), 474) << "a 550-pixel picture is fitted into the box";
  // 474 for the fitted picture plus the 20 pixels of margin. From its home at 776 the panel then
  // ends at 1270, still on the 1280-pixel screen.
  EXPECT_EQ(Form1->Panel7->width(), 494);
  EXPECT_LE(Form1->Panel7->x() + Form1->Panel7->width(), 1280);
}

TEST(SidePanel, StaysOnTheScreenAtItsHome) {
  texttest::TextScope s;
  ASSERT_EQ(Startup.Panel7Left, 1280 - 474 - 30);
  // The script graphic's mirror: 706 pixels and the panel sized to it.
  Form1->Panel7->resize(726, 726);
  // At its home, 776, a panel of 726 pixels would end at 1502, so showing it has to move it left,
  // to 554 or less.
  Form1->Panel7->show();
  EXPECT_LE(Form1->Panel7->x() + Form1->Panel7->width(), 1280);
  EXPECT_GE(Form1->Panel7->x(), 0);
  RestorePanel7();
  Form1->Panel7->hide();
  Form1->Panel7->show();
  EXPECT_LE(Form1->Panel7->x() + Form1->Panel7->width(), 1280) << "shown again at home";
  // Back at 474 pixels the panel ends at 776 + 474 = 1250, so nothing forces it away from its
  // home.
  Form1->Panel7->resize(474, 474);
  RestorePanel7();
  EXPECT_EQ(Form1->Panel7->pos(), QPoint(Startup.Panel7Left, Startup.Panel7Top))
      << "a panel that fits stays at home";
  CentrePanel7();
  EXPECT_EQ(Form1->Panel7->x(), (1280 - 474) / 2);
  EXPECT_EQ(Form1->Panel7->y(), Form1->RichEdit2->y() + 20);
}
