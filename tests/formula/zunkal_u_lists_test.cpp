// The calculator unit's number format, comma lists and text routines.

#include "formula/mparse_u.h"
#include "formula/zunkal_u.h"

#include <gtest/gtest.h>

namespace {

// Checks the calculator unit's text routines with small tables of inputs, where a failing case
// prints its reason. The routines share unit-wide state: the number format, the buffers in Lists
// and the script variables. Tests write that state directly, so the fixture resets both units
// before and after each test and no test depends on what another left behind.
class CalcListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mparse_u::ResetUnit();
    zunkal_u::ResetUnit();
  }
  void TearDown() override {
    mparse_u::ResetUnit();
    zunkal_u::ResetUnit();
  }
  static void SetVar(char letter, double v) {
    mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf(letter))] = v;
  }
};

TEST_F(CalcListsTest, NumberFormat) {
  EXPECT_EQ(zunkal_u::Format.Decimals, 2);
  EXPECT_EQ(zunkal_u::Format.NumWidth, 10);
  EXPECT_EQ(zunkal_u::DefaultValueDecimals, 2);
  struct {
    double value;
    int decimals;
    const char* text;
    const char* why;
  } cases[] = {
      {3.5, 2, "3.50", "trailing zeros are kept"},
      {-2, 2, "-2.00", "sign"},
      {-0.001, 2, "0.00", "never -0.00"},
      {2.5, 0, "2", "no point with 0 decimals, half to even"},
      {1E20, 2, "100000000000000000000.00", "never an exponent"},
      {1.0 / 3, 14, "0.33333333333333", "14 decimals"},
  };
  for (const auto& c : cases) {
    zunkal_u::Format.Decimals = c.decimals;
    EXPECT_EQ(zunkal_u::FormatNumber(c.value), QString::fromUtf8(c.text)) << c.why;
  }
  // The last case left Decimals at 14, so it is set back first. A width of 30 must not pad the
  // four characters of 1.00.
  zunkal_u::Format.Decimals = 2;
  zunkal_u::Format.NumWidth = 30;
  EXPECT_EQ(zunkal_u::FormatNumber(1), QStringLiteral("1.00")) << "the width is trimmed away";
}

TEST_F(CalcListsTest, SplitList) {
  struct {
    const char* text;
    QStringList parts;
    const char* why;
  } cases[] = {
      {"a, b ,c", {"a", "b", "c"}, "parts are trimmed"},
      {"a,b,", {"a", "b"}, "a final separator starts no part"},
      {"", {""}, "the empty text is one empty part"},
      {",", {""}, "one empty part"},
      {"1,,2", {"1", "", "2"}, "an empty middle part"},
  };
  for (const auto& c : cases) {
    // Slot 0 receives the number of parts as text and the parts follow from slot 1: "a,b," leaves
    // "2", "a", "b".
    zunkal_u::CalcSplitList(QString::fromUtf8(c.text), QStringLiteral(","),
                            zunkal_u::Lists.CalcParts);
    // Stops the test on a wrong count, since the loop below would otherwise compare slots that
    // this call may not have written.
    ASSERT_EQ(zunkal_u::Lists.CalcParts[0], QString::number(c.parts.size())) << c.why;
    for (int i = 0; i < c.parts.size(); ++i)
      EXPECT_EQ(zunkal_u::Lists.CalcParts[size_t(i + 1)], c.parts[i]) << c.why;
  }
  zunkal_u::CalcSplitList(QStringLiteral("f(x);1;2"), QStringLiteral(";"),
                          zunkal_u::Lists.CalcParts);
  EXPECT_EQ(zunkal_u::Lists.CalcParts[0], QStringLiteral("3"));
  EXPECT_EQ(zunkal_u::Lists.CalcParts[1], QStringLiteral("f(x)"));
}

TEST_F(CalcListsTest, SplitListRefusesMoreThanTheListHolds) {
  QString hundred, more;
  // The text ends with a comma, and a final separator starts no part, so it holds exactly 100
  // parts: 0 to 99 in slots 1 to 100.
  for (int i = 0; i < 100; ++i) hundred += QStringLiteral("%1,").arg(i);
  zunkal_u::CalcSplitList(hundred, QStringLiteral(","), zunkal_u::Lists.CalcParts);
  EXPECT_EQ(zunkal_u::Lists.CalcParts[0], QStringLiteral("100"));
  EXPECT_EQ(zunkal_u::Lists.CalcParts[100], QStringLiteral("99"));
  // One part more sets the count to "0" instead of cutting the list, so a caller never takes a
  // shortened list for the whole.
  zunkal_u::CalcSplitList(hundred + QStringLiteral("100"), QStringLiteral(","),
                          zunkal_u::Lists.CalcParts);
  EXPECT_EQ(zunkal_u::Lists.CalcParts[0], QStringLiteral("0"));
  zunkal_u::CalcSplitNumbers(hundred + QStringLiteral("100"), zunkal_u::Lists.CalcNumbers);
  EXPECT_EQ(zunkal_u::Lists.CalcNumbers[0], 0);
}

TEST_F(CalcListsTest, SplitNumbers) {
  struct {
    const char* text;
    double count;
    const char* why;
  } cases[] = {
      {"1,2.5,-3", 3, "three numbers"},
      {" 1 , +2 ,3e2", 3, "blanks, a plus sign and an exponent"},
      {"1,x", 0, "a letter is no number"},
      {"1,,2", 0, "an empty part is no number"},
      {"", 0, "the empty text is one empty part"},
      {"2,5", 2, "a comma always separates"},
      {"1E400", 0, "beyond the range of a double"},
  };
  for (const auto& c : cases) {
    // Slot 0 is the count here too, but as a double; one unreadable part makes it 0.
    zunkal_u::CalcSplitNumbers(QString::fromUtf8(c.text), zunkal_u::Lists.CalcNumbers);
    EXPECT_EQ(zunkal_u::Lists.CalcNumbers[0], c.count) << c.text << ": " << c.why;
  }
  zunkal_u::CalcSplitNumbers(QStringLiteral("1,2.5,-3"), zunkal_u::Lists.CalcNumbers);
  EXPECT_EQ(zunkal_u::Lists.CalcNumbers[1], 1);
  EXPECT_EQ(zunkal_u::Lists.CalcNumbers[2], 2.5);
  EXPECT_EQ(zunkal_u::Lists.CalcNumbers[3], -3);
  // Slot 1 holds 4 although the list fails at x, so a caller must go by the count and not by what
  // the other slots hold.
  zunkal_u::CalcSplitNumbers(QStringLiteral("4,x"), zunkal_u::Lists.CalcNumbers);
  EXPECT_EQ(zunkal_u::Lists.CalcNumbers[1], 4) << "converted values stay in place";
}

// Zeros go when they end a decimal part, so 10 keeps its zero. A leading plus is dropped, and one
// bad part empties the whole result.
TEST_F(CalcListsTest, FormatNumberList) {
  struct {
    const char* in;
    const char* out;
    const char* why;
  } cases[] = {
      {"2.500", "2.5", "trailing zeros"},
      {"4.0", "4", "and the point"},
      {"10", "10", "no point: zeros stay"},
      {"1,a", "", "a part that is no number"},
      {"", "", "empty"},
      {"3.50,+2.000,-1.0", "3.5,2,-1", "a list"},
      {" 0.000 ", "0", "trimmed"},
      {"1.50E3", "1.50E3", "an exponent keeps its number intact"},
      {"1.0E0", "1.0E0", "the zeros of an exponent are no trailing zeros"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(zunkal_u::FormatNumberList(QString::fromUtf8(c.in)), QString::fromUtf8(c.out))
        << c.in << ": " << c.why;
}

TEST_F(CalcListsTest, ReplaceText) {
  struct {
    const char* s;
    const char* oldText;
    const char* newText;
    bool ignoreCase;
    const char* result;
    int count;
    const char* why;
  } cases[] = {
      {"a+a", "a", "aa", false, "aa+aa", 2, "New may contain Old"},
      {"Xx", "x", "y", true, "yy", 2, "case ignored"},
      {"Xx", "x", "y", false, "Xy", 1, "case matters"},
      {"2^^3", "^^", "^", true, "2^3", 1, "a two-character Old"},
      {"aaa", "aa", "b", false, "ba", 1, "occurrences do not overlap"},
      {"abc", "", "x", false, "abc", 0, "empty Old"},
      {"abc", "b", "", false, "abc", 0, "empty New"},
      {"", "b", "x", false, "", 0, "empty S"},
  };
  for (const auto& c : cases) {
    QString s = QString::fromUtf8(c.s);
    // The text changes in place and the result is the number of replacements. Scanning goes on
    // behind the inserted text, so "a+a" with a to aa stops at 2. An empty New changes nothing:
    // the routine does not delete.
    EXPECT_EQ(zunkal_u::CalcReplaceText(s, QString::fromUtf8(c.oldText),
                                        QString::fromUtf8(c.newText), c.ignoreCase),
              c.count)
        << c.why;
    EXPECT_EQ(s, QString::fromUtf8(c.result)) << c.why;
  }
}

TEST_F(CalcListsTest, PosFromAndReplaceFirst) {
  // Positions count from 1, and 0 means not found. A last argument of 1 makes case matter, the
  // reverse of the flag of CalcReplaceText: from 3, b finds the B at 5 with 0 and nothing with 1.
  EXPECT_EQ(zunkal_u::CalcPosFrom(QStringLiteral("abcABC"), QStringLiteral("b"), 1, 0), 2);
  EXPECT_EQ(zunkal_u::CalcPosFrom(QStringLiteral("abcABC"), QStringLiteral("b"), 3, 0), 5);
  EXPECT_EQ(zunkal_u::CalcPosFrom(QStringLiteral("abcABC"), QStringLiteral("b"), 3, 1), 0);
  EXPECT_EQ(zunkal_u::CalcPosFrom(QStringLiteral("abcABC"), QStringLiteral("B"), 1, 1), 5);
  QString s = QStringLiteral("x+X+x");
  // Starting at 2 passes over the first x; the X at 3 matches with case ignored, and its position
  // is returned. The last x stays.
  EXPECT_EQ(zunkal_u::CalcReplaceFirst(s, QStringLiteral("x"), QStringLiteral("yy"), 0, 2), 3);
  EXPECT_EQ(s, QStringLiteral("x+yy+x"));
  EXPECT_EQ(zunkal_u::CalcReplaceFirst(s, QStringLiteral("z"), QStringLiteral("q"), 0, 1), 0);
  EXPECT_EQ(s, QStringLiteral("x+yy+x"));
}

TEST_F(CalcListsTest, SubstituteVarValues) {
  SetVar('A', 3.5);
  SetVar('B', -2);
  // With E set, an e read as a variable shows in the result. Values go in as bare text with
  // nothing between them: "ae3" turns into 3.5, 7 and 3 run together, 3.573.
  SetVar('E', 7);
  SetVar('X', 0.1);
  struct {
    const char* in;
    const char* out;
    const char* why;
  } cases[] = {
      {"a,B", "3.5,-2", "either case, tidy numbers"},
      {"a*b", "3.5*-2", "every letter"},
      {"z", "0", "unset variables are 0"},
      {"x", "0.1", "16 decimals, tidied"},
      {"1e3,2,1", "1e3,2,1", "the exponent letter of a number is no variable"},
      {"2.5E-4", "2.5E-4", "a signed exponent"},
      {"e", "7", "a lone e is a variable"},
      {"2e", "27", "an e without exponent digits is a variable"},
      {"e3", "73", "an e that starts the text is a variable"},
      {"ae3", "3.573", "an e after a letter is a variable"},
  };
  for (const auto& c : cases) {
    QString s = QString::fromUtf8(c.in);
    zunkal_u::CalcSubstituteVarValues(s);
    EXPECT_EQ(s, QString::fromUtf8(c.out)) << c.in << ": " << c.why;
  }
}

TEST_F(CalcListsTest, ClearVariables) {
  // Each slot starts nonzero, so one that the clearing skips is caught.
  for (int i = 1; i <= 26; ++i) mparse_u::ScriptVariables[size_t(i)] = i;
  zunkal_u::CalcClearVariables();
  for (int i = 1; i <= 26; ++i) EXPECT_EQ(mparse_u::ScriptVariables[size_t(i)], 0) << i;
}

TEST_F(CalcListsTest, RemoveBlanks) {
  EXPECT_EQ(zunkal_u::CalcRemoveBlanks(QStringLiteral(" a b\tc ")), QStringLiteral("ab\tc"));
}

}  // namespace
