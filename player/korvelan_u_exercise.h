#pragma once
// Exercises: a rich text shown in RichEdit2 with gaps in square brackets gets an answer field
// laid over each gap (Edit[1] .. Edit[20]); computed texts get their random and formula values
// first. The text rules are player/show/korvelan_u_exercisetext.h's; grading is
// player/korvelan_u_grading.h's. The show-wide flags stay the show's (Show.ExerciseActive,
// Show.ExerciseBuilt, Show.AtMark, Show.MathPageMode, Show.TotalQuestions, ...).
//
// Gap table: six entries per gap from index 1: the field's left and top (window pixels, the
// caret right after "["), its width (to the caret right after "]"), " ", the font name and the
// font size at the closing bracket.

#include "formula/zunkal_u.h"
#include "platform/richtext/rich_edit.h"
#include "player/show/korvelan_u_exercisetext.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <array>

class QLineEdit;

namespace korvelan_u {

inline const QString GapCountErrorText = QStringLiteral("Lückenfehler: Anzahl der Lücken > 20 !");
inline const QString BracketErrorText = QStringLiteral("Lückenfehler: Eckige Klammern fehlen !");
inline const QString EvalErrorText = QStringLiteral("Auswertungs-Fehler !");
inline const QColor FieldColourA = Qt::white;
inline const QColor FieldTextColour{200, 0, 0};
// Placed fields take the info-tip colour of the system.
QColor FieldColourB();

struct ExerciseState {
  bool NoExercise = false;
  bool UpperCaseAnswers = false, ComputedMode = false, CalculatorAllowed = false;
  int ValueDecimals = zunkal_u::DefaultValueDecimals;
  int AnswerCount = 0;
  int GapCount = 0;
  // Per bracket pair and per answer gap, 1-based (entry 0 unused).
  QStringList GapInnerText, GapSolutionText, GapValueText, GapAnswerValue, GapFormula;
  QList<int> GapOpenPos, GapClosePos;
  // Per placed field, 0-based: the trimmed inside of its gap, and the line height there.
  std::array<QString, MaxAnswerFields> GapSolutions{};
  std::array<int, MaxAnswerFields> GapLineHeights{};
  std::array<QString, 6 * MaxAnswerFields + 1> GapTable{};
  // The variables as the exercise and its page script left them; grading evaluates with these.
  std::array<double, 27> GradingVariables{};
  // The source of the random values of computed texts (seeded at start-up; tests seed it).
  QRandomGenerator Random{1};
  // The word last picked in a choice list, waiting to be dropped into a field.
  QString PickedWord;
};
inline ExerciseState Exercise;

enum class Cover { Hidden, Shown };

// Decides math page, no exercise or exercise for the rich text of RichEdit2 and builds the fields.
void SetupTextExercise();
// Ends the text's exercise: media stop, fields and grading panel go.
void EndTextExercise();
void PrepareComputedExercise();
void LocateGaps(platform::RichEdit* box);
void PlaceAnswerFields(platform::RichEdit* box);
void PlaceAnswerField(int i, QLineEdit* field, const QColor& colour);
void ResetAnswerFields();
void ShowCoverPanel(Cover cover);
// The look of the twenty fields, once at the first activation of the main window.
void InitAnswerFieldStyle();
// Positions of every occurrence of pattern (case-sensitive, each search behind the last hit).
int FindAllText(platform::RichEdit* box, const QString& pattern, QList<int>& positions);
// The caret of the box in window pixels (its top-left corner).
void GetCaretPoint(platform::RichEdit* box, QPoint& point);
// Stores the formula's value into the variable of the letter (A .. Z; a..z store nothing); a
// failing formula shows "Auswertungs-Fehler !".
void EvalIntoScriptVariable(const QString& letter, const QString& formula);
// The word of a choice list ("((" .. "))") under the point of the box, selected; "" elsewhere.
void PickWordAtPoint(platform::RichEdit* box, int x, int y, QString& word);
// The background of an answer field (its text stays FieldTextColour).
void SetAnswerFieldColour(QLineEdit* field, const QColor& background);
// The formula evaluator's value and status.
FormulaValue EvaluateExerciseFormula(const QString& formula);
// Keeps the variables for grading (after the exercise and its page script were set up).
void KeepGradingVariables();

}  // namespace korvelan_u
