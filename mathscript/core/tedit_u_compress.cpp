#include "mathscript/core/tedit_u_compress.h"

#include "mathscript/core/tedit_u_commands.h"
#include "mathscript/core/tedit_u_textops.h"
#include "platform/text.h"

namespace tedit_u {

namespace {

using platform::text::LowerCase;
using platform::text::Trim;

enum class FirstPassEnd { TextEnd, EndDot };

bool IsEmptyLine(const ScriptText& text, int i) { return Trim(text.Line(i)).isEmpty(); }

// The first pass of COMPRESS on one trimmed line: the text the line gets.
QString CompressedLine(const QString& t) {
  if (t.startsWith(QChar('.'))) {
    const qsizetype e = t.indexOf(QChar('='));
    if (e < 0) return t;
    const qsizetype next = t.indexOf(QChar('='), e + 1);
    return next < 0 ? t : t.left(next);
  }
  return t.contains(QChar('=')) ? QString() : t;
}

void Compress(ScriptText& text, int start, BlankRuns blanks, FirstPassEnd end) {
  for (int i = start; i < text.Count(); ++i) {
    const QString line = text.Line(i);
    const QString t = Trim(line);
    if (end == FirstPassEnd::EndDot && LowerCase(t) == QStringLiteral("end.")) break;
    if (t.isEmpty() || IsProtectedLine(line)) continue;
    text.SetLine(i, CompressedLine(t));
  }
  for (int i = start; i < text.Count();) {
    QString t = Trim(text.Line(i));
    if (t.isEmpty() && IsEmptyLine(text, i + 1)) {
      text.DeleteLine(i);
      continue;
    }
    if (blanks == BlankRuns::Collapse && !t.isEmpty()) {
      CollapseBlanks(t);
      text.SetLine(i, t);
    }
    if (LowerCase(t) == QStringLiteral("end")) break;
    ++i;
  }
  text.SetCaretLine(start);
}

// The first three characters of a line without blanks, upper-cased, name a command.
bool IsCommandWordLine(const QString& noBlanks) {
  const QString w = platform::text::UpperCase(noBlanks.left(3));
  return platform::text::Pos(w, CommandList) > 0;
}

}  // namespace

bool IsProtectedLine(const QString& line) {
  for (const QString& w : ProtectedWords)
    if (line.contains(w)) return true;
  return false;
}

void CompressScript(ScriptText& text, int start, BlankRuns blanks) {
  Compress(text, start, blanks, FirstPassEnd::TextEnd);
}

void CompressScriptBlock(ScriptText& text, int start, BlankRuns blanks) {
  Compress(text, start, blanks, FirstPassEnd::EndDot);
}

// Result lines are lines with "="; they are emptied. The protected lines and lines without
// "=" stay as they are (the same keep-list as COMPRESS), and runs of empty lines shrink to one.
void ClearResultLines(ScriptText& text, int lineIndex) {
  if (lineIndex < 0 || lineIndex >= text.Count() - 1) return;
  for (int i = lineIndex + 1; i < text.Count(); ++i) {
    const QString line = text.Line(i);
    const QString t = ScriptRemoveBlanks(Trim(line));
    if (t.startsWith(QChar('.'))) break;
    if (!t.isEmpty() && !IsProtectedLine(line) && t.contains(QChar('=')))
      text.SetLine(i, QString());
    if (IsCommandWordLine(t)) break;
  }
  for (int i = lineIndex + 1; i < text.Count();) {
    const QString t = ScriptRemoveBlanks(Trim(text.Line(i)));
    if (t.startsWith(QChar('.'))) break;
    if (t.isEmpty() && IsEmptyLine(text, i + 1)) {
      text.DeleteLine(i);
      continue;
    }
    if (IsCommandWordLine(t)) break;
    ++i;
  }
  text.SetCaretLine(lineIndex);
}

}  // namespace tedit_u
