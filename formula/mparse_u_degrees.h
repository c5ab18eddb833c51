#pragma once
// Angles in degrees for the evaluator and the script commands, computed in long double. Sine and
// cosine bring the angle to within 45 degrees of a whole quarter turn first (exact in degrees),
// which keeps the long double functions on their most accurate (and fastest) range; so SIN(180)
// and COS(90) are exactly 0. Everything is inline: a long double passed to or returned from a
// routine that is not inlined goes through memory in 80-bit form, which costs more than most of
// the functions themselves.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace mparse_u::degrees {

constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr long double kRadiansPerDegree = kPi / 180;

[[gnu::always_inline]] inline long double ToDegrees(long double radians) {
  return radians * 180.0L / kPi;
}

struct Quadrant {
  int turn;             // quarter turns, 0..3
  long double radians;  // the rest, in [-pi/4, pi/4]
};
// The whole quarter turns -4..4 in degrees, exact.
constexpr long double kQuarterTurns[9] = {-360, -270, -180, -90, 0, 90, 180, 270, 360};
// An angle d in (-360, 360).
[[gnu::always_inline]] inline Quadrant ReduceWithinTurn(long double d) {
  // The nearest quarter turn q, -4..4, as the truncation of t in (-4.5, 4.5); near a tie either
  // neighbour leaves a rest of 45 degrees. Found by comparisons, which are cheaper than a
  // conversion of a long double to an integer.
  const long double t = d * (1.0L / 90) + (d < 0 ? -0.5L : 0.5L);
  int q = 0;
  if (t >= 1)
    q = t >= 4 ? 4 : t >= 3 ? 3 : t >= 2 ? 2 : 1;
  else if (t <= -1)
    q = t <= -4 ? -4 : t <= -3 ? -3 : t <= -2 ? -2 : -1;
  return {(q % 4 + 4) % 4, (d - kQuarterTurns[q + 4]) * kRadiansPerDegree};
}
[[gnu::always_inline]] inline Quadrant ReduceDegrees(long double degrees) {
  // Exact, in (-360, 360); most angles are there already.
  return ReduceWithinTurn(std::fabs(degrees) < 360 ? degrees : std::fmod(degrees, 360.0L));
}
[[gnu::always_inline]] inline long double SinDegrees(long double degrees) {
  const Quadrant a = ReduceDegrees(degrees);
  switch (a.turn) {
    case 1:
      return std::cos(a.radians);
    case 2:
      return -std::sin(a.radians);
    case 3:
      return -std::cos(a.radians);
    default:
      return std::sin(a.radians);
  }
}
[[gnu::always_inline]] inline long double CosDegrees(long double degrees) {
  const Quadrant a = ReduceDegrees(degrees);
  switch (a.turn) {
    case 1:
      return -std::sin(a.radians);
    case 2:
      return -std::cos(a.radians);
    case 3:
      return std::sin(a.radians);
    default:
      return std::cos(a.radians);
  }
}

// The sine and cosine in double, for the evaluator: the same double as the long double function
// rounded, found without the library call for nearly every angle. A polynomial gives the value of
// the reduced angle to within 2 units in the last place of the library's value; a double that every
// value within 8 units of the polynomial's rounds to is therefore also the rounded library value.
// Where that interval holds a midpoint between two doubles (about 1 angle in 120) the library
// decides.

// sin r = r + r^3 P(r^2) and cos r = 1 + r^2 Q(r^2) for |r| <= pi/4, where P and Q are the
// polynomials of degree 6 and 7 closest to the series in the Chebyshev sense on [0, (pi/4)^2]
// (their distance from it is below 1.2E-20 and 1E-22, a small part of a unit in the last place
// of the result), their coefficients rounded to long double. They are evaluated in Estrin's form
// (pairs first, then the powers z^2 and z^4), which lets the pairs go in parallel.
[[gnu::always_inline]] inline long double SinKernel(long double r) {
  const long double z = r * r;
  const long double z2 = z * z;
  const long double z4 = z2 * z2;
  const long double p = (-0x5555555555555555p-65L + 0x888888888888800bp-70L * z) +
                        z2 * (-0xd00d00d00cc9bed5p-76L + 0x2e3bc74a8c12b5b1p-80L * z) +
                        z4 * ((-0xd7322a0962b05e59p-89L + 0xb090bf85c006a7cfp-96L * z) +
                              z2 * -0xd58bea026f2d957p-100L);
  return r + r * z * p;
}
[[gnu::always_inline]] inline long double CosKernel(long double r) {
  const long double z = r * r;
  const long double z2 = z * z;
  const long double z4 = z2 * z2;
  const long double q = (-0x1p-1L + 0xaaaaaaaaaaaaaaa5p-68L * z) +
                        z2 * (-0xb60b60b60b609c2bp-73L + 0x34034034032b3a21p-77L * z) +
                        z4 * ((-0x93f27dbb3f5c300dp-85L + 0x11eed8d3146e0353p-89L * z) +
                              z2 * (-0xc9c9ea2a9ebc4cffp-100L + 0xd5850212c927b9bp-104L * z));
  return 1 + z * q;
}

// The polynomial's value y rounded to double, when everything within 8 units of the last place of
// y's binade rounds to the same double; false otherwise. The two doubles next to y are 2^11 units
// apart, so the low 11 bits of y's 64-bit significand say how far y lies from the midpoint between
// them (1024 units above the lower one); 8 units or less from it the library decides. Near a power
// of two the units below it are half as wide, which only brings the values there closer to the
// double the power itself rounds to. The double handed back is y's own, the same as that of
// every value within the width when the test holds, so that the result does not wait for the
// test. A value of 0 is left to the library, which knows the sign it has.
[[gnu::always_inline]] inline bool RoundsSafely(long double y, double& rounded) {
  rounded = double(y);
  if constexpr (std::numeric_limits<long double>::digits == 64) {
    uint64_t significand;  // the first 8 bytes of the 80-bit format
    std::memcpy(&significand, &y, sizeof significand);
    return (significand & 0x7ff) - 0x3f8 > 0x10 && significand != 0;
  } else {  // another format: the ends of the interval decide (rounding is monotonic)
    int e = 0;
    std::frexp(y, &e);
    const long double m = std::ldexp(1.0L, e - std::numeric_limits<long double>::digits + 3);
    return double(y - m) == double(y + m) && y != 0;
  }
}
// The sine or cosine of the reduced angle r rounded to double, as above. The polynomials are
// within 2 units of the library's value, in units of its binade, which are at most twice those of
// y's: 8 units of y's cover that.
[[gnu::always_inline]] inline bool KernelRounded(long double r, bool cosine, double& rounded) {
  return RoundsSafely(cosine ? CosKernel(r) : SinKernel(r), rounded);
}

// double(SinDegrees(degrees)) and double(CosDegrees(degrees)), bit for bit.
[[gnu::always_inline]] inline double SinDegreesRounded(long double degrees) {
  const Quadrant a = ReduceDegrees(degrees);
  const bool cosine = a.turn & 1;
  double r;
  if (!KernelRounded(a.radians, cosine, r)) [[unlikely]]
    r = double(cosine ? std::cos(a.radians) : std::sin(a.radians));
  return a.turn >= 2 ? -r : r;
}
// SinDegreesRounded for an angle within a turn, without a call of any routine: false where the
// library would decide.
[[gnu::always_inline]] inline bool SinWithinTurnRounded(long double degrees, double& sine) {
  const Quadrant a = ReduceWithinTurn(degrees);
  double r;
  if (!KernelRounded(a.radians, a.turn & 1, r)) return false;
  sine = a.turn >= 2 ? -r : r;
  return true;
}
[[gnu::always_inline]] inline double CosDegreesRounded(long double degrees) {
  const Quadrant a = ReduceDegrees(degrees);
  const bool sine = a.turn & 1;
  double r;
  if (!KernelRounded(a.radians, !sine, r)) [[unlikely]]
    r = double(sine ? std::sin(a.radians) : std::cos(a.radians));
  return a.turn == 1 || a.turn == 2 ? -r : r;
}

}  // namespace mparse_u::degrees
