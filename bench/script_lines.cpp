// 100,000 script lines (assignments, term lines and three commands) through ExecuteScriptLine on
// a plain line list, as a run hands them over, beside the evaluator alone on the formulas those
// lines evaluate. Measured interleaved, fastest of several rounds; the summary prints lines per
// second, evaluator calls per second and what one line costs in evaluator calls.

#include "formula/mparse_u.h"
#include "formula/zunkal_u_routines.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_scripttext.h"
#include "platform/text.h"

#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

// One block: three assignments (a plain number, two formulas that get rewritten), two term
// lines and three commands that write a result line each.
const QStringList kBlock = {
    QStringLiteral("b = 3"),      QStringLiteral("a = 2*b"),     QStringLiteral("c = a*a-b"),
    QStringLiteral("2*3+1 ="),    QStringLiteral("a+b ="),       QStringLiteral("ZUF(1,6)"),
    QStringLiteral("GGT(12,18)"), QStringLiteral("ROU(2.46,1)"),
};
// The formulas the block's lines hand to the evaluator, as the line executor prepares them.
const QStringList kFormulas = {QStringLiteral("3"), QStringLiteral("2*B"), QStringLiteral("A*A-B"),
                               QStringLiteral("2*3+1"), QStringLiteral("A+B")};

constexpr int kLines = 100000;
constexpr int kRounds = 7;

double LinesPerSecond() {
  tedit_u::LineListText text;
  tedit_u::ScriptTextScope scope(text);
  tedit_u::Run.ScriptRunning = true;
  const int blocks = kLines / int(kBlock.size());
  const auto start = Clock::now();
  for (int b = 0; b < blocks; ++b) {
    text.SetLines(kBlock);  // a fresh block: the result lines of the last one go
    for (int i = 0, line = 0; i < kBlock.size(); ++i, ++line) {
      tedit_u::ExecuteScriptLine(line, platform::text::Trim(text.Line(line)));
      if (i >= 5) ++line;  // past the command's result line
    }
  }
  const double s = std::chrono::duration<double>(Clock::now() - start).count();
  if (text.Line(1) != QStringLiteral("a = 2*b = 6.00") || tedit_u::Run.ScriptError) {
    std::fprintf(stderr, "the block did not run as expected\n");
    std::exit(1);
  }
  return blocks * double(kBlock.size()) / s;
}

double EvaluatorCallsPerSecond() {
  int status = 0;
  double sum = 0;
  const int rounds = kLines / int(kFormulas.size());
  const auto start = Clock::now();
  for (int r = 0; r < rounds; ++r)
    for (const QString& f : kFormulas) sum += mparse_u::EvaluateFormula(f, status);
  const double s = std::chrono::duration<double>(Clock::now() - start).count();
  if (sum == 0.123) std::puts("");  // keep the sum alive
  return rounds * double(kFormulas.size()) / s;
}

}  // namespace

int main() {
  zunkal_u::Format.Decimals = 2;
  zunkal_u::Format.NumWidth = 12;
  double lines = 0, calls = 0;
  for (int r = 0; r < kRounds; ++r) {
    lines = std::max(lines, LinesPerSecond());
    calls = std::max(calls, EvaluatorCallsPerSecond());
  }
  std::printf(
      "script lines   %10.0f lines/s  (ExecuteScriptLine, 3 assignments, 2 terms, "
      "3 commands per 8 lines)\n",
      lines);
  std::printf("evaluator      %10.0f calls/s  (EvaluateFormula on the same formulas)\n", calls);
  std::printf("one line costs %10.1f evaluator calls  (goal: at most 50)\n", calls / lines);
  return 0;
}
