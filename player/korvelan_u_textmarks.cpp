// Small text routines of the player: marks in texts, runs of a character, page-mark indents.
#include "player/korvelan_u_textmarks.h"
#include "platform/text.h"
#include "player/korvelan_u.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace korvelan_u {

using platform::text::UpperCase;

int FindMarkFrom(const QString& text, const QString& mark, int start, bool caseSensitive) {
  if (mark.isEmpty() || start > text.size()) return 0;
  const int from = std::max(1, start);
  const QString t = caseSensitive ? text : UpperCase(text);
  const QString m = caseSensitive ? mark : UpperCase(mark);
  const qsizetype i = t.indexOf(m, from - 1);
  return i < 0 ? 0 : static_cast<int>(i) + 1;
}

int CountMarks(const QString& text, const QString& mark, bool caseSensitive) {
  if (mark.isEmpty()) return 0;
  int count = 0;
  int pos = FindMarkFrom(text, mark, 1, caseSensitive);
  while (pos > 0) {
    ++count;
    pos = FindMarkFrom(text, mark, pos + static_cast<int>(mark.size()), caseSensitive);
  }
  return count;
}

QString CollapseRepeatedChar(const QString& text, QChar ch) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == ch && !out.isEmpty() && out.back() == ch) continue;
    out.append(text[i]);
  }
  return out;
}

QString RepeatString(QChar ch, int n) { return n < 0 ? QString() : QString(n + 1, ch); }

int ReplacePageMarks(platform::RichEdit* edit) {
  if (!edit) return 0;
  // The control's text counts a line break as CR LF; the document holds one paragraph break
  // for it. Every paragraph but the first gets one leading blank.
  QTextDocument* doc = edit->document();
  int count = 0;
  QTextCursor c(doc);
  c.beginEditBlock();
  for (QTextBlock b = doc->firstBlock().next(); b.isValid(); b = b.next()) {
    QTextCursor at(b);
    at.insertText(QStringLiteral(" "));
    ++count;
  }
  c.endEditBlock();
  return count;
}

}  // namespace korvelan_u
