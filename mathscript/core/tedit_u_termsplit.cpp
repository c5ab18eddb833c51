/*
 * Finds the operator at which a term is cut, cuts out its two sides and rewrites signs as factors;
 * positions passed between these functions are 1-based, with 0 for no hit.
 */
#include "mathscript/core/tedit_u_termsplit.h"

namespace tedit_u {

int FindTopLevelOp(QChar op, const QString& text) {
  int depth = 0;
  for (qsizetype i = text.size() - 1; i >= 0; --i) {
    const QChar c = text[i];
    if (c == QChar(')'))
      --depth;
    else if (c == QChar('('))
      ++depth;
    else if (c == op && depth == 0)
      return int(i) + 1;
  }
  return 0;
}

QString LeftOfOp(const QString& text, int pos) { return pos <= 1 ? QString() : text.left(pos - 1); }

QString RightOfOp(const QString& text, int pos) { return CopyFrom(text, pos + 1); }

QString CopyFrom(const QString& text, int i) {
  if (i < 1) i = 1;
  return i > text.size() ? QString() : text.mid(i - 1);
}

QString PrepareSignedTerm(const QString& term) {
  QString t = term;
  t.remove(QChar(' '));
  if (t.startsWith(QChar('+')) || t.startsWith(QChar('-')))
    t = QStringLiteral("(0") + t[0] + QStringLiteral("1)*") + t.mid(1);
  // Runs after the leading sign is handled: the "(0-1)*" made there holds no "(-" and stays as it
  // is.
  t.replace(QStringLiteral("(-"), QStringLiteral("((0-1)*"));
  t.replace(QStringLiteral("(+"), QStringLiteral("((0+1)*"));
  return t;
}

}  // namespace tedit_u
