#pragma once
// Complex numbers of the scripts. There is no type of their own: a 2-D point is the number
// x + i*y (point A(3,4) is 3 + 4i), and a polar pair (r, w) is carried in a point as well
// (x = modulus r, y = angle w in degrees). Operands always come from the 2-D point table.
//
// Complex terms (KPX) are split by the shared term splitting (tedit_u_termsplit.h) with the
// operators "+", "-", "*", "/", "^" (weakest first). "^" takes the text to its right as a real
// formula over the script variables (A^(1/3), A^(-1)); its base is the complex term to its
// left. An atom is a single point letter or a decimal number x, which is the number (x, 0).

#include "mathscript/core/tedit_u_values.h"

#include <QString>

#include <array>
#include <optional>

namespace tedit_u {

using PointTable2D = std::array<Point2D, kPointTableSize>;

enum class ComplexOpCode {
  Add = 1,    // A + B
  Subtract,   // A - B
  Multiply,   // A * B
  Divide,     // A / B
  Power,      // A ^ k, k real: the principal value only ((-8)^(1/3) is 1 + 1.73i)
  ToPolar,    // A to (r, w)
  FromPolar,  // (r, w) = A to x + i*y; a negative r is used as it is
};

// The result of op on a and b (k is the exponent of Power). Nothing for Divide by zero.
// Any other floating-point failure (0 to a negative power, an overflow) fails the command.
std::optional<Point2D> ComplexOp(Point2D a, Point2D b, ComplexOpCode op, double k);

// The polar angle of (x, y) in degrees, in [0, 360). Exact tests with 0, the later rule
// overriding: x = 0 gives 90 for y > 0 and 270 otherwise; y = 0 gives 0 for x > 0 and 180
// otherwise (so the origin gets 180); otherwise arctan(y / x), plus 180 for x < 0 and plus 360
// for x > 0, y < 0.
double PolarAngle(double x, double y);

// An angle reduced by whole turns toward zero: w - 360 * Trunc(w / 360), so a negative angle
// stays in (-360, 0].
double ReduceTurns(double w);

// The value of a complex term (KPX); nothing when any part of it fails: an atom that is
// neither a point letter nor a number, an empty part, a zero divisor, an arithmetic failure,
// or an exponent formula that does not evaluate.
std::optional<Point2D> EvalComplexExpr(const QString& term, const PointTable2D& points);
// The same for a term that PrepareSignedTerm has prepared already.
std::optional<Point2D> EvalComplexTerm(const QString& prepared, const PointTable2D& points);

}  // namespace tedit_u
