// Grading of gap exercises, the answer entry of the fields, and the click exercise.
#include "player/korvelan_u_grading.h"

#include "formula/mparse_u.h"
#include "formula/zunkal_u.h"
#include "platform/dialogs.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_exercise.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_startup.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace korvelan_u {

namespace {

// Grades gap exercises and rectangle clicks, and fills the answer fields from picked words and the
// calculator. Button2Click collects the fields into Grading, lets GradeAnswers judge them, then
// updates the totals, the lists and the fields; Show.PageGraded stops a second run. A press on
// Image1 reaches ClickExerciseMouseDown, which uses up Memo5's lines one by one until
// Show.PageDone is set. BuildGradingControls connects the button and the mouse handlers, and Form1
// must be set before the free functions run.
void Message(const QString& text) { platform::dialogs::Get().Message(text); }

// Grading evaluates with the variables kept after the exercise was set up; the live ones (which
// the calculator may have changed meanwhile) come back afterwards.
class GradingVariablesInUse {
 public:
  GradingVariablesInUse() : live_(mparse_u::ScriptVariables) {
    mparse_u::ScriptVariables = Exercise.GradingVariables;
  }
  // Restoring in the destructor brings the live variables back on every way out of the scope, also
  // when the evaluation throws.
  ~GradingVariablesInUse() { mparse_u::ScriptVariables = live_; }
  // A copy would write the saved variables back a second time, so copying is ruled out.
  GradingVariablesInUse(const GradingVariablesInUse&) = delete;
  GradingVariablesInUse& operator=(const GradingVariablesInUse&) = delete;

 private:
  std::array<double, 27> live_;
};

// Clicks of the window itself (not of its controls) empty the picked word; double clicks there
// tell when the calculator is locked.
class WindowClicks : public QObject {
 public:
  explicit WindowClicks(TForm1* form) : QObject(form), form_(form) {}
  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (obj != form_) return false;
    if (ev->type() == QEvent::MouseButtonPress) form_->FormClick();
    // Qt sends a normal press before the double click, so FormClick has already emptied the picked
    // word.
    if (ev->type() == QEvent::MouseButtonDblClick) form_->FormDblClick();
    return false;
  }

 private:
  TForm1* form_;
};

// Reads the counters as they stand, so a hit must be counted before this is called; 3 hits of 5
// give "3 Treffer von 5 erreicht !".
QString HitsText() {
  return QString::number(Show.PageHits) + QStringLiteral(" Treffer von ") +
         QString::number(Show.PageClickTotal) + QStringLiteral(" erreicht !");
}

}  // namespace

void CollectAnswers() {
  for (int k = 1; k <= MaxAnswerFields; ++k) {
    const QString text = Form1->Edit[k]->text();
    // Only the test for emptiness trims; an answer keeps its outer spaces. Field 1 goes to index
    // 0.
    Grading.UserAnswers[k - 1] = platform::text::Trim(text).isEmpty() ? QStringLiteral("?") : text;
  }
}

// Needs the marks and, in the computed modes, the GapFormula values that Button2Click stores, so
// it runs after them.
void MarkAnswerFields() {
  for (int i = 0; i < Exercise.GapCount; ++i) {
    QLineEdit* field = Form1->Edit[i + 1];
    SetAnswerFieldColour(field, FieldColourB());
    if (Grading.AnswerOk[i] != QStringLiteral("0")) continue;
    const bool computed = Exercise.ComputedMode || Exercise.CalculatorAllowed;
    // GapFormula counts from 1 and GapSolutions from 0: for i = 0 the field is Edit[1] and the
    // text is GapFormula[1] or GapSolutions[0]. value() gives an empty text beyond the end of the
    // list.
    field->setText(computed ? platform::text::Trim(Exercise.GapFormula.value(i + 1))
                            : Exercise.GapSolutions[i]);
    SetAnswerFieldColour(field, Startup.WrongColour);
  }
}

void AnswerFieldEnter(int k) {
  // The last field wraps round to field 1. If the next field is hidden, the focus stays where it
  // is.
  const int next = k >= MaxAnswerFields ? 1 : k + 1;
  if (!Form1->Edit[next]->isHidden()) Form1->Edit[next]->setFocus();
}

void AnswerFieldClick(int k) {
  if (!Exercise.PickedWord.isEmpty() && !Form1->Edit[k]->isHidden())
    Form1->Edit[k]->setText(Exercise.PickedWord);
  // A picked word serves one click only, and is dropped even when the field did not take it.
  Exercise.PickedWord.clear();
}

void AnswerFieldDblClick(int k) {
  if (!Exercise.CalculatorAllowed) {
    Message(CalculatorLockedText);
    return;
  }
  if (!Form13) return;
  // The modal call returns when the calculator is closed, so its result is read only then; it
  // replaces whatever the field held.
  Form13->ShowModal();
  Form1->Edit[k]->setText(zunkal_u::CalcWindow.CalcResult);
}

void AnswerFieldEdited(QLineEdit* field) {
  if (!Exercise.UpperCaseAnswers) return;
  const QString upper = CapsLockCase(field->text());
  // Leaving unchanged text alone spares the field's undo history, which setText clears, and ends
  // the round if setText leads back here.
  if (upper == field->text()) return;
  // setText puts the caret at the end, which would disturb typing in the middle of a word.
  const int caret = field->cursorPosition();
  field->setText(upper);
  field->setCursorPosition(caret);
}

void ClickExerciseMouseDown(Qt::MouseButton button, int x, int y) {
  if (Show.ChessMode || Show.PageIndex < 1 || Show.SlideShowOn) return;
  const bool left = button == Qt::LeftButton;
  if (Page.PageFileName.contains(QStringLiteral("titel")) ||
      Page.PageFileName == QStringLiteral("backgraph.jpg")) {
    if (left && Page.ClickScoringActive)
      Message(QStringLiteral("X = ") + QString::number(x) + QStringLiteral(" / Y = ") +
              QString::number(y));
    return;
  }
  if (Show.PageDone) {
    Message(ClickedAgainText);
    return;
  }
  // Clicks come in the pixels of the shown image, the rectangles are in picture pixels; a position
  // without a picture pixel is ignored and uses up no click.
  const std::optional<int> cx = ClickPicturePixel(x, Page.FitFactor);
  const std::optional<int> cy = ClickPicturePixel(y, Page.FitFactor);
  if (!cx || !cy) return;
  Grading.ClickX = *cx;
  Grading.ClickY = *cy;
  if (!Page.ClickScoringActive) {
    if (left)
      Message(QStringLiteral("X = ") + QString::number(*cx) + QStringLiteral(" / Y = ") +
              QString::number(*cy));
    return;
  }
  ++Show.PageClicks;
  const int n = Form1->Memo5->LinesCount();
  // The page's rectangles enter the totals with its first scored click, so a page that is never
  // clicked adds nothing to Show.ClickTotal.
  if (Show.PageClicks == 1) {
    Show.PageClickTotal = n;
    Show.ClickTotal += n;
  }
  // The k-th click is judged against the k-th rectangle.
  if (const std::optional<bool> hit =
          ClickHits(Form1->Memo5->Line(Show.PageClicks - 1), *cx, *cy)) {
    // A line without a verdict still uses up its click, but brings neither a hit nor a message.
    if (*hit) {
      ++Show.PageHits;
      ++Show.ClickHits;
    }
    Message((*hit ? QStringLiteral("RICHTIG - ") : QStringLiteral("FALSCH - ")) + HitsText());
  }
  // With 3 lines the third click ends the page, and the next one gets ClickedAgainText. The test
  // for n > 0 keeps a page with an empty Memo5 from ending at its first click.
  if (n > 0 && Show.PageClicks >= n) {
    Message(QStringLiteral("Alle Klicks dieser Bildseite sind verbraucht.") + QChar('\r') +
            HitsText());
    Page.ClickScoringActive = false;
    Show.PageDone = true;
  }
}

}  // namespace korvelan_u

using namespace korvelan_u;

void TForm1::Button2Click() {
  if (Exercise.NoExercise) {
    Panel6->hide();
    return;
  }
  if (Show.PageGraded) {
    Message(GradedAgainText);
    return;
  }
  CollectAnswers();
  // Every mark starts wrong, also those of fields a smaller text left behind.
  Grading.AnswerOk.fill(QStringLiteral("0"));
  const bool computed = Exercise.ComputedMode || Exercise.CalculatorAllowed;
  GradeInput in;
  // CalculatorAllowed takes precedence when both modes are set.
  in.mode = Exercise.CalculatorAllowed
                ? TextMode::CalculatorNumbers
                : (Exercise.ComputedMode ? TextMode::Computed : TextMode::Plain);
  in.upperCase = Exercise.UpperCaseAnswers;
  in.valueDecimals = Exercise.ValueDecimals;
  in.answerCount = Exercise.AnswerCount;
  in.solutions = computed ? Exercise.GapFormula : Exercise.GapSolutionText;
  in.answers = QStringList(Grading.UserAnswers.begin(), Grading.UserAnswers.end());
  GradeResult g;
  {
    // The block ends right after the grading, so the kept variables are in use for GradeAnswers
    // alone.
    GradingVariablesInUse kept;
    g = GradeAnswers(in, EvaluateExerciseFormula);
  }
  for (const QString& line : g.answerLines) Memo6->appendPlainText(line);
  // Index 0 is skipped, as solutions count from 1.
  for (int i = 1; i < g.solutions.size(); ++i) {
    if (i >= Exercise.GapFormula.size()) Exercise.GapFormula.append(QString());
    Exercise.GapFormula[i] = g.solutions[i];
  }
  Grading.GapResultText = g.resultTexts;
  for (int i = 0; i < MaxAnswerFields; ++i)
    if (g.ok[i]) Grading.AnswerOk[i] = QStringLiteral("1");
  Grading.PageCorrect = g.pageCorrect;
  Show.GapCorrect += g.pageCorrect;
  for (const QString& line : g.summaryLines) Memo6->appendPlainText(line);
  Show.PageGraded = true;
  // Switched off before the fields are marked, so that AnswerFieldEdited leaves the case of the
  // solutions written there alone; the grading has already taken its copy of the flag.
  Exercise.UpperCaseAnswers = false;
  MarkAnswerFields();
  const QString result = QStringLiteral("Richtige Antworten: ") + QString::number(g.pageCorrect) +
                         QStringLiteral(" von ") + QString::number(Exercise.AnswerCount);
  Message(result);
  Memo9->appendPlainText(QString::number(Show.PageIndex) + QStringLiteral(". Aufgabe, ") + result);
}

void TForm1::FormClick() { Exercise.PickedWord.clear(); }

void TForm1::FormDblClick() {
  if (!Exercise.CalculatorAllowed) Message(CalculatorLockedText);
}

void TForm1::BuildGradingControls() {
  Memo5 = MakeShowMemo("Memo5");
  // The answers are read from the fields; the list only shows them.
  Memo6->setReadOnly(true);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  installEventFilter(new WindowClicks(this));
  // The earlier handler is kept and called after the grading's part, so both get the press.
  auto previous = Image1->OnMouseDown;
  Image1->OnMouseDown = [previous](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
    if (!Show.ChessMode) ClickExerciseMouseDown(b, x, y);
    if (previous) previous(b, m, x, y);
  };
  auto previousText = RichEdit2->OnMouseDown;
  RichEdit2->OnMouseDown = [this, previousText](QMouseEvent* e) {
    // The event's position counts from the viewport, while the word is looked up from RichEdit2's
    // own corner; with the viewport 2 pixels in, 10 becomes 12.
    const QPoint p = RichEdit2->viewport()->mapTo(RichEdit2, e->position().toPoint());
    PickWordAtPoint(RichEdit2, p.x(), p.y(), Exercise.PickedWord);
    if (previousText) previousText(e);
  };
}
