// COMPRESS over a script, the block form that stops at "end.", and the clearing of one
// command's old result lines.
#include "mathscript/core/tedit_u_compress.h"
#include "mathscript/core/tedit_u_results.h"
#include "tests/mathscript_core/script_fixture.h"

using tedit_u::BlankRuns;

// Covers the removal of old results from a script text. Compressing takes two passes: the first
// empties unprotected lines that contain "=" and trims the others, the second merges runs of empty
// lines and drops empty lines at the end. ClearResultLines does less: it empties the results below
// one command and leaves the number of lines unchanged.
class CompressTest : public ScriptTest {};

TEST_F(CompressTest, CompressScript) {
  // A line starting with a dot loses only what follows its last "=", so ".a = 2*b = 6.00" keeps
  // ".a = 2*b " with the trailing space. The lower-case pause line is protected, but the PAUSE
  // line is emptied. The result below "end." goes too, because this form does not stop there.
  text.SetLines({
      "begin",
      "a = 2*b = 6.00",
      "    z = 4",
      "",
      "",
      "KOR(10,1)",
      "  .a = 2*b = 6.00",
      "pause(a = <a>)",
      "PAUSE(a = <a>)",
      "  x   y  ",
      "    = S(3.94,3.64)",
      "end.",
      "    z = 1",
      "",
  });
  tedit_u::CompressScript(text, 0, BlankRuns::Keep);
  EXPECT_EQ(text.Lines(), QStringList({
                              "begin",
                              "",
                              "KOR(10,1)",
                              ".a = 2*b ",
                              "pause(a = <a>)",
                              "",
                              "x   y",
                              "",
                              "end.",
                          }));
  EXPECT_EQ(text.CaretLine(), 0);
}

TEST_F(CompressTest, CollapseAndStartLine) {
  text.SetLines({"a = 1", "b = 2", "  x   y  ", "c = 3", "", "end", "", "", "d"});
  text.SetCaretLine(5);
  tedit_u::CompressScript(text, 1, BlankRuns::Collapse);
  EXPECT_EQ(text.Lines(), QStringList({"a = 1", "", "x y", "", "end", "", "", "d"}))
      << "from line 1 on; the second pass ends after \"end\"";
  EXPECT_EQ(text.CaretLine(), 1);
}

TEST_F(CompressTest, BlockStopsAtEndDot) {
  // "End." is recognised in any letter case. The assignment below it survives although it contains
  // "=", while the first one is emptied.
  text.SetLines({"compress", "a = 2*b = 6.00", "End.", "b = 3 = 3.00", "", ""});
  tedit_u::CompressScriptBlock(text, 0, BlankRuns::Keep);
  EXPECT_EQ(text.Lines(), QStringList({"compress", "", "End.", "b = 3 = 3.00"}))
      << "the first pass stops before \"end.\", the second goes on and drops empty last lines";
}

TEST_F(CompressTest, ProtectedWordsAreCaseSensitive) {
  for (const QString& w : tedit_u::ProtectedWords) {
    // The word stands in the middle of the line, so protection does not depend on the line
    // starting with it. The "= 1" is there because a line without "=" would be kept anyway.
    const QString kept = QStringLiteral("x ") + w + QStringLiteral("(a = 1)");
    text.SetLines({kept, tedit_u::ResultIndent + QStringLiteral("z = 1"), QStringLiteral("b")});
    tedit_u::CompressScript(text, 0, BlankRuns::Keep);
    EXPECT_EQ(text.Lines(), QStringList({kept, QString(), QStringLiteral("b")})) << w.toStdString();
  }
  text.SetLines({"SETFUN1(x = 1)", "b"});
  tedit_u::CompressScript(text, 0, BlankRuns::Keep);
  EXPECT_EQ(text.Lines(), QStringList({"", "b"}));
}

TEST_F(CompressTest, ClearResultLinesOfOneCommand) {
  // Clearing goes down from the command and ends at KOR(10,1), the next command. Emptied lines
  // stay in place and the others keep their spaces, so no line below moves.
  text.SetLines({
      "ZUF(1,6)",
      "    z = 4",
      "pause(z = <z>)",
      "  Setze   Punkte  ",
      "    z = 5",
      "",
      "KOR(10,1)",
      "    z = 9",
  });
  tedit_u::ClearResultLines(text, 0);
  EXPECT_EQ(text.Lines(), QStringList({
                              "ZUF(1,6)",
                              "",
                              "pause(z = <z>)",
                              "  Setze   Punkte  ",
                              "",
                              "KOR(10,1)",
                              "    z = 9",
                          }))
      << "results emptied, protected lines and lines without = as they were, the next "
         "command's results untouched";
}

TEST_F(CompressTest, ClearResultLinesStopsAtADotLine) {
  // The dot line starts a statement of its own, so the result under it is not ZUF's and must stay.
  text.SetLines({"ZUF(1,6)", "    z = 4", ".b = 2", "    z = 5"});
  tedit_u::ClearResultLines(text, 0);
  EXPECT_EQ(text.Lines(), QStringList({"ZUF(1,6)", "", ".b = 2", "    z = 5"}));
  text.SetLines({"ZUF(1,6)"});
  tedit_u::ClearResultLines(text, 0);
  EXPECT_EQ(text.Lines(), QStringList({"ZUF(1,6)"})) << "the last line has nothing below";
}

TEST_F(CompressTest, ACommandAgainOutsideARunReplacesItsResults) {
  text.SetLines({"ABS(-2)", "PAG(0)"});
  Exec(0);
  EXPECT_EQ(text.Lines(), QStringList({"ABS(-2)", "    z = 2.00", "PAG(0)"}));
  // Repeating the command must not make the text grow each time: after three executions there is
  // still one result and one empty line.
  Exec(0);
  Exec(0);
  EXPECT_EQ(text.Lines(), QStringList({"ABS(-2)", "    z = 2.00", "", "PAG(0)"}));
  // In a run the old results stay: the run executes the new ones next.
  tedit_u::Run.ScriptRunning = true;
  Exec(0);
  EXPECT_EQ(text.Lines(), QStringList({"ABS(-2)", "    z = 2.00", "    z = 2.00", "", "PAG(0)"}));
}

TEST_F(CompressTest, RoundTripOfAProtectedAssignment) {
  Var('B') = 3;
  text.SetLines({".a = 2*b"});
  Exec(0);
  EXPECT_EQ(text.Lines(), QStringList({".a = 2*b = 6.00"}));
  // Undoes what Exec appended. The assignment keeps its own "=", so the line can be executed
  // again.
  tedit_u::CompressScript(text, 0, BlankRuns::Keep);
  EXPECT_EQ(text.Lines(), QStringList({".a = 2*b "}));
}
