// The program block connects the player's question scripts to the run loop on the editor's
// script text, and hands the player's flags to the run.
#include "app/program.h"
#include "formula/mparse_u.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_runloop.h"
#include "mathscript/tedit_u.h"
#include "platform/testing/fake_dialogs.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_askmode.h"
#include "player/korvelan_u_show.h"

#include <gtest/gtest.h>

// Runs the same editor script twice through the connected RunQuestionScript and compares the
// formula texts it returns. With q set to 3 and AutoRunPageScript on, the value survives into the
// run and x^<q> becomes x^3; with the flag off it is cleared first, giving x^0.
TEST(QuestionScript, RunsTheEditorsTextAndReturnsTheFormulaTexts) {
  platform::dialogs::FakeDialogsScope dialogs;
  program::ResetAllUnits();
  program::CreateWindows();
  ASSERT_TRUE(korvelan_u::RunQuestionScript);
  // The hook answers that no watched key is down, so the keyboard's real state cannot affect the
  // run.
  tedit_u::RunHooks.KeyDown = [](platform::keys::WatchedKey) { return false; };
  Form2->RichEdit1->SetText(QStringLiteral("setfun1(x^<q>)\r\nsetfun2(2*x)\r\nend."));
  Form2->RichEdit1->SetSelStart(0);
  mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf('Q'))] = 3;
  korvelan_u::Show.AutoRunPageScript = true;
  korvelan_u::ScriptRunResult r = korvelan_u::RunQuestionScript();
  EXPECT_EQ(r.FunTex1, QStringLiteral("x^3")) << "the prepared variables were kept";
  EXPECT_EQ(r.FunTex2, QStringLiteral("2*x"));
  korvelan_u::Show.AutoRunPageScript = false;
  Form2->RichEdit1->SetSelStart(0);
  r = korvelan_u::RunQuestionScript();
  EXPECT_EQ(r.FunTex1, QStringLiteral("x^0")) << "without the flag the run clears a..z";
  EXPECT_FALSE(tedit_u::Run.ScriptRunning);
  program::DestroyWindows();
  // These globals outlast the windows, so they are emptied for later tests.
  tedit_u::RunHooks = {};
  tedit_u::RunLoop = {};
  program::ResetAllUnits();
}
