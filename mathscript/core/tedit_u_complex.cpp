/*
 * Evaluates complex terms and does their arithmetic on Point2D values, x being the real and y the
 * imaginary part. EvalComplexExpr prepares the text and passes it to EvalComplexTerm, whose
 * TermSplitter works by ComplexRules: Combine joins two operands, Atom reads a single one. Combine
 * takes its results from ComplexOp, which also serves direct calls and measures angles in degrees.
 * A term that fails comes back as nullopt.
 */
#include "mathscript/core/tedit_u_complex.h"

#include "formula/mparse_u.h"
#include "mathscript/core/tedit_u_degrees.h"
#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_termsplit.h"
#include "platform/text.h"

#include <cmath>

namespace tedit_u {

namespace {

double Modulus(double x, double y) { return Checked(std::sqrt(Checked(x * x + y * y))); }

// m * (cos w, sin w) with w in degrees.
Point2D FromModulusAndAngle(double m, double w) {
  const long double lm = m;
  return {CheckedToDouble(lm * CosDegrees(w)), CheckedToDouble(lm * SinDegrees(w))};
}

bool ValidStatus(int status) {
  return status >= mparse_u::kStatusNumber && status < mparse_u::kStatusMathError;
}

struct ComplexRules {
  using Value = Point2D;
  static constexpr char kOperators[] = "+-*/^";

  const PointTable2D& points;

  Value Combine(QChar op, const QString& left, const QString& right,
                TermSplitter<ComplexRules>& splitter) {
    if (op == QChar('^')) {
      // The exponent is a real formula over the script variables, evaluated first.
      int status = 0;
      const double k = mparse_u::EvaluateFormula(right, status);
      if (!ValidStatus(status)) splitter.Fail();
      const Value base = splitter.Eval(left);
      // Power either returns a value or fails the command, so its result is dereferenced without a
      // test.
      return splitter.Guarded([&] { return *ComplexOp(base, {}, ComplexOpCode::Power, k); });
    }
    const std::pair<Point2D, Point2D> parts = splitter.EvalRightThenLeft(left, right);
    const Point2D l = parts.first;
    const Point2D r = parts.second;
    const ComplexOpCode code = op == QChar('+')   ? ComplexOpCode::Add
                               : op == QChar('-') ? ComplexOpCode::Subtract
                               : op == QChar('*') ? ComplexOpCode::Multiply
                                                  : ComplexOpCode::Divide;
    return splitter.Guarded([&] {
      const std::optional<Point2D> v = ComplexOp(l, r, code, 0);
      if (!v) FailCommand();  // the zero divisor
      return *v;
    });
  }

  Value Atom(const QString& text, TermSplitter<ComplexRules>& splitter) {
    if (text.size() == 1) {
      // A point letter is tried before a number, and only for a single character.
      if (const std::optional<int> index = PointIndexOf(text[0])) return points[size_t(*index)];
    }
    if (const std::optional<double> v = platform::text::TextToNumber(text)) return {*v, 0};
    splitter.Fail();
    return {};
  }
};

}  // namespace

// Angle in degrees from 0 up to below 360. On the axes the later test wins, so the origin gives
// 180.
double PolarAngle(double x, double y) {
  double w = 0;
  if (x == 0) w = y > 0 ? 90 : 270;
  if (y == 0) w = x > 0 ? 0 : 180;
  if (x != 0 && y != 0) {
    // The arctangent covers only -90 to 90, so the quadrant is restored below: (-1, 1) gives -45 +
    // 180 = 135, and (1, -1) gives -45 + 360 = 315.
    long double a = ArcTanDegrees(static_cast<long double>(y) / x);
    if (x < 0) a += 180;
    if (x > 0 && y < 0) a += 360;
    w = double(a);
  }
  return w;
}

// Removes whole turns and keeps the sign: 810 becomes 90, -450 becomes -90.
double ReduceTurns(double w) { return Checked(w - 360 * std::trunc(w / 360)); }

std::optional<Point2D> ComplexOp(Point2D a, Point2D b, ComplexOpCode op, double k) {
  switch (op) {
    case ComplexOpCode::Add:
      return Point2D{Checked(a.x + b.x), Checked(a.y + b.y)};
    case ComplexOpCode::Subtract:
      return Point2D{Checked(a.x - b.x), Checked(a.y - b.y)};
    case ComplexOpCode::Multiply:
      return Point2D{Checked(a.x * b.x - a.y * b.y), Checked(a.y * b.x + a.x * b.y)};
    case ComplexOpCode::Divide: {
      // Divided twice by the modulus, not once by its square.
      const double m = Modulus(b.x, b.y);
      if (m == 0) return std::nullopt;
      // Multiplies by the conjugate of b: (1, 2) / (3, 4) has m = 5 and gives (11/5/5, 2/5/5) =
      // (0.44, 0.08).
      return Point2D{CheckedDivide(CheckedDivide(Checked(a.x * b.x + a.y * b.y), m), m),
                     CheckedDivide(CheckedDivide(Checked(a.y * b.x - a.x * b.y), m), m)};
    }
    case ComplexOpCode::Power: {
      // The angle is multiplied by k and the modulus raised to k: (0, 2) with k = 3 gives 270
      // degrees and 8, hence (0, -8). A fractional k yields one root only.
      const double w = ReduceTurns(Checked(k * PolarAngle(a.x, a.y)));
      const double r = Modulus(a.x, a.y);
      if (r == 0 && k < 0) FailCommand();  // 0 to a negative power
      return FromModulusAndAngle(Checked(std::pow(r, k)), w);
    }
    case ComplexOpCode::ToPolar:
      return Point2D{Modulus(a.x, a.y), PolarAngle(a.x, a.y)};
    case ComplexOpCode::FromPolar:
      // Here a.x holds the modulus and a.y the angle, as ToPolar returns them.
      return FromModulusAndAngle(a.x, ReduceTurns(a.y));
  }
  return Point2D{};
}

// Expects text that has already been through PrepareSignedTerm.
std::optional<Point2D> EvalComplexTerm(const QString& prepared, const PointTable2D& points) {
  ComplexRules rules{points};
  TermSplitter<ComplexRules> splitter(rules);
  const Point2D v = splitter.Eval(prepared);
  if (splitter.Failed()) return std::nullopt;
  return v;
}

std::optional<Point2D> EvalComplexExpr(const QString& term, const PointTable2D& points) {
  return EvalComplexTerm(PrepareSignedTerm(term), points);
}

}  // namespace tedit_u
