// The result-line protocol: a run reaches the lines a command inserted right after it and
// executes them, so computed values and points get into the variables through the text.
#include "mathscript/core/tedit_u_results.h"
#include "tests/mathscript_core/script_fixture.h"

class ProtocolTest : public ScriptTest {
 protected:
  // Every line from the first to the last, as the run loop hands them over.
  void RunAll() {
    tedit_u::Run.ScriptRunning = true;
    for (int i = 0; i < text.Count(); ++i) Exec(i);
  }
};

TEST_F(ProtocolTest, ResultsReachTheVariables) {
  tedit_u::DataList.DatX[1] = 1.5;
  tedit_u::DataList.DatY[1] = -2;
  text.SetLines(
      {"GGT(12,18)", "a = z", "PFZ(12)", "b = z", "LXY(1)", "DZN(255,16)", "= S(1,2)", "c = x+y"});
  RunAll();
  EXPECT_EQ(text.Lines(), QStringList({
                              "GGT(12,18)",
                              "    z = 6",
                              "a = z = 6.00",
                              "PFZ(12)",
                              "z = 2 * 2 * 3 * 1 = 12.00",
                              "b = z = 12.00",
                              "LXY(1)",
                              "    x =         1.50",
                              "    y =        -2.00",
                              "DZN(255,16)",
                              "    = FF",
                              "= S(1,2)",
                              "c = x+y = -0.50",
                          }))
      << "a formula result is an assignment that gets its value appended; the run passes "
         "trimmed lines, so its indentation goes";
  EXPECT_EQ(Var('A'), 6);
  EXPECT_EQ(Var('B'), 12);
  EXPECT_EQ(Var('C'), -0.5);
  EXPECT_EQ(tedit_u::Values.Points2D[19].x, 1);
  EXPECT_FALSE(tedit_u::Run.ScriptError);
  EXPECT_TRUE(Boxes().isEmpty()) << "a text answer does nothing in a run";
}

TEST_F(ProtocolTest, ResultLinesAreIndentedByFourBlanks) {
  EXPECT_EQ(tedit_u::ResultIndent, QStringLiteral("    "));
  EXPECT_EQ(Results(QStringLiteral("GAU(0)")),
            QStringList({"    f = 0.00", "    y = exp(-z*z/2)/sqrt(2*pi)"}));
}
