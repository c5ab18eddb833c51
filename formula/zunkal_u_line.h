#pragma once
// Inside the calculator unit: the pieces of the line's evaluation that the command and the
// line files share.

#include <QString>

#include <optional>

namespace zunkal_u {

// What the line shows for a failed formula or command; a failed assignment shows
// kCalcAssignErrorText (one leading blank, no trailing one).
inline const QString kCalcErrorText = QStringLiteral(" Fehler ");
inline const QString kCalcAssignErrorText = QStringLiteral(" Fehler");

// The line's command, when one of the command words stands in it (lower-cased text): the text
// the line shows. Nothing when the line holds no command.
std::optional<QString> RunCalcCommand(const QString& line);

}  // namespace zunkal_u
