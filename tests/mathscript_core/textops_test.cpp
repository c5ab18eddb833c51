// The shared text routines of the interpreter.
#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_textops.h"
#include "tests/mathscript_core/script_fixture.h"

using namespace tedit_u;

class TextOpsTest : public ScriptTest {};

// Blanks and a leading plus go, then the zeros at the end of the decimals, and the point as well
// if no decimal is left. 100 keeps its zeros because it has no point, and a text that is no number
// becomes empty.
TEST_F(TextOpsTest, TrimNumberText) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"2.5000", "2.5"},    {"3.000", "3"}, {"100", "100"}, {"+7.50", "7.5"},
      {" 1 2 .5", "12.5"},  {"abc", ""},    {"", ""},       {"-0.5000000000000000", "-0.5"},
      {"1.0E10", "1.0E10"},  // the zeros of an exponent stay
      {"0.000", "0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TrimNumberText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
  // The same value as it comes from the formatter with 16 decimals, so that the trimming is tested
  // on real output and not just on a typed text.
  EXPECT_EQ(TrimNumberText(platform::text::FormatFixed(-0.5, 20, 16)), QStringLiteral("-0.5"));
}

// Letters of either case are replaced in place by the value of their variable. A negative value
// gets no parentheses, so A+b turns into 3+-0.5. The c is set nowhere in this test and gives 0.
TEST_F(TextOpsTest, SubstituteVars) {
  Var('A') = 3;
  Var('B') = -0.5;
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"2*a", "2*3"},
      {"A+b", "3+-0.5"},
      {"a,b,7", "3,-0.5,7"},
      {"1E3,c", "1E3,0"},  // an exponent letter is no variable
  };
  for (const Case& c : cases) {
    QString s = QString::fromLatin1(c.in);
    ScriptSubstituteVars(s);
    EXPECT_EQ(s, QString::fromLatin1(c.out)) << c.in;
  }
}

// Element 0 holds the count as a text and the items start at element 1, without the blanks around
// them. An empty item between commas counts, but a final comma starts no further item.
TEST_F(TextOpsTest, SplitArgList) {
  TArgArray items;
  SplitArgList(QStringLiteral("A, B"), items);
  EXPECT_EQ(items[0], QStringLiteral("2"));
  EXPECT_EQ(items[1], QStringLiteral("A"));
  EXPECT_EQ(items[2], QStringLiteral("B"));
  SplitArgList(QStringLiteral("A,,B"), items);
  EXPECT_EQ(items[0], QStringLiteral("3")) << "empty items count";
  SplitArgList(QStringLiteral("x,"), items);
  EXPECT_EQ(items[0], QStringLiteral("1"));
  EXPECT_THROW(SplitArgList(QString(), items), CommandFailure);
  // With its final comma this text has exactly 100 items, the most the list takes. One more pair
  // has to throw.
  EXPECT_NO_THROW(SplitArgList(QString("a,").repeated(100), items));
  EXPECT_THROW(SplitArgList(QString("a,").repeated(101), items), CommandFailure)
      << "more than 100 items are no write past the list";
}

// Element 0 holds the count, here as a number, and the values follow from element 1. A count of 0
// reports a bad or empty entry, so a caller has to look at it before using the values.
TEST_F(TextOpsTest, SplitNumberList) {
  TNumArray list{};
  ScriptSplitNumberList(QStringLiteral("1.5, -2e1"), QChar(','), list);
  EXPECT_EQ(list[0], 2);
  EXPECT_EQ(list[1], 1.5);
  EXPECT_EQ(list[2], -20);
  ScriptSplitNumberList(QStringLiteral("1,,2"), QChar(','), list);
  EXPECT_EQ(list[0], 0);
  ScriptSplitNumberList(QStringLiteral("3;4;"), QChar(';'), list);
  EXPECT_EQ(list[0], 2);
  EXPECT_EQ(list[2], 4);
  // 1 is stored first, then 2*3 is refused because it is a formula and not a plain number. The
  // count becomes 0 while element 1 keeps the 1.
  ScriptSplitNumberList(QStringLiteral("1,2*3"), QChar(','), list);
  EXPECT_EQ(list[0], 0);
  EXPECT_EQ(list[1], 1) << "the entries read before stay";
  EXPECT_THROW(ScriptSplitNumberList(QString(), QChar(','), list), CommandFailure);
  // 1000 values are the limit. The final comma adds no value, so this text just fits.
  EXPECT_NO_THROW(ScriptSplitNumberList(QString("1,").repeated(1000), QChar(','), list));
  EXPECT_EQ(list[0], 1000);
  EXPECT_THROW(ScriptSplitNumberList(QString("1,").repeated(1001), QChar(','), list),
               CommandFailure);
}

TEST_F(TextOpsTest, ReplaceAndSearch) {
  QString s = QStringLiteral("abcABC");
  // Both b and B are found, and each is replaced by the text exactly as given, in lower case. The
  // search goes on behind the inserted text, otherwise b to bb would never end.
  EXPECT_EQ(ScriptReplaceText(s, QStringLiteral("b"), QStringLiteral("bb"), LetterCase::Ignore), 2);
  EXPECT_EQ(s, QStringLiteral("abbcAbbC")) << "no re-matching inside replacements";
  s = QStringLiteral("abc");
  // An empty replacement does not delete: nothing is changed and the count is 0.
  EXPECT_EQ(ScriptReplaceText(s, QStringLiteral("b"), QString(), LetterCase::Match), 0);
  EXPECT_EQ(s, QStringLiteral("abc"));
  // Positions count from 1: the commas stand at 2 and 4. There is no third comma and no zeroth
  // one, and both give 0.
  EXPECT_EQ(NthCharPos(QStringLiteral("a,b,c"), QChar(','), 2), 4);
  EXPECT_EQ(NthCharPos(QStringLiteral("a,b,c"), QChar(','), 3), 0);
  EXPECT_EQ(NthCharPos(QStringLiteral("a,b,c"), QChar(','), 0), 0);
  // Blanks alone are removed; the tab stays.
  EXPECT_EQ(ScriptRemoveBlanks(QStringLiteral(" a b\tc ")), QStringLiteral("ab\tc"));
  QString blanks = QStringLiteral("  a   b ");
  // Each run of blanks shrinks to one, also at both ends, so this is no trimming.
  CollapseBlanks(blanks);
  EXPECT_EQ(blanks, QStringLiteral(" a b "));
  // The search starts at position 3 and so passes over the bc at 2. The result 5 is counted from
  // the start of the text, not from the starting position.
  EXPECT_EQ(ScriptPosFrom(QStringLiteral("abcabc"), QStringLiteral("BC"), 3, LetterCase::Ignore),
            5);
  EXPECT_EQ(ScriptPosFrom(QStringLiteral("abcabc"), QStringLiteral("BC"), 1, LetterCase::Match), 0);
  LineListText t({"pag(0)", "PAG(0) pag(0)"});
  // The counts of all lines are added: one in the first line and two in the second.
  EXPECT_EQ(CountTextOccurrences(t, QStringLiteral("PAG(0)"), LetterCase::Ignore), 3);
  EXPECT_EQ(CountTextOccurrences(t, QStringLiteral("PAG(0)"), LetterCase::Match), 1);
  LineListText aaa({"aaaa"});
  EXPECT_EQ(CountTextOccurrences(aaa, QStringLiteral("aa"), LetterCase::Match), 2)
      << "non-overlapping";
  EXPECT_EQ(LastCharPos(QChar('\\'), QStringLiteral("a\\b\\c")), 4);
  EXPECT_EQ(LastCharPos(QChar('x'), QStringLiteral("abc")), 0);
  EXPECT_EQ(RepeatChar(3, QChar('-')), QStringLiteral("---"));
  // A negative count gives an empty text, so a caller may pass a computed width without testing
  // it.
  EXPECT_EQ(RepeatChar(-1, QChar('-')), QString());
}

// Lines count from 0. Setting or deleting a line past the end leaves the two lines alone, while
// inserting at 2, the current count, appends. The breaks stand between the lines, with none after
// the last.
TEST_F(TextOpsTest, LineListText) {
  LineListText t({"a", "b"});
  EXPECT_EQ(t.Line(5), QString()) << "past the end reads as empty";
  t.SetLine(5, QStringLiteral("x"));
  t.DeleteLine(5);
  t.InsertLine(2, QStringLiteral("c"));
  t.InsertLine(0, QStringLiteral("0"));
  EXPECT_EQ(t.Lines(), QStringList({"0", "a", "b", "c"}));
  EXPECT_EQ(t.Text(), QStringLiteral("0\r\na\r\nb\r\nc"));
}
