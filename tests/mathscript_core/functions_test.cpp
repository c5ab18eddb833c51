// The scripts' routines of a function in x against closed forms: sampling with its bound,
// derivatives, Simpson integrals with the sign-change refusal, the arc integrals of FunTex1,
// the Gauss integral and the two bounded searches.

#include "mathscript/core/tedit_u_functions.h"
#include "platform/keys.h"
#include "script_fixture.h"

#include <QTest>
#include <QWidget>

#include <cmath>

namespace {

using namespace tedit_u;
using zunkal_u::SearchEnd;

constexpr double kRad = M_PI / 180;  // angles are in degrees

class FunctionsTest : public ScriptTest {
 protected:
  FunctionsTest() { platform::keys::ResetStates(); }
  ~FunctionsTest() override { platform::keys::ResetStates(); }
  static void PressEsc() {
    QWidget w;
    QTest::keyClick(&w, Qt::Key_Escape);  // latched: the first poll sees it
  }
  static QString F(const char* f) { return QString::fromLatin1(f); }
};

TEST_F(FunctionsTest, EvalFunctionAtSetsXAndClampsTo1E16) {
  struct {
    const char* f;
    double x, value;
    bool error;
    const char* why;
  } cases[] = {
      {"X^2", 3, 9, false, "plain value"},
      {"X*1E20", 1, 1E16, false, "clamped above"},
      {"-X*1E20", 1, -1E16, false, "clamped below"},
      {"X*1E15", 2, 2E15, false, "below the bound: unchanged"},
      {"SQRT(X)", -1, 0, true, "outside the domain: 0 and the error"},
      {"X+", 1, 0, true, "syntax error"},
  };
  for (const auto& c : cases) {
    tedit_u::Run.ScriptError = !c.error;  // the routine sets the flag either way
    EXPECT_EQ(EvalFunctionAt(F(c.f), c.x), c.value) << c.why;
    EXPECT_EQ(tedit_u::Run.ScriptError, c.error) << c.why;
    EXPECT_EQ(Var('X'), c.x) << c.why;
  }
}

TEST_F(FunctionsTest, DerivativesOfPolynomialsAndSine) {
  struct {
    const char* f;
    int n;
    double x, expected, tolerance;
  } cases[] = {
      {"X^3", 0, 2, 8, 0},    {"X^3", 1, 2, 12, 1E-8},       {"X^3", 2, 1, 6, 1E-4},
      {"X^2", 2, 3, 2, 1E-4}, {"SIN(X)", 1, 0, kRad, 1E-12}, {"SIN(X)", 1, 60, 0.5 * kRad, 1E-12},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(NthDerivative(F(c.f), c.n, c.x), c.expected, c.tolerance) << c.f << " " << c.n;
    EXPECT_FALSE(tedit_u::Run.ScriptError) << c.f;
  }
  EXPECT_NEAR(FirstDerivative(F("X^3"), 2), 12, 1E-8);
  EXPECT_NEAR(FirstDerivative(F("SIN(X)"), 90), 0, 1E-12);
  EXPECT_FALSE(tedit_u::Run.ScriptError);
}

TEST_F(FunctionsTest, FailedDerivatives) {
  EXPECT_EQ(NthDerivative(F("SQRT(X)"), 1, 0), kFailedDerivative) << "probe at -1E-6 fails";
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_EQ(NthDerivative(F("X^3"), 3, 1), kFailedDerivative) << "beyond the second order";
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  // The plain rule has no probes: its flag is the last sample's (x + 0.002 inside the domain).
  FirstDerivative(F("SQRT(X)"), 0);
  EXPECT_FALSE(tedit_u::Run.ScriptError);
  FirstDerivative(F("SQRT(-X)"), 0);
  EXPECT_TRUE(tedit_u::Run.ScriptError);
}

TEST_F(FunctionsTest, SimpsonIntegralsAndTheSignChangeRefusal) {
  EXPECT_NEAR(SimpsonIntegral(F("X^2"), 0, 3), 9, 1E-10);
  EXPECT_FALSE(tedit_u::Run.ScriptError);
  EXPECT_NEAR(SimpsonIntegral(F("EXP(X)"), 0, 1), M_E - 1, 1E-12);
  EXPECT_NEAR(SimpsonIntegral(F("1/X"), 1, 2), std::log(2.0), 1E-12);
  EXPECT_NEAR(SimpsonIntegral(F("X"), 0, 2), 2, 1E-12) << "a zero sample is no sign change";
  EXPECT_NEAR(SimpsonIntegral(F("X^2"), -1, 1), 2.0 / 3, 1E-12) << "touching 0 is no change";
  EXPECT_EQ(SimpsonIntegral(F("X"), -1, 1), 0) << "through the zero sample at 0";
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_EQ(SimpsonIntegral(F("X-1.9995"), 0, 2), 0) << "in the last interval";
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_EQ(SimpsonIntegral(F("X"), -1, 2), 0) << "sign change";
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_EQ(SimpsonIntegral(F("SQRT(X)"), -1, 1), 0) << "failed sample";
  EXPECT_TRUE(tedit_u::Run.ScriptError);
}

TEST_F(FunctionsTest, ArcIntegralsOfFunTex1) {
  tedit_u::Run.FunTex1 = F("X");
  EXPECT_NEAR(ArcLengthIntegral(0, 1), std::sqrt(2.0), 1E-9);
  EXPECT_NEAR(ArcMomentXIntegral(0, 1), std::sqrt(2.0) / 2, 1E-9);
  EXPECT_NEAR(ArcMomentYIntegral(0, 1), std::sqrt(2.0) / 2, 1E-9);
  EXPECT_FALSE(tedit_u::Run.ScriptError);
  EXPECT_EQ(ArcMomentXIntegral(-1, 2), 0) << "x changes its sign";
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_EQ(ArcMomentXIntegral(-1, 1), 0) << "x changes its sign at the sample x = 0 itself";
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_EQ(ArcMomentYIntegral(-1, 1), 0) << "f changes its sign";
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  tedit_u::Run.FunTex1 = F("2*X+1");
  EXPECT_NEAR(ArcLengthIntegral(0, 3), 3 * std::sqrt(5.0), 1E-9) << "a line of slope 2";
  tedit_u::Run.FunTex1 = F("SQRT(X)");
  EXPECT_EQ(ArcLengthIntegral(0, 1), 0) << "f' cannot be formed at 0";
  EXPECT_TRUE(tedit_u::Run.ScriptError);
}

TEST_F(FunctionsTest, GaussCdf) {
  EXPECT_NEAR(GaussCdf(1.96), 0.475, 5E-4);
  EXPECT_NEAR(GaussCdf(1), 0.3413447460685429, 1E-9);
  EXPECT_EQ(GaussCdf(-1), GaussCdf(1));
}

TEST_F(FunctionsTest, ZeroSearch) {
  struct {
    const char* f;
    int n;
    double a, b, zero;
  } cases[] = {
      {"X^2-2", 0, 0, 2, std::sqrt(2.0)},
      {"X^3-3*X", 1, 0, 3, 1},
      {"X^3-3*X", 2, -1, 2, 0},
  };
  for (const auto& c : cases) {
    const zunkal_u::ZeroSearch z = FindZeroBisection(F(c.f), c.n, c.a, c.b);
    EXPECT_EQ(z.end, SearchEnd::Found) << c.f;
    EXPECT_NEAR(z.x, c.zero, 1E-8) << c.f;
    EXPECT_FALSE(tedit_u::Run.ScriptError) << c.f;
  }
}

// No sign change at all: the search ends by itself and says it failed.
TEST_F(FunctionsTest, ZeroSearchWithoutAZeroStops) {
  const zunkal_u::ZeroSearch z = FindZeroBisection(F("X^2+1"), 0, 0, 2);
  EXPECT_EQ(z.end, SearchEnd::Failed);
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_LE(z.halvings, kMaxSearchHalvings);
}

// A jump at 0 that no sample can reach below 1E-8: from 1E300 the interval keeps shrinking
// towards 0 for over a thousand halvings. The scripts' search gives up after kMaxSearchHalvings.
TEST_F(FunctionsTest, ZeroSearchStopsAfterItsHalvings) {
  const QString sign = F("X/ABS(X)");
  const zunkal_u::ZeroSearch z = FindZeroBisection(sign, 0, -1, 1E300);
  EXPECT_EQ(z.end, SearchEnd::Failed);
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_EQ(z.halvings, kMaxSearchHalvings);
  // The calculator's own bound is larger; the same search there runs until no double is left.
  const zunkal_u::ZeroSearch calc = zunkal_u::FindZero(zunkal_u::CalcRules(), sign, 0, -1, 1E300);
  EXPECT_EQ(calc.end, SearchEnd::Failed);
  EXPECT_GT(calc.halvings, kMaxSearchHalvings);
}

TEST_F(FunctionsTest, ZeroSearchStopsOnEsc) {
  PressEsc();
  const zunkal_u::ZeroSearch z = FindZeroBisection(F("X^2-2"), 0, 0, 2);
  EXPECT_EQ(z.end, SearchEnd::Aborted);
  EXPECT_EQ(z.x, 0);
  EXPECT_TRUE(tedit_u::Run.ScriptError);
}

TEST_F(FunctionsTest, TangentPointFromAnOutsidePoint) {
  Point2D t{5, 5};
  const zunkal_u::ZeroSearch s = FindTangentPoint(F("X^2"), t, 0, 3, 0, -1);
  EXPECT_EQ(s.end, SearchEnd::Found);
  EXPECT_NEAR(t.x, 1, 1E-6);
  EXPECT_NEAR(t.y, 1, 1E-6);
  EXPECT_FALSE(tedit_u::Run.ScriptError);
}

TEST_F(FunctionsTest, TangentSearchFailsAndStops) {
  Point2D t;
  // f' cannot be formed at the left end: T there, the error set.
  EXPECT_EQ(FindTangentPoint(F("SQRT(X)"), t, 0, 4, -1, 0).end, SearchEnd::Failed);
  EXPECT_EQ(t.x, 0);
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  // P above the parabola: no tangent through it; the residual never reaches 1E-9.
  const zunkal_u::ZeroSearch s = FindTangentPoint(F("X^2"), t, -3, 3, 0, 1);
  EXPECT_EQ(s.end, SearchEnd::Failed);
  EXPECT_LE(s.halvings, kMaxSearchHalvings);
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  // A residual that jumps at 0: from 1E300 the interval shrinks towards 0 for over a thousand
  // halvings; the search gives up after its bound.
  const zunkal_u::ZeroSearch jump = FindTangentPoint(F("X/ABS(X)"), t, -1, 1E300, 0, 0);
  EXPECT_EQ(jump.end, SearchEnd::Failed);
  EXPECT_EQ(jump.halvings, kMaxSearchHalvings);
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  PressEsc();
  EXPECT_EQ(FindTangentPoint(F("X^2"), t, 0, 3, 0, -1).end, SearchEnd::Aborted);
  EXPECT_EQ(t.x, 0);
  EXPECT_EQ(t.y, 0);
}

TEST_F(FunctionsTest, FormulaFitsTheEvaluator) {
  EXPECT_TRUE(FormulaFits(QString(159, QChar('1'))));
  EXPECT_FALSE(FormulaFits(QString(160, QChar('1'))));
  EXPECT_TRUE(FormulaFits(F("PI*") + QString(140, QChar('1'))));
  EXPECT_FALSE(FormulaFits(F("PI*") + QString(150, QChar('1')))) << "PI grows into its digits";
}

TEST_F(FunctionsTest, KeepVariableRestores) {
  Var('X') = 3;
  {
    KeepVariable keep('X');
    EvalFunctionAt(F("X"), 7);
    EXPECT_EQ(Var('X'), 7);
  }
  EXPECT_EQ(Var('X'), 3);
}

}  // namespace
