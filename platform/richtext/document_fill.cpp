#include "platform/richtext/document_fill.h"

#include <QTextBlock>
#include <QTextDocument>

#include <private/qtextcursor_p.h>
#include <private/qtextdocument_p.h>

#include <algorithm>

namespace platform::richtext {

namespace {

// Characters QTextCursor::insertText turns into paragraph breaks.
bool SplitsParagraph(QChar c) {
  return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator || c == QTextBeginningOfFrame ||
         c == QTextEndOfFrame;
}

// The store keeps its cursors in a member its interface does not offer. Explicit
// instantiation arguments are not access-checked, so this template hands out a pointer to
// that member; the build fails if the member is renamed or changes its type.
struct CursorSetTag {
  using Member = QSet<QTextCursorPrivate*> QTextDocumentPrivate::*;
  friend Member CursorSetMember(CursorSetTag);
};

template <typename Tag, typename Tag::Member M>
struct ExposeMember {
  friend typename Tag::Member CursorSetMember(Tag) { return M; }
};

template struct ExposeMember<CursorSetTag, &QTextDocumentPrivate::cursors>;

}  // namespace

DocumentFill::DocumentFill(QTextCursor& cursor, FillPath path) : cur_(cursor) {
  if (path == FillPath::Direct && cursor.document()) {
    store_ = QTextDocumentPrivate::get(cursor.document());
    pos_ = owedFrom_ = cursor.position();
  }
}

DocumentFill::~DocumentFill() { Settle(); }

void DocumentFill::Settle() {
  if (!store_ || owedLength_ == 0) return;
  // One move by the whole stretch ends every cursor where the moves of its runs would have:
  // a cursor before the stretch stays, one behind it or at its start moves by its length
  // (one at the start that keeps its place on inserts stays), and so do the anchors.
  for (QTextCursorPrivate* c : store_->*CursorSetMember(CursorSetTag{})) {
    if (c->adjustPosition(owedFrom_, owedLength_, QTextUndoCommand::MoveCursor) ==
        QTextCursorPrivate::CursorMoved)
      c->changed = true;
  }
  owedFrom_ = pos_;
  owedLength_ = 0;
}

template <typename Write>
void DocumentFill::WriteDirect(int length, Write write) {
  const bool held = store_->blockCursorAdjustment;
  store_->blockCursorAdjustment = true;
  write();
  store_->blockCursorAdjustment = held;
  pos_ += length;
  owedLength_ += length;
}

bool DocumentFill::BlockHasText() const {
  if (!store_) return cur_.block().length() > 1;
  return store_->document()->findBlock(pos_).length() > 1;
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
    Settle();
    cur_.insertText(text, charFormats_[id]);
    if (store_) pos_ = owedFrom_ = cur_.position();
    return;
  }
  // The text goes in at the fill's position; the cursors move behind it when the fill settles.
  WriteDirect(static_cast<int>(text.size()), [&] { store_->insert(pos_, text, charIndex_[id]); });
}

void DocumentFill::InsertBlock(int blockFormat, int charFormat) {
  const auto b = static_cast<size_t>(blockFormat);
  const auto c = static_cast<size_t>(charFormat);
  if (!store_) {
    cur_.insertBlock(blockFormats_[b], charFormats_[c]);
    return;
  }
  WriteDirect(1, [&] { store_->insertBlock(pos_, blockIndex_[b], charIndex_[c]); });
}

void DocumentFill::SetBlockFormat(int blockFormat) {
  Settle();
  cur_.setBlockFormat(blockFormats_[static_cast<size_t>(blockFormat)]);
}

}  // namespace platform::richtext
