#pragma once
// The test protocol of an exam show: the lines of Memo9 (its header is written at start-up, one
// line per graded page by "Bewerten"), completed with the results and the candidate's name at
// the end of the show and printed. The protocol keeps no state of its own.

#include "platform/richtext/memo.h"

#include <QString>

namespace korvelan_u {

inline const QString CandidateCaption = QStringLiteral("Test");
inline const QString CandidatePrompt = QStringLiteral(" Familienname, Vorname eingeben ");
inline const QString CandidateDefault = QStringLiteral("xxx, yyy");

// Asks the candidate's name (again while it is empty), adds the result block to Memo9 and prints
// it when the printer set-up is confirmed.
void WriteTestProtocol();
// Deletes the lines that are empty after trimming.
void RemoveEmptyMemoLines(platform::Memo* memo);

}  // namespace korvelan_u
