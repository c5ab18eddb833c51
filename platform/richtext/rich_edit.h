#pragma once
// The rich-edit control: a QTextEdit with the classic rich-edit model.
//
// - Lines, text, positions and selection as in platform/richtext/classic_edit.h: lines are
//   paragraphs by 0-based index, a line break counts as two characters in SelStart /
//   SelLength / FindText, an empty text has no lines.
// - SelAttributes reads the character attributes at the start of the selection (at the caret
//   when nothing is selected) and the setters apply them to the selection, or to what is typed
//   next when nothing is selected.
// - PlainText decides how LoadFromFile / SaveToFile and the byte-stream forms treat the data:
//   rich (RTF; a file that is no RTF loads as plain text) or plain cp1252 text with CR LF.
// - Formatted ranges move between boxes as QTextDocumentFragment (SelectionFragment /
//   InsertFragment) without the system clipboard; CopyToClipboard / CutToClipboard /
//   PasteFromClipboard use the system clipboard and carry RTF besides Qt's own formats.
// - A box in PlainText mode takes only the text of pasted or inserted ranges.
//
// Soft line breaks (RTF \line) become line breaks of the model when text enters the box.

#include "platform/richtext/classic_edit.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace platform {

// The attributes of the classic SelAttributes: font name, size in points, colour, style.
struct CharAttributes {
  QString name;
  int size = 0;
  QColor color;
  richtext::FontStyles style;
  bool operator==(const CharAttributes&) const = default;
};

class RichEdit : public richtext::ClassicEdit<QTextEdit> {
  Q_OBJECT
 public:
  explicit RichEdit(QWidget* parent = nullptr);

  // --- character attributes -------------------------------------------------------------------
  CharAttributes SelAttributes() const;
  void SetSelAttributes(const CharAttributes& a);
  void SetSelFontName(const QString& name);
  void SetSelFontSize(int points);
  void SetSelColor(const QColor& color);
  void SetSelStyle(richtext::FontStyles style);
  // The default attributes: the box font and font colour, which text without attributes of
  // its own shows in.
  CharAttributes DefAttributes() const;
  void SetDefAttributes(const CharAttributes& a);
  // Adds delta to the size of every character of the text (sizes stay at least 1 point).
  void ChangeAllFontSizes(int delta);
  // Moves the edges of the text rectangle inwards by the amounts (outwards when negative).
  void SetPageTextMargins(int left, int right, int bottom, int top);

  // --- rich or plain ----------------------------------------------------------------------------
  bool PlainText() const { return plain_; }
  void SetPlainText(bool on);

  // Clears the box and loads the file; false (box unchanged) when it cannot be read.
  bool LoadFromFile(const QString& path);
  // Writes RTF or, in PlainText mode, the lines as cp1252 with CR LF after each; false on failure.
  bool SaveToFile(const QString& path) const;
  // The same as byte streams.
  void LoadFromBytes(const QByteArray& bytes);
  QByteArray SaveToBytes() const;
  // The box takes the other box's lines: with their formatting, or only their text when this
  // box is in PlainText mode (never the RTF code as text).
  void AssignFrom(const RichEdit& source);
  // The whole text as RTF, whatever PlainText says.
  QByteArray RtfText() const;
  void SetRtfText(const QByteArray& rtf);

  // --- formatted ranges -------------------------------------------------------------------------
  QTextDocumentFragment SelectionFragment() const;
  // Replaces the selection with the range (only its text in PlainText mode); the caret goes
  // behind it.
  void InsertFragment(const QTextDocumentFragment& fragment);
  // Replaces the selection with an RTF text (only its text in PlainText mode).
  void InsertRtf(const QByteArray& rtf);

  void CopyToClipboard() { copy(); }
  void CutToClipboard() { cut(); }
  void PasteFromClipboard() { paste(); }

 protected:
  QMimeData* createMimeDataFromSelection() const override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  void MergeSel(const QTextCharFormat& f);
  void LoadPlain(const QString& text);

  bool plain_ = false;
};

}  // namespace platform
