#include "mathscript/core/tedit_u_vectors.h"

#include "formula/mparse_u.h"
#include "mathscript/core/tedit_u_degrees.h"
#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_results.h"
#include "mathscript/core/tedit_u_termsplit.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace tedit_u {

namespace {

template <class P>
struct VectorKind;

template <>
struct VectorKind<Point2D> {
  using Table = PointTable2D;
  static constexpr char kOperators[] = "+-*";
  static Point2D Op(Point2D a, Point2D b, VectorOpCode op, double k) {
    return Vector2DOp(a, b, op, k);
  }
};

template <>
struct VectorKind<Point3D> {
  using Table = PointTable3D;
  static constexpr char kOperators[] = "#+-*";
  static Point3D Op(Point3D a, Point3D b, VectorOpCode op, double k) {
    return Vector3DOp(a, b, op, k);
  }
};

bool ValidStatus(int status) {
  return status >= mparse_u::kStatusNumber && status < mparse_u::kStatusMathError;
}

template <class P>
struct VectorRules {
  using Value = P;
  using Kind = VectorKind<P>;
  static constexpr const char* kOperators = Kind::kOperators;

  const typename Kind::Table& points;
  // The status of the last formula evaluated inside this term; a term that evaluates none is
  // taken as evaluated.
  int lastStatus = mparse_u::kStatusNumber;

  double Formula(const QString& text) { return mparse_u::EvaluateFormula(text, lastStatus); }

  Value Combine(QChar op, const QString& left, const QString& right,
                TermSplitter<VectorRules>& splitter) {
    if (op == QChar('*')) {
      // Which side is the number: the left one only when it is not 0 and the right one,
      // read as a formula, is.
      const double l = Formula(left);
      const bool leftIsNumber = l != 0 && Formula(right) == 0;
      double k = 0;
      Value v{};
      if (leftIsNumber) {
        k = Formula(left);
        v = splitter.Eval(right);
      } else {
        k = Formula(right);
        v = splitter.Eval(left);
      }
      return splitter.Guarded([&] { return Kind::Op(v, {}, VectorOpCode::Scale, k); });
    }
    const std::pair<Value, Value> parts = splitter.EvalRightThenLeft(left, right);
    const Value l = parts.first;
    const Value r = parts.second;
    const VectorOpCode code = op == QChar('#')   ? VectorOpCode::Cross
                              : op == QChar('+') ? VectorOpCode::Add
                                                 : VectorOpCode::Subtract;
    return splitter.Guarded([&] { return Kind::Op(l, r, code, 0); });
  }

  Value Atom(const QString& text, TermSplitter<VectorRules>& splitter) {
    if (text.size() == 1) {
      if (const std::optional<int> index = PointIndexOf(text[0])) return points[size_t(*index)];
    }
    splitter.Fail();
    return {};
  }
};

template <class P>
std::optional<P> EvalVectorExpr(const QString& term, const typename VectorKind<P>::Table& points) {
  VectorRules<P> rules{points};
  TermSplitter<VectorRules<P>> splitter(rules);
  const P v = splitter.Eval(PrepareSignedTerm(term));
  if (splitter.Failed() || !ValidStatus(rules.lastStatus)) return std::nullopt;
  return v;
}

}  // namespace

Point2D Vector2DOp(Point2D a, Point2D b, VectorOpCode op, double k) {
  switch (op) {
    case VectorOpCode::Add:
      return {Checked(a.x + b.x), Checked(a.y + b.y)};
    case VectorOpCode::Subtract:
      return {Checked(a.x - b.x), Checked(a.y - b.y)};
    case VectorOpCode::Scale:
      return {Checked(k * a.x), Checked(k * a.y)};
    case VectorOpCode::Cross:
      break;
  }
  return {};
}

Point3D Vector3DOp(Point3D a, Point3D b, VectorOpCode op, double k) {
  switch (op) {
    case VectorOpCode::Add:
      return {Checked(a.x + b.x), Checked(a.y + b.y), Checked(a.z + b.z)};
    case VectorOpCode::Subtract:
      return {Checked(a.x - b.x), Checked(a.y - b.y), Checked(a.z - b.z)};
    case VectorOpCode::Scale:
      return {Checked(k * a.x), Checked(k * a.y), Checked(k * a.z)};
    case VectorOpCode::Cross:
      return Cross(a, b);
  }
  return {};
}

std::optional<Point2D> EvalVector2DExpr(const QString& term, const PointTable2D& points) {
  return EvalVectorExpr<Point2D>(term, points);
}

std::optional<Point3D> EvalVector3DExpr(const QString& term, const PointTable3D& points) {
  return EvalVectorExpr<Point3D>(term, points);
}

double Dot(const Point3D& a, const Point3D& b) {
  return Checked(a.x * b.x + a.y * b.y + a.z * b.z);
}

double Length(const Point3D& a) { return Checked(std::sqrt(Dot(a, a))); }

Point3D Cross(const Point3D& a, const Point3D& b) {
  return {Checked(a.y * b.z - a.z * b.y), Checked(-(a.x * b.z - a.z * b.x)),
          Checked(a.x * b.y - a.y * b.x)};
}

namespace {

// The cosine of the angle between a and b, clamped to [-1, 1]; nothing when |a| * |b| is 0.
std::optional<double> ClampedCosine(const Point3D& a, const Point3D& b, double& lengths) {
  lengths = Checked(Length(a) * Length(b));
  if (lengths == 0) return std::nullopt;
  const double t = CheckedDivide(Dot(a, b), lengths);
  return t > 1 ? 1.0 : t < -1 ? -1.0 : t;
}

}  // namespace

double AngleDegrees(const Point3D& a, const Point3D& b) {
  double lengths = 0;
  const std::optional<double> t = ClampedCosine(a, b, lengths);
  return t ? CheckedToDouble(ArcCosDegrees(*t)) : 0;
}

double ParallelogramArea(const Point3D& a, const Point3D& b) {
  double lengths = 0;
  const std::optional<double> t = ClampedCosine(a, b, lengths);
  if (!t) return 0;
  return CheckedToDouble(lengths * SinDegrees(ArcCosDegrees(*t)));
}

Point3D UnitVector(const Point3D& a) {
  const double m = Length(a);
  if (m == 0) return {};
  return {CheckedDivide(a.x, m), CheckedDivide(a.y, m), CheckedDivide(a.z, m)};
}

FootPoint FootOnLineOrPlane(const Point3D& p, const Point3D& a, const Point3D& n) {
  const double m = Length(n);
  const Point3D u{CheckedDivide(n.x, m), CheckedDivide(n.y, m), CheckedDivide(n.z, m)};
  const double s = Dot(u, Vector3DOp(a, p, VectorOpCode::Subtract, 0));
  const Point3D foot =
      Vector3DOp(p, Vector3DOp(u, {}, VectorOpCode::Scale, s), VectorOpCode::Add, 0);
  return {foot, std::fabs(s)};
}

NormalPair NormalsOf(const Point3D& a) {
  return {{a.y, -a.x, 0},
          {Checked(a.x * a.z), Checked(a.y * a.z), Checked(-(a.x * a.x + a.y * a.y))}};
}

int64_t SignedGcd(int64_t a, int64_t b) {
  while (a != 0) {
    const int64_t r = b % a;  // the sign of the dividend
    b = a;
    a = r;
  }
  return b;
}

void ReduceIntegerGroup(std::span<double> group) {
  constexpr double kLow = std::numeric_limits<int32_t>::min();
  constexpr double kHigh = std::numeric_limits<int32_t>::max();
  if (group.size() < 2 || group.size() > 4) return;
  std::array<int64_t, 4> whole{};
  for (size_t i = 0; i < group.size(); ++i) {
    const double v = group[i];
    if (!(v >= kLow && v <= kHigh) || std::trunc(v) != v) return;
    whole[i] = int64_t(v);
  }
  int64_t g = SignedGcd(whole[1], whole[0]);
  for (size_t i = 2; i < group.size(); ++i) g = SignedGcd(whole[i], g);
  if (g == 0) FailCommand();  // a group of zeros
  for (size_t i = 0; i < group.size(); ++i) group[i] = double(whole[i] / g);
}

QString PlaneEquationText(double a, double b, double c, double d) {
  return FormatResultNumber(a) + QStringLiteral(" * x + ") + FormatResultNumber(b) +
         QStringLiteral(" * y + ") + FormatResultNumber(c) + QStringLiteral(" * z") + EquationMark +
         FormatResultNumber(d);
}

QString LineEquationText(double a, double b, double d) {
  return FormatResultNumber(a) + QStringLiteral(" * x + ") + FormatResultNumber(b) +
         QStringLiteral(" * y") + EquationMark + FormatResultNumber(d);
}

bool IsInertResultLine(const QString& line) {
  // The first character alone tells most lines apart, without the library's compare.
  if (line.isEmpty() || ResultIndent.isEmpty() || line.front() != ResultIndent.front())
    return false;
  return line.startsWith(ResultIndent) && line.contains(EquationMark) &&
         line.contains(QStringLiteral(" * x + "));
}

}  // namespace tedit_u
