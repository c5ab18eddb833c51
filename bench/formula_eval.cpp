// EvaluateFormula against muparser 2.3, interleaved in one process, for a plot formula and a
// short one:
//  - a repeated text with a new X at every call (a plot, an integral, a script loop) against
//    muparser's precompiled Eval;
//  - the first call of a text (512 spellings of the formula with blanks in different places, so
//    that every call of ours is the first of its text) against muparser setting and evaluating
//    the same texts.

#include "bench/interleave.h"
#include "formula/mparse_u.h"

#include <muParser.h>

#include <QString>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Expr {
  const char* name;
  const char* ours;
  const char* theirs;  // muparser names its functions in lower case and takes radians
};
const Expr kExprs[] = {{"plot", "SIN(X)*X^2+3*X-1", "sin(X)*X^2+3*X-1"},
                       {"short", "X*2+1", "X*2+1"},
                       {"constant", "2+3*4", "2+3*4"}};

// A new argument at every call, like the pixel columns of a plot.
inline double NextX(double& x) {
  x += 0.001;
  if (x > 10) x = -10;
  return x;
}

// 512 spellings of text: blanks put in between its tokens, one or more, at different places
// (muparser takes blanks between tokens only, and none before a function's "(").
void AddSpellings(const std::string& text, const std::vector<size_t>& places, size_t from,
                  int blanks, std::vector<std::string>& out) {
  if (out.size() >= 512) return;
  if (blanks == 0) {
    out.push_back(text);
    return;
  }
  for (size_t i = from; i < places.size(); ++i) {
    std::string s = text;
    s.insert(places[i], " ");
    // The places after this one move by the blank.
    std::vector<size_t> moved = places;
    for (size_t j = i; j < moved.size(); ++j) ++moved[j];
    AddSpellings(s, moved, i, blanks - 1, out);
  }
}
std::vector<std::string> Spellings(const std::string& text) {
  auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.'; };
  std::vector<size_t> places;
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == 0 || i == text.size() || ((!word(text[i - 1]) || !word(text[i])) && text[i] != '('))
      places.push_back(i);
  std::vector<std::string> out;
  for (int blanks = 1; out.size() < 512; ++blanks) AddSpellings(text, places, 0, blanks, out);
  return out;
}

double sink = 0;

void Measure(const Expr& e) {
  // Repeated text.
  const QString formula = QString::fromLatin1(e.ours);
  // Each side moves its own variable in place: X of the evaluator's bank, the variable muparser
  // reads.
  double& ourX = mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf('X'))];
  ourX = -10;
  int status = 0;
  mu::Parser pre;
  double px = -10;
  pre.DefineVar("X", &px);
  pre.SetExpr(e.theirs);
  sink += pre.Eval();  // the first evaluation compiles
  const bench::Result repeated = bench::Interleave(
      [&](long n) {
        double sum = 0;
        for (long i = 0; i < n; ++i) {
          NextX(ourX);
          sum += mparse_u::EvaluateFormula(formula, status);
        }
        sink += sum;
      },
      [&](long n) {
        double sum = 0;
        for (long i = 0; i < n; ++i) {
          NextX(px);
          sum += pre.Eval();
        }
        sink += sum;
      });
  if (status < 1 || status > 3) std::printf("%s: evaluation failed\n", e.ours);
  bench::Report(std::string("formula ") + e.name + " \"" + e.ours + "\" repeated",
                bench::Time(repeated.projectSeconds),
                bench::Time(repeated.peerSeconds) + " (muparser precompiled Eval)",
                bench::TimeRatio(repeated), "<= 1.5x time", repeated.ratio <= 1.5);

  // First call of a text.
  std::vector<QString> ours;
  std::vector<std::string> theirs;
  for (const std::string& s : Spellings(e.ours)) ours.push_back(QString::fromStdString(s));
  theirs = Spellings(e.theirs);
  mu::Parser set;
  double sx = -10;
  set.DefineVar("X", &sx);
  size_t io = 0, it = 0;
  const bench::Result first = bench::Interleave(
      [&](long n) {
        double sum = 0;
        for (long i = 0; i < n; ++i) {
          NextX(ourX);
          sum += mparse_u::EvaluateFormula(ours[io], status);
          if (++io == ours.size()) io = 0;
        }
        sink += sum;
      },
      [&](long n) {
        double sum = 0;
        for (long i = 0; i < n; ++i) {
          NextX(sx);
          set.SetExpr(theirs[it]);
          sum += set.Eval();
          if (++it == theirs.size()) it = 0;
        }
        sink += sum;
      });
  // What keeping a new text costs: the first call against a parse with the table off.
  const bench::Result keeping = bench::Interleave(
      [&](long n) {
        double sum = 0;
        for (long i = 0; i < n; ++i) {
          NextX(ourX);
          sum += mparse_u::EvaluateFormula(ours[io], status);
          if (++io == ours.size()) io = 0;
        }
        sink += sum;
      },
      [&](long n) {
        mparse_u::SetFormulaCache(mparse_u::FormulaCache::Off);
        double sum = 0;
        for (long i = 0; i < n; ++i) {
          NextX(ourX);
          sum += mparse_u::EvaluateFormula(ours[io], status);
          if (++io == ours.size()) io = 0;
        }
        sink += sum;
        mparse_u::SetFormulaCache(mparse_u::FormulaCache::On);
      });
  std::printf("  (first call with the table on / off: %s)\n", bench::TimeRatio(keeping).c_str());
  bench::Report(std::string("formula ") + e.name + " first call of a text",
                bench::Time(first.projectSeconds),
                bench::Time(first.peerSeconds) + " (muparser SetExpr + Eval)",
                bench::SpeedUp(first), ">= 80x faster", 1 / first.ratio >= 80);
}

}  // namespace

int main() {
  for (const Expr& e : kExprs) Measure(e);
  if (sink == 12345.678) std::printf(" ");
  return 0;
}
