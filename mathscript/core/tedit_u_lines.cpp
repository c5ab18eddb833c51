// ExecuteScriptLine: one line of the script text, taken apart and run as a command, a point
// definition, an assignment or a term line.

#include "mathscript/core/tedit_u_lines.h"

#include "formula/mparse_u.h"
#include "formula/zunkal_u_busy.h"
#include "formula/zunkal_u_routines.h"
#include "mathscript/core/tedit_u_commands.h"
#include "mathscript/core/tedit_u_compress.h"
#include "mathscript/core/tedit_u_datalist.h"
#include "mathscript/core/tedit_u_equations.h"
#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_scripttext.h"
#include "mathscript/core/tedit_u_textops.h"
#include "mathscript/core/tedit_u_values.h"
#include "mathscript/core/tedit_u_vectors.h"
#include "platform/text.h"

namespace tedit_u {

namespace {

using platform::text::Copy;
using platform::text::LowerCase;
using platform::text::Trim;

const QString kCommentMark = QStringLiteral("//");
// Values appended to rewritten lines: width 12, the shared number of decimals, trimmed.
constexpr int kRewriteWidth = 12;

// A line error: a box outside a run; inside a run nothing (ScriptError stays as it was).
void LineError(const QString& text) {
  if (!Run.ScriptRunning) ScriptMessage(text);
}

bool ValidStatus(int status) {
  return status >= mparse_u::kStatusNumber && status < mparse_u::kStatusMathError;
}

QString RewrittenValue(double value) {
  return FormatTrimmed(value, kRewriteWidth, zunkal_u::Format.Decimals);
}

// The caller's line text as an assignment rewrites it: the comment kept aside, the text cut
// before a second "=" (so an appended value is replaced, never chained).
struct CallerText {
  QString code;
  QString comment;
};

CallerText SplitCallerText(const QString& lineText) {
  CallerText t{lineText, QString()};
  const qsizetype c = t.code.indexOf(kCommentMark);
  if (c >= 0) {
    t.comment = t.code.mid(c);
    t.code = platform::text::TrimRight(t.code.left(c));
  }
  const qsizetype first = t.code.indexOf(QChar('='));
  const qsizetype second = first < 0 ? -1 : t.code.indexOf(QChar('='), first + 1);
  if (second >= 0) t.code = Trim(t.code.left(second));
  return t;
}

// The parts of a line that the kinds are told by.
struct LineParts {
  QString line;  // the script line without its comment
  QString nb;    // line without blanks, case kept
  QString u;     // nb upper-cased, a leading "=" of a point result and a leading "." dropped
  QString cmd, args, left, right;
  qsizetype e = 0;  // 1-based position of the first "=" in u, 0 when none
};

LineParts TakeApart(const QString& scriptLine) {
  LineParts p;
  p.line = scriptLine;
  const qsizetype c = p.line.indexOf(kCommentMark);
  if (c >= 0) p.line.truncate(c);
  p.nb = ScriptRemoveBlanks(p.line);
  p.u = platform::text::UpperCase(p.nb);
  QString& u = p.u;
  if (u.size() >= 3 && u[0] == QChar('=') && IsScriptLetter(u[1]) && u[2] == QChar('('))
    u.remove(0, 1);
  if (u.startsWith(QChar('.'))) u.remove(0, 1);
  const int n = int(u.size());
  p.cmd = Copy(u, 1, 3);
  p.args = Copy(u, 5, n - 5);
  ScriptLine.ScriptArgsOrig = Copy(p.line, 5, int(p.line.size()) - 5);
  p.e = u.indexOf(QChar('=')) + 1;
  if (p.e > 0) {
    p.left = u.left(p.e - 1);
    p.right = u.mid(p.e);
    const qsizetype further = p.right.indexOf(QChar('='));
    if (further >= 0) p.right.truncate(further);
  } else {
    p.right = u;
  }
  return p;
}

bool IsCommandLine(const LineParts& p) {
  return p.u.size() >= 4 && p.u[3] == QChar('(') && p.u.back() == QChar(')');
}
bool IsPointDefinition(const LineParts& p) {
  return p.u.size() >= 2 && IsScriptLetter(p.u[0]) && p.u[1] == QChar('(');
}
bool IsAssignment(const LineParts& p) {
  return p.e > 0 && !p.left.isEmpty() && IsScriptLetter(p.u[0]) && p.u.size() >= 2 &&
         p.u[1] == QChar('=') && !p.right.isEmpty();
}
bool IsTermLine(const LineParts& p) { return p.e > 0 && !p.left.isEmpty(); }

void RunCommandLine(ScriptText& script, int lineIndex, const LineParts& p) {
  ScriptLine.KeepRewrittenLine = false;
  {
    zunkal_u::BusyCursor busy;
    try {
      if (!Run.ScriptRunning) ClearResultLines(script, lineIndex);
      ExecuteCommand(p.cmd, p.args, lineIndex);
    } catch (const CommandFailure&) {
      Run.ScriptError = true;
    }
  }
  script.SetLine(lineIndex, ScriptLine.KeepRewrittenLine ? p.line : p.nb);
}

// The formula values of items 1..n of ArgStrings; nothing when one does not evaluate.
bool EvaluateCoordinates(int n, double* out) {
  for (int i = 1; i <= n; ++i) {
    int status = 0;
    out[i - 1] = mparse_u::EvaluateFormula(Values.ArgStrings[size_t(i)], status);
    if (!ValidStatus(status)) return false;
  }
  return true;
}

void DefinePoint(const LineParts& p) {
  const QString& u = p.u;
  if (!u.contains(QChar(',')) || !u.endsWith(QChar(')'))) return LineError(EvalErrorText);
  const int index = *PointIndexOf(u[0]);  // u[0] is an upper-case letter here
  QString inner = u.mid(2, u.size() - 3);
  ScriptSubstituteVars(inner);
  SplitArgList(inner, Values.ArgStrings);
  const int count = Values.ArgStrings[0].toInt();
  double v[3] = {0, 0, 0};
  if ((count != 2 && count != 3) || !EvaluateCoordinates(count, v)) return LineError(EvalErrorText);
  for (int i = 0; i < count; ++i) Values.NumList[size_t(i + 1)] = v[i];
  if (count == 2) {
    Values.Is3D = false;
    Values.Points2D[size_t(index)] = {v[0], v[1]};
    if (Hooks.DrawDefinedPoint) Hooks.DrawDefinedPoint(QString(u[0]), v[0], v[1]);
  } else {
    Values.Is3D = true;
    Values.Points3D[size_t(index)] = {v[0], v[1], v[2]};
  }
}

void Assign(ScriptText& script, int lineIndex, const QString& lineText, const LineParts& p) {
  int status = 0;
  const double value = mparse_u::EvaluateFormula(p.right, status);
  if (!ValidStatus(status)) return LineError(NoStatementText);
  const char letter = char(p.u[0].unicode());
  mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf(letter))] = value;
  if (status == mparse_u::kStatusNumber && platform::text::TextToNumber(p.right)) return;
  const CallerText t = SplitCallerText(lineText);
  QString rewritten = LowerCase(t.code) + QStringLiteral(" = ") + RewrittenValue(value);
  if (!t.comment.isEmpty()) rewritten += QChar(' ') + t.comment;
  script.SetLine(lineIndex, rewritten);
}

void ShowTerm(ScriptText& script, int lineIndex, const LineParts& p) {
  int status = 0;
  const double value = mparse_u::EvaluateFormula(p.left, status);
  if (!ValidStatus(status)) return LineError(TermErrorText);
  script.SetLine(lineIndex, LowerCase(p.left) + QStringLiteral(" = ") + RewrittenValue(value));
}

}  // namespace

void ReportEvalError() {
  if (Run.ScriptRunning)
    Run.ScriptError = true;
  else
    ScriptMessage(EvalErrorText);
}

void ResetScriptState() {
  Values = {};
  Run = {};
  ScriptLine = {};
  DataList = {};
  Poly = {};
}

void ExecuteScriptLine(int lineIndex, const QString& lineText) {
  ScriptText* script = Script.Text;
  if (!script) return;
  const LineParts p = TakeApart(script->Line(lineIndex));
  if (p.nb.isEmpty()) return;  // an empty line or only a comment
  if (IsInertResultLine(p.line)) return LineError(NoStatementText);  // an equation answer
  if (IsCommandLine(p)) return RunCommandLine(*script, lineIndex, p);
  try {
    if (IsPointDefinition(p)) return DefinePoint(p);
  } catch (const CommandFailure&) {
    Run.ScriptError = true;
    return;
  }
  if (IsAssignment(p)) return Assign(*script, lineIndex, lineText, p);
  if (IsTermLine(p)) return ShowTerm(*script, lineIndex, p);
  LineError(NoStatementText);
}

}  // namespace tedit_u
