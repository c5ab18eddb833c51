#include "platform/richtext/document_fill.h"

#include <QTextBlock>
#include <QTextDocument>

#include <private/qtextdocument_p.h>

#include <algorithm>

namespace platform::richtext {

namespace {

// Characters QTextCursor::insertText turns into paragraph breaks.
bool SplitsParagraph(QChar c) {
  return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator || c == QTextBeginningOfFrame ||
         c == QTextEndOfFrame;
}

}  // namespace

DocumentFill::DocumentFill(QTextCursor& cursor, FillPath path) : cur_(cursor) {
  if (path == FillPath::Direct && cursor.document())
    store_ = QTextDocumentPrivate::get(cursor.document());
}

int DocumentFill::CharFormat(const QTextCharFormat& f) {
  charFormats_.push_back(f);
  if (store_) charIndex_.push_back(store_->formatCollection()->indexForFormat(f));
  return static_cast<int>(charFormats_.size() - 1);
}

int DocumentFill::BlockFormat(const QTextBlockFormat& f) {
  blockFormats_.push_back(f);
  if (store_) blockIndex_.push_back(store_->formatCollection()->indexForFormat(f));
  return static_cast<int>(blockFormats_.size() - 1);
}

void DocumentFill::InsertText(const QString& text, int charFormat) {
  const auto id = static_cast<size_t>(charFormat);
  if (!store_ || std::any_of(text.begin(), text.end(), SplitsParagraph)) {
    cur_.insertText(text, charFormats_[id]);
    return;
  }
  // The cursor sits at the insertion point and moves behind the text, as with insertText.
  store_->insert(cur_.position(), text, charIndex_[id]);
}

void DocumentFill::InsertBlock(int blockFormat, int charFormat) {
  const auto b = static_cast<size_t>(blockFormat);
  const auto c = static_cast<size_t>(charFormat);
  if (!store_) {
    cur_.insertBlock(blockFormats_[b], charFormats_[c]);
    return;
  }
  store_->insertBlock(cur_.position(), blockIndex_[b], charIndex_[c]);
}

void DocumentFill::SetBlockFormat(int blockFormat) {
  cur_.setBlockFormat(blockFormats_[static_cast<size_t>(blockFormat)]);
}

}  // namespace platform::richtext
