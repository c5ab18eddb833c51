// DET, LGS, LG2, LG3, LG4, QUA, EET and GET as script lines: their result lines, the error
// flag and the message boxes inside and outside a run.
#include "mathscript/core/tedit_u_commands.h"
#include "mathscript/core/tedit_u_equations.h"
#include "tests/mathscript_core/algebra_fixture.h"

namespace {
// Runs the determinant, linear system, quadratic and zero pattern commands as script lines and
// compares result lines, error flag and message boxes. Operands come from points, plain numbers or
// variables, and Values.Is3D switches DET and LGS from two to three dimensions. Failures differ by
// kind: a wrong argument count in DET gives a box outside a run but only the flag inside one,
// while an unsolvable LGS gives the failure line and the flag in both modes and a box only during
// a run.
const QString kNotSolvable = QString::fromUtf8(" System nicht eindeutig lösbar !");
const QStringList kFailureLine = Utf8Results({"=  System nicht eindeutig lösbar !"});
}  // namespace

class EquationCommandsTest : public AlgebraTest {};

TEST_F(EquationCommandsTest, Determinants) {
  // A and B as rows give 2 * 3 - 1 * 1 = 5. A and C are equal, so elimination gets as far as a
  // last pivot of 0, while O and P offer no pivot in the first column at all. Of the two, just the
  // missing first pivot sets the flag.
  Plane('A', 2, 1);
  Plane('B', 1, 3);
  Plane('C', 2, 1);
  Plane('O', 0, 1);
  Plane('P', 0, 2);
  struct Case {
    const char* line;
    QStringList results;
    bool error;
    const char* why;
  } cases[] = {
      {"DET(A,B)", R({"z = 5.00"}), false, "two points"},
      {"DET(2,1,1,3)", R({"z = 5.00"}), false, "four numbers"},
      {"DET(A,C)", R({"z = 0.00"}), false, "equal rows: a zero last pivot sets no flag"},
      {"DET(O,P)", R({"z = 0.00"}), true, "the first column is zero: the flag is set"},
      {"DET(0.7,0.1,2.1,0.3)", R({"z = 0.00"}), false, "a rounding rest is a zero pivot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SCOPED_TRACE(c.why);
    tedit_u::Run.ScriptError = true;  // DET clears it
    EXPECT_EQ(Results(QString::fromLatin1(c.line)), c.results);
    EXPECT_EQ(tedit_u::Run.ScriptError, c.error);
  }
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(EquationCommandsTest, DeterminantsOfThreeRowsIn3D) {
  Space('A', 2, 0, 1);
  Space('B', 1, 3, 2);
  Space('C', 1, 1, 2);
  tedit_u::Values.Is3D = true;
  EXPECT_EQ(Fresh("DET(A,B,C)"), R({"z = 6.00"}));
  EXPECT_EQ(Fresh("DET(2,0,1,1,3,2,1,1,2)"), R({"z = 6.00"}));
  EXPECT_EQ(Fresh("DET(2,1,1,3)"), QStringList{}) << "four numbers are no 3 x 3";
  EXPECT_EQ(Boxes(), QStringList{kEval});
}

TEST_F(EquationCommandsTest, DeterminantCountsAreChecked) {
  Plane('A', 2, 1);
  EXPECT_EQ(Fresh("DET(A)"), QStringList{});
  EXPECT_EQ(Boxes(), QStringList{kEval});
  ClearBoxes();
  EXPECT_EQ(Fresh("DET(A)", Mode::InRun), QStringList{});
  EXPECT_TRUE(tedit_u::Run.ScriptError) << "inside a run the wrong count sets the flag";
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(EquationCommandsTest, LinearSystemsFromPoints) {
  // The points are the columns of the system, not its rows: A holds the factors of x, B those of y
  // and C the right sides, so it reads x + y = 3 and x - y = 1.
  Plane('A', 1, 1);
  Plane('B', 1, -1);
  Plane('C', 3, 1);
  EXPECT_EQ(Fresh("LGS(A,B,C)"), R({"= Z(2.00,1.00)"}));
  EXPECT_FALSE(tedit_u::Run.ScriptError);
  EXPECT_EQ(Fresh("LGS(1,1,1,-1,3,1)"), R({"= Z(2.00,1.00)"})) << "six numbers";

  Plane('B', 2, 2);
  EXPECT_EQ(Fresh("LGS(A,B,C)"), kFailureLine);
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_TRUE(Boxes().isEmpty()) << "no box outside a run";
  EXPECT_EQ(Fresh("LGS(A,B,C)", Mode::InRun), kFailureLine);
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_EQ(Boxes(), QStringList{kNotSolvable}) << "the box during a run";
}

TEST_F(EquationCommandsTest, LinearSystemsFromPointsIn3D) {
  Space('A', 1, 1, 1);
  Space('B', 0, 2, 5);
  Space('C', 2, 5, -1);
  Space('D', 6, -4, 27);
  tedit_u::Values.Is3D = true;
  EXPECT_EQ(Fresh("LGS(A,B,C,D)"), R({"= Z(5.00,3.00,-2.00)"}))
      << "rows (1,1,1 | 6), (0,2,5 | -4), (2,5,-1 | 27)";
  EXPECT_EQ(Fresh("LGS(A,B,C)"), QStringList{}) << "three points are too few in 3-D";
}

// Rounding left about 1.4E-17 where the exact elimination leaves 0, and the system was
// "solved" to about Z(-3.4E15,2.4E16).
TEST_F(EquationCommandsTest, ANearlySingularSystemIsNotSolvable) {
  // B is 3 times A, so the second pivot 0.3 - 0.1 / 0.7 * 2.1 is 0 in exact arithmetic, and the
  // rest that rounding leaves has to count as 0.
  Plane('A', 0.7, 0.1);
  Plane('B', 2.1, 0.3);
  Plane('C', 1, 2);
  EXPECT_EQ(Fresh("LGS(A,B,C)"), kFailureLine);
  EXPECT_TRUE(tedit_u::Run.ScriptError);
}

TEST_F(EquationCommandsTest, SystemsFromTheVariables) {
  // The variables hold the system row by row with the right side last, unlike the columns of LGS:
  // A to C are 1, 1, 3 and D to F are 1, -1, 1. A system of n unknowns takes n * (n + 1) letters,
  // so LG4 reads A to T.
  const double two[] = {1, 1, 3, 1, -1, 1};
  for (int i = 0; i < 6; ++i) Var(char('A' + i)) = two[i];
  EXPECT_EQ(Fresh("LG2(0)"), R({"x = 2.00", "y = 1.00"}));
  EXPECT_EQ(Fresh("LG2(7)"), R({"x = 2.00", "y = 1.00"})) << "the argument is not used";
  EXPECT_EQ(tedit_u::Poly.PolyList[1], 2) << "the solution is in the polyline list";

  const double three[] = {1, 1, 1, 6, 0, 2, 5, -4, 2, 5, -1, 27};
  for (int i = 0; i < 12; ++i) Var(char('A' + i)) = three[i];
  EXPECT_EQ(Fresh("LG3(0)"), R({"x = 5.00", "y = 3.00", "z = -2.00"}));

  // w + z = 5, x = 2, y = 3, x + z = 6.
  const double four[] = {1, 0, 0, 1, 5, 0, 1, 0, 0, 2, 0, 0, 1, 0, 3, 0, 1, 0, 1, 6};
  for (int i = 0; i < 20; ++i) Var(char('A' + i)) = four[i];
  EXPECT_EQ(Fresh("LG4(0)"), R({"w = 1.00", "x = 2.00", "y = 3.00", "z = 4.00"}));
  EXPECT_FALSE(tedit_u::Run.ScriptError);
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(EquationCommandsTest, AZeroLastPivotInLG4) {
  // The fourth equation is the sum of the first two.
  const double four[] = {1, 2, 0, 1, 1, 0, 1, 1, 0, 2, 1, 0, 1, 3, 3, 1, 3, 1, 1, 3};
  for (int i = 0; i < 20; ++i) Var(char('A' + i)) = four[i];
  EXPECT_EQ(Fresh("LG4(0)", Mode::InRun), kFailureLine) << "no w, x, y, z lines";
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_EQ(Boxes(), QStringList{kNotSolvable});
  // x = 0 and 0 = 0 have endless solutions, which counts as not solvable just as a contradiction
  // does.
  for (int i = 0; i < 6; ++i) Var(char('A' + i)) = i == 0 ? 1 : 0;
  EXPECT_EQ(Fresh("LG2(0)"), kFailureLine) << "LG2 with a zero row";
}

TEST_F(EquationCommandsTest, Quadratics) {
  struct Case {
    const char* line;
    QStringList results;
    const char* why;
  } cases[] = {
      {"QUA(1,-5,6)",
       Utf8Results({"=  Reelle Lösungen: 3.00 / 2.00", "z = 2", "x = 3.00", "y = 2.00"}),
       "two real solutions"},
      {"QUA(1,2,5)",
       Utf8Results({"=  Komplexe Lösungen: -1.00 + i*2.00 / -1.00 - i*2.00", "z = 0", "x = -1.00",
                    "y = 2.00"}),
       "two complex solutions"},
      {"QUA(0,2,-4)",
       Utf8Results({"=  Reelle Lösungen: 2.00 / 2.00", "z = 1", "x = 2.00", "y = 2.00"}),
       "a = 0: one solution"},
      {"QUA(1,-2,1)",
       Utf8Results({"=  Reelle Lösungen: 1.00 / 1.00", "z = 1", "x = 1.00", "y = 1.00"}),
       "a double root"},
      {"QUA(-1,2,-5)",
       Utf8Results({"=  Komplexe Lösungen: 1.00 + i*-2.00 / 1.00 - i*-2.00", "z = 0", "x = 1.00",
                    "y = -2.00"}),
       "a < 0 keeps the imaginary part negative"},
      {"QUA(1,0,0)",
       Utf8Results({"=  Reelle Lösungen: 0.00 / 0.00", "z = 1", "x = 0.00", "y = 0.00"}),
       "no negative zero"},
  };
  // z counts the real solutions; when it is 0, x and y are the real and imaginary parts.
  // QUA(-1,2,-5) has the discriminant 4 - 20 = -16, and 4 / (2 * -1) = -2 keeps its sign. For
  // QUA(1,0,0) a plain -b / (2 * a) would be a negative zero, hence the search for -0.00.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Fresh(c.line), c.results);
    EXPECT_FALSE(tedit_u::Run.ScriptError);
    for (const QString& line : c.results) EXPECT_FALSE(line.contains(QStringLiteral("-0.00")));
  }
  Var('A') = 1;
  Var('B') = -5;
  Var('C') = 6;
  EXPECT_EQ(Fresh("QUA(a,b,c)")[1], QStringLiteral("    z = 2")) << "variable letters";
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(EquationCommandsTest, AQuadraticWithoutSolutionFailsSilently) {
  // a = b = 0 leaves 5 = 0, which no x solves; the flag is the only sign of it.
  EXPECT_EQ(Fresh("QUA(0,0,5)"), QStringList{});
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_TRUE(Boxes().isEmpty()) << "a floating-point failure shows no box";
}

TEST_F(EquationCommandsTest, QuadraticTextInARun) {
  // The marker text shows whether QUA writes FunTex1: outside a run it stays, during one the
  // answer replaces it, without the "=" of the result line.
  tedit_u::Run.FunTex1 = QStringLiteral("x^2");
  Fresh("QUA(1,-5,6)");
  EXPECT_EQ(tedit_u::Run.FunTex1, QStringLiteral("x^2")) << "only in a run";
  Fresh("QUA(1,-5,6)", Mode::InRun);
  EXPECT_EQ(tedit_u::Run.FunTex1, QString::fromUtf8(" Reelle Lösungen: 3.00 / 2.00"));
}

TEST_F(EquationCommandsTest, ResultLinesOfARunReachTheVariables) {
  Plane('A', 1, 1);
  Plane('B', 1, -1);
  Plane('C', 3, 1);
  // Point Z and variable Z are separate: LGS fills the point with (2, 1), then z = 2 of QUA goes
  // to the variable and leaves the point alone.
  const QStringList lines = RunAll({QStringLiteral("LGS(A,B,C)"), QStringLiteral("QUA(1,-5,6)")});
  EXPECT_EQ(lines.size(), 7);
  EXPECT_EQ(PlanePoint('Z').x, 2);
  EXPECT_EQ(PlanePoint('Z').y, 1);
  EXPECT_EQ(Var('Z'), 2) << "z = 2 of QUA";
  EXPECT_EQ(Var('X'), 3);
  EXPECT_EQ(Var('Y'), 2);
  EXPECT_FALSE(tedit_u::Run.ScriptError) << "the text answer of QUA does nothing in a run";
}

TEST_F(EquationCommandsTest, ZeroPatterns) {
  Var('A') = 1;
  Var('B') = 1;
  struct Case {
    const char* line;
    const char* code;
    const char* why;
  } cases[] = {
      {"EET(0,0,3,9)", "z = 4", "a and b zero"},
      {"EET(1,2,3,0)", "z = 7", "the fourth value is not used"},
      {"EET(a,2*b-2,0,0)", "z = 6", "variables and arithmetic"},
      {"GET(0,1,1,5,0,2,3,1)", "z = 1", "both groups code 1"},
      {"GET(1,0,0,2,1,0,0,3)", "z = 0", "both code 6 give 0"},
      {"GET(0,1,1,5,1,0,1,1)", "z = 7", "different codes"},
  };
  // The code tells which of the first three values are zero: a, 2*b-2, 0 is 1, 0, 0 and gives 6.
  // GET codes two groups of four and returns the code they share, but 0 for a shared 6 and 7 when
  // they differ, as 0,1,1 and 1,0,1 do.
  for (const Case& c : cases) EXPECT_EQ(Fresh(c.line), R({c.code})) << c.line << ": " << c.why;
  EXPECT_TRUE(Boxes().isEmpty());
  EXPECT_EQ(Fresh("EET(1,2)"), QStringList{});
  EXPECT_EQ(Fresh("GET(1,2,3,4)"), QStringList{});
  EXPECT_EQ(Boxes(), QStringList({kEval, kEval})) << "wrong counts";
}

TEST_F(EquationCommandsTest, EveryWordHasItsRow) {
  for (const char* w : {"DET", "LGS", "LG2", "LG3", "LG4", "QUA", "EET", "GET"})
    EXPECT_NE(tedit_u::FindCommandRow(QString::fromLatin1(w)), nullptr) << w;
}

TEST_F(EquationCommandsTest, TheScriptStateResetClearsThePolylineList) {
  // The list outlives the line that filled it, such as LG2, so without the reset an old solution
  // would remain.
  tedit_u::Poly.PolyList[1] = 5;
  tedit_u::ResetScriptState();
  EXPECT_EQ(tedit_u::Poly.PolyList[1], 0);
}
