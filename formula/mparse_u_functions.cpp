// Values of the formula evaluator's reductions: the arithmetic operators, the power and the
// function table. Everything is computed in long double and rounded to double once, so that
// SIN(30) is exactly 0.5, ASIN(0.5) exactly 30 and 10^2 exactly 100. Floating-point failures
// are never passed on as infinity or NaN: they set MathError and give 0.

#include "formula/mparse_u_state.h"

#include <cmath>
#include <limits>

namespace mparse_u {

namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr long double kTiny = 1E-12L;

// Degrees to radians; whole turns are taken off first, which is exact and keeps large angles
// accurate.
long double Radians(long double degrees) { return std::fmod(degrees, 360.0L) * kPi / 180.0L; }
long double ToDegrees(long double radians) { return radians * 180.0L / kPi; }

bool Deg(long double x, long double& r) { return r = x * 180.0L / kPi, true; }
bool Rad(long double x, long double& r) { return r = kPi * x / 180.0L, true; }
bool Sin(long double x, long double& r) { return r = std::sin(Radians(x)), true; }

bool Cos(long double x, long double& r) {
  r = std::cos(Radians(x));
  if (std::fabs(r) < kTiny) r = 0;
  return true;
}

bool Tan(long double x, long double& r) {
  long double c = std::cos(Radians(x));
  if (std::fabs(c) < kTiny) return false;
  r = std::sin(Radians(x)) / c;
  return true;
}

bool Asin(long double x, long double& r) {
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

bool Acos(long double x, long double& r) {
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

// Range 0 to below 180: ATAN(-1) is 135.
bool Atan(long double x, long double& r) {
  r = ToDegrees(std::atan(x));
  if (r < 0) r += 180;
  return true;
}

bool Log(long double x, long double& r) { return x > 0 && (r = std::log10(x), true); }
bool Ln(long double x, long double& r) { return x > 0 && (r = std::log(x), true); }
bool Exp(long double x, long double& r) { return x >= -450 && x <= 450 && (r = std::exp(x), true); }
bool Sqrt(long double x, long double& r) { return x >= 0 && (r = std::sqrt(x), true); }
bool Sqr(long double x, long double& r) { return x >= -1E150L && x <= 1E150L && (r = x * x, true); }
bool Abs(long double x, long double& r) { return r = std::fabs(x), true; }
// Halves go to the even neighbour: the default rounding mode of nearbyint.
bool Round(long double x, long double& r) {
  return x >= -1E18L && x <= 1E18L && (r = std::nearbyint(x), true);
}
bool Trunc(long double x, long double& r) {
  return x >= -1E18L && x <= 1E18L && (r = std::trunc(x), true);
}
// The argument passes unchanged.
bool Swi(long double x, long double& r) { return r = x, true; }

// 1 * 2 * ... * Trunc(x) in a double accumulator; 0 < x < 1 gives 1 and FAK(4.9) is 24.
bool Fak(long double x, long double& r) {
  if (x < 0 || x > 150) return false;
  FactorialAcc = 1;
  int n = int(std::trunc(x));
  for (int i = 2; i <= n; ++i) FactorialAcc *= i;
  r = FactorialAcc;
  return true;
}

// Rounds to double; a value beyond its range (or not finite) is a math error.
double Checked(long double r) {
  if (!(std::fabs(r) <= (long double)std::numeric_limits<double>::max())) {
    MathError = true;
    return 0;
  }
  return double(r);
}

// b^n for a whole n with |n| <= kMaxSquaringExponent, by repeated squaring: exact where the
// result is representable, and far cheaper than exp(n ln b).
constexpr int kMaxSquaringExponent = 64;
long double IntegerPower(long double b, int n) {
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

// e * ln(b) for the range test of a whole exponent: the fast double logarithm is exact enough
// except within a hair of the limit, where the long double one decides.
constexpr long double kPowerLimit = 450;
long double RangeExponent(double b, double e) {
  long double t = (long double)e * std::log(b);
  if (std::fabs(std::fabs(t) - kPowerLimit) < 1E-6L) t = (long double)e * std::log((long double)b);
  return t;
}

}  // namespace

const FunctionEntry kFunctions[] = {
    {"DEG", 3, Deg},    {"RAD", 3, Rad},     {"TAN", 3, Tan},   {"ASIN", 4, Asin},
    {"ACOS", 4, Acos},  {"LOG", 3, Log},     {"FAK", 3, Fak},   {"ABS", 3, Abs},
    {"ATAN", 4, Atan},  {"SWI", 3, Swi},     {"COS", 3, Cos},   {"EXP", 3, Exp},
    {"LN", 2, Ln},      {"ROUND", 5, Round}, {"SIN", 3, Sin},   {"SQRT", 4, Sqrt},
    {"SQR", 3, Sqr},    {"TRUNC", 5, Trunc},
};
const int kFunctionCount = int(sizeof kFunctions / sizeof kFunctions[0]);

double ApplyFunction(int funcIndex, double x) {
  if (std::fabs(x) < 1E-12) x = 0;
  long double r = 0;
  if (funcIndex < 0 || funcIndex >= kFunctionCount || !kFunctions[funcIndex].Apply(x, r)) {
    MathError = true;
    return 0;
  }
  return Checked(r);
}

double Power(double b, double e) {
  int sign = 1;
  if (b < 0) {
    b = -b;
    sign = -1;
  }
  bool whole = e == std::trunc(e);
  if (sign == -1) sign = whole ? (std::fmod(e, 2.0) != 0 ? -1 : 1) : 0;
  if (b == 0) {
    if (e == 0) return 1;
    if (e < 0) MathError = true;
    return 0;
  }
  const bool squaring = whole && std::fabs(e) <= kMaxSquaringExponent;
  long double t = squaring ? RangeExponent(b, e) : (long double)e * std::log((long double)b);
  if (t < -kPowerLimit || t > kPowerLimit || sign == 0) {
    MathError = true;
    return 0;
  }
  return Checked(sign * (squaring ? IntegerPower(b, int(e)) : std::exp(t)));
}

double Add(double a, double b) { return Checked(a + b); }
double Subtract(double a, double b) { return Checked(a - b); }
double Multiply(double a, double b) { return Checked(a * b); }

double Divide(double a, double b) {
  if (b == 0) {
    MathError = true;
    return 0;
  }
  return Checked(a / b);
}

}  // namespace mparse_u
