/*
 * Turns argument text into items and numbers, and searches or edits strings. Substitution, item
 * splitting, replacement, blank removal and position search go to the calculator's routines in
 * zunkal_u; number lists, blank runs and single-character positions are worked out here. Both list
 * splitters report through element 0 of the caller's array, so a caller has to read that before
 * the elements behind it.
 */
#include "mathscript/core/tedit_u_textops.h"

#include "formula/zunkal_u_routines.h"
#include "mathscript/core/tedit_u_failure.h"
#include "platform/text.h"

#include <algorithm>

namespace tedit_u {

using platform::text::Trim;

void ScriptSubstituteVars(QString& text) {
  // Most argument texts are plain numbers: only a text with a letter is rebuilt.
  if (std::any_of(text.cbegin(), text.cend(), IsScriptLetter))
    zunkal_u::CalcSubstituteVarValues(text);
}

QString TrimNumberText(const QString& text) {
  QString t = ScriptRemoveBlanks(text);
  if (t.startsWith(QChar('+'))) t.remove(0, 1);
  if (!platform::text::TextToNumber(t)) return QString();
  // A single number: the calculator's tidying of a number list does exactly the rest.
  return zunkal_u::FormatNumberList(t);
}

void SplitArgList(const QString& text, TArgArray& items) {
  if (text.isEmpty()) FailCommand();
  zunkal_u::CalcSplitList(text, QStringLiteral(","), items);
  // A text that is not empty has at least one item: a count of 0 means "too many items".
  if (items[0] == QStringLiteral("0")) FailCommand();
}

void ScriptSplitNumberList(const QString& text, QChar separator, TNumArray& list) {
  if (text.isEmpty()) FailCommand();
  const qsizetype n = text.size();
  // A final separator closes the last piece instead of opening an empty one: for "1,2," end is 3,
  // and after "2" from is 4, which ends the loop.
  const qsizetype end = text.endsWith(separator) ? n - 1 : n;
  int count = 0;
  bool all = true;
  qsizetype from = 0;
  while (from <= end) {
    qsizetype at = text.indexOf(separator, from);
    if (at < 0 || at > end) at = end;
    if (count == kMaxNumbers) FailCommand();
    double v = 0;
    if (platform::text::ParseNumber(Trim(text.mid(from, at - from)), v) ==
        platform::text::NumberStatus::Ok)
      list[size_t(++count)] = v;
    else {
      // A bad piece still counts toward the limit and leaves its element unchanged. Later pieces
      // are still stored, but list[0] ends as 0.
      ++count;
      all = false;
    }
    from = at + 1;
  }
  list[0] = all ? count : 0;
}

int ScriptReplaceText(QString& text, const QString& find, const QString& replacement,
                      LetterCase letterCase) {
  return zunkal_u::CalcReplaceText(text, find, replacement, letterCase == LetterCase::Ignore);
}

int NthCharPos(const QString& text, QChar c, int n) {
  if (n <= 0) return 0;
  int seen = 0;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (text[i] == c && ++seen == n) return int(i) + 1;
  return 0;
}

QString ScriptRemoveBlanks(const QString& text) { return zunkal_u::CalcRemoveBlanks(text); }

// Blanks at either end shrink to one blank rather than vanish.
void CollapseBlanks(QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i)
    if (!(text[i] == QChar(' ') && !out.isEmpty() && out.back() == QChar(' '))) out += text[i];
  text = out;
}

int ScriptPosFrom(const QString& text, const QString& sub, int from, LetterCase letterCase) {
  return zunkal_u::CalcPosFrom(text, sub, from, letterCase == LetterCase::Match ? 1 : 0);
}

int CountTextOccurrences(const ScriptText& script, const QString& sub, LetterCase letterCase) {
  // An empty sub would move the search below forward by 0 characters.
  if (sub.isEmpty()) return 0;
  const QString text = script.Text();
  int count = 0;
  for (int at = ScriptPosFrom(text, sub, 1, letterCase); at > 0;
       at = ScriptPosFrom(text, sub, at + int(sub.size()), letterCase))
    ++count;
  return count;
}

// lastIndexOf gives -1 for a miss, so adding 1 yields both the 1-based position and the 0.
int LastCharPos(QChar c, const QString& text) { return int(text.lastIndexOf(c)) + 1; }

QString RepeatChar(int n, QChar c) { return n <= 0 ? QString() : QString(n, c); }

}  // namespace tedit_u
