// Prime factorisation and the quadratic equation of the calculator unit.

#include "formula/zunkal_u_routines.h"
#include "formula/zunkal_u_busy.h"

#include <cmath>

namespace zunkal_u {

namespace {

// Divides every factor p out of n, appending it to the list; false when the list is full.
bool DivideOut(double& n, double p, CalcNumberList& list, int& count) {
  while (n - std::floor(n / p) * p == 0 && n > 1) {
    if (count == kMaxListItems) return false;
    list[size_t(++count)] = p;
    n = std::floor(n / p);
  }
  return true;
}

bool AllFinite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

int CalcPrimeFactors(CalcNumberList& list, double x) {
  Lists.CalcError = false;
  if (!std::isfinite(x)) {
    Lists.CalcError = true;
    return 0;
  }
  int count = 0;
  double n = std::fabs(x);
  const double limit = n / 2;
  if (!DivideOut(n, 2, list, count)) {
    Lists.CalcError = true;
    return 0;
  }
  platform::keys::InputHold hold;
  // The trial divisors go on to half the number even after it is used up, as the factors of a
  // number are only known complete there; Esc ends it early.
  for (double p = 3; p <= limit; p += 2) {
    if (EscPressed() || !DivideOut(n, p, list, count)) {
      Lists.CalcError = true;
      return 0;
    }
  }
  if (count == 0) {
    list[1] = x;
    count = 1;
  }
  return count;
}

void CalcSolveQuadratic(QString& text, double a, double b, double c) {
  if (a == 0 && b == 0) {
    Lists.CalcError = true;
    return;
  }
  if (a == 0) {
    const double x = -c / b;
    if (!AllFinite({x})) {
      Lists.CalcError = true;
      return;
    }
    text = QStringLiteral("x = ") + FormatNumber(x) + QStringLiteral(", y = ") + FormatNumber(x);
    return;
  }
  const double d = b * b - 4 * a * c;
  if (!AllFinite({d})) {
    Lists.CalcError = true;
    return;
  }
  if (d == 0) {
    const double x = -b / 2 / a;
    if (!AllFinite({x})) {
      Lists.CalcError = true;
      return;
    }
    text = QStringLiteral("x = ") + FormatNumber(x) + QStringLiteral(", y = ") + FormatNumber(x);
  } else if (d > 0) {
    const double x1 = (std::sqrt(d) - b) / 2 / a;
    const double x2 = (-b - std::sqrt(d)) / 2 / a;
    if (!AllFinite({x1, x2})) {
      Lists.CalcError = true;
      return;
    }
    text = QStringLiteral(" x = ") + FormatNumber(x1) + QStringLiteral(", y = ") + FormatNumber(x2);
  } else {
    const double re = -b / 2 / a;
    const double im = std::sqrt(-d) / 2 / a;
    if (!AllFinite({re, im})) {
      Lists.CalcError = true;
      return;
    }
    text = QStringLiteral("z = ") + FormatNumber(re) + QStringLiteral(" +/- i*") + FormatNumber(im);
  }
}

}  // namespace zunkal_u
