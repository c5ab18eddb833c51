// The script commands' sine and cosine give the evaluator's digits for the same angle, so a
// value computed by a command and the same formula typed into a line never differ.

#include "formula/mparse_u.h"
#include "mathscript/core/tedit_u_degrees.h"
#include "mathscript/core/tedit_u_failure.h"

#include <gtest/gtest.h>
#include <QString>

#include <cmath>
#include <limits>

namespace {

double Formula(const char* function, long double degrees) {
  int status = 0;
  const QString text =
      QStringLiteral("%1(%2)").arg(QLatin1String(function)).arg(double(degrees), 0, 'g', 17);
  const double v = mparse_u::EvaluateFormula(text, status);
  EXPECT_GE(status, 1) << text.toStdString();
  EXPECT_LE(status, 3) << text.toStdString();
  return v;
}

TEST(ScriptDegrees, SineAndCosineMatchTheEvaluatorBitForBit) {
  // Quarter turns, the ties between two quarter turns, small and large angles, both signs (the
  // evaluator writes results below 1E-12 as 0, so angles that tiny are left out).
  const long double angles[] = {0,   30,   45,        -45,       90,   135,  -135,   180,
                                225, 270,  315,       359.5,     360,  -360, 720.25, -0.001,
                                1e6, -1e6, 12345.678, 89.999999, -270, 405};
  for (long double a : angles) {
    EXPECT_EQ(double(tedit_u::SinDegrees(a)), Formula("SIN", a)) << double(a);
    EXPECT_EQ(double(tedit_u::CosDegrees(a)), Formula("COS", a)) << double(a);
  }
}

TEST(ScriptDegrees, QuarterTurnsAreExact) {
  EXPECT_EQ(tedit_u::SinDegrees(180), 0.0L);
  EXPECT_EQ(tedit_u::CosDegrees(90), 0.0L);
  EXPECT_EQ(tedit_u::CosDegrees(-270), 0.0L);
  EXPECT_EQ(tedit_u::SinDegrees(-90), -1.0L);
  EXPECT_EQ(tedit_u::SinDegrees(30), 0.5L);
}

TEST(ScriptDegrees, AnAngleThatIsNoNumberFailsTheCommand) {
  EXPECT_THROW(tedit_u::SinDegrees(std::numeric_limits<long double>::infinity()),
               tedit_u::CommandFailure);
  EXPECT_THROW(tedit_u::CosDegrees(std::numeric_limits<long double>::quiet_NaN()),
               tedit_u::CommandFailure);
}

}  // namespace
