// Single script lines: assignments and their rewrite, term lines, point definitions, labels,
// comments, the error boxes inside and outside a run.
#include "tests/mathscript_core/script_fixture.h"

using tedit_u::Values;

namespace {
// Box texts are compared whole, outer blanks included, so a test can tell which path reported:
// kNoStatement comes from a failed assignment or a line of no known form, kTerm from a failed term
// line.
const QString kNoStatement = QStringLiteral("Auswertungs-Fehler !");
const QString kTerm = QStringLiteral(" Auswertungs-Fehler ");
}  // namespace

class LinesTest : public ScriptTest {};

// Each case runs one line alone and checks both results of an assignment, the number stored in the
// variable and the text left in the script.
TEST_F(LinesTest, AssignmentsAndTheirRewrite) {
  struct Case {
    const char* line;
    double b;
    const char* after;
    char var;
    double value;
    const char* why;
  };
  // The formula is the part between the first and the second equals sign. In "a = 2*b = 6.00" with
  // b = 4 the old 6.00 is dropped, 2*4 is evaluated and the line ends in 8.00. A right side that
  // is a plain number gets nothing appended, and its line keeps its capitals.
  const Case cases[] = {
      {"a = 5", 0, "a = 5", 'A', 5, "a plain number leaves the line as it is"},
      {"A = 5", 0, "A = 5", 'A', 5, "capital letter, same variable, line kept"},
      {"a = -2.5", 0, "a = -2.5", 'A', -2.5, "a signed number is a plain number"},
      {"a = 2*b", 3, "a = 2*b = 6.00", 'A', 6, "a formula gets its value appended"},
      {"a = 2*b = 6.00", 4, "a = 2*b = 8.00", 'A', 8, "one appended value, never a chain"},
      {"C = 2*B", 3, "c = 2*b = 6.00", 'C', 6, "the rewrite is lower-cased"},
      {".a = 2*b", 3, ".a = 2*b = 6.00", 'A', 6, "a protected line runs as an assignment"},
      {"    z = 3*b", 2, "z = 3*b = 6.00", 'Z', 6, "the run passes the trimmed line"},
      {"a = 2*b // twice b", 3, "a = 2*b = 6.00 // twice b", 'A', 6,
       "the comment is put back unchanged"},
      {"a = 2*b = 6.00 // Twice B", 5, "a = 2*b = 10.00 // Twice B", 'A', 10,
       "a second rewrite keeps the comment and one value"},
      {"Q = B-10//Neg", 3, "q = b-10 = -7.00 //Neg", 'Q', -7,
       "a negative value, a comment right after the formula"},
      {"a = 2*b //", 4, "a = 2*b = 8.00 //", 'A', 8, "a comment of its mark alone"},
  };
  // B is set after the reset, so the reset cannot disturb the input of the case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    mparse_u::ResetUnit();
    Var('B') = c.b;
    // Comparing with a list of one line also proves that an assignment inserts no result line
    // below itself.
    EXPECT_EQ(RunLine(QString::fromLatin1(c.line)), QStringList{QString::fromLatin1(c.after)});
    EXPECT_EQ(Var(c.var), c.value);
  }
  // The records are not cleared between cases, so this one check covers the whole table.
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(LinesTest, AssignmentThatDoesNotEvaluate) {
  // The 7 is a start value that a wrongly stored result, such as 0, would overwrite.
  Var('A') = 7;
  EXPECT_EQ(RunLine(QStringLiteral("a = 1/0")), QStringList{QStringLiteral("a = 1/0")});
  EXPECT_EQ(Var('A'), 7) << "the variable keeps its value";
  EXPECT_EQ(Boxes(), QStringList{kNoStatement});
  EXPECT_EQ(RunLine(QStringLiteral("a = 1/0"), Mode::InRun), QStringList{"a = 1/0"});
  // The count is still 1 because the box of the first call is kept in the records; the call in a
  // run added none.
  EXPECT_EQ(Boxes().size(), 1) << "silent in a run";
  EXPECT_FALSE(tedit_u::Run.ScriptError) << "and the error flag stays as it was";
}

// A term line has its formula left of the equals sign and stores nothing. Whatever stands to the
// right is replaced: with x = 1.5, "X*2 = 99" becomes "x*2 = 3.00".
TEST_F(LinesTest, TermLines) {
  Var('X') = 1.5;
  struct Case {
    const char* line;
    const char* after;
  };
  const Case cases[] = {
      {"2*3+1 =", "2*3+1 = 7.00"},
      {"x =", "x = 1.50"},
      {"X*2 = 99", "x*2 = 3.00"},
      {"SQRT(16) =", "sqrt(16) = 4.00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RunLine(QString::fromLatin1(c.line)), QStringList{QString::fromLatin1(c.after)});
  // The number of decimals is read when the value is written, so the change affects the next line
  // at once: 1/3 gives 0.3333 instead of two digits.
  zunkal_u::Format.Decimals = 4;
  EXPECT_EQ(RunLine(QStringLiteral("1/3 =")), QStringList{QStringLiteral("1/3 = 0.3333")});
  EXPECT_EQ(RunLine(QStringLiteral("1/0 =")), QStringList{QStringLiteral("1/0 =")});
  // The one box of the whole test belongs to 1/0, whose line also stays without a value.
  EXPECT_EQ(Boxes(), QStringList{kTerm});
}

// A point's letter selects its slot, A = 1, C = 3, S = 19, and small letters in a line reach the
// same slots. Is3D follows the latest definition, while the 2-D and 3-D tables are filled
// separately.
TEST_F(LinesTest, PointDefinitions) {
  Var('B') = 4;
  RunLine(QStringLiteral("a(1, 2)"));
  EXPECT_EQ(Values.Points2D[1].x, 1);
  EXPECT_EQ(Values.Points2D[1].y, 2);
  EXPECT_FALSE(Values.Is3D);
  // The coordinates also stay in NumList, counted from 1: x in slot 1, y in slot 2.
  EXPECT_EQ(Values.NumList[1], 1);
  EXPECT_EQ(Values.NumList[2], 2);

  // Coordinates are formulas: with b = 4 they give 4/2 = 2 and -4. Unlike an assignment, the line
  // gets no value appended and keeps its capital C.
  EXPECT_EQ(RunLine(QStringLiteral("C(b/2, -b)")), QStringList{QStringLiteral("C(b/2, -b)")})
      << "the line is not changed";
  EXPECT_EQ(Values.Points2D[3].x, 2);
  EXPECT_EQ(Values.Points2D[3].y, -4);

  RunLine(QStringLiteral("A(1,2,3)"));
  EXPECT_TRUE(Values.Is3D);
  EXPECT_EQ(Values.Points3D[1].z, 3);
  EXPECT_EQ(Values.Points2D[1].x, 1) << "the 2-D table is untouched";

  // The indented form with a leading equals sign defines a point just like the bare form, and
  // having two coordinates it turns Is3D off again.
  RunLine(QStringLiteral("    = S(3.94,3.64)"));
  EXPECT_EQ(Values.Points2D[19].x, 3.94);
  EXPECT_EQ(Values.Points2D[19].y, 3.64);
  EXPECT_FALSE(Values.Is3D);
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(LinesTest, PointDefinitionErrors) {
  struct Case {
    const char* line;
    const char* why;
  };
  const Case cases[] = {
      {"A(1)", "one coordinate"},
      {"A(1,2,3,4)", "four coordinates"},
      {"A(1,2", "no closing parenthesis"},
      {"A(1, 2/0)", "a coordinate that does not evaluate: no point of (1, 0)"},
      {"A(1, 2+)", "a coordinate with a syntax error"},
  };
  // The point holds known values first, so a definition that fails halfway would show: storing x
  // before y is evaluated would turn the 7 into 1.
  Values.Points2D[1] = {7, 8};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Clearing before each of the two calls keeps their boxes apart: exactly one outside a run,
    // none inside.
    dialogs_.fake().records.clear();
    RunLine(QString::fromLatin1(c.line));
    EXPECT_EQ(Boxes(), QStringList{kEval});
    EXPECT_EQ(Values.Points2D[1].x, 7) << "the point stays unchanged";
    EXPECT_EQ(Values.Points2D[1].y, 8);
    dialogs_.fake().records.clear();
    RunLine(QString::fromLatin1(c.line), Mode::InRun);
    EXPECT_TRUE(Boxes().isEmpty());
    EXPECT_FALSE(tedit_u::Run.ScriptError) << "line errors in a run leave the flag alone";
  }
}

TEST_F(LinesTest, PointMarkHook) {
  QStringList drawn;
  // The lambda refers to the local list, so the hook may be called only while this test body runs.
  tedit_u::Hooks.DrawDefinedPoint = [&](const QString& name, double x, double y) {
    drawn << name + QString::number(x) + QChar(',') + QString::number(y);
  };
  RunLine(QStringLiteral("p(1.5,2)"));
  RunLine(QStringLiteral("Q(1,2,3)"));
  // The name arrives in capitals although the line says p, and the text is built as P, 1.5, a
  // comma and 2. The 3-D point Q adds no entry.
  EXPECT_EQ(drawn, QStringList{QStringLiteral("P1.5,2")}) << "only 2-D points get a mark";
}

// A label or a control word means something to the run loop, not to a line executed alone, hence
// the box. In a run the same lines pass silently, which lets labels and text answers stand between
// statements.
TEST_F(LinesTest, LinesThatAreNoStatement) {
  struct Case {
    const char* line;
    bool box;
    const char* why;
  };
  const Case cases[] = {
      {"", false, "an empty line"},
      {"   ", false, "blanks only"},
      {"// wait(5)", false, "only a comment"},
      {"_loop", true, "a label"},
      {"begin", true, "a control word"},
      {"= Kein Schnittpunkt", true, "a text answer"},
      {"Hallo Welt", true, "text without ="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    dialogs_.fake().records.clear();
    EXPECT_EQ(RunLine(QString::fromLatin1(c.line)), QStringList{QString::fromLatin1(c.line)});
    EXPECT_EQ(Boxes(), c.box ? QStringList{kNoStatement} : QStringList{});
    dialogs_.fake().records.clear();
    RunLine(QString::fromLatin1(c.line), Mode::InRun);
    EXPECT_TRUE(Boxes().isEmpty());
    EXPECT_FALSE(tedit_u::Run.ScriptError);
  }
}

// A command is rewritten differently from an assignment: all blanks and the comment go, but the
// letters keep their case.
TEST_F(LinesTest, CommandLineIsRewrittenWithoutBlanksAndComment) {
  EXPECT_EQ(RunLine(QStringLiteral("  Pag ( 0 )   // page one")), QStringList{"Pag(0)"});
  EXPECT_EQ(RunLine(QStringLiteral(".pag(0)")), QStringList{".pag(0)"}) << "the dot stays";
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(LinesTest, KeepRewrittenLineIsClearedBeforeEachCommand) {
  // TXZ and TXV set the flag during their command; set before, it does not survive.
  text.SetLines({QStringLiteral("  Pag( 0 ) // c")});
  tedit_u::ScriptLine.KeepRewrittenLine = true;
  Exec(0);
  EXPECT_EQ(text.Lines(), QStringList{"Pag(0)"});
}

TEST_F(LinesTest, ArgumentTextWithBlanksAndCase) {
  // Characters 5 to length-1 of the comment-free line, as it stands.
  RunLine(QStringLiteral("Pag( 0, a )"));
  // Counted from 1, "Pag( 0, a )" has 11 characters, the opening parenthesis being the fourth.
  // Characters 5 to 10 are the argument text, with its outer blanks and small a kept.
  EXPECT_EQ(tedit_u::ScriptLine.ScriptArgsOrig, QStringLiteral(" 0, a "));
}

TEST_F(LinesTest, AssignmentWithParenthesesIsTakenForACommand) {
  // y=e(2) has "(" as its fourth character and ")" as its last: the word "Y=E".
  EXPECT_EQ(RunLine(QStringLiteral("y=e(2)")), QStringList{"y=e(2)"});
  // Getting kEval and not kNoStatement shows that the line was handled as a command and never
  // tried as an assignment.
  EXPECT_EQ(Boxes(), QStringList{kEval});
}

TEST_F(LinesTest, WithoutScriptTextNothingHappens) {
  tedit_u::Script.Text = nullptr;
  tedit_u::ExecuteScriptLine(0, QStringLiteral("a = 5"));
  EXPECT_EQ(Var('A'), 0);
  // The pointer is global and shared with the fixture, so it is put back before the test ends.
  tedit_u::Script.Text = &text;
}

// The same call reports in two ways: outside a run it shows a box and leaves the flag alone,
// inside a run it sets the flag and shows nothing.
TEST_F(LinesTest, ReportEvalError) {
  tedit_u::ReportEvalError();
  EXPECT_EQ(Boxes(), QStringList{kEval});
  EXPECT_FALSE(tedit_u::Run.ScriptError);
  tedit_u::Run.ScriptRunning = true;
  tedit_u::ReportEvalError();
  // Still the box of the first call; the second added none.
  EXPECT_EQ(Boxes().size(), 1);
  EXPECT_TRUE(tedit_u::Run.ScriptError);
}

TEST_F(LinesTest, ClearVariablesAndPoints) {
  Var('Q') = 3;
  Values.Points2D[5] = {1, 2};
  // Slot 100 lies beyond any letter's slot, so this also checks that the table is cleared past the
  // named points.
  Values.Points3D[100] = {1, 2, 3};
  tedit_u::ClearVariables();
  EXPECT_EQ(Var('Q'), 0);
  EXPECT_EQ(Values.Points2D[5].x, 0);
  EXPECT_EQ(Values.Points3D[100].z, 0);
}

TEST_F(LinesTest, PointNamesAreLettersAToZ) {
  // Only A..Z name a point: a character beyond the letters never indexes the tables.
  const QString umlaut = QString(QChar(0xE4)) + QStringLiteral("(1,2)");
  EXPECT_EQ(RunLine(umlaut), QStringList{umlaut});
  EXPECT_EQ(Boxes(), QStringList{kNoStatement}) << "no point definition";
  RunLine(QStringLiteral("[(1,2)"));
  RunLine(QStringLiteral("1(1,2)"));
  // Each of the three lines would store x = 1 if it were taken for a point, so zeros in the whole
  // table prove that no slot was written.
  for (const auto& p : Values.Points2D) EXPECT_EQ(p.x, 0);
  EXPECT_FALSE(tedit_u::PointIndexOf(QChar(0xE4)));
  EXPECT_FALSE(tedit_u::PointIndexOf(QChar('[')));
  // The index is the character code minus 64, so z gives 122 - 64 = 58. Case is not folded here,
  // unlike in a script line, where a(1, 2) fills slot 1; the tables must therefore reach at least
  // to 58.
  EXPECT_EQ(*tedit_u::PointIndexOf(QChar('z')), 58);
}

// Every field is first moved away from its start value; otherwise a reset that forgot one would
// still pass.
TEST_F(LinesTest, ResetScriptState) {
  Values.Points2D[3] = {1, 2};
  Values.Is3D = true;
  Values.NumList[0] = 4;
  tedit_u::Run.ScriptRunning = true;
  tedit_u::Run.FunTex1 = QStringLiteral("x");
  tedit_u::DataList.DatX[7] = 1;
  tedit_u::ScriptLine.KeepRewrittenLine = true;
  tedit_u::ResetScriptState();
  EXPECT_EQ(Values.Points2D[3].x, 0);
  EXPECT_FALSE(Values.Is3D);
  EXPECT_EQ(Values.NumList[0], 0);
  EXPECT_FALSE(tedit_u::Run.ScriptRunning);
  EXPECT_TRUE(tedit_u::Run.FunTex1.isEmpty());
  EXPECT_EQ(tedit_u::DataList.DatX[7], 0);
  EXPECT_FALSE(tedit_u::ScriptLine.KeepRewrittenLine);
  EXPECT_EQ(tedit_u::Script.Text, &text) << "the script text stays";
}
