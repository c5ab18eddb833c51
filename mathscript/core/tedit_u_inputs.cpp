/*
 * Asks the user for formula texts, a menu choice, variable values or point coordinates in the
 * middle of a script run, and stores the answers where later lines read them. A handler first
 * checks that a dialog port is installed and, where its argument has a form to keep, takes that
 * apart; a malformed one ends the run before any dialog opens. After the dialog comes the Esc
 * poll, then the check of the answer, and last the store, so a rejected entry leaves variables and
 * points as they were. Results go to Run, Values and the evaluator's ScriptVariables, while Inputs
 * holds the port and the last formula entries.
 */
#include "mathscript/core/tedit_u_inputs.h"

#include "formula/mparse_u.h"
#include "formula/zunkal_u_routines.h"
#include "mathscript/core/tedit_u_commands.h"
#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_textops.h"
#include "mathscript/core/tedit_u_values.h"
#include "platform/text.h"

#include <QStringList>

#include <cmath>
#include <optional>

namespace tedit_u {

namespace {

using platform::text::Trim;
using platform::text::UpperCase;

// Digits count as name characters, so the pi in "2pi" or "pi2" is not a whole name and stays as
// written.
bool IsNameChar(QChar c) { return IsScriptLetter(c) || (c >= u'0' && c <= u'9') || c == u'_'; }

// The statement cannot ask: the run ends as after Esc.
bool EndRun() {
  // This flag tells the false returned here from the one of WrongEntry: without it the run loop
  // would call the same unusable statement again and again.
  Run.AbortRequested = true;
  return false;
}

// Esc right after a dialog: the run must end.
bool EscAfterDialog() {
  Run.ScriptRunning = true;
  if (Inputs.Port->EscPressed()) {
    Run.AbortRequested = true;
    return true;
  }
  return false;
}

// AbortRequested stays unset, so the false makes the run loop call the statement again and the
// user is asked once more.
bool WrongEntry() {
  Inputs.Port->EscMessage(WrongEntryText);
  return false;
}

// The numbers of a grid answer: exactly `count` items, none empty, each a number; "pi" names
// are evaluated. Nothing when the answer does not give them.
bool AnswerNumbers(const QString& answer, int count, TNumArray& list) {
  const QStringList items = answer.split(u',');
  // The split keeps empty parts, so "1,,2" counts as three items and then fails on the empty one.
  if (items.size() != count) return false;
  QStringList values;
  for (const QString& raw : items) {
    QString item = Trim(raw);
    if (item.isEmpty()) return false;
    const QString replaced = ReplacePiNames(item);
    // An item without pi skips the evaluator and goes to the number list as typed; "pi/2" becomes
    // the bracketed value followed by "/2" and is evaluated here.
    if (replaced != item) {
      int status = 0;
      const double v = mparse_u::EvaluateFormula(replaced, status);
      if (status < 1 || status > 3) return false;
      // Seventeen significant digits bring the same double back when the joined text is parsed
      // below.
      item = QString::number(v, 'g', 17);
    }
    values << item;
  }
  ScriptSplitNumberList(values.join(u','), u',', list);
  // Entry 0 holds how many numbers were read, the values start at 1; fewer than asked for means an
  // item was no number.
  return int(list[0]) == count;
}

// The present formula is offered as the default, and funTex and last change together on a new
// entry, so "w" can bring back the last typed formula even after funTex was changed elsewhere.
void InputFunTex(const QString& args, QString& funTex, QString& last) {
  QString prompt = Trim(args);
  if (prompt.isEmpty()) prompt = QStringLiteral("Formel");
  const QString answer = Trim(InputTextAt(QStringLiteral("Text eingeben"), prompt, funTex));
  if (answer.isEmpty()) {
    Run.InputCancelled = true;
    return;
  }
  if (EscAfterDialog()) {
    // EscAfterDialog has just set ScriptRunning, so it is lowered again here; the formula stays
    // unchanged.
    Run.ScriptRunning = false;
    return;
  }
  // A lone lower-case "w" is the repeat command, compared after trimming; "W" would be taken as a
  // formula.
  if (answer == QStringLiteral("w")) {
    funTex = last;
    Run.RepeatFlag = true;
  } else {
    funTex = answer;
    last = answer;
    Run.RepeatFlag = false;
  }
}

bool InputPoint(const QString& args, int dims) {
  if (Inputs.Port == nullptr) return EndRun();
  QString name = Trim(UpperCase(args));
  if (name.startsWith(u'"')) name.remove(0, 1);
  if (name.isEmpty() || !IsScriptLetter(name.at(0))) return EndRun();
  // The first letter alone picks the table slot; the bounds check keeps the index valid for the
  // writes to the point tables below.
  const std::optional<int> index = PointIndexOf(name.at(0));
  if (!index || *index < 1 || *index >= kPointTableSize) return EndRun();
  TArgArray items{};
  TNumArray numbers{};
  try {
    SplitArgList(name, items);
    if (dims == 2)
      ExpandArgs2D(items, Values.Points2D, numbers);
    else
      ExpandArgs3D(items, Values.Points3D, numbers);
  } catch (const CommandFailure&) {
    return EndRun();
  }
  // The argument must expand to exactly one point's worth of numbers, 2 or 3; these present
  // coordinates become the defaults of the cells.
  if (int(numbers[0]) != dims) return EndRun();
  QStringList defaults;
  for (int i = 1; i <= dims; ++i)
    defaults << TrimNumberText(zunkal_u::FormatNumber(numbers[size_t(i)]));
  const QString answer = Inputs.Port->EnterData({dims, dims, name, defaults.join(u','), QString()});
  if (EscAfterDialog()) return false;
  if (answer.isEmpty()) return WrongEntry();
  QString slashes = answer;
  // A slash separates coordinates like a comma, so "3/4" gives input2 the numbers 3 and 4, and a
  // fraction in one cell makes the count too high.
  slashes.replace(u'/', u',');
  TNumArray list{};
  if (!AnswerNumbers(slashes, dims, list)) return WrongEntry();
  const size_t at = size_t(*index);
  if (dims == 2) {
    Values.Points2D[at] = {list[1], list[2]};
    Values.Is3D = false;
    if (Hooks.DrawDefinedPoint) Hooks.DrawDefinedPoint(name.left(1), list[1], list[2]);
  } else {
    Values.Points3D[at] = {list[1], list[2], list[3]};
    Values.Is3D = true;
  }
  return true;
}

}  // namespace

QString ReplacePiNames(const QString& text) {
  const QString value = QStringLiteral("(") + QLatin1String(mparse_u::PiText) + u')';
  QString out;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const bool pi = i + 1 < n && (text[i] == u'p' || text[i] == u'P') &&
                    (text[i + 1] == u'i' || text[i + 1] == u'I') &&
                    (i == 0 || !IsNameChar(text[i - 1])) &&
                    (i + 2 >= n || !IsNameChar(text[i + 2]));
    if (pi) {
      out += value;
      // Steps over the "i" of the name just replaced.
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

QString InputTextAt(const QString& caption, const QString& prompt, const QString& def) {
  QString answer = def;
  if (Inputs.Port != nullptr) Inputs.Port->InputBox(caption, prompt, answer);
  return answer;
}

void InputFunTex1(const QString& args) {
  if (Inputs.Port == nullptr) {
    EndRun();
    return;
  }
  InputFunTex(args, Run.FunTex1, Inputs.LastFun1Input);
}

void InputFunTex2(const QString& args) {
  if (Inputs.Port == nullptr) {
    EndRun();
    return;
  }
  InputFunTex(args, Run.FunTex2, Inputs.LastFun2Input);
}

bool ScriptSelect(const QString& args) {
  if (Inputs.Port == nullptr) return EndRun();
  const qsizetype colon = args.indexOf(u':');
  if (colon < 0) return EndRun();
  SelectRequest request;
  request.Text = args.left(colon);
  const QString rest = args.mid(colon + 1);
  const qsizetype comma = rest.indexOf(u',');
  if (comma < 0) return EndRun();
  const QString var = Trim(rest.left(comma));
  if (var.isEmpty()) return EndRun();
  const QChar letter = UpperCase(var.left(1)).at(0);
  double k = 0;
  if (platform::text::ParseNumber(Trim(rest.mid(comma + 1)), k) !=
          platform::text::NumberStatus::Ok ||
      k != std::nearbyint(k))
    return EndRun();
  // A whole number outside 2..9 falls back to a single choice: "V,3" asks with 3, "V,12" with 1.
  request.Count = k >= 2 && k <= 9 ? int(k) : 1;
  const int result = Inputs.Port->Select(request);
  if (EscAfterDialog()) return false;
  if (letter >= u'A' && letter <= u'Z')
    mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf(char(letter.unicode())))] = result;
  if (result == 0 && request.Count > 1) Inputs.Port->ClearGraphic();
  return true;
}

bool ScriptInputVars(const QString& args) {
  if (Inputs.Port == nullptr || Trim(args).isEmpty()) return EndRun();
  Inputs.InvarAskFlag = args.contains(u'?');
  // Without a colon the whole argument serves as both prompt and variable list.
  QString prompt = args;
  QString list = args;
  const qsizetype colon = args.indexOf(u':');
  if (colon >= 0) {
    prompt = Trim(args.left(colon));
    list = Trim(args.mid(colon + 1));
  }
  if (list.isEmpty()) return EndRun();
  TArgArray items{};
  try {
    SplitArgList(list, items);
  } catch (const CommandFailure&) {
    return EndRun();
  }
  const int n = items[0].toInt();
  QStringList defaults;
  for (int i = 1; i <= n; ++i) {
    QString item = items[size_t(i)];
    // Puts the variables' present values in place of their names, so the cells open with what they
    // hold now.
    ScriptSubstituteVars(item);
    item = TrimNumberText(item);
    double v = 0;
    if (item.contains(u'.') &&
        platform::text::ParseNumber(item, v) == platform::text::NumberStatus::Ok)
      item = zunkal_u::FormatNumber(v);
    defaults << item;
  }
  if (prompt.startsWith(u'"')) prompt.remove(0, 1);
  const QString answer = Inputs.Port->EnterData({1, n, list, defaults.join(u','), prompt});
  if (EscAfterDialog()) return false;
  if (answer.isEmpty()) return WrongEntry();
  TNumArray numbers{};
  if (!AnswerNumbers(answer, n, numbers)) return WrongEntry();
  for (int i = 1; i <= n; ++i) {
    const QString& item = items[size_t(i)];
    if (item.isEmpty()) continue;
    // Just the first letter names the variable; an item that starts otherwise is skipped, though
    // its cell still had to hold a number.
    const QChar c = UpperCase(item.left(1)).at(0);
    if (c >= u'A' && c <= u'Z')
      mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf(char(c.unicode())))] =
          numbers[size_t(i)];
  }
  return true;
}

bool ScriptInputPoints2D(const QString& args) { return InputPoint(args, 2); }
bool ScriptInputPoints3D(const QString& args) { return InputPoint(args, 3); }

}  // namespace tedit_u
