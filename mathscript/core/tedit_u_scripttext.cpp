/*
 * Joins and edits script lines by index, ignoring edits out of range; in the plain line list each
 * edit that goes through raises the change count, so readers can tell their kept results are
 * stale.
 */
#include "mathscript/core/tedit_u_scripttext.h"

#include "mathscript/core/tedit_u_linecache.h"

namespace tedit_u {

QString ScriptText::Text() const {
  QString out;
  for (int i = 0, n = Count(); i < n; ++i) {
    if (i > 0) out += QStringLiteral("\r\n");
    out += Line(i);
  }
  return out;
}

void ScriptText::ReplaceInLine(int i, qsizetype at, qsizetype count, QStringView with) {
  if (i < 0 || i >= Count()) return;
  QString line = Line(i);
  // Subtracting avoids an overflow of at + count: in a 4-character line, at 3 with count 2 gives 3
  // > 2 and is refused.
  if (at < 0 || count < 0 || at > line.size() - count) return;
  line.replace(at, count, with.data(), with.size());
  SetLine(i, line);
}

QString LineListText::Line(int i) const {
  if (i < 0 || i >= lines_.size()) return QString();
  return lines_[i];
}

void LineListText::SetLine(int i, const QString& s) {
  if (i < 0 || i >= lines_.size()) return;
  lines_[i] = s;
  // Built before the increment, so after equals the new count.
  lastSet_ = {*changes_, *changes_ + 1, i};
  ++*changes_;
}

void LineListText::ReplaceInLine(int i, qsizetype at, qsizetype count, QStringView with) {
  if (i < 0 || i >= lines_.size()) return;
  QString& line = lines_[i];
  if (at < 0 || count < 0 || at > line.size() - count) return;
  ReplaceChars(line, at, count, with);
  lastSet_ = {*changes_, *changes_ + 1, i};
  ++*changes_;
}

void LineListText::InsertLine(int i, const QString& s) {
  if (i < 0 || i > lines_.size()) return;
  lines_.insert(i, s);
  // lastSet_ keeps its old after, which now differs from the count, so an insertion can't pass for
  // a one-line change.
  ++*changes_;
}

void LineListText::DeleteLine(int i) {
  if (i < 0 || i >= lines_.size()) return;
  lines_.removeAt(i);
  ++*changes_;
}

}  // namespace tedit_u
