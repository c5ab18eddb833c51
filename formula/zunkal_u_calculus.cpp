// Functions in x: sampling, derivatives, Simpson's rule, the Gauss integral and the bisection
// search for zeros. f is sampled through the variable X. Each routine takes the rules of its
// caller (the calculator's or the math scripts'), so the calculation itself exists once.

#include "formula/mparse_u.h"
#include "formula/zunkal_u_busy.h"
#include "formula/zunkal_u_routines.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zunkal_u {

namespace {

constexpr double kProbeStep = 1E-6;  // the probes around x before a derivative
constexpr double kDerivativeStep = 0.001;
constexpr double kDerivativeDivisor = 0.012;  // 12 steps
constexpr double kFailedDerivative = 1E18;
constexpr int kMaxDerivativeOrder = 2;
constexpr int kSimpsonIntervals = 1000;
constexpr double kZeroTolerance = 1E-8;

// The n-th derivative, n >= 1, with the error of any of its samples kept in `failed`.
double Derivative(const SamplingRules& rules, const QString& f, int n, double x, bool& failed) {
  if (n < 1) {
    double v = EvalAt(rules, f, x);
    failed = failed || *rules.error;
    return v;
  }
  for (double probe : {x - kProbeStep, x, x + kProbeStep}) {
    EvalAt(rules, f, probe);
    if (*rules.error) {
      failed = true;
      return kFailedDerivative;
    }
  }
  const double h = kDerivativeStep;
  const double d = (Derivative(rules, f, n - 1, x - 2 * h, failed) -
                    8 * Derivative(rules, f, n - 1, x - h, failed) +
                    8 * Derivative(rules, f, n - 1, x + h, failed) -
                    Derivative(rules, f, n - 1, x + 2 * h, failed)) /
                   kDerivativeDivisor;
  return failed || !std::isfinite(d) ? kFailedDerivative : d;
}

}  // namespace

double EvalAt(const SamplingRules& rules, const QString& f, double x) {
  *rules.error = false;
  mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf('X'))] = x;
  double v = mparse_u::EvaluateFormula(f, mparse_u::ParseStatus);
  v = std::clamp(v, -rules.clamp, rules.clamp);
  if (mparse_u::ParseStatus < 1 || mparse_u::ParseStatus > 3) {
    *rules.error = true;
    v = 0;
  }
  return v;
}

double DerivativeAt(const SamplingRules& rules, const QString& f, int n, double x) {
  if (n > kMaxDerivativeOrder) {
    *rules.error = true;
    return kFailedDerivative;
  }
  bool failed = false;
  double d = Derivative(rules, f, n, x, failed);
  *rules.error = failed;
  return failed ? (n < 1 ? 0 : kFailedDerivative) : d;
}

double SimpsonOf(const SamplingRules& rules, const Integrand& g, double a, double b) {
  const double h = (b - a) / kSimpsonIntervals;
  if (!std::isfinite(h)) {
    *rules.error = true;
    return 0;
  }
  bool failed = false;
  // The rule cannot integrate across a sign change: neighbouring samples of opposite signs, and
  // also a sign change through samples that are exactly zero (x over [-1, 1] meets 0 itself).
  // A zero sample alone (x^2 touching the axis) is no sign change.
  double lastNonZero = 0;
  const auto changesSign = [&lastNonZero](double v) {
    if (v == 0) return false;
    const bool change = lastNonZero * v < 0;
    lastNonZero = v;
    return change;
  };
  const double fa = g(a, failed);
  const double fb = g(b, failed);
  changesSign(fa);
  double sum = fa + fb;
  for (int i = 1; i < kSimpsonIntervals && !failed; ++i) {
    const double xi = a + i * h;
    const double y = g(xi, failed);
    const double before = g(xi - h, failed);
    failed = failed || y * before < 0 || changesSign(before) || changesSign(y);
    sum += (i % 2 == 1 ? 4 : 2) * y;
  }
  failed = failed || changesSign(fb);
  const double result = sum * h / 3;
  failed = failed || !std::isfinite(result);
  *rules.error = failed;
  return failed ? 0 : result;
}

double IntegralSimpson(const SamplingRules& rules, const QString& f, double a, double b) {
  return SimpsonOf(
      rules,
      [&](double x, bool& failed) {
        const double v = EvalAt(rules, f, x);
        failed = failed || *rules.error;
        return v;
      },
      a, b);
}

double GaussIntegral(const SamplingRules& rules, double x) {
  return std::fabs(IntegralSimpson(rules, QStringLiteral("EXP(-X*X/2) / SQRT(2*PI)"), 0, x));
}

ZeroSearch FindZero(const SamplingRules& rules, const QString& f, int n, double a, double b) {
  std::optional<BusyCursor> busy;
  if (rules.cursor == SearchCursor::Busy) busy.emplace();
  platform::keys::InputHold hold;
  double l = a, r = b;
  int step = 0;
  for (; step < rules.maxSteps; ++step) {
    *rules.error = false;
    if (EscPressed()) {
      *rules.error = true;
      return {0, SearchEnd::Aborted, step};
    }
    const double fl = DerivativeAt(rules, f, n, l);
    if (std::fabs(fl) < kZeroTolerance && !*rules.error) return {l, SearchEnd::Found, step};
    const double m = (l + r) / 2;
    if (m == l || m == r || !std::isfinite(m)) break;  // no double left between the ends
    const double fm = DerivativeAt(rules, f, n, m);
    const bool failed = *rules.error;
    if (fl * fm > 0 || failed)
      l = m;
    else
      r = m;
    if (std::fabs(fm) < kZeroTolerance && !failed) return {m, SearchEnd::Found, step + 1};
  }
  *rules.error = true;
  return {0, SearchEnd::Failed, step};
}

SamplingRules CalcRules() {
  return {CalcClamp, &Lists.CalcError, SearchCursor::Busy, kMaxZeroSteps};
}

double CalcEvalAt(const QString& f, double x) { return EvalAt(CalcRules(), f, x); }

double CalcDerivative(const QString& f, int n, double x) {
  return DerivativeAt(CalcRules(), f, n, x);
}

double CalcIntegralSimpson(const QString& f, double a, double b) {
  return IntegralSimpson(CalcRules(), f, a, b);
}

double CalcGaussIntegral(double x) { return GaussIntegral(CalcRules(), x); }

double CalcFindZero(const QString& f, int n, double a, double b) {
  return FindZero(CalcRules(), f, n, a, b).x;
}

}  // namespace zunkal_u
