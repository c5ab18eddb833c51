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

}  // namespace mparse_u::degrees
