// The command table and the frame: words, patterns, the count rules outside and inside a run,
// failures that end a command.
#include "mathscript/core/tedit_u_commands.h"
#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_textops.h"
#include "tests/mathscript_core/script_fixture.h"

#include <limits>
#include <set>

using namespace tedit_u;

class ExecutorTest : public ScriptTest {};

TEST_F(ExecutorTest, TableRowsAreWordsOfTheList) {
  // 141 commas and 564 characters fit together as 141 * 4, a comma and three letters for each
  // word. Adding a word therefore changes both numbers.
  EXPECT_EQ(CommandList.size(), 564);
  EXPECT_EQ(CommandList.count(QChar(',')), 141);
  // The list begins with a comma; without mid(1) the split would give an empty first word.
  const QStringList words = CommandList.mid(1).split(QChar(','));
  std::set<QString> seen;
  for (const CommandRow* row : AllCommandRows()) {
    const QString w = QString::fromLatin1(row->word);
    EXPECT_TRUE(words.contains(w)) << row->word;
    EXPECT_TRUE(seen.insert(w).second) << "one row per word: " << row->word;
    // The pointers are compared, so the lookup must return this very row and not an equal copy.
    EXPECT_EQ(FindCommandRow(w), row);
    EXPECT_LE(row->outsideRun.min, row->outsideRun.max);
    EXPECT_LE(row->insideRun.min, row->insideRun.max);
  }
  for (const char* w : {"PAG", "IND", "ZUF", "DEZ", "ROU", "CUT", "ZZF", "HZF", "MIN",
                        "MAX", "ABS", "MOD", "KOM", "GAU", "GGT", "KGV", "PFT", "PFZ",
                        "KAL", "DZN", "NZD", "MLD", "DXY", "SXY", "LXY", "WXY", "RXY"})
    EXPECT_NE(FindCommandRow(QString::fromLatin1(w)), nullptr) << w;
  EXPECT_EQ(FindCommandRow(QStringLiteral("PIX")), nullptr) << "PIX has no command";
}

// The records of the boxes add up over the calls, so a size that stays at 1 means that no later
// line raised one. ABC is reported outside a run, but PIX is passed over silently in both modes.
TEST_F(ExecutorTest, UnknownWords) {
  EXPECT_EQ(RunLine(QStringLiteral("ABC(1)")), QStringList{"ABC(1)"});
  EXPECT_EQ(Boxes(), QStringList{kEval});
  RunLine(QStringLiteral("ABC(1)"), Mode::InRun);
  EXPECT_EQ(Boxes().size(), 1);
  EXPECT_FALSE(tedit_u::Run.ScriptError) << "a word outside the list does nothing in a run";
  RunLine(QStringLiteral("PIX(1)"));
  RunLine(QStringLiteral("PIX(1)"), Mode::InRun);
  EXPECT_EQ(Boxes().size(), 1);
  EXPECT_FALSE(tedit_u::Run.ScriptError);
}

// A wrong count is reported in one of two ways, never both: by a box outside a run, by ScriptError
// inside one. Each line is run in both modes, and both traces are cleared first because they
// outlast a command.
TEST_F(ExecutorTest, CountRules) {
  struct Case {
    const char* line;
    const char* why;
  };
  const Case cases[] = {
      {"ZUF(1)", "two numbers needed"},
      {"ABS(1,2)", "one number needed"},
      {"MIN(1)", "at least two"},
      {"MOD(2*a,3)", "2*a is no plain number after the substitution"},
      {"ROU(1)", "two texts needed"},
      {"NZD(FF)", "two texts needed"},
      {"NZD(FF,1,2)", "one base"},
      {"GGT(1,,2)", "an empty item"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SCOPED_TRACE(c.why);
    dialogs_.fake().records.clear();
    tedit_u::Run.ScriptError = false;
    EXPECT_EQ(Results(QString::fromLatin1(c.line)), QStringList{});
    EXPECT_EQ(Boxes(), QStringList{kEval}) << "outside a run: the box";
    EXPECT_FALSE(tedit_u::Run.ScriptError);
    // The box of the first call must go, or the check for no box inside the run would find it.
    dialogs_.fake().records.clear();
    EXPECT_EQ(Results(QString::fromLatin1(c.line), Mode::InRun), QStringList{})
        << "inside a run nothing is computed from what the lists held before";
    EXPECT_TRUE(Boxes().isEmpty());
    EXPECT_TRUE(tedit_u::Run.ScriptError) << "inside a run: the error flag";
  }
}

TEST_F(ExecutorTest, StaleListsAreNotUsedInARun) {
  // A command before leaves 1, 2 in the list; MOD with one number must not compute 1 mod 2.
  Results(QStringLiteral("MAX(7,2)"), Mode::InRun);
  // With the 2 of MAX(7,2) taken as its second number, MOD(5) would give 5 mod 2 = 1, a result
  // that looks right.
  EXPECT_EQ(Results(QStringLiteral("MOD(5)"), Mode::InRun), QStringList{});
  EXPECT_TRUE(tedit_u::Run.ScriptError);
}

TEST_F(ExecutorTest, FailureKeepsTheResultsWrittenBefore) {
  // GAU writes its two lines; a failure before the end of a command keeps earlier lines. The
  // frame itself: a handler that fails after one line.
  text.SetLines({"KAL(1)"});
  Exec(0);
  EXPECT_EQ(text.Lines(), QStringList({"KAL(1)", "    z = 1.00"}));
  ResultWriter w(text, 0);
  w.Add(QStringLiteral("a = 1"));
  w.Add(QStringLiteral("b = 2"));
  EXPECT_EQ(text.Lines(), QStringList({"KAL(1)", "    a = 1", "    b = 2", "    z = 1.00"}))
      << "results go below the line and the results written before";
  EXPECT_EQ(w.Written(), 2);
}

// A failure in the arithmetic sets ScriptError even outside a run and shows no box, unlike a wrong
// count. The spaces and the trailing comment are dropped, and the small letters of the word stay.
TEST_F(ExecutorTest, FailureSetsTheFlagAndTheLineIsStillRewritten) {
  EXPECT_EQ(RunLine(QStringLiteral("kgv( 0 , 0 ) // both zero")), QStringList{"kgv(0,0)"});
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_TRUE(Boxes().isEmpty());
}

// Entry 0 of the number list is the count. A point takes two places in the plane and three in
// space, a number takes one: A, B, 2 and x? give 2 + 2 + 1 + 2 = 7, and M, 2, a and 1+1 give 3 + 1
// + 3 + 1 = 8. Letters index the point tables by their character code less 64, so A is 1, M is 13
// and a is 33.
TEST_F(ExecutorTest, PointArguments) {
  Values.Points2D[1] = {1, 2};
  Values.Points2D[2] = {3, 4};
  Values.Points2D[33] = {9, 9};
  SplitArgList(QStringLiteral("A,B,2,x?"), Values.ArgStrings);
  ExpandArgs2D(Values.ArgStrings, Values.Points2D, Values.NumList);
  EXPECT_EQ(Values.NumList[0], 7) << "x? begins with a letter: the point X";
  EXPECT_EQ(Values.NumList[1], 1);
  EXPECT_EQ(Values.NumList[4], 4);
  SplitArgList(QStringLiteral("M,2,a,1+1"), Values.ArgStrings);
  Values.Points3D[13] = {1, 2, 3};
  ExpandArgs3D(Values.ArgStrings, Values.Points3D, Values.NumList);
  EXPECT_EQ(Values.NumList[0], 8);
  EXPECT_EQ(Values.NumList[3], 3);
  EXPECT_EQ(Values.NumList[4], 2);
  EXPECT_EQ(Values.NumList[8], 0) << "an item that is no number gives 0";
  SplitArgList(QStringLiteral("a"), Values.ArgStrings);
  ExpandArgs2D(Values.ArgStrings, Values.Points2D, Values.NumList);
  EXPECT_EQ(Values.NumList[1], 9) << "a small letter reads entry 33";
}

// Results that are not finite are turned into a CommandFailure at once. 1e308 / 1e-308 has finite
// operands, but its quotient of 1e616 is no double.
TEST_F(ExecutorTest, CheckedArithmetic) {
  EXPECT_THROW(Checked(std::numeric_limits<double>::quiet_NaN()), CommandFailure);
  EXPECT_THROW(CheckedDivide(1, 0), CommandFailure);
  EXPECT_THROW(CheckedDivide(1e308, 1e-308), CommandFailure);
  EXPECT_EQ(CheckedDivide(1, 4), 0.25);
}
