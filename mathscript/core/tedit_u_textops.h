#pragma once
// The small text routines the whole interpreter shares: variable values put into a text,
// number texts tidied, comma lists split, text replaced and searched. Positions are 1-based
// and 0 means "not found"; searches are case-sensitive unless told otherwise.

#include "mathscript/core/tedit_u_scripttext.h"
#include "mathscript/core/tedit_u_values.h"

#include <QChar>
#include <QString>

namespace tedit_u {

enum class LetterCase { Match, Ignore };

// Every variable letter A..Z (either case) becomes its variable's value, written with width 20
// and 16 decimals and tidied by TrimNumberText. Meant for texts of variable letters, numbers
// and operators (function names would be destroyed). The exponent letter of a number (1E3,
// 2.5e-4) stays, as in the calculator's substitution, which this is.
void ScriptSubstituteVars(QString& text);

// Blanks and one leading "+" removed; "" when the rest is no number; trailing zeros after the
// point and then the point removed ("2.5000" -> "2.5", "3.000" -> "3", "100" stays). The
// zeros of an exponent stay.
QString TrimNumberText(const QString& text);

// Splits at "," into trimmed items (a final "," is added when missing; empty items count) into
// items[1..], items[0] := the count as text. An empty text or more than 100 items is a failure
// of the command in hand (CommandFailure).
void SplitArgList(const QString& text, TArgArray& items);

// Splits at the separator and converts each trimmed piece as a number ("." as the decimal
// point) into list[1..]; list[0] := the count, or 0 when a piece (an empty one too) is no
// number. An empty text or more than 1000 pieces is a failure of the command in hand.
void ScriptSplitNumberList(const QString& text, QChar separator, TNumArray& list);

// Replaces every occurrence of find by replacement without re-matching inside replacements;
// returns the count. Nothing happens when text, find or replacement is empty.
int ScriptReplaceText(QString& text, const QString& find, const QString& replacement,
                      LetterCase letterCase);

// Position of the n-th occurrence of c in text; 0 when there are fewer or n is 0.
int NthCharPos(const QString& text, QChar c, int n);
QString ScriptRemoveBlanks(const QString& text);
// Each run of blanks becomes one blank.
void CollapseBlanks(QString& text);
// Position of sub in text at or after from; without Match both are upper-cased first.
int ScriptPosFrom(const QString& text, const QString& sub, int from, LetterCase letterCase);
// Non-overlapping occurrences of sub in the script text's whole text (lines joined by CR LF).
int CountTextOccurrences(const ScriptText& script, const QString& sub, LetterCase letterCase);
// Position of the last occurrence of c in text, 0 when none.
int LastCharPos(QChar c, const QString& text);
// n copies of c, "" for n <= 0.
QString RepeatChar(int n, QChar c);

}  // namespace tedit_u
