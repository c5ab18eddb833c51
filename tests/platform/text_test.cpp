// Text rules: trimming and case on codes the system treats specially, number text in and out,
// half-even rounding and the cp1252 code page.
#include "platform/text.h"

#include <QDir>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>

using namespace platform::text;

namespace {
// Checks the helpers of platform::text with literal inputs and expected results, from trimming and
// number text to line splitting and the cp1252 code page. Where a test has a case table, it loops
// over it with EXPECT and streams the input or the reason into the message, so one failing row
// does not hide the rest. Non-ASCII text is written as UTF-8 byte escapes and passed through U,
// which keeps the expectations independent of the source file's encoding. The numeric locale test
// changes state of the whole process, while the others work on local values.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
}  // namespace

TEST(Trim, RemovesCodesUpTo32Only) {
  // The NUL row is built from QChar because U takes a zero-terminated pointer and would stop at an
  // embedded NUL.
  struct Case {
    QString in, trimmed, why;
  } cases[] = {
      {U("  abc  "), U("abc"), U("blanks")},
      {QString(QChar(0)) + U("x") + QChar(31), U("x"), U("NUL and unit separator are trimmed")},
      {U("\t\r\nx\r\n"), U("x"), U("tab and line breaks")},
      {QString(QChar(0xA0)) + U("x"), QString(QChar(0xA0)) + U("x"),
       U("no-break space (160) stays, unlike QString::trimmed")},
      {U("\xC3\xA4 "), U("\xC3\xA4"), U("umlaut kept")},
      {U("   "), U(""), U("all blank")},
  };
  for (const auto& c : cases) EXPECT_EQ(Trim(c.in), c.trimmed) << c.why.toStdString();
  EXPECT_EQ(TrimLeft(U("  a ")), U("a "));
  EXPECT_EQ(TrimRight(U("  a ")), U("  a"));
}

TEST(Case, ChangesOnlyAsciiLetters) {
  // The escapes after "abz" are the three umlauts and the sharp s; QString::toUpper would change
  // the umlauts and turn the sharp s into "SS".
  EXPECT_EQ(UpperCase(U("abz\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F")),
            U("ABZ\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F"));
  EXPECT_EQ(LowerCase(U("ABZ\xC3\x84\xC3\x96\xC3\x9C")), U("abz\xC3\x84\xC3\x96\xC3\x9C"));
  EXPECT_TRUE(SameText(U("Bild1.JPG"), U("bild1.jpg")));
  EXPECT_FALSE(SameText(U("\xC3\x84"), U("\xC3\xA4"))) << "umlauts are not case-folded";
}

TEST(Positions, OneBasedHelpersClipLikeTheClassicRoutines) {
  EXPECT_EQ(Pos(U("b"), U("abcb")), 2);
  EXPECT_EQ(Pos(U("x"), U("abc")), 0);
  // An empty search text counts as not found, unlike QString::indexOf, which finds it at the
  // start.
  EXPECT_EQ(Pos(U(""), U("abc")), 0);
  // The result still counts from the beginning of the text: starting at 3 skips the b at 2 and
  // reports the one at 4.
  EXPECT_EQ(PosFrom(U("b"), U("abcb"), 3), 4);
  EXPECT_EQ(Copy(U("abcdef"), 2, 3), U("bcd"));
  // A start below 1 is raised to 1 and the count stays whole, so two characters come back and not
  // just "a".
  EXPECT_EQ(Copy(U("abcdef"), 0, 2), U("ab"));
  EXPECT_EQ(Copy(U("abcdef"), 5, 100), U("ef"));
  EXPECT_EQ(Copy(U("abc"), 4, 1), U(""));
  QString s = U("abcdef");
  Delete(s, 2, 2);
  EXPECT_EQ(s, U("adef"));
  Delete(s, 10, 2);
  EXPECT_EQ(s, U("adef"));
  Insert(U("XY"), s, 2);
  EXPECT_EQ(s, U("aXYdef"));
  // A position past the end is clipped to it, so the text is appended; Delete above does nothing
  // in that case.
  Insert(U("!"), s, 100);
  EXPECT_EQ(s, U("aXYdef!"));
}

TEST(ParseNumber, AcceptsTheSystemsNumberTextOnly) {
  struct Case {
    const char* in;
    NumberStatus status;
    double value;
  } cases[] = {
      {" 1.5", NumberStatus::Ok, 1.5},
      {"-2E3", NumberStatus::Ok, -2000},
      {"1.", NumberStatus::Ok, 1},
      {".5", NumberStatus::Ok, 0.5},
      {"+7", NumberStatus::Ok, 7},
      {"2e-2", NumberStatus::Ok, 0.02},
      {"1E+2", NumberStatus::Ok, 100},
      {"1,5", NumberStatus::NotANumber, 0},
      {"", NumberStatus::NotANumber, 0},
      {"1e", NumberStatus::NotANumber, 0},
      {"12a", NumberStatus::NotANumber, 0},
      {"1.5 ", NumberStatus::NotANumber, 0},
      {".", NumberStatus::NotANumber, 0},
      {"-", NumberStatus::NotANumber, 0},
      {"1E400", NumberStatus::OutOfRange, 0},
      {"1E-400", NumberStatus::Ok, 0},
      {"--1", NumberStatus::NotANumber, 0},
      {"\t1", NumberStatus::NotANumber, 0},
  };
  // Overflow and underflow are treated differently: 1E400 is OutOfRange, while 1E-400, too small
  // for a double, is accepted as 0. Leading blanks pass, but a leading tab or a trailing blank
  // does not.
  for (const auto& c : cases) {
    // No accepted row expects -1, so an Ok status without a written result fails the comparison.
    double v = -1;
    EXPECT_EQ(ParseNumber(QString::fromLatin1(c.in), v), c.status) << c.in;
    if (c.status == NumberStatus::Ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.in;
    }
  }
  EXPECT_FALSE(TextToNumber(U("abc")).has_value());
  EXPECT_EQ(TextToNumber(U(" 3")).value(), 3.0);
  // -0.0 == 0.0 is true, so only the sign bit can show that the minus was dropped.
  EXPECT_FALSE(std::signbit(*TextToNumber(U("-0"))));
  // Whole numbers may have blanks on both sides, whereas ParseNumber rejects "1.5 ".
  EXPECT_EQ(TextToInt(U(" -12 ")).value(), -12);
  EXPECT_FALSE(TextToInt(U("2147483648")).has_value());
  EXPECT_FALSE(TextToInt(U("1.0")).has_value());
}

TEST(FormatFixed, NeverNegativeZeroNeverExponent) {
  struct Case {
    double v;
    // The width is a minimum, filled with blanks on the left: "0.00" in width 8 gets four of them.
    int width, decimals;
    const char* out;
  } cases[] = {
      {-0.0, 0, 2, "0.00"},
      {-0.001, 0, 2, "0.00"},
      {-0.004, 8, 2, "    0.00"},
      {-0.005, 0, 1, "0.0"},
      {2.345, 10, 2, "      2.35"},  // the double 2.345 lies above the half
      {1e20, 0, 2, "100000000000000000000.00"},
      {-1.5, 0, 0, "-2"},
      {123456.0, 3, 1, "123456.0"},  // longer than the width: not cut
      {0.125, 0, 2, "0.12"},         // exact half: to even
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatFixed(c.v, c.width, c.decimals), QString::fromLatin1(c.out)) << c.v;
  // Infinity comes out as zero with the requested decimals, not as "inf".
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::infinity(), 0, 2), U("0.00"));
}

TEST(Rounding, HalfToEvenAndCheckedConversions) {
  struct Case {
    double in, out;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.4999, 1}, {2.6, 3}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
  EXPECT_EQ(RoundToInt(2.5).value(), 2);
  // The range is judged after rounding: -2147483648.4 becomes the smallest int and fits, while
  // 2147483647.6 becomes 2147483648 and does not.
  EXPECT_EQ(RoundToInt(-2147483648.4).value(), std::numeric_limits<int>::min());
  EXPECT_FALSE(RoundToInt(2147483647.6).has_value());
  EXPECT_FALSE(RoundToInt(std::nan("")).has_value());
  EXPECT_EQ(TruncToInt(-2.9).value(), -2);
  EXPECT_FALSE(TruncToInt(3e9).has_value());
  EXPECT_FALSE(TruncToInt64(1e19).has_value());
  // At this size a double still holds the .5 exactly, so this is a true half and goes to the even
  // 10^15.
  EXPECT_EQ(RoundToInt64(1e15 + 0.5).value(), int64_t(1e15));
}

TEST(Cp1252, OurTableAgreesWithQtsConverterOnEveryDefinedCode) {
  QStringDecoder dec("windows-1252");
  if (!dec.isValid()) GTEST_SKIP() << "this Qt has no windows-1252 converter to compare with";
  QByteArray all;
  for (int i = 0; i < 256; ++i) all.append(char(i));
  const QString qt = dec.decode(all);
  const QString ours = FromCp1252(all);
  ASSERT_EQ(qt.size(), 256);
  for (int i = 0; i < 256; ++i) {
    // cp1252 assigns no character to these five bytes and converters may differ on them; the
    // round-trip test below fixes what our table does.
    const bool undefined = i == 0x81 || i == 0x8D || i == 0x8F || i == 0x90 || i == 0x9D;
    if (undefined) continue;
    EXPECT_EQ(qt[i], ours[i]) << "byte " << i;
  }
}

TEST(Cp1252, OneCharacterLookupsFollowTheTable) {
  for (int i = 0; i < 256; ++i) {
    const QChar c = Cp1252ToChar(static_cast<unsigned char>(i));
    EXPECT_EQ(c, FromCp1252(QByteArray(1, char(i)))[0]) << i;
    // ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(CharToCp1252(c).has_value()) << i;
    EXPECT_EQ(*CharToCp1252(c), i);
  }
  EXPECT_FALSE(CharToCp1252(QChar(0x03B1)).has_value()) << "Greek alpha has no cp1252 code";
}

TEST(Cp1252, AllByteValuesSurviveARoundTrip) {
  QByteArray all;
  for (int i = 0; i < 256; ++i) all.append(char(i));
  QString text = FromCp1252(all);
  ASSERT_EQ(text.size(), 256);
  // This holds for all 256 bytes only because the undefined ones also get a character of their
  // own, the one with the same code.
  EXPECT_EQ(ToCp1252(text), all);
  EXPECT_EQ(text[0x80], QChar(0x20AC)) << "euro sign";
  EXPECT_EQ(text[0x95], QChar(0x2022)) << "bullet";
  EXPECT_EQ(text[0xE4], QChar(0xE4)) << "a umlaut";
  for (int undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) EXPECT_EQ(text[undefined], QChar(undefined));
  EXPECT_EQ(ToCp1252(U("\xE2\x82\xAC")), QByteArray("\x80"));
  EXPECT_EQ(ToCp1252(U("\xCE\xB1")), QByteArray("?")) << "Greek alpha has no cp1252 code";
  EXPECT_FALSE(IsCp1252(U("\xCE\xB1")));
}

TEST(Lines, FinalBreakStartsNoLine) {
  EXPECT_TRUE(SplitLines(U("")).isEmpty());
  EXPECT_EQ(SplitLines(U("a\r\nb\r\n")), QStringList({U("a"), U("b")}));
  // A lone line feed or carriage return is a break too, but the pair counts as one.
  EXPECT_EQ(SplitLines(U("a\nb\rc")), QStringList({U("a"), U("b"), U("c")}));
  EXPECT_EQ(SplitLines(U("a\r\n\r\nb")), QStringList({U("a"), U(""), U("b")}));
  // The last line gets a break as well; SplitLines starts no line after it, so a joined list
  // splits back unchanged.
  EXPECT_EQ(JoinLinesCrLf({U("a"), U("b")}), U("a\r\nb\r\n"));
}

TEST(NumericLocale, CLocaleWinsOverACommaLocale) {
  // Build a German locale in a private folder (glibc reads LOCPATH) and switch to it the way
  // QApplication would, then check the process goes back to "." once we set the C locale.
  QString dir = QString::fromLocal8Bit(qgetenv("KORVELAN_TEST_RUNDIR")) + U("/locales");
  // glibc looks the locale up under its normalised name "de_DE.utf8". localedef may warn and
  // still build it, so only a missing result below is a reason to skip.
  QDir().mkpath(dir);
  QString cmd = U("localedef -i de_DE -f UTF-8 -c ") + dir + U("/de_DE.utf8 >/dev/null 2>&1");
  [[maybe_unused]] int rc = std::system(cmd.toLocal8Bit().constData());
  qputenv("LOCPATH", dir.toLocal8Bit());
  const char* got = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  if (!got) GTEST_SKIP() << "no German locale could be built here";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", 1.5);
  EXPECT_STREQ(buf, "1,5") << "the comma locale is really active";
  // Comes after the "1,5" check, which proves that the switch back to "." has something to undo.
  UseCNumericLocale();
  std::snprintf(buf, sizeof buf, "%.1f", 1.5);
  EXPECT_STREQ(buf, "1.5");
  EXPECT_EQ(FormatFixed(1.5, 0, 1), U("1.5"));
  qunsetenv("LOCPATH");
}
