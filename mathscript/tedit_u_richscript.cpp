#include "mathscript/tedit_u_richscript.h"

#include "mathscript/core/tedit_u_runloop.h"

#include <QObject>

#include <memory>

namespace tedit_u {

RichEditScriptText::RichEditScriptText(platform::RichEdit* edit) : edit_(edit) {}

RichEditScriptText::~RichEditScriptText() {
  if (edit_) edit_->SetLineWrites(platform::richtext::LineWrites::Immediate);
}

int RichEditScriptText::Count() const {
  const platform::richtext::TextLines* lines = Lines();
  return lines ? lines->Count() : 0;
}

QString RichEditScriptText::Line(int i) const {
  const platform::richtext::TextLines* lines = Lines();
  return lines ? lines->Line(i) : QString();
}

const QString* RichEditScriptText::StoredLine(int i) const {
  const platform::richtext::TextLines* lines = Lines();
  return lines ? lines->StoredLine(i) : nullptr;
}

void RichEditScriptText::SetLine(int i, const QString& s) {
  platform::richtext::TextLines* const lines = Lines();
  if (!lines) return;
  // While a script runs, a rewritten line reaches the document only when something is to see
  // it (the caret set before a hook, a box or a wait, the event pump, any other edit or read of
  // the document, the run's end): a loop that rewrites its result lines writes each once per
  // such point, not once per pass.
  const platform::richtext::LineWrites writes = Writes();
  if (lines->Deferral() != writes) {
    if (i < 0 || i >= lines->Count()) return;  // no line, and the writes stay as they are
    lines->SetDeferral(writes);
  }
  const quint64 before = lines->Changes();
  if (lines->SetLine(i, s)) lastSet_ = {before, lines->Changes(), i};
}

platform::richtext::LineWrites RichEditScriptText::Writes() {
  return RunLoop.RunActive ? platform::richtext::LineWrites::Deferred
                           : platform::richtext::LineWrites::Immediate;
}

void RichEditScriptText::ReplaceInLine(int i, qsizetype at, qsizetype count, QStringView with) {
  platform::richtext::TextLines* const lines = Lines();
  if (!lines) return;
  // The first line of a run switches the writes as SetLine does.
  if (lines->Deferral() != Writes()) return ScriptText::ReplaceInLine(i, at, count, with);
  const quint64 before = lines->Changes();
  if (lines->ReplaceInLine(i, at, count, with)) lastSet_ = {before, lines->Changes(), i};
}

void RichEditScriptText::InsertLine(int i, const QString& s) {
  if (edit_ && i >= 0 && i <= edit_->LinesCount()) edit_->InsertLine(i, s);
}

void RichEditScriptText::DeleteLine(int i) {
  if (edit_ && i >= 0 && i < edit_->LinesCount()) edit_->DeleteLine(i);
}

void RichEditScriptText::SetCaretLine(int i) {
  if (!edit_) return;
  edit_->FlushLineWrites();
  const int start = edit_->LineStart(i);
  if (start >= 0) edit_->SetSelStart(start);
}

int RichEditScriptText::CaretLine() const { return edit_ ? edit_->CaretLine() : 0; }

QString RichEditScriptText::Text() const { return edit_ ? edit_->Text() : QString(); }

std::optional<quint64> RichEditScriptText::ChangeCount() const {
  const platform::richtext::TextLines* lines = Lines();
  if (!lines) return std::nullopt;
  return lines->ChangeCount();
}

void UseScriptEditor(platform::RichEdit* edit) {
  static std::unique_ptr<RichEditScriptText> editor;
  editor = std::make_unique<RichEditScriptText>(edit);
  Script.Text = editor.get();
  QObject::connect(edit, &QObject::destroyed, [text = editor.get()] {
    if (Script.Text == text) Script.Text = nullptr;
  });
}

int ReplaceAllInEdit(platform::RichEdit* edit, const QString& find, const QString& replacement,
                     LetterCase letterCase) {
  return ReplaceAllInEdit(
      edit, find, replacement,
      letterCase == LetterCase::Match ? int(platform::richtext::FindOption::MatchCase) : 0);
}

int ReplaceAllInEdit(platform::RichEdit* edit, const QString& find, const QString& replacement,
                     platform::richtext::FindOptions options) {
  if (!edit || find.isEmpty()) return 0;
  int count = 0;
  for (int at = edit->FindText(find, 0, -1, options); at >= 0;
       at = edit->FindText(find, at + int(replacement.size()), -1, options)) {
    edit->Select(at, int(find.size()));
    edit->SetSelText(replacement);
    ++count;
  }
  return count;
}

}  // namespace tedit_u
