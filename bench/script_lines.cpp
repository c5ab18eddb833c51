// Script lines (assignments, term lines and three commands) through ExecuteScriptLine on a
// plain line list, as a run hands them over, beside the evaluator alone on the formulas those
// lines evaluate: the line machinery's cost over the evaluator. Measured interleaved
// (bench/interleave.h); the first lines run 100,000 lines once and print lines per second and
// evaluator calls per second side by side.

#include "bench/interleave.h"
#include "formula/mparse_u.h"
#include "formula/zunkal_u_routines.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_scripttext.h"
#include "platform/text.h"

#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

// One block: three assignments (a plain number, two formulas that get rewritten), two term
// lines and three commands that write a result line each.
const QStringList kBlock = {
    QStringLiteral("b = 3"),      QStringLiteral("a = 2*b"),     QStringLiteral("c = a*a-b"),
    QStringLiteral("2*3+1 ="),    QStringLiteral("a+b ="),       QStringLiteral("ZUF(1,6)"),
    QStringLiteral("GGT(12,18)"), QStringLiteral("ROU(2.46,1)"),
};
constexpr int kFirstCommand = 5;
// The formulas the block's lines hand to the evaluator, as the line executor prepares them.
const QStringList kFormulas = {QStringLiteral("3"), QStringLiteral("2*B"), QStringLiteral("A*A-B"),
                               QStringLiteral("2*3+1"), QStringLiteral("A+B")};

constexpr long kLines = 100000;

// Runs lines of the block one after the other; a fresh block when one is done (the result
// lines of the last one go).
struct LineRunner {
  tedit_u::LineListText text;
  int next = int(kBlock.size());
  int line = 0;
  void operator()(long n) {
    for (long k = 0; k < n; ++k) {
      if (next == int(kBlock.size())) {
        text.SetLines(kBlock);
        next = 0;
        line = 0;
      }
      tedit_u::ExecuteScriptLine(line, platform::text::Trim(text.Line(line)));
      line += next >= kFirstCommand ? 2 : 1;  // past a command's result line
      ++next;
    }
  }
};

struct EvaluatorRunner {
  double sum = 0;
  int next = 0;
  void operator()(long n) {
    int status = 0;
    for (long k = 0; k < n; ++k) {
      sum += mparse_u::EvaluateFormula(kFormulas[next], status);
      next = (next + 1) % int(kFormulas.size());
    }
  }
};

}  // namespace

int main() {
  zunkal_u::Format = {2, 12};
  LineRunner lines;
  EvaluatorRunner evaluator;
  tedit_u::ScriptTextScope scope(lines.text);
  tedit_u::Run.ScriptRunning = true;

  const double lineSeconds = bench::Seconds(lines, kLines);
  const double callSeconds = bench::Seconds(evaluator, kLines);
  if (lines.text.Line(1) != QStringLiteral("a = 2*b = 6.00") || tedit_u::Run.ScriptError) {
    std::fprintf(stderr, "the block did not run as expected\n");
    return 1;
  }
  std::printf("%ld script lines: %.0f lines/s; evaluator alone: %.0f calls/s\n", kLines,
              kLines / lineSeconds, kLines / callSeconds);

  const bench::Result r = bench::Interleave(lines, evaluator);
  char ratio[96];
  std::snprintf(ratio, sizeof ratio, "%.1f evaluator calls per line [%.1f-%.1f]", r.ratio,
                r.lowRatio, r.highRatio);
  constexpr double kGoal = 50;
  bench::Report("script line (3 assignments, 2 terms, 3 commands per 8 lines)",
                bench::Time(r.projectSeconds) + " per line",
                bench::Time(r.peerSeconds) + " per evaluator call", ratio, "at most 50",
                r.ratio <= kGoal);
  return 0;
}
