// The vector commands as script lines, in 2-D and 3-D mode.
#include "mathscript/core/tedit_u_commands.h"
#include "tests/mathscript_core/algebra_fixture.h"

class VectorCommandsTest : public AlgebraTest {
 protected:
  // The mode holds for the rest of the test. A test that goes back to the plane has to clear the
  // flag itself.
  static void SpaceMode() { tedit_u::Values.Is3D = true; }
};

// With plain numbers the count of items decides the dimension, so six numbers are two space
// vectors even in 2-D mode. VNA takes a point, a point of the line and its normal: from (0,5) to
// the line through the origin with normal (0,1) the distance is 5. For VPR the cross product of
// (1,2,3) and (4,5,6) is (-3,6,-3), and dividing by -3 gives (1,-2,1).
TEST_F(VectorCommandsTest, PlaneVectors) {
  Plane('A', 1, 2);
  Plane('B', 3, 4);
  Plane('C', 1, 0);
  Plane('D', 0, 2);
  Plane('E', 3, 4);
  struct Case {
    const char* line;
    QStringList results;
    const char* why;
  } cases[] = {
      {"VSU(A,B)", R({"= Z(4.00,6.00)"}), "sum"},
      {"VDI(A,B)", R({"= Z(-2.00,-2.00)"}), "difference"},
      {"VSU(1,2,3,4,5,6)", R({"= Z(5.00,7.00,9.00)"}), "two space vectors in 2-D mode"},
      {"VWI(C,D)", R({"z = 90.00"}), "angle"},
      {"VFL(C,D)", R({"z = 2.00"}), "parallelogram area"},
      {"VSK(C,D)", R({"z = 0.00"}), "scalar product"},
      {"VSK(A,B)", R({"z = 11.00"}), "scalar product"},
      {"VWI(C,O)", R({"z = 0.00"}), "a zero vector"},
      {"VFL(C,O)", R({"z = 0.00"}), "a zero vector"},
      {"VNV(E)", R({"= Z(4.00,-3.00)"}), "the normal in the plane"},
      {"VLE(E)", R({"z = 5.00"}), "length"},
      {"VLE(1,2,2)", R({"z = 3.00"}), "a space vector's length"},
      {"VEV(E)", R({"= Z(0.60,0.80)"}), "unit vector"},
      {"VEV(O)", R({"= Z(0.00,0.00)"}), "the zero vector stays"},
      {"VFA(A,2)", R({"= Z(2.00,4.00)"}), "times a number"},
      {"VFA(A,-1/2)", R({"= Z(-0.50,-1.00)"}), "times a formula"},
      {"VNA(0,5,0,0,0,1)", R({"= Z(0.00,0.00)", "z = 5.00"}), "foot point and distance"},
      {"VPR(1,2,3,4,5,6)", R({"= Z(-3.00,6.00,-3.00)", "= P(1.00,-2.00,1.00)"}),
       "six numbers in 2-D mode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Fresh(c.line), c.results);
    // Zero vectors are in the table too: their angle, area and unit vector are defined answers and
    // must not raise the error flag.
    EXPECT_FALSE(tedit_u::Run.ScriptError);
  }
  EXPECT_TRUE(Boxes().isEmpty());
}

// VNV first gives (2,-1,0), which is normal to (1,2,3), and then the cross product of the vector
// with it, (3,6,-5). In VNA the normal (0,0,2) is not of length 1: the scalar product 10 has to be
// divided by 2 to give the distance 5. Swapping two vectors of VOL turns its sign.
TEST_F(VectorCommandsTest, SpaceVectors) {
  Space('A', 1, 2, 3);
  Space('B', 4, 5, 6);
  Space('C', 2, 4, 6);
  Space('X', 1, 0, 0);
  Space('Y', 0, 1, 0);
  Space('W', 0, 0, 1);
  SpaceMode();
  struct Case {
    const char* line;
    QStringList results;
    const char* why;
  } cases[] = {
      {"VSU(A,B)", R({"= Z(5.00,7.00,9.00)"}), "sum"},
      {"VDI(B,A)", R({"= Z(3.00,3.00,3.00)"}), "difference"},
      {"VNV(A)", R({"= P(2.00,-1.00,0.00)", "= Q(3.00,6.00,-5.00)"}), "two normals"},
      {"VPR(A,B)", R({"= Z(-3.00,6.00,-3.00)", "= P(1.00,-2.00,1.00)"}), "divided by the gcd -3"},
      {"VOL(X,Y,W)", R({"z = 1.00"}), "a right-handed triple"},
      {"VOL(X,W,Y)", R({"z = -1.00"}), "left-handed: negative"},
      {"VWI(X,Y)", R({"z = 90.00"}), "angle in space"},
      {"VLE(A)", R({"z = 3.74"}), "length"},
      {"VFA(A,2)", R({"= Z(2.00,4.00,6.00)"}), "times a number"},
      {"VFA(1,2,3,2)", R({"= Z(2.00,4.00,6.00)"}), "three numbers and the factor"},
      {"VNA(0,0,5,0,0,0,0,0,2)", R({"= Z(0.00,0.00,0.00)", "z = 5.00"}), "distance to a plane"},
      {"VEK(X#Y)", R({"= Z(0.00,0.00,1.00)"}), "cross product term"},
      {"VEK(A+B)", R({"= Z(5.00,7.00,9.00)"}), "sum term"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Fresh(c.line), c.results);
    EXPECT_FALSE(tedit_u::Run.ScriptError);
  }
  EXPECT_TRUE(Boxes().isEmpty());
}

// The cosine of (2,3) and (4,6) rounds to 1.0000000000000002, whose arc cosine failed.
TEST_F(VectorCommandsTest, ParallelVectorsGiveAZeroAngle) {
  // The cosine has to be brought back into the range from -1 to 1 before the arc cosine is taken.
  EXPECT_EQ(Fresh("VWI(2,3,4,6)"), R({"z = 0.00"}));
  EXPECT_FALSE(tedit_u::Run.ScriptError);
  // The area of the same pair is 2*6 - 3*4 = 0.
  EXPECT_EQ(Fresh("VFL(2,3,4,6)"), R({"z = 0.00"}));
  EXPECT_FALSE(tedit_u::Run.ScriptError);
}

// The factor was the second comma item, so VFA(1,2,3) took 2 as the factor.
TEST_F(VectorCommandsTest, TheFactorIsTheLastItem) {
  // Three items are a plane vector (1,2) and the factor 3, which gives (3,6).
  EXPECT_EQ(Fresh("VFA(1,2,3)"), R({"= Z(3.00,6.00)"}));
  Plane('A', 1, 2);
  Plane('B', 5, 5);
  Var('B') = 3;
  // A is read as a point and b as a number within the same line. Both a point and a variable exist
  // for the letter b, so its place in the list decides which one is meant.
  EXPECT_EQ(Fresh("VFA(A,b)"), R({"= Z(3.00,6.00)"}))
      << "a letter as the factor is its variable, not the point B";
}

// Negating a double 0 gives -0, which would be printed as -0.00. This happens to the second part
// of the normal (4,-0) and to 0 times -1.
TEST_F(VectorCommandsTest, NoNegativeZero) {
  EXPECT_EQ(Fresh("VNV(0,4)"), R({"= Z(4.00,0.00)"}));
  EXPECT_EQ(Fresh("VFA(0,1,-1)"), R({"= Z(0.00,-1.00)"}));
}

// The normal is the cross product of B-A and C-A: (-1,1,0) and (-1,0,1) give (1,1,1). The constant
// is its scalar product with A, which is 1.
TEST_F(VectorCommandsTest, PlaneThroughThreePoints) {
  Space('A', 1, 0, 0);
  Space('B', 0, 1, 0);
  Space('C', 0, 0, 1);
  SpaceMode();
  EXPECT_EQ(Fresh("VEG(A,B,C)"),
            R({" 1.00 * x + 1.00 * y + 1.00 * z  =  1.00", "= Z(1.00,1.00,1.00)", " z = 1.00"}));
  Space('A', 2, 0, 0);
  Space('B', 0, 2, 0);
  Space('C', 0, 0, 2);
  // The constant is reduced together with the normal. Dividing only the normal would leave 8 on
  // the right side and describe another plane.
  EXPECT_EQ(Fresh("VEG(A,B,C)"),
            R({" 1.00 * x + 1.00 * y + 1.00 * z  =  2.00", "= Z(1.00,1.00,1.00)", " z = 2.00"}))
      << "the group (4, 4, 4, 8) divided by 4";
  EXPECT_FALSE(tedit_u::Run.ScriptError);
  // Now C-A is (2,-2,0), the opposite of B-A, so the normal is zero and there is no plane. The
  // command sets the error flag but opens no box, although no run is active.
  Space('C', 4, -2, 0);
  EXPECT_EQ(Fresh("VEG(A,B,C)"), QStringList{}) << "collinear points";
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_TRUE(Boxes().isEmpty());
}

// The constant is the scalar product of point and normal: 1*2 + 2*4 = 10. Normal and constant (2,
// 4, 10) are then divided by 2, which gives (1, 2, 5). In space (0, 0, 2, 6) becomes (0, 0, 1, 3)
// in the same way.
TEST_F(VectorCommandsTest, LineOrPlaneFromANormal) {
  Plane('A', 1, 2);
  Plane('N', 2, 4);
  EXPECT_EQ(Fresh("VNG(A,N)"), R({"1.00 * x + 2.00 * y  =  5.00", "= Z(1.00,2.00)", " z = 5.00"}));
  Space('A', 1, 2, 3);
  Space('N', 0, 0, 2);
  SpaceMode();
  EXPECT_EQ(Fresh("VNG(A,N)"),
            R({"0.00 * x + 0.00 * y + 1.00 * z  =  3.00", "= Z(0.00,0.00,1.00)", " z = 3.00"}));
  // With a part that is not whole there is no common divisor to take, so the normal is printed as
  // given.
  Space('N', 0.5, 0, 0);
  EXPECT_EQ(Fresh("VNG(A,N)"),
            R({"0.50 * x + 0.00 * y + 0.00 * z  =  0.50", "= Z(0.50,0.00,0.00)", " z = 0.50"}))
      << "not whole: not reduced";
  EXPECT_EQ(Fresh("VNG(A,O)"), QStringList{}) << "a zero group";
  EXPECT_TRUE(tedit_u::Run.ScriptError);
}

// The line has the direction B-A = (1,1,2). Both normals are at right angles to it, as -1+1+0 = 0
// and -1-1+2 = 0, and each constant comes from putting in A: -1+2 = 1 and -1-2+3 = 0.
TEST_F(VectorCommandsTest, LineAsTwoPlanes) {
  Space('A', 1, 2, 3);
  Space('B', 2, 3, 5);
  SpaceMode();
  EXPECT_EQ(
      Fresh("VGG(A,B)"),
      R({" -1.00 * x + 1.00 * y + 0.00 * z  =  1.00", "= P(-1.00,1.00,0.00)", " p = 1.00",
         " -1.00 * x + -1.00 * y + 1.00 * z  =  0.00", "= Q(-1.00,-1.00,1.00)", " q = 0.00"}));
  EXPECT_FALSE(tedit_u::Run.ScriptError);
  // The direction is now (0,0,4). The first normal is built from its x and y parts, which are both
  // 0, so no plane can be given.
  Space('B', 1, 2, 7);
  EXPECT_EQ(Fresh("VGG(A,B)"), QStringList{}) << "parallel to the z-axis: zero normals";
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_TRUE(Boxes().isEmpty());
}

// The stored texts lack the blank that stands before the equation in the result line. The three
// calls build on each other: the second shows that the text of the first survives a command
// outside a run, the third that a run replaces it.
TEST_F(VectorCommandsTest, EquationTextsAreTheFormulaTextsOfARun) {
  Space('A', 1, 2, 3);
  Space('B', 2, 3, 5);
  SpaceMode();
  Fresh("VGG(A,B)", Mode::InRun);
  EXPECT_EQ(tedit_u::Run.FunTex1, QStringLiteral("-1.00 * x + 1.00 * y + 0.00 * z  =  1.00"));
  EXPECT_EQ(tedit_u::Run.FunTex2, QStringLiteral("-1.00 * x + -1.00 * y + 1.00 * z  =  0.00"));
  Plane('A', 1, 2);
  Plane('N', 2, 4);
  // Back to the plane, so that VNG takes the points A and N just set there and not the space
  // points.
  tedit_u::Values.Is3D = false;
  Fresh("VNG(A,N)");
  EXPECT_EQ(tedit_u::Run.FunTex1, QStringLiteral("-1.00 * x + 1.00 * y + 0.00 * z  =  1.00"))
      << "outside a run the formula texts stay";
  Fresh("VNG(A,N)", Mode::InRun);
  EXPECT_EQ(tedit_u::Run.FunTex1, QStringLiteral("1.00 * x + 2.00 * y  =  5.00"));
}

// The run took the equation lines for term lines and rewrote them without their constant
// ("1.00*x+1.00*y+1.00*z = 0.00"): they are answers and stay as they are.
TEST_F(VectorCommandsTest, ARunLeavesTheEquationLinesAlone) {
  Space('A', 2, 0, 0);
  Space('B', 0, 2, 0);
  Space('C', 0, 0, 2);
  SpaceMode();
  // The run works on through the answer lines below the command as well. The equation must stay as
  // it is, while the two lines under it take effect as definitions.
  const QStringList lines = RunAll({QStringLiteral("VEG(A,B,C)")});
  EXPECT_EQ(lines, QStringList({"VEG(A,B,C)", "     1.00 * x + 1.00 * y + 1.00 * z  =  2.00",
                                "    = Z(1.00,1.00,1.00)", "     z = 2.00"}));
  // The answer line z = 2.00 was executed as an assignment.
  EXPECT_EQ(Var('Z'), 2);
  // The points are stored by letter with A at index 1, so Z is at 26.
  EXPECT_EQ(tedit_u::Values.Points3D[26].x, 1) << "the normal defines point Z";

  Plane('A', 1, 2);
  Plane('N', 2, 4);
  const QStringList line =
      RunAll({QStringLiteral("A(1,2)"), QStringLiteral("N(2,4)"), QStringLiteral("VNG(A,N)")});
  // The three script lines have the indices 0 to 2, so the first answer is at 3.
  EXPECT_EQ(line[3], QStringLiteral("    1.00 * x + 2.00 * y  =  5.00"));
  EXPECT_EQ(Var('Z'), 5);
  EXPECT_FALSE(tedit_u::Run.ScriptError);
}

// Finding the foot point divides by the square of the normal's length, which is 0 here. The same
// fault is shown as a box outside a run and as the error flag inside one.
TEST_F(VectorCommandsTest, FootPointWithAZeroNormal) {
  EXPECT_EQ(Fresh("VNA(0,5,0,0,0,0)"), QStringList{});
  EXPECT_EQ(Boxes(), QStringList{kEval}) << "reported outside a run";
  // The boxes pile up over the calls of a test. Without this the last check would still see the
  // first box.
  ClearBoxes();
  EXPECT_EQ(Fresh("VNA(0,5,0,0,0,0)", Mode::InRun), QStringList{});
  EXPECT_TRUE(tedit_u::Run.ScriptError) << "the division by zero ends it in a run";
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(VectorCommandsTest, CrossProductOfParallelVectors) {
  Space('A', 1, 2, 3);
  Space('B', 2, 4, 6);
  SpaceMode();
  // The product itself is valid and printed first. The step after it has no common divisor for
  // three zeros, so the flag is set while the first line stays. A set flag therefore does not mean
  // that there are no results.
  EXPECT_EQ(Fresh("VPR(A,B)"), R({"= Z(0.00,0.00,0.00)"})) << "no = P line";
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_TRUE(Boxes().isEmpty());
}

// The mode is tested before the arguments, so even VGG(1), with a wrong count, and the points not
// set here bring no message.
TEST_F(VectorCommandsTest, SpaceOnlyCommandsDoNothingIn2D) {
  Plane('A', 1, 2);
  for (const char* line : {"VGG(A,B)", "VEG(A,B,C)", "VOL(A,B,C)", "VGG(1)"}) {
    // Results does not clear the flag itself, so a flag set by one line would be blamed on the
    // next.
    tedit_u::Run.ScriptError = false;
    EXPECT_EQ(Results(QString::fromLatin1(line)), QStringList{}) << line;
    EXPECT_FALSE(tedit_u::Run.ScriptError) << line;
  }
  EXPECT_TRUE(Boxes().isEmpty()) << "and report nothing";
}

// The first term is (1,1) plus half of (2,2), which is (2,2). A letter can stand for a vector and
// for a variable here, so the outcome of 2*A also depends on the value of a. The checks that need
// a to be 0 must come before it is set to 1.
TEST_F(VectorCommandsTest, VectorTerms) {
  Plane('A', 1, 1);
  Plane('B', 2, 2);
  EXPECT_EQ(Fresh("VEK(A+B*(1/2))"), R({"= Z(2.00,2.00)"}));
  EXPECT_EQ(Fresh("VEK(2*A)"), R({"= Z(2.00,2.00)"})) << "while a is 0";
  EXPECT_EQ(Fresh("VEK(-A)"), R({"= Z(-1.00,-1.00)"}));
  EXPECT_TRUE(Boxes().isEmpty());
  Var('A') = 1;
  EXPECT_EQ(Fresh("VEK(2*A)"), QStringList{}) << "while a is 1 the 2 is taken for the vector";
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_EQ(Boxes(), QStringList{kEval});
  ClearBoxes();
  EXPECT_EQ(Fresh("VEK(A*0)"), QStringList{}) << "a zero result of a term with *";
  EXPECT_EQ(Fresh("VEK(A-A)"), R({"= Z(0.00,0.00)"})) << "a zero result without *";
  EXPECT_EQ(Fresh("VEK(A#B)"), QStringList{}) << "no cross product in the plane";
  // Three terms were run since the boxes were cleared, but A-A gives a proper zero vector. The two
  // boxes come from A*0 and A#B.
  EXPECT_EQ(Boxes(), QStringList({kEval, kEval}));
  ClearBoxes();
  EXPECT_EQ(Fresh("VEK(A*0)", Mode::InRun), QStringList{});
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_TRUE(Boxes().isEmpty()) << "in a run only the flag";
}

// The vector term tested the status of the formula evaluated last anywhere: a failed formula
// of an earlier line made VEK(A+B) fail.
TEST_F(VectorCommandsTest, AnEarlierFormulaDoesNotMatter) {
  Plane('A', 1, 1);
  Plane('B', 2, 2);
  // The shared status itself is passed as the output argument, so the failure of this formula is
  // still standing there when VEK runs.
  mparse_u::EvaluateFormula(QStringLiteral("1/0"), mparse_u::ParseStatus);
  ASSERT_GT(mparse_u::ParseStatus, 3) << "an earlier formula failed";
  EXPECT_EQ(Fresh("VEK(A+B)"), R({"= Z(3.00,3.00)"}));
  EXPECT_FALSE(tedit_u::Run.ScriptError);
}

// The name funtex1 is replaced by the stored formula text. That text is also changed in place to
// capital letters, which the last check holds fast.
TEST_F(VectorCommandsTest, VectorTermsFromFormulaTexts) {
  Plane('A', 1, 1);
  Plane('B', 2, 2);
  tedit_u::Run.FunTex1 = QStringLiteral("a+b");
  EXPECT_EQ(Fresh("VEK(funtex1)"), R({"= Z(3.00,3.00)"}));
  EXPECT_EQ(tedit_u::Run.FunTex1, QStringLiteral("A+B"));
}

// Each line has too few or too many items for its command, such as one vector for a sum or a
// single number for a normal. All are tested in both modes, because the fault is reported
// differently: as a box outside a run and by the flag inside one.
TEST_F(VectorCommandsTest, CountsAreChecked) {
  Plane('A', 1, 2);
  for (const char* line : {"VSU(A)", "VLE(A,A)", "VNA(A,A)", "VPR(A,A)", "VFA(A)", "VNV(1)"}) {
    ClearBoxes();
    EXPECT_EQ(Fresh(line), QStringList{}) << line;
    EXPECT_EQ(Boxes(), QStringList{kEval}) << line;
    EXPECT_EQ(Fresh(line, Mode::InRun), QStringList{}) << line;
    EXPECT_TRUE(tedit_u::Run.ScriptError) << line << ": in a run the flag is set";
  }
  // VOL needs the 3-D mode here, since in the plane it leaves before it looks at its count.
  SpaceMode();
  ClearBoxes();
  EXPECT_EQ(Fresh("VOL(A,B)"), QStringList{});
  EXPECT_EQ(Boxes(), QStringList{kEval}) << "3-D mode: VOL checks its count";
}

// A word without a row gives a null pointer. A new vector command has to be added to this list by
// hand to be covered.
TEST_F(VectorCommandsTest, EveryWordHasItsRow) {
  for (const char* w : {"VEK", "VSU", "VDI", "VWI", "VFL", "VNV", "VGG", "VEG", "VNG", "VNA", "VLE",
                        "VFA", "VEV", "VPR", "VSK", "VOL"})
    EXPECT_NE(tedit_u::FindCommandRow(QString::fromLatin1(w)), nullptr) << w;
}
