// Whole scripts through RunScript on a plain line list: the statement loop, jumps, pauses,
// waits, the formula texts, pages, and the faults of jumps, placeholders and failures.
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/core/tedit_u_runloop.h"
#include "tests/mathscript_core/script_fixture.h"

#include <set>

using namespace tedit_u;
using platform::keys::WatchedKey;

// Fixture for whole runs. The loop's state and hooks are global, so both are emptied before and
// after each test. A test steers a run from within: onBox is called at each pause box and may
// change the text or the keys, and down holds the keys that count as pressed.
class RunLoopTest : public ScriptTest {
 protected:
  RunLoopTest() {
    RunLoop = {};
    RunHooks = {};
    // The text is recorded before onBox is called, so a box that starts something else cannot
    // upset the order in shown.
    RunHooks.ShowEscMessage = [this](const QString& t) {
      shown.push_back(t);
      if (onBox) onBox(t);
    };
    // A key stays pressed until the test takes it out of the set; the run does not release it.
    RunHooks.KeyDown = [this](WatchedKey k) { return down.count(k) > 0; };
  }
  // The hooks hold this fixture's pointer, so they must be dropped before its members are gone.
  ~RunLoopTest() override {
    RunLoop = {};
    RunHooks = {};
  }
  // The run starts at the caret line, counted from 0. The texts in shown, the keys in down and
  // onBox carry over from one call to the next within a test.
  void Run(QStringList lines, int caret = 0) {
    text.SetLines(std::move(lines));
    text.SetCaretLine(caret);
    RunScript(1);
  }

  QStringList shown;
  std::set<WatchedKey> down;
  std::function<void(const QString&)> onBox;
};

TEST_F(RunLoopTest, BeginToEndStopsAtEnd) {
  Run({"begin", "a = 2", "b = a+1", "end.", "c = 5"});
  EXPECT_EQ(Var('B'), 3);
  EXPECT_EQ(Var('C'), 0) << "lines after end. are not executed";
  EXPECT_EQ(text.CaretLine(), 3) << "the caret stands at the end. line";
  EXPECT_FALSE(tedit_u::Run.ScriptRunning);
  EXPECT_FALSE(tedit_u::Run.ScriptError);
}

TEST_F(RunLoopTest, StartsAtTheCaretLine) {
  Run({"a = 7", "b = 2", "end."}, 1);
  EXPECT_EQ(Var('A'), 0);
  EXPECT_EQ(Var('B'), 2);
}

// The first pass gives a = 1, and 1 <= 1 jumps; the second gives a = 2, and the loop ends. The
// label is written with an underscore where it stands and without it in the jump.
TEST_F(RunLoopTest, LoopWithIfleRunsTwiceAndReplacesItsValue) {
  Run({"a = 0", "_loop", "a = a+1", "ifle(a,1,loop)", "end."});
  EXPECT_EQ(Var('A'), 2);
  EXPECT_EQ(text.Line(2), "a = a+1 = 2.00") << "the value is replaced, not chained";
}

// The run loop itself looks into comments for the word wait. Executed as a single line, such a
// comment does nothing.
TEST_F(RunLoopTest, CommentWithWaitEndsTheRun) {
  Run({"a = 1", "// wait here", "a = 2", "end."});
  EXPECT_EQ(Var('A'), 1);
  EXPECT_FALSE(tedit_u::Run.ScriptRunning);
}

TEST_F(RunLoopTest, RelativeJumps) {
  Run({"a = 0", "goto(2)", "a = 5", "b = 7", "end."});
  EXPECT_EQ(Var('A'), 0) << "goto(2) skips the line below";
  EXPECT_EQ(Var('B'), 7);
  Run({"a = 0", "a = a+1", "ifge(a,3,3)", "goto(-2)", "b = 9", "end."});
  EXPECT_EQ(Var('A'), 3);
  // B was 7 after the first script, so the 0 also shows that a new run clears the variables.
  EXPECT_EQ(Var('B'), 0) << "ifge jumped to end. itself";
}

TEST_F(RunLoopTest, ConditionalJumpKinds) {
  struct Case {
    const char* cond;
    double b;
    const char* why;
  };
  const Case cases[] = {{"ifle(a,2,2)", 0, "2 <= 2 jumps"},  {"ifls(a,2,2)", 5, "2 < 2 fails"},
                        {"ifge(a,2,2)", 0, "2 >= 2 jumps"},  {"ifgr(a,2,2)", 5, "2 > 2 fails"},
                        {"ifeq(a,2,2)", 0, "2 = 2 jumps"},   {"ifne(a,2,2)", 5, "2 <> 2 fails"},
                        {"ifgr(a,1,skip)", 0, "to a label"}, {"ifle(a,1,skip)", 5, "no jump"}};
  for (const Case& c : cases) {
    Run({"a = 2", QString::fromLatin1(c.cond), "b = 5", "_skip", "end."});
    EXPECT_EQ(Var('B'), c.b) << c.why;
  }
}

// Unlike end., which leaves the caret at its own line, exit returns it to the line the run started
// from.
TEST_F(RunLoopTest, ExitEndsAndPutsTheCaretBack) {
  Run({"x = 0", "a = 1", "exit", "a = 2", "end."}, 1);
  EXPECT_EQ(Var('A'), 1);
  EXPECT_EQ(text.CaretLine(), 1);
  EXPECT_FALSE(tedit_u::Run.ScriptRunning);
}

TEST_F(RunLoopTest, PausePlaceholders) {
  Run({"a = 1.5", "b = 2", "A(1.5,2)", "pause(Wert: <a>&Weiter [A] <b>)", "end."});
  // A variable with a fraction is shown with two decimals, a whole number without any, and a point
  // with a slash between its coordinates. The & becomes a carriage return.
  EXPECT_EQ(shown, QStringList{"Wert: 1.50\rWeiter A(1.5/2) 2"});
}

// Each round sets the same three texts again and zufun0 takes the next one. Setting them does not
// restart the cycle, so the fourth round wraps to the first text and the index ends at 1.
TEST_F(RunLoopTest, SetfunAndZufunCycle) {
  QStringList lines;
  for (int i = 0; i < 4; ++i)
    lines << "setfun1(x^2,2*x,3)"
          << "zufun0"
          << "pause(<funtex1>)";
  lines << "end.";
  Run(lines);
  EXPECT_EQ(shown, (QStringList{"x^2", "2*x", "3", "x^2"}));
  EXPECT_EQ(tedit_u::Run.FunCycleIndex, 1);
}

// Function texts are combined as text, so each inserted one is put in parentheses. Without them
// -funtex1 or the square would bind to only a part of a longer formula such as x+1.
TEST_F(RunLoopTest, FunctionTextWords) {
  Run({"setfun1(x^2)", "setfun2(2*x)", "fun1by", "end."});
  EXPECT_EQ(tedit_u::Run.FunTex1, "(2*x)*sqrt(1+(x^2)^2)");
  Run({"setfun1(x^2)", "fun1q", "end."});
  EXPECT_EQ(tedit_u::Run.FunTex1, "(x^2)^2");
  Run({"setfun1(x^2)", "setfun1(-funtex1)", "end."});
  // The old text is inserted before the new one is stored, so a function may be defined from
  // itself.
  EXPECT_EQ(tedit_u::Run.FunTex1, "-(x^2)");
  Run({"setfun1(x^3)", "stofun1", "setfun1(1)", "getfun1", "end."});
  EXPECT_EQ(tedit_u::Run.FunTex1, "x^3");
}

TEST_F(RunLoopTest, ThreePagesWithF2) {
  int p3 = 0;
  onBox = [&](const QString& t) {
    // F2 is released at every box and pressed only at the first p3. If it stayed down, the run
    // would keep going back and never reach end.
    down.clear();
    if (t == "p3" && ++p3 == 1) down.insert(WatchedKey::F2);
  };
  Run({"pag(0)", "a = a+1", "pause(p1)", "pag(0)", "b = b+1", "pause(p2)", "pag(0)", "c = c+1",
       "pause(p3)", "pag(0)", "end."});
  EXPECT_EQ(shown, (QStringList{"p1", "p2", "p3", "p2", "p3"}));
  EXPECT_EQ(Var('A'), 1);
  EXPECT_EQ(Var('B'), 2) << "page 2 ran again";
  EXPECT_EQ(Var('C'), 2);
}

TEST_F(RunLoopTest, F2RebuildsThePageIndex) {
  text.SetLines({"pag(0)", "x", "pag(0)", "y", "pag(0)", "z", "pag(0)"});
  BuildPageIndex(text);
  text.InsertLine(1, "    result");
  text.InsertLine(1, "    result");
  RunLoop.Line = 7;  // on page 3, which now runs from line 6 to line 8
  JumpToPreviousPage(text);
  EXPECT_EQ(RunLoop.Line, 4) << "the mark of page 2 after the result lines moved it";
}

TEST_F(RunLoopTest, WaitEndedByEsc) {
  // Esc is pressed from inside the wait, so the test passes only if the wait handles messages and
  // looks at the keys while it lasts, and it need not last its full time.
  RunHooks.PumpMessages = [this] { down.insert(WatchedKey::Esc); };
  Run({"a = 1", "wait(100000)", "a = 2", "end."});
  EXPECT_EQ(Var('A'), 1);
  EXPECT_EQ(text.CaretLine(), 1) << "the caret at the wait line";
  EXPECT_FALSE(tedit_u::Run.AbortRequested);
  EXPECT_FALSE(tedit_u::Run.ScriptRunning);
}

TEST_F(RunLoopTest, ShortWaitGoesOn) {
  Run({"a = 1", "wait(20)", "a = 2", "end."});
  EXPECT_EQ(Var('A'), 2);
}

// Esc is still down when the box returns, and the run ends there, before the next statement.
TEST_F(RunLoopTest, EscAtAPauseEndsTheRunAndClearsScriptRunning) {
  onBox = [this](const QString&) { down.insert(WatchedKey::Esc); };
  Run({"pause(hi)", "a = 2", "end."});
  EXPECT_EQ(Var('A'), 0);
  EXPECT_FALSE(tedit_u::Run.ScriptRunning) << "cleared on every way out";
}

TEST_F(RunLoopTest, JumpBeforeTheFirstLineIsAnError) {
  Run({"a = 0", "b = 0", "c = 0", "d = 0", "e = 0", "goto(-20)", "iferror(err)", "f = 5", "_err",
       "g = 1", "end."});
  EXPECT_EQ(Var('G'), 1) << "the jump set ScriptError and the run went on";
  EXPECT_EQ(Var('F'), 0);
}

// An empty point name and an empty operand must not escape from the run as failures; they set the
// error flag, which iferror on the next line turns into a jump.
TEST_F(RunLoopTest, FailuresOfControlWordsAreErrorsOfTheirLine) {
  Run({"pause([])", "iferror(err)", "a = 5", "_err", "b = 1", "end."});
  EXPECT_EQ(Var('B'), 1);
  EXPECT_EQ(Var('A'), 0);
  Run({"ifle(1,,2)", "iferror(err)", "a = 5", "_err", "b = 1", "end."});
  EXPECT_EQ(Var('B'), 1) << "a condition that is no number";
  EXPECT_EQ(Var('A'), 0);
}

TEST_F(RunLoopTest, PlaceholdersEnd) {
  // The function text contains its own placeholder, so expanding the result again and again would
  // never end.
  tedit_u::Run.FunTex1 = "<funtex1>";
  struct Case {
    const char* in;
    const char* out;
    const char* why;
  };
  // The closing character is searched for after the opening one: in "a>b<a>" the first > is plain
  // text and only <a> becomes 1.50.
  const Case cases[] = {{"a>b<a>", "a>b1.50", "a > before the first <"},
                        {"<funtex1>!", "<funtex1>!", "a function text holding itself"},
                        {"x <a", "x <a", "no closing character"},
                        {"<a><a>", "1.501.50", "two placeholders"}};
  Var('A') = 1.5;
  for (const Case& c : cases) {
    QString s = QString::fromLatin1(c.in);
    ExpandTextPlaceholders(s);
    EXPECT_EQ(s, QString::fromLatin1(c.out)) << c.why;
  }
}

TEST_F(RunLoopTest, SecondRunIsRefusedWhileOneIsActive) {
  int depth = 0;
  onBox = [&](const QString&) {
    // The depth limit stops the nesting if a second run were started after all, so the test fails
    // instead of recursing without end.
    if (++depth < 3) RunScript(1);
  };
  Run({"a = a+1", "pause(x)", "end."});
  EXPECT_EQ(shown.size(), 1) << "the nested run did not start";
  EXPECT_EQ(Var('A'), 1);
  // The outer run clears the mark when it ends, or no later run could start.
  EXPECT_FALSE(RunLoop.RunActive);
}

// A run normally clears the variables first. With AutoRunPageScript set it keeps them, so a script
// started that way can use values from before.
TEST_F(RunLoopTest, PageScriptFlagsKeepTheVariables) {
  Var('Q') = 4;
  RunLoop.AutoRunPageScript = true;
  Run({"a = q", "end."});
  EXPECT_EQ(Var('A'), 4);
  RunLoop.AutoRunPageScript = false;
  Var('Q') = 4;
  Run({"a = q", "end."});
  // A was 4 after the first run, so the 0 means that both Q and A were cleared.
  EXPECT_EQ(Var('A'), 0);
}

TEST_F(RunLoopTest, CompressRemovesOldResults) {
  Run({"compress", "a = 2*3 = 6.00", "end.", "b = 1 = 1"});
  EXPECT_EQ(text.Line(3), "b = 1 = 1") << "after end. nothing changes";
  EXPECT_EQ(Var('A'), 0) << "the emptied line does nothing";
}

TEST_F(RunLoopTest, RunStartResetsTheDrawingState) {
  GraphicDraw.HalfWidth = 4;
  GraphicDraw.PenWidth = 6;
  GraphicDraw.PenColor = platform::picture::colors::Red;
  GraphicDraw.PointColor = platform::picture::colors::Blue;
  GraphicDraw.FillPaintColor = platform::picture::colors::Red;
  GraphicDraw.FillBoundaryColor = platform::picture::colors::Black;
  GraphicDraw.HidePoints = true;
  int prepared = 0;
  RunHooks.PrepareGraphic = [&] {
    ++prepared;
    // The check sits inside the hook because the order matters: a graphic prepared before the
    // reset would still use the half width 4.
    EXPECT_EQ(GraphicDraw.HalfWidth, 10) << "reset before the graphic is prepared";
  };
  Run({"end."});
  EXPECT_EQ(prepared, 1);
  EXPECT_EQ(GraphicDraw.HalfWidth, 10);
  EXPECT_EQ(GraphicDraw.PenWidth, 1);
  EXPECT_EQ(GraphicDraw.PenColor, platform::picture::colors::Black);
  EXPECT_EQ(GraphicDraw.PointColor, platform::picture::colors::Black);
  EXPECT_EQ(GraphicDraw.FillPaintColor, platform::picture::colors::Black);
  EXPECT_EQ(GraphicDraw.FillBoundaryColor, platform::picture::colors::White);
  EXPECT_FALSE(GraphicDraw.HidePoints);
  // The fixture does not reset GraphicDraw, so the test does it to leave nothing for the next one.
  GraphicDraw = {};
}

TEST(LineListTextChanges, CountsEveryChangeAndNamesTheLastReplacedLine) {
  LineListText text({"a", "b"});
  quint64 seen = *text.ChangeCount();
  text.SetLine(1, "c");
  ASSERT_TRUE(text.LastLineChange());
  // The counts before and after let a reader that remembers its last count see whether this
  // replacement is the only change since then, and so look at one line instead of the whole text.
  EXPECT_EQ(text.LastLineChange()->before, seen);
  EXPECT_EQ(text.LastLineChange()->after, *text.ChangeCount());
  EXPECT_EQ(text.LastLineChange()->line, 1);
  EXPECT_NE(*text.ChangeCount(), seen);
  seen = *text.ChangeCount();
  text.InsertLine(0, "z");
  EXPECT_NE(*text.ChangeCount(), seen) << "an insertion";
  seen = *text.ChangeCount();
  text.DeleteLine(0);
  EXPECT_NE(*text.ChangeCount(), seen) << "a deletion";
  seen = *text.ChangeCount();
  text.SetLines({"x"});
  EXPECT_NE(*text.ChangeCount(), seen) << "all lines at once";
  seen = *text.ChangeCount();
  // The list has one line, so index 5 is outside it. Such calls are ignored and must not count, or
  // a reader would take the text for changed.
  text.SetLine(5, "past the end");
  text.DeleteLine(5);
  EXPECT_EQ(*text.ChangeCount(), seen) << "changes past the end change nothing";
}

// A box in the middle of a run changes the text; the run then sees the text as it is now, in
// its page hint and in its labels.
TEST_F(RunLoopTest, PageHintFollowsTheTextAsItChanges) {
  struct Case {
    QStringList lines;
    std::function<void(LineListText&)> change;
    bool hasPages;
    const char* why;
  };
  const Case cases[] = {
      {{"pause(x)", "a = 1", "end."},
       [](LineListText& t) { t.SetLine(1, "PAG(0)"); },
       true,
       "a replaced line that now holds a mark"},
      {{"pause(x)", "pag(0)", "end."},
       [](LineListText& t) { t.SetLine(1, "a = 1"); },
       false,
       "the only mark replaced"},
      {{"pause(x)", "a = 1", "end."},
       [](LineListText& t) {
         t.SetLines({"pause(x)", "pAg(0)", "end."});
       },
       true,
       "the whole text set anew"},
      {{"pause(x)", "a = 1", "end."}, [](LineListText&) {}, false, "no mark at all"},
  };
  for (const Case& c : cases) {
    onBox = [&](const QString&) { c.change(text); };
    Run(c.lines);
    EXPECT_EQ(tedit_u::Run.ScriptHasPages, c.hasPages) << c.why;
  }
}

TEST_F(RunLoopTest, LabelsFollowTheTextAsItChanges) {
  // The second pass's box turns the first line into the label too: the first line holding it
  // is line 0 now, which is no jump, so the loop ends after two passes.
  int boxes = 0;
  onBox = [&](const QString&) {
    if (++boxes == 2) text.SetLine(0, "_lab");
  };
  Run({"a = 0", "_lab", "a = a+1", "pause(p)", "ifls(a,3,lab)", "end."});
  EXPECT_EQ(Var('A'), 2);
  // A label that a box writes below its old place, and one written above it.
  boxes = 0;
  onBox = [&](const QString&) {
    if (++boxes == 1) text.SetLine(1, "b = b+1");
  };
  Run({"a = 0", "_lab", "a = a+1", "pause(p)", "ifls(a,3,lab)", "end.", "_lab", "c = 9"});
  EXPECT_EQ(Var('C'), 9) << "the jump goes to the label below once the first is gone";
}
