#pragma once
// Functions of x in the scripts: a function is a formula text in X for the evaluator, its
// argument passed in the variable X. Sampling, derivatives, Simpson integrals, the arc integrals
// of FunTex1, the Gauss integral and the two searches. The calculation itself is the
// calculator's (zunkal_u); the scripts call it with their own rules: sampled values bounded by
// ValueClamp, failures in Run.ScriptError, no busy cursor, searches of at most
// kMaxSearchHalvings halvings.

#include "formula/zunkal_u_routines.h"
#include "mathscript/core/tedit_u_values.h"

#include <QString>

namespace tedit_u {

// The bound of every sampled function value.
inline constexpr double ValueClamp = 1E16;
// A search gives up after this many halvings (or when its interval no longer shrinks).
inline constexpr int kMaxSearchHalvings = 200;
// The value a derivative has when it cannot be formed.
inline constexpr double kFailedDerivative = 1E18;

// The message of a search that Esc ended.
inline const QString SearchAbortedText = QStringLiteral("Prozess abgebrochen !");

// The scripts' rules for the calculator's routines.
zunkal_u::SamplingRules ScriptRules();

// Run.ScriptError := false; X := x; the value of f clamped to +-ValueClamp. A failure of f sets
// Run.ScriptError and gives 0.
double EvalFunctionAt(const QString& f, double x);
// (f(x - 0.002) - 8 f(x - 0.001) + 8 f(x + 0.001) - f(x + 0.002)) / 0.012 without probes;
// Run.ScriptError as the last of the four samples left it.
double FirstDerivative(const QString& f, double x);
// The n-th derivative (0..2) after probes around x; kFailedDerivative and Run.ScriptError when
// any sample fails.
double NthDerivative(const QString& f, int n, double x);
// Simpson's rule with 1000 intervals; Run.ScriptError and 0 when a sample fails or f changes its
// sign between neighbouring samples.
double SimpsonIntegral(const QString& f, double a, double b);
// Simpson integrals over [a, b] of the function in FunTex1 with s(x) = sqrt(1 + f'(x)^2): the
// arc length (s), its moment about the y axis (x s) and about the x axis (f s). The rules of
// SimpsonIntegral: a sign change of the integrand fails.
double ArcLengthIntegral(double a, double b);
double ArcMomentXIntegral(double a, double b);
double ArcMomentYIntegral(double a, double b);
// The area under the standard normal density between 0 and z, positive for either sign.
double GaussCdf(double z);
// A zero of the n-th derivative of f on [a, b] by bisection, polling Esc; the end tells found,
// aborted with Esc, or failed (no sign change found within kMaxSearchHalvings halvings).
zunkal_u::ZeroSearch FindZeroBisection(const QString& f, int n, double a, double b);
// The touching point T on [c, d] of a tangent to f through P(a, b), by bisection of the
// residual f'(x) a + f(x) - f'(x) x - b until it is below 1E-9. Aborted on Esc (T = (0, 0));
// failed when f or f' cannot be formed (T at that place) or after kMaxSearchHalvings halvings
// or when the interval no longer shrinks. Run.ScriptError is set unless found.
// The result's x is T.x.
zunkal_u::ZeroSearch FindTangentPoint(const QString& f, Point2D& t, double c, double d, double a,
                                      double b);

// Keeps a variable's value across a routine that samples a function through it.
class KeepVariable {
 public:
  explicit KeepVariable(char letter);
  ~KeepVariable() { var_ = saved_; }
  KeepVariable(const KeepVariable&) = delete;
  KeepVariable& operator=(const KeepVariable&) = delete;

 private:
  double& var_;
  double saved_;
};

// A formula built from script items can be evaluated only up to the evaluator's length; a
// longer one is reported (ReportEvalError) rather than cut. True when it fits.
bool FormulaFits(const QString& formula);

}  // namespace tedit_u
