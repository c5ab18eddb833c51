// Functions in x for the calculator's commands: sampling, derivatives, Simpson's rule, the
// Gauss integral and the bisection search for zeros. f is sampled through the variable X.

#include "formula/mparse_u.h"
#include "formula/zunkal_u_routines.h"
#include "formula/zunkal_u_busy.h"

#include <algorithm>
#include <cmath>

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
double Derivative(const QString& f, int n, double x, bool& failed) {
  if (n < 1) {
    double v = CalcEvalAt(f, x);
    failed = failed || Lists.CalcError;
    return v;
  }
  for (double probe : {x - kProbeStep, x, x + kProbeStep}) {
    CalcEvalAt(f, probe);
    if (Lists.CalcError) {
      failed = true;
      return kFailedDerivative;
    }
  }
  const double h = kDerivativeStep;
  const double d =
      (Derivative(f, n - 1, x - 2 * h, failed) - 8 * Derivative(f, n - 1, x - h, failed) +
       8 * Derivative(f, n - 1, x + h, failed) - Derivative(f, n - 1, x + 2 * h, failed)) /
      kDerivativeDivisor;
  return failed || !std::isfinite(d) ? kFailedDerivative : d;
}

}  // namespace

double CalcEvalAt(const QString& f, double x) {
  Lists.CalcError = false;
  mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf('X'))] = x;
  double v = mparse_u::EvaluateFormula(f, mparse_u::ParseStatus);
  v = std::clamp(v, -CalcClamp, CalcClamp);
  if (mparse_u::ParseStatus < 1 || mparse_u::ParseStatus > 3) {
    Lists.CalcError = true;
    v = 0;
  }
  return v;
}

double CalcDerivative(const QString& f, int n, double x) {
  if (n > kMaxDerivativeOrder) {
    Lists.CalcError = true;
    return kFailedDerivative;
  }
  bool failed = false;
  double d = Derivative(f, n, x, failed);
  Lists.CalcError = failed;
  return failed ? (n < 1 ? 0 : kFailedDerivative) : d;
}

double CalcIntegralSimpson(const QString& f, double a, double b) {
  const double h = (b - a) / kSimpsonIntervals;
  if (!std::isfinite(h)) {
    Lists.CalcError = true;
    return 0;
  }
  double sum = CalcEvalAt(f, a);
  bool failed = Lists.CalcError;
  sum += CalcEvalAt(f, b);
  failed = failed || Lists.CalcError;
  for (int i = 1; i < kSimpsonIntervals && !failed; ++i) {
    const double xi = a + i * h;
    const double y = CalcEvalAt(f, xi);
    failed = Lists.CalcError;
    const double before = CalcEvalAt(f, xi - h);
    // A sign change between neighbouring samples: this rule cannot integrate across it.
    failed = failed || Lists.CalcError || y * before < 0;
    sum += (i % 2 == 1 ? 4 : 2) * y;
  }
  Lists.CalcError = failed;
  return failed ? 0 : sum * h / 3;
}

double CalcGaussIntegral(double x) {
  return std::fabs(CalcIntegralSimpson(QStringLiteral("EXP(-X*X/2) / SQRT(2*PI)"), 0, x));
}

double CalcFindZero(const QString& f, int n, double a, double b) {
  BusyCursor busy;
  platform::keys::InputHold hold;
  double l = a, r = b;
  for (int step = 0; step < kMaxZeroSteps; ++step) {
    Lists.CalcError = false;
    if (EscPressed()) break;
    const double fl = CalcDerivative(f, n, l);
    if (std::fabs(fl) < kZeroTolerance && !Lists.CalcError) return l;
    const double m = (l + r) / 2;
    if (m == l || m == r || !std::isfinite(m)) break;  // no double left between the ends
    const double fm = CalcDerivative(f, n, m);
    const bool failed = Lists.CalcError;
    if (fl * fm > 0 || failed)
      l = m;
    else
      r = m;
    if (std::fabs(fm) < kZeroTolerance && !failed) return m;
  }
  Lists.CalcError = true;
  return 0;
}

}  // namespace zunkal_u
