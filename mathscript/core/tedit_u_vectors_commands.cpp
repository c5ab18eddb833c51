// The vector commands: VEK (a vector term), VSU, VDI (sum, difference), VWI (angle), VFL
// (parallelogram area), VNV (normals), VGG (a space line as two planes), VEG (plane through
// three points), VNG (line or plane from a point and a normal), VNA (foot point and distance),
// VLE (length), VFA (times a number), VEV (unit vector), VPR (cross product), VSK (scalar
// product) and VOL (triple product). Most take plane or space vectors and tell them apart by
// the number of values; VGG, VEG and VOL work only while the 3-D flag is set and otherwise do
// nothing at all. None of them draws.

#include "formula/mparse_u.h"
#include "mathscript/core/tedit_u_commands.h"
#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_pointargs.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_textops.h"
#include "mathscript/core/tedit_u_vectors.h"

#include <array>

namespace tedit_u {

namespace {

const QChar kPointZ('Z');

// Two vectors of 2 or 3 components each from 4 or 6 values: A, B and the components.
struct TwoVectors {
  Point3D a;
  Point3D b;
  int components = 2;
};
std::optional<TwoVectors> TakeTwoVectors(const QString& args) {
  const int count = ExpandArgsByMode(args);
  if (!CountIsOneOf(count, {4, 6})) return std::nullopt;
  const int m = count / 2;
  return TwoVectors{ArgPoint3D(1, m), ArgPoint3D(1 + m, m), m};
}

// One vector of 2 or 3 components.
std::optional<Point3D> TakeOneVector(const QString& args, int& components) {
  components = ExpandArgsByMode(args);
  if (!CountIsOneOf(components, {2, 3})) return std::nullopt;
  return ArgPoint3D(1, components);
}

void Vek(CommandCall& c) {
  const QString term = TermOrFormulaText(c.args);
  Run.ScriptError = false;
  std::optional<Point3D> v;
  if (Values.Is3D) {
    v = EvalVector3DExpr(term, Values.Points3D);
  } else if (const std::optional<Point2D> p = EvalVector2DExpr(term, Values.Points2D)) {
    v = Point3D{p->x, p->y, 0};
  }
  // A term with "*" whose value is the zero vector took the wrong side for the number.
  if (v && term.contains(QChar('*')) && v->x == 0 && v->y == 0 && v->z == 0) v.reset();
  if (!v) {
    Run.ScriptError = true;
    return ReportEvalError();
  }
  c.results.Add(PointResult(kPointZ, *v, Values.Is3D ? 3 : 2));
}

void Vsu(CommandCall& c) {
  if (const std::optional<TwoVectors> t = TakeTwoVectors(c.args))
    c.results.Add(
        PointResult(kPointZ, Vector3DOp(t->a, t->b, VectorOpCode::Add, 0), t->components));
}

void Vdi(CommandCall& c) {
  if (const std::optional<TwoVectors> t = TakeTwoVectors(c.args))
    c.results.Add(
        PointResult(kPointZ, Vector3DOp(t->a, t->b, VectorOpCode::Subtract, 0), t->components));
}

void Vwi(CommandCall& c) {
  if (const std::optional<TwoVectors> t = TakeTwoVectors(c.args))
    c.results.Add(ValueResult(AngleDegrees(t->a, t->b)));
}

void Vfl(CommandCall& c) {
  if (const std::optional<TwoVectors> t = TakeTwoVectors(c.args))
    c.results.Add(ValueResult(ParallelogramArea(t->a, t->b)));
}

void Vsk(CommandCall& c) {
  if (const std::optional<TwoVectors> t = TakeTwoVectors(c.args))
    c.results.Add(ValueResult(Dot(t->a, t->b)));
}

void Vnv(CommandCall& c) {
  int m = 0;
  const std::optional<Point3D> a = TakeOneVector(c.args, m);
  if (!a) return;
  const NormalPair n = NormalsOf(*a);
  if (m == 2) return c.results.Add(PointResult(kPointZ, n.p, 2));
  c.results.Add(PointResult(QChar('P'), n.p));
  c.results.Add(PointResult(QChar('Q'), n.q));
}

void Vle(CommandCall& c) {
  int m = 0;
  if (const std::optional<Point3D> a = TakeOneVector(c.args, m))
    c.results.Add(ValueResult(Length(*a)));
}

void Vev(CommandCall& c) {
  int m = 0;
  if (const std::optional<Point3D> a = TakeOneVector(c.args, m))
    c.results.Add(PointResult(kPointZ, UnitVector(*a), m));
}

// The factor is the last comma item: every letter becomes its variable's value, then it is a
// formula. The items before it give the vector.
void Vfa(CommandCall& c) {
  QString factor;
  const int count = ExpandAllButLastItem(c.args, ExpandMode::ByFlag, factor);
  if (!CountIsOneOf(count, {3, 4})) return;
  ScriptSubstituteVars(factor);
  int status = 0;
  const double k = mparse_u::EvaluateFormula(factor, status);
  if (status < mparse_u::kStatusNumber || status >= mparse_u::kStatusMathError) FailCommand();
  const int m = count - 1;
  c.results.Add(PointResult(kPointZ, Vector3DOp(ArgPoint3D(1, m), {}, VectorOpCode::Scale, k), m));
}

void Vpr(CommandCall& c) {
  if (!CountIsOneOf(ExpandArgsByMode(c.args), {6})) return;
  const Point3D p = Cross(ArgPoint3D(1, 3), ArgPoint3D(4, 3));
  c.results.Add(PointResult(kPointZ, p));
  std::array<double, 3> group = {p.x, p.y, p.z};
  ReduceIntegerGroup(group);  // parallel vectors: the zero vector fails here
  c.results.Add(PointResult(QChar('P'), Point3D{group[0], group[1], group[2]}));
}

// The plane through a with normal n: its text and the reduced group (n, n.a).
struct Plane {
  Point3D normal;
  double constant = 0;
  QString text;
};
Plane ReducedPlane(const Point3D& normal, const Point3D& a) {
  std::array<double, 4> g = {normal.x, normal.y, normal.z, Dot(normal, a)};
  ReduceIntegerGroup(g);
  return {{g[0], g[1], g[2]}, g[3], PlaneEquationText(g[0], g[1], g[2], g[3])};
}

void Vgg(CommandCall& c) {
  if (!Values.Is3D) return;
  if (!CountIsOneOf(ExpandArgsByMode(c.args), {6})) return;
  const Point3D a = ArgPoint3D(1, 3);
  const NormalPair n = NormalsOf(Vector3DOp(ArgPoint3D(4, 3), a, VectorOpCode::Subtract, 0));
  // A line parallel to the z-axis has zero normals: the reduction fails before any line.
  const Plane p = ReducedPlane(n.p, a);
  const Plane q = ReducedPlane(n.q, a);
  c.results.Add(QChar(' ') + p.text);
  if (Run.ScriptRunning) Run.FunTex1 = p.text;
  c.results.Add(PointResult(QChar('P'), p.normal));
  c.results.Add(QStringLiteral(" p = ") + FormatResultNumber(p.constant));
  c.results.Add(QChar(' ') + q.text);
  if (Run.ScriptRunning) Run.FunTex2 = q.text;
  c.results.Add(PointResult(QChar('Q'), q.normal));
  c.results.Add(QStringLiteral(" q = ") + FormatResultNumber(q.constant));
}

void Veg(CommandCall& c) {
  if (!Values.Is3D) return;
  if (!CountIsOneOf(ExpandArgsByMode(c.args), {9})) return;
  const Point3D a = ArgPoint3D(1, 3);
  const Point3D u = Vector3DOp(ArgPoint3D(4, 3), a, VectorOpCode::Subtract, 0);
  const Point3D v = Vector3DOp(ArgPoint3D(7, 3), a, VectorOpCode::Subtract, 0);
  const Plane p = ReducedPlane(Cross(u, v), a);  // collinear points fail here
  c.results.Add(QChar(' ') + p.text);
  if (Run.ScriptRunning) Run.FunTex1 = p.text;
  c.results.Add(PointResult(kPointZ, p.normal));
  c.results.Add(QStringLiteral(" ") + ValueResult(p.constant));
}

void Vng(CommandCall& c) {
  const std::optional<TwoVectors> t = TakeTwoVectors(c.args);
  if (!t) return;
  Plane e;
  if (t->components == 3) {
    e = ReducedPlane(t->b, t->a);
  } else {
    std::array<double, 3> g = {t->b.x, t->b.y, Dot(t->a, t->b)};
    ReduceIntegerGroup(g);
    e = {{g[0], g[1], 0}, g[2], LineEquationText(g[0], g[1], g[2])};
  }
  c.results.Add(e.text);
  if (Run.ScriptRunning) Run.FunTex1 = e.text;
  c.results.Add(PointResult(kPointZ, e.normal, t->components));
  c.results.Add(QStringLiteral(" ") + ValueResult(e.constant));
}

void Vna(CommandCall& c) {
  const int count = ExpandArgsByMode(c.args);
  if (!CountIsOneOf(count, {6, 9})) return;
  const int m = count / 3;
  const Point3D n = ArgPoint3D(1 + 2 * m, m);
  // A zero normal: reported outside a run; in a run the division by zero ends the command.
  if (Length(n) == 0 && !Run.ScriptRunning) return ReportEvalError();
  const FootPoint f = FootOnLineOrPlane(ArgPoint3D(1, m), ArgPoint3D(1 + m, m), n);
  c.results.Add(PointResult(kPointZ, f.foot, m));
  c.results.Add(ValueResult(f.distance));
}

void Vol(CommandCall& c) {
  if (!Values.Is3D) return;
  if (!CountIsOneOf(ExpandArgsByMode(c.args), {9})) return;
  const Point3D ab = Cross(ArgPoint3D(1, 3), ArgPoint3D(4, 3));
  c.results.Add(ValueResult(Dot(ab, ArgPoint3D(7, 3))));
}

}  // namespace

CommandFamily VectorCommands() {
  static constexpr CommandRow kRows[] = {
      {"VEK", ArgPattern::Raw, Exactly(0), Exactly(0), Vek},
      {"VSU", ArgPattern::Raw, Exactly(0), Exactly(0), Vsu},
      {"VDI", ArgPattern::Raw, Exactly(0), Exactly(0), Vdi},
      {"VWI", ArgPattern::Raw, Exactly(0), Exactly(0), Vwi},
      {"VFL", ArgPattern::Raw, Exactly(0), Exactly(0), Vfl},
      {"VNV", ArgPattern::Raw, Exactly(0), Exactly(0), Vnv},
      {"VGG", ArgPattern::Raw, Exactly(0), Exactly(0), Vgg},
      {"VEG", ArgPattern::Raw, Exactly(0), Exactly(0), Veg},
      {"VNG", ArgPattern::Raw, Exactly(0), Exactly(0), Vng},
      {"VNA", ArgPattern::Raw, Exactly(0), Exactly(0), Vna},
      {"VLE", ArgPattern::Raw, Exactly(0), Exactly(0), Vle},
      {"VFA", ArgPattern::Raw, Exactly(0), Exactly(0), Vfa},
      {"VEV", ArgPattern::Raw, Exactly(0), Exactly(0), Vev},
      {"VPR", ArgPattern::Raw, Exactly(0), Exactly(0), Vpr},
      {"VSK", ArgPattern::Raw, Exactly(0), Exactly(0), Vsk},
      {"VOL", ArgPattern::Raw, Exactly(0), Exactly(0), Vol},
  };
  return kRows;
}

}  // namespace tedit_u
