// The input statements answered through a fake dialog port.

#include "mathscript/core/tedit_u_inputs.h"
#include "script_fixture.h"

#include <cmath>
#include <deque>
#include <vector>

namespace {

using tedit_u::Inputs;

using tedit_u::Values;

// Drives the formula, variable, point and choice statements with answers queued beforehand, then
// checks what reached the script's variables, point tables and run flags. A test fills the port's
// queues, calls one statement, and reads back both the recorded requests and the shared globals
// Run, Inputs and Values. Two kinds of failure are kept apart: a wrong answer gives a message and
// no abort request, while Esc, a malformed statement or an absent port sets AbortRequested.
// Answers must be queued before the statement runs, because the port replies at once from the
// front of its queue.
struct FakePort : tedit_u::ScriptDialogPort {
  std::vector<QString> messages;
  std::vector<QString> inputPrompts;
  std::vector<QString> inputDefaults;
  std::vector<tedit_u::GridRequest> grids;
  std::vector<tedit_u::SelectRequest> selects;
  // An empty queue acts like a nullopt entry, so a test that queues nothing gets a box closed
  // without the button.
  std::deque<std::optional<QString>> inputs;  // nullopt: closed without the button
  std::deque<QString> gridAnswers;
  std::deque<int> selectAnswers;
  // Stays set until a test changes it. The queued answer is still handed out first, so the Esc
  // tests show that an answer already given is thrown away.
  bool esc = false;
  int clears = 0;

  void EscMessage(const QString& text) override { messages.push_back(text); }
  bool InputBox(const QString& caption, const QString& prompt, QString& value) override {
    inputPrompts.push_back(caption + u'|' + prompt);
    // On entry value holds the default shown in the box, so it is recorded before the answer
    // overwrites it.
    inputDefaults.push_back(value);
    // The emptiness test must come first, since front() on an empty deque is undefined. A nullopt
    // entry is consumed here and value is left as it was, which is how the caller still has its
    // default after a refusal.
    if (inputs.empty() || !inputs.front()) {
      if (!inputs.empty()) inputs.pop_front();
      return false;
    }
    value = *inputs.front();
    inputs.pop_front();
    return true;
  }
  QString EnterData(const tedit_u::GridRequest& r) override {
    grids.push_back(r);
    // With nothing queued the grid gives back an empty text, which the variable statement treats
    // as a wrong answer.
    if (gridAnswers.empty()) return QString();
    QString a = gridAnswers.front();
    gridAnswers.pop_front();
    return a;
  }
  int Select(const tedit_u::SelectRequest& r) override {
    selects.push_back(r);
    // The fallback 0 is itself a choice, the one that can clear the graphic; the count test relies
    // on it.
    if (selectAnswers.empty()) return 0;
    int a = selectAnswers.front();
    selectAnswers.pop_front();
    return a;
  }
  bool EscPressed() override { return esc; }
  void ClearGraphic() override { ++clears; }
};

class InputsTest : public ScriptTest {
 protected:
  // Inputs is a global, so it is reset before the port is attached; otherwise a remembered formula
  // or ask flag could carry over from an earlier test.
  InputsTest() {
    Inputs = {};
    Inputs.Port = &port;
  }
  // The destructor body runs before the member port is destroyed, so the global pointer is dropped
  // while its target still exists.
  ~InputsTest() override { Inputs = {}; }
  FakePort port;
};

TEST_F(InputsTest, IntexPromptsAndStoresTheFormula) {
  tedit_u::Run.FunTex1 = QStringLiteral("x^2");
  port.inputs.push_back(QStringLiteral("  sin(x) "));
  tedit_u::InputFunTex1(QStringLiteral("  "));
  ASSERT_EQ(port.inputPrompts.size(), 1u);
  // A blank prompt is replaced by "Formel"; the part before the bar is the caption.
  EXPECT_EQ(port.inputPrompts[0], QStringLiteral("Text eingeben|Formel"));
  EXPECT_EQ(port.inputDefaults[0], QStringLiteral("x^2"));
  EXPECT_EQ(tedit_u::Run.FunTex1, QStringLiteral("sin(x)"));
  EXPECT_EQ(Inputs.LastFun1Input, QStringLiteral("sin(x)"));
  EXPECT_TRUE(tedit_u::Run.ScriptRunning);
  EXPECT_FALSE(tedit_u::Run.RepeatFlag);
}

TEST_F(InputsTest, IntexWRepeatsTheLastAcceptedText) {
  // The third answer, "w", is a request to repeat and not a formula.
  port.inputs = {QStringLiteral("x+1"), QStringLiteral("x*7"), QStringLiteral("w")};
  tedit_u::InputFunTex2(QStringLiteral("f(x)"));
  tedit_u::InputFunTex2(QStringLiteral("f(x)"));
  // Overwriting the current formula shows that "w" takes the remembered input "x*7" and not
  // whatever FunTex2 holds at that moment.
  tedit_u::Run.FunTex2 = QStringLiteral("changed");
  tedit_u::InputFunTex2(QStringLiteral("f(x)"));
  EXPECT_EQ(tedit_u::Run.FunTex2, QStringLiteral("x*7"));
  EXPECT_TRUE(tedit_u::Run.RepeatFlag);
  EXPECT_EQ(port.inputPrompts[2], QStringLiteral("Text eingeben|f(x)"));
}

TEST_F(InputsTest, IntexClosedOtherwiseKeepsTheDefaultAndEmptyCancels) {
  tedit_u::Run.FunTex1 = QStringLiteral("x");
  port.inputs.push_back(std::nullopt);
  tedit_u::InputFunTex1(QStringLiteral("p"));
  EXPECT_EQ(tedit_u::Run.FunTex1, QStringLiteral("x"));
  EXPECT_FALSE(tedit_u::Run.InputCancelled);
  // The default is emptied first, so neither the box nor the old formula offers a text. The blank
  // answer then counts as cancelled, which is weaker than an abort: the run is not asked to end.
  tedit_u::Run.FunTex1.clear();
  port.inputs.push_back(QStringLiteral("   "));
  tedit_u::InputFunTex1(QStringLiteral("p"));
  EXPECT_TRUE(tedit_u::Run.InputCancelled);
  EXPECT_FALSE(tedit_u::Run.AbortRequested);
}

TEST_F(InputsTest, EscAfterIntexEndsTheRunAndStoresNothing) {
  tedit_u::Run.FunTex1 = QStringLiteral("old");
  port.inputs.push_back(QStringLiteral("new"));
  port.esc = true;
  tedit_u::InputFunTex1(QStringLiteral("p"));
  EXPECT_TRUE(tedit_u::Run.AbortRequested);
  EXPECT_FALSE(tedit_u::Run.ScriptRunning);
  EXPECT_EQ(tedit_u::Run.FunTex1, QStringLiteral("old"));
}

TEST_F(InputsTest, SelectStoresTheChoiceAndClearsOnZero) {
  port.selectAnswers = {2, 0};
  // The statement splits into the text before the colon, the variable after it and the count after
  // the comma: here the text with both choices, W and 3.
  EXPECT_TRUE(tedit_u::ScriptSelect(QStringLiteral("(1) Ellipse  (2) Parabel: w,3")));
  ASSERT_EQ(port.selects.size(), 1u);
  EXPECT_EQ(port.selects[0].Text, QStringLiteral("(1) Ellipse  (2) Parabel"));
  EXPECT_EQ(port.selects[0].Count, 3);
  EXPECT_EQ(port.selects[0].Mode, 0);
  EXPECT_FALSE(port.selects[0].ZeroFlag);
  EXPECT_EQ(Var('W'), 2.0);
  EXPECT_EQ(port.clears, 0);
  // The second queued answer is 0. It is stored in W like other choices and also clears the
  // graphic, so clears goes from 0 to 1.
  EXPECT_TRUE(tedit_u::ScriptSelect(QStringLiteral("x: w,3")));
  EXPECT_EQ(Var('W'), 0.0);
  EXPECT_EQ(port.clears, 1);
}

TEST_F(InputsTest, SelectCountOutsideTwoToNineShowsOneChoice) {
  struct Case {
    const char* count;
    int shown;
  };
  for (const Case c : {Case{"1", 1}, Case{"0", 1}, Case{"10", 1}, Case{"9", 9}, Case{"2", 2}}) {
    // Both records are reset for each case, because the checks below expect exactly one request
    // and count the clears of this case alone.
    port.selects.clear();
    port.clears = 0;
    // No answer is queued, so the port returns 0 each time. Count 9 is shown as 9 and clears once;
    // count 10 is shown as 1 and clears nothing.
    EXPECT_TRUE(tedit_u::ScriptSelect(QStringLiteral("t: a,") + QLatin1String(c.count)));
    ASSERT_EQ(port.selects.size(), 1u);
    EXPECT_EQ(port.selects[0].Count, c.shown) << c.count;
    // Choosing 0 clears the graphic only with more than one choice.
    EXPECT_EQ(port.clears, c.shown > 1 ? 1 : 0) << c.count;
  }
}

TEST_F(InputsTest, EscAfterSelectEndsTheRun) {
  // A value other than the queued -1 or a default 0 makes an unwanted store visible.
  Var('W') = 5;
  port.selectAnswers = {-1};
  port.esc = true;
  EXPECT_FALSE(tedit_u::ScriptSelect(QStringLiteral("t: w,3")));
  EXPECT_TRUE(tedit_u::Run.AbortRequested);
  // Unlike the formula input, which also sets ScriptRunning to false on Esc, the selection only
  // requests the abort.
  EXPECT_TRUE(tedit_u::Run.ScriptRunning);
  EXPECT_EQ(Var('W'), 5.0);
}

// A literal reading would open no box and return false for ever; the run ends instead.
TEST_F(InputsTest, MalformedStatementsEndTheRunInsteadOfRepeating) {
  struct Case {
    const char* what;
    bool (*handler)(const QString&);
    const char* args;
  };
  const Case cases[] = {
      {"select without colon", tedit_u::ScriptSelect, "text w,3"},
      {"select without comma", tedit_u::ScriptSelect, "text: w3"},
      {"select without variable", tedit_u::ScriptSelect, "text:  ,3"},
      {"select count no integer", tedit_u::ScriptSelect, "text: w,drei"},
      {"empty invar", tedit_u::ScriptInputVars, "  "},
      {"invar empty list", tedit_u::ScriptInputVars, "Werte:  "},
      {"empty input2", tedit_u::ScriptInputPoints2D, ""},
      {"empty input3", tedit_u::ScriptInputPoints3D, "\""},
      {"input2 three numbers", tedit_u::ScriptInputPoints2D, "A,B"},
      {"input3 two numbers", tedit_u::ScriptInputPoints3D, "1,2"},
  };
  for (const Case& c : cases) {
    // AbortRequested must start false for each row, or the first row's abort would satisfy the
    // later ones.
    tedit_u::Run = {};
    port.messages.clear();
    EXPECT_FALSE(c.handler(QString::fromLatin1(c.args))) << c.what;
    EXPECT_TRUE(tedit_u::Run.AbortRequested) << c.what;
    // These lists are not cleared between rows, so a dialog opened by one row also fails the rows
    // after it.
    EXPECT_TRUE(port.grids.empty() && port.selects.empty()) << c.what;
  }
}

TEST_F(InputsTest, WithoutADialogPortEveryStatementEndsTheRun) {
  Inputs.Port = nullptr;
  EXPECT_FALSE(tedit_u::ScriptInputVars(QStringLiteral("a")));
  EXPECT_TRUE(tedit_u::Run.AbortRequested);
  // Resetting Run makes the second abort the formula input's own and not a leftover of the call
  // above.
  tedit_u::Run = {};
  tedit_u::InputFunTex1(QStringLiteral("f"));
  EXPECT_TRUE(tedit_u::Run.AbortRequested);
}

TEST_F(InputsTest, InvarShowsDefaultsAndStoresTheValues) {
  Var('A') = 2.5;
  Var('B') = 3;
  port.gridAnswers.push_back(QStringLiteral("1.5,-4"));
  EXPECT_TRUE(tedit_u::ScriptInputVars(QStringLiteral("Werte: a,b")));
  ASSERT_EQ(port.grids.size(), 1u);
  EXPECT_EQ(port.grids[0].Mode, 1);
  EXPECT_EQ(port.grids[0].Cols, 2);
  EXPECT_EQ(port.grids[0].Prompt, QStringLiteral("Werte"));
  // Defaults are joined by commas in variable order: 2.5 is written with two decimals, the whole
  // number 3 without.
  EXPECT_EQ(port.grids[0].Defaults, QStringLiteral("2.50,3"));
  EXPECT_EQ(Var('A'), 1.5);
  EXPECT_EQ(Var('B'), -4.0);
  EXPECT_FALSE(Inputs.InvarAskFlag);
  EXPECT_TRUE(tedit_u::Run.ScriptRunning);
}

TEST_F(InputsTest, InvarWrongCountOrEmptyIsFalscheEingabe) {
  // The list covers no answer, too few and too many numbers, an empty cell at either end and a
  // cell that is no number.
  for (const char* answer : {"", "1", "1,2,3", "1,", ",2", "x,2"}) {
    port.messages.clear();
    // A is set again for each answer. It must still be 7 even after "1," or "1,2,3", where the
    // first cell alone is a valid number, so the values are stored only once the whole answer is
    // accepted.
    Var('A') = 7;
    port.gridAnswers.push_back(QString::fromLatin1(answer));
    EXPECT_FALSE(tedit_u::ScriptInputVars(QStringLiteral("?Werte: a,b"))) << answer;
    ASSERT_EQ(port.messages.size(), 1u) << answer;
    EXPECT_EQ(port.messages[0], QStringLiteral("Falsche Eingabe"));
    EXPECT_EQ(Var('A'), 7.0) << answer;
    // The false result comes without an abort request, which is what separates a wrong answer from
    // Esc.
    EXPECT_FALSE(tedit_u::Run.AbortRequested);
  }
  // The leading "?" of the statement sets this flag; the plain form in the test before leaves it
  // false.
  EXPECT_TRUE(Inputs.InvarAskFlag);
}

TEST_F(InputsTest, InvarPiNamesGiveTheirValues) {
  struct Case {
    const char* answer;
    double value;
  };
  // The same fifteen digits that ReplacePiNames inserts, so the expected values start from the
  // same constant as the evaluated ones.
  const double pi = 3.14159265358979;
  for (const Case c : {Case{"pi/2", pi / 2}, Case{"2*PI", 2 * pi}, Case{"pi/12", pi / 12},
                       Case{"12*pi", 12 * pi}, Case{"pi", pi}}) {
    port.gridAnswers.push_back(QString::fromLatin1(c.answer));
    ASSERT_TRUE(tedit_u::ScriptInputVars(QStringLiteral("w: x"))) << c.answer;
    EXPECT_NEAR(Var('X'), c.value, 1e-12) << c.answer;
  }
}

TEST_F(InputsTest, PiIsReplacedOnlyAsAWholeName) {
  // The brackets keep the inserted number a single operand within the surrounding term.
  EXPECT_EQ(tedit_u::ReplacePiNames(QStringLiteral("pi/12")),
            QStringLiteral("(3.14159265358979)/12"));
  // Letters before the name or a digit after it make it part of another name, so both places stay
  // untouched. Upper and lower case do not matter, as "2*Pi" shows.
  EXPECT_EQ(tedit_u::ReplacePiNames(QStringLiteral("spin+pi2")), QStringLiteral("spin+pi2"));
  EXPECT_EQ(tedit_u::ReplacePiNames(QStringLiteral("2*Pi")),
            QStringLiteral("2*(3.14159265358979)"));
}

TEST_F(InputsTest, EscAfterInvarStoresNothing) {
  Var('A') = 1;
  port.gridAnswers.push_back(QStringLiteral("9"));
  port.esc = true;
  EXPECT_FALSE(tedit_u::ScriptInputVars(QStringLiteral("a")));
  EXPECT_TRUE(tedit_u::Run.AbortRequested);
  EXPECT_EQ(Var('A'), 1.0);
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(InputsTest, Input2PresetsAndStoresThePoint) {
  // Points are indexed by letter with A at 1, so B is entry 2.
  Values.Points2D[2] = {1.25, -3};
  std::vector<QString> drawn;
  // The hook captures the local list by reference, so it may only be called while this test body
  // runs.
  tedit_u::Hooks.DrawDefinedPoint = [&](const QString& n, double, double) { drawn.push_back(n); };
  port.gridAnswers.push_back(QStringLiteral("4,5.5"));
  // The leading quote is dropped and the letter is turned into upper case before it is looked up.
  EXPECT_TRUE(tedit_u::ScriptInputPoints2D(QStringLiteral("\"b")));
  ASSERT_EQ(port.grids.size(), 1u);
  EXPECT_EQ(port.grids[0].Mode, 2);
  EXPECT_EQ(port.grids[0].PointName, QStringLiteral("B"));
  EXPECT_EQ(port.grids[0].Defaults, QStringLiteral("1.25,-3"));
  EXPECT_EQ(Values.Points2D[2].x, 4.0);
  EXPECT_EQ(Values.Points2D[2].y, 5.5);
  EXPECT_FALSE(Values.Is3D);
  // Comparing the whole list also checks that the point was drawn exactly once.
  EXPECT_EQ(drawn, std::vector<QString>{QStringLiteral("B")});
}

TEST_F(InputsTest, Input2SlashInOneCellWithAnEmptyCellIsFalscheEingabe) {
  port.gridAnswers.push_back(QStringLiteral("1/2,"));
  EXPECT_FALSE(tedit_u::ScriptInputPoints2D(QStringLiteral("A")));
  // Checked before the next wrong answer, which would add a second message to the list.
  EXPECT_EQ(port.messages, std::vector<QString>{QStringLiteral("Falsche Eingabe")});
  // Two numbers in the first cell leave the second one empty.
  port.gridAnswers.push_back(QStringLiteral("3/4,"));
  EXPECT_FALSE(tedit_u::ScriptInputPoints2D(QStringLiteral("A")));
  port.gridAnswers.push_back(QStringLiteral("3,4"));
  EXPECT_TRUE(tedit_u::ScriptInputPoints2D(QStringLiteral("A")));
  EXPECT_EQ(Values.Points2D[1].y, 4.0);
}

// Literally the point letter of "5,3" would index the table by "5".
TEST_F(InputsTest, Input2WithoutAPointLetterWritesNothing) {
  const auto before = Values.Points2D;
  // An answer is ready, so a grid opened by mistake would have numbers to write into the table.
  port.gridAnswers.push_back(QStringLiteral("1,2"));
  EXPECT_FALSE(tedit_u::ScriptInputPoints2D(QStringLiteral("5,3")));
  EXPECT_TRUE(tedit_u::Run.AbortRequested);
  EXPECT_TRUE(port.grids.empty());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(Values.Points2D[i].x, before[i].x);
}

TEST_F(InputsTest, Input3StoresThreeCoordinates) {
  port.gridAnswers.push_back(QStringLiteral("1,2,3"));
  // Blanks around the letter are ignored, and "c" leads to entry 3.
  EXPECT_TRUE(tedit_u::ScriptInputPoints3D(QStringLiteral(" c ")));
  EXPECT_EQ(port.grids[0].Mode, 3);
  EXPECT_EQ(port.grids[0].Defaults, QStringLiteral("0,0,0"));
  EXPECT_EQ(Values.Points3D[3].z, 3.0);
  // The three-coordinate input switches Is3D on, where the two-coordinate one leaves it false.
  EXPECT_TRUE(Values.Is3D);
}

}  // namespace
