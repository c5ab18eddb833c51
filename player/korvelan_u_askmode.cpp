// Ask mode: the questions of "asktext.rtf", their page scripts, and the text size of all of them.
#include "player/korvelan_u_askmode.h"

#include "formula/zunkal_u_busy.h"
#include "mathscript/tedit_u.h"
#include "platform/dialogs.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_exercise.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_startup.h"
#include "player/korvelan_u_textpage.h"
#include "player/show/korvelan_u_exercisetext.h"

namespace korvelan_u {

using platform::RichEdit;

namespace {

// The grading panel left of the text, the side panel at its top right; on the first question.
void PlacePanelsOnce() {
  // The flag is cleared at the end, so later questions leave both panels where they are.
  if (!Show.FirstAskPage) return;
  const RichEdit* box = Form1->RichEdit2;
  QWidget* p6 = Form1->Panel6;
  QWidget* p7 = Form1->Panel7;
  // With the text at x 300 and a panel 200 wide, left is 95. With the text at x 150 it would be
  // -55, so the panel goes to 10 and stays on the form.
  int left = box->x() - p6->width() - 5;
  int top = box->y() - 20;
  if (left < 0) left = 10;
  if (top < 0) top = 10;
  p6->move(left, top);
  // About two thirds of the panel lie inside the text's right edge: at width 200 it starts 134
  // pixels before that edge and 66 stick out.
  p7->move(box->x() + box->width() - 67 * p7->width() / 100, top);
  Startup.Panel7Left = p7->x();
  Startup.Panel7Top = p7->y();
  Show.FirstAskPage = false;
}

// The editor's script text becomes RichEdit5's, and the script runs from its first line.
ScriptRunResult RunPageScriptText() {
  // Without Form2 the copying is left out, but the run below still takes place.
  if (Form2) {
    Form2->RichEdit1->SetText(Form1->RichEdit5->Text());
    Form2->RichEdit1->SetSelStart(0);
  }
  // Calling an empty std::function would throw, so without an installed interpreter the result is
  // two empty texts.
  return RunQuestionScript ? RunQuestionScript() : ScriptRunResult{};
}

// Needs the question already in RichEdit2, because the marks are looked for there. "@@" is also
// found within "@@@", so both kinds of question load their script here. AutoRunPageScript is set
// only when the mark and the file are both there.
void LoadQuestionScript() {
  Show.AutoRunPageScript = false;
  const QString text = Form1->RichEdit2->Text();
  if (!text.contains(QStringLiteral("@@"))) return;
  const auto path = FindInShowFolder(QuestionScriptName(Show.PageIndex));
  if (!path) return;
  Show.AutoRunPageScript = true;
  RichEdit* script = Form1->RichEdit5;
  script->Clear();
  script->SetPlainText(true);
  script->LoadFromFile(*path);
  RemoveEmptyRichLines(script);
  SetCaretScrollTop(script, 1, 1);
  Form1->RichEdit3->SetPlainText(true);
  CopyRichText(script, Form1->RichEdit3);
}

}  // namespace

// The index counts from 0 and the file names from 1: index 0 gives "_1mskript.txt".
QString QuestionScriptName(int pageIndex) {
  return QStringLiteral("_") + QString::number(pageIndex + 1) + QStringLiteral("mskript.txt");
}

void ShowAskQuestion() {
  Form1->Panel5->hide();
  ShowBlankTextBackground();
  RichEdit* box = Form1->RichEdit2;
  box->SetPlainText(false);
  PlaceTextOverImage(0, 0, 0, 0);
  // The lowered number is stored, not just used here: with QuestionNo 4 question 3 is shown and
  // QuestionNo stays 3.
  if (Show.RepeatQuestion) --Show.QuestionNo;
  // Question 0 would find the end marker "#0" and show the whole file.
  Show.QuestionNo = std::max(1, Show.QuestionNo);
  RichEdit* questions = Form1->RichEdit4;
  const QString all = questions->Text();
  Show.AskFreeMode = all.contains(QChar('~'));
  Show.ExamMode = all.contains(QStringLiteral("??"));
  const std::optional<TextRange> range = QuestionSectionRange(all, Show.QuestionNo);
  if (!range) return;
  // The question is taken as a fragment of the selection, because plain text would lose its
  // formatting. RichEdit4 itself stays unchanged as the source of all questions.
  questions->Select(range->start, range->length);
  const QTextDocumentFragment question = questions->SelectionFragment();
  questions->SetSelStart(0);
  box->SetReadOnly(false);
  box->InsertFragment(question);
  box->SetSelStart(0);
  box->DeleteLine(0);
  const int end = box->FindText(QStringLiteral("#0"), 0, -1,
                                static_cast<int>(platform::richtext::FindOption::MatchCase));
  if (end >= 0) {
    box->Select(end, 2);
    box->SetSelText(QStringLiteral(" "));
  }
  box->raise();
  box->show();
  // Decided anew for each question from its own text, so it has to follow the insertion.
  box->SetReadOnly(!box->Text().contains(QChar('$')));
  Form1->Panel1->raise();
  box->setFocus();
  SetCaretScrollTop(box, 1, 1);
  PlacePanelsOnce();
  // A repeated question ends here: its text is shown again, but no script is loaded or run and no
  // exercise is set up.
  if (Show.RepeatQuestion) {
    Show.RepeatQuestion = false;
    Show.NormalMode = false;
    return;
  }
  LoadQuestionScript();
  // With "@@@" the script has to run before SetupTextExercise, so that the exercise is built from
  // a text whose formula marks are already replaced.
  Ask.PageHasScriptMark = box->Text().contains(QStringLiteral("@@@"));
  if (Ask.PageHasScriptMark) {
    Form1->Memo6->clear();
    const ScriptRunResult r = RunPageScriptText();
    ReplaceAllText(box, QStringLiteral("[funtex1]"), r.FunTex1);
    ReplaceAllText(box, QStringLiteral("[funtex2]"), r.FunTex2);
  }
  SetupTextExercise();
  // A question with only "@@" runs its script after the exercise is set up. The second condition
  // keeps an "@@@" script from running twice.
  if (Show.AutoRunPageScript && !Ask.PageHasScriptMark) {
    RunPageScriptText();
    KeepGradingVariables();
  }
}

void AskFontSizeChange() {
  const QString prompt = QStringList{QStringLiteral(" Veränderung der Größe der Schrift in allen"),
                                     QStringLiteral(" Seitentexten dieser Show:"),
                                     QStringLiteral(" "),
                                     QStringLiteral(" Die Größe aller Seitentexte ändert sich"),
                                     QStringLiteral(" um den eingegebenen Wert (-6 bis +6)."),
                                     QStringLiteral(" 0 = keine Veränderung."),
                                     QStringLiteral(" Rückgängig: z.B. +2 mit -2 aufheben."),
                                     QStringLiteral(" "),
                                     QStringLiteral(" Die Änderung wirkt ab der nächsten"),
                                     QStringLiteral(" angezeigten Seite.")}
                             .join(QChar('\r'));
  const QString answer =
      platform::dialogs::Get().Input(FontSizeCaption, prompt, QString::number(Ask.FontSizeStep));
  Ask.FontSizeStep = FontSizeStepFrom(answer);
  Ask.FontSizeChanged = Ask.FontSizeStep != 0;
  if (!Ask.FontSizeChanged) return;
  zunkal_u::BusyCursor busy;
  // Steps are relative to the present size, so +2 followed by -2 brings the sum back to 0.
  Ask.FontSizeDelta += Ask.FontSizeStep;
  // Only the source in RichEdit4 is resized; the question on display is a copy and keeps its size,
  // as the prompt says.
  ChangeRichTextSize(Form1->RichEdit4, Ask.FontSizeStep);
}

}  // namespace korvelan_u
