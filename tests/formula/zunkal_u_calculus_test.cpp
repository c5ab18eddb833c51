// The calculator's numeric routines: prime factors, the quadratic equation, sampling,
// derivatives, integrals and the zero search.

#include "formula/mparse_u.h"
#include "formula/zunkal_u.h"
#include "platform/keys.h"

#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

using zunkal_u::Lists;

// The routines report through state shared by their units, such as Lists.CalcError, the number
// format and the parser's variables, and they watch a latched Esc. Everything is reset on both
// sides of a test, so a changed format or an unused Esc does not reach the next one.
class CalcRoutinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mparse_u::ResetUnit();
    zunkal_u::ResetUnit();
    platform::keys::ResetStates();
  }
  void TearDown() override {
    platform::keys::ResetStates();
    mparse_u::ResetUnit();
    zunkal_u::ResetUnit();
  }
  // Esc pressed and released before the routine runs: the monitor's latch reports it.
  static void PressEsc() {
    // The widget is never shown; it only gives the key events a receiver. Press and release are
    // both over when this returns, so a routine that asked only for keys held down now would miss
    // them.
    QWidget w;
    QTest::keyClick(&w, Qt::Key_Escape);
  }
};

TEST_F(CalcRoutinesTest, PrimeFactors) {
  struct {
    double x;
    std::vector<double> factors;
    const char* why;
  } cases[] = {
      {12, {2, 2, 3}, "ascending"},
      {13, {13}, "a prime gives itself"},
      {-13, {-13}, "with its sign"},
      {-12, {2, 2, 3}, "factors of the absolute value"},
      {0, {0}, "no factors"},
      {1, {1}, "no factors"},
      {2, {2}, "the prime 2"},
      {1024, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, "a power of two"},
      {9699690, {2, 3, 5, 7, 11, 13, 17, 19}, "the first eight primes"},
      {101, {101}, "a prime"},
  };
  for (const auto& c : cases) {
    zunkal_u::CalcNumberList list{};
    // The flag starts out set, so success has to clear it actively.
    Lists.CalcError = true;
    int n = zunkal_u::CalcPrimeFactors(list, c.x);
    EXPECT_FALSE(Lists.CalcError) << c.why;
    // This one is an ASSERT because the loop below reads as many entries of the expected list as n
    // says.
    ASSERT_EQ(n, int(c.factors.size())) << c.x << ": " << c.why;
    // The results start at index 1 of the list. 0, 1 and primes come back as a single entry equal
    // to the input, sign included, while -12 gives the factors of 12.
    for (int i = 0; i < n; ++i) EXPECT_EQ(list[size_t(i + 1)], c.factors[size_t(i)]) << c.why;
  }
}

TEST_F(CalcRoutinesTest, PrimeFactorsStopOnEsc) {
  PressEsc();
  zunkal_u::CalcNumberList list{};
  // 2147483647 is 2^31 - 1, a prime, so no small factor ends the search early. An abort returns 0
  // and sets CalcError, and the key check leaves no events held back.
  EXPECT_EQ(zunkal_u::CalcPrimeFactors(list, 2147483647), 0);
  EXPECT_TRUE(Lists.CalcError);
  EXPECT_EQ(platform::keys::HeldEventCount(), 0);
}

TEST_F(CalcRoutinesTest, PrimeFactorsThatDoNotFitTheListFail) {
  zunkal_u::CalcNumberList list{};
  // 2^101 is exact as a double and has 101 factors of 2. The call returns 0 and not the part that
  // fitted, so the list is not to be used after an error.
  EXPECT_EQ(zunkal_u::CalcPrimeFactors(list, std::ldexp(1.0, 101)), 0);
  EXPECT_TRUE(Lists.CalcError);
}

// For 1, -3, 2 the discriminant is 9 - 8 = 1, so the solutions are (3 + 1) / 2 = 2 and (3 - 1) / 2
// = 1, the larger one first. For 1, -2, 5 it is 4 - 20 = -16, which gives 1 +/- 2i. With a = 0 the
// single solution appears as both x and y.
TEST_F(CalcRoutinesTest, SolveQuadratic) {
  struct {
    double a, b, c;
    const char* text;
    const char* why;
  } cases[] = {
      {1, -3, 2, " x = 2.00, y = 1.00", "two real solutions, leading blank"},
      {1, 2, 1, "x = -1.00, y = -1.00", "one double solution"},
      {1, -2, 5, "z = 1.00 +/- i*2.00", "complex pair"},
      {0, 2, -4, "x = 2.00, y = 2.00", "linear"},
      {1, 0, 1, "z = 0.00 +/- i*1.00", "no -0.00"},
  };
  for (const auto& c : cases) {
    QString text = QStringLiteral("old");
    Lists.CalcError = false;
    zunkal_u::CalcSolveQuadratic(text, c.a, c.b, c.c);
    EXPECT_FALSE(Lists.CalcError) << c.why;
    EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.why;
  }
  // Format is shared with the rest of the unit; the reset in TearDown() takes this change back.
  zunkal_u::Format.Decimals = 3;
  QString text;
  zunkal_u::CalcSolveQuadratic(text, 1, -3, 2);
  EXPECT_EQ(text, QStringLiteral(" x = 2.000, y = 1.000")) << "the shared number format";

  struct {
    double a, b, c;
    const char* why;
  } failures[] = {
      {0, 0, 1, "a = b = 0"},
      {1E300, 1E300, -1E300, "the discriminant overflows"},
      {0, 1E-300, 1E300, "the linear solution overflows"},
  };
  // A failure leaves the caller's text as it was, so only CalcError tells an old result from a new
  // one. In the second row b * b would be 1E600, and in the third -c / b would be -1E600, both
  // beyond the range of a double.
  for (const auto& f : failures) {
    QString t = QStringLiteral("kept");
    Lists.CalcError = false;
    zunkal_u::CalcSolveQuadratic(t, f.a, f.b, f.c);
    EXPECT_TRUE(Lists.CalcError) << f.why;
    EXPECT_EQ(t, QStringLiteral("kept")) << f.why;
  }
}

TEST_F(CalcRoutinesTest, EvalAtSetsXAndClamps) {
  EXPECT_EQ(zunkal_u::CalcEvalAt(QStringLiteral("X^2"), 3), 9);
  EXPECT_FALSE(Lists.CalcError);
  // The call leaves its argument behind in the parser's variable X, so any earlier value of X is
  // lost.
  EXPECT_EQ(mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf('X'))], 3);
  EXPECT_EQ(mparse_u::ParseStatus, 2);
  // An overflow to 1E400 is an error with result 0, whereas the finite 1E40 two calls further on
  // is cut to 1E36 without an error. Since 0 is also an ordinary value, callers have to look at
  // CalcError.
  EXPECT_EQ(zunkal_u::CalcEvalAt(QStringLiteral("X*1E300"), 1E100), 0) << "overflow fails";
  EXPECT_TRUE(Lists.CalcError);
  EXPECT_EQ(zunkal_u::CalcEvalAt(QStringLiteral("X*1E30"), 1E10), 1E36);
  EXPECT_FALSE(Lists.CalcError);
  EXPECT_EQ(zunkal_u::CalcEvalAt(QStringLiteral("-X*1E30"), 1E10), -1E36);
  EXPECT_EQ(zunkal_u::CalcEvalAt(QStringLiteral("SQRT(X)"), -1), 0);
  EXPECT_TRUE(Lists.CalcError);
  EXPECT_EQ(zunkal_u::CalcEvalAt(QStringLiteral("X+"), 1), 0);
  EXPECT_TRUE(Lists.CalcError);
}

TEST_F(CalcRoutinesTest, Derivative) {
  struct {
    const char* f;
    int n;
    double x, expected, tolerance;
    const char* why;
  } cases[] = {
      {"X^2", 0, 3, 9, 0, "order 0 is the value"},
      {"X^2", 1, 3, 6, 1E-9, "first derivative"},
      {"X^2", 2, 3, 2, 1E-6, "second derivative"},
      {"X^3", 2, 1, 6, 1E-6, "second derivative of x^3"},
      {"SIN(X)", 1, 0, 3.141592653589793 / 180, 1E-9, "degrees"},
  };
  // Order 0 must match exactly. The second derivative gets a wider tolerance because it takes
  // differences of differences, which magnify rounding errors. SIN works in degrees, so its slope
  // at 0 is pi / 180 and not 1.
  for (const auto& c : cases) {
    Lists.CalcError = true;
    double d = zunkal_u::CalcDerivative(QString::fromUtf8(c.f), c.n, c.x);
    EXPECT_FALSE(Lists.CalcError) << c.why;
    EXPECT_NEAR(d, c.expected, c.tolerance) << c.f << ": " << c.why;
  }
}

TEST_F(CalcRoutinesTest, DerivativeFailsWhenAnySampleFails) {
  struct {
    const char* f;
    int n;
    double x;
    const char* why;
  } cases[] = {
      {"SQRT(X)", 1, 0, "the probe at x - 1E-6"},
      {"SQRT(X)", 1, 0.0015, "the inner sample at x - 0.002"},
      {"SQRT(X)", 2, 0.003, "an inner sample of the inner derivative"},
      {"1/X", 1, 0.002, "a pole at the sample x - 0.002"},
      {"X^2", 3, 1, "orders above 2"},
  };
  // The samples lie on both sides of x, so x itself may be valid and the call still fails. At
  // order 2 and x = 0.003 the inner derivative is taken at 0.001 and samples -0.001, where SQRT
  // has no value. For orders 1 and up a failure returns 1E18.
  for (const auto& c : cases) {
    Lists.CalcError = false;
    EXPECT_EQ(zunkal_u::CalcDerivative(QString::fromUtf8(c.f), c.n, c.x), 1E18) << c.why;
    EXPECT_TRUE(Lists.CalcError) << c.why;
  }
  Lists.CalcError = false;
  // Order 0 returns 0 on failure and not 1E18, so the return value alone cannot serve as a test
  // for errors.
  EXPECT_EQ(zunkal_u::CalcDerivative(QStringLiteral("SQRT(X)"), 0, -1), 0);
  EXPECT_TRUE(Lists.CalcError) << "order 0 fails like the value";
}

TEST_F(CalcRoutinesTest, SimpsonIntegral) {
  struct {
    const char* f;
    double a, b, expected, tolerance;
    const char* why;
  } cases[] = {
      {"X^2", 0, 3, 9, 1E-9, "exact for polynomials up to degree 3"},
      {"X", 0, 1, 0.5, 1E-12, "linear"},
      {"1/X", 1, 2, std::log(2.0), 1E-12, "ln 2"},
      {"X^2", 1, 2, 7.0 / 3, 1E-9, "the calculator's 2.33"},
      {"X", 0, -1, 0.5, 1E-12, "a reversed interval"},
  };
  // The reversed interval keeps the sign rule of an integral: from 0 to -1 both the step and X are
  // negative, so the sum is +0.5.
  for (const auto& c : cases) {
    Lists.CalcError = true;
    double v = zunkal_u::CalcIntegralSimpson(QString::fromUtf8(c.f), c.a, c.b);
    EXPECT_FALSE(Lists.CalcError) << c.why;
    EXPECT_NEAR(v, c.expected, c.tolerance) << c.f << ": " << c.why;
  }
}

TEST_F(CalcRoutinesTest, SimpsonIntegralFailures) {
  struct {
    const char* f;
    double a, b;
    const char* why;
  } cases[] = {
      {"X", -1, 2, "a sign change between neighbouring samples"},
      {"X", -1, 1, "a sign change through the zero sample at 0"},
      {"X-1.9995", 0, 2, "a sign change in the last interval"},
      {"1/(X-2)", 0, 2, "the end point b fails"},
      {"1/X", 0, 1, "the end point a fails"},
      {"SQRT(X-1)", 0.5, 2, "an inner sample fails"},
      {"X", -1E308, 1E308, "the step leaves the range"},
  };
  // An integrand that changes sign is refused, not summed. From -1 to 1 a sample falls on 0, so
  // comparing direct neighbours is not enough: the last sign other than zero has to be remembered.
  // X-1.9995 turns positive only 0.0005 before the end, so the end point counts too. In the last
  // row the width 2E308 exceeds a double.
  for (const auto& c : cases) {
    Lists.CalcError = false;
    EXPECT_EQ(zunkal_u::CalcIntegralSimpson(QString::fromUtf8(c.f), c.a, c.b), 0) << c.why;
    EXPECT_TRUE(Lists.CalcError) << c.why;
  }
  Lists.CalcError = true;
  // The start sample is 0 and the rest are positive, so a zero on its own must not count as a
  // change.
  EXPECT_NEAR(zunkal_u::CalcIntegralSimpson(QStringLiteral("X"), 0, 2), 2, 1E-12)
      << "a zero sample is no sign change";
  EXPECT_FALSE(Lists.CalcError);
}

TEST_F(CalcRoutinesTest, GaussIntegral) {
  // The value is the area under the standard normal curve between 0 and the argument, about 0.475
  // at 1.96. The sign of the argument does not matter: -1 gives exactly the result of 1, not its
  // negative.
  EXPECT_NEAR(zunkal_u::CalcGaussIntegral(1.96), 0.475, 5E-4);
  EXPECT_FALSE(Lists.CalcError);
  EXPECT_NEAR(zunkal_u::CalcGaussIntegral(1), 0.3413447460685429, 1E-9);
  EXPECT_EQ(zunkal_u::CalcGaussIntegral(-1), zunkal_u::CalcGaussIntegral(1));
}

TEST_F(CalcRoutinesTest, FindZero) {
  struct {
    const char* f;
    int n;
    double a, b, expected, tolerance;
    const char* why;
  } cases[] = {
      {"X^2-2", 0, 0, 2, 1.41421356, 1E-8, "square root of 2"},
      {"X-1", 0, 1, 3, 1, 0, "the left end is a zero"},
      {"X^3-3*X", 1, 0, 3, 1, 1E-6, "zero of the first derivative"},
      {"X^3-6*X^2", 2, 0, 5, 2, 1E-6, "zero of the second derivative"},
  };
  // The order n selects what is searched: X^3-3*X with n = 1 means 3x^2 - 3, zero at 1, and
  // X^3-6*X^2 with n = 2 means 6x - 12, zero at 2. A zero at the left end is returned exactly.
  for (const auto& c : cases) {
    Lists.CalcError = true;
    double z = zunkal_u::CalcFindZero(QString::fromUtf8(c.f), c.n, c.a, c.b);
    EXPECT_FALSE(Lists.CalcError) << c.why;
    EXPECT_NEAR(z, c.expected, c.tolerance) << c.f << ": " << c.why;
    // Override cursors form a stack in Qt, so a set without its restore would leave the whole
    // application looking busy.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "cursor restored: " << c.why;
  }
}

TEST_F(CalcRoutinesTest, FindZeroEndsWithoutEsc) {
  struct {
    const char* f;
    double a, b;
    const char* why;
  } cases[] = {
      {"X^2+1", 0, 2, "no sign change: the interval shrinks to neighbouring doubles"},
      {"1/X", -1, 1, "a pole, no zero"},
      {"X^2+1", 0, 0, "an empty interval"},
  };
  // The search has to end by itself here, as no key is pressed. 1/X differs in sign at -1 and 1
  // without having a zero, so a sign change alone does not make a result. Failure returns 0, which
  // could also be a real zero, hence the flag.
  for (const auto& c : cases) {
    Lists.CalcError = false;
    EXPECT_EQ(zunkal_u::CalcFindZero(QString::fromUtf8(c.f), 0, c.a, c.b), 0) << c.why;
    EXPECT_TRUE(Lists.CalcError) << c.why;
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << c.why;
  }
}

// A timer runs at the search's first Esc poll (which lets paints and timers through): the busy
// cursor is up then, and Esc pressed there ends the search.
TEST_F(CalcRoutinesTest, FindZeroShowsTheBusyCursorWhileItRuns) {
  QTest::qWait(10);  // the poll's pump runs at most every few milliseconds
  std::optional<Qt::CursorShape> shape;
  QTimer::singleShot(0, [&shape] {
    // Without a busy cursor the arrow is recorded, so the test can tell "no cursor was set" from
    // "the timer never ran", which leaves shape empty.
    const QCursor* c = QGuiApplication::overrideCursor();
    shape = c ? c->shape() : Qt::ArrowCursor;
    PressEsc();
  });
  // The second derivative of X^2+1 is 2 everywhere, so no zero can end the search before the timer
  // gets its turn.
  EXPECT_EQ(zunkal_u::CalcFindZero(QStringLiteral("X^2+1"), 2, -1E6, 3E6), 0);
  EXPECT_TRUE(Lists.CalcError);
  ASSERT_TRUE(shape.has_value()) << "the search polled Esc";
  EXPECT_EQ(*shape, Qt::WaitCursor);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "restored";
}

TEST_F(CalcRoutinesTest, FindZeroStopsOnEsc) {
  PressEsc();
  // The same search without Esc finds 1.41421356 in the FindZero test, so the 0 here comes from
  // the latched key.
  EXPECT_EQ(zunkal_u::CalcFindZero(QStringLiteral("X^2-2"), 0, 0, 2), 0);
  EXPECT_TRUE(Lists.CalcError);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(platform::keys::HeldEventCount(), 0);
}

}  // namespace
