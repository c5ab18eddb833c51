// The evaluator's sine and cosine rounded to double: the polynomial path gives the double the
// long double library functions give, bit for bit, over a large sample of angles of every kind,
// and keeps the exact values.

#include "formula/mparse_u_degrees.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

namespace {

using namespace mparse_u::degrees;

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The distance of a from b in units of the last place of b's long double binade.
long double UnitsApart(long double a, long double b) {
  int e = 0;
  std::frexp(b, &e);
  return std::fabs(a - b) / std::ldexp(1.0L, e - 64);
}

// Angles of every kind: within a turn, within the first octant, large ones, huge ones, small
// ones, close to quarter turns and to the ties between them, whole numbers and simple fractions.
double Angle(std::mt19937_64& rng, long i) {
  std::uniform_real_distribution<double> turn(-360, 360), octant(-45, 45);
  switch (i % 8) {
    case 0:
    case 1:
      return turn(rng);
    case 2:
      return octant(rng);
    case 3:
      return std::uniform_real_distribution<double>(-1e7, 1e7)(rng);
    case 4:
      return std::uniform_real_distribution<double>(-1e17, 1e17)(rng);
    case 5:
      return std::ldexp(1.0 + octant(rng) / 90, -int(rng() % 40));
    case 6:
      return double(int64_t(rng() % 20001) - 10000) * 45 +
             std::ldexp(octant(rng), -int(rng() % 60));
    default:
      return double(int64_t(rng() % 2000001) - 1000000) / double(1 + rng() % 8);
  }
}

TEST(FormulaDegrees, RoundedSineAndCosineEqualTheLibraryValuesRounded) {
  std::mt19937_64 rng(20261226);
  long sineDifferences = 0, cosineDifferences = 0;
  long double sineUnits = 0, cosineUnits = 0;
  for (long i = 0; i < 2000000; ++i) {
    const double d = Angle(rng, i);
    const double sine = SinDegreesRounded(d), cosine = CosDegreesRounded(d);
    if (!SameBits(sine, double(SinDegrees(d))) && ++sineDifferences <= 5)
      ADD_FAILURE() << "SIN " << d << ": " << sine << " against " << double(SinDegrees(d));
    if (!SameBits(cosine, double(CosDegrees(d))) && ++cosineDifferences <= 5)
      ADD_FAILURE() << "COS " << d << ": " << cosine << " against " << double(CosDegrees(d));
    // The margin of the rounding test assumes the polynomials within 2 units of the library.
    const Quadrant a = ReduceDegrees(d);
    if (const long double s = std::sin(a.radians); s != 0)
      sineUnits = std::max(sineUnits, UnitsApart(SinKernel(a.radians), s));
    cosineUnits = std::max(cosineUnits, UnitsApart(CosKernel(a.radians), std::cos(a.radians)));
  }
  EXPECT_EQ(sineDifferences, 0);
  EXPECT_EQ(cosineDifferences, 0);
  EXPECT_LE(sineUnits, 2);
  EXPECT_LE(cosineUnits, 2);
}

TEST(FormulaDegrees, ExactValuesStayExact) {
  const struct {
    double degrees;
    double value;
    const char* why;
  } sines[] = {{0, 0, "zero"},
               {30, 0.5, "a half below a power of two"},
               {150, 0.5, "second quadrant"},
               {-30, -0.5, "negative"},
               {90, 1, "a quarter turn"},
               {270, -1, "three quarter turns"},
               {-690, 0.5, "negative whole turns"},
               {3600030, 0.5, "ten thousand turns"}},
    cosines[] = {{0, 1, "zero"},           {60, 0.5, "a half"},     {240, -0.5, "third quadrant"},
                 {180, -1, "half a turn"}, {-300, 0.5, "negative"}, {720, 1, "two turns"}};
  for (const auto& c : sines) {
    EXPECT_EQ(SinDegreesRounded(c.degrees), c.value) << c.why;
    EXPECT_TRUE(SameBits(SinDegreesRounded(c.degrees), double(SinDegrees(c.degrees)))) << c.why;
  }
  for (const auto& c : cosines) {
    EXPECT_EQ(CosDegreesRounded(c.degrees), c.value) << c.why;
    EXPECT_TRUE(SameBits(CosDegreesRounded(c.degrees), double(CosDegrees(c.degrees)))) << c.why;
  }
  // Zeros keep the sign the library gives them.
  for (double d : {180.0, -180.0, 360.0, -360.0, 0.0}) {
    EXPECT_TRUE(SameBits(SinDegreesRounded(d), double(SinDegrees(d)))) << d;
    EXPECT_TRUE(SameBits(CosDegreesRounded(d + 90), double(CosDegrees(d + 90)))) << d;
  }
}

// The rounding test around a midpoint between two doubles: within 8 units of the long double's
// last place of it the library decides, further away the value is rounded; near a power of two
// the test looks at the binade the value lies in; 0 goes to the library.
TEST(FormulaDegrees, RoundingTestKeepsAwayFromMidpoints) {
  const long double one = 1;
  const long double unit = std::ldexp(one, -63);          // a unit in [1, 2)
  const long double midpoint = 1 + std::ldexp(one, -53);  // between 1 and 1 + 2^-52
  const struct {
    long double value;
    bool safe;
    const char* why;
  } cases[] = {{midpoint, false, "on the midpoint"},
               {midpoint + 8 * unit, false, "8 units above it"},
               {midpoint - 8 * unit, false, "8 units below it"},
               {midpoint + 9 * unit, true, "9 units above it"},
               {midpoint - 9 * unit, true, "9 units below it"},
               {1, true, "a double"},
               {1 + unit, true, "just above a double"},
               {1 - unit / 2, true, "just below a power of two"},
               {std::ldexp(midpoint - 8 * unit, -30), false, "a smaller binade"},
               {-(midpoint + 8 * unit), false, "negative"},
               {-(midpoint + 9 * unit), true, "negative, 9 units away"},
               {0, false, "zero"},
               {-0.0L, false, "negative zero"}};
  for (const auto& c : cases) {
    double rounded = 0;
    EXPECT_EQ(RoundsSafely(c.value, rounded), c.safe) << c.why;
    if (c.safe) {
      // Everything within 8 units rounds to the double handed back.
      const long double width = 8 * std::ldexp(one, std::ilogb(c.value) - 63);
      EXPECT_TRUE(SameBits(rounded, double(c.value))) << c.why;
      EXPECT_TRUE(SameBits(rounded, double(c.value - width))) << c.why;
      EXPECT_TRUE(SameBits(rounded, double(c.value + width))) << c.why;
    }
  }
}

// The polynomials alone are close to the library everywhere on the reduced range, so the
// rounding test rarely hands over to the library.
TEST(FormulaDegrees, PolynomialsMatchTheLibraryOnTheReducedRange) {
  long handedOver = 0;
  const int steps = 100000;
  for (int i = 0; i <= steps; ++i) {
    const long double r = (-1 + 2.0L * i / steps) * kPi / 4;
    double rounded = 0;
    if (!KernelRounded(r, false, rounded)) ++handedOver;
    if (r != 0) {
      EXPECT_LE(UnitsApart(SinKernel(r), std::sin(r)), 2) << double(r);
    }
    EXPECT_LE(UnitsApart(CosKernel(r), std::cos(r)), 2) << double(r);
  }
  EXPECT_LT(handedOver, steps / 20);
}

}  // namespace
