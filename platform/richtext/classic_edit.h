#pragma once
// What the rich-edit control and the memo share: the classic text-control interface over a
// Qt text edit (QTextEdit or QPlainTextEdit). Lines, text, positions and the selection follow
// the model of platform/richtext/text_lines.h (a line break counts as two characters).
//
// Event hooks take the place of the classic OnKeyDown / OnKeyUp / OnMouseDown / OnChange
// handlers. OnKeyDown returns true when it handled the key (the control then ignores it);
// OnKeyUp is not called for auto-repeat releases. OnMouseDown runs after the control has
// moved the caret (for the right button too, as the classic control does); the event's position is
// in the text area (viewport), which viewport()->mapTo(box, p) turns into the box's own
// coordinates.
//
// ReadOnly stops the user (typing, cut, paste, drops); the program's own calls (SetLine,
// SetSelText, InsertFragment, ...) change a read-only box as well.

#include "platform/richtext/text_lines.h"
#include "platform/text.h"

#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMargins>
#include <QMouseEvent>
#include <QPalette>
#include <QPoint>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include <algorithm>
#include <functional>

namespace platform::richtext {

// Which scroll bars the box has (the classic ScrollBars property).
enum class ScrollBars { None, Horizontal, Vertical, Both };

// Font style flags of the classic font (fsBold, fsItalic, fsUnderline, fsStrikeOut).
struct FontStyles {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  bool operator==(const FontStyles&) const = default;
};

template <class Edit>
class ClassicEdit : public Edit {
 public:
  explicit ClassicEdit(QWidget* parent) : Edit(parent), lines_(Edit::document()) {
    QObject::connect(Edit::document(), &QTextDocument::contentsChanged, this, [this] {
      if (OnChange) OnChange();
    });
  }

  std::function<bool(QKeyEvent*)> OnKeyDown;
  std::function<void(QKeyEvent*)> OnKeyUp;
  std::function<void(QMouseEvent*)> OnMouseDown;
  std::function<void()> OnChange;

  // --- Lines ------------------------------------------------------------------------------
  int LinesCount() const { return lines_.Count(); }
  QString Line(int i) const { return lines_.Line(i); }
  void SetLine(int i, const QString& s) { lines_.SetLine(i, s); }
  void InsertLine(int i, const QString& s) { lines_.Insert(i, s); }
  void AddLine(const QString& s) { lines_.Add(s); }
  void DeleteLine(int i) { lines_.Delete(i); }
  QStringList Lines() const {
    QStringList out;
    for (int i = 0, n = LinesCount(); i < n; ++i) out << Line(i);
    return out;
  }
  void SetLines(const QStringList& lines) {
    SetText(lines.isEmpty() ? QString()
                            : lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  }
  // Classic start position of line i (EM_LINEINDEX); -1 past the end.
  int LineStart(int i) const { return Synced().LineStart(i); }
  int LineFromPosition(int pos) const { return Synced().LineOf(pos); }
  // Differs after every change of the text (see TextLines::Changes).
  quint64 ChangeCount() const { return lines_.Changes(); }

  // --- whole text -------------------------------------------------------------------------
  QString Text() const { return Synced().Text(); }
  int TextLength() const { return Synced().Length(); }
  // Replaces the whole text (CR LF, LF or CR start new lines) in the box's default
  // attributes; the caret goes to the start.
  void SetText(const QString& s) {
    lines_.FlushPending();
    QTextCursor c(Edit::document());
    c.beginEditBlock();
    c.select(QTextCursor::Document);
    c.removeSelectedText();
    c.setBlockFormat(QTextBlockFormat());
    c.setCharFormat(QTextCharFormat());
    TextLines::InsertPlain(c, s);
    c.endEditBlock();
    SetSelStart(0);
  }
  void Clear() {
    lines_.FlushPending();
    Edit::clear();
  }

  // --- selection ----------------------------------------------------------------------------
  int SelStart() const { return Synced().ToClassic(Edit::textCursor().selectionStart()); }
  int SelLength() const {
    lines_.FlushPending();
    QTextCursor c = Edit::textCursor();
    return Synced().ToClassic(c.selectionEnd()) - Synced().ToClassic(c.selectionStart());
  }
  // Puts the caret at a classic position and removes the selection.
  void SetSelStart(int pos) {
    QTextCursor c = Edit::textCursor();
    c.setPosition(Synced().ToDocument(pos));
    Edit::setTextCursor(c);
  }
  // Selects `length` characters from the selection start (the caret goes to the end); a
  // length past the end of the text selects up to the end.
  void SetSelLength(int length) {
    const int start = SelStart();
    const int end = static_cast<int>(
        std::min<qint64>(qint64(start) + std::max(0, length), qint64(Synced().Length())));
    QTextCursor c = Edit::textCursor();
    c.setPosition(Synced().ToDocument(start));
    c.setPosition(Synced().ToDocument(end), QTextCursor::KeepAnchor);
    Edit::setTextCursor(c);
  }
  void Select(int start, int length) {
    SetSelStart(start);
    SetSelLength(length);
  }
  // Built from the selection alone, so that reading it after each change of a long text does
  // not rebuild the whole text.
  QString SelText() const {
    lines_.FlushPending();
    QString s = Edit::textCursor().selectedText();
    s.replace(QChar(QChar::ParagraphSeparator), QStringLiteral("\r\n"));
    return s;
  }
  // Replaces the selection (or inserts at the caret); the caret goes behind the new text.
  void SetSelText(const QString& s) {
    lines_.FlushPending();
    QTextCursor c = Edit::textCursor();
    TextLines::InsertPlain(c, s);
    Edit::setTextCursor(c);
  }
  void SelectAll() {
    lines_.FlushPending();
    Edit::selectAll();
  }

  // First position of `what` in [start, start + length) (length -1: to the end), or -1.
  int FindText(const QString& what, int start, int length, FindOptions options = 0) const {
    return Synced().Find(what, start, length, options);
  }

  // --- caret ---------------------------------------------------------------------------------
  int CaretLine() const { return Edit::textCursor().blockNumber(); }
  int CaretColumn() const { return Edit::textCursor().positionInBlock(); }
  // Caret to a 0-based line and column, both clamped to the text.
  void SetCaretPos(int line, int column) {
    line = std::clamp(line, 0, std::max(0, LinesCount() - 1));
    const int start = std::max(0, LineStart(line));
    SetSelStart(start + std::clamp(column, 0, static_cast<int>(Line(line).size())));
  }
  // Top-left corner of the caret in the box's own coordinates.
  QPoint CaretPoint() const { return Edit::viewport()->mapTo(this, Edit::cursorRect().topLeft()); }
  // Classic position of the character at a point of the box (its own coordinates).
  int CharFromPoint(const QPoint& p) const {
    return Synced().ToClassic(
        Edit::cursorForPosition(Edit::viewport()->mapFrom(this, p)).position());
  }
  void ScrollToCaret() { Edit::ensureCursorVisible(); }
  void ScrollToTop() { Edit::verticalScrollBar()->setValue(0); }

  // --- options -------------------------------------------------------------------------------
  bool ReadOnly() const { return Edit::isReadOnly(); }
  void SetReadOnly(bool on) { Edit::setReadOnly(on); }
  ScrollBars Bars() const {
    const bool h = Edit::horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    const bool v = Edit::verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    return h && v ? ScrollBars::Both
                  : (h ? ScrollBars::Horizontal : (v ? ScrollBars::Vertical : ScrollBars::None));
  }
  // A bar that is on shows when the text needs it.
  void SetBars(ScrollBars bars) {
    const bool h = bars == ScrollBars::Horizontal || bars == ScrollBars::Both;
    const bool v = bars == ScrollBars::Vertical || bars == ScrollBars::Both;
    Edit::setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    Edit::setVerticalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  }
  bool WordWrap() const { return Edit::lineWrapMode() != Edit::NoWrap; }
  void SetWordWrap(bool on) { Edit::setLineWrapMode(on ? Edit::WidgetWidth : Edit::NoWrap); }

  // --- font and colour of the whole box -----------------------------------------------------
  // The box font is what text without its own attributes shows (plain text, typed text).
  QString FontName() const { return Edit::font().family(); }
  // In points also when the font was given in pixels (then at the screen's pixels per inch).
  int FontSize() const { return BoxPoints(Edit::font()); }
  static int BoxPoints(const QFont& f) {
    const double points = f.pointSizeF() > 0 ? f.pointSizeF() : QFontInfo(f).pointSizeF();
    return std::max(1, platform::text::RoundToInt(points).value_or(1));
  }
  QColor FontColor() const { return Edit::palette().color(QPalette::Text); }
  FontStyles FontStyle() const {
    QFont f = Edit::font();
    return {f.bold(), f.italic(), f.underline(), f.strikeOut()};
  }
  void SetFontName(const QString& name) {
    QFont f = Edit::font();
    f.setFamilies({name});
    Edit::setFont(f);
  }
  void SetFontSize(int points) {
    QFont f = Edit::font();
    f.setPointSize(std::clamp(points, 1, 1638));
    Edit::setFont(f);
  }
  void SetFontStyle(FontStyles s) {
    QFont f = Edit::font();
    f.setBold(s.bold);
    f.setItalic(s.italic);
    f.setUnderline(s.underline);
    f.setStrikeOut(s.strikeOut);
    Edit::setFont(f);
  }
  void SetFontColor(const QColor& c) {
    QPalette p = Edit::palette();
    p.setColor(QPalette::Text, c);
    Edit::setPalette(p);
  }
  // Background colour of the box (the classic Color).
  QColor Color() const { return Edit::palette().color(QPalette::Base); }
  void SetColor(const QColor& c) {
    QPalette p = Edit::palette();
    p.setColor(QPalette::Base, c);
    Edit::setPalette(p);
  }

  // --- formatting rectangle -------------------------------------------------------------------
  // Distances of the text from the box's edges. Moving an edge outward past the box keeps the
  // value (so widening by 10 and narrowing by 10 gives the start again) but shows no less than 0.
  QMargins TextMargins() const { return margins_; }
  void SetTextMargins(const QMargins& m) {
    margins_ = m;
    Edit::setViewportMargins(std::max(0, m.left()), std::max(0, m.top()), std::max(0, m.right()),
                             std::max(0, m.bottom()));
  }

  const TextLines& Model() const { return Synced(); }
  // The model as it is, pending lines and all: for a reader of the lines that goes through the
  // model's own members (they flush where they read the document).
  TextLines& LineModel() { return lines_; }
  // While Deferred, SetLine writes the document only when something else reads or changes it
  // (see TextLines::SetDeferral); a script run sets it for its rewritten result lines.
  void SetLineWrites(LineWrites mode) { lines_.SetDeferral(mode); }
  void FlushLineWrites() { lines_.FlushPending(); }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (OnKeyDown && OnKeyDown(e)) return;
    if (e->matches(QKeySequence::InsertLineSeparator)) {
      // Shift+Enter starts a new line as Enter does: a soft break inside a paragraph would be
      // no line of the model.
      QKeyEvent plain(e->type(), e->key(), e->modifiers() & ~Qt::ShiftModifier, e->text(),
                      e->isAutoRepeat(), static_cast<ushort>(e->count()));
      Edit::keyPressEvent(&plain);
      e->setAccepted(plain.isAccepted());
      return;
    }
    Edit::keyPressEvent(e);
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    Edit::keyReleaseEvent(e);
    if (OnKeyUp && !e->isAutoRepeat()) OnKeyUp(e);
  }
  void mousePressEvent(QMouseEvent* e) override {
    Edit::mousePressEvent(e);
    // The classic control moves the caret to the pressed place with either button; Qt moves it
    // only for the left one. Handlers that read the caret line then read the clicked line.
    if (e->button() == Qt::RightButton)
      Edit::setTextCursor(Edit::cursorForPosition(e->position().toPoint()));
    if (OnMouseDown) OnMouseDown(e);
  }

  TextLines lines_;
  // The model with every pending line written to the document, for the members that read or
  // change the document.
  const TextLines& Synced() const {
    lines_.FlushPending();
    return lines_;
  }

 private:
  QMargins margins_;
};

}  // namespace platform::richtext
