// Values of the formula evaluator's reductions: the arithmetic operators, the power and the
// function table. Everything is computed in long double and rounded to double once, so that
// SIN(30) is exactly 0.5, ASIN(0.5) exactly 30 and 10^2 exactly 100. Floating-point failures
// are never passed on as infinity or NaN: they set MathError and give 0.

#include "formula/mparse_u_state.h"

#include <cmath>
#include <limits>

namespace mparse_u {

namespace {

// Computes the value of one function into r; false on a domain error or a limit.
using FormulaFunction = bool (*)(long double x, long double& r);

constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr long double kTiny = 1E-12L;

long double ToDegrees(long double radians) { return radians * 180.0L / kPi; }

// Sine and cosine of an angle in degrees. The angle is brought to [-45, 45] degrees by whole
// quarter turns first, which is exact in degrees and keeps the long double functions on their
// most accurate (and fastest) range; so SIN(180) and COS(90) are exactly 0.
struct Quadrant {
  int turn;            // quarter turns, 0..3
  long double radians;  // the rest, in [-pi/4, pi/4]
};
Quadrant ReduceDegrees(long double degrees) {
  const long double d = std::fmod(degrees, 360.0L);  // exact, in (-360, 360)
  const int q = int(d / 90.0L + (d < 0 ? -0.5L : 0.5L));  // nearest quarter turn, -4..4
  return {(q % 4 + 4) % 4, (d - 90.0L * q) * kPi / 180.0L};
}
long double SinDegrees(long double degrees) {
  const Quadrant a = ReduceDegrees(degrees);
  switch (a.turn) {
    case 1: return std::cos(a.radians);
    case 2: return -std::sin(a.radians);
    case 3: return -std::cos(a.radians);
    default: return std::sin(a.radians);
  }
}
long double CosDegrees(long double degrees) {
  const Quadrant a = ReduceDegrees(degrees);
  switch (a.turn) {
    case 1: return -std::sin(a.radians);
    case 2: return -std::cos(a.radians);
    case 3: return std::sin(a.radians);
    default: return std::cos(a.radians);
  }
}

bool Deg(long double x, long double& r) { return r = x * 180.0L / kPi, true; }
bool Rad(long double x, long double& r) { return r = kPi * x / 180.0L, true; }
bool Sin(long double x, long double& r) { return r = SinDegrees(x), true; }

bool Cos(long double x, long double& r) {
  r = CosDegrees(x);
  if (std::fabs(r) < kTiny) r = 0;
  return true;
}

bool Tan(long double x, long double& r) {
  const long double c = CosDegrees(x);
  if (std::fabs(c) < kTiny) return false;
  r = SinDegrees(x) / c;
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

// The power is a math error when |e ln b| > 450, that is when b^e lies outside
// [e^-450, e^450]; a whole exponent is tested on its result, which needs no logarithm.
constexpr long double kPowerLimit = 450;
const long double kPowerHigh = std::exp(kPowerLimit);
const long double kPowerLow = std::exp(-kPowerLimit);

// Indexed by FunctionCode.
constexpr FormulaFunction kApply[kFunctionCount] = {
    Deg, Rad, Tan, Asin, Acos, Log, Fak, Abs, Atan, Swi, Cos, Exp, Ln, Round, Sin, Sqrt, Sqr, Trunc,
};

}  // namespace

double ApplyFunction(int code, double x) {
  if (std::fabs(x) < 1E-12) x = 0;
  long double r = 0;
  if (code < 0 || code >= kFunctionCount || !kApply[code](x, r)) {
    MathError = true;
    return 0;
  }
  return Checked(r);
}

// b^e: a negative base needs a whole exponent (its sign by the exponent's parity); 0^0 is 1,
// 0 to a negative power a math error.
double Power(double b, double e) {
  int sign = 1;
  if (b < 0) {
    b = -b;
    sign = -1;
  }
  const bool whole = e == std::trunc(e);
  if (sign == -1) sign = whole ? (std::fmod(e, 2.0) != 0 ? -1 : 1) : 0;
  if (b == 0) {
    if (e == 0) return 1;
    if (e < 0) MathError = true;
    return 0;
  }
  if (sign == 0) {
    MathError = true;
    return 0;
  }
  if (whole && std::fabs(e) <= kMaxSquaringExponent) {
    const long double v = IntegerPower(b, int(e));
    if (!(v >= kPowerLow && v <= kPowerHigh)) {
      MathError = true;
      return 0;
    }
    return Checked(sign * v);
  }
  const long double t = (long double)e * std::log((long double)b);
  if (t < -kPowerLimit || t > kPowerLimit) {
    MathError = true;
    return 0;
  }
  return Checked(sign * std::exp(t));
}

}  // namespace mparse_u
