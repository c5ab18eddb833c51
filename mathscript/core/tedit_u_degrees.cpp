#include "mathscript/core/tedit_u_degrees.h"

#include "mathscript/core/tedit_u_failure.h"

#include <cfloat>
#include <cmath>

namespace tedit_u {

namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr long double kRadiansPerDegree = kPi / 180;

struct Quadrant {
  int turn;             // whole quarter turns, 0..3
  long double radians;  // the rest, within 45 degrees
};

Quadrant Reduce(long double degrees) {
  long double d = std::fmod(degrees, 360.0L);  // exact
  if (d < 0) d += 360;
  const long double q = std::nearbyint(d / 90);  // 0..4
  const int turn = int(q) % 4;
  return {turn, (d - 90 * q) * kRadiansPerDegree};
}

}  // namespace

long double SinDegrees(long double degrees) {
  if (!std::isfinite(degrees)) FailCommand();
  const Quadrant a = Reduce(degrees);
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

long double CosDegrees(long double degrees) {
  if (!std::isfinite(degrees)) FailCommand();
  const Quadrant a = Reduce(degrees);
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

long double ArcTanDegrees(long double x) { return std::atan(x) / kRadiansPerDegree; }

long double ArcCosDegrees(long double x) {
  if (!(x >= -1 && x <= 1)) FailCommand();
  if (x == 1) return 0;
  if (x == -1) return 180;
  if (x == 0) return 90;
  return std::acos(x) / kRadiansPerDegree;
}

long double ArcSinDegrees(long double x) {
  if (!(x >= -1 && x <= 1)) FailCommand();
  if (x == 1) return 90;
  if (x == -1) return -90;
  if (x == 0) return 0;
  return std::asin(x) / kRadiansPerDegree;
}

double CheckedToDouble(long double v) {
  if (!std::isfinite(v) || std::fabs(v) > DBL_MAX) FailCommand();
  return double(v);
}

}  // namespace tedit_u
