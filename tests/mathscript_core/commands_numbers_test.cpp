// The number-theory commands and their number routines.
#include "mathscript/core/tedit_u_numbertheory.h"
#include "tests/mathscript_core/script_fixture.h"

#include "platform/keys.h"

#include <QTest>
#include <QWidget>

// Checks the number-theory commands from both ends: script lines go through the fixture and are
// compared with the result lines they write, and the routines behind them are also called
// directly. Two signals are told apart throughout. A failed argument check outside a run shows a
// box, while a failed computation sets ScriptError and shows none. The flag is global state that
// outlives a command, so the tests clear it wherever a later expectation must not see an older
// value.
class NumberCommandsTest : public ScriptTest {};

TEST_F(NumberCommandsTest, ResultLines) {
  struct Case {
    const char* line;
    QStringList results;
    const char* why;
  };
  // Two rows rest on number widths. 65536 * 65536 is 2^32, which wraps to 0 in 32 bits, so a zero
  // test on the product would reject valid operands. Base 258 keeps only its low byte, 258 - 256 =
  // 2, hence binary digits.
  const Case cases[] = {
      {"MOD(-7,3)", R({"z = -1"}), "the sign of the dividend"},
      {"MOD(7,-3)", R({"z = 1"}), "the sign of the dividend"},
      {"MOD(7.6,3)", R({"z = 2"}), "rounded first: 8 mod 3"},
      {"MOD(65536,65536)", R({"z = 0"}), "a product that is 0 in 32 bits is not 0"},
      {"KOM(5,2)", R({"z = 10"}), "binomial coefficient"},
      {"KOM(49,6)", R({"z = 13983816"}), "lotto"},
      {"KOM(5,5)", R({"z = 1"}), "n = k"},
      {"GGT(12,18)", R({"z = 6"}), "divisor"},
      {"GGT(4,-6)", R({"z = 2"}), "absolute values: no sign"},
      {"GGT(-4,-6)", R({"z = 2"}), "absolute values"},
      {"GGT(0,5)", R({"z = 5"}), "one zero"},
      {"KGV(4,6)", R({"z = 12"}), "multiple"},
      {"KGV(-4,6)", R({"z = 12"}), "absolute values"},
      {"KGV(0,6)", R({"z = 0"}), "one zero"},
      {"PFT(2)", R({"z = 1"}), "prime"},
      {"PFT(3)", R({"z = 1"}), "prime"},
      {"PFT(1)", R({"z = 1"}), "1 counts as prime here"},
      {"PFT(9)", R({"z = 0"}), "3 * 3"},
      {"PFT(0)", R({"z = 0"}), "zero"},
      {"PFT(25)", R({"z = 0"}), "5 * 5: the divisor at the square root"},
      {"PFT(2147483647)", R({"z = 1"}), "a large prime"},
      {"PFZ(12)", R({"z = 2 * 2 * 3 * 1"}), "ascending factors"},
      {"PFZ(13)", R({"z = 13 * 1"}), "a prime"},
      {"PFZ(1)", R({"z = 1 * 1"}), "one"},
      {"PFZ(0)", R({"z = 0 * 1"}), "zero"},
      {"PFZ(-7)", R({"z = -7 * 1"}), "a prime keeps its sign"},
      {"PFZ(-12)", R({"z = 2 * 2 * 3 * 1"}), "factors of the absolute value"},
      {"PFZ(30)", R({"z = 2 * 3 * 5 * 1"}), "the last factor is the rest"},
      {"DZN(10,2)", R({"= 1010"}), "binary"},
      {"DZN(255,16)", R({"= FF"}), "hex"},
      {"DZN(0,7)", R({"= 0"}), "zero"},
      {"DZN(35,36)", R({"= Z"}), "the last digit"},
      {"DZN(-5,2)", R({"= "}), "a negative number gives no digits"},
      {"DZN(10,258)", R({"= 1010"}), "the base taken as a byte"},
      {"NZD(FF,16)", R({"z = 255"}), "hex"},
      {"NZD(ff,16)", R({"z = 255"}), "either case"},
      {"NZD(1010,2)", R({"z = 10"}), "binary"},
      {"GAU(1)", R({"f = 0.34", "y = exp(-z*z/2)/sqrt(2*pi)"}), "normal distribution"},
      {"GAU(-1)", R({"f = 0.34", "y = exp(-z*z/2)/sqrt(2*pi)"}), "taken positive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SCOPED_TRACE(c.why);
    tedit_u::Run.ScriptError = false;
    EXPECT_EQ(Results(QString::fromLatin1(c.line)), c.results);
    EXPECT_FALSE(tedit_u::Run.ScriptError);
  }
  // Nothing clears the records inside the loop, so this one check covers every case above.
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(NumberCommandsTest, ChecksOutsideAndInsideARun) {
  struct Case {
    const char* line;
    QStringList inRun;  // results inside a run
    bool errorInRun;
    const char* why;
  };
  // KOM(2,5) needs (2 - 5)!, which has no value, whereas KOM(0,0) is 0! / (0! * 0!) = 1 and still
  // gives a result in a run.
  const Case cases[] = {
      {"MOD(0,3)", R({"z = 0"}), false, "a zero is reported only outside a run"},
      {"MOD(3,0)", {}, true, "division by zero fails in a run"},
      {"KOM(2,5)", {}, true, "n < k: the factorial of -3 fails"},
      {"KOM(0,0)", R({"z = 1"}), false, "n * k = 0: reported only outside a run"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    dialogs_.fake().records.clear();
    tedit_u::Run.ScriptError = false;
    EXPECT_EQ(Results(QString::fromLatin1(c.line)), QStringList{});
    EXPECT_EQ(Boxes(), QStringList{kEval});
    // Drops the box of the first execution, which would otherwise count against the run.
    // ScriptError is not cleared here, so a row expecting false also fails if the check outside
    // the run leaves the flag set for good.
    dialogs_.fake().records.clear();
    EXPECT_EQ(Results(QString::fromLatin1(c.line), Mode::InRun), c.inRun);
    EXPECT_EQ(tedit_u::Run.ScriptError, c.errorInRun);
    EXPECT_TRUE(Boxes().isEmpty());
  }
}

TEST_F(NumberCommandsTest, FailuresWriteNothing) {
  struct Case {
    const char* line;
    const char* why;
  };
  // The limits in numbers: 2^63 - 1 is about 9.22E18, so 1E19 is too large. ZZZZZZ in base 36 is
  // 36^6 - 1 = 2176782335, just above the 32-bit maximum 2147483647, and fourteen Z are about
  // 6.1E21.
  const Case cases[] = {
      {"KOM(160,2)", "160! is beyond the evaluator's factorial: no z = 0"},
      {"KOM(151,1)", "151! fails while 1! and 150! do: no z = 0"},
      {"KGV(0,0)", "both 0"},
      {"PFT(-7)", "a negative number"},
      {"MOD(1E10,3)", "beyond 32 bits"},
      {"GGT(1E19,3)", "beyond 64 bits"},
      {"PFZ(1E30)", "beyond 64 bits"},
      {"DZN(1E10,2)", "beyond 32 bits"},
      {"NZD(ZZZZZZZZZZZZZZ,36)", "beyond 64 bits"},
      {"NZD(ZZZZZZ,36)", "beyond the 32-bit result"},
      {"ZUF()", "an empty argument text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SCOPED_TRACE(c.why);
    // Without this reset the first failure would satisfy the flag check of all later cases.
    tedit_u::Run.ScriptError = false;
    EXPECT_EQ(Results(QString::fromLatin1(c.line)), QStringList{});
    EXPECT_TRUE(tedit_u::Run.ScriptError);
  }
  EXPECT_TRUE(Boxes().isEmpty()) << "failures show no box";
}

// A wrong base or digit still writes a zero result, so only the flag tells it from a real 0. The
// order matters: the flag set by the NZD line is left standing so that the last command can show
// it being cleared.
TEST_F(NumberCommandsTest, BaseErrorsSetTheFlag) {
  EXPECT_EQ(Results(QStringLiteral("DZN(5,1)")), R({"= 0"}));
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  tedit_u::Run.ScriptError = false;
  EXPECT_EQ(Results(QStringLiteral("NZD(G,16)")), R({"z = 0"}));
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_EQ(Results(QStringLiteral("DZN(10,2)")), R({"= 1010"}));
  EXPECT_FALSE(tedit_u::Run.ScriptError) << "DecToBase clears the flag";
}

TEST_F(NumberCommandsTest, FormulaTextsInARun) {
  Results(QStringLiteral("PFZ(12)"), Mode::InRun);
  // The stored text has neither the spaces nor the closing 1 of the result line.
  EXPECT_EQ(tedit_u::Run.FunTex1, QStringLiteral("2*2*3"));
  Results(QStringLiteral("DZN(255,16)"), Mode::InRun);
  EXPECT_EQ(tedit_u::Run.FunTex1, QStringLiteral("FF"));
  // 1f in base 16 is 1 * 16 + 15 = 31; the 0 written in the command would give 0 if it were used.
  tedit_u::Run.FunTex1 = QStringLiteral("1f");
  EXPECT_EQ(Results(QStringLiteral("NZD(0,16)"), Mode::InRun), R({"z = 31"}))
      << "in a run the digits come from funtex1";
  tedit_u::Run.FunTex1 = QStringLiteral("keep");
  Results(QStringLiteral("PFZ(12)"));
  EXPECT_EQ(tedit_u::Run.FunTex1, QStringLiteral("keep")) << "only in a run";
}

TEST_F(NumberCommandsTest, OneNumberArgumentsAreTested) {
  // A sum, an incomplete expression and a second item are all refused where one plain number or
  // variable letter is expected.
  for (const char* line : {"PFT(2+1)", "GAU(x+)", "PFZ(1,2)"}) {
    SCOPED_TRACE(line);
    dialogs_.fake().records.clear();
    EXPECT_EQ(Results(QString::fromLatin1(line)), QStringList{});
    EXPECT_EQ(Boxes(), QStringList{kEval});
  }
  Var('A') = 12;
  EXPECT_EQ(Results(QStringLiteral("PFZ(a)")), R({"z = 2 * 2 * 3 * 1"})) << "a variable letter";
}

TEST_F(NumberCommandsTest, GaussKeepsX) {
  Var('X') = 7;
  Results(QStringLiteral("GAU(1)"));
  EXPECT_EQ(Var('X'), 7);
}

TEST_F(NumberCommandsTest, PrimeFactorsStopWhenTheRestIsUsedUp) {
  // 2^40 went on dividing up to 2^39 (hours); 2 * 999999937 up to half of it.
  EXPECT_EQ(Results(QStringLiteral("PFZ(1099511627776)")),
            QStringList{QStringLiteral("    z = ") + QString("2 * ").repeated(40) + "1"});
  // After dividing by 2 the rest 999999937 is itself prime and has to be taken whole as the last
  // factor.
  EXPECT_EQ(Results(QStringLiteral("PFZ(1999999874)")), R({"z = 2 * 999999937 * 1"}));
  EXPECT_EQ(Results(QStringLiteral("PFZ(999999937)")), R({"z = 999999937 * 1"}));
}

TEST_F(NumberCommandsTest, NumberRoutines) {
  EXPECT_EQ(tedit_u::Gcd(0, 0), 0);
  EXPECT_EQ(tedit_u::Gcd(0, 7), 7);
  EXPECT_EQ(tedit_u::Gcd(-12, 18), 6);
  EXPECT_EQ(tedit_u::Lcm(21, 6), 42);
  EXPECT_EQ(tedit_u::IsPrime(97), 1);
  EXPECT_EQ(tedit_u::IsPrime(91), 0);
  EXPECT_EQ(tedit_u::IsPrime(4), 0);
  EXPECT_EQ(tedit_u::DecToBase(35, 36), QStringLiteral("Z"));
  // Base 37 is out of range and sets the flag. The valid BaseToDec call below must then clear it,
  // so these calls cannot be reordered.
  EXPECT_EQ(tedit_u::DecToBase(7, 37), QStringLiteral("0"));
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_EQ(tedit_u::BaseToDec(QStringLiteral("z"), 36), 35);
  EXPECT_FALSE(tedit_u::Run.ScriptError);
  EXPECT_EQ(tedit_u::BaseToDec(QString(), 10), 0);
  // 9 is no digit in base 9, whose digits end at 8.
  EXPECT_EQ(tedit_u::BaseToDec(QStringLiteral("9"), 9), 0);
  EXPECT_TRUE(tedit_u::Run.ScriptError);
}

TEST_F(NumberCommandsTest, PrimeFactorsStopOnEsc) {
  // Key state is shared between tests, so it is reset here and again at the end, lest an unread
  // Esc abort a later command.
  platform::keys::ResetStates();
  {
    QWidget w;
    QTest::keyClick(&w, Qt::Key_Escape);  // latched: the first poll sees it
  }
  tedit_u::Run.ScriptError = false;
  // 2147483647 is prime, so no factor found on the way shortens the search before the key is
  // polled.
  EXPECT_EQ(Results(QStringLiteral("PFZ(2147483647)"), Mode::InRun), QStringList{});
  EXPECT_EQ(Boxes(), QStringList{QStringLiteral("Prozess abgebrochen !")}) << "also in a run";
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  platform::keys::ResetStates();
}
