// Exercises: preparing a gap text (computed values included), finding its gaps and laying the
// answer fields over them.
#include "player/korvelan_u_exercise.h"

#include "formula/mparse_u.h"
#include "platform/dialogs.h"
#include "platform/form_helpers.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_askmode.h"
#include "player/korvelan_u_grading.h"
#include "player/korvelan_u_media.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_textpage.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace korvelan_u {

using platform::RichEdit;
using platform::text::Trim;

// Asked anew at each call instead of kept as a constant like FieldColourA, so the palette is not
// needed before the application runs.
QColor FieldColourB() { return QToolTip::palette().color(QPalette::ToolTipBase); }

namespace {

void HidePanel6() { Form1->Panel6->hide(); }

// Gives ScanGaps its outside connections as callbacks: evaluating formulas, storing variables,
// drawing random numbers and reporting failures.
GapScanHost ScanHost() {
  GapScanHost host;
  host.evaluate = EvaluateExerciseFormula;
  host.storeVariable = [](const QString& letter, const QString& formula) {
    EvalIntoScriptVariable(letter, formula);
  };
  host.randomInt = [](int lo, int hi) {
    // The upper limit is excluded: lo 1 and hi 7 give 1 to 6. An empty or reversed range returns
    // lo, because bounded needs lo below hi.
    return hi <= lo ? lo : static_cast<int>(Exercise.Random.bounded(lo, hi));
  };
  host.reportFailure = [] { platform::dialogs::Get().Message(EvalErrorText); };
  return host;
}

}  // namespace

// The first matching mark decides: "~" anywhere means no exercise, "$" in the first line a math
// page, and both kinds of square bracket an exercise. A "@" only sets a flag and the tests go on.
// The "~" and "$" cases return before KeepGradingVariables.
void SetupTextExercise() {
  RichEdit* box = Form1->RichEdit2;
  // Plain-text pages are never exercises.
  if (box->PlainText()) return;
  const QString text = box->Text();
  Exercise.NoExercise = false;
  if (text.contains(QChar('~'))) {
    Exercise.NoExercise = true;
    HidePanel6();
    return;
  }
  if (text.contains(QChar('@'))) Show.AtMark = true;
  if (Trim(box->Line(0)).contains(QChar('$'))) {
    Show.MathPageMode = true;
    HidePanel6();
    // The marker line is removed so that the page's script begins at the first line.
    box->DeleteLine(0);
    // The script's lines are the page's lines: no word wrap.
    box->SetWordWrap(false);
    box->setFocus();
    Page.MathPageKeysActive = true;
    return;
  }
  Show.MathPageMode = false;
  Page.MathPageKeysActive = false;
  box->SetWordWrap(true);
  // A text with only one kind of bracket counts as ordinary text, without an error message.
  if (!text.contains(QChar('[')) || !text.contains(QChar(']'))) {
    ResetAnswerFields();
    Show.ExerciseActive = false;
    HidePanel6();
  } else {
    Show.ExerciseBuilt = true;
    Show.ExerciseActive = true;
    // Bars go before anything is measured, since they take width from the text area and could wrap
    // the lines differently from what LocateGaps saw.
    box->SetBars(platform::richtext::ScrollBars::None);
    // The cover hides the text while it is rewritten and measured; it goes once the fields are in
    // place.
    ShowCoverPanel(Cover::Shown);
    Show.FunctionsLocked = true;
    Form1->Panel6->raise();
    Form1->Panel6->show();
    // These four steps depend on their order. Preparing changes the text and so shifts the gaps,
    // the reset empties the gap table, LocateGaps fills it from the final text, and
    // PlaceAnswerFields reads it.
    PrepareComputedExercise();
    ResetAnswerFields();
    LocateGaps(box);
    PlaceAnswerFields(box);
    ShowCoverPanel(Cover::Hidden);
  }
  if (!Show.ExerciseActive) box->SetBars(platform::richtext::ScrollBars::Both);
  KeepGradingVariables();
}

// Media stop only for an active exercise, and the rest is skipped if none was ever built.
// ExerciseBuilt itself stays set.
void EndTextExercise() {
  if (Show.ExerciseActive) StopMedia();
  if (!Show.ExerciseBuilt) return;
  ResetAnswerFields();
  Form1->Panel6->hide();
  Form1->Panel6->lower();
  Show.ExerciseActive = false;
  // Caps Lock is never switched (the fields upper-case what is typed), so nothing to undo.
  Exercise.UpperCaseAnswers = false;
}

// Reads the text's mode, scans its gaps and stores the results in Exercise. For every mode but
// Plain it also writes the computed texts into the box and turns braces into the square brackets
// that LocateGaps looks for.
void PrepareComputedExercise() {
  RichEdit* box = Form1->RichEdit2;
  Exercise.ValueDecimals = zunkal_u::DefaultValueDecimals;
  const QString text = box->Text();
  if (text.contains(QChar(0xA7))) return;  // "§": the text is not prepared
  const TextModes modes = ReadTextModes(text);
  Exercise.UpperCaseAnswers = modes.upperCase;
  Exercise.ComputedMode = modes.mode == TextMode::Computed;
  Exercise.CalculatorAllowed = modes.mode == TextMode::CalculatorNumbers;
  if (modes.decimals) Exercise.ValueDecimals = *modes.decimals;
  CopyRichText(box, Form1->RichEdit3);
  Form1->Memo6->clear();
  // Variables start at zero unless the page script runs by itself, in which case its values have
  // to survive for the formulas.
  if (!Show.AutoRunPageScript) mparse_u::ScriptVariables.fill(0);

  GapScanOptions options;
  options.mode = modes.mode;
  options.valueDecimals = Exercise.ValueDecimals;
  options.pageScriptActive = Show.AutoRunPageScript;
  options.scriptBeforePage = Ask.PageHasScriptMark;
  const GapScanResult r = ScanGaps(text, options, ScanHost());
  Exercise.GapInnerText = r.innerTexts;
  Exercise.GapSolutionText = r.solutionTexts;
  Exercise.GapValueText = r.valueTexts;
  Exercise.GapAnswerValue = r.answerValues;
  Exercise.GapFormula = r.formulas;
  Exercise.GapOpenPos.clear();
  Exercise.GapClosePos.clear();
  for (const TextRange& p : r.pairs) {
    Exercise.GapOpenPos.append(p.start);
    // The closing position is inclusive: a pair starting at 10 with length 5 opens at 10 and
    // closes at 14.
    Exercise.GapClosePos.append(p.start + p.length - 1);
  }
  if (modes.mode == TextMode::Plain) {
    // The scan worked on a copy: the text in the box is unchanged.
    Exercise.AnswerCount = r.pairCount;
  } else {
    // The edits are applied in list order with no shifting here, so each start must fit the text
    // as the edits before it left it.
    for (const TextEdit& e : r.edits) {
      box->Select(e.start, e.length);
      box->SetSelText(e.text);
    }
    Exercise.AnswerCount = r.answerGaps;
    // Only after the edits, because "}" becomes two characters and would move every later
    // position. "{12}" turns into "[12 ]"; LocateGaps trims the added blank from the solution.
    ReplaceAllText(box, QStringLiteral("{"), QStringLiteral("["));
    ReplaceAllText(box, QStringLiteral("}"), QStringLiteral(" ]"));
    CopyRichText(box, Form1->RichEdit3);
  }
  // A page already graded does not add its questions to the total again.
  if (!Show.PageGraded) Show.TotalQuestions += Exercise.AnswerCount;
  Form1->Memo6->setFocus();
}

// Hits do not overlap: "aa" in "aaaa" is found at 0 and 2. An empty pattern gives no hits, as the
// search could not advance.
int FindAllText(RichEdit* box, const QString& pattern, QList<int>& positions) {
  positions.clear();
  const int matchCase = static_cast<int>(platform::richtext::FindOption::MatchCase);
  int from = 0;
  while (!pattern.isEmpty()) {
    const int at = box->FindText(pattern, from, -1, matchCase);
    if (at < 0) break;
    positions.append(at);
    from = at + static_cast<int>(pattern.size());
  }
  return static_cast<int>(positions.size());
}

// cursorRect is relative to the viewport and describes the present caret, so the caller has to
// place the caret first.
void GetCaretPoint(RichEdit* box, QPoint& point) {
  point = box->viewport()->mapTo(Form1, box->cursorRect().topLeft());
}

// Measures each gap by moving the caret to both its ends and fills the gap table, the solutions
// and the line heights. On an error it only shows a message; GapCount then keeps the 0 from
// ResetAnswerFields and no field is placed.
void LocateGaps(RichEdit* box) {
  box->setFocus();
  box->SetReadOnly(false);
  QList<int> opens, closes;
  const int n = FindAllText(box, QStringLiteral("["), opens);
  FindAllText(box, QStringLiteral("]"), closes);
  auto& dlg = platform::dialogs::Get();
  bool ordered = opens.size() == closes.size();
  for (qsizetype i = 0; ordered && i < opens.size(); ++i) {
    // Each "]" closes its own "[" before the next one opens; fields must not overlap.
    if (closes[i] < opens[i] || (i + 1 < opens.size() && closes[i] > opens[i + 1])) ordered = false;
  }
  // Tested before the loop, because the arrays written there have room for MaxAnswerFields gaps
  // only.
  if (n > MaxAnswerFields) {
    dlg.Message(GapCountErrorText);
  } else if (!ordered) {
    dlg.Message(BracketErrorText);
  } else {
    Exercise.GapCount = n;
    for (int i = 0; i < n; ++i) {
      QPoint p1, p2;
      box->SetSelStart(opens[i] + 1);
      GetCaretPoint(box, p1);
      Exercise.GapLineHeights[i] = box->cursorRect().height();
      box->Select(opens[i] + 1, closes[i] - opens[i] - 1);
      Exercise.GapSolutions[i] = Trim(box->SelText());
      // The caret now stands behind "]", so the width covers the closing bracket too, and the font
      // read below is the one at that place.
      box->SetSelStart(closes[i] + 1);
      GetCaretPoint(box, p2);
      const platform::CharAttributes a = box->SelAttributes();
      Exercise.GapTable[6 * i + 1] = QString::number(p1.x());
      Exercise.GapTable[6 * i + 2] = QString::number(p1.y());
      Exercise.GapTable[6 * i + 3] = QString::number(p2.x() - p1.x());
      Exercise.GapTable[6 * i + 4] = QStringLiteral(" ");
      Exercise.GapTable[6 * i + 5] = a.name;
      Exercise.GapTable[6 * i + 6] = QString::number(a.size);
    }
    box->SetSelStart(0);
  }
  box->SetReadOnly(true);
}

// Turns one table row into a visible field. The index i is 0-based, so its row begins at 6 * i +
// 1: gap 0 uses entries 1 to 6, gap 1 entries 7 to 12.
void PlaceAnswerField(int i, QLineEdit* field, const QColor& colour) {
  const int x = Exercise.GapTable[6 * i + 1].toInt();
  const int y = Exercise.GapTable[6 * i + 2].toInt();
  const int w = Exercise.GapTable[6 * i + 3].toInt();
  const QString fontName = Exercise.GapTable[6 * i + 5];
  const int size = Exercise.GapTable[6 * i + 6].toInt();
  int dx = 1;
  // Courier New fields move left as the font grows: size 12 gives 0, size 24 gives -4 and size 30
  // gives -8. Other fonts move right by 1.
  if (fontName == QStringLiteral("Courier New")) dx = size <= 18 ? 0 : (size <= 26 ? -4 : -8);
  field->setText(QString());
  QFont f(fontName);
  // The limit of 1 is needed because Qt accepts only point sizes above zero, and a missing size
  // reads as 0.
  f.setPointSize(std::max(1, size - 1));
  f.setBold(true);
  field->setFont(f);
  SetAnswerFieldColour(field, colour);
  // The field lies in the text area of RichEdit2 (its parent), so it scrolls with the text.
  const QPoint at = field->parentWidget()->mapFrom(Form1, QPoint(x + dx, y + 1));
  const int height = std::max(8, Exercise.GapLineHeights[i] - 1);
  // A measured width of 40 gives a field of 47 pixels. The minimum of 8 also catches a negative
  // width, which arises when "]" stands further left than "[" after a line wrap.
  field->setGeometry(at.x(), at.y(), std::max(8, w + 7), height);
  field->show();
  field->raise();
  if (i == 0) field->setFocus();
}

void PlaceAnswerFields(RichEdit* box) {
  (void)box;
  // Gaps count from 0 but the fields from 1, so gap 0 goes to Edit[1].
  for (int i = 0; i < Exercise.GapCount; ++i)
    PlaceAnswerField(i, Form1->Edit[i + 1], FieldColourB());
}

// Clears all the fields, not just those in use. GapSolutions and GapLineHeights keep their old
// entries, so they are valid only below GapCount.
void ResetAnswerFields() {
  Exercise.GapCount = 0;
  Exercise.GapTable.fill(QString());
  for (int k = 1; k <= MaxAnswerFields; ++k) {
    QLineEdit* field = Form1->Edit[k];
    field->hide();
    SetAnswerFieldColour(field, FieldColourA);
    field->clear();
  }
}

void ShowCoverPanel(Cover cover) {
  QWidget* p8 = Form1->Panel8;
  if (cover == Cover::Hidden) {
    p8->hide();
    return;
  }
  const RichEdit* box = Form1->RichEdit2;
  // The inset is 10 pixels at the left and top and 20 at the right and bottom: in a box 600 wide
  // the panel is 570 wide.
  p8->setGeometry(box->x() + 10, box->y() + 10, box->width() - 30, box->height() - 30);
  p8->raise();
  p8->show();
  if (!Form1->Panel7->isHidden()) Form1->Panel7->raise();
}

void InitAnswerFieldStyle() {
  for (int k = 1; k <= MaxAnswerFields; ++k) {
    QLineEdit* field = Form1->Edit[k];
    // The built-in frame is off because AnswerField draws its own border; the margins keep the
    // text clear of that line.
    field->setFrame(false);
    field->setTextMargins(2, 0, 2, 0);
    SetAnswerFieldColour(field, FieldColourB());
    field->setAutoFillBackground(true);
    field->setText(QStringLiteral(" "));
    field->hide();
  }
}

void EvalIntoScriptVariable(const QString& letter, const QString& formula) {
  if (formula.isEmpty() || letter.isEmpty()) return;
  const QChar c = letter[0];
  const bool upper = c >= QChar('A') && c <= QChar('Z');
  const bool lower = c >= QChar('a') && c <= QChar('z');
  if (!upper && !lower) return;
  int status = 0;
  const double v = mparse_u::EvaluateFormula(formula, status);
  // Status 1 to 3 counts as success. A lower-case letter gets this far too, so its formula is
  // evaluated and its failure reported, but the value is dropped.
  if (status < 1 || status > 3) {
    platform::dialogs::Get().Message(EvalErrorText);
    return;
  }
  if (upper) mparse_u::ScriptVariables[mparse_u::VarIndexOf(static_cast<char>(c.unicode()))] = v;
}

// The caret decides whether the place is inside a list, the point decides which word is taken; the
// caret must therefore already stand where the point is.
void PickWordAtPoint(RichEdit* box, int x, int y, QString& word) {
  word.clear();
  const QString line = box->Line(box->CaretLine());
  const int column = box->CaretColumn();
  const int open = platform::text::Pos(QStringLiteral("(("), line);
  const int close = platform::text::Pos(QStringLiteral("))"), line);
  if (open == 0 && close == 0) return;
  // With "((" in the line the caret must lie between both marks, so a missing "))" picks nothing.
  // A line with only "))" passes without a column test.
  if (open > 0 && !(open < column && column < close)) return;
  const QString text = box->Text();
  const int at = box->CharFromPoint(QPoint(x, y));
  if (at < 0 || at >= text.size()) return;
  auto inWord = [](QChar c) {
    // Blanks belong to a word, so entries of several words are picked whole: in "der Hund, die
    // Katze" a point on "Hund" gives "der Hund", ended by the comma.
    static const QString extra = QStringLiteral(" +-?_ÄÖÜßäöü");
    return (c >= QChar('0') && c <= QChar('9')) || (c >= QChar('A') && c <= QChar('Z')) ||
           (c >= QChar('a') && c <= QChar('z')) || extra.contains(c);
  };
  if (!inWord(text[at])) return;
  int start = at, end = at + 1;
  while (start > 0 && inWord(text[start - 1])) --start;
  while (end < text.size() && inWord(text[end])) ++end;
  // The selection keeps blanks at its ends, while the returned word is trimmed.
  box->Select(start, end - start);
  word = Trim(text.mid(start, end - start));
}

void SetAnswerFieldColour(QLineEdit* field, const QColor& background) {
  // Works on a copy of the field's palette, so the colour roles not set here stay as they were.
  QPalette p = field->palette();
  p.setColor(QPalette::Base, background);
  p.setColor(QPalette::Window, background);
  p.setColor(QPalette::Text, FieldTextColour);
  field->setPalette(p);
}

// The status is passed on unchecked; judging it is left to the caller.
FormulaValue EvaluateExerciseFormula(const QString& formula) {
  int status = 0;
  const double v = mparse_u::EvaluateFormula(formula, status);
  return {v, status};
}

// Assignment copies the whole array, so later changes to the script variables do not reach
// grading.
void KeepGradingVariables() { Exercise.GradingVariables = mparse_u::ScriptVariables; }

}  // namespace korvelan_u

namespace {

// An answer field: a flat line edit with a single border whose keys and clicks go to the
// answer entry of player/korvelan_u_grading.cpp.
class AnswerField : public QLineEdit {
 public:
  AnswerField(QWidget* parent, int number) : QLineEdit(parent), number_(number) {
    // textEdited fires for typing only, not for setText or clear, so placing and resetting fields
    // does not count as an answer.
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString&) { korvelan_u::AnswerFieldEdited(this); });
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      // Enter is handled here and accepted, so neither the line edit nor a parent widget acts on
      // it.
      korvelan_u::AnswerFieldEnter(number_);
      e->accept();
      return;
    }
    QLineEdit::keyPressEvent(e);
  }
  void mousePressEvent(QMouseEvent* e) override {
    // The base class goes first so that the caret is already set when AnswerFieldClick runs.
    QLineEdit::mousePressEvent(e);
    korvelan_u::AnswerFieldClick(number_);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    QLineEdit::mouseDoubleClickEvent(e);
    korvelan_u::AnswerFieldDblClick(number_);
  }
  void paintEvent(QPaintEvent* e) override {
    QLineEdit::paintEvent(e);
    QPainter p(this);
    p.setPen(Qt::black);
    // drawRect draws its right and bottom lines one pixel beyond the given size; without the -1
    // they would fall outside the field.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }

 private:
  int number_;
};

}  // namespace

// Must run before InitAnswerFieldStyle and ResetAnswerFields, which use Edit[1] onwards without a
// null test. The fields are children of the viewport of RichEdit2, which deletes them with itself.
void TForm1::BuildExerciseControls() {
  for (int k = 1; k <= korvelan_u::MaxAnswerFields; ++k) {
    auto* field = new AnswerField(RichEdit2->viewport(), k);
    field->setObjectName(QStringLiteral("Edit%1").arg(k));
    field->hide();
    Edit[k] = field;
  }
  Panel8 = platform::form_helpers::Make<QWidget>(this, "Panel8", 0, 0, 100, 100);
  platform::form_helpers::SetColour(Panel8, QPalette::Window, Qt::white);
  Panel8->hide();
  // Replaces the fixed start seed of 1, so the random values of computed texts differ from one run
  // to the next.
  korvelan_u::Exercise.Random.seed(QRandomGenerator::system()->generate());
}
