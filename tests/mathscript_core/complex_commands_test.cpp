// KPX, ADD, SUB, MUL, DIV, POT, WUR, POL and BIN as script lines.
#include "mathscript/core/tedit_u_commands.h"
#include "tests/mathscript_core/algebra_fixture.h"

// Feeds complex-number commands to the script as lines and checks the "= Z(x,y)" line each one
// writes. Operands are plane points named by capital letters or pairs of plain numbers, while
// letters in an exponent are read from the variables. Failures fall into two groups: those
// reported outside a run by a box, and arithmetic failures that set only the error flag. Since
// boxes add up, tests that compare them exactly call ClearBoxes between commands.
class ComplexCommandsTest : public AlgebraTest {};

TEST_F(ComplexCommandsTest, ResultLines) {
  // The points keep the results easy to check by hand: A * B = (3 - 8) + (6 + 4)i = -5 + 10i, and
  // A / B = (11 - 2i) / 5 = 2.2 - 0.4i. F has modulus 8 and angle 180, so its cube root has
  // modulus 2 and angle 60, which is (1, 1.73).
  Plane('A', 3, 4);
  Plane('B', 1, 2);
  Plane('C', 1, 1);
  Plane('D', -3, 4);
  Plane('E', 8, 0);
  Plane('F', -8, 0);
  Plane('G', 2, 0);
  Var('N') = 2;
  struct Case {
    const char* line;
    const char* result;
    const char* why;
  } cases[] = {
      {"ADD(A,B)", "= Z(4.00,6.00)", "sum"},
      {"ADD(3,4,1,2)", "= Z(4.00,6.00)", "four numbers"},
      {"SUB(A,B)", "= Z(2.00,2.00)", "difference"},
      {"MUL(A,B)", "= Z(-5.00,10.00)", "product"},
      {"DIV(A,B)", "= Z(2.20,-0.40)", "quotient"},
      {"KPX(A*B-B)", "= Z(-6.00,8.00)", "a term"},
      {"KPX(-C)", "= Z(-1.00,-1.00)", "a leading minus"},
      {"KPX(E^(1/3))", "= Z(2.00,0.00)", "the real cube root of 8"},
      {"KPX(F^(1/3))", "= Z(1.00,1.73)", "the principal cube root of -8"},
      {"KPX(2+3)", "= Z(5.00,0.00)", "real numbers"},
      {"KPX(G^2^3)", "= Z(64.00,0.00)", "(G^2)^3"},
      {"KPX(A-B-C)", "= Z(1.00,1.00)", "(A-B)-C"},
      {"POL(A)", "= Z(5.00,53.13)", "modulus and angle"},
      {"POL(0,2)", "= Z(2.00,90.00)", "positive imaginary axis"},
      {"POL(0,-2)", "= Z(2.00,270.00)", "negative imaginary axis"},
      {"POL(-2,0)", "= Z(2.00,180.00)", "negative real axis"},
      {"POL(2,0)", "= Z(2.00,0.00)", "positive real axis"},
      {"POL(0,0)", "= Z(0.00,180.00)", "the origin"},
      {"POL(1,-1)", "= Z(1.41,315.00)", "fourth quadrant"},
      {"BIN(5,53.13)", "= Z(3.00,4.00)", "two numbers"},
      {"POT(B,2)", "= Z(-3.00,4.00)", "square"},
      {"POT(B,n)", "= Z(-3.00,4.00)", "the exponent's letters are the variables"},
      {"POT(B,n+1)", "= Z(-11.00,-2.00)", "arithmetic in the exponent"},
      {"WUR(D,2)", "= Z(1.00,2.00)", "square root: angle 126.87 halved"},
      {"POT(C,-1)", "= Z(0.50,-0.50)", "angle 45 times -1 kept negative"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SCOPED_TRACE(c.why);
    // Raised before each row so that the check below can see KPX clear it; Results leaves it
    // alone. For the other commands the state of the flag is not asserted.
    tedit_u::Run.ScriptError = true;
    EXPECT_EQ(Results(QString::fromLatin1(c.line)), R({c.result}));
    if (QByteArray(c.line).startsWith("KPX")) {
      EXPECT_FALSE(tedit_u::Run.ScriptError) << "a successful KPX clears the flag";
    }
  }
  EXPECT_TRUE(Boxes().isEmpty());
}

// The exponent was always the second comma item: POT(1,2,3) raised (1, 0) to the power 2.
TEST_F(ComplexCommandsTest, TheExponentIsTheLastItem) {
  // The last item is split off as the exponent and what remains is the base, either one point
  // letter or two numbers. In POT(1,2,3) the base is (1, 2): its square is -3 + 4i, and times 1 +
  // 2i that is -11 - 2i.
  Plane('B', 1, 2);
  Plane('D', -3, 4);
  EXPECT_EQ(Fresh("POT(1,2,3)"), R({"= Z(-11.00,-2.00)"})) << "(1 + 2i)^3";
  EXPECT_EQ(Fresh("POT(B,3)"), R({"= Z(-11.00,-2.00)"})) << "the point-letter form as before";
  EXPECT_EQ(Fresh("WUR(-3,4,2)"), R({"= Z(1.00,2.00)"}));
  EXPECT_EQ(Fresh("WUR(D,2)"), R({"= Z(1.00,2.00)"}));
  EXPECT_TRUE(Boxes().isEmpty());
  // With 2 taken as the exponent only the 1 is left, which is neither a point nor a pair, so the
  // command is refused.
  EXPECT_EQ(Fresh("POT(1,2)"), QStringList{}) << "a base of one number";
  EXPECT_EQ(Boxes(), QStringList{kEval});
}

TEST_F(ComplexCommandsTest, BinTurnsThePolarPairBack) {
  Plane('A', 3, 4);
  // The run executes the result line of POL as a definition of Z, and BIN(Z) then reads that point
  // as modulus and angle. It works with the printed 5.00 and 53.13, not with the full precision.
  const QStringList lines = RunAll({QStringLiteral("POL(A)"), QStringLiteral("BIN(Z)")});
  EXPECT_EQ(lines, QStringList({"POL(A)", "    = Z(5.00,53.13)", "BIN(Z)", "    = Z(3.00,4.00)"}));
  EXPECT_NEAR(PlanePoint('Z').x, 3, 1E-3);
  EXPECT_NEAR(PlanePoint('Z').y, 4, 1E-3);
}

TEST_F(ComplexCommandsTest, FormulaTexts) {
  Plane('A', 4, 0);
  Plane('B', 1, 1);
  tedit_u::Run.FunTex1 = QStringLiteral("a^(1/2)+b");
  // The square root of 4 is 2, and adding 1 + i gives 3 + i. The lower-case letters name points
  // here, which is why the text is converted before it is evaluated.
  EXPECT_EQ(Fresh("KPX(funtex1)"), R({"= Z(3.00,1.00)"}));
  // The conversion is made in the shared formula text itself, so later commands see the capitals
  // too.
  EXPECT_EQ(tedit_u::Run.FunTex1, QStringLiteral("A^(1/2)+B")) << "left upper case";
  tedit_u::Run.FunTex2 = QStringLiteral("b*b");
  EXPECT_EQ(Fresh("KPX(FUNTEX2)"), R({"= Z(0.00,2.00)"}));
}

TEST_F(ComplexCommandsTest, TermsThatFail) {
  Plane('A', 3, 4);
  Plane('B', 1, 2);
  // Each term goes through both modes. Unlike KAL, which leaves the flag clear outside a run, KPX
  // sets it in both, and only the box depends on the mode.
  for (const char* line : {"KPX(A*-B)", "KPX(AB)", "KPX(A/O)", "KPX(A+)", "KPX(A^(1/0))"}) {
    SCOPED_TRACE(line);
    ClearBoxes();
    EXPECT_EQ(Fresh(line), QStringList{});
    EXPECT_TRUE(tedit_u::Run.ScriptError);
    EXPECT_EQ(Boxes(), QStringList{kEval}) << "outside a run: the box";
    ClearBoxes();
    EXPECT_EQ(Fresh(line, Mode::InRun), QStringList{});
    EXPECT_TRUE(tedit_u::Run.ScriptError);
    EXPECT_TRUE(Boxes().isEmpty()) << "inside a run: only the flag";
  }
}

TEST_F(ComplexCommandsTest, DivisionByTheZeroPoint) {
  Plane('A', 3, 4);
  // O is the point (0, 0). A zero divisor is reported like a bad term, with a box outside a run,
  // unlike the floating-point failures of the next test.
  EXPECT_EQ(Fresh("DIV(A,O)"), QStringList{});
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_EQ(Boxes(), QStringList{kEval});
  ClearBoxes();
  EXPECT_EQ(Fresh("DIV(A,O)", Mode::InRun), QStringList{});
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(ComplexCommandsTest, FloatingPointFailuresEndTheCommandSilently) {
  Plane('A', 3, 4);
  // Large enough that a product of two coordinates, 1E400, exceeds the double range of about
  // 1.8E308, while the point itself is a valid operand.
  Plane('H', 1E200, 1E200);
  struct Case {
    const char* line;
    const char* why;
  } cases[] = {
      {"WUR(A,0)", "the 0-th root divides by zero"},
      {"POT(O,-1)", "0 to a negative power"},
      {"MUL(H,H)", "overflow"},
      {"POT(A,1/0)", "an exponent that does not evaluate"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Fresh(c.line), QStringList{}) << c.line << ": " << c.why;
    EXPECT_TRUE(tedit_u::Run.ScriptError) << c.line;
  }
  // All these rows ran outside a run, where a reported failure would have left a box.
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(ComplexCommandsTest, CountsAreChecked) {
  Plane('A', 3, 4);
  // The kind of item matters as well as the number: BIN(a,b) and POT(A,B,C) have as many items as
  // the accepted BIN(5,53.13) and POT(1,2,3).
  for (const char* line : {"ADD(A)", "POL(A,A)", "BIN(a,b)", "POT(A,B,C)"}) {
    ClearBoxes();
    EXPECT_EQ(Fresh(line), QStringList{}) << line;
    EXPECT_EQ(Boxes(), QStringList{kEval}) << line;
  }
}

TEST_F(ComplexCommandsTest, EveryWordHasItsRow) {
  // A word without a row yields a null pointer here, so a command dropped from the table is named
  // directly instead of showing up as failed result lines.
  for (const char* w : {"KPX", "ADD", "SUB", "MUL", "DIV", "POT", "WUR", "POL", "BIN"})
    EXPECT_NE(tedit_u::FindCommandRow(QString::fromLatin1(w)), nullptr) << w;
}
