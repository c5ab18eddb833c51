// Text pages, info texts and ask mode in the main window, the text tools, the text-size key of
// question shows and the exam's test protocol printed to PDF.
#include "tests/player/textpage_support.h"

#include "platform/files.h"
#include "platform/print/printer.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_askmode.h"
#include "player/korvelan_u_chess.h"
#include "player/korvelan_u_exercise.h"
#include "player/korvelan_u_infotext.h"
#include "player/korvelan_u_protocol.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_startup.h"
#include "player/korvelan_u_textpage.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>

#include <gtest/gtest.h>

using namespace korvelan_u;
using texttest::Rtf;
using texttest::TextScope;

namespace {

// Reads the size by selecting the one character at pos, so the box's selection is moved and stays
// there afterwards.
int FontSizeAt(platform::RichEdit* box, int pos) {
  box->SetSelStart(pos);
  box->SetSelLength(1);
  return box->SelAttributes().size;
}

// Puts the questions straight into RichEdit4 and sets the flag by hand, so that a test gets a
// question show without loading a file. The caller still chooses Show.QuestionNo.
void LoadQuestions(const QStringList& lines, int points = 12) {
  Form1->RichEdit4->SetPlainText(false);
  Form1->RichEdit4->SetRtfText(Rtf(lines, points));
  Show.AskFilePresent = true;
}

// Needs the pdftotext program on the search path; "-" sends the text to standard output. If the
// program can't be started the result is empty, and the caller's search for a text in it fails.
QString PdfText(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST(InfoTextWindow, PageSevenShowsFromItsMarkerToBeforeTheNext) {
  TextScope s;
  Form1->RichEdit6->SetRtfText(
      Rtf({"#06", "Sechs", "#07", "Sieben", "zweite Zeile", "#08", "Acht", "#"}));
  Show.InfoTextPresent = true;
  // PageIndex counts from 0, so 6 is page seven and belongs to marker #07. The text shown includes
  // the marker line itself and stops before #08.
  Show.PageIndex = 6;
  ShowInfoText();
  EXPECT_TRUE(Show.InfoTextShown);
  EXPECT_FALSE(Form1->RichEdit2->isHidden());
  EXPECT_EQ(Form1->RichEdit2->Lines(), QStringList({"#07", "Sieben", "zweite Zeile"}));
  EXPECT_TRUE(Form1->RichEdit2->ReadOnly());
  HideInfoText();
  EXPECT_FALSE(Show.InfoTextShown);
  EXPECT_TRUE(Form1->RichEdit2->isHidden());
}

TEST(InfoTextWindow, MissingMarkerChangesNothing) {
  TextScope s;
  Form1->RichEdit6->SetRtfText(Rtf({"#01", "Eins", "#"}));
  // Index 4 would need marker #05, but the text holds only #01. Neither the flag nor the box may
  // change then.
  Show.PageIndex = 4;
  ShowInfoText();
  EXPECT_FALSE(Show.InfoTextShown);
  EXPECT_TRUE(Form1->RichEdit2->isHidden());
}

TEST(AskModeWindow, QuestionsInOrderWithTheEndMarker) {
  TextScope s;
  LoadQuestions({"#1", "Erste Frage", "#2", "Zweite Frage", "#0"});
  Show.QuestionNo = 1;
  ShowAskQuestion();
  EXPECT_EQ(Form1->RichEdit2->Lines(), QStringList({"Erste Frage"}));
  Show.QuestionNo = 2;
  ShowAskQuestion();
  // The marker line is not shown; the end marker became a blank.
  EXPECT_EQ(Form1->RichEdit2->Lines(), QStringList({"Zweite Frage", " "}));
  EXPECT_TRUE(Form1->RichEdit2->ReadOnly());
  EXPECT_FALSE(Show.AskFreeMode);
  EXPECT_FALSE(Show.ExamMode);
}

TEST(AskModeWindow, QuestionZeroShowsTheFirstQuestion) {
  TextScope s;
  LoadQuestions({"#1", "Erste Frage", "#2", "Zweite Frage", "#0"});
  Show.QuestionNo = 0;
  ShowAskQuestion();
  EXPECT_EQ(Form1->RichEdit2->Lines(), QStringList({"Erste Frage"}));
  // The number itself is raised to 1, not just the display, so code that reads QuestionNo later
  // finds a question that exists.
  EXPECT_EQ(Show.QuestionNo, 1);
}

TEST(AskModeWindow, FileMarksSwitchExamAndFreeMode) {
  TextScope s;
  LoadQuestions({"#1", "Prüfung ?? frei ~", "#0"});
  Show.QuestionNo = 1;
  ShowAskQuestion();
  EXPECT_TRUE(Show.ExamMode);
  EXPECT_TRUE(Show.AskFreeMode);
}

TEST(AskModeWindow, DollarKeepsTheQuestionEditable) {
  TextScope s;
  LoadQuestions({"#1", "Rechne $ selbst", "#0"});
  Show.QuestionNo = 1;
  ShowAskQuestion();
  EXPECT_FALSE(Form1->RichEdit2->ReadOnly());
}

TEST(AskModeWindow, FirstQuestionPlacesTheGradingPanel) {
  TextScope s;
  LoadQuestions({"#1", "Frage [a]", "#0"});
  Show.QuestionNo = 1;
  ShowAskQuestion();
  EXPECT_FALSE(Show.FirstAskPage);
  // The panel goes 5 pixels to the left of the text box. Where that leaves the window, x is 10
  // instead: with the box at 100 and a panel 120 wide, 100 - 120 - 5 = -25, so the panel is put at
  // 10.
  const int expected = Form1->RichEdit2->x() - Form1->Panel6->width() - 5;
  EXPECT_EQ(Form1->Panel6->x(), expected < 0 ? 10 : expected);
  EXPECT_EQ(Startup.Panel7Top, Form1->Panel6->y());
  EXPECT_EQ(Form1->Edit[1]->isHidden(), false);
}

TEST(AskModeWindow, ScriptBeforeThePageWritesItsFormulaTexts) {
  TextScope s;
  testsupport::WriteFile(platform::files::JoinPath(s.folder, QStringLiteral("_2mskript.txt")),
                         "fun 1\r\n   \r\nzei 2\r\n");
  QStringList scriptSeen;
  // The hook copies RichEdit5 while it runs, which shows that the script was loaded before the
  // call. Its two results are the texts that replace [funtex1] and [funtex2] in the question.
  RunQuestionScript = [&] {
    scriptSeen = Form1->RichEdit5->Lines();
    return ScriptRunResult{QStringLiteral("x^2"), QStringLiteral("2*x")};
  };
  LoadQuestions({"#1", "@@@ f(x) = [funtex1], f'(x) = [funtex2]", "#0"});
  // Index 1 is page 2, which is the 2 in the name _2mskript.txt.
  Show.PageIndex = 1;
  Show.QuestionNo = 1;
  ShowAskQuestion();
  EXPECT_TRUE(Show.AutoRunPageScript);
  EXPECT_TRUE(Ask.PageHasScriptMark);
  // The middle line of the file holds only blanks and is dropped before the script runs.
  EXPECT_EQ(scriptSeen, QStringList({"fun 1", "zei 2"}));
  EXPECT_EQ(Form1->RichEdit2->Line(0), QStringLiteral("@@@ f(x) = x^2, f'(x) = 2*x"));
}

TEST(AskModeWindow, ScriptAfterTheExerciseWithDoubleAt) {
  TextScope s;
  testsupport::WriteFile(platform::files::JoinPath(s.folder, QStringLiteral("_2mskript.txt")),
                         "fun 1\r\n");
  int runs = 0;
  bool fieldsThere = false;
  RunQuestionScript = [&] {
    ++runs;
    // Sampled inside the hook, because after ShowAskQuestion has returned the order of exercise
    // and script could no longer be told.
    fieldsThere = !Form1->Edit[1]->isHidden();
    return ScriptRunResult{};
  };
  LoadQuestions({"#1", "@@ Frage [a]", "#0"});
  Show.PageIndex = 1;
  Show.QuestionNo = 1;
  ShowAskQuestion();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(fieldsThere);  // the exercise was set up first
  EXPECT_FALSE(Ask.PageHasScriptMark);
}

TEST(AskModeWindow, RepeatedQuestionRunsNoScriptAndNoExercise) {
  TextScope s;
  LoadQuestions({"#1", "Eins [a]", "#2", "Zwei [b]", "#0"});
  // With RepeatQuestion set, QuestionNo is one past the question that is shown: 3 brings back
  // question 2. The request is used up by the call, so the flag is false afterwards.
  Show.QuestionNo = 3;
  Show.RepeatQuestion = true;
  ShowAskQuestion();
  EXPECT_EQ(Form1->RichEdit2->Line(0), QStringLiteral("Zwei [b]"));
  EXPECT_FALSE(Show.RepeatQuestion);
  EXPECT_FALSE(Show.NormalMode);
  EXPECT_TRUE(Form1->Edit[1]->isHidden());
}

TEST(AskModeWindow, CtrlF11ChangesTheSizeOfAllQuestions) {
  TextScope s;
  LoadQuestions({"#1", "Frage", "#0"}, 12);
  struct Case {
    QString answer;
    int size;
    const char* why;
  };
  // The rows build on each other, so their order matters. From 12 points the sizes run 12 + 2 =
  // 14, twice unchanged, 14 - 6 = 8, 8 - 6 = 2, then 2 - 6 = -4 which is held at 1, and 1 + 6 = 7.
  const Case cases[] = {
      {"2", 14, "+2"},
      {"7", 14, "7 is out of range: 0"},
      {"abc", 14, "no number: 0"},
      {"-6", 8, "-6"},
      {"-6", 2, "again"},
      {"-6", 1, "sizes stay at least 1"},
      {"+6", 7, "+6"},
  };
  for (const Case& c : cases) {
    // The answer must be queued before the key, because the input box is asked for and answered
    // inside FormKeyUp.
    s.dialogs().inputs.push_back(c.answer);
    Form1->FormKeyUp(Qt::Key_F11, Qt::ControlModifier);
    // "#1" and its two-character line break take positions 0 to 3, so position 4 is the F of
    // "Frage".
    EXPECT_EQ(FontSizeAt(Form1->RichEdit4, 4), c.size) << c.why;
  }
  EXPECT_EQ(s.dialogs().records.back().caption, QStringLiteral("Schriftgrößen-Änderung"));
  EXPECT_TRUE(s.dialogs().records.back().text.startsWith(
      QStringLiteral(" Veränderung der Größe der Schrift in allen")));
  EXPECT_EQ(s.dialogs().records.back().text.split(QChar('\r')).size(), 10);
  EXPECT_EQ(s.dialogs().records.back().def, QStringLiteral("-6"));
  // The delta sums the accepted answers without regard to the lower limit of 1. It ends at -10,
  // while the text itself went only from 12 to 7.
  EXPECT_EQ(Ask.FontSizeDelta, 2 - 6 - 6 - 6 + 6);
  // Other keys do nothing in a question show; Esc does not close it.
  Form1->FormKeyUp(Qt::Key_Escape, Qt::NoModifier);
  EXPECT_TRUE(Show.ShowActive);
}

TEST(TextPageWindow, PlainTextFileInArial) {
  TextScope s;
  testsupport::WriteFile(platform::files::JoinPath(s.folder, QStringLiteral("bild2.txt")),
                         "Erste Zeile\r\nZweite Zeile\r\n");
  Page.PageTxtName = QStringLiteral("bild2.txt");
  ShowTextPage();
  EXPECT_FALSE(Form1->RichEdit2->isHidden());
  EXPECT_TRUE(Form1->RichEdit2->PlainText());
  EXPECT_EQ(Form1->RichEdit2->Lines(), QStringList({"Erste Zeile", "Zweite Zeile"}));
  EXPECT_EQ(Form1->RichEdit2->FontSize(), 14);
  EXPECT_EQ(Form1->RichEdit2->geometry().size(), Form1->Image1->size());
  HideTextPage();
  EXPECT_TRUE(Form1->RichEdit2->isHidden());
  EXPECT_TRUE(Form1->RichEdit2->Text().isEmpty());
}

TEST(TextPageWindow, RichTextFileAndItsExercise) {
  TextScope s;
  testsupport::WriteFile(platform::files::JoinPath(s.folder, QStringLiteral("text2.rtf")),
                         Rtf({"Hauptstadt: [Paris]"}));
  Page.PageRtfName = QStringLiteral("text2.rtf");
  // The click on [T] does more than show the text: it also sets up the exercise, so the gap
  // [Paris] gets the first answer field. HideTextPage has to undo both.
  Form1->Label12Click();
  EXPECT_TRUE(Show.TextPageShown);
  EXPECT_FALSE(Form1->RichEdit2->PlainText());
  EXPECT_TRUE(Show.ExerciseActive);
  EXPECT_FALSE(Form1->Edit[1]->isHidden());
  HideTextPage();
  EXPECT_FALSE(Show.ExerciseActive);
  EXPECT_TRUE(Form1->Edit[1]->isHidden());
  EXPECT_TRUE(Form1->Panel6->isHidden());
}

TEST(TextPageWindow, HideWithoutTextDoesNothing) {
  TextScope s;
  // No text page is shown, yet the exercise flags are set and Panel5 is hidden by hand. If
  // HideTextPage went on regardless, it would clear the flag or bring the panel back, and the
  // checks would see it.
  Show.ExerciseActive = true;
  Show.ExerciseBuilt = true;
  Form1->Panel5->hide();
  HideTextPage();
  EXPECT_TRUE(Show.ExerciseActive);
  EXPECT_TRUE(Form1->Panel5->isHidden());
}

TEST(TextTools, CaretScrollTopClampsTheLine) {
  TextScope s;
  platform::RichEdit* box = Form1->RichEdit2;
  box->SetText(QStringLiteral("abc\r\ndefg\r\nhi"));
  struct Case {
    int column, line, pos;
    const char* why;
  };
  const Case cases[] = {
      {1, 1, 0, "start"},
      {2, 2, 6, "line 2 starts at 3 + 2"},
      {1, 0, 0, "line 0 is line 1"},
      {1, 9, 11, "beyond the end is the last line"},
  };
  for (const Case& c : cases) {
    SetCaretScrollTop(box, c.column, c.line);
    EXPECT_EQ(box->SelStart(), c.pos) << c.why;
    EXPECT_EQ(box->SelLength(), 0) << c.why;
  }
}

TEST(TextTools, ReplaceAllTextAndEmptyLines) {
  TextScope s;
  platform::RichEdit* box = Form1->RichEdit2;
  box->SetText(QStringLiteral("aaaa ab"));
  // The inserted text is not searched again; otherwise replacing "a" by "aa" would never end. Four
  // a's become eight, and the next call turns these eight into four x's, pair by pair.
  ReplaceAllText(box, QStringLiteral("a"), QStringLiteral("aa"));
  EXPECT_EQ(box->Text(), QStringLiteral("aaaaaaaa aab"));
  ReplaceAllText(box, QStringLiteral("aa"), QStringLiteral("x"));
  EXPECT_EQ(box->Text(), QStringLiteral("xxxx xb"));
  // The lines that stay are trimmed as well: "  eins " comes back as "eins".
  box->SetText(QStringLiteral("  eins \r\n   \r\n\r\nzwei"));
  RemoveEmptyRichLines(box);
  EXPECT_EQ(box->Lines(), QStringList({"eins", "zwei"}));
  box->SetRtfText(Rtf({"Text"}, 12));
  // A change of 0 must leave the size as it is.
  ChangeRichTextSize(box, 0);
  EXPECT_EQ(FontSizeAt(box, 1), 12);
}

TEST(ProtocolWindow, NameAskedUntilGivenThenLinesAndPrint) {
  TextScope s;
  const QString pdf = testsupport::MakeTempFolder(QStringLiteral("print")) + "/protokoll.pdf";
  platform::print::SetPdfOutput(pdf);
  Show.ExamMode = Show.AskFilePresent = Show.ExerciseBuilt = true;
  Show.GapCorrect = 3;
  Show.TotalQuestions = 4;
  // Memo9 may already hold lines, so only those added after this count are compared.
  const int before = Form1->Memo9->LinesCount();
  // An empty name and one of blanks are both refused, so the box comes up three times before the
  // name is taken.
  s.dialogs().inputs = {QStringLiteral(""), QStringLiteral("   "), QStringLiteral("Muster, Max")};
  s.dialogs().printAnswers = {true};
  WriteTestProtocol();
  // Set back before the checks, because a failing ASSERT_TRUE leaves the test at once and would
  // skip it.
  platform::print::SetPdfOutput(QString());
  EXPECT_EQ(s.dialogs().Texts(QStringLiteral("input")).size(), 3);
  EXPECT_EQ(s.dialogs().records[0].caption, QStringLiteral("Test"));
  EXPECT_EQ(s.dialogs().records[0].text, QStringLiteral(" Familienname, Vorname eingeben "));
  EXPECT_EQ(s.dialogs().records[0].def, QStringLiteral("xxx, yyy"));
  EXPECT_EQ(
      Form1->Memo9->Lines().mid(before),
      QStringList({" ", "Richtige Lücken-Antworten: 3 von 4", "Ergebnis: 75.00 %", " ",
                   Startup.ProgramFileName, Startup.TodayText, " ", "Name: Muster, Max", " "}));
  ASSERT_TRUE(QFile::exists(pdf));
  const QString text = PdfText(pdf);
  EXPECT_TRUE(text.contains(QStringLiteral("Name: Muster, Max"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Ergebnis: 75.00 %")));
}

TEST(ProtocolWindow, DefaultNameAcceptedAndNoPrintWhenCancelled) {
  TextScope s;
  const QString pdf = testsupport::MakeTempFolder(QStringLiteral("print")) + "/nichts.pdf";
  platform::print::SetPdfOutput(pdf);
  Show.SearchMode = true;
  Show.ClickHits = 1;
  Show.ClickTotal = 4;
  // No answer is queued for the name box, so its default "xxx, yyy" comes back and counts as a
  // name. SearchMode makes the protocol count clicks instead of gaps: 1 of 4 gives 25.00 %.
  s.dialogs().printAnswers = {false};
  WriteTestProtocol();
  platform::print::SetPdfOutput(QString());
  const QStringList lines = Form1->Memo9->Lines();
  EXPECT_TRUE(lines.contains(QStringLiteral("Name: xxx, yyy")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Richtige Grafik-Klicks: 1 von 4")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Ergebnis: 25.00 %")));
  EXPECT_FALSE(QFile::exists(pdf));
}

TEST(TextPageWindow, TKeyInChessShows) {
  TextScope s;
  testsupport::WriteFile(platform::files::JoinPath(s.folder, QStringLiteral("text2.rtf")),
                         Rtf({"Text"}));
  Page.PageRtfName = QStringLiteral("text2.rtf");
  // The lock comes first: the click shows no text at all. Without it, a game that has started
  // gives a message in place of the text, and only a chess show without a started game opens the
  // page.
  Chess.ChessTextLocked = true;
  Form1->Label12Click();
  EXPECT_FALSE(Show.TextPageShown);
  Chess.ChessTextLocked = false;
  Show.ChessMode = Show.ChessGameStarted = true;
  Form1->Label12Click();
  EXPECT_EQ(s.dialogs().LastText(),
            QStringLiteral("Zum Inhaltsverzeichnis mit [G] auf Seite 2 springen !"));
  EXPECT_FALSE(Show.TextPageShown);
  Show.ChessGameStarted = false;
  Form1->Label12Click();
  EXPECT_TRUE(Show.TextPageShown);
}
