// An exam question show from the archive to the printed protocol: "Start SHOW", the questions
// of "asktext.rtf" with their gaps graded, [>] refused before grading, and the end of the show
// with the results, the candidate's name and the printed protocol.
#include "tests/player/show_support.h"
#include "tests/player/textpage_support.h"

#include "platform/print/printer.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_exercise.h"
#include "player/korvelan_u_show.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace pic = platform::picture;
using namespace korvelan_u;

// The whole exam runs through the window's own controls: Label4 turns the page, Button2 grades.
// The lines from "#1" to "#2" belong to the first question and those up to "#0" to the second; the
// marker lines themselves are not shown.
TEST(ExamShowRoad, QuestionsGradedThenNameAndPrintedProtocol) {
  showtest::ShowScope s;
  s.BuildArchive({"bild1.jpg;Eins,extra", "bild2.jpg;Zwei"},
                 {{"bild1.jpg", showtest::JpegBytes(400, 300, pic::colors::Red)},
                  {"bild2.jpg", showtest::JpegBytes(400, 300, pic::colors::Lime)},
                  {"asktext.rtf", texttest::Rtf({"#1", "Prüfung ??", "Hauptstadt: [Paris]", "#2",
                                                 "Fluss: [Rhein]", "#0"})}});
  const QString pdf = testsupport::MakeTempFolder(QStringLiteral("print")) + "/protokoll.pdf";
  // The output path is global, so it is set back to empty as soon as the show has ended.
  platform::print::SetPdfOutput(pdf);
  s.PressStart();
  ASSERT_TRUE(Show.ShowActive);
  ASSERT_TRUE(Show.AskMode);
  EXPECT_EQ(Form1->RichEdit2->Line(1), QStringLiteral("Hauptstadt: [Paris]"));
  EXPECT_TRUE(Show.ExamMode);
  // Must hold before the typing below, which goes into this field.
  ASSERT_FALSE(Form1->Edit[1]->isHidden());

  // [>] needs grading first in an exam.
  Form1->Label4Click();
  EXPECT_EQ(s.dialogs().LastText(), QStringLiteral("Zuerst <<Bewerten>> ausführen!"));
  QTest::keyClicks(Form1->Edit[1], QStringLiteral("Paris"));
  Form1->Button2->click();
  EXPECT_EQ(s.dialogs().LastText(), QStringLiteral("Richtige Antworten: 1 von 1"));

  Form1->Label4Click();
  EXPECT_EQ(Show.PageIndex, 1);
  EXPECT_EQ(Form1->RichEdit2->Line(0), QStringLiteral("Fluss: [Rhein]"));
  QTest::keyClicks(Form1->Edit[1], QStringLiteral("Main"));
  Form1->Button2->click();
  EXPECT_EQ(s.dialogs().LastText(), QStringLiteral("Richtige Antworten: 0 von 1"));

  // The replies are queued before the last page turn, because the end of the show asks for them
  // inside that call. The empty name is not accepted and the question comes again, hence the two
  // input records.
  s.dialogs().inputs = {QStringLiteral(""), QStringLiteral("Muster, Max")};
  s.dialogs().printAnswers = {true};
  Form1->Label4Click();
  platform::print::SetPdfOutput(QString());
  EXPECT_EQ(s.programEnds, 1);
  // One right answer out of two gaps over both pages: 1 / 2 = 50.00 %.
  EXPECT_TRUE(s.dialogs().Texts().contains(
      QStringLiteral("ENDE der SHOW\rRichtige Lücken-Antworten: 1 von 2\rErgebnis: 50.00 %")));
  EXPECT_EQ(s.dialogs().Texts(QStringLiteral("input")).size(), 2);
  const QStringList protocol = Form1->Memo9->Lines();
  // The protocol numbers the questions of this show from 0, so the first page is "0. Aufgabe".
  EXPECT_TRUE(protocol.contains(QStringLiteral("0. Aufgabe, Richtige Antworten: 1 von 1")));
  EXPECT_TRUE(protocol.contains(QStringLiteral("1. Aufgabe, Richtige Antworten: 0 von 1")));
  EXPECT_TRUE(protocol.contains(QStringLiteral("Richtige Lücken-Antworten: 1 von 2")));
  // The name is added last, after the results.
  EXPECT_EQ(protocol.mid(protocol.size() - 2), QStringList({"Name: Muster, Max", " "}));
  ASSERT_TRUE(QFile::exists(pdf));
  QProcess p;
  // Needs the external program pdftotext; "-" sends its text to standard output. If it cannot be
  // started, the text stays empty and the checks below fail.
  p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  p.waitForFinished(30000);
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(text.contains(QStringLiteral("1. Aufgabe, Richtige Antworten: 0 von 1")));
  EXPECT_TRUE(text.contains(QStringLiteral("Name: Muster, Max")));
  EXPECT_TRUE(text.contains(QStringLiteral("Ergebnis: 50.00 %")));
}

// Label12 switches the info text on and off, and a page turn closes it. The text comes from the
// section whose number matches the page, and unlike the exam questions it keeps its "#01" line.
TEST(InfoTextShowRoad, TShowsThePagesInfoTextAndTheNextPageTakesItAway) {
  showtest::ShowScope s;
  s.BuildArchive({"bild1.jpg;Eins", "bild2.jpg;Zwei"},
                 {{"bild1.jpg", showtest::JpegBytes(400, 300, pic::colors::Red)},
                  {"bild2.jpg", showtest::JpegBytes(400, 300, pic::colors::Lime)},
                  {"infotext.rtf",
                   texttest::Rtf({"#01", "Zum ersten Bild", "#02", "Zum zweiten Bild", "#"})}});
  s.PressStart();
  ASSERT_TRUE(Show.ShowActive);
  ASSERT_TRUE(Show.InfoTextPresent);
  Form1->Label12Click();
  EXPECT_TRUE(Show.InfoTextShown);
  EXPECT_FALSE(Form1->RichEdit2->isHidden());
  EXPECT_EQ(Form1->RichEdit2->Lines(), QStringList({"#01", "Zum ersten Bild"}));
  Form1->Label4Click();
  EXPECT_EQ(Show.PageIndex, 1);
  EXPECT_FALSE(Show.InfoTextShown);
  EXPECT_TRUE(Form1->RichEdit2->isHidden());
  Form1->Label12Click();
  EXPECT_EQ(Form1->RichEdit2->Lines(), QStringList({"#02", "Zum zweiten Bild"}));
  // The second click on the same page hides the text again.
  Form1->Label12Click();
  EXPECT_TRUE(Form1->RichEdit2->isHidden());
}
