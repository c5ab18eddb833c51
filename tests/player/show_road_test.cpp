// The main road of a show, end to end: "Start SHOW" unpacks the archive built by the pack code,
// pages are turned with [>], [<] and [G], [E] ends the show, and a failed start stays on the
// start screen.
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/picture/image.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_media.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_startup.h"
#include "player/pack1_u.h"
#include "tests/player/show_support.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include <gtest/gtest.h>

using namespace korvelan_u;
using showtest::Counter;
using showtest::JpegBytes;
using showtest::ShowScope;
namespace pic = platform::picture;

namespace {

// Three sizes for three cases: larger than the screen, smaller than it, and upright. The plain
// colours tell which page is on show.
std::vector<showtest::SourceFile> ThreePictures() {
  return {{"a.jpg", JpegBytes(2400, 1800, pic::colors::Red)},
          {"b.jpg", JpegBytes(600, 400, pic::colors::Lime)},
          {"c.jpg", JpegBytes(1000, 2000, pic::colors::Blue)}};
}

// JPEG changes colours slightly, so each channel may be off by up to 39. Red, lime and blue differ
// by 255 in two channels and cannot be confused.
bool Near(pic::Color a, pic::Color b) {
  return std::abs(a.r - b.r) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.b - b.b) < 40;
}

}  // namespace

TEST(ShowRoad, PictureShowCountsAndWrapsAround) {
  ShowScope s;
  s.BuildArchive({"a.jpg", "b.jpg", "c.jpg"}, ThreePictures());
  s.PressStart();
  ASSERT_TRUE(Show.ShowActive);
  EXPECT_EQ(Counter(), "1/3");
  EXPECT_EQ(Show.PageFiles, QStringList({"a.jpg", "b.jpg", "c.jpg"}));
  // Page 1 is larger than the 1280 x 1024 screen: fitted to the window, minus the margin.
  EXPECT_TRUE(Show.ImageLarger);
  // The picture keeps the size it has in the file; the fitting to the window is left to Stretch on
  // the control.
  EXPECT_EQ(Form1->Image1->Picture().Width(), 2400);
  EXPECT_TRUE(Form1->Image1->Stretch());
  EXPECT_TRUE(Near(Form1->Image1->Picture().PixelAt(1200, 900), pic::colors::Red));

  const QStringList expected = {"2/3", "3/3", "1/3"};
  for (const QString& e : expected) {
    Form1->Label4Click();
    EXPECT_EQ(Counter(), e);
    EXPECT_GE(Show.PageIndex, 0);
    EXPECT_LT(Show.PageIndex, Show.PageCount);
  }
  Form1->Label5Click();
  EXPECT_EQ(Counter(), "3/3") << "[<] on page 1 goes to the last page";
  EXPECT_TRUE(Near(Form1->Image1->Picture().PixelAt(10, 10), pic::colors::Blue));
  EXPECT_EQ(s.programEnds, 0) << "a picture show never ends by turning pages";
  // The show folder became the current folder of the page display.
  EXPECT_EQ(platform::files::CurrentDir(), s.show);
}

TEST(ShowRoad, GoToPagePromptAndAnswers) {
  ShowScope s;
  s.BuildArchive({"a.jpg", "b.jpg", "c.jpg"}, ThreePictures());
  s.PressStart();
  ASSERT_TRUE(Show.ShowActive);
  struct Case {
    QString answer;
    QString counter;
    const char* why;
  };
  // The rows run on in one show, so a row starts where the one before ended: the first prompt
  // names page 1, the second page 2. Answers are cut to the range 1 to 3, which turns 9 into 3,
  // and 3xyz counts as 3.
  const Case cases[] = {
      {"2", "2/3", "in range"},
      {"0", "1/3", "0 gives page 1"},
      {"abc", "1/3", "no number gives page 1"},
      {"9", "3/3", "above the count gives the last page"},
      {"3xyz", "3/3", "leading digits"},
  };
  for (const Case& c : cases) {
    s.dialogs().records.clear();
    // Number, name and size are taken before the click, because the prompt describes the page that
    // is being left.
    const int before = Show.PageIndex;
    const QString beforeName = Show.PageFiles[before];
    const int w = Page.PageJpeg.Width(), h = Page.PageJpeg.Height();
    s.dialogs().inputs.push_back(c.answer);
    Form1->Label26Click();
    EXPECT_EQ(Counter(), c.counter) << c.why;
    ASSERT_EQ(s.dialogs().records.size(), 1u) << c.why;
    const auto& r = s.dialogs().records[0];
    EXPECT_EQ(r.kind, "input");
    EXPECT_EQ(r.caption, beforeName);
    EXPECT_EQ(r.def, QString::number(before + 1));
    EXPECT_EQ(r.text, "Nummer (" + QString::number(before + 1) + "),  Abmessungen (" +
                          QString::number(w) + " x " + QString::number(h) + ")\r" +
                          "Sprung zur Bildnummer 1 bis 3\r ");
  }
}

// In a question show the prompt counts from page 2 even while page 1 is shown, and its upper limit
// is the page before the last, hence 2 to 3 out of four pages.
TEST(ShowRoad, GoToPageInAQuestionShowStartsFromPageTwo) {
  ShowScope s;
  s.BuildArchive({"a.jpg", "b.jpg", "c.jpg", "d.jpg"},
                 {{"a.jpg", JpegBytes(300, 200, pic::colors::Red)},
                  {"b.jpg", JpegBytes(300, 200, pic::colors::Lime)},
                  {"c.jpg", JpegBytes(300, 200, pic::colors::Blue)},
                  {"d.jpg", JpegBytes(300, 200, pic::colors::Blue)},
                  {"asktext.rtf", "{\\rtf1 #1\\par Frage\\par #}"}});
  s.PressStart();
  ASSERT_TRUE(Show.ShowActive);
  ASSERT_TRUE(Show.AskFilePresent);
  EXPECT_EQ(Counter(), "1/4");
  s.dialogs().records.clear();
  s.dialogs().inputs.push_back("3");
  Form1->Label26Click();
  ASSERT_EQ(s.dialogs().records.size(), 1u);
  const auto& r = s.dialogs().records[0];
  // The jump starts from the first question, page 2: prompt, caption and default say so.
  EXPECT_EQ(r.text, "Nummer (2),  Abmessungen (300 x 200)\rSprung zur Bildnummer 2 bis 3\r ");
  EXPECT_EQ(r.caption, "b.jpg");
  EXPECT_EQ(r.def, "2");
  EXPECT_EQ(Counter(), "3/4");
}

// After a text link the next prompt starts from page 2 with the last page left out, for three
// pages 2 to 2. The size is still that of page 1, whose picture is on show, while number and
// caption are those of page 2. The jump clears the flag, so the second prompt is back to 1 to 3.
TEST(ShowRoad, GoToAfterATextLinkStartsFromPageTwoOnce) {
  ShowScope s;
  // The index spells A.jpg and the second prompt shows a.jpg, so the caption does not simply
  // repeat the index.
  s.BuildArchive({"A.jpg", "b.jpg", "c.jpg"}, ThreePictures());
  s.PressStart();
  ASSERT_TRUE(Show.ShowActive);
  Show.PageLinkJumped = true;
  s.dialogs().inputs.push_back("1");
  Form1->Label26Click();
  ASSERT_EQ(s.dialogs().records.size(), 1u);
  EXPECT_EQ(s.dialogs().records[0].text,
            "Nummer (2),  Abmessungen (2400 x 1800)\rSprung zur Bildnummer 2 bis 2\r ");
  EXPECT_EQ(s.dialogs().records[0].caption, "b.jpg");
  EXPECT_EQ(Counter(), "1/3");
  EXPECT_FALSE(Show.PageLinkJumped);
  s.dialogs().records.clear();
  s.dialogs().inputs.push_back("1");
  Form1->Label26Click();
  ASSERT_EQ(s.dialogs().records.size(), 1u);
  EXPECT_EQ(s.dialogs().records[0].text,
            "Nummer (1),  Abmessungen (2400 x 1800)\rSprung zur Bildnummer 1 bis 3\r ");
  EXPECT_EQ(s.dialogs().records[0].caption, "a.jpg");
}

TEST(ShowRoad, AJumpAlwaysLandsOnAPageOfTheShow) {
  struct Case {
    int pages;
    bool atMark;
    int target;
    QString counter;
    const char* why;
  };
  // Targets are indexes from 0. Of three pages, 5 is cut to 2 and -4 to 0; at a mark, index 2 is
  // the last page and falls back to 1. In the one-page show the mark asks for index 1, which does
  // not exist, so the result has to be 0.
  const Case cases[] = {
      {1, true, 0, "1/1",
       "at a mark the jump goes to page 2 at least, which a one-page show lacks"},
      {3, false, 5, "3/3", "a target past the last page"},
      {3, false, -4, "1/3", "a target before the first page"},
      {3, true, 2, "2/3", "at a mark the last page is no target"},
  };
  for (const Case& c : cases) {
    ShowScope s;
    QStringList index;
    std::vector<showtest::SourceFile> pictures;
    for (int i = 0; i < c.pages; ++i) {
      const QString name = QStringLiteral("p%1.jpg").arg(i + 1);
      index << name;
      pictures.push_back({name, JpegBytes(100, 100, pic::colors::Red)});
    }
    s.BuildArchive(index, pictures);
    s.PressStart();
    ASSERT_TRUE(Show.ShowActive) << c.why;
    Show.AtMark = c.atMark;
    // The unchecked target goes straight into Show.PageIndex; GoToPageChecked has to bring it into
    // range before a page is drawn.
    Show.PageIndex = c.target;
    GoToPageChecked();
    EXPECT_GE(Show.PageIndex, 0) << c.why;
    EXPECT_LT(Show.PageIndex, Show.PageCount) << c.why;
    EXPECT_EQ(Counter(), c.counter) << c.why;
  }
}

TEST(ShowRoad, MissingArchiveIsCancelledAndTheStartScreenStays) {
  ShowScope s;
  // No archive is built before the start, so there is nothing to unpack. The failed start must
  // leave the pack flags clear and the show folder set to the start folder.
  s.PressStart();
  EXPECT_FALSE(Show.ShowActive);
  const QStringList at = s.dialogs().Texts("messageAt");
  ASSERT_EQ(at.size(), 1);
  EXPECT_EQ(at[0], "SHOW wurde abgebrochen!");
  EXPECT_EQ(s.dialogs().records.back().x, Form1->x() + 10);
  EXPECT_EQ(s.dialogs().records.back().y, Form1->y() + 10);
  EXPECT_FALSE(Form1->Button1->isHidden());
  EXPECT_FALSE(Form1->Panel1->isHidden());
  EXPECT_EQ(pack1_u::Pack.PackIoFailed, 0);
  EXPECT_FALSE(pack1_u::Pack.AutoUnpack);
  EXPECT_EQ(Show.ShowFolder, Startup.PlayerStartDir);
}

TEST(ShowRoad, EndOfAQuestionShowReportsClearsTheFolderAndEndsTheProgram) {
  ShowScope s;
  s.BuildArchive({"a.jpg", "b.jpg", "c.jpg"},
                 {{"a.jpg", JpegBytes(300, 200, pic::colors::Red)},
                  {"b.jpg", JpegBytes(300, 200, pic::colors::Lime)},
                  {"c.jpg", JpegBytes(300, 200, pic::colors::Blue)},
                  {"asktext.rtf", "{\\rtf1 #1\\par Frage eins\\par #}"}});
  // This file comes from outside the archive. It is the one file still there at the end, while the
  // unpacked pictures and questions are cleared.
  testsupport::WriteFile(platform::files::JoinPath(s.show, "worte.txt"), "Wort\r\n");
  s.PressStart();
  ASSERT_TRUE(Show.ShowActive);
  EXPECT_TRUE(Show.AskFilePresent);
  EXPECT_TRUE(s.ShowFiles().contains("asktext.rtf"));
  s.dialogs().records.clear();
  Form1->Label10Click();
  EXPECT_EQ(s.dialogs().Texts("message"), QStringList({"ENDE der SHOW\r\r "}));
  EXPECT_EQ(s.ShowFiles(), QStringList({"worte.txt"}));
  EXPECT_EQ(s.programEnds, 1);
  EXPECT_FALSE(Show.ShowActive);
  EXPECT_EQ(platform::files::CurrentDir(), Startup.PlayerStartDir);
  EXPECT_TRUE(platform::files::FileExists(platform::files::JoinPath(s.start, "show.rsd")))
      << "the archive itself is not touched";
}

TEST(ShowRoad, QuestionShowEndsWhenTurningPastTheLastPage) {
  ShowScope s;
  s.BuildArchive({"a.jpg", "b.jpg", "c.jpg"}, {{"a.jpg", JpegBytes(300, 200, pic::colors::Red)},
                                               {"b.jpg", JpegBytes(300, 200, pic::colors::Lime)},
                                               {"c.jpg", JpegBytes(300, 200, pic::colors::Blue)},
                                               {"asktext.rtf", "{\\rtf1 #1\\par Frage\\par #}"}});
  s.PressStart();
  ASSERT_TRUE(Show.ShowActive);
  // Index 1 is page 2 of three, so NextPage moves onto the last page. That sets EndReached without
  // ending the program; the next turn ends it, even though PrevPage points backwards.
  Show.PageIndex = 1;
  NextPage();
  EXPECT_TRUE(Show.EndReached) << "moving onto the last page";
  EXPECT_EQ(Counter(), "3/3");
  EXPECT_EQ(s.programEnds, 0);
  // Set by hand as if gaps had been filled in: 3 of 4 correct is the 75.00 % of the message.
  Show.GapCorrect = 3;
  Show.TotalQuestions = 4;
  Show.ExerciseBuilt = true;
  s.dialogs().records.clear();
  PrevPage();
  EXPECT_EQ(s.dialogs().Texts("message"),
            QStringList({"ENDE der SHOW\rRichtige Lücken-Antworten: 3 von 4\rErgebnis: 75.00 %"}));
  EXPECT_EQ(s.programEnds, 1);
}

TEST(ShowRoad, EscClosesTheShowAndANewStartUnpacksAgain) {
  ShowScope s;
  s.BuildArchive({"a.jpg", "b.jpg", "c.jpg"}, ThreePictures());
  s.PressStart();
  ASSERT_TRUE(Show.ShowActive);
  Form1->Label4Click();
  // CloseShow empties the page list but leaves the unpacked files, unlike the end of a question
  // show with [E], which clears the folder and ends the program.
  CloseShow();
  EXPECT_FALSE(Show.ShowActive);
  EXPECT_EQ(Show.PageCount, 0);
  EXPECT_TRUE(Show.PageFiles.isEmpty());
  EXPECT_TRUE(Form1->ScrollBox1->isHidden());
  EXPECT_FALSE(Form1->Button1->isHidden());
  EXPECT_TRUE(s.ShowFiles().contains("b.jpg")) << "the unpacked files stay";
  Form1->Label4Click();
  EXPECT_EQ(Show.PageIndex, 0) << "a closed show turns no page";

  // With b.jpg deleted, its return shows that the second start really unpacks and does not reuse
  // the files left behind.
  platform::files::DeleteFile(platform::files::JoinPath(s.show, "b.jpg"));
  s.PressStart();
  ASSERT_TRUE(Show.ShowActive);
  EXPECT_EQ(Counter(), "1/3");
  EXPECT_TRUE(s.ShowFiles().contains("b.jpg")) << "unpacked again";
}

// Page 2 has two sounds, one named after its number and one after its picture, and snd2.mp3 wins.
// The text follows the same rule: page 2 takes text2.txt, while page 1 has no text1.txt and falls
// back to bild1.txt. There is no numbered RTF file either, so that name is bild2.rtf.
TEST(ShowRoad, PageSoundOfTheNumberWinsOverTheNamedOne) {
  ShowScope s;
  s.BuildArchive({"bild1.jpg", "bild2.jpg"}, {{"bild1.jpg", JpegBytes(200, 100, pic::colors::Red)},
                                              {"bild2.jpg", JpegBytes(200, 100, pic::colors::Red)},
                                              {"bild2.mp3", "ID3"},
                                              {"snd2.mp3", "ID3"},
                                              {"text2.txt", "Text"}});
  s.PressStart();
  ASSERT_TRUE(Show.ShowActive);
  EXPECT_EQ(Page.PageTxtName, "bild1.txt");
  Form1->Label4Click();
  EXPECT_EQ(Media.MediaFileName, "snd2.mp3");
  EXPECT_TRUE(Show.SoundOnPage);
  EXPECT_EQ(Page.PageTxtName, "text2.txt");
  EXPECT_EQ(Page.PageRtfName, "bild2.rtf");
  EXPECT_EQ(Form1->Timer1->Interval(), 1000) << "the slide show checks every second";
}
