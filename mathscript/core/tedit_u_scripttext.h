#pragma once
// The script text the interpreter reads and writes: a list of lines by 0-based index. The run
// loop, the line executor, the commands and COMPRESS all work through this interface, so the
// same engine runs on the editor's rich edit (mathscript/tedit_u_richscript.h) and on a plain
// line list (tests, benchmarks, fuzzing).
//
// Reading a line past the end gives ""; setting or deleting one past the end does nothing;
// inserting at Count() adds a line at the end.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace tedit_u {

class ScriptText {
 public:
  virtual ~ScriptText() = default;
  virtual int Count() const = 0;
  virtual QString Line(int i) const = 0;
  virtual void SetLine(int i, const QString& s) = 0;
  // Replaces the count characters at position at of line i by with: the same change as SetLine
  // with the line so edited (which is what this does), for a text that can change a part of a
  // line in place. Nothing when the characters do not lie within the line.
  virtual void ReplaceInLine(int i, qsizetype at, qsizetype count, QStringView with);
  // Inserts a new line before line i (0 <= i <= Count()).
  virtual void InsertLine(int i, const QString& s) = 0;
  virtual void DeleteLine(int i) = 0;
  // Puts the caret at the start of line i; a text without a caret ignores it.
  virtual void SetCaretLine(int /*i*/) {}
  // The caret's line; a text without a caret answers 0.
  virtual int CaretLine() const { return 0; }
  // The whole text with CR LF between the lines.
  virtual QString Text() const;

  // Counts the changes of the text, so a reader can keep what it worked out from the lines
  // while the count stays: a number that differs after every change of a line, an insertion
  // and a deletion (and, for a text that sees them, changes made past this interface).
  // Nothing for a text that does not count; its readers work everything out each time.
  virtual std::optional<quint64> ChangeCount() const { return std::nullopt; }
  // The last SetLine that changed the text: the counts right before and right after it and the
  // line, so a reader whose result rests on the count before can update that one line.
  struct LineChange {
    quint64 before = 0;
    quint64 after = 0;
    int line = -1;
  };
  virtual std::optional<LineChange> LastLineChange() const { return std::nullopt; }
  // The stored text of line i for a text that keeps its lines as strings, so a reader can
  // look at it without a copy; valid while ChangeCount stays. nullptr when the text keeps no
  // such string or i is past the end: the reader takes Line(i).
  virtual const QString* StoredLine(int /*i*/) const { return nullptr; }
};

// A plain list of lines (no caret).
class LineListText : public ScriptText {
 public:
  LineListText() = default;
  explicit LineListText(QStringList lines) : lines_(std::move(lines)) {}
  int Count() const override { return int(lines_.size()); }
  QString Line(int i) const override;
  void SetLine(int i, const QString& s) override;
  // In the line's own storage when nothing else shares it and the length stays.
  void ReplaceInLine(int i, qsizetype at, qsizetype count, QStringView with) override;
  void InsertLine(int i, const QString& s) override;
  void DeleteLine(int i) override;
  void SetCaretLine(int i) override { caretLine_ = i; }

  const QStringList& Lines() const { return lines_; }
  void SetLines(QStringList lines) {
    lines_ = std::move(lines);
    ++*changes_;
  }
  int CaretLine() const override { return caretLine_; }
  // Kept as an optional that always holds the count: handing it out copies it whole, where
  // building one here writes its flag byte apart and the caller's read of the whole waits on it.
  std::optional<quint64> ChangeCount() const override { return changes_; }
  std::optional<LineChange> LastLineChange() const override { return lastSet_; }
  const QString* StoredLine(int i) const override {
    return i >= 0 && i < lines_.size() ? &lines_[i] : nullptr;
  }

 private:
  QStringList lines_;
  int caretLine_ = 0;
  std::optional<quint64> changes_ = 0;  // always holds the count
  LineChange lastSet_;
};

// The script text the line executor works on (the editor window installs its rich edit at its
// creation). While it is nullptr, ExecuteScriptLine does nothing.
struct ScriptTextState {
  ScriptText* Text = nullptr;
};
inline ScriptTextState Script;

// Installs a script text for the lifetime of the guard and puts the previous one back.
class ScriptTextScope {
 public:
  explicit ScriptTextScope(ScriptText& text) : previous_(Script.Text) { Script.Text = &text; }
  ~ScriptTextScope() { Script.Text = previous_; }
  ScriptTextScope(const ScriptTextScope&) = delete;
  ScriptTextScope& operator=(const ScriptTextScope&) = delete;

 private:
  ScriptText* previous_;
};

}  // namespace tedit_u
