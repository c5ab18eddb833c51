// Functions of x in the scripts (see tedit_u_functions.h).

#include "mathscript/core/tedit_u_functions.h"

#include "formula/mparse_u.h"
#include "formula/zunkal_u_busy.h"
#include "mathscript/core/tedit_u_run.h"

#include <cmath>

namespace tedit_u {

namespace {

constexpr double kTangentTolerance = 1E-9;

// s(x) = sqrt(1 + f'(x)^2) of FunTex1; failed when f' cannot be formed.
double ArcFactor(double x, bool& failed) {
  const double d1 = NthDerivative(Run.FunTex1, 1, x);
  // Added to the flag rather than assigned, so that a failure already reported by the weight is
  // not lost.
  failed = failed || Run.ScriptError;
  return std::sqrt(1 + d1 * d1);
}

double ArcIntegral(double a, double b, double (*weight)(double x, bool& failed)) {
  return zunkal_u::SimpsonOf(
      ScriptRules(),
      [weight](double x, bool& failed) {
        // The weight runs before ArcFactor, whose own samples overwrite Run.ScriptError; a weight
        // therefore has to put its failure into failed before it returns.
        const double w = weight(x, failed);
        return w * ArcFactor(x, failed);
      },
      a, b);
}

// The residual of the tangent at x through P(a, b), with f(x) in fx; failed when f or f'
// cannot be formed.
double TangentResidual(const QString& f, double x, double a, double b, double& fx, bool& failed) {
  fx = NthDerivative(f, 0, x);
  failed = Run.ScriptError;
  if (failed) return 0;
  const double k = NthDerivative(f, 1, x);
  failed = Run.ScriptError;
  // The height of the tangent at a, minus b. For f = x^2 and P(0, -1) the place x = 1 has k = 2
  // and gives 0 + (1 - 2) + 1 = 0, so the tangent there passes through P.
  return k * a + (fx - k * x) - b;
}

}  // namespace

zunkal_u::SamplingRules ScriptRules() {
  // The rules carry the address of Run.ScriptError, so the calculator's routines report straight
  // into the script's flag.
  return {ValueClamp, &Run.ScriptError, zunkal_u::SearchCursor::Unchanged, kMaxSearchHalvings};
}

double EvalFunctionAt(const QString& f, double x) { return zunkal_u::EvalAt(ScriptRules(), f, x); }

double FirstDerivative(const QString& f, double x) {
  constexpr double h = 0.001;
  const double a = EvalFunctionAt(f, x - 2 * h);
  const double b = EvalFunctionAt(f, x - h);
  const double c = EvalFunctionAt(f, x + h);
  const double e = EvalFunctionAt(f, x + 2 * h);
  // The divisor is 12 * h and must change with it. For f = x at 0 the sum is -0.002 + 0.008 +
  // 0.008 - 0.002 = 0.012, which gives the slope 1.
  return (a - 8 * b + 8 * c - e) / 0.012;
}

double NthDerivative(const QString& f, int n, double x) {
  return zunkal_u::DerivativeAt(ScriptRules(), f, n, x);
}

double SimpsonIntegral(const QString& f, double a, double b) {
  return zunkal_u::IntegralSimpson(ScriptRules(), f, a, b);
}

double ArcLengthIntegral(double a, double b) {
  return ArcIntegral(a, b, [](double, bool&) { return 1.0; });
}

double ArcMomentXIntegral(double a, double b) {
  return ArcIntegral(a, b, [](double x, bool&) { return x; });
}

double ArcMomentYIntegral(double a, double b) {
  return ArcIntegral(a, b, [](double x, bool& failed) {
    const double fx = NthDerivative(Run.FunTex1, 0, x);
    failed = failed || Run.ScriptError;
    return fx;
  });
}

double GaussCdf(double z) { return zunkal_u::GaussIntegral(ScriptRules(), z); }

zunkal_u::ZeroSearch FindZeroBisection(const QString& f, int n, double a, double b) {
  return zunkal_u::FindZero(ScriptRules(), f, n, a, b);
}

zunkal_u::ZeroSearch FindTangentPoint(const QString& f, Point2D& t, double c, double d, double a,
                                      double b) {
  using zunkal_u::SearchEnd;
  platform::keys::InputHold hold;
  // Only midpoints are formed from the ends, so c may also be larger than d.
  double l = c, r = d;
  Run.ScriptError = false;
  t = {0, 0};
  int step = 0;
  for (; step < kMaxSearchHalvings; ++step) {
    if (zunkal_u::EscPressed()) {
      Run.ScriptError = true;
      t = {0, 0};
      return {0, SearchEnd::Aborted, step};
    }
    double fl = 0, fm = 0;
    bool failed = false;
    const double rl = TangentResidual(f, l, a, b, fl, failed);
    if (failed) {
      t = {l, fl};
      Run.ScriptError = true;
      return {l, SearchEnd::Failed, step};
    }
    const double m = (l + r) / 2;
    // Also ends the search when l + r overflows.
    if (m == l || m == r || !std::isfinite(m)) break;  // no double left between the ends
    const double rm = TangentResidual(f, m, a, b, fm, failed);
    if (failed) {
      t = {m, fm};
      Run.ScriptError = true;
      return {m, SearchEnd::Failed, step + 1};
    }
    // The residual at d is not computed: without a sign change l simply moves towards d until the
    // halvings or the doubles run out. A residual of 0 at l makes the product 0 and draws r
    // towards l.
    if (rl * rm <= 0)
      r = m;
    else
      l = m;
    if (std::fabs(rm) < kTangentTolerance) {
      t = {m, fm};
      return {m, SearchEnd::Found, step + 1};
    }
  }
  // Reached without a touching point, so t is still (0, 0) and the returned x is 0.
  Run.ScriptError = true;
  return {t.x, SearchEnd::Failed, step};
}

// var_ refers to the evaluator's own variable and is initialised before saved_, which copies its
// value. The destructor writes it back even when a CommandFailure passes through.
KeepVariable::KeepVariable(char letter)
    : var_(mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf(letter))]), saved_(var_) {}

bool FormulaFits(const QString& formula) {
  QString prepared;
  // Only the success of the preparation counts; the prepared text is dropped.
  return mparse_u::NormalizeFormula(formula, prepared);
}

}  // namespace tedit_u
