// FUN of a 40-character formula on the 724-pixel graphic (and its mirror) and INT of the same
// formula, each through ExecuteScriptLine as a run hands the line over, beside the evaluator
// alone on that formula. A plot samples three times per pixel column (2173 evaluations) and
// draws its segments and the frame on both pictures; an integral takes 2000 samples. Each cost
// is printed in evaluator calls: the plot without pictures is its sampling, the plot with both
// pictures adds the drawing. Measured interleaved (bench/interleave.h).

#include "bench/interleave.h"
#include "formula/mparse_u.h"
#include "formula/zunkal_u_routines.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_scripttext.h"
#include "platform/picture/bitmap.h"

#include <QString>

#include <cstdio>

namespace {

namespace pic = platform::picture;

constexpr int kGraphicSize = 724;
// 40 characters, positive on the whole window (INT refuses a sign change).
const QString kFormula = QStringLiteral("X^2/10+3*COS(2*X)+4+SIN(X)*EXP(-X*X)/2.5");
const QString kPlotLine = QStringLiteral("FUN(") + kFormula + QStringLiteral(")");
const QString kIntegralLine = QStringLiteral("INT(") + kFormula + QStringLiteral(",-3,5)");
// Samples of one plot (one at -g, then three per column) and of one Simpson integral.
constexpr double kPlotSamples = 1 + 3.0 * kGraphicSize;
constexpr double kIntegralSamples = 2 + 2.0 * 999;

// Runs one command line n times (a fresh one-line text each time, so results do not pile up).
struct CommandRunner {
  const QString& line;
  tedit_u::LineListText& text;
  void operator()(long n) {
    for (long k = 0; k < n; ++k) {
      text.SetLines({line});
      tedit_u::ExecuteScriptLine(0, line);
    }
  }
};

struct EvaluatorRunner {
  double sum = 0;
  double x = -10;
  void operator()(long n) {
    int status = 0;
    double& var = mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf('X'))];
    for (long k = 0; k < n; ++k) {
      var = x;
      sum += mparse_u::EvaluateFormula(kFormula, status);
      x = x < 10 ? x + 0.027 : -10;
    }
  }
};

// The goal: at most `factor` times the evaluator calls of the samples themselves.
void Report(const char* work, const bench::Result& r, double samples, double factor,
            const char* why) {
  char ratio[96];
  std::snprintf(ratio, sizeof ratio, "%.0f evaluator calls [%.0f-%.0f]", r.ratio, r.lowRatio,
                r.highRatio);
  char goal[96];
  const double limit = samples * factor;
  std::snprintf(goal, sizeof goal, "at most %.0f (%.0f samples, %s)", limit, samples, why);
  bench::Report(work, bench::Time(r.projectSeconds), bench::Time(r.peerSeconds) + " per call",
                ratio, goal, r.ratio <= limit);
}

}  // namespace

int main() {
  zunkal_u::Format = {2, 12};
  pic::Bitmap graphic, mirror;
  tedit_u::GraphicDraw.GraphW = tedit_u::GraphicDraw.GraphH = kGraphicSize;
  tedit_u::ResetGraphicForRun();
  tedit_u::ClearGraphic(graphic);
  tedit_u::ClearGraphic(mirror);
  tedit_u::Pictures = {&graphic, &mirror};

  tedit_u::LineListText text;
  tedit_u::ScriptTextScope scope(text);
  tedit_u::Run.ScriptRunning = true;
  CommandRunner plot{kPlotLine, text};
  CommandRunner integral{kIntegralLine, text};
  EvaluatorRunner evaluator;

  integral(1);
  if (tedit_u::Run.ScriptError || text.Lines().size() != 2) {
    std::fprintf(stderr, "the integral did not run as expected\n");
    return 1;
  }
  plot(1);
  if (graphic.Image() != mirror.Image()) {
    std::fprintf(stderr, "the plot did not reach both pictures\n");
    return 1;
  }
  const double callSeconds = bench::Seconds(evaluator, 1000000) / 1e6;
  std::printf("evaluator alone on the formula: %.0f calls/s\n", 1 / callSeconds);

  Report("FUN of a 40-character formula, 724 pixels, both pictures",
         bench::Interleave(plot, evaluator), kPlotSamples, 2, "drawing at most the sampling");
  tedit_u::Pictures = {};
  Report("FUN of the same formula without pictures (its sampling)",
         bench::Interleave(plot, evaluator), kPlotSamples, 1.25, "+ 25%");
  Report("INT of the same formula (1000 intervals)", bench::Interleave(integral, evaluator),
         kIntegralSamples, 1.25, "+ 25%");
  return 0;
}
