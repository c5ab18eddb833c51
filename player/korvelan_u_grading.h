#pragma once
// Grading: "Bewerten" compares the answers of the fields with the gaps' solutions (the rules are
// player/show/korvelan_u_exercisetext.h's GradeAnswers), lists them in Memo6, marks the wrong
// fields and writes the page's protocol line into Memo9; the answer entry of the fields (Enter,
// picked words, the calculator); and the click exercise of "gq" pages (rectangles in Memo5, one
// line "left,top,right,bottom" per click in picture pixels). Totals stay the show's
// (Show.GapCorrect, Show.ClickHits, ...).

#include "player/show/korvelan_u_exercisetext.h"

#include <QString>
#include <QStringList>

#include <array>

class QLineEdit;

namespace korvelan_u {

inline const QString GradedAgainText = QStringLiteral("Eine neue Bewertung ist NICHT möglich !");
inline const QString ClickedAgainText = QStringLiteral("Eine Wiederholung ist NICHT möglich !");
inline const QString CalculatorLockedText = QStringLiteral(" Taschenrechner gesperrt ! ");

struct GradingState {
  int PageCorrect = 0;
  std::array<QString, MaxAnswerFields> UserAnswers{};
  std::array<QString, MaxAnswerFields> AnswerOk{};  // "1" right, "0" wrong
  QStringList GapResultText{QString()};             // 1-based, " *" appended when right
  int ClickX = 0, ClickY = 0;                       // the last click in picture pixels
};
inline GradingState Grading;

// The texts of the fields into UserAnswers ("?" for an empty or blank one).
void CollectAnswers();
// Placed fields get the info-tip colour back; wrong ones show their solution in WrongColour.
void MarkAnswerFields();

// Answer entry of field k (1 .. 20).
void AnswerFieldEnter(int k);
void AnswerFieldClick(int k);
void AnswerFieldDblClick(int k);
void AnswerFieldEdited(QLineEdit* field);

// The click exercise's part of a mouse press on the page picture (x, y in its pixels).
void ClickExerciseMouseDown(Qt::MouseButton button, int x, int y);

}  // namespace korvelan_u
