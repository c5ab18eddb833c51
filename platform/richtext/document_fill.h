#pragma once
// Writes text, paragraph breaks and formats into a QTextDocument at a cursor: where the RTF
// reader puts what it reads.
//
// Two ways give the same document:
// - FillPath::Cursor goes through the cursor's own insertText / insertBlock, so every run of
//   text pays for the cursor's format handling (a copy of the format and a look-up of it in
//   the document's format table per call);
// - FillPath::Direct gives the document's text store each run with the format's table index,
//   looked up once per format. The document sees the same insertions, in the same order, at
//   the same positions, so its text, fragments, formats and other cursors end as with the
//   cursor's own calls. Text that the cursor would split into paragraphs (frame markers) goes
//   through the cursor.
// Formats are registered first (CharFormat / BlockFormat give an id) and then used by id.

#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include <vector>

QT_FORWARD_DECLARE_CLASS(QTextDocumentPrivate)

namespace platform::richtext {

enum class FillPath { Cursor, Direct };

class DocumentFill {
 public:
  // The cursor's position is where the text goes; it moves behind what is inserted.
  DocumentFill(QTextCursor& cursor, FillPath path);
  DocumentFill(const DocumentFill&) = delete;
  DocumentFill& operator=(const DocumentFill&) = delete;

  int CharFormat(const QTextCharFormat& f);
  int BlockFormat(const QTextBlockFormat& f);
  // Inserts text without paragraph breaks in the character format.
  void InsertText(const QString& text, int charFormat);
  // Ends the paragraph at the cursor; the next one gets the formats.
  void InsertBlock(int blockFormat, int charFormat);
  // Sets the format of the paragraph the cursor is in.
  void SetBlockFormat(int blockFormat);
  // The paragraph the cursor is in holds text.
  bool BlockHasText() const { return cur_.block().length() > 1; }

 private:
  QTextCursor& cur_;
  QTextDocumentPrivate* store_ = nullptr;  // FillPath::Direct: the document's text store
  std::vector<QTextCharFormat> charFormats_;
  std::vector<QTextBlockFormat> blockFormats_;
  // FillPath::Direct: the formats' indices in the document's format table.
  std::vector<int> charIndex_;
  std::vector<int> blockIndex_;
};

}  // namespace platform::richtext
