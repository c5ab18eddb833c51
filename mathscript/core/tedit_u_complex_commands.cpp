// The complex commands: KPX (a complex term), ADD, SUB, MUL, DIV, POT (power), WUR (root),
// POL (to polar form) and BIN (back). Each writes one point result "= Z(re,im)" (or the polar
// pair), which defines the point Z when the run reaches it. None of them draws.

#include "formula/mparse_u.h"
#include "mathscript/core/tedit_u_commands.h"
#include "mathscript/core/tedit_u_complex.h"
#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_pointargs.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_textops.h"

namespace tedit_u {

namespace {

const QChar kZ('Z');

void Kpx(CommandCall& c) {
  Run.ScriptError = false;
  const std::optional<Point2D> v = EvalComplexExpr(TermOrFormulaText(c.args), Values.Points2D);
  if (!v) {
    Run.ScriptError = true;
    return ReportEvalError();
  }
  c.results.Add(PointResult(kZ, *v));
}

void Binary(CommandCall& c, ComplexOpCode op) {
  const std::optional<Point2D> v = ComplexOp(ArgPoint2D(1), ArgPoint2D(3), op, 0);
  if (!v) {  // DIV by the zero point
    Run.ScriptError = true;
    return ReportEvalError();
  }
  c.results.Add(PointResult(kZ, *v));
}

void Add(CommandCall& c) { Binary(c, ComplexOpCode::Add); }
void Sub(CommandCall& c) { Binary(c, ComplexOpCode::Subtract); }
void Mul(CommandCall& c) { Binary(c, ComplexOpCode::Multiply); }
void Div(CommandCall& c) { Binary(c, ComplexOpCode::Divide); }

enum class Exponent { Power, Root };

// POT and WUR: the base is a point or two numbers, the exponent (or the root) the last comma
// item, a formula over the variables.
void Power(CommandCall& c, Exponent kind) {
  QString exponent;
  if (!CountIsOneOf(ExpandAllButLastItem(c.args, ExpandMode::Plane, exponent), {3})) return;
  ScriptSubstituteVars(exponent);
  int status = 0;
  const double n = mparse_u::EvaluateFormula(exponent, status);
  if (status < mparse_u::kStatusNumber || status >= mparse_u::kStatusMathError) FailCommand();
  const double k = kind == Exponent::Power ? n : CheckedDivide(1, n);
  c.results.Add(PointResult(kZ, *ComplexOp(ArgPoint2D(1), {}, ComplexOpCode::Power, k)));
}

void Pot(CommandCall& c) { Power(c, Exponent::Power); }
void Wur(CommandCall& c) { Power(c, Exponent::Root); }

void Pol(CommandCall& c) {
  c.results.Add(PointResult(kZ, *ComplexOp(ArgPoint2D(1), {}, ComplexOpCode::ToPolar, 0)));
}

void Bin(CommandCall& c) {
  c.results.Add(PointResult(kZ, *ComplexOp(ArgPoint2D(1), {}, ComplexOpCode::FromPolar, 0)));
}

}  // namespace

CommandFamily ComplexCommands() {
  static constexpr CommandRow kRows[] = {
      {"KPX", ArgPattern::Raw, Exactly(0), Exactly(0), Kpx},
      {"ADD", ArgPattern::Points2D, Exactly(4), Exactly(4), Add},
      {"SUB", ArgPattern::Points2D, Exactly(4), Exactly(4), Sub},
      {"MUL", ArgPattern::Points2D, Exactly(4), Exactly(4), Mul},
      {"DIV", ArgPattern::Points2D, Exactly(4), Exactly(4), Div},
      {"POT", ArgPattern::Raw, Exactly(0), Exactly(0), Pot},
      {"WUR", ArgPattern::Raw, Exactly(0), Exactly(0), Wur},
      {"POL", ArgPattern::Points2D, Exactly(2), Exactly(2), Pol},
      {"BIN", ArgPattern::Points2D, Exactly(2), Exactly(2), Bin},
  };
  return kRows;
}

}  // namespace tedit_u
