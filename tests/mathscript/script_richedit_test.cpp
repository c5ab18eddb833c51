// The script text over the editor's rich edit: the interpreter's lines are its paragraphs, result
// lines become paragraphs below their line, COMPRESS works on it, and the editor window installs
// its RichEdit1 as the script text at creation.
#include "app/program.h"
#include "formula/mparse_u.h"
#include "formula/zunkal_u.h"
#include "mathscript/core/tedit_u_compress.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_dialogboxes.h"
#include "mathscript/tedit_u_richscript.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "platform/testing/fake_dialogs.h"
#include "player/korvelan_u.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class RichScriptTest : public ::testing::Test {
 protected:
  RichScriptTest() {
    mparse_u::ResetUnit();
    tedit_u::Run = {};
    zunkal_u::Format.Decimals = 2;
    zunkal_u::Format.NumWidth = 12;
  }
  ~RichScriptTest() override {
    tedit_u::Script.Text = nullptr;
    tedit_u::Boxes = {};
    zunkal_u::Format.NumWidth = 10;
  }
  platform::dialogs::FakeDialogsScope dialogs_;
};

TEST_F(RichScriptTest, LinesAreTheParagraphs) {
  platform::RichEdit edit;
  edit.SetText(QStringLiteral("b = 3\r\na = 2*b\r\nGGT(12,18)\r\nKOR(10,1)\r\n"));
  tedit_u::RichEditScriptText text(&edit);
  EXPECT_EQ(text.Count(), 4) << "a final line break starts no line";
  tedit_u::ScriptTextScope scope(text);
  for (int i = 0; i < 3; ++i) tedit_u::ExecuteScriptLine(i, edit.Line(i));
  EXPECT_EQ(edit.Lines(),
            QStringList({"b = 3", "a = 2*b = 6.00", "GGT(12,18)", "    z = 6", "KOR(10,1)"}));
  EXPECT_EQ(edit.Text(),
            QStringLiteral("b = 3\r\na = 2*b = 6.00\r\nGGT(12,18)\r\n    z = 6\r\nKOR(10,1)\r\n"));
  tedit_u::CompressScript(text, 0, tedit_u::BlankRuns::Keep);
  EXPECT_EQ(edit.Lines(), QStringList({"", "GGT(12,18)", "", "KOR(10,1)"}));
  EXPECT_EQ(edit.CaretLine(), 0);
}

TEST_F(RichScriptTest, ResultBelowTheLastLine) {
  platform::RichEdit edit;
  edit.SetText(QStringLiteral("ABS(-3)"));
  tedit_u::RichEditScriptText text(&edit);
  tedit_u::ScriptTextScope scope(text);
  tedit_u::ExecuteScriptLine(0, edit.Line(0));
  EXPECT_EQ(edit.Lines(), QStringList({"ABS(-3)", "    z = 3.00"}));
  EXPECT_EQ(text.Line(7), QString()) << "past the end reads as empty";
  text.SetLine(7, QStringLiteral("x"));
  text.DeleteLine(7);
  text.InsertLine(9, QStringLiteral("x"));
  EXPECT_EQ(edit.LinesCount(), 2) << "out of range changes nothing";
}

TEST_F(RichScriptTest, TheEditorInstallsItsRichEdit) {
  auto edit = std::make_unique<platform::RichEdit>();
  edit->SetText(QStringLiteral("a = 5"));
  tedit_u::UseScriptEditor(edit.get());
  ASSERT_NE(tedit_u::Script.Text, nullptr);
  tedit_u::ExecuteScriptLine(0, edit->Line(0));
  EXPECT_EQ(mparse_u::ScriptVariables[1], 5);
  edit.reset();
  EXPECT_EQ(tedit_u::Script.Text, nullptr) << "a destroyed editor is no script text";
}

TEST_F(RichScriptTest, ReplaceAllInEdit) {
  platform::RichEdit edit;
  edit.SetText(QStringLiteral("ab Ab\r\nab"));
  EXPECT_EQ(tedit_u::ReplaceAllInEdit(&edit, QStringLiteral("ab"), QStringLiteral("abab"),
                                      tedit_u::LetterCase::Ignore),
            3);
  EXPECT_EQ(edit.Text(), QStringLiteral("abab abab\r\nabab")) << "goes on behind the new text";
  EXPECT_EQ(tedit_u::ReplaceAllInEdit(&edit, QStringLiteral("AB"), QStringLiteral("x"),
                                      tedit_u::LetterCase::Match),
            0);
}

TEST_F(RichScriptTest, TheCoresBoxesGoToTheSystemDialogs) {
  dialogs_->inputs.push_back(QStringLiteral("antwort"));
  tedit_u::ScriptMessage(QStringLiteral("vorher"));
  EXPECT_TRUE(dialogs_->records.empty()) << "no boxes installed: nothing shows";
  EXPECT_EQ(tedit_u::ScriptInput(QStringLiteral("T"), QStringLiteral("P"), QStringLiteral("d")),
            QStringLiteral("d"));
  tedit_u::UseSystemDialogs();
  tedit_u::ScriptMessage(QStringLiteral(" Auswertungsfehler ! "));
  EXPECT_EQ(tedit_u::ScriptInput(QStringLiteral("T"), QStringLiteral("P"), QStringLiteral("d")),
            QStringLiteral("antwort"));
  EXPECT_EQ(dialogs_->Texts(), QStringList({" Auswertungsfehler ! ", "P"}));
}

// The editor window's creation makes its RichEdit1 the script text and routes the core's boxes
// to the system's dialogs.
TEST(EditorScriptText, TheEditorWindowRunsLinesOnItsRichEdit) {
  platform::screen::SetOverride({1280, 1024, 96});
  program::ResetAllUnits();
  platform::dialogs::FakeDialogsScope dialogs;
  Form1 = new TForm1();
  Form1->RunFormCreate();
  Form2 = new TForm2();
  Form2->RunFormCreate();
  zunkal_u::Format = {2, 12};
  Form2->RichEdit1->SetText(QStringLiteral("b = 4\r\na = b/8\r\nABS(-b)\r\nABC(1)"));
  for (int i = 0; i < Form2->RichEdit1->LinesCount(); ++i)  // results too, as a run does
    tedit_u::ExecuteScriptLine(i, platform::text::Trim(Form2->RichEdit1->Line(i)));
  EXPECT_EQ(Form2->RichEdit1->Lines(),
            QStringList({"b = 4", "a = b/8 = 0.50", "ABS(-b)", "    z = 4.00", "ABC(1)"}));
  EXPECT_EQ(dialogs->Texts(), QStringList{" Auswertungsfehler ! "}) << "ABC is no command";
  delete Form2;
  Form2 = nullptr;
  EXPECT_EQ(tedit_u::Script.Text, nullptr);
  delete Form1;
  Form1 = nullptr;
  tedit_u::Boxes = {};
  zunkal_u::Format = {};
  platform::screen::ClearOverride();
}

}  // namespace
