/*
 * Connects the classic rich-edit model to Qt's document: attributes travel as QTextCharFormat,
 * whole texts as RTF or cp1252 bytes, ranges as fragments or mime data. The attribute setters
 * build a partial format and end in MergeSel; loads end in SetRtfText or LoadPlain, which clear
 * the box and put the caret at 0. plain_ decides which way data takes. Methods that take a cursor
 * or walk the document call lines_.FlushPending() first, and new ones need the same order.
 */
#include "platform/richtext/rich_edit.h"

#include "platform/files.h"
#include "platform/richtext/rtf_reader.h"
#include "platform/richtext/rtf_writer.h"
#include "platform/text.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace platform {

namespace {

const QString kRtfMime = QStringLiteral("text/rtf");

}  // namespace

RichEdit::RichEdit(QWidget* parent) : ClassicEdit<QTextEdit>(parent) {
  setAcceptRichText(true);
  setTabChangesFocus(false);
}

CharAttributes RichEdit::SelAttributes() const {
  lines_.FlushPending();
  QTextCursor c = textCursor();
  const int start = c.selectionStart();
  // A cursor's charFormat() describes the character before it, so for a selection from 4 to 9 the
  // format is read at position 5. At a block end that step is left out, as it would cross into the
  // next paragraph.
  c.setPosition(start);
  // The character at the start of the selection (or the one before the caret).
  if (textCursor().hasSelection() && !c.atBlockEnd()) c.movePosition(QTextCursor::NextCharacter);
  const QTextCharFormat f = c.charFormat();
  const QFont base = document()->defaultFont();
  CharAttributes a;
  const QStringList families = f.fontFamilies().toStringList();
  a.name = families.isEmpty() ? base.family() : families.first();
  // The document can hold half points (10.5 from \fs21) but CharAttributes holds an int, so
  // writing read attributes back can change the size slightly.
  a.size = f.fontPointSize() > 0 ? platform::text::RoundToInt(f.fontPointSize()).value_or(0)
                                 : BoxPoints(base);
  a.color = f.foreground().style() != Qt::NoBrush ? f.foreground().color() : FontColor();
  // Testing for the property separates "set to normal" from "not given": an explicit normal weight
  // must win over a bold box font.
  a.style.bold =
      f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::DemiBold : base.bold();
  a.style.italic = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : base.italic();
  a.style.underline =
      f.hasProperty(QTextFormat::TextUnderlineStyle) ? f.fontUnderline() : base.underline();
  a.style.strikeOut =
      f.hasProperty(QTextFormat::FontStrikeOut) ? f.fontStrikeOut() : base.strikeOut();
  return a;
}

// Merging changes only the properties present in f, which is why a colour setter leaves font and
// size alone. The cursor is a copy, so with no selection the widget's current format is merged
// too, for the next typed character.
void RichEdit::MergeSel(const QTextCharFormat& f) {
  lines_.FlushPending();
  QTextCursor c = textCursor();
  c.mergeCharFormat(f);
  if (!c.hasSelection()) mergeCurrentCharFormat(f);
  setTextCursor(c);
}

void RichEdit::SetSelAttributes(const CharAttributes& a) {
  lines_.FlushPending();
  QTextCharFormat f;
  f.setFontFamilies(QStringList{a.name});
  // 1638 points matches the RTF reader's cap of 3276 half-points.
  f.setFontPointSize(std::clamp(a.size, 1, 1638));
  f.setForeground(a.color);
  f.setFontWeight(a.style.bold ? QFont::Bold : QFont::Normal);
  f.setFontItalic(a.style.italic);
  f.setFontUnderline(a.style.underline);
  f.setFontStrikeOut(a.style.strikeOut);
  MergeSel(f);
}

void RichEdit::SetSelFontName(const QString& name) {
  QTextCharFormat f;
  f.setFontFamilies(QStringList{name});
  MergeSel(f);
}

void RichEdit::SetSelFontSize(int points) {
  QTextCharFormat f;
  f.setFontPointSize(std::clamp(points, 1, 1638));
  MergeSel(f);
}

void RichEdit::SetSelColor(const QColor& color) {
  QTextCharFormat f;
  f.setForeground(color);
  MergeSel(f);
}

void RichEdit::SetSelStyle(richtext::FontStyles s) {
  QTextCharFormat f;
  // Flags that are off are written as well; a format merely lacking them would leave existing bold
  // or italic in place.
  f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
  f.setFontItalic(s.italic);
  f.setFontUnderline(s.underline);
  f.setFontStrikeOut(s.strikeOut);
  MergeSel(f);
}

CharAttributes RichEdit::DefAttributes() const {
  return {FontName(), FontSize(), FontColor(), FontStyle()};
}

void RichEdit::SetDefAttributes(const CharAttributes& a) {
  SetFontName(a.name);
  SetFontSize(a.size);
  SetFontStyle(a.style);
  SetFontColor(a.color);
}

void RichEdit::ChangeAllFontSizes(int delta) {
  lines_.FlushPending();
  if (delta == 0) return;
  // Runs without a size of their own count as this one. They get an explicit size below and from
  // then on no longer follow the box font: base 10 with delta 2 stores 12.
  const double base = BoxPoints(document()->defaultFont());
  // The runs are collected first: changing a size merges a run with an equal neighbour, which
  // would let a walk over the runs skip that neighbour.
  struct Run {
    int from, to;
    double size;
  };
  std::vector<Run> runs;
  for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      const double size = frag.charFormat().fontPointSize();
      runs.push_back({frag.position(), frag.position() + frag.length(), size > 0 ? size : base});
    }
  }
  QTextCursor c(document());
  // One edit block makes the whole change a single undo step. Format changes move no characters,
  // so the collected positions stay valid throughout.
  c.beginEditBlock();
  for (const Run& r : runs) {
    QTextCharFormat f;
    // Clamping loses differences: sizes 3 and 5 with delta -6 both become 1, and a later +6 makes
    // both 7.
    f.setFontPointSize(std::clamp(r.size + delta, 1.0, 1638.0));
    c.setPosition(r.from);
    c.setPosition(r.to, QTextCursor::KeepAnchor);
    c.mergeCharFormat(f);
  }
  c.endEditBlock();
}

// Text already in the box keeps its formatting; the switch affects later loads, saves, copies and
// insertions.
void RichEdit::SetPlainText(bool on) {
  lines_.FlushPending();
  plain_ = on;
  setAcceptRichText(!on);
}

void RichEdit::LoadPlain(const QString& text) {
  lines_.FlushPending();
  clear();
  QTextCursor c(document());
  // clear() can leave the old character format in force when the caret was already at the start;
  // the empty format makes the new text follow the box font.
  c.setCharFormat(QTextCharFormat());
  richtext::TextLines::InsertPlain(c, text);
  SetSelStart(0);
}

void RichEdit::LoadFromBytes(const QByteArray& bytes) {
  lines_.FlushPending();
  // In plain mode RTF is not interpreted, so an RTF file shows its code as text.
  if (!plain_ && richtext::IsRtf(bytes)) {
    SetRtfText(bytes);
  } else {
    LoadPlain(platform::text::FromCp1252(bytes));
  }
}

QByteArray RichEdit::SaveToBytes() const {
  lines_.FlushPending();
  if (!plain_) return RtfText();
  return platform::text::ToCp1252(platform::text::JoinLinesCrLf(Lines()));
}

bool RichEdit::LoadFromFile(const QString& path) {
  auto bytes = platform::files::ReadSmallFile(path);
  if (!bytes) return false;
  LoadFromBytes(*bytes);
  return true;
}

bool RichEdit::SaveToFile(const QString& path) const {
  lines_.FlushPending();
  return platform::files::WriteBytesAtomic(path, SaveToBytes());
}

void RichEdit::AssignFrom(const RichEdit& source) {
  lines_.FlushPending();
  if (plain_) {
    LoadPlain(source.Text());
  } else {
    // RtfText() ignores the source's mode, and its bytes are complete before this box is cleared.
    SetRtfText(source.RtfText());
  }
}

QByteArray RichEdit::RtfText() const {
  lines_.FlushPending();
  return richtext::WriteRtf(*document());
}

// LoadRtf switches undo off while it reads, which drops the earlier undo history.
void RichEdit::SetRtfText(const QByteArray& rtf) {
  lines_.FlushPending();
  clear();
  // Only a text with soft line breaks has breaks to turn into lines.
  if (richtext::LoadRtf(rtf, *document()).softBreaks) lines_.SplitSoftBreaks();
  SetSelStart(0);
}

QTextDocumentFragment RichEdit::SelectionFragment() const {
  lines_.FlushPending();
  return textCursor().selection();
}

void RichEdit::InsertFragment(const QTextDocumentFragment& fragment) {
  lines_.FlushPending();
  QTextCursor c = textCursor();
  if (plain_) {
    // toRawText() keeps no-break spaces, which toPlainText() would turn into ordinary blanks.
    richtext::TextLines::InsertPlain(c, fragment.toRawText());
  } else {
    c.insertFragment(fragment);
  }
  setTextCursor(c);
  // Fragments from RtfToFragment may still hold line separators, and no flag comes with them, so
  // the split runs unconditionally.
  lines_.SplitSoftBreaks();
}

void RichEdit::InsertRtf(const QByteArray& rtf) { InsertFragment(richtext::RtfToFragment(rtf)); }

QMimeData* RichEdit::createMimeDataFromSelection() const {
  lines_.FlushPending();
  // Qt's own mime data lists a fixed set of formats, so the formats go into a plain one.
  std::unique_ptr<QMimeData> own(QTextEdit::createMimeDataFromSelection());
  // The caller takes ownership of this object; Qt's own one is only a source and is freed on
  // return.
  auto* mime = new QMimeData;
  mime->setText(own->text());
  if (!plain_) {
    mime->setHtml(own->html());
    mime->setData(kRtfMime, richtext::WriteRtf(textCursor().selection()));
  }
  return mime;
}

bool RichEdit::canInsertFromMimeData(const QMimeData* source) const {
  // Qt's check does not know text/rtf and would refuse data offering nothing else.
  return source->hasFormat(kRtfMime) || QTextEdit::canInsertFromMimeData(source);
}

void RichEdit::insertFromMimeData(const QMimeData* source) {
  lines_.FlushPending();
  if (ReadOnly()) return;
  // RTF is preferred over HTML when both are offered; HTML is used only in rich mode without RTF.
  if (!plain_ && source->hasFormat(kRtfMime)) {
    InsertRtf(source->data(kRtfMime));
  } else if (plain_ || !source->hasHtml()) {
    QTextCursor c = textCursor();
    richtext::TextLines::InsertPlain(c, source->text());
    setTextCursor(c);
  } else {
    QTextEdit::insertFromMimeData(source);
    lines_.SplitSoftBreaks();
  }
  ensureCursorVisible();
}

void RichEdit::SetPageTextMargins(int left, int right, int bottom, int top) {
  const QMargins m = TextMargins();
  // The amounts add to the current margins, so two calls with left 5 move the edge by 10. QMargins
  // takes left, top, right, bottom, unlike this method's parameters.
  SetTextMargins(QMargins(m.left() + left, m.top() + top, m.right() + right, m.bottom() + bottom));
}

}  // namespace platform
