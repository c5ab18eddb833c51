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
//   The document moves its cursors once for the whole stretch written this way instead of
//   once per run (each move visits every slot of its cursor set). So the fill runs inside an
//   edit block, where the document reports nothing before the block ends, and Settle()
//   moves the cursors: it comes before the cursors are used otherwise and before the block
//   ends; the destructor settles too.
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
  ~DocumentFill();

  int CharFormat(const QTextCharFormat& f);
  int BlockFormat(const QTextBlockFormat& f);
  // Inserts text without paragraph breaks in the character format.
  void InsertText(const QString& text, int charFormat);
  // Ends the paragraph at the cursor; the next one gets the formats.
  void InsertBlock(int blockFormat, int charFormat);
  // Sets the format of the paragraph the cursor is in.
  void SetBlockFormat(int blockFormat);
  // The paragraph the cursor is in holds text.
  bool BlockHasText() const;
  // Moves the document's cursors past the text written straight into the store.
  void Settle();

 private:
  // Writes a run or a paragraph break of `length` characters at the fill's position with the
  // document's own cursor moves held back.
  template <typename Write>
  void WriteDirect(int length, Write write);

  QTextCursor& cur_;
  QTextDocumentPrivate* store_ = nullptr;  // FillPath::Direct: the document's text store
  // FillPath::Direct: where the next piece goes, and the stretch [owedFrom_, owedFrom_ +
  // owedLength_) written since the cursors were last moved.
  int pos_ = 0;
  int owedFrom_ = 0;
  int owedLength_ = 0;
  std::vector<QTextCharFormat> charFormats_;
  std::vector<QTextBlockFormat> blockFormats_;
  // FillPath::Direct: the formats' indices in the document's format table.
  std::vector<int> charIndex_;
  std::vector<int> blockIndex_;
};

}  // namespace platform::richtext
