// The scalar commands: random numbers, the number of decimals, rounding, digits, extremes,
// the absolute value, evaluating a term, the page mark, the function-set index and the font
// hint.

#include "formula/mparse_u.h"
#include "formula/zunkal_u_routines.h"
#include "mathscript/core/tedit_u_commands.h"
#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_textops.h"
#include "platform/text.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

namespace tedit_u {

namespace {

using platform::text::RoundHalfEven;

constexpr int kMaxDecimals = 14;

// A small generator seeded from the clock at every ZUF (splitmix64): reseeding a large one for
// each draw would cost more than the rest of the line.
class ClockRandom {
 public:
  using result_type = uint64_t;
  ClockRandom()
      : state_(uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) ^
               (++draws_ * 0x9E3779B97F4A7C15ull)) {}
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return ~result_type(0); }
  result_type operator()() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

 private:
  static inline uint64_t draws_ = 0;  // two draws within one clock tick still differ
  uint64_t state_;
};

void Zuf(CommandCall& c) {
  const int a = RoundedArg(NumArg(1));
  const int b = RoundedArg(NumArg(2));
  ClockRandom random;
  if (a == 0 && b == 1) {
    const double v = std::uniform_real_distribution<double>(0.0, 1.0)(random);
    return c.results.Add(ValueResult(v));
  }
  int64_t v = 0;
  if (a == -1 && b == 1)
    v = (random() & 1) ? 1 : -1;  // never 0
  else                            // b below a draws from b to a
    v = std::uniform_int_distribution<int64_t>(std::min(a, b), std::max(a, b))(random);
  c.results.Add(ValuePrefix + QString::number(v));
}

void Dez(CommandCall&) {
  const double d = NumArg(1);
  if (!(d >= 0 && d <= kMaxDecimals)) return ReportEvalError();
  zunkal_u::Format.Decimals = int(RoundHalfEven(d));
  zunkal_u::Format.NumWidth = zunkal_u::Format.Decimals + 3;
}

enum class RoundMode { Round, Truncate };

// ROU and CUT: the first item a variable letter (changed in place, no result line) or a
// number (a result line); the second the number of decimals d, 10^|d| as a 32-bit factor.
void RoundTo(CommandCall& c, RoundMode mode) {
  const QString first = Values.ArgStrings[1];
  QString places = Values.ArgStrings[2];
  ScriptSubstituteVars(places);
  ScriptSplitNumberList(places, QChar(','), Values.NumList);
  if (NumListCount() < 1) return ReportEvalError();  // no number of decimals
  const int f = RoundedArg(Checked(std::pow(10.0, std::fabs(NumArg(1)))));
  auto apply = [&](double v) {
    const double scaled = Checked(double(f) * v);
    const std::optional<int64_t> whole = mode == RoundMode::Round
                                             ? platform::text::RoundToInt64(scaled)
                                             : platform::text::TruncToInt64(scaled);
    if (!whole) FailCommand();
    return double(*whole) / f;
  };
  if (!first.isEmpty() && IsScriptLetter(first[0])) {
    const char letter = char(platform::text::UpCase(first[0]).unicode());
    double& var = mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf(letter))];
    var = apply(var);
    return;
  }
  const std::optional<double> a = platform::text::TextToNumber(first);
  if (!a) FailCommand();
  c.results.Add(ValueResult(apply(*a)));
}

void Rou(CommandCall& c) { RoundTo(c, RoundMode::Round); }
void Cut(CommandCall& c) { RoundTo(c, RoundMode::Truncate); }

// The digit of |a| at place n (0 units, 1 tens, -1 tenths), taken modulo 10 so that a value
// that rounds up at the place (9.9996 at place 0) gives 0, not 10.
void Zzf(CommandCall& c) {
  const double q = CheckedDivide(std::fabs(NumArg(1)), Checked(std::pow(10.0, NumArg(2) + 1)));
  const double t = RoundHalfEven(1000 * (q - std::trunc(q))) / 1000;
  const int digit = int(std::trunc(10 * t)) % 10;
  c.results.Add(ValueResult(digit));
}

// The number of places before the units: 1234 gives 3.
void Hzf(CommandCall& c) {
  int p = 0;
  for (double v = std::fabs(NumArg(1)); v >= 10; v /= 10) ++p;
  c.results.Add(ValuePrefix + QString::number(p));
}

enum class Extreme { Min = 1, Max = 2 };

double MinMaxOfList(Extreme mode, int n, const TNumArray& list) {
  double lo = list[1], hi = list[1];
  for (int i = 1; i <= n; ++i) {
    lo = std::min(lo, list[size_t(i)]);
    hi = std::max(hi, list[size_t(i)]);
  }
  return mode == Extreme::Min ? lo : hi;
}

void Min(CommandCall& c) {
  c.results.Add(ValueResult(MinMaxOfList(Extreme::Min, c.count, Values.NumList)));
}
void Max(CommandCall& c) {
  c.results.Add(ValueResult(MinMaxOfList(Extreme::Max, c.count, Values.NumList)));
}
void Abs(CommandCall& c) { c.results.Add(ValueResult(std::fabs(NumArg(1)))); }

// KAL: the term evaluated ("FUNTEX1" and "FUNTEX2" stand for the formula texts). A term that
// does not evaluate is reported outside a run and writes nothing; inside a run it sets
// ScriptError and still writes its "z = " line.
void Kal(CommandCall& c) {
  QString term = c.args;
  ScriptReplaceText(term, QStringLiteral("FUNTEX1"), platform::text::UpperCase(Run.FunTex1),
                    LetterCase::Match);
  ScriptReplaceText(term, QStringLiteral("FUNTEX2"), platform::text::UpperCase(Run.FunTex2),
                    LetterCase::Match);
  int status = 0;
  const double value = mparse_u::EvaluateFormula(term, status);
  if (status < mparse_u::kStatusNumber || status >= mparse_u::kStatusMathError) {
    if (!Run.ScriptRunning) return ReportEvalError();
    Run.ScriptError = true;
  }
  c.results.Add(ValueResult(value));
}

void Ind(CommandCall& c) { c.results.Add(ValuePrefix + QString::number(Run.FunCycleIndex)); }

void Pag(CommandCall&) {}  // marks a page for the run loop

void Mld(CommandCall&) {
  ScriptMessage(
      QStringLiteral("Wenn keine Anzeige von Mathematiksymbolen,\r"
                     "dann den Zeichensatz \"linedraw.ttf\" nach  \r"
                     "C:\\WINDOWS\\FONT kopieren und installieren."));
}

}  // namespace

CommandFamily ScalarCommands() {
  static constexpr CommandRow kRows[] = {
      {"PAG", ArgPattern::None, Exactly(0), Exactly(0), Pag},
      {"IND", ArgPattern::None, Exactly(0), Exactly(0), Ind},
      {"ZUF", ArgPattern::Numbers, Exactly(2), Exactly(2), Zuf},
      {"DEZ", ArgPattern::Numbers, Exactly(1), Exactly(1), Dez},
      {"ROU", ArgPattern::Texts, Exactly(2), Exactly(2), Rou},
      {"CUT", ArgPattern::Texts, Exactly(2), Exactly(2), Cut},
      {"ZZF", ArgPattern::Numbers, Exactly(2), Exactly(2), Zzf},
      {"HZF", ArgPattern::Numbers, Exactly(1), Exactly(1), Hzf},
      {"MIN", ArgPattern::Numbers, AtLeast(2), AtLeast(2), Min},
      {"MAX", ArgPattern::Numbers, AtLeast(2), AtLeast(2), Max},
      {"ABS", ArgPattern::Numbers, Exactly(1), Exactly(1), Abs},
      {"KAL", ArgPattern::Raw, Exactly(0), Exactly(0), Kal},
      {"MLD", ArgPattern::None, Exactly(0), Exactly(0), Mld},
  };
  return kRows;
}

}  // namespace tedit_u
