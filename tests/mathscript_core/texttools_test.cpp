// The editor's window-free text tools: number statistics, the header walk, the txz conversion
// and the typed save names.
#include "mathscript/core/tedit_u_scripttext.h"
#include "mathscript/core/tedit_u_texttools.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

// It stands outside the unnamed namespace because gtest finds PrintTo through the namespace of its
// argument, and QString lives in the global one.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using tedit_u::LineListText;

// The line drawn above and below the inserted figures. Its length is part of the expected output.
const QString kDashes(60, QChar('-'));

// Gives the lines unchanged, read as UTF-8.
QStringList L(std::initializer_list<const char*> texts) {
  QStringList out;
  for (const char* t : texts) out << QString::fromUtf8(t);
  return out;
}

// A fresh row store for each test (the matrix is shared by the whole interpreter).
class StatisticsTest : public ::testing::Test {
 protected:
  // Clears just the corner from (0,0) to (3,3). Cells beyond it keep what an earlier test stored,
  // so a test may read them only after its own call has written them.
  StatisticsTest() {
    for (int i = 0; i <= 3; ++i)
      for (int j = 0; j <= 3; ++j) tedit_u::NumMatrix(i, j) = 0;
  }
};

// The spread divides by the count, not by the count less one: the mean of the squares is 30/4 =
// 7.5, less 2.5 squared leaves 1.25, and its root is 1.12. The last argument is the index, from 0,
// of the selection's last line, and the block goes below that line. The closing line holds one
// blank.
TEST_F(StatisticsTest, OneToFourGiveTheNineLines) {
  LineListText text(L({"1", "2", "3", "4"}));
  const QString message =
      tedit_u::InsertNumberStatistics(text, QStringLiteral("1\r\n2\r\n3\r\n4"), 3);
  EXPECT_EQ(message, QString());
  EXPECT_EQ(text.Lines(), QStringList({"1", "2", "3", "4", kDashes, "Anzahl = 4", "Minimum = 1.00",
                                       "Maximum = 4.00", "Schwankung = 3.00", "Summe = 10.00",
                                       "Mittelwert = 2.50", "Streuung = 1.12", kDashes, " "}))
      << "the nine lines after the selection's last line, the blank line at the end";
}

// Row i of the matrix belongs to line i counted from 1, with its count of numbers in column 0 and
// the numbers behind it. Lines without a number keep their row, so there are 4 rows for 3 numbers.
TEST_F(StatisticsTest, RowsAreStoredInTheMatrixLayout) {
  const tedit_u::NumberRows r =
      tedit_u::ParseNumberRows(L({"1,2", "x", "", "7"}), tedit_u::NumMatrix);
  EXPECT_EQ(r.total, 3);
  EXPECT_EQ(r.rows, 4);
  EXPECT_EQ(r.clipped, tedit_u::Clipped::None);
  EXPECT_EQ(tedit_u::NumMatrix(0, 0), 3) << "element 0: the count of numbers";
  EXPECT_EQ(tedit_u::NumMatrix(0, 1), 4) << "element 1: the count of rows";
  EXPECT_EQ(tedit_u::NumMatrix(1, 0), 2);
  EXPECT_EQ(tedit_u::NumMatrix(1, 1), 1);
  EXPECT_EQ(tedit_u::NumMatrix(1, 2), 2);
  EXPECT_EQ(tedit_u::NumMatrix(2, 0), 0) << "no number";
  EXPECT_EQ(tedit_u::NumMatrix(3, 0), 0) << "empty line";
  EXPECT_EQ(tedit_u::NumMatrix(4, 0), 1);
  EXPECT_EQ(tedit_u::NumMatrix(4, 1), 7);
}

// The 1 and the 3 are dropped together with the x, as one bad item empties the whole row. That
// leaves 5 as the only value, so minimum, maximum and mean agree.
TEST_F(StatisticsTest, ALineWithANonNumberCountsWithNoNumbers) {
  LineListText text(L({"5", "1,x,3"}));
  tedit_u::InsertNumberStatistics(text, QStringLiteral("5\r\n1,x,3"), 1);
  // Two lines of text, nine lines of statistics and the blank line. The figures below are read by
  // fixed index, so the size is checked first.
  ASSERT_EQ(text.Count(), 12);
  EXPECT_EQ(text.Line(3), QStringLiteral("Anzahl = 1"));
  EXPECT_EQ(text.Line(4), QStringLiteral("Minimum = 5.00"));
  EXPECT_EQ(text.Line(5), QStringLiteral("Maximum = 5.00"));
  EXPECT_EQ(text.Line(8), QStringLiteral("Mittelwert = 5.00"));
  EXPECT_EQ(text.Line(9), QStringLiteral("Streuung = 0.00"));
}

// Row 1 is empty here, so cell (1,1) is not one of the numbers. The minimum and maximum have to
// start from the first row that has a count, which is the 5 in row 2.
TEST_F(StatisticsTest, ExtremesStartFromTheFirstValueReadNotFromAStaleCell) {
  // An earlier command left -7 in the first value cell; the first marked line has no number.
  tedit_u::NumMatrix(1, 1) = -7;
  LineListText text(L({"1,x,3", "5", "6"}));
  tedit_u::InsertNumberStatistics(text, QStringLiteral("1,x,3\r\n5\r\n6"), 2);
  EXPECT_EQ(text.Line(5), QStringLiteral("Minimum = 5.00"));
  EXPECT_EQ(text.Line(6), QStringLiteral("Maximum = 6.00"));
}

// The mean of the squares and the square of the mean are equal here, but rounding can put their
// difference a little below 0. Its root would be no number, so such a variance has to count as 0.
TEST_F(StatisticsTest, AVarianceRoundedBelowZeroGivesZeroSpread) {
  LineListText text(L({"0.1,0.1,0.1"}));
  const QString message = tedit_u::InsertNumberStatistics(text, QStringLiteral("0.1,0.1,0.1"), 0);
  EXPECT_EQ(message, QString());
  ASSERT_EQ(text.Count(), 11);
  EXPECT_EQ(text.Line(8), QStringLiteral("Streuung = 0.00"));
}

// The returned text is the message for the user. Both lines yield no number, since 1,x is dropped
// as a whole, and the check comes before the insertion so that the text stays as it was.
TEST_F(StatisticsTest, NoNumbersInsertsNothingAndSaysSo) {
  LineListText text(L({"a", "1,x"}));
  EXPECT_EQ(tedit_u::InsertNumberStatistics(text, QStringLiteral("a\r\n1,x"), 1),
            tedit_u::NoNumbersText);
  EXPECT_EQ(text.Count(), 2);
}

// Each number is valid, but their sum 2E308 is beyond the largest double, about 1.8E308. No part
// of the block may be inserted then.
TEST_F(StatisticsTest, SumsBeyondTheDoubleRangeInsertNothing) {
  LineListText text(L({"1E308,1E308"}));
  EXPECT_EQ(tedit_u::InsertNumberStatistics(text, QStringLiteral("1E308,1E308"), 0),
            tedit_u::StatisticsFailedText);
  EXPECT_EQ(text.Count(), 1);
}

// A message does not always mean that nothing was inserted: here the first 1000 lines are
// evaluated, the block is written, and the message tells of the lines left out.
TEST_F(StatisticsTest, MoreThanAThousandLinesAreClippedWithAMessage) {
  QStringList lines;
  for (int i = 0; i < 1005; ++i) lines << QStringLiteral("1");
  const tedit_u::NumberRows r = tedit_u::ParseNumberRows(lines, tedit_u::NumMatrix);
  EXPECT_EQ(r.rows, 1000);
  EXPECT_EQ(r.total, 1000);
  EXPECT_EQ(r.clipped, tedit_u::Clipped::Lines);

  LineListText text(lines);
  const QString message = tedit_u::InsertNumberStatistics(text, lines.join("\r\n"), 1004);
  EXPECT_EQ(message, tedit_u::ClippedText(tedit_u::Clipped::Lines));
  // The block goes below the whole selection, not below the last line evaluated. Index 1004 is the
  // last marked line, 1005 the dashes and 1006 the count.
  EXPECT_EQ(text.Line(1006), QStringLiteral("Anzahl = 1000"));
}

TEST_F(StatisticsTest, MoreThanAThousandNumbersInALineAreClipped) {
  QStringList items;
  for (int i = 1; i <= 1003; ++i) items << QString::number(i);
  const tedit_u::NumberRows r =
      tedit_u::ParseNumberRows({items.join(QChar(','))}, tedit_u::NumMatrix);
  EXPECT_EQ(r.total, 1000);
  EXPECT_EQ(r.clipped, tedit_u::Clipped::Numbers);
  // The values equal their positions, so this shows that the first 1000 are kept and that column
  // 1000 is still in use.
  EXPECT_EQ(tedit_u::NumMatrix(1, 1000), 1000);

  // Exactly 1000 with a final comma is not clipped.
  items.resize(1000);
  // The comma after the 1000th number starts no further one. Clipping must therefore depend on a
  // number that finds no place, not on the comma.
  const tedit_u::NumberRows whole =
      tedit_u::ParseNumberRows({items.join(QChar(',')) + QChar(',')}, tedit_u::NumMatrix);
  EXPECT_EQ(whole.total, 1000);
  EXPECT_EQ(whole.clipped, tedit_u::Clipped::None);
}

// Tabs are trimmed like blanks. An empty line between two others is kept, so the line numbering is
// not shifted.
TEST(SplitTextToLines, TrimmedLinesAFinalBreakStartsNone) {
  EXPECT_EQ(tedit_u::SplitTextToLines(QStringLiteral("  1 \r\n\t2\r\n")), L({"1", "2"}));
  EXPECT_EQ(tedit_u::SplitTextToLines(QStringLiteral("a\r\n\r\nb")), L({"a", "", "b"}));
}

// The new numbers follow the order of the headers and ignore the old ones, so two headers #07
// become #01 and #02. The header #00 ends the walk and is left as it is, and so is #05 behind it.
TEST(HeaderWalk, RenumbersUpToTheStopper) {
  const std::vector<tedit_u::HeaderEdit> e =
      tedit_u::FindHeaderEdits(L({"#07 a", "text", "#07 b", "#00", "#05 c"}));
  ASSERT_EQ(e.size(), 2u) << "the count is the headers renumbered, not the stopper as well";
  EXPECT_EQ(e[0].line, 0);
  EXPECT_EQ(e[0].replacement, QStringLiteral("#01"));
  EXPECT_EQ(e[1].line, 2);
  EXPECT_EQ(e[1].replacement, QStringLiteral("#02"));
}

// The column is the place of the # in the untrimmed line, counted from 0. The replacement can then
// be written there without touching the blanks or the tab before it.
TEST(HeaderWalk, OnlyAHashWithTwoDigitsAtTheStartOfATrimmedLineIsAHeader) {
  struct Case {
    const char* line;
    bool header;
    int column;
    const char* why;
  };
  const Case cases[] = {
      {"VEK(A#B)", false, 0, "a # inside a command"},
      {"// siehe #12", false, 0, "a # inside a comment"},
      {"#1a", false, 0, "one digit"},
      {"#", false, 0, "nothing after the mark"},
      {"  #42 Titel", true, 2, "leading blanks"},
      {"\t#42", true, 1, "a leading tab"},
      {"#99", true, 0, "nothing after the number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const auto e = tedit_u::FindHeaderEdits({QString::fromUtf8(c.line)});
    // Checked with ASSERT because e[0] is read below and would not exist if no header was found.
    ASSERT_EQ(e.size(), c.header ? 1u : 0u);
    if (c.header) {
      EXPECT_EQ(e[0].column, c.column);
    }
  }
}

// A header number has two digits, so 99 is the last one. Of the 120 headers the remaining 21 get
// no edit and keep their old number.
TEST(HeaderWalk, EndsAfterTheNinetyNinthHeader) {
  QStringList lines;
  for (int i = 0; i < 120; ++i) lines << QStringLiteral("#11");
  const auto e = tedit_u::FindHeaderEdits(lines);
  ASSERT_EQ(e.size(), 99u);
  EXPECT_EQ(e.back().replacement, QStringLiteral("#99"));
  EXPECT_EQ(tedit_u::RenumberedText(2), QStringLiteral(" 2 Kopfzeilen neu nummeriert !"));
}

// Titel and the empty line make two lines, and the conversion adds a third. Empty lines are
// written with one blank after the comma.
TEST(Txz, AddNumbersTheLinesWithTheAddedBlankLine) {
  EXPECT_EQ(tedit_u::ConvertTxzText(QStringLiteral("Titel\r\n\r\n"), tedit_u::TxzDirection::Add),
            QStringLiteral("txz(00,Titel)\r\ntxz(01, )\r\ntxz(02, )\r\n"));
  QStringList many;
  for (int i = 0; i < 11; ++i) many << QStringLiteral(" x ");
  const QStringList t = tedit_u::ToTxzLines(many);
  // The number is the index from 0 with at least two digits, and the text is trimmed before it is
  // put in.
  EXPECT_EQ(t[9], QStringLiteral("txz(09,x)"));
  EXPECT_EQ(t[10], QStringLiteral("txz(10,x)"));
}

TEST(Txz, RemoveTakesTheTextAfterTheFirstComma) {
  // The input has no final break, and neither has the result: the added line ends the text as a
  // single blank.
  EXPECT_EQ(tedit_u::ConvertTxzText(QStringLiteral("txz(00,Titel)"), tedit_u::TxzDirection::Remove),
            QStringLiteral("Titel\r\n "));
  // A line that is no txz line is not copied but becomes one blank. The number of lines stays the
  // same, while the text of such lines is lost.
  EXPECT_EQ(tedit_u::FromTxzLines(L({"  txz(03,a,b) ", "Zeile", "TXZ(1,y)"})), L({"a,b", " ", " "}))
      << "the rest keeps later commas; only lower-case txz counts";
}

// Two lines become three on the way there and four on the way back. A round trip keeps the content
// but not the length, and each repetition would add two more blank lines.
TEST(Txz, BothWaysGiveTheLinesBack) {
  const QString marked = QStringLiteral("Erste Zeile\r\nZweite\r\n");
  const QString there = tedit_u::ConvertTxzText(marked, tedit_u::TxzDirection::Add);
  const QString back = tedit_u::ConvertTxzText(there, tedit_u::TxzDirection::Remove);
  EXPECT_EQ(back, QStringLiteral("Erste Zeile\r\nZweite\r\n \r\n \r\n"))
      << "each way adds its blank line";
}

// There are three outcomes a caller has to tell apart: a name to save under, nullopt for a refused
// extension, and an empty text for an empty answer. The extension runs from the first dot, so that
// of a.b.txt is .b.txt and is refused. An accepted name keeps its letter case.
TEST(TypedSaveName, Rules) {
  struct Case {
    const char* answer;
    std::optional<QString> name;
    const char* why;
  };
  const Case cases[] = {
      {"aufgabe", QStringLiteral("aufgabe.txt"), "no dot: .txt added"},
      {"aufgabe.doc", std::nullopt, "neither .txt nor .rtf"},
      {"x.RTF", QStringLiteral("x.RTF"), "the extension is compared lower-cased"},
      {"a.txt", QStringLiteral("a.txt"), "plain"},
      {"a.b.txt", std::nullopt, "from the first dot on"},
      {"", QString(), "empty: nothing happens"},
      {"  ", QString(), "blank: nothing happens"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(tedit_u::TypedSaveName(QString::fromUtf8(c.answer)), c.name);
  }
}

}  // namespace
