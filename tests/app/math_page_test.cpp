// The math page on the program's windows: its keys hand lines and whole scripts to the
// interpreter on the editor's script text and take the results back; Esc during a run answers
// as for page scripts and leaves the show open.
#include "app/program.h"
#include "formula/mparse_u.h"
#include "mathscript/core/tedit_u_inputs.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_runloop.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_library.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_askmode.h"
#include "player/korvelan_u_exercise.h"
#include "player/korvelan_u_mathpage.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_startup.h"
#include "player/korvelan_u_textpage.h"
#include "player/show/korvelan_u_plotmath.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QTest>
#include <algorithm>

#include <gtest/gtest.h>

using namespace korvelan_u;

namespace {

// Drives the math page through real key events and checks the editor text, the units' global state
// and the recorded dialogs. Each test builds a MathPageScope, which creates the program's windows
// over an open two-page show in a temporary folder; ShowMathPage then puts a script on the page
// and Key sends a key to it. Answers for dialogs are queued before the key that opens them,
// because the key is handled before Key returns. The windows and unit variables are global, so
// only one scope may live at a time, and its destructor puts them back for the next test.
class MathPageScope {
 public:
  // The current folder is saved before the body changes it, and the fake dialogs, being a member,
  // are in place before any window is created. The screen override also precedes CreateWindows, so
  // layouts do not depend on the machine's real screen.
  MathPageScope() : savedCwd_(platform::files::CurrentDir()) {
    platform::screen::SetOverride({1280, 1024, 96});
    program::ResetAllUnits();
    platform::keys::InstallMonitor();
    program::CreateWindows();
    // Stands in for the keyboard when a running script asks whether Esc is down. onEscQuery runs
    // before escDown is read, so a callback that sets escDown is seen by the very query that
    // called it.
    tedit_u::RunHooks.KeyDown = [this](platform::keys::WatchedKey k) {
      if (k != platform::keys::WatchedKey::Esc) return false;
      if (onEscQuery) onEscQuery();
      return escDown;
    };
    folder = testsupport::MakeTempFolder(QStringLiteral("show"));
    platform::files::SetCurrentDir(folder);
    Form1->show();
    QApplication::processEvents();
    // The show is declared open by hand instead of being loaded; the two picture names only fill
    // the page list, and no such files are written to the folder.
    Show.ShowFolder = folder;
    Show.ShowActive = true;
    Show.PageFiles = {QStringLiteral("bild1.jpg"), QStringLiteral("bild2.jpg")};
    Show.PageParams = {QString(), QString()};
    Show.PageCount = 2;
    Show.PageIndex = 1;
    Show.NormalMode = false;
  }
  ~MathPageScope() {
    // A test's source can hold references to its local variables, and the KeyDown hook below holds
    // this scope. Both are dropped here so that no later run calls into objects that are gone.
    tedit_u::SetScriptResourceSource(nullptr);
    program::DestroyWindows();
    tedit_u::RunHooks = {};
    tedit_u::RunLoop = {};
    program::ResetAllUnits();
    platform::screen::ClearOverride();
    platform::files::SetCurrentDir(savedCwd_);
  }
  MathPageScope(const MathPageScope&) = delete;
  MathPageScope& operator=(const MathPageScope&) = delete;

  // The text as a page text stands there; its first line "$ ..." makes it a math page.
  void ShowMathPage(const QStringList& script) {
    ShowBlankTextBackground();
    PlaceTextOverImage(0, 0, 0, 0);
    Form1->RichEdit2->SetPlainText(false);
    Form1->RichEdit2->SetText((QStringList{QStringLiteral("$ Mathe")} + script).join("\r\n"));
    Form1->RichEdit2->show();
    QApplication::processEvents();
    SetupTextExercise();
    QApplication::processEvents();
  }
  // Sends press and release together, then handles pending events so that the checks after it see
  // the finished effect. Tests that need the two halves apart call QTest directly.
  void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(Form1->RichEdit2, Qt::Key(key), mods);
    QApplication::processEvents();
  }
  QStringList Messages() { return dialogs_.fake().Texts(QStringLiteral("message")); }
  platform::dialogs::FakeDialogs& dialogs() { return dialogs_.fake(); }

  QString folder;
  bool escDown = false;
  std::function<void()> onEscQuery;

 private:
  platform::dialogs::FakeDialogsScope dialogs_;
  QString savedCwd_;
};

QStringList PageLines() {
  QStringList lines = Form1->RichEdit2->Lines();
  while (!lines.isEmpty() && platform::text::Trim(lines.last()).isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace

TEST(MathPage, FirstLineMakesAMathPageWithoutWordWrap) {
  MathPageScope s;
  s.ShowMathPage({"begin", "a = 3", "end."});
  EXPECT_TRUE(Show.MathPageMode);
  EXPECT_TRUE(Page.MathPageKeysActive);
  EXPECT_FALSE(Form1->RichEdit2->WordWrap());
  EXPECT_EQ(Form1->RichEdit2->Line(0), QStringLiteral("begin")) << "the $ line is gone";
}

TEST(MathPage, F1RunsTheCaretLine) {
  MathPageScope s;
  s.ShowMathPage({"a = 2", "", "GGT(12,18)"});
  // Lines count from 0, so the caret stands on GGT(12,18). Removing the empty line above moves it
  // to index 1, and its result, 6, follows at index 2.
  Form1->RichEdit2->SetCaretPos(2, 0);
  s.Key(Qt::Key_F1);
  const QStringList lines = PageLines();
  ASSERT_EQ(lines.size(), 3) << lines.join("|").toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("a = 2"));
  EXPECT_EQ(lines[1], QStringLiteral("GGT(12,18)")) << "empty lines removed";
  EXPECT_EQ(platform::text::Trim(lines[2]), QStringLiteral("z = 6")) << "the result line";
  // The scope reset the variables, so 0 here shows that "a = 2" on the first line was not run.
  EXPECT_EQ(mparse_u::ScriptVariables[mparse_u::VarIndexOf('A')], 0.0) << "only the caret line";
  EXPECT_TRUE(s.Messages().isEmpty()) << "the window's F1 opened nothing";
}

TEST(MathPage, F10RunsTheWholeScriptAndWRestoresIt) {
  MathPageScope s;
  const QStringList script{"begin", "a = 4", "GGT(a,6)", "end."};
  s.ShowMathPage(script);
  s.Key(Qt::Key_F10);
  EXPECT_TRUE(MathPage.RunScriptDone);
  EXPECT_EQ(s.Messages(), QStringList{ScriptEndedText});
  EXPECT_EQ(mparse_u::ScriptVariables[mparse_u::VarIndexOf('A')], 4.0);
  EXPECT_GT(PageLines().size(), script.size()) << "the result lines came back";
  EXPECT_TRUE(Form1->Panel7->isHidden());
  // The run may move the graphic panel; afterwards it has to be hidden and back at the position
  // kept in Startup.
  EXPECT_EQ(Form1->Panel7->pos(), QPoint(Startup.Panel7Left, Startup.Panel7Top));
  Form1->Label8Click();
  EXPECT_FALSE(MathPage.RunScriptDone);
  EXPECT_EQ(PageLines(), script) << "[W] shows the script as it was";
  EXPECT_FALSE(Form1->RichEdit2->isHidden());
}

TEST(MathPage, F11RunsInPlace) {
  MathPageScope s;
  s.ShowMathPage({"begin", "c = 7", "", "GGT(c,14)", "end."});
  // Unlike F10, this leaves RunScriptDone false: the results go straight into the page and there
  // is no saved script to return to.
  s.Key(Qt::Key_F11);
  EXPECT_FALSE(MathPage.RunScriptDone);
  EXPECT_EQ(mparse_u::ScriptVariables[mparse_u::VarIndexOf('C')], 7.0);
  const QStringList lines = PageLines();
  EXPECT_FALSE(lines.contains(QString())) << "empty lines removed before the run";
  EXPECT_TRUE(lines.join('|').contains(QStringLiteral("7")));
  // Five lines go in and the empty one is removed, which leaves four; more than four means that
  // result lines were added.
  EXPECT_GT(lines.size(), 4);
}

TEST(MathPage, ShiftF11LoadsTheSampleScript) {
  MathPageScope s;
  s.ShowMathPage({"alt"});
  s.Key(Qt::Key_F11, Qt::ShiftModifier);
  const QStringList lines = PageLines();
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines.first(), QStringLiteral("begin"));
  EXPECT_TRUE(lines.contains(QStringLiteral("input2(A)")));
  EXPECT_TRUE(lines.contains(QStringLiteral("KRI(A,B,C)")));
  // The old text must be gone: the sample replaces the page and is not appended to it.
  EXPECT_FALSE(lines.contains(QStringLiteral("alt")));
  EXPECT_EQ(Form1->RichEdit2->FontSize(), 12);
  EXPECT_TRUE(Form1->RichEdit2->FontStyle().bold);
}

TEST(MathPage, F9DemoChoiceTable) {
  struct Case {
    QString answer;
    QString message;  // "" when loaded
    int resource;
  };
  // An accepted answer n asks for resource 1000 + n, and 30 is the last one taken. The cases 31
  // and "x" expect 0, the start value of `asked`, which shows that the source was never called.
  const Case cases[] = {
      {"1", "", 1001},
      {"30", "", 1030},
      {"31", WrongScriptNumberText, 0},
      {"x", WrongScriptNumberText, 0},
  };
  // A fresh scope for each case keeps page text, queued answers and recorded dialogs from carrying
  // over.
  for (const Case& c : cases) {
    MathPageScope s;
    int asked = 0;
    tedit_u::SetScriptResourceSource([&](int resource) -> std::optional<QByteArray> {
      asked = resource;
      return platform::text::ToCp1252(
          QStringLiteral("begin\r\n// Demo %1 für\r\nend.").arg(resource));
    });
    s.ShowMathPage({"alt"});
    s.dialogs().inputs.push_back(c.answer);
    s.Key(Qt::Key_F9);
    ASSERT_FALSE(s.dialogs().records.empty());
    EXPECT_EQ(s.dialogs().records[0].caption, DemoCaption);
    EXPECT_EQ(s.dialogs().records[0].text, DemoScriptPrompt());
    EXPECT_EQ(s.dialogs().records[0].def, QStringLiteral("1"));
    EXPECT_EQ(asked, c.resource) << c.answer.toStdString();
    if (c.message.isEmpty()) {
      EXPECT_TRUE(s.Messages().isEmpty());
      // The "ü" is a single byte in cp1252 and would come out wrong if the bytes were read as
      // UTF-8, so this line checks the decoding as well as the number.
      EXPECT_EQ(PageLines().value(1), QStringLiteral("// Demo %1 für").arg(c.resource))
          << "read as cp1252";
      EXPECT_EQ(Form1->RichEdit2->CaretLine(), 0);
    } else {
      EXPECT_EQ(s.Messages(), QStringList{c.message});
      EXPECT_EQ(PageLines(), QStringList{"alt"}) << "the page stays";
    }
  }
}

TEST(MathPage, F9WithoutTheDemoScriptsReportsTheMissingScript) {
  MathPageScope s;
  // Answer 5 is a valid number, so the lookup goes ahead; the empty result then makes the message
  // name resource 1005, and the page has to stay as it was.
  tedit_u::SetScriptResourceSource([](int) { return std::optional<QByteArray>(); });
  s.ShowMathPage({"alt"});
  s.dialogs().inputs.push_back(QStringLiteral("5"));
  s.Key(Qt::Key_F9);
  EXPECT_EQ(s.Messages(), QStringList{QStringLiteral(" \"1005\" NICHT gefunden !")});
  EXPECT_EQ(PageLines(), QStringList{"alt"});
}

TEST(MathPage, F9NothingWhileReadOnly) {
  MathPageScope s;
  s.ShowMathPage({"alt"});
  Form1->RichEdit2->SetReadOnly(true);
  s.Key(Qt::Key_F9);
  // No record at all means that F9 stops before the prompt, not merely that the answer was
  // ignored.
  EXPECT_TRUE(s.dialogs().records.empty());
}

TEST(MathPage, F2AsksAndEmpties) {
  MathPageScope s;
  s.ShowMathPage({"a = 1"});
  // The same key is pressed twice with a different answer queued each time, so the first press
  // proves that the question is really obeyed.
  s.dialogs().answers.push_back(platform::dialogs::Answer::No);
  s.Key(Qt::Key_F2);
  EXPECT_EQ(PageLines(), QStringList{"a = 1"}) << "No keeps the page";
  s.dialogs().answers.push_back(platform::dialogs::Answer::Yes);
  s.Key(Qt::Key_F2);
  EXPECT_TRUE(PageLines().isEmpty());
  EXPECT_FALSE(Form1->RichEdit2->ReadOnly());
  EXPECT_EQ(s.dialogs().records[0].text, ClearMathPageQuestion);
}

TEST(MathPage, F5ShowsTheLanguageHelp) {
  MathPageScope s;
  s.ShowMathPage({"a = 1"});
  s.Key(Qt::Key_F5);
  EXPECT_TRUE(Show.MathHelpShown);
  EXPECT_FALSE(Form1->Memo7->isHidden());
  EXPECT_TRUE(Form1->Memo7->Text().contains(QStringLiteral("TAVORIK")));
  // The second press of the same key closes the help again.
  s.Key(Qt::Key_F5);
  EXPECT_TRUE(Form1->Memo7->isHidden());
}

TEST(MathPage, EscDuringARunDoesNotEndTheShow) {
  MathPageScope s;
  s.ShowMathPage({"begin", "a = 1", "a = 2", "a = 3", "end."});
  // The user presses and releases Esc while the run goes on; the run then sees it.
  bool sent = false;
  // Called from inside the run, while the F11 key event is still being handled. The guard sends
  // Esc only once, however often the run asks, and escDown is set after the click, so both press
  // and release have reached the window before the run learns of the key.
  s.onEscQuery = [&] {
    if (sent) return;
    sent = true;
    QTest::keyClick(Form1->RichEdit2, Qt::Key_Escape);
    s.escDown = true;
  };
  s.Key(Qt::Key_F11);
  EXPECT_TRUE(sent);
  // Events still waiting are handled first; a late reaction to the Esc would otherwise come after
  // the check and go unnoticed.
  QApplication::processEvents();
  EXPECT_TRUE(Show.ShowActive) << "the show and its edited script stay";
  EXPECT_TRUE(s.Messages().contains(QStringLiteral("Prozess abgebrochen !")));
  EXPECT_FALSE(MathPage.MathRunActive);
}

TEST(MathPage, ReleaseOfTheEscThatStoppedTheRunDoesNotEndTheShow) {
  MathPageScope s;
  s.ShowMathPage({"begin", "a = 1", "a = 2", "end."});
  bool pressed = false;
  // Here only the press falls into the run. The release is sent after F11 has returned, when the
  // run is over and the page could mistake it for an Esc of its own.
  s.onEscQuery = [&] {
    if (pressed) return;
    pressed = true;
    QTest::keyPress(Form1->RichEdit2, Qt::Key_Escape);
    s.escDown = true;
  };
  s.Key(Qt::Key_F11);
  ASSERT_TRUE(pressed);
  QTest::keyRelease(Form1->RichEdit2, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(Show.ShowActive);
  // A later Esc on the page ends the show as always.
  s.escDown = false;
  s.Key(Qt::Key_Escape);
  EXPECT_FALSE(Show.ShowActive);
}

TEST(MathPage, F3RemovesTheResultLinesAndF4ShowsTheGraphic) {
  MathPageScope s;
  // The result line is part of the text from the start, so F3 is tested without a run. The page is
  // also made read-only, and F3 has to work regardless and lift that state.
  s.ShowMathPage({"// Anfang", "GGT(12,18)", "    z = 6"});
  Form1->RichEdit2->SetReadOnly(true);
  s.Key(Qt::Key_F3);
  EXPECT_EQ(PageLines(), QStringList({"// Anfang", "GGT(12,18)"}));
  EXPECT_FALSE(Form1->RichEdit2->ReadOnly());
  EXPECT_TRUE(Form1->Panel7->isHidden());
  s.Key(Qt::Key_F4);
  EXPECT_TRUE(MathPage.MathGraphicShown);
  EXPECT_FALSE(Form1->Panel7->isHidden());
  // F4 toggles: the second press hides the panel that the first one showed.
  s.Key(Qt::Key_F4);
  EXPECT_TRUE(Form1->Panel7->isHidden());
}

TEST(MathPage, F7SavesAndF8LoadsAScript) {
  MathPageScope s;
  s.ShowMathPage({"begin", "a = 5", "end."});
  const QString file = platform::files::JoinPath(s.folder, QStringLiteral("mein.txt"));
  s.dialogs().files.push_back(file);
  s.Key(Qt::Key_F7);
  // The save dialog is looked up by its kind, so the test does not depend on its place among the
  // recorded dialogs.
  const auto save = std::find_if(s.dialogs().records.begin(), s.dialogs().records.end(),
                                 [](const auto& r) { return r.kind == QStringLiteral("save"); });
  ASSERT_NE(save, s.dialogs().records.end());
  EXPECT_TRUE(testsupport::ReadFile(file).contains("a = 5"));
  EXPECT_FALSE(Show.KeepAskMode);
  EXPECT_FALSE(Form1->RichEdit2->ReadOnly());

  // A second file with different content is loaded, so that text left over from the saved script
  // cannot pass for a successful load.
  const QString other = platform::files::JoinPath(s.folder, QStringLiteral("anders.txt"));
  testsupport::WriteFile(other, "begin\r\nKOR(5,1)\r\nend.\r\n");
  s.dialogs().files.push_back(other);
  s.Key(Qt::Key_F8);
  EXPECT_EQ(PageLines(), QStringList({"begin", "KOR(5,1)", "end."}));
  EXPECT_EQ(Form1->RichEdit2->FontSize(), 12);
  EXPECT_TRUE(Form1->RichEdit2->FontStyle().bold);
  EXPECT_FALSE(Show.KeepAskMode);
}

namespace {

// The script dialogs answering the point inputs from a list.
class PointAnswers : public tedit_u::ScriptDialogPort {
 public:
  explicit PointAnswers(QStringList answers) : answers_(std::move(answers)) {
    // The port is a global raw pointer. The earlier one is kept and put back by the destructor,
    // because a run after this object's end would otherwise call into freed memory; copying is
    // disabled for the same reason.
    previous_ = tedit_u::Inputs.Port;
    tedit_u::Inputs.Port = this;
  }
  ~PointAnswers() override { tedit_u::Inputs.Port = previous_; }
  PointAnswers(const PointAnswers&) = delete;
  PointAnswers& operator=(const PointAnswers&) = delete;
  void EscMessage(const QString&) override {}
  bool InputBox(const QString&, const QString&, QString&) override { return false; }
  // Answers are handed out in the order of the questions, and the name of each requested point is
  // noted. Once the list is used up, further questions get an empty string.
  QString EnterData(const tedit_u::GridRequest& r) override {
    asked << r.PointName;
    return answers_.isEmpty() ? QString() : answers_.takeFirst();
  }
  int Select(const tedit_u::SelectRequest&) override { return -1; }
  bool EscPressed() override { return false; }
  void ClearGraphic() override {}
  QStringList asked;

 private:
  QStringList answers_;
  tedit_u::ScriptDialogPort* previous_ = nullptr;
};

}  // namespace

TEST(MathPage, SampleScriptAsksThreePointsAndConstructsTheInscribedCircle) {
  MathPageScope s;
  s.ShowMathPage({"alt"});
  // Declared after the scope, so it is destroyed first and restores the port before the windows
  // go. The answers make A (0, 0), B (6, 0) and C (0, 8), with the radius (6 + 8 - 10) / 2 = 2.
  PointAnswers points({"0/0", "6/0", "0/8"});
  s.Key(Qt::Key_F11, Qt::ShiftModifier);
  Form1->RichEdit2->SetCaretPos(0, 0);
  // Shift+F11 above only loaded the sample; this plain F11 runs it and asks for the points.
  s.Key(Qt::Key_F11);
  EXPECT_EQ(points.asked, QStringList({"A", "B", "C"}));
  QStringList trimmed;
  // Result lines can be indented, so they are compared without their surrounding blanks.
  for (const QString& l : PageLines()) trimmed << platform::text::Trim(l);
  // The right triangle 6, 8, 10 has the inscribed circle about (2, 2) with r = 2.
  EXPECT_TRUE(trimmed.contains(QStringLiteral("r = 2.00"))) << trimmed.join('|').toStdString();
  EXPECT_TRUE(trimmed.join('|').contains(QStringLiteral("I(2.00,2.00)")))
      << trimmed.join('|').toStdString();
  EXPECT_TRUE(Show.ShowActive);
}

TEST(MathPage, F9LoadsTheBuiltInDemoScript) {
  MathPageScope s;
  // No replacement source is set here, so this reads the script built into the program, under the
  // number that answer 30 leads to.
  const std::optional<QByteArray> demo = tedit_u::ScriptResource(1030);
  ASSERT_TRUE(demo) << "the program carries demo 30";
  s.ShowMathPage({"alt"});
  s.dialogs().inputs.push_back(QStringLiteral("30"));
  s.Key(Qt::Key_F9);
  EXPECT_TRUE(s.Messages().isEmpty());
  QStringList expected = platform::text::FromCp1252(*demo).split(QStringLiteral("\r\n"));
  // The expected text loses its trailing blank lines by the same rule as in PageLines; otherwise
  // the two lists could differ in length only.
  while (!expected.isEmpty() && platform::text::Trim(expected.last()).isEmpty())
    expected.removeLast();
  EXPECT_EQ(PageLines(), expected);
  EXPECT_TRUE(Form1->RichEdit2->PlainText());
  EXPECT_EQ(Form1->RichEdit2->FontSize(), 12);
}

TEST(MathPage, HiddenTextPageGivesTheKeysBack) {
  MathPageScope s;
  s.ShowMathPage({"a = 1"});
  ASSERT_TRUE(Page.MathPageKeysActive);
  HideTextPage();
  EXPECT_FALSE(Page.MathPageKeysActive) << "F1 .. F11 open the window's boxes again";
}
