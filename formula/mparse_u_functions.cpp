// Values of the formula evaluator's reductions: the arithmetic operators, the power and the
// function table. Everything is computed in long double and rounded to double once, so that
// SIN(30) is exactly 0.5, ASIN(0.5) exactly 30 and 10^2 exactly 100. Floating-point failures
// are never passed on as infinity or NaN: they set MathError and give 0.

#include "formula/mparse_u_degrees.h"
#include "formula/mparse_u_state.h"

#include <cmath>
#include <limits>

namespace mparse_u {

namespace {

// The whole computation of a function is one routine: a long double passed to or returned from
// a routine that is not inlined goes through memory in 80-bit form, which costs more than most of
// the functions themselves. Only the library calls (sinl, atanl, ...) take that way.

using namespace degrees;
constexpr long double kTiny = 1E-12L;

[[gnu::always_inline]] inline bool Asin(long double x, long double& r) {
  if (std::fabs(x) > 1) return false;
  if (x == 0)
    r = 0;
  else if (x == 1)
    r = 90;
  else if (x == -1)
    r = -90;
  else
    r = ToDegrees(std::atan(x / std::sqrt(1 - x * x)));
  return true;
}

[[gnu::always_inline]] inline bool Acos(long double x, long double& r) {
  if (std::fabs(x) > 1) return false;
  if (x == 0) {
    r = 90;
  } else if (x == 1) {
    r = 0;
  } else if (x == -1) {
    r = 180;
  } else {
    r = ToDegrees(std::atan(std::sqrt(1 - x * x) / x));
    if (r < 0) r += 180;
  }
  return true;
}

// 1 * 2 * ... * Trunc(x) in a double accumulator; 0 < x < 1 gives 1 and FAK(4.9) is 24.
[[gnu::always_inline]] inline bool Fak(long double x, long double& r) {
  if (x < 0 || x > 150) return false;
  FactorialAcc = 1;
  int n = int(std::trunc(x));
  for (int i = 2; i <= n; ++i) FactorialAcc *= i;
  r = FactorialAcc;
  return true;
}

// Computes the value of one function into r; false on a domain error or a limit.
[[gnu::always_inline]] inline bool Compute(int code, long double x, long double& r) {
  switch (code) {
    case FnDeg:
      r = x * 180.0L / kPi;
      return true;
    case FnRad:
      r = kPi * x / 180.0L;
      return true;
    case FnSin:
      r = SinDegrees(x);
      return true;
    case FnCos:
      r = CosDegrees(x);
      if (std::fabs(r) < kTiny) r = 0;
      return true;
    case FnTan: {
      const long double c = CosDegrees(x);
      if (std::fabs(c) < kTiny) return false;
      r = SinDegrees(x) / c;
      return true;
    }
    case FnAsin:
      return Asin(x, r);
    case FnAcos:
      return Acos(x, r);
    case FnAtan:  // range 0 to below 180: ATAN(-1) is 135
      r = ToDegrees(std::atan(x));
      if (r < 0) r += 180;
      return true;
    case FnLog:
      return x > 0 && (r = std::log10(x), true);
    case FnLn:
      return x > 0 && (r = std::log(x), true);
    case FnExp:
      return x >= -450 && x <= 450 && (r = std::exp(x), true);
    case FnSqrt:
      return x >= 0 && (r = std::sqrt(x), true);
    case FnSqr:
      return x >= -1E150L && x <= 1E150L && (r = x * x, true);
    case FnAbs:
      r = std::fabs(x);
      return true;
    case FnRound:  // halves go to the even neighbour: the default rounding mode of nearbyint
      return x >= -1E18L && x <= 1E18L && (r = std::nearbyint(x), true);
    case FnTrunc:
      return x >= -1E18L && x <= 1E18L && (r = std::trunc(x), true);
    case FnSwi:  // the argument passes unchanged
      r = x;
      return true;
    case FnFak:
      return Fak(x, r);
    default:
      return false;
  }
}

// Rounds to double; a value beyond its range (or not finite) is a math error.
[[gnu::always_inline]] inline double Checked(long double r) {
  if (!(std::fabs(r) <= (long double)std::numeric_limits<double>::max())) {
    MathError = true;
    return 0;
  }
  return double(r);
}

// b^n for a whole n with |n| <= kMaxSquaringExponent, by repeated squaring: exact where the
// result is representable, and far cheaper than exp(n ln b).
[[gnu::always_inline]] inline long double IntegerPower(long double b, int n) {
  bool invert = n < 0;
  unsigned e = unsigned(invert ? -n : n);
  long double result = 1;
  while (e) {
    if (e & 1) result *= b;
    b *= b;
    e >>= 1;
  }
  return invert ? 1 / result : result;
}

// The power is a math error when |e ln b| > 450, that is when b^e lies outside
// [e^-450, e^450]; a whole exponent is tested on its result, which needs no logarithm.
constexpr long double kPowerLimit = 450;
const long double kPowerHigh = std::exp(kPowerLimit);
const long double kPowerLow = std::exp(-kPowerLimit);

}  // namespace

double ApplyFunction(int code, double x) {
  // The sine and cosine rounded to double directly (the same double); a cosine near the limit
  // below which it counts as 0 takes the long way.
  if (code == FnSin) return Sine(x);
  if (std::fabs(x) < 1E-12) x = 0;
  if (code == FnCos) {
    const double c = CosDegreesRounded(x);
    if (std::fabs(c) >= 2E-12) return c;
  }
  long double r = 0;
  if (!Compute(code, x, r)) {
    MathError = true;
    return 0;
  }
  return Checked(r);
}

// b^e: a negative base needs a whole exponent (its sign by the exponent's parity); 0^0 is 1,
// 0 to a negative power a math error.
double Power(double b, double e) {
  const bool whole = e == std::trunc(e);
  // A whole exponent in the range of repeated squaring shows its parity as an integer.
  if (whole && std::fabs(e) <= kMaxSquaringExponent) return PowerWhole(b, int(e));
  int sign = 1;
  if (b < 0) {
    b = -b;
    sign = whole ? (std::fmod(e, 2.0) != 0 ? -1 : 1) : 0;
  }
  if (b == 0) {
    if (e == 0) return 1;
    if (e < 0) MathError = true;
    return 0;
  }
  if (sign == 0) {
    MathError = true;
    return 0;
  }
  const long double t = (long double)e * std::log((long double)b);
  if (t < -kPowerLimit || t > kPowerLimit) {
    MathError = true;
    return 0;
  }
  const long double v = std::exp(t);
  return Checked(sign < 0 ? -v : v);
}

double PowerWhole(double b, int n) {
  int sign = 1;
  if (b < 0) {
    b = -b;
    sign = (n & 1) != 0 ? -1 : 1;
  }
  if (b == 0) {
    if (n == 0) return 1;
    if (n < 0) MathError = true;
    return 0;
  }
  // The square as repeated squaring computes it (1 * b * b), without the loop.
  const long double v = n == 2 ? (long double)b * b : IntegerPower(b, n);
  if (!(v >= kPowerLow && v <= kPowerHigh)) {
    MathError = true;
    return 0;
  }
  return Checked(sign < 0 ? -v : v);
}

}  // namespace mparse_u
