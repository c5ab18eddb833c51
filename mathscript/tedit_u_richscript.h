#pragma once
// The script text over a rich edit: the interpreter's lines are the edit's paragraphs
// (platform/richtext's line model). The editor window installs its RichEdit1 at creation; the
// player wraps its own page text to compress it.

#include "mathscript/core/tedit_u_scripttext.h"
#include "mathscript/core/tedit_u_textops.h"
#include "platform/richtext/rich_edit.h"

#include <QPointer>

namespace tedit_u {

class RichEditScriptText : public ScriptText {
 public:
  explicit RichEditScriptText(platform::RichEdit* edit);
  ~RichEditScriptText() override;
  RichEditScriptText(const RichEditScriptText&) = delete;
  RichEditScriptText& operator=(const RichEditScriptText&) = delete;
  int Count() const override;
  QString Line(int i) const override;
  void SetLine(int i, const QString& s) override;
  // In the line model's own text of the line while a run's writes wait (see SetLine).
  void ReplaceInLine(int i, qsizetype at, qsizetype count, QStringView with) override;
  void InsertLine(int i, const QString& s) override;
  void DeleteLine(int i) override;
  void SetCaretLine(int i) override;
  int CaretLine() const override;
  QString Text() const override;
  // The edit's own change count, which also sees the user's and other windows' changes.
  std::optional<quint64> ChangeCount() const override;
  std::optional<LineChange> LastLineChange() const override { return lastSet_; }
  // The line model's own text of the line while it is in step with the document.
  const QString* StoredLine(int i) const override;

 private:
  QPointer<platform::RichEdit> edit_;  // a destroyed edit reads as an empty text
  // The edit's line model, which the loop's reads and rewrites go to directly; nullptr once the
  // edit is destroyed.
  platform::richtext::TextLines* Lines() const { return edit_ ? &edit_->LineModel() : nullptr; }
  LineChange lastSet_;
  // How a line set now is written: deferred while a run is active.
  static platform::richtext::LineWrites Writes();
};

// Makes edit the script text of the line executor (Script.Text) for as long as it lives.
void UseScriptEditor(platform::RichEdit* edit);

// Replaces every occurrence of find through the edit's selection (select the hit, replace the
// selected text), going on behind the inserted text; the number of replacements.
int ReplaceAllInEdit(platform::RichEdit* edit, const QString& find, const QString& replacement,
                     LetterCase letterCase);
// The same with the options of a find dialog (match case, whole words).
int ReplaceAllInEdit(platform::RichEdit* edit, const QString& find, const QString& replacement,
                     platform::richtext::FindOptions options);

}  // namespace tedit_u
