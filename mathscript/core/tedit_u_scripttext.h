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

namespace tedit_u {

class ScriptText {
 public:
  virtual ~ScriptText() = default;
  virtual int Count() const = 0;
  virtual QString Line(int i) const = 0;
  virtual void SetLine(int i, const QString& s) = 0;
  // Inserts a new line before line i (0 <= i <= Count()).
  virtual void InsertLine(int i, const QString& s) = 0;
  virtual void DeleteLine(int i) = 0;
  // Puts the caret at the start of line i; a text without a caret ignores it.
  virtual void SetCaretLine(int /*i*/) {}
  // The whole text with CR LF between the lines.
  virtual QString Text() const;
};

// A plain list of lines (no caret).
class LineListText : public ScriptText {
 public:
  LineListText() = default;
  explicit LineListText(QStringList lines) : lines_(std::move(lines)) {}
  int Count() const override { return int(lines_.size()); }
  QString Line(int i) const override;
  void SetLine(int i, const QString& s) override;
  void InsertLine(int i, const QString& s) override;
  void DeleteLine(int i) override;
  void SetCaretLine(int i) override { caretLine_ = i; }

  const QStringList& Lines() const { return lines_; }
  void SetLines(QStringList lines) { lines_ = std::move(lines); }
  int CaretLine() const { return caretLine_; }

 private:
  QStringList lines_;
  int caretLine_ = 0;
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
