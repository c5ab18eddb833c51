// The number texts written and read without building strings: FormatFixed and its unpadded
// text against the former std::string routine kept here as the reference, ParseNumber on views
// and on very long texts, and the case and trimming routines that hand back their input.
#include "platform/text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace platform::text;

namespace {

// FormatFixed as it was written before the fast path: to_chars into a std::string, "-0.00"
// without its sign, padded on the left.
QString ReferenceFormatFixed(double value, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 30) decimals = 30;
  if (!std::isfinite(value)) value = 0;
  char buf[400];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  std::string s = ec == std::errc() ? std::string(buf, ptr) : std::string("0");
  if (!s.empty() && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  QString out = QString::fromLatin1(s.data(), qsizetype(s.size()));
  if (out.size() < width) out = QString(width - out.size(), QChar(' ')) + out;
  return out;
}

// Values of every kind the scripts meet: whole numbers up to and past 2^53, halves, tiny and
// huge values, negative zero, the limits of a double and random bit patterns.
std::vector<double> Values() {
  std::vector<double> v = {0.0,
                           -0.0,
                           1,
                           -1,
                           0.5,
                           -0.5,
                           0.125,
                           2.5,
                           -2.5,
                           0.005,
                           0.015,
                           -0.004,
                           1e-300,
                           -1e-300,
                           4.9e-324,
                           99999.995,
                           100000,
                           1e15,
                           9007199254740991.0,
                           9007199254740992.0,
                           9007199254740993.0,
                           -9007199254740992.0,
                           1e17,
                           1.7976931348623157e308,
                           -1.7976931348623157e308,
                           std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
  for (int i = -2000; i <= 2000; ++i) v.push_back(i);
  for (int i = -400; i <= 400; ++i) v.push_back(i * 0.01);
  std::mt19937_64 random(20261226);
  for (int i = 0; i < 20000; ++i) {
    const uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    v.push_back(d);
  }
  std::uniform_real_distribution<double> spread(-1e6, 1e6);
  for (int i = 0; i < 5000; ++i) {
    v.push_back(spread(random));
    v.push_back(std::nearbyint(spread(random)));
  }
  return v;
}

}  // namespace

TEST(FormatFixedFast, SameTextAsTheReferenceForEveryValueWidthAndDecimals) {
  const int decimalsList[] = {-1, 0, 1, 2, 3, 16, 30, 31};
  const int widths[] = {0, 10, 12, 20};
  for (double v : Values())
    for (int d : decimalsList)
      for (int w : widths) {
        ASSERT_EQ(FormatFixed(v, w, d), ReferenceFormatFixed(v, w, d))
            << "value " << v << " width " << w << " decimals " << d;
      }
}

TEST(FormatFixedFast, UnpaddedTextIsWhatTrimLeavesOfThePaddedOne) {
  char buf[kFixedCharsMax];
  for (double v : Values())
    for (int d : {0, 2, 16}) {
      const QString padded = ReferenceFormatFixed(v, 20, d);
      const int n = FormatFixedChars(v, d, buf);
      ASSERT_EQ(QString::fromLatin1(buf, n), Trim(padded)) << v << " decimals " << d;
      ASSERT_EQ(FormatFixedTrimmed(v, d), Trim(padded)) << v << " decimals " << d;
    }
}

TEST(FormatFixedFast, WholeNumbersOfEveryLengthAsTheReferenceWritesThem) {
  // Each count of digits up to 2^53, at its ends and in between, with both signs: the whole
  // numbers are written by their own path, two digits at a time.
  char buf[kFixedCharsMax];
  std::vector<double> values = {9007199254740991.0, -9007199254740991.0};
  for (double p = 1; p < 1e16; p *= 10)
    for (const double v : {p, p - 1, p + 1, 2 * p, 5 * p - 1, 9 * p + 9, p * 10 - 1})
      for (const double sign : {1.0, -1.0}) values.push_back(sign * v);
  for (const double v : values)
    for (const int d : {0, 1, 2, 7}) {
      const int n = FormatFixedChars(v, d, buf);
      ASSERT_EQ(QString::fromLatin1(buf, n), Trim(ReferenceFormatFixed(v, 0, d)))
          << "value " << v << " decimals " << d;
    }
}

TEST(FormatFixedFast, UtfSixteenCharactersAreTheSameText) {
  // Written straight into UTF-16 characters: the same text as the narrow one for every value
  // and number of decimals (clamped ones too), whole numbers of every length among them.
  char narrow[kFixedCharsMax];
  char16_t wide[kFixedCharsMax];
  std::vector<double> values = Values();
  for (double p = 1; p < 1e16; p *= 10)
    for (const double v : {p - 1, p + 1, -9 * p}) values.push_back(v);
  for (const double v : values)
    for (const int d : {-1, 0, 1, 2, 3, 4, 5, 8, 9, 16, 30, 31}) {
      const int n = FormatFixedChars(v, d, narrow);
      const int m = FormatFixedChars(v, d, wide);
      ASSERT_EQ(QStringView(wide, m), QString::fromLatin1(narrow, n))
          << "value " << v << " decimals " << d;
    }
}

TEST(ParseNumberFast, ViewAndStringReadTheSame) {
  struct Case {
    const char* text;
    NumberStatus status;
    double value;
    const char* why;
  } cases[] = {
      {"  12.5", NumberStatus::Ok, 12.5, "leading blanks"},
      {"-0", NumberStatus::Ok, 0.0, "no negative zero"},
      {"1e400", NumberStatus::OutOfRange, 0, "beyond a double"},
      {"1e-400", NumberStatus::Ok, 0, "an underflow gives 0"},
      {"1.", NumberStatus::Ok, 1, "a point without decimals"},
      {".5", NumberStatus::Ok, 0.5, "decimals without a whole part"},
      {"1e", NumberStatus::NotANumber, 0, "an exponent without digits"},
      {"12 ", NumberStatus::NotANumber, 0, "nothing may follow"},
      {"", NumberStatus::NotANumber, 0, "empty"},
  };
  for (const Case& c : cases) {
    const QString s = QString::fromLatin1(c.text);
    double a = -1, b = -1;
    EXPECT_EQ(ParseNumber(s, a), c.status) << c.why;
    EXPECT_EQ(ParseNumber(QStringView(s), b), c.status) << c.why;
    if (c.status == NumberStatus::Ok) {
      EXPECT_EQ(a, c.value) << c.why;
      EXPECT_FALSE(std::signbit(a)) << c.why;
    }
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << c.why;
  }
}

TEST(ParseNumberFast, LongTextsReadAsTheirValue) {
  // More digits than the stack buffer holds: the heap takes over without losing a digit.
  const QString longWhole = QString(300, QChar('9'));
  EXPECT_EQ(TextToNumber(longWhole), std::strtod(std::string(300, '9').c_str(), nullptr));
  const QString longFraction = QStringLiteral("0.") + QString(200, QChar('3'));
  EXPECT_EQ(TextToNumber(longFraction), 1.0 / 3.0);
  const QString tinyLong = QStringLiteral("0.") + QString(400, QChar('0')) + QStringLiteral("1");
  EXPECT_EQ(TextToNumber(tinyLong), 0.0) << "an underflow after a long text gives 0";
  const QString hugeLong = QString(400, QChar('9'));
  EXPECT_EQ(TextToNumber(hugeLong), std::nullopt) << "out of range after a long text";
  // Every value FormatFixed writes reads back as a number.
  for (double v : Values()) {
    const QString t = FormatFixed(v, 0, 16);
    ASSERT_TRUE(TextToNumber(t).has_value()) << t.toStdString();
  }
}

TEST(TextToIntFast, ViewsTrimLikeStrings) {
  EXPECT_EQ(TextToInt(QStringView(u" \t42\r")), 42);
  EXPECT_EQ(TextToInt(QStringView(u"-2147483648")), std::numeric_limits<int>::min());
  EXPECT_EQ(TextToInt(QStringView(u"2147483648")), std::nullopt);
  EXPECT_EQ(TextToInt(QStringView(u"loop")), std::nullopt);
  EXPECT_EQ(TextToInt(QStringView(u" ")), std::nullopt);
}

TEST(CaseAndTrim, TextsWithoutAnythingToChangeComeBackAsTheyWere) {
  const QString upper = QStringLiteral("ABC 1.5");
  EXPECT_EQ(UpperCase(upper), upper);
  EXPECT_EQ(UpperCase(upper).constData(), upper.constData()) << "no copy when nothing changes";
  EXPECT_EQ(UpperCase(QStringLiteral("aBc\u00e4")), QStringLiteral("ABC\u00e4"));
  const QString lower = QStringLiteral("abc 1.5");
  EXPECT_EQ(LowerCase(lower).constData(), lower.constData()) << "no copy when nothing changes";
  EXPECT_EQ(LowerCase(QStringLiteral("AbC\u00c4")), QStringLiteral("abc\u00c4"));
  QString copy = lower;
  QString changed = UpperCase(copy);
  EXPECT_EQ(copy, lower) << "the input is never changed";
  EXPECT_EQ(changed, QStringLiteral("ABC 1.5"));
  EXPECT_EQ(TrimView(QStringView(u"\t a b \r\n")), QStringView(u"a b"));
  EXPECT_TRUE(TrimView(QStringView(u"  ")).isEmpty());
}
