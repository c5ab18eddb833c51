// A variable's value as the substitution writes it: the kept texts against the calculator's
// tidying of the padded 16-decimal text (the routine the substitution used before), over many
// values, and the number that text reads as.
#include "formula/mparse_u.h"
#include "formula/zunkal_u.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

// Holds the text and the number of a variable's value to a reference over thousands of doubles.
// Values supplies the doubles, Var puts one straight into a variable's slot, and Reference formats
// and tidies it the long way. CalcVarValueText must give that same text, and CalcVarValueNumber
// the number it reads as. Both units are reset around each test, since the variables are unit-wide
// state.
class VarValueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mparse_u::ResetUnit();
    zunkal_u::ResetUnit();
  }
  void TearDown() override {
    mparse_u::ResetUnit();
    zunkal_u::ResetUnit();
  }
  // Hands out the slot itself, so a test changes the value without any call that could tell the
  // unit its kept text is out of date.
  static double& Var(char letter) {
    return mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf(letter))];
  }
  // The text as the substitution wrote it before: FormatFixed(v, 20, 16) through
  // FormatNumberList.
  static QString Reference(double v) {
    return zunkal_u::FormatNumberList(platform::text::FormatFixed(v, 20, 16));
  }
};

// The small fixed values sit around the rounding limit of 16 decimals: 1e-17 leaves nothing but
// zeros, while 1e-16 is one unit of the last decimal. Some large ones sit around 2^53, above which
// doubles are 2 apart.
std::vector<double> Values() {
  std::vector<double> v = {0.0,
                           -0.0,
                           1,
                           -1,
                           0.1,
                           0.1 + 0.2,
                           1.0 / 3,
                           -2.5,
                           1e-17,
                           -1e-17,
                           5e-17,
                           1e-16,
                           1e-300,
                           4.9e-324,
                           1e15,
                           1e16,
                           1e17,
                           9007199254740991.0,
                           9007199254740992.0,
                           9007199254740994.0,
                           -9007199254740992.0,
                           1e22,
                           1.7976931348623157e308,
                           -1.7976931348623157e308,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
  for (int i = -1500; i <= 1500; ++i) v.push_back(i);
  for (int i = -300; i <= 300; ++i) v.push_back(i * 0.1);
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    // Random bit patterns spread over the whole exponent range and can be NaNs, but rarely have
    // everyday sizes; the uniform values further down add those. The fixed seed repeats the same
    // patterns on each run.
    const uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    v.push_back(d);
  }
  std::uniform_real_distribution<double> spread(-1e5, 1e5);
  for (int i = 0; i < 5000; ++i) v.push_back(spread(random));
  return v;
}

TEST_F(VarValueTest, KeptTextEqualsTheTidiedPaddedText) {
  for (double v : Values()) {
    Var('A') = v;
    const QString expected = Reference(v);
    ASSERT_EQ(zunkal_u::CalcVarValueText(mparse_u::VarIndexOf('A')), expected) << v;
    // The first call meets a new value, while this one can answer from the kept text; both must
    // agree.
    ASSERT_EQ(zunkal_u::CalcVarValueText(mparse_u::VarIndexOf('A')), expected)
        << v << ": asked again for the same value";
  }
}

TEST_F(VarValueTest, NumberIsWhatTheTextReads) {
  for (double v : Values()) {
    Var('Q') = v;
    // The expected number is read from the text and is not v itself: 1e-17 is written as 0 and so
    // has to read 0.
    const std::optional<double> expected = platform::text::TextToNumber(Reference(v));
    const std::optional<double> got = zunkal_u::CalcVarValueNumber(mparse_u::VarIndexOf('Q'));
    ASSERT_EQ(got.has_value(), expected.has_value()) << v;
    if (!got) continue;
    // Compares bytes because == takes 0.0 and -0.0 as equal.
    ASSERT_EQ(std::memcmp(&*got, &*expected, sizeof(double)), 0)
        << v << " reads " << *got << " instead of " << *expected;
  }
}

TEST_F(VarValueTest, NumberIntoAValueIsTheSameAsTheOptionalOne) {
  for (double v : Values()) {
    Var('Q') = v;
    const std::optional<double> expected = zunkal_u::CalcVarValueNumber(mparse_u::VarIndexOf('Q'));
    // A start value that shows whether a failed call wrote to got.
    double got = -7;
    ASSERT_EQ(zunkal_u::CalcVarValueNumber(mparse_u::VarIndexOf('Q'), got), expected.has_value())
        << v;
    if (expected)
      ASSERT_EQ(std::memcmp(&got, &*expected, sizeof(double)), 0) << v;
    else
      ASSERT_EQ(got, -7) << v << ": left alone when the text reads as no number";
  }
}

TEST_F(VarValueTest, ChangedValueGivesANewText) {
  // The kept text belongs to the value it was written from, never to an older one.
  Var('B') = 2;
  EXPECT_EQ(zunkal_u::CalcVarValueText(mparse_u::VarIndexOf('B')), QStringLiteral("2"));
  Var('B') = 2.5;
  EXPECT_EQ(zunkal_u::CalcVarValueText(mparse_u::VarIndexOf('B')), QStringLiteral("2.5"));
  Var('B') = -0.0;
  EXPECT_EQ(zunkal_u::CalcVarValueText(mparse_u::VarIndexOf('B')), QStringLiteral("0"));
  Var('B') = 1e-17;
  EXPECT_EQ(zunkal_u::CalcVarValueText(mparse_u::VarIndexOf('B')), QStringLiteral("0"));
  Var('B') = -1e-17;
  EXPECT_EQ(zunkal_u::CalcVarValueText(mparse_u::VarIndexOf('B')), QStringLiteral("0"))
      << "a value that rounds to zero is written without its sign";
}

TEST_F(VarValueTest, SubstitutionOverManyValuesMatchesReplacingEachLetter) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> spread(-1e4, 1e4);
  for (int round = 0; round < 500; ++round) {
    Var('A') = spread(random);
    // Whole numbers for B give texts without a point, beside the fractions of A.
    Var('B') = std::nearbyint(spread(random));
    QString s = QStringLiteral("a*2+B-1e3/(a)");
    zunkal_u::CalcSubstituteVarValues(s);
    // A negative value goes in without brackets: with A at 1.5 and B at -3 the text is
    // 1.5*2+-3-1e3/(1.5). The e of 1e3 belongs to the number and stays.
    const QString expected = Reference(Var('A')) + QStringLiteral("*2+") + Reference(Var('B')) +
                             QStringLiteral("-1e3/(") + Reference(Var('A')) + QStringLiteral(")");
    ASSERT_EQ(s, expected) << Var('A') << " " << Var('B');
  }
}

}  // namespace
