#include "mathscript/core/tedit_u_scripttext.h"

namespace tedit_u {

QString ScriptText::Text() const {
  QString out;
  for (int i = 0, n = Count(); i < n; ++i) {
    if (i > 0) out += QStringLiteral("\r\n");
    out += Line(i);
  }
  return out;
}

QString LineListText::Line(int i) const {
  if (i < 0 || i >= lines_.size()) return QString();
  return lines_[i];
}

void LineListText::SetLine(int i, const QString& s) {
  if (i < 0 || i >= lines_.size()) return;
  lines_[i] = s;
  lastSet_ = {changes_, changes_ + 1, i};
  ++changes_;
}

void LineListText::InsertLine(int i, const QString& s) {
  if (i < 0 || i > lines_.size()) return;
  lines_.insert(i, s);
  ++changes_;
}

void LineListText::DeleteLine(int i) {
  if (i < 0 || i >= lines_.size()) return;
  lines_.removeAt(i);
  ++changes_;
}

}  // namespace tedit_u
