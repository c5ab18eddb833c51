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
#include "mathscript/core/tedit_u_linecache.h"
#include "mathscript/core/tedit_u_lineparts.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_scripttext.h"
#include "mathscript/core/tedit_u_textops.h"
#include "mathscript/core/tedit_u_values.h"
#include "mathscript/core/tedit_u_vectors.h"
#include "platform/text.h"

#include <algorithm>

namespace tedit_u {

namespace {

using platform::text::Copy;
using platform::text::LowerCase;
using platform::text::Trim;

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

// The position of the first "//" in s, -1 when none.
qsizetype FindComment(QStringView s) {
  for (qsizetype i = 0; i + 1 < s.size(); ++i)
    if (s[i] == QChar('/') && s[i + 1] == QChar('/')) return i;
  return -1;
}

QStringView TrimRightView(QStringView s) {
  qsizetype n = s.size();
  while (n > 0 && s[n - 1].unicode() <= 32) --n;
  return s.first(n);
}

// The caller's line text as an assignment rewrites it: the comment kept aside, the text cut
// before a second "=" (so an appended value is replaced, never chained).
struct CallerText {
  QStringView code;
  QStringView comment;
};

CallerText SplitCallerText(QStringView lineText) {
  CallerText t{lineText, QStringView()};
  const qsizetype c = FindComment(t.code);
  if (c >= 0) {
    t.comment = t.code.sliced(c);
    t.code = TrimRightView(t.code.first(c));
  }
  const qsizetype first = IndexOfChar(t.code, QChar('='));
  const qsizetype second = first < 0 ? -1 : IndexOfChar(t.code, QChar('='), first + 1);
  if (second >= 0) t.code = platform::text::TrimView(t.code.first(second));
  return t;
}

// The value's characters as a rewritten line holds them.
struct ValueText {
  char16_t chars[platform::text::kFixedCharsMax];  // the first size written, the rest unset
  int size = 0;
  explicit ValueText(double value)
      : size(platform::text::FormatFixedChars(value, zunkal_u::Format.Decimals, chars)) {}
  QStringView View() const { return QStringView(chars, size); }
};

// The rewritten line: the code lower-cased, " = ", the value and the comment after a blank.
QString RewrittenLine(const CallerText& t, QStringView value) {
  const qsizetype commentSize = t.comment.isEmpty() ? 0 : 1 + t.comment.size();
  // Written straight into a string of the final length: no growth checks per character.
  QString out(t.code.size() + 3 + value.size() + commentSize, Qt::Uninitialized);
  QChar* at = out.data();
  for (const QChar ch : t.code) {
    const char16_t u = ch.unicode();
    *at++ = (u >= u'A' && u <= u'Z') ? QChar(char16_t(u + 32)) : ch;
  }
  for (const char ch : {' ', '=', ' '}) *at++ = QLatin1Char(ch);
  at = std::copy(value.begin(), value.end(), at);
  if (commentSize > 0) {
    *at++ = QChar(' ');
    at = std::copy(t.comment.begin(), t.comment.end(), at);
  }
  return out;
}

bool IsValueChar(QChar ch) {
  const char16_t u = ch.unicode();
  return (u >= u'0' && u <= u'9') || u == u'-' || u == u'.';
}

// Where the value stands in a line of the form an assignment rewrites lines into: code " = "
// value, then the end or a blank and the comment (from the first "//", at commentAt; -1 for
// none), where code begins and ends with no blank and holds one "=" and no upper-case letter,
// and value is digits, "-" and "." ending in a digit, as every rewrite writes it. Rewriting
// such a line, handed over as it stands, cuts it at the "=" after the code and writes the code,
// " = ", the new value and the blank and comment again: only the value changes. Sets valueAt
// and valueSize, or valueAt -1 for a line of another form.
void FindRewrittenValue(QStringView line, qsizetype commentAt, LineParts& p) {
  p.valueAt = -1;
  p.valueSize = 0;
  const QStringView code = commentAt >= 0 ? line.first(commentAt) : line;
  const qsizetype first = IndexOfChar(code, QChar('='));
  const qsizetype second = first < 0 ? -1 : IndexOfChar(code, QChar('='), first + 1);
  // The code ends before the blank in front of the second "=", after which a blank follows.
  if (second < 2 || second + 1 >= code.size() || code[second - 1] != QChar(' ') ||
      code[second + 1] != QChar(' '))
    return;
  const qsizetype codeSize = second - 1;
  if (code.front().unicode() <= 32 || code[codeSize - 1].unicode() <= 32) return;
  for (qsizetype i = 0; i < codeSize; ++i)
    if (code[i].unicode() >= u'A' && code[i].unicode() <= u'Z') return;
  const qsizetype at = second + 2;
  qsizetype end = code.size();
  if (commentAt >= 0) {
    if (end < 1 || code[end - 1] != QChar(' ')) return;
    --end;
  }
  if (end <= at || !std::all_of(code.begin() + at, code.begin() + end, IsValueChar)) return;
  const char16_t last = code[end - 1].unicode();
  if (last < u'0' || last > u'9') return;
  p.valueAt = at;
  p.valueSize = end - at;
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

LineKind KindOf(const LineParts& p) {
  if (p.nb.isEmpty()) return LineKind::Empty;                   // an empty line or only a comment
  if (IsInertResultLine(p.line)) return LineKind::InertResult;  // an equation answer
  if (IsCommandLine(p)) return LineKind::Command;
  if (IsPointDefinition(p)) return LineKind::PointDefinition;
  if (IsAssignment(p)) return LineKind::Assignment;
  if (IsTermLine(p)) return LineKind::Term;
  return LineKind::None;
}

// Characters 5 to length-1 of the line, written into the entry's own storage. While another
// text shares argsOrig's storage (ScriptLine.ScriptArgsOrig, handed the entry's text), the new
// text goes to the spare storage and the old one waits there: neither needs new storage.
void SetArgsOrig(LineParts& p) {
  const QStringView line(p.line);
  if (!p.argsOrig.isDetached()) p.argsOrig.swap(p.spareArgs);
  SetChars(p.argsOrig, line.size() > 5 ? line.sliced(4, line.size() - 5) : QStringView());
}

// The parts of a line in the rewrite's form (valueAt set) brought to the same line with another
// value: the value ends nb and u, and the parts before it stay. So does the kind: the code
// begins with no blank (no result line), the value ends in a digit (no command line), and the
// characters the other kinds are told by lie before the value. The line stays of the form.
void ReplaceValue(LineParts& p, QStringView value) {
  const qsizetype at = p.valueAt, old = p.valueSize;
  ReplaceChars(p.line, at, old, value);
  ReplaceChars(p.nb, p.nb.size() - old, old, value);
  ReplaceChars(p.u, p.u.size() - old, old, value);
  SetArgsOrig(p);
  p.valueSize = value.size();
}

}  // namespace

// Takes scriptLine apart into p, reusing the storage p's strings hold.
void TakeApart(const QString& scriptLine, LineParts& p) {
  const qsizetype c = FindComment(scriptLine);
  SetChars(p.line, c >= 0 ? QStringView(scriptLine).first(c) : QStringView(scriptLine));
  // nb: the line without its blanks (ScriptRemoveBlanks).
  const qsizetype n0 = p.line.size();
  p.nb.resize(n0);
  QChar* const out = p.nb.data();
  qsizetype k = 0;
  for (const QChar ch : QStringView(p.line))
    if (ch != QChar(' ')) out[k++] = ch;
  p.nb.resize(k);
  // u: nb upper-cased with a leading "=" before "X(" and then a leading "." dropped.
  const QStringView nb(p.nb);
  qsizetype from = 0;
  if (nb.size() >= 3 && nb[0] == QChar('=') && IsScriptLetter(nb[1]) && nb[2] == QChar('('))
    from = 1;
  if (from < nb.size() && nb[from] == QChar('.')) ++from;
  SetChars(p.u, nb.sliced(from));
  for (QChar *ch = p.u.data(), *end = ch + p.u.size(); ch != end; ++ch)
    if (ch->unicode() >= u'a' && ch->unicode() <= u'z') *ch = QChar(char16_t(ch->unicode() - 32));
  const QStringView u(p.u);
  SetArgsOrig(p);
  p.e = IndexOfChar(u, QChar('=')) + 1;
  if (p.e > 0) {
    SetChars(p.left, u.first(p.e - 1));
    QStringView right = u.sliced(p.e);
    const qsizetype further = IndexOfChar(right, QChar('='));
    if (further >= 0) right.truncate(further);
    SetChars(p.right, right);
  } else {
    p.left.resize(0);
    SetChars(p.right, u);
  }
  p.kind = KindOf(p);
  if (p.kind == LineKind::Assignment) {
    FindRewrittenValue(scriptLine, c, p);
  } else {
    p.valueAt = -1;
    p.valueSize = 0;
  }
}

namespace {

// The lines taken apart, by their exact text.
DecodedLines<LineParts, 1024> Decoded;

void RunCommandLine(ScriptText& script, int lineIndex, const LineParts& p) {
  ScriptLine.KeepRewrittenLine = false;
  {
    zunkal_u::BusyCursor busy;
    try {
      if (!Run.ScriptRunning) ClearResultLines(script, lineIndex);
      const int n = int(p.u.size());
      ExecuteCommand(Copy(p.u, 1, 3), Copy(p.u, 5, n - 5), lineIndex);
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

// Assign's line a value-only rewrite has changed: the parts kept for it follow.
void FollowValue(int lineIndex, const LineParts& p, KeptParts* kept, QStringView value) {
  if (kept) return ReplaceValue(kept->parts, value);  // the caller's entry follows its text
  Decoded.EditHeld(lineIndex, p, [&](QString& raw, LineParts& q) {
    ReplaceChars(raw, q.valueAt, q.valueSize, value);
    ReplaceValue(q, value);
  });
}

void Assign(ScriptText& script, int lineIndex, const QString& lineText, const QString& rawLine,
            const LineParts& p, KeptParts* kept) {
  int status = 0;
  const double value = mparse_u::EvaluateFormula(p.right, status);
  if (!ValidStatus(status)) return LineError(NoStatementText);
  const char letter = char(p.u[0].unicode());
  mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf(letter))] = value;
  if (status == mparse_u::kStatusNumber && platform::text::TextToNumber(p.right)) return;
  const ValueText number(value);
  if (p.valueAt >= 0 && LineRewrite.Mode == ValueRewrite::ValueOnly &&
      SameChars(lineText, rawLine)) {
    // A line in the rewrite's form, handed over as it stands: the new line is the same with
    // the new value, so the line and the parts kept for it change only there.
    const qsizetype at = p.valueAt, removed = p.valueSize;
    const std::optional<quint64> before = script.ChangeCount();
    script.ReplaceInLine(lineIndex, at, removed, number.View());
    ScriptLine.LastValueChange = {
        &script, lineIndex, at, removed, number.size, script.ChangeCount(), kept, before};
    FollowValue(lineIndex, p, kept, number.View());
    return;
  }
  const CallerText t = SplitCallerText(lineText);
  const QString line = RewrittenLine(t, number.View());
  script.SetLine(lineIndex, line);
  // The executor's own entry is made for the line written (a caller's entry stays the one of
  // its text, which the line no longer is: the caller takes the new line apart).
  if (!kept)
    Decoded.EditHeld(lineIndex, p, [&](QString& raw, LineParts& q) {
      SetChars(raw, line);
      TakeApart(raw, q);
    });
}

void ShowTerm(ScriptText& script, int lineIndex, const LineParts& p) {
  int status = 0;
  const double value = mparse_u::EvaluateFormula(p.left, status);
  if (!ValidStatus(status)) return LineError(TermErrorText);
  script.SetLine(lineIndex, LowerCase(p.left) + QStringLiteral(" = ") + RewrittenValue(value));
}

}  // namespace

const LineParts* HeldLineParts(int lineIndex, const QString& raw) {
  return Decoded.Find(lineIndex, raw);
}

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
  if (!Script.Text) return;
  ExecuteReadLine(lineIndex, lineText, Script.Text->Line(lineIndex));
}

namespace {

// Runs the line whose parts are p, kept by the caller (kept) or in the executor's table.
// The command and point lines, on copies of their parts: a command may run further lines,
// which reuse the entries. (Apart from the lines run most, which need no copies.)
[[gnu::noinline]] void RunCommandCopy(ScriptText& script, int lineIndex, const LineParts& p) {
  RunCommandLine(script, lineIndex, LineParts(p));
}
[[gnu::noinline]] void DefinePointCopy(const LineParts& p) {
  try {
    DefinePoint(LineParts(p));
  } catch (const CommandFailure&) {
    Run.ScriptError = true;
  }
}

void ExecuteParts(ScriptText* script, int lineIndex, const QString& lineText,
                  const QString& rawLine, const LineParts& p, KeptParts* kept) {
  // The entry's text itself, shared: a rewritten line that brings new arguments on every pass
  // writes them to its spare storage (SetArgsOrig), so neither needs new storage.
  QString& args = ScriptLine.ScriptArgsOrig;
  if (args.constData() != p.argsOrig.constData() || args.size() != p.argsOrig.size())
    args = p.argsOrig;
  switch (p.kind) {
    case LineKind::Empty:
      return;
    case LineKind::InertResult:
      return LineError(NoStatementText);
    case LineKind::Command:
      return RunCommandCopy(*script, lineIndex, p);
    case LineKind::PointDefinition:
      return DefinePointCopy(p);
    case LineKind::Assignment:
      return Assign(*script, lineIndex, lineText, rawLine, p, kept);
    case LineKind::Term:
      return ShowTerm(*script, lineIndex, p);
    case LineKind::None:
      break;
  }
  LineError(NoStatementText);
}

}  // namespace

void ExecuteReadLine(int lineIndex, const QString& lineText, const QString& rawLine) {
  ScriptText* script = Script.Text;
  if (!script) return;
  const LineParts& p = Decoded.Get(lineIndex, rawLine,
                                   [](const QString& raw, LineParts& out) { TakeApart(raw, out); });
  ExecuteParts(script, lineIndex, lineText, rawLine, p, nullptr);
}

void ExecuteKeptLine(int lineIndex, const QString& lineText, const QString& rawLine,
                     KeptParts& kept) {
  ScriptText* script = Script.Text;
  if (!script) return;
  if (!kept.taken) {
    TakeApart(rawLine, kept.parts);
    kept.taken = true;
  }
  ExecuteParts(script, lineIndex, lineText, rawLine, kept.parts, &kept);
}

}  // namespace tedit_u
