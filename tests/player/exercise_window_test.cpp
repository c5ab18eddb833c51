// Gap exercises in the main window: fields laid over the gaps, grading with its lists, colours
// and protocol lines, upper-case and computed texts, the mended faults, and the click exercise.
#include "tests/player/textpage_support.h"

#include "formula/mparse_u.h"
#include "formula/zunkal_u.h"
#include "platform/dialogs.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_askmode.h"
#include "player/korvelan_u_exercise.h"
#include "player/korvelan_u_grading.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_startup.h"
#include "player/korvelan_u_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

using namespace korvelan_u;
using texttest::TextScope;

namespace {

int VisibleFields() {
  int n = 0;
  // The fields are numbered from 1 to 20. isHidden asks for the field's own state, so a field
  // counts even while its parent is not on the screen.
  for (int k = 1; k <= 20; ++k) n += Form1->Edit[k]->isHidden() ? 0 : 1;
  return n;
}

QColor Background(int k) { return Form1->Edit[k]->palette().color(QPalette::Base); }

// Reads the live script variable, not the values remembered for grading.
double Var(char letter) { return mparse_u::ScriptVariables[mparse_u::VarIndexOf(letter)]; }

// Where the caret stands right after the "[" at classic position open, in the coordinates of
// the fields' parent (the text area).
QPoint CaretAfter(int open) {
  // Moves the caret as a side effect. The point comes from cursorRect and so depends on how far
  // the text is scrolled at this moment.
  Form1->RichEdit2->SetSelStart(open + 1);
  return Form1->RichEdit2->cursorRect().topLeft();
}

}  // namespace

TEST(ExerciseWindow, PlainGapGradedRight) {
  TextScope s;
  s.ShowExercise({"Hauptstadt: [Paris]"});
  ASSERT_TRUE(Show.ExerciseActive);
  EXPECT_TRUE(Show.ExerciseBuilt);
  EXPECT_FALSE(Form1->Panel6->isHidden());
  EXPECT_EQ(VisibleFields(), 1);
  EXPECT_EQ(Exercise.AnswerCount, 1);
  EXPECT_EQ(Show.TotalQuestions, 1);
  s.Type(1, QStringLiteral("Paris"));
  s.Grade();
  // The list has three parts between rules: the typed answers, the result, and the solutions,
  // where " *" marks an answer that was right.
  EXPECT_EQ(Form1->Memo6->Lines(), QStringList({"Paris", "-------------------", "=> 1 von 1",
                                                "-------------------", "> Paris *"}));
  EXPECT_EQ(s.dialogs().LastText(), QStringLiteral("Richtige Antworten: 1 von 1"));
  EXPECT_EQ(Form1->Memo9->Lines().last(),
            QStringLiteral("1. Aufgabe, Richtige Antworten: 1 von 1"));
  EXPECT_EQ(Show.GapCorrect, 1);
  // A right answer is shown by the background colour; the solution is written in bold red.
  EXPECT_EQ(Background(1), FieldColourB());
  EXPECT_EQ(Form1->Edit[1]->text(), QStringLiteral("Paris"));
  EXPECT_EQ(Form1->Edit[1]->palette().color(QPalette::Text), QColor(200, 0, 0));
  EXPECT_TRUE(Form1->Edit[1]->font().bold());
}

TEST(ExerciseWindow, PlainGapGradedWrongShowsTheSolution) {
  TextScope s;
  s.ShowExercise({"Hauptstadt: [Paris]"});
  s.Type(1, QStringLiteral("Rom"));
  s.Grade();
  EXPECT_EQ(Form1->Memo6->Lines(), QStringList({"Rom", "-------------------", "=> 0 von 1",
                                                "-------------------", "> Paris"}));
  EXPECT_EQ(s.dialogs().LastText(), QStringLiteral("Richtige Antworten: 0 von 1"));
  // Grading overwrites the typed text with the solution, so "Rom" can be read only in the list
  // afterwards.
  EXPECT_EQ(Form1->Edit[1]->text(), QStringLiteral("Paris"));
  EXPECT_EQ(Background(1), QColor(220, 220, 220));
  EXPECT_EQ(Show.GapCorrect, 0);
}

TEST(ExerciseWindow, SecondGradingIsRefused) {
  TextScope s;
  s.ShowExercise({"Hauptstadt: [Paris]"});
  s.Type(1, QStringLiteral("Paris"));
  s.Grade();
  // The second call must neither grade nor count again, otherwise GapCorrect would be 2 for a
  // single gap.
  s.Grade();
  EXPECT_EQ(s.dialogs().LastText(), QStringLiteral("Eine neue Bewertung ist NICHT möglich !"));
  EXPECT_EQ(Show.GapCorrect, 1);
}

TEST(ExerciseWindow, GradingReadsTheFieldsNotTheList) {
  TextScope s;
  s.ShowExercise({"Hauptstadt: [Paris]"});
  // The list is read-only from the start; what stands in it has no say.
  EXPECT_TRUE(Form1->Memo6->isReadOnly());
  // Read-only stops only the user; code can still add lines, which lets the test put a right
  // answer where grading must not look.
  Form1->Memo6->appendPlainText(QStringLiteral("Paris"));
  s.Type(1, QStringLiteral("Rom"));
  s.Grade();
  EXPECT_EQ(Grading.PageCorrect, 0);
  // AnswerOk counts from 0 while the fields count from 1, so entry 0 belongs to Edit[1].
  EXPECT_EQ(Grading.AnswerOk[0], QStringLiteral("0"));
}

TEST(ExerciseWindow, UpperCaseTextUpperCasesWhatIsTyped) {
  TextScope s;
  // The leading dot switches the text to upper case. "PARIS" then counts as right against the
  // solution "Paris".
  s.ShowExercise({".Hauptstadt: [Paris]"});
  EXPECT_TRUE(Exercise.UpperCaseAnswers);
  s.Type(1, QStringLiteral("paris"));
  EXPECT_EQ(Form1->Edit[1]->text(), QStringLiteral("PARIS"));
  s.Grade();
  EXPECT_EQ(Grading.PageCorrect, 1);
  // Grading ends the upper-case mode, so it does not carry over to the next text.
  EXPECT_FALSE(Exercise.UpperCaseAnswers);
}

TEST(ExerciseWindow, ComputedTextWithSeededRandomValue) {
  double a = 0;
  {
    TextScope s;
    // "*2" makes a computed text with two decimals. [A,1,10,0] draws a whole number from 1 to 9
    // and is replaced by it, while [B,A*2] stays a gap with the computed solution. If A is 4, the
    // lines read "*2 A = 4" and "Das Doppelte: [8.00 ]".
    s.ShowExercise({"*2 A = [A,1,10,0]", "Das Doppelte: [B,A*2]"});
    a = Var('A');
    EXPECT_GE(a, 1);
    EXPECT_LE(a, 9);
    EXPECT_EQ(a, static_cast<int>(a));
    const QString value = QString::number(static_cast<int>(a));
    EXPECT_EQ(Form1->RichEdit2->Line(0), QStringLiteral("*2 A = ") + value);
    EXPECT_EQ(Form1->RichEdit2->Line(1), QStringLiteral("Das Doppelte: [") +
                                             QString::number(2 * a, 'f', 2) + QStringLiteral(" ]"));
    EXPECT_EQ(Exercise.AnswerCount, 1);
    EXPECT_EQ(VisibleFields(), 1);
    // "8" is not "8.00" in a "*" text.
    s.Type(1, QString::number(static_cast<int>(2 * a)));
    s.Grade();
    EXPECT_EQ(Grading.PageCorrect, 0);
    EXPECT_EQ(Form1->Edit[1]->text(), QString::number(2 * a, 'f', 2));
  }
  // The same seed gives the same value; the answer with two decimals is right.
  TextScope again;
  // The first scope has ended by now, so this exercise is set up from the start and draws the same
  // A.
  again.ShowExercise({"*2 A = [A,1,10,0]", "Das Doppelte: [B,A*2]"});
  EXPECT_EQ(Var('A'), a);
  again.Type(1, QString::number(2 * a, 'f', 2));
  again.Grade();
  EXPECT_EQ(Grading.PageCorrect, 1);
  EXPECT_EQ(Form1->Memo6->Lines().last(),
            QStringLiteral("> ") + QString::number(2 * a, 'f', 2) + QStringLiteral(" *"));
}

TEST(ExerciseWindow, PlusTextComparesNumbers) {
  TextScope s;
  // A leading "+" compares values instead of texts, so "12" is right without decimals, and it also
  // unlocks the calculator.
  s.ShowExercise({"+ Drei mal vier: [B,3*4]"});
  EXPECT_TRUE(Exercise.CalculatorAllowed);
  s.Type(1, QStringLiteral("12"));
  s.Grade();
  EXPECT_EQ(Grading.PageCorrect, 1);
}

TEST(ExerciseWindow, PlusTextZeroWithoutVariablesIsRight) {
  TextScope s;
  // A result of 0 is a valid solution and must not be taken for a failed formula, even when the
  // text has no variables.
  s.ShowExercise({"+ Fünf minus fünf: [B,5-5]"});
  s.Type(1, QStringLiteral("0"));
  s.Grade();
  EXPECT_EQ(Grading.PageCorrect, 1) << Form1->Memo6->Lines().join('|').toStdString();
}

TEST(ExerciseWindow, FailedVariableFormulaIsUe) {
  TextScope s;
  // The draw from 2 to 3 leaves only 2 for A. Dividing by zero makes the formula fail, and its
  // solution is then the text "ue".
  s.ShowExercise({"* A = [A,2,3,0], geteilt durch null: [B,A/0]"});
  s.Type(1, QStringLiteral("ue"));
  s.Grade();
  EXPECT_EQ(Grading.PageCorrect, 1) << Form1->Memo6->Lines().join('|').toStdString();
}

TEST(ExerciseWindow, GradingUsesTheVariablesOfTheSetUp) {
  TextScope s;
  s.ShowExercise({"*2 A = [A,1,10,0]: [B,A*2]"});
  const double a = Var('A');
  // The calculator changes A in the middle of the exam.
  mparse_u::ScriptVariables[mparse_u::VarIndexOf('A')] = 100;
  s.Type(1, QString::number(2 * a, 'f', 2));
  s.Grade();
  EXPECT_EQ(Grading.PageCorrect, 1);
  EXPECT_EQ(Var('A'), 100);  // the live variables come back
}

TEST(ExerciseWindow, OneItemFormulaDoesNotChangeItsFirstVariable) {
  TextScope s;
  // Three kinds of bracket in one text: with limits it draws a value (3 and 5), with a single item
  // it only shows a result (3 + 5 = 8), and with a name and a formula it is a gap. If [A+B] were
  // stored in A, the last gap would expect 8 instead of 3.
  s.ShowExercise({"*0 A = [A,3,4,0], B = [B,5,6,0], Summe [A+B], Antwort [C,A]"});
  EXPECT_EQ(Var('A'), 3);
  EXPECT_EQ(Var('B'), 5);
  EXPECT_TRUE(Form1->RichEdit2->Text().contains(QStringLiteral("Summe 8,")));
  s.Type(1, QStringLiteral("3"));
  s.Grade();
  EXPECT_EQ(Grading.PageCorrect, 1);
}

TEST(ExerciseWindow, TwentyGapsGetTwentyFieldsEachOverItsGap) {
  TextScope s;
  QStringList lines;
  for (int i = 1; i <= 20; ++i) lines << QStringLiteral("Wort %1: [w%1] und weiter").arg(i);
  s.ShowExercise(lines, 12);
  ASSERT_EQ(Exercise.GapCount, 20);
  EXPECT_EQ(VisibleFields(), 20);
  QList<int> opens;
  // Collects the position of each "[" in reading order, so entry i belongs to Edit[i + 1] and to
  // solution i.
  FindAllText(Form1->RichEdit2, QStringLiteral("["), opens);
  ASSERT_EQ(opens.size(), 20);
  for (int i = 0; i < 20; ++i) {
    QLineEdit* f = Form1->Edit[i + 1];
    // Each field starts one pixel right of and below the caret position behind its bracket.
    EXPECT_EQ(f->pos(), CaretAfter(opens[i]) + QPoint(1, 1)) << "field " << i + 1;
    EXPECT_EQ(Exercise.GapSolutions[i], QStringLiteral("w%1").arg(i + 1));
    EXPECT_GT(f->width(), 7);
  }
  // The first field has the focus after the set-up, so typing can start at once.
  EXPECT_TRUE(Form1->Edit[1]->hasFocus());
}

TEST(ExerciseWindow, TwentyOneGapsAreRefused) {
  TextScope s;
  QStringList lines;
  for (int i = 1; i <= 21; ++i) lines << QStringLiteral("[w%1]").arg(i);
  s.ShowExercise(lines, 10);
  EXPECT_TRUE(
      s.dialogs().Texts().contains(QStringLiteral("Lückenfehler: Anzahl der Lücken > 20 !")));
  // One gap too many lays out no field at all, rather than only the first twenty.
  EXPECT_EQ(Exercise.GapCount, 0);
  EXPECT_EQ(VisibleFields(), 0);
  EXPECT_TRUE(Form1->RichEdit2->ReadOnly());
  // 21 answers, none with a field: at most 20 are graded, the rest count wrong.
  s.Grade();
  // 21 answer lines, the three lines with rules and result, and 21 solution lines.
  EXPECT_EQ(Form1->Memo6->Lines().size(), 21 + 3 + 21);
  EXPECT_EQ(Grading.PageCorrect, 0);
}

TEST(ExerciseWindow, UnbalancedBracketsAreRefused) {
  struct Case {
    QStringList lines;
    const char* why;
  };
  // The first text has more opening than closing brackets. In the second the numbers match, so
  // only a check of the order can find it.
  const Case cases[] = {
      {{"[a] und [b"}, "a ] is missing"},
      {{"a] und [b"}, "wrong order"},
  };
  for (const Case& c : cases) {
    TextScope s;
    s.ShowExercise(c.lines);
    EXPECT_TRUE(
        s.dialogs().Texts().contains(QStringLiteral("Lückenfehler: Eckige Klammern fehlen !")))
        << c.why;
    EXPECT_EQ(VisibleFields(), 0) << c.why;
  }
}

TEST(ExerciseWindow, FieldsScrollWithTheText) {
  TextScope s;
  QStringList lines;
  for (int i = 0; i < 80; ++i) lines << QStringLiteral("Zeile %1").arg(i);
  lines << QStringLiteral("Am Ende: [Lücke]");
  s.ShowExercise(lines);
  ASSERT_EQ(VisibleFields(), 1);
  QScrollBar* bar = Form1->RichEdit2->verticalScrollBar();
  // The scroll range must exceed 100, otherwise the value set below would be cut off and the field
  // would move by less.
  ASSERT_GT(bar->maximum(), 100);
  bar->setValue(0);
  QApplication::processEvents();
  const int y0 = Form1->Edit[1]->y();
  bar->setValue(100);
  QApplication::processEvents();
  // Scrolling down by 100 pixels has to move the field up by the same amount, so that it stays
  // over its gap.
  EXPECT_EQ(Form1->Edit[1]->y(), y0 - 100);
}

TEST(ExerciseWindow, FieldsAreOpaque) {
  TextScope s;
  s.ShowExercise({"Hauptstadt: [Paris Paris Paris]"}, 20);
  QLineEdit* f = Form1->Edit[1];
  f->clearFocus();  // no caret in the picture
  const QImage shot = Form1->RichEdit2->viewport()->grab().toImage();
  // The border is left out by two pixels on each side, because its own dark lines would be
  // counted.
  const QRect inner = f->geometry().adjusted(2, 2, -2, -2);
  int dark = 0;
  for (int y = inner.top(); y <= inner.bottom(); ++y)
    for (int x = inner.left(); x <= inner.right(); ++x)
      if (qGray(shot.pixel(x, y)) < 60) ++dark;
  // The gap's black text does not show through the empty field.
  EXPECT_EQ(dark, 0);
}

TEST(ExerciseWindow, TildeMakesNoExercise) {
  TextScope s;
  // A "~" anywhere in the text, here in the middle of a line, turns the exercise off: the bracket
  // stays plain text, and grading does nothing.
  s.ShowExercise({"Keine Übung ~ [a]"});
  EXPECT_TRUE(Exercise.NoExercise);
  EXPECT_FALSE(Show.ExerciseActive);
  EXPECT_EQ(VisibleFields(), 0);
  s.Grade();
  EXPECT_TRUE(Form1->Panel6->isHidden());
}

TEST(ExerciseWindow, DollarInTheFirstLineMakesAMathPage) {
  TextScope m;
  m.ShowExercise({" $ Mathe", "Zeile [x]"});
  EXPECT_TRUE(Show.MathPageMode);
  EXPECT_EQ(Form1->RichEdit2->Line(0), QStringLiteral("Zeile [x]"));
  EXPECT_EQ(VisibleFields(), 0);
}

TEST(ExerciseWindow, EnterMovesToTheNextField) {
  TextScope s;
  // Two gaps on one line, so Edit[3] stays hidden and marks the end of the chain.
  s.ShowExercise({"[a] [b]"});
  Form1->Edit[1]->setFocus();
  AnswerFieldEnter(1);
  EXPECT_TRUE(Form1->Edit[2]->hasFocus());
  AnswerFieldEnter(2);  // Edit3 is hidden: the focus stays
  EXPECT_TRUE(Form1->Edit[2]->hasFocus());
  // The Enter key itself, pressed in the first field.
  Form1->Edit[1]->setFocus();
  QTest::keyClick(Form1->Edit[1], Qt::Key_Return);
  EXPECT_TRUE(Form1->Edit[2]->hasFocus());
}

TEST(ExerciseWindow, CalculatorLockedOutsidePlusTexts) {
  TextScope s;
  s.ShowExercise({"[a]"});
  AnswerFieldDblClick(1);
  EXPECT_EQ(s.dialogs().LastText(), QStringLiteral(" Taschenrechner gesperrt ! "));
  Form1->FormDblClick();
  // Two messages: one from the double click on the field and one from that on the window.
  EXPECT_EQ(s.dialogs().Texts().count(QStringLiteral(" Taschenrechner gesperrt ! ")), 2);
}

TEST(ExerciseWindow, PickedWordGoesIntoTheClickedField) {
  TextScope s;
  s.ShowExercise({"Wähle: ((Hund, Katze, Maus))", "Das Tier: [Katze]"});
  Form1->RichEdit2->SetSelStart(0);
  const int at = Form1->RichEdit2->Text().indexOf(QStringLiteral("Katze"));
  // The caret is put inside the word to find out where it lies on the screen. cursorRect refers to
  // the viewport, so the point is mapped to the text area before it serves as a mouse position.
  Form1->RichEdit2->SetSelStart(at + 2);
  const QPoint p = Form1->RichEdit2->viewport()->mapTo(Form1->RichEdit2,
                                                       Form1->RichEdit2->cursorRect().center());
  PickWordAtPoint(Form1->RichEdit2, p.x(), p.y(), Exercise.PickedWord);
  EXPECT_EQ(Exercise.PickedWord, QStringLiteral("Katze"));
  AnswerFieldClick(1);
  EXPECT_EQ(Form1->Edit[1]->text(), QStringLiteral("Katze"));
  // The picked word is used up by the click, so a click into another field does not insert it
  // again.
  EXPECT_TRUE(Exercise.PickedWord.isEmpty());
}

TEST(ClickExerciseWindow, FourRectanglesAndFiveClicks) {
  TextScope s;
  Page.PageFileName = QStringLiteral("bild2.jpg");
  Page.FitFactor = 1.0;
  Page.ClickScoringActive = true;
  // Each click is judged by the line with the same number, not by all rectangles. Click 1 at (50,
  // 50) lies in the first, click 2 at the same point misses the second, which starts at x = 100,
  // and click 3 at (50, 150) lies in the third. The unreadable fourth line still counts in the
  // total of 4.
  Form1->Memo5->SetLines({"0,0,100,100", "100,0,200,100", "0,100,100,200", "bad line"});
  ClickExerciseMouseDown(Qt::LeftButton, 50, 50);
  EXPECT_EQ(s.dialogs().LastText(), QStringLiteral("RICHTIG - 1 Treffer von 4 erreicht !"));
  ClickExerciseMouseDown(Qt::LeftButton, 50, 50);
  EXPECT_EQ(s.dialogs().LastText(), QStringLiteral("FALSCH - 1 Treffer von 4 erreicht !"));
  ClickExerciseMouseDown(Qt::LeftButton, 50, 150);
  EXPECT_EQ(s.dialogs().LastText(), QStringLiteral("RICHTIG - 2 Treffer von 4 erreicht !"));
  const size_t before = s.dialogs().records.size();
  ClickExerciseMouseDown(Qt::LeftButton, 50, 150);
  // The fourth line is not judged: only the closing message.
  ASSERT_EQ(s.dialogs().records.size(), before + 1);
  EXPECT_EQ(
      s.dialogs().LastText(),
      QStringLiteral("Alle Klicks dieser Bildseite sind verbraucht.\r2 Treffer von 4 erreicht !"));
  EXPECT_TRUE(Show.PageDone);
  EXPECT_FALSE(Page.ClickScoringActive);
  // A click after the closing message is refused and leaves the totals as they were.
  ClickExerciseMouseDown(Qt::LeftButton, 50, 50);
  EXPECT_EQ(s.dialogs().LastText(), QStringLiteral("Eine Wiederholung ist NICHT möglich !"));
  EXPECT_EQ(Show.ClickTotal, 4);
  EXPECT_EQ(Show.ClickHits, 2);
  EXPECT_EQ(Show.PageClicks, 4);
}

TEST(ClickExerciseWindow, ClickWithoutScoringShowsPicturePixels) {
  TextScope s;
  Page.PageFileName = QStringLiteral("bild2.jpg");
  Page.FitFactor = 0.5;
  Form1->Image1->OnMouseDown(Qt::LeftButton, Qt::NoModifier, 100, 40);
  EXPECT_EQ(s.dialogs().LastText(), QStringLiteral("X = 224 / Y = 104"));
}

// A question with gaps as a question show lays it out. With KORVELAN_HOLD_SECONDS set the window
// stays open that long (for a screenshot under a real display).
TEST(ExerciseWindow, QuestionWithGapsLaidOutOnTheScreen) {
  TextScope s;
  SetFullScreenNoBorder();
  Form1->ScrollBox1->setGeometry(Form1->rect());
  Form1->Image1->show();
  Form1->ScrollBox1->raise();
  Form1->ScrollBox1->show();
  Form1->Panel1->raise();
  Form1->Panel1->show();
  Form1->RichEdit2->SetColor(Qt::white);
  // RichEdit4 holds the source of all questions; ShowAskQuestion takes the one with the number in
  // QuestionNo from it and lays it out in RichEdit2.
  Form1->RichEdit4->SetRtfText(texttest::Rtf(
      {"#1", "Hauptstädte Europas", " ", "Frankreich: [Paris]",
       "Italien: [Rom]   und Spanien: [Madrid]", "Deutschland: [Berlin], Österreich: [Wien]", " ",
       "Die Antworten in die Lücken schreiben, dann <<Bewerten>>.", "#0"},
      18));
  Show.AskFilePresent = true;
  Show.QuestionNo = 1;
  ShowAskQuestion();
  QApplication::processEvents();
  // The five gaps are spread over three lines, two of which hold two gaps each.
  ASSERT_EQ(Exercise.GapCount, 5);
  QList<int> opens;
  FindAllText(Form1->RichEdit2, QStringLiteral("["), opens);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Form1->Edit[i + 1]->pos(), CaretAfter(opens[i]) + QPoint(1, 1)) << "field " << i + 1;
  s.Type(1, QStringLiteral("Paris"));
  s.Type(2, QStringLiteral("Rom"));
  // Gives 0 when the variable is not set or is no number, so a normal test run does not wait here.
  const int hold = qEnvironmentVariableIntValue("KORVELAN_HOLD_SECONDS");
  if (hold > 0) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < hold * 1000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
}

TEST(ExerciseWindow, DoubleClickInAPlusTextOpensTheCalculator) {
  TextScope s;
  Form13 = new TForm13();
  Form13->RunFormCreate();
  s.ShowExercise({"+ Drei mal vier: [B,3*4]"});
  // The double click returns only after the calculator has closed, so its input has to be
  // scheduled beforehand. The timer fires while the calculator is open, enters the formula and
  // presses the button.
  QTimer::singleShot(50, [] {
    Form13->Edit1->setText(QStringLiteral("3*4"));
    Form13->Button2Click();
  });
  AnswerFieldDblClick(1);
  EXPECT_EQ(Form1->Edit[1]->text(), zunkal_u::CalcWindow.CalcResult);
  // The calculator delivers two decimals. This is still right, because a "+" text compares 12.00
  // and 12 as numbers.
  EXPECT_EQ(Form1->Edit[1]->text(), QStringLiteral("12.00"));
  s.Grade();
  EXPECT_EQ(Grading.PageCorrect, 1);
  delete Form13;
  Form13 = nullptr;
}
