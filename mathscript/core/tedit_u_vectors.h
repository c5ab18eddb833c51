#pragma once
// Vectors of the scripts: a point is the vector from the origin to it, A(3,1) the plane vector
// (3, 1), A(1,2,3) the space vector (1, 2, 3). The vector commands choose between their plane
// and space formulas by the number of values their arguments gave; the plane formulas are the
// space ones with z = 0, so the routines below work on space vectors and the commands write
// two or three components.
//
// Vector terms (VEK) are split by the shared term splitting (tedit_u_termsplit.h) with the
// operators "+", "-", "*" in the plane and "#", "+", "-", "*" in space ("#" is the cross
// product and binds weakest: A#B+C is A x (B + C)). "*" is the product of a vector and a real
// number, and which side is the number is found with the formula evaluator, whose letters are
// the script variables: left value L; when L <> 0 the right value R; when L <> 0 and R = 0 the
// left side is the number, otherwise the right side. So V*k works for every k <> 0, while k*V
// works only while the vector text read as a formula is 0. An atom is a single point letter.
//
// Equation texts (VGG, VEG, VNG), with two blanks on each side of "=":
//   plane:       a + " * x + " + b + " * y + " + c + " * z  =  " + d
//   plane line:  a + " * x + " + b + " * y  =  " + d
// each number in the shared number format ("1.00 * x + -2.00 * y  =  3.00").

#include "mathscript/core/tedit_u_complex.h"
#include "mathscript/core/tedit_u_values.h"

#include <QString>

#include <array>
#include <optional>
#include <span>

namespace tedit_u {

using PointTable3D = std::array<Point3D, kPointTableSize>;

enum class VectorOpCode {
  Add = 1,   // A + B
  Subtract,  // A - B
  Scale,     // k * A, componentwise
  Cross,     // A x B (space vectors only; the plane routine gives the zero vector)
};

Point2D Vector2DOp(Point2D a, Point2D b, VectorOpCode op, double k);
Point3D Vector3DOp(Point3D a, Point3D b, VectorOpCode op, double k);

// The value of a vector term; nothing when any part fails (an atom that is no point letter, an
// empty part, an arithmetic failure), or when the last formula evaluation made inside this
// term did not give a value (a term without "*" makes none and counts as evaluated).
std::optional<Point2D> EvalVector2DExpr(const QString& term, const PointTable2D& points);
std::optional<Point3D> EvalVector3DExpr(const QString& term, const PointTable3D& points);

// --- vector arithmetic (every failure of a floating-point operation fails the command) --------
double Dot(const Point3D& a, const Point3D& b);
double Length(const Point3D& a);
Point3D Cross(const Point3D& a, const Point3D& b);
// The angle between a and b in degrees (0..180); 0 when |a| * |b| is 0. The cosine is clamped
// to [-1, 1], so parallel vectors give 0 (or 180) when rounding pushes it just past 1.
double AngleDegrees(const Point3D& a, const Point3D& b);
// The area of the parallelogram of a and b, |a| * |b| * sin(angle); 0 when |a| * |b| is 0.
double ParallelogramArea(const Point3D& a, const Point3D& b);
// a / |a|, or the zero vector when |a| is 0.
Point3D UnitVector(const Point3D& a);
// The foot point F of p on the line or plane through a with normal n, and the distance |s|:
// u := n / |n|, s := u.(a - p), F := p + s * u. n must not be the zero vector.
struct FootPoint {
  Point3D foot;
  double distance = 0;
};
FootPoint FootOnLineOrPlane(const Point3D& p, const Point3D& a, const Point3D& n);
// Two normals of a that are normal to each other: (a2, -a1, 0) and
// (a1*a3, a2*a3, -(a1^2 + a2^2)).
struct NormalPair {
  Point3D p;
  Point3D q;
};
NormalPair NormalsOf(const Point3D& a);

// --- integer reduction -------------------------------------------------------------------------
// The Gcd of the scripts with the sign its remainders give (b when a is 0, else
// SignedGcd(b mod a, a) with the remainder's sign that of the dividend), so the divisor of a
// group may be negative and then flips every sign: the group (-3, 6, -3) is divided by -3.
int64_t SignedGcd(int64_t a, int64_t b);
// When every value of the group (3 or 4 values: coefficients, then the constant if there is
// one) is a whole number within 32 bits, g := SignedGcd(second, first), then
// g := SignedGcd(third, g) and, for four, g := SignedGcd(fourth, g), and every value becomes
// value / g (exact). A group of zeros has g = 0 and fails the command. A group with a value that
// is not whole, or whole beyond 32 bits, is left as it is.
void ReduceIntegerGroup(std::span<double> group);

// --- equation texts ----------------------------------------------------------------------------
QString PlaneEquationText(double a, double b, double c, double d);
QString LineEquationText(double a, double b, double d);
// A result line holding this text is an equation written by VGG, VEG or VNG: the run leaves it
// alone (IsInertResultLine).
inline const QString EquationMark = QStringLiteral("  =  ");
// True for a line of the script text that is a result line (it begins with the four blanks of
// the result indentation) holding EquationMark: such a line is no statement, so running it
// neither rewrites it nor loses its constant.
bool IsInertResultLine(const QString& line);

}  // namespace tedit_u
