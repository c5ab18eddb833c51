// The commands of functions of x: their result lines byte for byte, their reports, the plots
// they draw on both pictures, and the faults mended (bounded searches, X kept, no result line
// for a failed derivative or integral, formulas too long for the evaluator).

#include "mathscript/core/tedit_u_functions.h"
#include "mathscript/core/tedit_u_run.h"
#include "platform/keys.h"
#include "plot_fixture.h"

#include <QTest>
#include <QWidget>

namespace {

using namespace tedit_u;

const QString kAborted = QStringLiteral("Prozess abgebrochen !");

class CalculusCommandsTest : public PlotTest {
 protected:
  CalculusCommandsTest() { platform::keys::ResetStates(); }
  ~CalculusCommandsTest() override { platform::keys::ResetStates(); }
  static void PressEsc() {
    QWidget w;
    QTest::keyClick(&w, Qt::Key_Escape);  // latched: the first poll sees it
  }
  static QString L(const char* s) { return QString::fromLatin1(s); }
};

struct LineCase {
  const char* line;
  QStringList results;
  const char* why;
};

TEST_F(CalculusCommandsTest, ResultLines) {
  const LineCase cases[] = {
      {"DIF(X^3,2,1)", R({"z = 6.00"}), "second derivative"},
      {"DIF(X^3,1,2)", R({"z = 12.00"}), "first derivative"},
      {"DIF(X^3,0,2)", R({"z = 8.00"}), "the value itself"},
      {"DIF(SIN(X),1,0)", R({"z = 0.02"}), "degrees: pi / 180"},
      {"INT(X^2,0,3)", R({"z = 9.00"}), "Simpson"},
      {"INT(EXP(X),0,1)", R({"z = 1.72"}), "e - 1"},
      {"NUL(X^2-2,0,0,2)", R({"= N(1.41,0.00)"}), "zero of f"},
      {"NUL(X^3-3*X,1,0,3)", R({"= E(1.00,-2.00)"}), "zero of f'"},
      {"NUL(X^3-3*X,2,-1,2)", R({"= W(0.00,0.00)"}), "zero of f''"},
      {"SFF(X,2-X,0,2)", R({"= S(1.00,1.00)"}), "intersection"},
      {"TKP(X^2,1)", R({"y = 2.00 * x + -1.00", "= T(1.00,1.00)", "k = 2.00", "d = -1.00"}),
       "tangent at a point"},
      {"TNG(X^2,0,-1,0,3)", R({"y = 2.00 * x + -1.00", "= T(1.00,1.00)", "k = 2.00", "d = -1.00"}),
       "tangent from an outside point"},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(Results(L(c.line)), c.results) << c.why;
    EXPECT_EQ(Boxes(), QStringList{}) << c.why;
  }
}

TEST_F(CalculusCommandsTest, VariablesInNumberItems) {
  Var('A') = 3;
  Var('B') = 1;
  EXPECT_EQ(Results(L("INT(X^2,0,a)")), R({"z = 9.00"}));
  EXPECT_EQ(Results(L("DIF(X^3,2,b)")), R({"z = 6.00"}));
}

TEST_F(CalculusCommandsTest, ArcIntegralsOfFunTex1) {
  tedit_u::Run.FunTex1 = L("X");
  EXPECT_EQ(Results(L("IBO(0,1)")), R({"z = 1.41"}));
  EXPECT_EQ(Results(L("IBX(0,1)")), R({"z = 0.71"}));
  EXPECT_EQ(Results(L("IBY(0,1)")), R({"z = 0.71"}));
  EXPECT_EQ(Results(L("IBX(-1,1)")), QStringList{}) << "x changes its sign";
  EXPECT_EQ(Boxes(), QStringList{kEval});
}

TEST_F(CalculusCommandsTest, FormulaTexts) {
  tedit_u::Run.FunTex1 = L("X");
  tedit_u::Run.FunTex2 = L("2-X");
  EXPECT_EQ(Results(L("SFF(FUNTEX1,FUNTEX2,0,2)")), R({"= S(1.00,1.00)"}));
  EXPECT_EQ(Results(L("INT(funtex2,0,1)")), R({"z = 1.50"})) << "any case";
  EXPECT_EQ(Results(L("DIF(FUNTEX1,1,5)")), R({"z = 1.00"}));
  // SFF takes FunTex2 only as its second item: FUNTEX2 as the first is no formula.
  EXPECT_EQ(Results(L("SFF(FUNTEX2,FUNTEX1,0,2)")), QStringList{});
}

TEST_F(CalculusCommandsTest, ChecksAreReported) {
  const char* lines[] = {
      "DIF(X^3,3,1)",       // order beyond 2
      "DIF(X^3,-1,1)",      // order below 0
      "DIF(X^3,1)",         // count
      "INT(X,1,1)",         // b > a
      "INT(X,2,1)",         // b > a
      "INT(X,0,Q+)",        // no number
      "NUL(X,3,0,1)",       // order
      "NUL(X,0,1,0)",       // b > a
      "SFF(X,1,2,1)",       // b > a
      "TKP(X^2)",           // count
      "TNG(X^2,0,-1,3,0)",  // d > c
      "IBO(1)",             // count
      "FUN(X,1,Q+)",        // interval items no numbers
      "AFF(Q+,X)",          // factor no number
      "BEW(1,2,X)",         // count
  };
  for (const char* line : lines) {
    dialogs_.fake().records.clear();
    EXPECT_EQ(Results(L(line)), QStringList{}) << line;
    EXPECT_EQ(Boxes(), QStringList{kEval}) << line;
  }
  // Inside a run the same checks set the error flag and end the command.
  for (const char* line : {"DIF(X^3,3,1)", "INT(X,1,1)", "NUL(X,0,1,0)", "TNG(X^2,0,-1,3,0)"}) {
    tedit_u::Run.ScriptError = false;
    EXPECT_EQ(Results(L(line), Mode::InRun), QStringList{}) << line;
    EXPECT_TRUE(tedit_u::Run.ScriptError) << line;
  }
}

// A failed derivative or integral writes no result line, inside a run as outside; the error
// flag is set and outside a run the box is shown.
TEST_F(CalculusCommandsTest, FailedComputationsWriteNoResult) {
  tedit_u::Run.FunTex1 = L("X");
  const char* lines[] = {"INT(X,-1,2)",       "DIF(SQRT(X),1,0)", "DIF(SQRT(X),0,-1)",
                         "INT(SQRT(X),-1,1)", "IBX(-1,2)",        "TKP(SQRT(X),0)"};
  for (const char* line : lines) {
    dialogs_.fake().records.clear();
    EXPECT_EQ(Results(L(line)), QStringList{}) << line;
    EXPECT_EQ(Boxes(), QStringList{kEval}) << line;
  }
  for (const char* line : {"INT(X,-1,2)", "DIF(SQRT(X),1,0)", "IBX(-1,2)"}) {
    tedit_u::Run.ScriptError = false;
    dialogs_.fake().records.clear();
    EXPECT_EQ(Results(L(line), Mode::InRun), QStringList{}) << line;
    EXPECT_TRUE(tedit_u::Run.ScriptError) << line;
    EXPECT_EQ(Boxes(), QStringList{}) << line;
  }
}

TEST_F(CalculusCommandsTest, VerticalTangentInARun) {
  EXPECT_EQ(Results(L("TKP(SQRT(X),0)"), Mode::InRun),
            R({"x = 0.00", "= T(0.00,0.00)", "k = 10000000000", "d = 10000000000"}));
  EXPECT_EQ(Values.Points2D[20].x, 0);
  EXPECT_TRUE(Ink(250, 100)) << "the vertical line x = 0";
  EXPECT_TRUE(Ink(250, 400));
  EXPECT_TRUE(Mirrored());
}

TEST_F(CalculusCommandsTest, TangentIsPlottedAndTMarked) {
  Results(L("TKP(X^2,1)"));
  EXPECT_TRUE(Ink(300, 175)) << "(2, 3) lies on y = 2x - 1";
  EXPECT_TRUE(Ink(200, 375)) << "(-2, -5)";
  EXPECT_EQ(Values.Points2D[20].x, 1);  // T
  EXPECT_EQ(Values.Points2D[20].y, 1);
  EXPECT_TRUE(Mirrored());
}

TEST_F(CalculusCommandsTest, TngMarksPOutsideARunOnly) {
  Results(L("TNG(X^2,0,-1,0,3)"));
  EXPECT_EQ(Values.Points2D[16].y, -1);  // P
  Values.Points2D[16] = {};
  Results(L("TNG(X^2,0,-1,0,3)"), Mode::InRun);
  EXPECT_EQ(Values.Points2D[16].y, 0);
}

TEST_F(CalculusCommandsTest, SffStoresS) {
  Results(L("SFF(X,2-X,0,2)"));
  EXPECT_DOUBLE_EQ(Values.Points2D[19].x, 1);
  EXPECT_DOUBLE_EQ(Values.Points2D[19].y, 1);
}

// The searches end by themselves: no zero (or no tangent) within the bound is reported.
TEST_F(CalculusCommandsTest, SearchesThatFindNothingStop) {
  EXPECT_EQ(Results(L("NUL(X^2+1,0,0,2)")), QStringList{});
  EXPECT_EQ(Boxes(), QStringList{kEval});
  dialogs_.fake().records.clear();
  EXPECT_EQ(Results(L("SFF(X^2,-1,-1,1)")), QStringList{});
  EXPECT_EQ(Boxes(), QStringList{kEval});
  dialogs_.fake().records.clear();
  EXPECT_EQ(Results(L("TNG(X^2,0,1,-3,3)")), QStringList{}) << "P above the parabola";
  EXPECT_EQ(Boxes(), QStringList{kAborted});
  tedit_u::Run.ScriptError = false;
  dialogs_.fake().records.clear();
  EXPECT_EQ(Results(L("NUL(X^2+1,0,0,2)"), Mode::InRun), QStringList{});
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_EQ(Boxes(), QStringList{});
}

TEST_F(CalculusCommandsTest, EscEndsTheSearchesAlsoInARun) {
  for (const char* line : {"NUL(X^2-2,0,0,2)", "SFF(X,2-X,0,2)", "TNG(X^2,0,-1,0,3)"}) {
    for (Mode mode : {Mode::OutsideRun, Mode::InRun}) {
      dialogs_.fake().records.clear();
      PressEsc();
      EXPECT_EQ(Results(L(line), mode), QStringList{}) << line;
      EXPECT_EQ(Boxes(), QStringList{kAborted}) << line;
    }
  }
}

// Every sampling command keeps X: a result line "y = 0.50 * x + 1.00" executed afterwards
// computes with the x the script had.
TEST_F(CalculusCommandsTest, CommandsKeepX) {
  tedit_u::Run.FunTex1 = L("X");
  const char* lines[] = {
      "FUN(X^2)",      "FUN(X^2,-1,1)",    "FNA(X^2)",       "FNT(X,10)",  "AFF(2,X)",
      "BEW(1,1,30,X)", "DIF(X^3,1,2)",     "INT(X,0,1)",     "IBO(0,1)",   "IBX(0,1)",
      "IBY(0,1)",      "NUL(X^2-2,0,0,2)", "SFF(X,2-X,0,2)", "TKP(X^2,1)", "TNG(X^2,0,-1,0,3)",
      "INT(X,-1,2)",   "NUL(X^2+1,0,0,2)"};
  for (const char* line : lines) {
    Var('X') = 3;
    Results(L(line));
    EXPECT_EQ(Var('X'), 3) << line;
  }
  text.SetLines({L("x = 3"), L("INT(X^2,0,1)"), L("y = 0.50 * x + 1.00")});
  tedit_u::Run.ScriptRunning = true;
  Exec(0);
  Exec(1);
  Exec(3);  // the result line of INT stands at 2
  EXPECT_EQ(Var('Y'), 2.5);
}

TEST_F(CalculusCommandsTest, FormulasTooLongForTheEvaluatorAreReported) {
  const QString f = QStringLiteral("X+") + QString(154, QChar('1'));  // fits alone
  EXPECT_EQ(Results(L("INT(") + f + L(",0,1)")).size(), 1) << "the formula alone fits";
  dialogs_.fake().records.clear();
  EXPECT_EQ(Results(L("SFF(") + f + L(",X,0,1)")), QStringList{})
      << "with its parentheses it is too long";
  EXPECT_EQ(Boxes(), QStringList{kEval});
  dialogs_.fake().records.clear();
  EXPECT_EQ(Results(L("AFF(2,") + f + L(")")), QStringList{});
  EXPECT_EQ(Boxes(), QStringList{kEval});
  EXPECT_EQ(InkInside(), 0) << "nothing plotted";
}

TEST_F(CalculusCommandsTest, FunWithIntervalThenWithout) {
  Results(L("FUN(X,-1,1)"));
  EXPECT_FALSE(Plot.PlotInterval) << "reset at the end";
  EXPECT_TRUE(Ink(260, 240));
  EXPECT_FALSE(Ink(300, 200)) << "(2, 2) lies outside the interval";
  Results(L("FUN(X)"));
  EXPECT_TRUE(Ink(300, 200)) << "the whole window again";
  EXPECT_TRUE(Mirrored());
}

TEST_F(CalculusCommandsTest, FnaPlotsTheDerivative) {
  Results(L("FNA(X^2/2,-2,2)"));
  EXPECT_TRUE(Ink(275, 225)) << "(1, 1) on f' = x";
  EXPECT_FALSE(Ink(350, 150)) << "(4, 4) outside the interval";
  EXPECT_FALSE(Plot.PlotInterval);
  EXPECT_TRUE(Mirrored());
}

TEST_F(CalculusCommandsTest, AffAndBew) {
  Var('A') = 2;
  Results(L("AFF(a,X)"));
  EXPECT_TRUE(Ink(275, 200)) << "(1, 2) on 2 * (x)";
  EXPECT_TRUE(Mirrored());
  Clear();
  Results(L("BEW(0,2,0,X)"));
  EXPECT_TRUE(Ink(250, 200)) << "(0, 2) on x shifted up by 2";
  EXPECT_FALSE(Ink(250, 250));
  EXPECT_TRUE(Mirrored());
}

TEST_F(CalculusCommandsTest, TangentFieldOfALine) {
  Results(L("FNT(X,10)"));
  // 11 segments of half length 5 along y = x cover the diagonal inside the window.
  for (int i = 10; i <= 490; i += 40) EXPECT_TRUE(Ink(i, 500 - i)) << i;
  EXPECT_EQ(InkIn(QRect(300, 300, 100, 100)), 0) << "nothing off the line";
  EXPECT_TRUE(Mirrored());
}

TEST_F(CalculusCommandsTest, TangentFieldOfAParabola) {
  Results(L("FNT(X^2,10)"));
  EXPECT_TRUE(Ink(150, 250)) << "the tangent at 0 runs from -5 to 5 on the axis";
  EXPECT_TRUE(Ink(350, 250));
  EXPECT_FALSE(Ink(100, 250)) << "its half length is 5";
  EXPECT_TRUE(Mirrored());
}

TEST_F(CalculusCommandsTest, TangentFieldWithFullLines) {
  Results(L("FNT(0,-1)"));  // two horizontal full lines on the axis
  EXPECT_TRUE(Ink(10, 250));
  EXPECT_TRUE(Ink(250, 250));
  Clear();
  Results(L("FNT(0,1)"));  // half length 5 at -10 and at 10
  EXPECT_TRUE(Ink(100, 250)) << "(-6, 0) on the segment from -15 to -5";
  EXPECT_TRUE(Ink(400, 250));
  EXPECT_FALSE(Ink(250, 250)) << "between the two segments";
}

TEST_F(CalculusCommandsTest, TangentFieldWithoutTangentsFails) {
  tedit_u::Run.ScriptError = false;
  EXPECT_EQ(Results(L("FNT(X,0)")), QStringList{});
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_EQ(Boxes(), QStringList{}) << "a failure of the command, no box";
}

}  // namespace
