/*
 * Guards the degree functions against arguments without a usable result, failing the command
 * instead of passing on NaN or infinity.
 */
#include "mathscript/core/tedit_u_degrees.h"

#include "formula/mparse_u_degrees.h"
#include "mathscript/core/tedit_u_failure.h"

#include <cfloat>
#include <cmath>

namespace tedit_u {

using mparse_u::degrees::kRadiansPerDegree;

// The evaluator's own reduction, so that a script command and a formula give the same digits.
long double SinDegrees(long double degrees) {
  if (!std::isfinite(degrees)) FailCommand();
  return mparse_u::degrees::SinDegrees(degrees);
}

long double CosDegrees(long double degrees) {
  if (!std::isfinite(degrees)) FailCommand();
  return mparse_u::degrees::CosDegrees(degrees);
}

long double ArcTanDegrees(long double x) { return std::atan(x) / kRadiansPerDegree; }

long double ArcCosDegrees(long double x) {
  // Written as a negation so that NaN, for which both comparisons are false, fails too.
  if (!(x >= -1 && x <= 1)) FailCommand();
  // The whole-degree results are returned directly, so no rounding from the division by
  // kRadiansPerDegree can touch them.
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
  // The size is compared while still in long double, before the narrowing could leave the double
  // range.
  if (!std::isfinite(v) || std::fabs(v) > DBL_MAX) FailCommand();
  return double(v);
}

}  // namespace tedit_u
