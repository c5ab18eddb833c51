// The number-theory commands: remainder, binomial coefficient, the normal distribution,
// divisors and multiples, primes and factors, number bases.

#include "mathscript/core/tedit_u_numbertheory.h"
#include "formula/mparse_u.h"
#include "formula/zunkal_u_busy.h"
#include "formula/zunkal_u_routines.h"
#include "mathscript/core/tedit_u_commands.h"
#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_functions.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_textops.h"
#include "platform/text.h"

#include <cmath>
#include <limits>

namespace tedit_u {

namespace {

using platform::text::RoundHalfEven;

// The width of KOM's and KGV's whole-number results.
constexpr int kWideWhole = 24;

// A base taken as a byte (value modulo 256).
int AsByte(int v) { return ((v % 256) + 256) % 256; }

// Outside a run a zero in either argument brings the error box, so MOD(0,5) is refused there,
// while a run gets 0 for it. A zero divisor fails the command inside a run.
void Mod(CommandCall& c) {
  const int a = RoundedArg(NumArg(1));
  const int b = RoundedArg(NumArg(2));
  if (!Run.ScriptRunning && (a == 0 || b == 0)) return ReportEvalError();
  if (b == 0) FailCommand();
  // The case b = -1 is answered without dividing, because the smallest int % -1 overflows in C++.
  // Example: -7 % 3 gives -1.
  const int r = b == -1 ? 0 : a % b;  // the remainder has the sign of a
  c.results.Add(ValuePrefix + QString::number(r));
}

// m! through the evaluator's factorial; a factorial it refuses (above 150, negative) fails
// the command.
double Factorial(int m) {
  int status = 0;
  const double v =
      mparse_u::EvaluateFormula(QStringLiteral("fak(") + QString::number(m) + QChar(')'), status);
  if (status < mparse_u::kStatusNumber || status >= mparse_u::kStatusMathError) FailCommand();
  return v;
}

// Works through three factorials: KOM(5,2) is 120 / (2 * 6) = 10. An n above 150 therefore fails
// even where the quotient would be small. The test n < k applies only outside a run; inside one,
// the negative n - k makes Factorial fail the command.
void Kom(CommandCall& c) {
  const int n = RoundedArg(NumArg(1));
  const int k = RoundedArg(NumArg(2));
  if (!Run.ScriptRunning && (n == 0 || k == 0 || n < k)) return ReportEvalError();
  const double fn = Factorial(n);
  const double fk = Factorial(k);
  const double fnk = Factorial(n - k);
  const double z = CheckedDivide(fn, Checked(fk * fnk));
  c.results.Add(ValuePrefix + FormatTrimmed(z, kWideWhole, 0));
}

void Gau(CommandCall& c) {
  double f = 0;
  {
    KeepVariable keep('X');  // the integral samples the density through x
    f = GaussCdf(c.number);
    // Checked before anything is added, so a failed integral leaves no result lines from this
    // command.
    if (Run.ScriptError) FailCommand();
  }
  c.results.Add(QStringLiteral("f = ") + FormatResultNumber(f));
  c.results.Add(QStringLiteral("y = exp(-z*z/2)/sqrt(2*pi)"));
}

void Ggt(CommandCall& c) {
  const int64_t a = RoundedArg64(NumArg(1));
  const int64_t b = RoundedArg64(NumArg(2));
  c.results.Add(ValuePrefix + QString::number(Gcd(b, a)));
}

void Kgv(CommandCall& c) {
  const int64_t a = RoundedArg64(NumArg(1));
  const int64_t b = RoundedArg64(NumArg(2));
  c.results.Add(ValuePrefix + FormatTrimmed(Lcm(a, b), kWideWhole, 0));
}

void Pft(CommandCall& c) {
  const int64_t x = RoundedArg64(c.number);
  if (x < 0) FailCommand();
  c.results.Add(ValuePrefix + QString::number(IsPrime(x)));
}

// For 12 the result line ends in "2 * 2 * 3 * 1", the closing 1 taking up the last " * ", while a
// run also gets "2*2*3" in FunTex1. After an abort there is only the message: no result is added
// and FunTex1 keeps its old text.
void Pfz(CommandCall& c) {
  const int64_t x = RoundedArg64(c.number);
  std::vector<int64_t> factors;
  const int n = ScriptPrimeFactors(x, factors);
  if (Run.ScriptError) {
    ScriptMessage(SearchAbortedText);
    return;
  }
  QString line = ValuePrefix;
  QString joined;
  for (int i = 1; i <= n; ++i) {
    const QString f = QString::number(factors[size_t(i - 1)]);
    line += f + QStringLiteral(" * ");
    if (i > 1) joined += QChar('*');
    joined += f;
  }
  c.results.Add(line + QChar('1'));
  if (Run.ScriptRunning) Run.FunTex1 = joined;
}

void Dzn(CommandCall& c) {
  const int a = RoundedArg(NumArg(1));
  // The base wraps before DecToBase checks it: 258 becomes 2, so DZN(5,258) gives "101".
  const int base = AsByte(RoundedArg(NumArg(2)));
  const QString digits = DecToBase(a, base);
  c.results.Add(QStringLiteral("= ") + digits);
  if (Run.ScriptRunning) Run.FunTex1 = digits;
}

// Only the second argument is evaluated as a number, so NumArg(1) is the base here. Inside a run
// the digits come from FunTex1, where DZN leaves its own, and not from the first argument.
void Nzd(CommandCall& c) {
  QString digits = Values.ArgStrings[1];
  QString baseText = Values.ArgStrings[2];
  ScriptSubstituteVars(baseText);
  ScriptSplitNumberList(baseText, QChar(','), Values.NumList);
  if (NumListCount() != 1) return ReportEvalError();
  if (Run.ScriptRunning) digits = platform::text::UpperCase(Run.FunTex1);
  const int64_t v = BaseToDec(digits, AsByte(RoundedArg(NumArg(1))));
  // An upper bound is enough, since BaseToDec returns no negative value.
  if (v > std::numeric_limits<int32_t>::max()) FailCommand();  // the result is a 32-bit number
  c.results.Add(ValuePrefix + QString::number(v));
}

}  // namespace

// Euclid's algorithm: (12, 18) goes to (6, 12), then (0, 6), and returns 6. Two zeros return 0,
// which Lcm relies on to fail.
int64_t Gcd(int64_t a, int64_t b) {
  a = a < 0 ? -a : a;
  b = b < 0 ? -b : b;
  while (a != 0) {
    const int64_t r = b % a;
    b = a;
    a = r;
  }
  return b;
}

double Lcm(int64_t a, int64_t b) {
  const int64_t g = Gcd(a, b);
  // Multiplied as doubles, so the product cannot overflow 64 bits, but large products lose their
  // low digits. Example: 4 and 6 give 24 / 2 = 12.
  const double product = std::fabs(double(a)) * std::fabs(double(b));
  return RoundHalfEven(CheckedDivide(product, double(g)));
}

int IsPrime(int64_t x) {
  // 3 has to be caught here, because the loop below tries the divisor 3 before it tests its bound.
  if (x == 1 || x == 2 || x == 3) return 1;
  if (x <= 0 || x % 2 == 0) return 0;
  int64_t d = 3;
  do {
    if (x % d == 0) return 0;
    d += 2;
  } while (d <= x / d);
  return 1;
}

int ScriptPrimeFactors(int64_t x, std::vector<int64_t>& factors) {
  Run.ScriptError = false;
  factors.clear();
  // Negated as unsigned, so the smallest 64-bit value also has a magnitude.
  uint64_t y = x < 0 ? uint64_t(0) - uint64_t(x) : uint64_t(x);
  // Takes out every power of f at once, so later composite divisors such as 9 find nothing left to
  // divide.
  auto divideOut = [&](uint64_t f) {
    while (y > 1 && y % f == 0) {
      factors.push_back(int64_t(f));
      y /= f;
    }
  };
  divideOut(2);
  platform::keys::InputHold hold;
  // Odd trial divisors while the rest has factors left: once the divisor's square passes the
  // rest, the rest is 1 or its last prime factor.
  for (uint64_t f = 3; y > 1 && f <= y / f; f += 2) {
    if (zunkal_u::EscPressed()) {
      Run.ScriptError = true;
      factors.clear();
      return 0;
    }
    divideOut(f);
  }
  // 12 leaves the rest 3 after 2, 2 and gets it appended here. With no factor found, the next line
  // adds x itself: -7 gives -7, whereas -12 gives 2, 2, 3 without a sign.
  if (y > 1 && !factors.empty()) factors.push_back(int64_t(y));
  if (factors.empty()) factors.push_back(x);
  return int(factors.size());
}

QString DecToBase(int64_t value, int base) {
  Run.ScriptError = false;
  if (base < 2 || base > 36) {
    Run.ScriptError = true;
    return QStringLiteral("0");
  }
  if (value == 0) return QStringLiteral("0");
  QString digits;
  // Remainders arrive lowest digit first, hence prepend: 10 in base 2 gives "1010". Zero would
  // never enter the loop and so returns earlier.
  for (int64_t a = value; a > 0; a /= base) digits.prepend(Digits36[int(a % base)]);
  return digits;
}

int64_t BaseToDec(const QString& digits, int base) {
  Run.ScriptError = false;
  if (base < 2 || base > 36) {
    Run.ScriptError = true;
    return 0;
  }
  int64_t sum = 0;
  const qsizetype len = digits.size();
  for (qsizetype i = 0; i < len; ++i) {
    // p is the digit value plus 1, and 0 for an unknown character. In base 2 the digit 2 has p = 3
    // and is refused.
    const qsizetype p = Digits36.indexOf(platform::text::UpCase(digits[i])) + 1;
    if (p == 0 || p > base) {
      Run.ScriptError = true;
      return 0;
    }
    // The place value is built anew for each digit, even a zero, so enough leading zeros also
    // overflow and fail the command. Example: "1F" in base 16 is 1 * 16 + 15 = 31.
    int64_t place = 1;
    for (qsizetype k = i + 1; k < len; ++k)
      if (__builtin_mul_overflow(place, int64_t(base), &place)) FailCommand();
    int64_t term = 0;
    if (__builtin_mul_overflow(int64_t(p - 1), place, &term) ||
        __builtin_add_overflow(sum, term, &sum))
      FailCommand();
  }
  return sum;
}

CommandFamily NumberTheoryCommands() {
  static constexpr CommandRow kRows[] = {
      {"MOD", ArgPattern::Numbers, Exactly(2), Exactly(2), Mod},
      {"KOM", ArgPattern::Numbers, Exactly(2), Exactly(2), Kom},
      {"GAU", ArgPattern::OneNumber, Exactly(1), Exactly(1), Gau},
      {"GGT", ArgPattern::Numbers, Exactly(2), Exactly(2), Ggt},
      {"KGV", ArgPattern::Numbers, Exactly(2), Exactly(2), Kgv},
      {"PFT", ArgPattern::OneNumber, Exactly(1), Exactly(1), Pft},
      {"PFZ", ArgPattern::OneNumber, Exactly(1), Exactly(1), Pfz},
      {"DZN", ArgPattern::Numbers, Exactly(2), Exactly(2), Dzn},
      {"NZD", ArgPattern::Texts, Exactly(2), Exactly(2), Nzd},
  };
  return kRows;
}

}  // namespace tedit_u
