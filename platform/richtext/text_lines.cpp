#include "platform/richtext/text_lines.h"

#include "platform/text.h"

#include <QScopeGuard>
#include <QTextBlock>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace platform::richtext {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

bool IsBreak(QChar c) {
  return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(QChar::LineSeparator) ||
         c == QChar(QChar::ParagraphSeparator);
}

bool HasBreak(QStringView s) {
  // Most characters lie between the space and the two separators at U+2028. One pass without
  // branches (which the compiler runs over several characters at a time) tells whether s holds
  // any other; only then are they looked at one by one.
  const char16_t* d = s.utf16();
  unsigned other = 0;
  for (qsizetype k = 0, n = s.size(); k < n; ++k)
    other |= unsigned(char16_t(d[k] - u' ') >= 0x2028 - 0x20);
  return other && std::any_of(s.begin(), s.end(), IsBreak);
}

// The number of characters a and b share at their start.
qsizetype SharedHead(QStringView a, QStringView b) {
  const qsizetype n = std::min(a.size(), b.size());
  const char16_t* x = a.utf16();
  const char16_t* y = b.utf16();
  qsizetype k = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Four characters at a time; the first that differs is the lowest differing lane.
    for (; k + 4 <= n; k += 4) {
      std::uint64_t u = 0, v = 0;
      std::memcpy(&u, x + k, sizeof u);
      std::memcpy(&v, y + k, sizeof v);
      if (u != v) return k + std::countr_zero(u ^ v) / 16;
    }
  }
  while (k < n && x[k] == y[k]) ++k;
  return k;
}

// The number of characters a and b share at their end, within what follows the first `head`.
qsizetype SharedTail(QStringView a, QStringView b, qsizetype head) {
  const qsizetype n = std::min(a.size(), b.size()) - head;
  qsizetype k = 0;
  while (k < n && a[a.size() - 1 - k] == b[b.size() - 1 - k]) ++k;
  return k;
}

// The models that hold pending lines.
std::vector<const TextLines*>& WithPending() {
  static std::vector<const TextLines*> models;
  return models;
}

}  // namespace

TextLines::TextLines(QTextDocument* doc) : doc_(doc) {
  changed_ = QObject::connect(doc_, &QTextDocument::contentsChange, doc_, [this](int, int, int) {
    textValid_ = false;
    if (!flushing_) ++*changes_;
    reportedRevision_ = doc_->revision();
    if (!ownEdit_) parasValid_ = false;
  });
  reportedRevision_ = doc_->revision();
}

TextLines::~TextLines() {
  FlushPending();
  QObject::disconnect(changed_);
}

void TextLines::SetDeferral(LineWrites mode) {
  if (mode == LineWrites::Immediate) FlushPending();
  writes_ = mode;
}

void TextLines::FlushPending() const {
  if (pending_.empty()) return;
  std::erase(WithPending(), this);
  const std::set<int> lines = std::move(pending_);
  pending_.clear();
  lastPending_ = -1;
  flushing_ = true;
  const auto reset = qScopeGuard([this] { flushing_ = false; });
  // The model holds the new texts; the document still holds the old ones.
  for (int i : lines) {
    QTextBlock b = doc_->findBlockByNumber(i);
    if (b.isValid()) WriteLine(i, b.text(), paras_.value(i));
  }
}

void TextLines::FlushAllPending() {
  // A flush takes its model off the list.
  while (!WithPending().empty()) WithPending().back()->FlushPending();
}

bool TextLines::EndsWithBreak() const {
  return doc_->blockCount() > 1 && doc_->lastBlock().length() == 1;
}

void TextLines::FillParagraphs() const {
  // A paragraph whose text is the one the model held at its place keeps that string, so readers
  // that keep what they worked out from a line by its text meet the same string again.
  const QStringList before = std::move(paras_);
  paras_ = QStringList();
  paras_.reserve(doc_->blockCount());
  for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next()) {
    const qsizetype i = paras_.size();
    QString text = b.text();
    paras_.append(i < before.size() && before[i] == text ? before[i] : std::move(text));
  }
  parasValid_ = true;
  lastPending_ = -1;  // a pending line's text may have been replaced by the document's
}

int TextLines::DocumentCount() const {
  int n = doc_->blockCount();
  if (doc_->lastBlock().length() == 1) --n;
  return n;
}

QString TextLines::DocumentLine(int i) const {
  if (i < 0 || i >= DocumentCount()) return QString();
  return doc_->findBlockByNumber(i).text();
}

bool TextLines::SetLine(int i, const QString& s) {
  const QStringList* p = Paragraphs();
  if (i < 0 || i >= (p ? LinesIn(*p) : DocumentCount())) return false;
  if (writes_ == LineWrites::Deferred && p) {
    QString& line = paras_[i];
    if (i == lastPending_) {
      // A loop rewrites the same line again and again. Its pending text holds no break, so
      // only the part of s that differs from it is looked at.
      const QStringView old(std::as_const(line));
      const qsizetype head = SharedHead(old, s);
      if (head == s.size() && head == old.size()) return true;
      const qsizetype tail = SharedTail(old, s, head);
      if (!HasBreak(QStringView(s).mid(head, s.size() - head - tail))) {
        line = s;
        textValid_ = false;
        ++*changes_;
        return true;
      }
    } else if (!HasBreak(s)) {
      if (line == s) return true;
      line = s;
      textValid_ = false;
      ++*changes_;
      if (pending_.empty()) WithPending().push_back(this);
      pending_.insert(i);
      lastPending_ = i;
      return true;
    }
  }
  FlushPending();
  p = Paragraphs();
  const QString old = p ? p->at(i) : doc_->findBlockByNumber(i).text();
  if (old == s) return true;
  const int blocks = doc_->blockCount();
  const int length = doc_->characterCount();
  WriteLine(i, old, s);
  // The paragraph now holds s unless a break in it started new paragraphs (or the change is
  // not reported yet, see Paragraphs).
  if (p && parasValid_ && doc_->blockCount() == blocks &&
      doc_->characterCount() == length + int(s.size() - old.size()))
    paras_[i] = s;
  else
    parasValid_ = false;
  return true;
}

bool TextLines::ReplaceInLine(int i, qsizetype at, qsizetype count, QStringView with) {
  const QStringList* p = Paragraphs();
  if (writes_ == LineWrites::Deferred && p && i >= 0 && i < LinesIn(*p)) {
    QString& line = paras_[i];
    if (at < 0 || count < 0 || at > line.size() - count) return false;
    // The line last made pending holds no break; another is looked at whole.
    if ((i == lastPending_ || !HasBreak(line)) && !HasBreak(with)) {
      if (QStringView(std::as_const(line)).mid(at, count) == with) return true;
      text::ReplaceChars(line, at, count, with);
      textValid_ = false;
      ++*changes_;
      if (i == lastPending_) return true;
      if (pending_.empty()) WithPending().push_back(this);
      pending_.insert(i);
      lastPending_ = i;
      return true;
    }
  }
  if (i < 0 || i >= Count()) return false;
  QString line = Line(i);
  if (at < 0 || count < 0 || at > line.size() - count) return false;
  line.replace(at, count, with.data(), with.size());
  return SetLine(i, line);
}

void TextLines::WriteLine(int i, const QString& old, const QString& s) const {
  QTextBlock b = doc_->findBlockByNumber(i);
  // Only the part between what the old and the new line share at their start and at their
  // end is replaced: a result line that gets a new value changes a few characters, not the
  // whole paragraph.
  const qsizetype head = SharedHead(old, s);
  const qsizetype tail = SharedTail(old, s, head);
  ownEdit_ = true;
  const auto reset = qScopeGuard([this] { ownEdit_ = false; });
  // The cursor is placed inside the edit block: outside one, every move works out the
  // caret's place on the laid-out line.
  QTextCursor c(doc_);
  c.beginEditBlock();
  c.setPosition(b.position() + int(head));
  c.setPosition(b.position() + int(old.size() - tail), QTextCursor::KeepAnchor);
  InsertPlain(c, s.mid(head, s.size() - head - tail));
  c.endEditBlock();
}

void TextLines::Insert(int i, const QString& s) {
  FlushPending();
  const int count = Count();
  if (i < 0 || i > count) return;
  QTextCursor c(doc_);
  c.beginEditBlock();
  if (i < count || count == 0 || EndsWithBreak()) {
    c.setPosition(doc_->findBlockByNumber(i).position());
    InsertPlain(c, s);
    c.insertBlock();
  } else {
    c.movePosition(QTextCursor::End);
    c.insertBlock();
    InsertPlain(c, s);
  }
  c.endEditBlock();
}

void TextLines::Delete(int i) {
  FlushPending();
  if (i < 0 || i >= Count()) return;
  QTextBlock b = doc_->findBlockByNumber(i);
  QTextCursor c(b);
  QTextBlock next = b.next();
  if (next.isValid())
    c.setPosition(next.position(), QTextCursor::KeepAnchor);
  else
    c.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
  c.removeSelectedText();
}

int TextLines::LineStart(int i) const {
  FlushPending();
  if (i < 0) return -1;
  if (i < Count() || (i == Count() && EndsWithBreak()) || (i == 0 && Count() == 0)) {
    QTextBlock b = doc_->findBlockByNumber(i);
    return b.position() + i;
  }
  return -1;
}

int TextLines::LineOf(int classicPos) const {
  FlushPending();
  return doc_->findBlock(ToDocument(classicPos)).blockNumber();
}

const QString& TextLines::Text() const {
  FlushPending();
  if (!textValid_) {
    text_.clear();
    text_.reserve(Length());
    for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next()) {
      if (b != doc_->begin()) text_ += kCrLf;
      text_ += b.text();
    }
    textValid_ = true;
  }
  return text_;
}

int TextLines::Length() const {
  FlushPending();
  return (doc_->characterCount() - 1) + (doc_->blockCount() - 1);
}

int TextLines::ToClassic(int docPos) const {
  FlushPending();
  docPos = std::clamp(docPos, 0, doc_->characterCount() - 1);
  return docPos + doc_->findBlock(docPos).blockNumber();
}

int TextLines::ToDocument(int classicPos) const {
  FlushPending();
  classicPos = std::clamp(classicPos, 0, Length());
  // The last paragraph whose classic start is at or before the position.
  int lo = 0, hi = doc_->blockCount() - 1;
  while (lo < hi) {
    int mid = lo + (hi - lo + 1) / 2;
    if (doc_->findBlockByNumber(mid).position() + mid <= classicPos)
      lo = mid;
    else
      hi = mid - 1;
  }
  QTextBlock b = doc_->findBlockByNumber(lo);
  int offset = std::min(classicPos - (b.position() + lo), b.length() - 1);
  return b.position() + offset;
}

int TextLines::Find(const QString& what, int start, int length, FindOptions options) const {
  FlushPending();
  if (what.isEmpty()) return -1;
  const int n = Length();
  start = std::clamp(start, 0, n);
  const qint64 end = length < 0 ? n : std::min<qint64>(n, qint64(start) + length);
  const bool matchCase = options & int(FindOption::MatchCase);
  const bool wholeWord = options & int(FindOption::WholeWord);
  const QString needle = matchCase ? what : platform::text::UpperCase(what);
  // The text is read line by line from the line that holds the start, so a search costs what
  // lies between its start and its hit: replacing hit after hit stays linear in the text.
  QTextBlock b = doc_->findBlock(ToDocument(start));
  const qint64 base = b.position() + b.blockNumber();  // classic position of hay[0]
  QString hay;
  qsizetype from = start - base;
  for (bool first = true; b.isValid(); b = b.next(), first = false) {
    if (!first) hay += kCrLf;
    hay += matchCase ? b.text() : platform::text::UpperCase(b.text());
    for (qsizetype p = hay.indexOf(needle, from); p >= 0; p = hay.indexOf(needle, p + 1)) {
      if (base + p + needle.size() > end) return -1;
      // Beside a hit at the edge of what was read lies a line break (or the text's edge).
      const qsizetype after = p + needle.size();
      const bool leftOk = p == 0 || !IsWordChar(hay[p - 1]);
      const bool rightOk = after >= hay.size() || !IsWordChar(hay[after]);
      if (!wholeWord || (leftOk && rightOk)) return static_cast<int>(base + p);
      from = p + 1;
    }
    if (base + hay.size() >= end) return -1;
    // Hits that start here but reach into the next line are looked for again.
    from = std::max<qsizetype>(from, hay.size() - needle.size() + 1);
  }
  return -1;
}

void TextLines::InsertPlain(QTextCursor& cursor, const QString& text) {
  cursor.beginEditBlock();
  if (cursor.hasSelection()) cursor.removeSelectedText();
  int from = 0;
  const int n = text.size();
  for (int i = 0; i <= n; ++i) {
    if (i < n && !IsBreak(text[i])) continue;
    if (i > from) cursor.insertText(text.mid(from, i - from));
    if (i == n) break;
    cursor.insertBlock();
    if (text[i] == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
    from = i + 1;
  }
  cursor.endEditBlock();
}

void TextLines::SplitSoftBreaks() {
  FlushPending();
  const QChar soft(QChar::LineSeparator);
  QTextCursor c(doc_);
  bool editing = false;
  for (QTextCursor hit = doc_->find(QString(soft)); !hit.isNull();
       hit = doc_->find(QString(soft), hit)) {
    if (!editing) {
      c.beginEditBlock();
      editing = true;
    }
    hit.insertBlock();  // replaces the selected separator with a paragraph break
  }
  if (editing) c.endEditBlock();
}

}  // namespace platform::richtext
