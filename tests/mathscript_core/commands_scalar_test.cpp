// The scalar commands and their result lines.
#include "tests/mathscript_core/script_fixture.h"

#include <set>

// Runs single scalar commands through Results and compares what they leave behind on three
// channels: the result lines, the message boxes collected by Boxes, and the flag Run.ScriptError.
// Variables, number format and formula texts are unit-wide state, so a test sets them first and a
// later command in the same test still sees them. Boxes pile up within a test, so the checks on
// them are cumulative. Mode::InRun repeats a command as part of a running script, where a failure
// goes to the flag instead of a box.
class ScalarCommandsTest : public ScriptTest {};

TEST_F(ScalarCommandsTest, ResultLines) {
  // Read by the rows that use a lower-case a: 3 places keep 2.46 as it is, MAX(a,2) gives 3 and
  // a^2+1 gives 10.
  Var('A') = 3;
  struct Case {
    const char* line;
    QStringList results;
    const char* why;
  };
  // ROU and CUT scale by a power of ten, drop to a whole number and scale back: 2.46 becomes 24.6,
  // rounds to 25 and returns as 2.5, while -2.46 becomes -24.6, is cut to -24 and returns as -2.4.
  // HZF and IND print whole numbers without decimals; the other z lines use the number format. An
  // empty list means that the command writes no line at all.
  const Case cases[] = {
      {"ROU(2.46,1)", R({"z = 2.50"}), "rounded to one place, written with 2 decimals"},
      {"ROU(2.45,1)", R({"z = 2.40"}), "24.5 is an exact half: to the even neighbour"},
      {"CUT(-2.46,1)", R({"z = -2.40"}), "truncated toward zero"},
      {"ROU(2.46,a)", R({"z = 2.46"}), "the places from a variable"},
      {"ZZF(1234.5,0)", R({"z = 4.00"}), "units"},
      {"ZZF(1234.5,1)", R({"z = 3.00"}), "tens"},
      {"ZZF(1234.5,-1)", R({"z = 5.00"}), "tenths"},
      {"ZZF(-1234.5,3)", R({"z = 1.00"}), "the digit of the absolute value"},
      {"ZZF(9.9996,0)", R({"z = 0.00"}), "rounds up at the place: 0, never the digit 10"},
      {"HZF(1234)", R({"z = 3"}), "places before the units"},
      {"HZF(-9.5)", R({"z = 0"}), "below 10"},
      {"HZF(10)", R({"z = 1"}), "exactly 10"},
      {"MIN(3,-1,2)", R({"z = -1.00"}), "smallest"},
      {"MAX(3,-1,2)", R({"z = 3.00"}), "largest"},
      {"MAX(a,2)", R({"z = 3.00"}), "a variable"},
      {"ABS(-2.5)", R({"z = 2.50"}), "absolute value"},
      {"KAL(2*3)", R({"z = 6.00"}), "a term"},
      {"KAL(a^2+1)", R({"z = 10.00"}), "a term with a variable"},
      {"IND(0)", R({"z = 0"}), "the function-set index"},
      {"PAG(0)", {}, "a page mark does nothing"},
      {"PIX(1)", {}, "in the list, no command"},
      {"F,D(1)", {}, "a piece of the list text that is no word"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Results(QString::fromLatin1(c.line)), c.results);
  }
  // Checked once for the whole table: the rows without a result line must be accepted quietly, not
  // refused with a box.
  EXPECT_TRUE(Boxes().isEmpty());
}

// A bare variable as the first item is also the target: the rounded value goes back into it and no
// z line is written. Either letter case reaches the same variable.
TEST_F(ScalarCommandsTest, RoundingAVariableInPlace) {
  Var('A') = 2.46;
  EXPECT_EQ(Results(QStringLiteral("ROU(a,1)")), QStringList{}) << "no result line";
  EXPECT_DOUBLE_EQ(Var('A'), 2.5);
  Var('B') = -2.46;
  Results(QStringLiteral("CUT(B,1)"));
  EXPECT_DOUBLE_EQ(Var('B'), -2.4);
}

TEST_F(ScalarCommandsTest, RoundingFailures) {
  // The factor is held in 32 bits: 10^10 is above 2147483647, while 10^9 would still fit.
  EXPECT_EQ(Results(QStringLiteral("ROU(1,10)")), QStringList{}) << "10^10 is no 32-bit factor";
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_TRUE(Boxes().isEmpty()) << "a failure shows nothing";
  // Cleared by hand, since otherwise the next flag check would pass on the value left by this
  // failure.
  tedit_u::Run.ScriptError = false;
  // 1E300 * 10^5 = 1E305 is still a finite double, so it is the conversion to a whole number that
  // fails here, not the multiplication.
  EXPECT_EQ(Results(QStringLiteral("ROU(1E300,5)")), QStringList{});
  EXPECT_TRUE(tedit_u::Run.ScriptError) << "beyond a 64-bit whole number";
  tedit_u::Run.ScriptError = false;
  EXPECT_EQ(Results(QStringLiteral("ROU(1,1+)")), QStringList{});
  // The exact list also shows that the two range failures before it added no box.
  EXPECT_EQ(Boxes(), QStringList{kEval}) << "places that are no number are reported";
}

TEST_F(ScalarCommandsTest, Decimals) {
  Results(QStringLiteral("DEZ(3)"));
  EXPECT_EQ(zunkal_u::Format.Decimals, 3);
  // The width follows the decimals as Decimals + 3: 3 gives 6, and 0 gives 3 further down.
  EXPECT_EQ(zunkal_u::Format.NumWidth, 6);
  EXPECT_EQ(Results(QStringLiteral("ABS(2)")), QStringList{"    z = 2.000"});
  Results(QStringLiteral("DEZ(15)"));
  EXPECT_EQ(zunkal_u::Format.Decimals, 3) << "out of range changes nothing";
  EXPECT_EQ(Boxes(), QStringList{kEval});
  Results(QStringLiteral("DEZ(-1)"), Mode::InRun);
  EXPECT_EQ(zunkal_u::Format.Decimals, 3);
  EXPECT_TRUE(tedit_u::Run.ScriptError) << "reported in a run too";
  // Still the one box from DEZ(15): the failure inside the run set the flag and added none.
  EXPECT_EQ(Boxes().size(), 1);
  Results(QStringLiteral("DEZ(0)"));
  EXPECT_EQ(zunkal_u::Format.Decimals, 0);
  EXPECT_EQ(zunkal_u::Format.NumWidth, 3);
}

TEST_F(ScalarCommandsTest, RandomNumbers) {
  // Collects the distinct lines, so that the size check below can tell a generator that varies
  // from one stuck on a single value.
  std::set<QString> seen;
  for (int i = 0; i < 200; ++i) {
    const QStringList r = Results(QStringLiteral("ZUF(1,6)"));
    ASSERT_EQ(r.size(), 1);
    seen.insert(r[0]);
  }
  for (const QString& s : seen) {
    ASSERT_TRUE(s.startsWith(QStringLiteral("    z = ")));
    // The prefix "    z = " is 8 characters long. Text that is no whole number makes toInt return
    // 0, which the lower bound then catches.
    const int v = s.mid(8).toInt();
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 6);
  }
  EXPECT_GT(seen.size(), 1u);
  // The pair -1, 1 draws a sign: 0 lies between the bounds but must not come up, as it would in
  // about a third of 200 draws over whole numbers.
  for (int i = 0; i < 200; ++i) {
    const QStringList r = Results(QStringLiteral("ZUF(-1,1)"));
    ASSERT_TRUE(r == QStringList{"    z = -1"} || r == QStringList{"    z = 1"})
        << r.join('|').toStdString();
  }
  // The pair 0, 1 draws a real number. The length 12 is the 8-character prefix plus 4 for a value
  // such as 0.37, so a plain "0" or "1" would fail.
  for (int i = 0; i < 50; ++i) {
    const QStringList r = Results(QStringLiteral("ZUF(0,1)"));
    ASSERT_EQ(r.size(), 1);
    const double v = r[0].mid(8).toDouble();
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 1);
    EXPECT_EQ(r[0].size(), 12) << "a real in the number format: z = 0.37";
  }
  const QStringList r = Results(QStringLiteral("ZUF(6,4)"));
  ASSERT_EQ(r.size(), 1);
  const int v = r[0].mid(8).toInt();
  EXPECT_TRUE(v >= 4 && v <= 6) << "b below a draws between them";
}

TEST_F(ScalarCommandsTest, KalWithFormulaTexts) {
  tedit_u::Run.FunTex1 = QStringLiteral("x^2");
  tedit_u::Run.FunTex2 = QStringLiteral("2*x");
  Var('X') = 3;
  // x^2 + 2*x at x = 3 is 9 + 6 = 15; the names of the formula texts are accepted in lower case.
  EXPECT_EQ(Results(QStringLiteral("KAL(funtex1+funtex2)")), QStringList{"    z = 15.00"});
}

TEST_F(ScalarCommandsTest, KalThatDoesNotEvaluate) {
  // Outside a run: the box and no line (it used to write "z = 0.00" without a word).
  EXPECT_EQ(Results(QStringLiteral("KAL(1/0)")), QStringList{});
  EXPECT_EQ(Boxes(), QStringList{kEval});
  EXPECT_FALSE(tedit_u::Run.ScriptError);
  // Inside a run: the error flag, and the z line still comes.
  EXPECT_EQ(Results(QStringLiteral("KAL(1/0)"), Mode::InRun), QStringList{"    z = 0.00"});
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  // The box comes from the call outside the run; the one inside added none.
  EXPECT_EQ(Boxes().size(), 1);
}

TEST_F(ScalarCommandsTest, FontHint) {
  Results(QStringLiteral("MLD(0)"));
  // One box with one text: the carriage returns and the two spaces before the second of them are
  // part of the comparison.
  EXPECT_EQ(Boxes(), QStringList{QStringLiteral(
                         "Wenn keine Anzeige von Mathematiksymbolen,\rdann den Zeichensatz "
                         "\"linedraw.ttf\" nach  \rC:\\WINDOWS\\FONT kopieren und installieren.")});
}
