#pragma once
// One script line and what it means. ExecuteScriptLine takes a line of the script text apart
// (comment cut at "//", blanks removed, upper-cased) and runs the first kind that fits:
//
//   command line      three letters "(" arguments ")"      KOR(10,1)
//   point definition  letter "(" coordinates ")"            A(1,2)  A(1,2,3)  = S(3.94,3.64)
//   assignment        letter "=" formula                    a = 2*b   ->  a = 2*b = 6.00
//   term line         formula "="                           2*3+1 =   ->  2*3+1 = 7.00
//
// Anything else (labels "_name", control words, "begin", text without "=") is no statement.
// A leading "." protects a line from COMPRESS and has no other effect. Errors outside a run
// are message boxes; inside a run they are silent (only ReportEvalError sets ScriptError).

#include "mathscript/core/tedit_u_boxes.h"

#include <QString>

#include <functional>
#include <optional>

namespace tedit_u {

class ScriptText;
struct KeptParts;

// The message texts of the line executor.
inline const QString EvalErrorText = QStringLiteral(" Auswertungsfehler ! ");
inline const QString NoStatementText = QStringLiteral("Auswertungs-Fehler !");
inline const QString TermErrorText = QStringLiteral(" Auswertungs-Fehler ");

struct ScriptLineState {
  // Cleared before each command; a command that sets it (TXZ, TXV) keeps its line's blanks
  // and case when the line is rewritten.
  bool KeepRewrittenLine = false;
  // The argument text of the current command line with blanks and case kept.
  QString ScriptArgsOrig;
  // Set by an assignment that rewrote only the value of its line: the removed characters at at
  // (the value after " = ") were replaced by inserted others (the new value: digits, "." and
  // "-") in one change of the text, which brought it to the change count after. A reader that
  // kept the line's text or what it found in it may follow; one that takes the change as seen
  // sets line to -1.
  struct ValueChange {
    const ScriptText* text = nullptr;  // the script text changed
    int line = -1;
    qsizetype at = 0;
    qsizetype removed = 0;
    qsizetype inserted = 0;
    std::optional<quint64> after;
    // The caller's parts of the line (ExecuteKeptLine) that followed the change; nullptr when
    // the line's parts were the executor's own.
    const KeptParts* kept = nullptr;
    std::optional<quint64> before;  // the change count right before the change
  };
  ValueChange LastValueChange;
};
inline ScriptLineState ScriptLine;

// What the line executor hands to the graphic: a 2-D point definition draws the point's mark
// with its letter while the graphic panel is shown. Unset, nothing is drawn.
struct LineHooks {
  std::function<void(const QString& name, double x, double y)> DrawDefinedPoint;
};
inline LineHooks Hooks;

// Executes line lineIndex of the script text (Script.Text). lineText is the caller's copy of
// the same line (the run loop passes it trimmed, the player raw); it is used only to rewrite
// assignment lines. A failure inside a command sets ScriptError and never leaves this routine.
void ExecuteScriptLine(int lineIndex, const QString& lineText);
// The same for a caller that has just read the line: rawLine is line lineIndex of Script.Text as
// it stands now (the run loop, which reads every line before it runs it).
void ExecuteReadLine(int lineIndex, const QString& lineText, const QString& rawLine);
// The same for a caller that keeps the line's parts beside its own entry for rawLine
// (tedit_u_lineparts.h: KeptParts), instead of the executor's table.
void ExecuteKeptLine(int lineIndex, const QString& lineText, const QString& rawLine,
                     KeptParts& kept);

// Outside a run the box " Auswertungsfehler ! "; inside a run ScriptError := true.
void ReportEvalError();

// Puts the interpreter's point tables and lists, run state, line state and data list back to
// their start values. What the windows install (the script text, the boxes, the hooks) stays.
void ResetScriptState();

}  // namespace tedit_u
