#pragma once
// The classic edit-control model of a text, laid over a QTextDocument:
//
// - Lines are the document's paragraphs by 0-based index. An empty text has no lines, and a
//   final line break starts no new line ("a\r\nb\r\n" has the two lines "a" and "b").
// - The whole text joins the paragraphs with CR LF, and every text position (selection start,
//   selection length, search results) counts in that text, so a line break counts as two
//   characters: line n starts at the sum of (length + 2) over the lines before it.
// - Reading a line past the end gives ""; setting or deleting one past the end does nothing.
//
// QTextDocument itself counts a paragraph break as one position; the functions here convert.
// A position that falls between the CR and the LF of a break is taken as the end of the line.

#include <QString>
#include <QStringView>
#include <QTextCursor>
#include <QTextDocument>

#include <QMetaObject>

#include <optional>
#include <set>

namespace platform::richtext {

// Whether SetLine writes the document at once or only the line model's texts (see SetDeferral).
enum class LineWrites { Immediate, Deferred };

enum class FindOption { MatchCase = 1, WholeWord = 2 };
// Combination of FindOption values.
using FindOptions = int;

class TextLines {
 public:
  explicit TextLines(QTextDocument* doc);
  ~TextLines();
  TextLines(const TextLines&) = delete;
  TextLines& operator=(const TextLines&) = delete;

  QTextDocument* Document() const { return doc_; }
  // Counts the changes of the document (every change, also those made past this model), so a
  // reader can keep what it worked out from the text while the count stays.
  quint64 Changes() const { return *changes_; }
  // The same count as an optional that always holds it, for readers that hand the count on as
  // an optional: a copy of one kept in memory is read at once, where one made on the spot has
  // its flag written just before it is read back and waits for that write.
  const std::optional<quint64>& ChangeCount() const { return changes_; }

  // --- lines --------------------------------------------------------------------------------
  // The reads of lines are answered from the model's texts where they are in step with the
  // document, inline: a script run asks for them several times per line.
  int Count() const {
    if (const QStringList* p = Paragraphs()) return LinesIn(*p);
    return DocumentCount();
  }
  QString Line(int i) const {
    if (const QStringList* p = Paragraphs())
      return i >= 0 && i < LinesIn(*p) ? p->at(i) : QString();
    return DocumentLine(i);
  }
  // The model's own text of line i while it is in step with the document (no edit block of
  // some cursor open), so a reader can look at it without a copy; valid while Changes() stays.
  // nullptr past the end or while the document is to be read itself (then Line(i) reads it).
  const QString* StoredLine(int i) const {
    const QStringList* p = Paragraphs();
    return p && i >= 0 && i < LinesIn(*p) ? &p->at(i) : nullptr;
  }
  // Replaces the text of line i (0 <= i < Count()); line breaks in s become line breaks. False
  // (nothing done) when there is no line i.
  bool SetLine(int i, const QString& s);
  // Replaces the count characters at position at of line i by with: what SetLine does with the
  // line so edited. While Deferred, a line without line breaks is edited in the model's own
  // text (in its storage when nothing shares it and the length stays). False (nothing done)
  // when there is no line i or the characters do not lie within it.
  bool ReplaceInLine(int i, qsizetype at, qsizetype count, QStringView with);
  // Inserts a new line before line i (0 <= i <= Count()). At i == Count() the line is added
  // at the end: after a final line break (or into an empty text) as "s" CR LF, otherwise as
  // CR LF "s" behind the last line, as the classic control does.
  void Insert(int i, const QString& s);
  void Add(const QString& s) { Insert(Count(), s); }
  // Removes line i with its line break; the last line of a text without a final break loses
  // only its text.
  void Delete(int i);
  // Classic position of the start of line i; for i == Count() after a final line break the
  // position behind it; -1 past that.
  int LineStart(int i) const;
  // Line index of a classic position (0-based; a position behind a final break gives Count()).
  int LineOf(int classicPos) const;

  // --- deferred line writes ---------------------------------------------------------------
  // With Deferred, SetLine of a line without line breaks changes only the model's texts and the
  // change count and keeps the line as pending; a later SetLine of the same line replaces the
  // pending text. Every other member (and FlushAllPending, which the event pump and the boxes
  // call) first writes the pending lines to the document, each as the minimal replacement
  // SetLine makes at once, so the document ends as the immediate writes would have left it.
  // Switching back to Immediate writes what is pending.
  void SetDeferral(LineWrites mode);
  LineWrites Deferral() const { return writes_; }
  // Writes the pending lines to the document. const: what a reader of the model sees stays.
  void FlushPending() const;
  bool HasPending() const { return !pending_.empty(); }
  // Flushes every model that has pending lines (before events are delivered or a box opens).
  static void FlushAllPending();

  // --- text and positions -------------------------------------------------------------------
  // The whole text with CR LF between the lines (cached until the document changes).
  const QString& Text() const;
  int Length() const;  // length of Text()
  int ToClassic(int docPos) const;
  int ToDocument(int classicPos) const;

  // First position of `what` in the classic range [start, start + length) (length -1: to the
  // end), or -1. Without MatchCase only A..Z and a..z are matched regardless of case.
  int Find(const QString& what, int start, int length, FindOptions options) const;

  // Inserts plain text at the cursor (replacing its selection); CR LF, LF, CR and the Unicode
  // line and paragraph separators become paragraph breaks.
  static void InsertPlain(QTextCursor& cursor, const QString& text);
  // Turns the soft line breaks (U+2028) of the document into paragraph breaks, so that every
  // break the user sees is a line of the model.
  void SplitSoftBreaks();

 private:
  bool EndsWithBreak() const;
  // Count and Line read from the document itself.
  int DocumentCount() const;
  QString DocumentLine(int i) const;
  // Replaces the paragraph of line i (whose text is old) by s with the minimal edit.
  void WriteLine(int i, const QString& old, const QString& s) const;
  // The paragraphs' texts (see paras_); nullptr while an edit block of some cursor is open and
  // the document itself is to be read. Every read of the model asks once.
  const QStringList* Paragraphs() const {
    // Every edit block raises the revision when it starts and reports its changes when it ends:
    // a revision past the last report means one is open (or ended without a change), and the
    // document is read itself until the next report.
    if (doc_->revision() != reportedRevision_) return nullptr;
    if (!parasValid_) FillParagraphs();
    return &paras_;
  }
  void FillParagraphs() const;
  // The number of lines in paragraphs p: an empty last paragraph is a final break or no text.
  static int LinesIn(const QStringList& p) { return int(p.size()) - (p.last().isEmpty() ? 1 : 0); }

  QTextDocument* doc_;
  QMetaObject::Connection changed_;
  mutable QString text_;
  mutable bool textValid_ = false;
  std::optional<quint64> changes_{0};  // always holds the count (see ChangeCount)
  // The texts of the document's paragraphs, so that reading a line copies a shared string instead
  // of walking the document. SetLine keeps them in step with its own edit; any other change (the
  // user's, another cursor's, an undo) drops them, and the next read fills them again.
  mutable QStringList paras_;
  mutable bool parasValid_ = false;
  mutable int reportedRevision_ = 0;  // the document's revision at its last change report
  mutable bool ownEdit_ = false;      // the change being reported is SetLine's own
  LineWrites writes_ = LineWrites::Immediate;
  mutable std::set<int> pending_;  // lines whose model text is not written to the document yet
  // The line last made pending: in pending_, and its model text holds no line break (while it
  // is not -1).
  mutable int lastPending_ = -1;
  mutable bool flushing_ = false;  // the change being reported was counted when it was deferred
};

}  // namespace platform::richtext
