/*
 * Ends a command by throwing CommandFailure and checks floating-point results before they are used
 * further.
 */
#include "mathscript/core/tedit_u_failure.h"

#include <cmath>

namespace tedit_u {

void FailCommand() { throw CommandFailure(); }

double Checked(double v) {
  if (!std::isfinite(v)) FailCommand();
  return v;
}

double CheckedDivide(double a, double b) {
  if (b == 0.0) FailCommand();
  return Checked(a / b);
}

}  // namespace tedit_u
