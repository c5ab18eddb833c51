// Whole scripts run on the editor's rich edit: result lines replaced in place, pauses through
// the system's boxes, and the entry point that hands the formula texts to the player.
#include "app/program.h"
#include "formula/mparse_u.h"
#include "formula/zunkal_u.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_runloop.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_richscript.h"
#include "mathscript/tedit_u_runscript.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "platform/testing/fake_dialogs.h"
#include "player/korvelan_u.h"

#include <gtest/gtest.h>

namespace {

// Runs whole scripts on a real rich edit, with the message boxes faked and no key ever held, so
// that the state of the keyboard cannot stop a run. Tests set other hooks where they need them;
// the destructor drops these, as some refer to local variables of the test body. The class is in
// an unnamed namespace, but the tests further down can still use it because they are in the same
// source file.
class RunRichEditTest : public ::testing::Test {
 protected:
  RunRichEditTest() {
    platform::screen::SetOverride({1280, 1024, 96});
    program::ResetAllUnits();
    Form1 = new TForm1();
    Form1->RunFormCreate();
    Form2 = new TForm2();
    Form2->RunFormCreate();
    tedit_u::RunHooks.KeyDown = [](platform::keys::WatchedKey) { return false; };
  }
  ~RunRichEditTest() override {
    tedit_u::RunHooks = {};
    tedit_u::RunLoop = {};
    tedit_u::Run = {};
    delete Form2;
    Form2 = nullptr;
    delete Form1;
    Form1 = nullptr;
    zunkal_u::Format.NumWidth = 10;
    platform::screen::ClearOverride();
  }
  platform::dialogs::FakeDialogsScope dialogs_;
};

// The first pass gives a = 1 and writes "= 1.00" behind the statement; ifle jumps back because 1
// <= 1. The second pass must evaluate a+1 again in spite of the result behind it, and replace that
// result by "= 2.00" instead of adding to it. Then 2 <= 1 fails and the pause is reached.
TEST_F(RunRichEditTest, LoopOnRichEdit1ReplacesItsResultLine) {
  Form2->RichEdit1->SetText(QStringLiteral(
      "a = 0\r\n_loop\r\na = a+1\r\nifle(a,1,loop)\r\npause(Wert: <a>)\r\nend.\r\n"));
  Form2->RichEdit1->SetSelStart(0);
  tedit_u::RunFormScript();
  EXPECT_EQ(Form2->RichEdit1->Line(2), QStringLiteral("a = a+1 = 2.00"));
  EXPECT_EQ(Form2->RichEdit1->LinesCount(), 6) << "no line added by the second pass";
  EXPECT_EQ(dialogs_.fake().Texts(), QStringList{QStringLiteral("Wert: 2")})
      << "the pause went through the system's boxes";
  // Lines count from 0, so this is the "end." line; the line break after it does not count as a
  // seventh line.
  EXPECT_EQ(Form2->RichEdit1->CaretLine(), 5);
  EXPECT_FALSE(tedit_u::Run.ScriptRunning);
}

// fun1by builds the new first text from both: the second in brackets, times the root of 1 plus the
// square of the first. With x^2 and 2*x this gives (2*x)*sqrt(1+(x^2)^2), while the second text
// stays as it was.
TEST_F(RunRichEditTest, RunFormScriptHandsBackTheFormulaTexts) {
  Form2->RichEdit1->SetText(QStringLiteral("setfun1(x^2)\r\nsetfun2(2*x)\r\nfun1by\r\nend."));
  Form2->RichEdit1->SetSelStart(0);
  const tedit_u::FormScriptResult r = tedit_u::RunFormScript();
  EXPECT_EQ(r.FunTex1, QStringLiteral("(2*x)*sqrt(1+(x^2)^2)"));
  EXPECT_EQ(r.FunTex2, QStringLiteral("2*x"));
}

TEST_F(RunRichEditTest, ABoxSeesTheCaretOnItsLineAndTheRunSeesChangesMadeMeanwhile) {
  Form2->RichEdit1->SetText(QStringLiteral("a = 1\r\nb = 2\r\npause(x)\r\nc = 3\r\nend."));
  Form2->RichEdit1->SetSelStart(0);
  int caretInBox = -1;
  tedit_u::RunHooks.ShowEscMessage = [&](const QString&) {
    caretInBox = Form2->RichEdit1->CaretLine();
    // Changed through the edit itself, as another window would.
    Form2->RichEdit1->SetLine(3, QStringLiteral("PAG(0)"));
  };
  tedit_u::RunFormScript();
  EXPECT_EQ(caretInBox, 2) << "the caret stands on the pause line while its box is shown";
  EXPECT_TRUE(tedit_u::Run.ScriptHasPages) << "the mark written during the box is seen";
  EXPECT_EQ(Form2->RichEdit1->CaretLine(), 4) << "the caret ends on the end. line";
}

}  // namespace

TEST_F(RunRichEditTest, APauseSeesTheRewrittenLinesInTheDocumentItself) {
  Form2->RichEdit1->SetText(
      QStringLiteral("a = 0\r\n_loop\r\na = a+1\r\nifls(a,3,loop)\r\npause(x)\r\nend."));
  Form2->RichEdit1->SetSelStart(0);
  QString inBox;
  tedit_u::RunHooks.ShowEscMessage = [&](const QString&) {
    // Reads Qt's own document instead of the edit's Line(), to show that the loop's results have
    // really been written there by the time a box opens. ifls jumps while a < 3, so the third pass
    // is the last and leaves 3.00.
    inBox = Form2->RichEdit1->document()->findBlockByNumber(2).text();
  };
  tedit_u::RunFormScript();
  EXPECT_EQ(inBox, QStringLiteral("a = a+1 = 3.00"));
  EXPECT_EQ(Form2->RichEdit1->document()->findBlockByNumber(2).text(),
            QStringLiteral("a = a+1 = 3.00"));
}

TEST_F(RunRichEditTest, EscDuringALoopLeavesTheDocumentWritten) {
  Form2->RichEdit1->SetText(
      QStringLiteral("a = 0\r\n_loop\r\na = a+1\r\nifls(a,100000,loop)\r\nend."));
  Form2->RichEdit1->SetSelStart(0);
  // Counts just the polls for Esc, since the comparison before && skips the increment for other
  // keys. The first 40 report the key as up and each later one as down, which lets the loop run
  // for a while before it is stopped.
  int polls = 0;
  tedit_u::RunHooks.KeyDown = [&](platform::keys::WatchedKey k) {
    return k == platform::keys::WatchedKey::Esc && ++polls > 40;
  };
  tedit_u::RunFormScript();
  // How far the loop gets depends on how often it polls, so the test checks the start of the line
  // and that the end value was not reached, but no exact number.
  const QString model = Form2->RichEdit1->Line(2);
  EXPECT_TRUE(model.startsWith(QStringLiteral("a = a+1 = "))) << model.toStdString();
  EXPECT_NE(model, QStringLiteral("a = a+1 = 100000.00")) << "the run was stopped";
  EXPECT_EQ(Form2->RichEdit1->document()->findBlockByNumber(2).text(), model);
}
