// EvaluateFormula per call (prepare, parse and evaluate, as every caller uses it) beside
// muparser setting and evaluating the same expression per call, and muparser evaluating a
// precompiled expression. The summary prints calls per second and the ratios.

#include "formula/mparse_u.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <QString>

#include <cstdio>
#include <map>
#include <string>
#include <utility>

namespace {

struct Expr {
  const char* ours;
  const char* theirs;  // muparser names its functions in lower case and takes radians
};
const Expr kPlot{"SIN(X)*X^2+3*X-1", "sin(X)*X^2+3*X-1"};
const Expr kShort{"2+3*4", "2+3*4"};

// A new argument at every call, like the pixel columns of a plot.
double NextX(double& x) {
  x += 0.001;
  if (x > 10) x = -10;
  return x;
}

void Ours(benchmark::State& state, const Expr& e) {
  const QString formula = QString::fromLatin1(e.ours);
  double x = -10, sum = 0;
  int status = 0;
  for (auto _ : state) {
    mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf('X'))] = NextX(x);
    sum += mparse_u::EvaluateFormula(formula, status);
  }
  benchmark::DoNotOptimize(sum);
  if (status < 1 || status > 3) state.SkipWithError("evaluation failed");
  state.SetItemsProcessed(state.iterations());
}

void MuparserSetAndEval(benchmark::State& state, const Expr& e) {
  mu::Parser p;
  double x = -10, sum = 0;
  p.DefineVar("X", &x);
  const std::string text = e.theirs;
  for (auto _ : state) {
    NextX(x);
    p.SetExpr(text);
    sum += p.Eval();
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations());
}

void MuparserPrecompiled(benchmark::State& state, const Expr& e) {
  mu::Parser p;
  double x = -10, sum = 0;
  p.DefineVar("X", &x);
  p.SetExpr(e.theirs);
  sum += p.Eval();  // the first evaluation compiles
  for (auto _ : state) {
    NextX(x);
    sum += p.Eval();
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations());
}

// Each is measured in many short runs; the summary takes the fastest run of each, which on a
// busy machine is the one least disturbed by others.
constexpr int kRepetitions = 15;
constexpr double kSecondsPerRun = 0.1;
void RegisterAll() {
  using Body = void (*)(benchmark::State&, const Expr&);
  const std::pair<const char*, const Expr*> exprs[] = {{"plot", &kPlot}, {"short", &kShort}};
  const std::pair<const char*, Body> bodies[] = {{"Ours", Ours},
                                                 {"MuparserSetAndEval", MuparserSetAndEval},
                                                 {"MuparserPrecompiled", MuparserPrecompiled}};
  for (const auto& [exprName, expr] : exprs)
    for (const auto& [bodyName, body] : bodies)
      benchmark::RegisterBenchmark((std::string(bodyName) + "/" + exprName).c_str(), body, *expr)
          ->Repetitions(kRepetitions)
          ->MinTime(kSecondsPerRun);
}

// Keeps the shortest processor time per call of the runs of every benchmark for the summary
// (processor time is steadier than wall time on a busy machine).
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations <= 0) continue;
      benchmark::BenchmarkName run = r.run_name;
      run.repetitions.clear();  // "Ours/plot", as the summary looks it up
      run.min_time.clear();
      const std::string name = run.str();
      const double perCall = r.cpu_accumulated_time / double(r.iterations);
      auto it = seconds.find(name);
      if (it == seconds.end() || perCall < it->second) seconds[name] = perCall;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

void PrintSummary(const SummaryReporter& rep, const char* name) {
  auto get = [&](const std::string& b) {
    auto it = rep.seconds.find(b + "/" + name);
    return it == rep.seconds.end() ? 0.0 : it->second;
  };
  const double ours = get("Ours"), set = get("MuparserSetAndEval"),
               pre = get("MuparserPrecompiled");
  if (ours <= 0 || set <= 0 || pre <= 0) return;
  std::printf(
      "%-6s EvaluateFormula %12.0f calls/s | muparser set+eval %12.0f calls/s | "
      "precompiled %12.0f calls/s\n",
      name, 1 / ours, 1 / set, 1 / pre);
  std::printf(
      "%-6s EvaluateFormula is %.1f times muparser set+eval (goal >= 25), "
      "%.1f times slower than its precompiled evaluation (goal <= 8)\n",
      name, set / ours, ours / pre);
}

}  // namespace

int main(int argc, char** argv) {
  RegisterAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintSummary(reporter, "plot");
  PrintSummary(reporter, "short");
  return 0;
}
