#pragma once
// Angles in degrees for the evaluator and the script commands, computed in long double. Sine and
// cosine bring the angle to within 45 degrees of a whole quarter turn first (exact in degrees),
// which keeps the long double functions on their most accurate (and fastest) range; so SIN(180)
// and COS(90) are exactly 0. Everything is inline: a long double passed to or returned from a
// routine that is not inlined goes through memory in 80-bit form, which costs more than most of
// the functions themselves.

#include <cmath>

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
[[gnu::always_inline]] inline Quadrant ReduceDegrees(long double degrees) {
  // Exact, in (-360, 360); most angles are there already.
  const long double d = std::fabs(degrees) < 360 ? degrees : std::fmod(degrees, 360.0L);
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
// the reduced angle to within 2 units in the last place of a long double, and so does the library
// (its documented error is 1); a double that every value within 8 units of the polynomial's
// rounds to is therefore also the rounded library value. Where that interval holds a boundary
// between two doubles (about 3 angles in 100) the library decides.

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

// The polynomial's value y rounded to double, when everything within the width m of it rounds to
// the same double (rounding is monotonic, so the two ends decide); false otherwise. A width of 0
// leaves the value to the library. The double handed back is y's own, the same as the ends' when
// the test holds, so that the result does not wait for the test.
[[gnu::always_inline]] inline bool RoundsSafely(long double y, long double m, double& rounded) {
  rounded = double(y);
  return double(y - m) == double(y + m) && m != 0;
}
// The sine or cosine of the reduced angle r rounded to double, as above, with a width of at least
// 8 units of the value's binade, worked out from r so that it does not wait for the value: the
// sine's value is at most |r| in size, the cosine's lies in [0.7, 1]. The sine of 0 is left to the
// library, which knows the sign it has.
[[gnu::always_inline]] inline bool KernelRounded(long double r, bool cosine, double& rounded) {
  if (cosine) return RoundsSafely(CosKernel(r), 0x1p-60L, rounded);
  return RoundsSafely(SinKernel(r), std::fabs(r) * 0x1p-60L, rounded);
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
[[gnu::always_inline]] inline double CosDegreesRounded(long double degrees) {
  const Quadrant a = ReduceDegrees(degrees);
  const bool sine = a.turn & 1;
  double r;
  if (!KernelRounded(a.radians, !sine, r)) [[unlikely]]
    r = double(sine ? std::sin(a.radians) : std::cos(a.radians));
  return a.turn == 1 || a.turn == 2 ? -r : r;
}

}  // namespace mparse_u::degrees
