#pragma once
// A script line taken apart as the line executor reads it (tedit_u_lines.h), and the entries it
// keeps for the lines it has taken apart.

#include <QString>

namespace tedit_u {

// The kinds a line is told apart by, in the order they are tried.
enum class LineKind { Empty, InertResult, Command, PointDefinition, Assignment, Term, None };

// The parts of a line that the kinds are told by.
struct LineParts {
  QString line;  // the script line without its comment
  QString nb;    // line without blanks, case kept
  QString u;     // nb upper-cased, a leading "=" of a point result and a leading "." dropped
  QString left, right;
  QString argsOrig;   // characters 5 to length-1 of line (ScriptLine.ScriptArgsOrig)
  QString spareArgs;  // storage for argsOrig while ScriptArgsOrig shares argsOrig's
  qsizetype e = 0;    // 1-based position of the first "=" in u, 0 when none
  LineKind kind = LineKind::None;
  // Set for an assignment line of the form the rewrite writes, "code = value" (and a blank
  // and the comment; see FindRewrittenValue): the value is the valueSize characters at valueAt
  // of the line's text, and a rewrite of the same text replaces only them. -1 for other lines.
  qsizetype valueAt = -1;
  qsizetype valueSize = 0;
};

// What a line's text is taken apart into, reusing the storage p's strings hold.
void TakeApart(const QString& scriptLine, LineParts& p);

// The parts of a line kept by a caller beside its own entry for the line's text (the run
// loop's), so the text is kept and compared once: taken says whether parts is TakeApart of
// that text. ExecuteKeptLine takes the text apart when it is not, and after a value-only
// rewrite of the line (ScriptLine.LastValueChange) parts is of the text so changed, which the
// caller's entry must then follow (or drop taken).
struct KeptParts {
  LineParts parts;
  bool taken = false;
};

// The entry the executor holds for raw as the text of line lineIndex, nullptr when none.
const LineParts* HeldLineParts(int lineIndex, const QString& raw);

// How an assignment rewrites a line it has rewritten before: only the value (the default), or
// the whole line written anew as for any other line (the same text; for comparing the two).
enum class ValueRewrite { ValueOnly, WholeLine };
struct LineRewriteState {
  ValueRewrite Mode = ValueRewrite::ValueOnly;
};
inline LineRewriteState LineRewrite;

}  // namespace tedit_u
