// The script text over the editor's rich edit: the interpreter's lines are its paragraphs, result
// lines become paragraphs below their line, COMPRESS works on it, and the editor window installs
// its RichEdit1 as the script text at creation.
#include "app/program.h"
#include "formula/mparse_u.h"
#include "formula/zunkal_u.h"
#include "mathscript/core/tedit_u_compress.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_runloop.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_dialogboxes.h"
#include "mathscript/tedit_u_richscript.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "platform/testing/fake_dialogs.h"
#include "player/korvelan_u.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>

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

// A script text whose edit is destroyed reads as an empty text and changes nothing.
TEST_F(RichScriptTest, ADestroyedEditIsAnEmptyText) {
  auto edit = std::make_unique<platform::RichEdit>();
  edit->SetText(QStringLiteral("a = 1\r\nb = 2"));
  tedit_u::RichEditScriptText text(edit.get());
  text.SetLine(1, QStringLiteral("b = 3"));
  const tedit_u::ScriptText::LineChange last = *text.LastLineChange();
  ASSERT_NE(text.StoredLine(1), nullptr);
  EXPECT_EQ(*text.StoredLine(1), QStringLiteral("b = 3"));
  edit.reset();
  EXPECT_EQ(text.Count(), 0);
  EXPECT_EQ(text.Line(0), QString());
  EXPECT_EQ(text.StoredLine(0), nullptr);
  EXPECT_FALSE(text.ChangeCount().has_value());
  text.SetLine(0, QStringLiteral("x"));
  text.SetCaretLine(0);
  EXPECT_EQ(text.LastLineChange()->after, last.after) << "no line was set";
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

// A whole run on the rich edit, and the same script on a plain line list.
class RichRunTest : public RichScriptTest {
 protected:
  RichRunTest() {
    tedit_u::RunLoop = {};
    tedit_u::RunHooks = {};
    tedit_u::RunHooks.KeyDown = [](platform::keys::WatchedKey) { return false; };
  }
  ~RichRunTest() override {
    tedit_u::RunLoop = {};
    tedit_u::RunHooks = {};
  }
  static void RunFromTop(tedit_u::ScriptText& text) {
    tedit_u::ScriptTextScope scope(text);
    text.SetCaretLine(0);
    tedit_u::RunScript(1);
  }
  static QStringList RunOnLineList(const QStringList& lines) {
    tedit_u::LineListText text(lines);
    RunFromTop(text);
    return text.Lines();
  }
};

// The runs of equal character format of one paragraph: text, bold, italic and colour.
QStringList Runs(const QTextBlock& b) {
  QStringList out;
  QString last;
  for (auto it = b.begin(); !it.atEnd(); ++it) {
    const QTextCharFormat f = it.fragment().charFormat();
    const QString attrs =
        QStringLiteral("|b%1 i%2 %3")
            .arg(f.fontWeight() >= QFont::DemiBold)
            .arg(f.fontItalic())
            .arg(f.foreground().style() == Qt::NoBrush ? QStringLiteral("-")
                                                       : f.foreground().color().name());
    if (attrs == last)
      out.last().insert(out.last().indexOf(QLatin1Char('|')), it.fragment().text());
    else
      out << it.fragment().text() + attrs;
    last = attrs;
  }
  return out;
}

void Format(platform::RichEdit& edit, int line, int from, int length, const QTextCharFormat& f) {
  QTextCursor c(edit.document()->findBlockByNumber(line));
  c.setPosition(c.position() + from);
  c.setPosition(c.position() + length, QTextCursor::KeepAnchor);
  c.mergeCharFormat(f);
}

// A rewritten result line keeps the text it shares with the old one in its formats; new
// characters take the format of the character before them.
TEST_F(RichRunTest, ARunLeavesTheLineListsTextAndTheFormatsOfTheRewrittenParts) {
  const QStringList script = {"a = 0", "_loop", "a = a+1 = 7.00", "ifls(a,30,loop)", "end."};
  platform::RichEdit edit;
  edit.SetText(script.join("\r\n"));
  QTextCharFormat bold, green, red;
  bold.setFontWeight(QFont::Bold);
  green.setFontItalic(true);
  green.setForeground(QColor(0, 128, 0));
  red.setForeground(QColor(200, 0, 0));
  Format(edit, 2, 0, 10, bold);   // "a = a+1 = "
  Format(edit, 2, 10, 4, green);  // "7.00"
  Format(edit, 4, 0, 4, red);     // "end."
  tedit_u::RichEditScriptText text(&edit);
  RunFromTop(text);
  EXPECT_EQ(edit.Lines(), RunOnLineList(script));
  EXPECT_EQ(edit.Line(2), "a = a+1 = 30.00");
  QTextDocument* doc = edit.document();
  EXPECT_EQ(Runs(doc->findBlockByNumber(2)),
            QStringList({"a = a+1 = 30|b1 i0 -", ".00|b0 i1 #008000"}))
      << "the new digits take the format before them, the shared end keeps its own";
  EXPECT_EQ(Runs(doc->findBlockByNumber(4)), QStringList({"end.|b0 i0 #c80000"}));
  EXPECT_EQ(Runs(doc->findBlockByNumber(1)), QStringList({"_loop|b0 i0 -"}));
  EXPECT_FALSE(tedit_u::Run.ScriptError);
}

TEST_F(RichRunTest, AResultLineBehindALastLineTakesItsFormat) {
  const QStringList script = {"a = 0", "_l", "a = a+1", "ifls(a,12,l)", "end."};
  platform::RichEdit edit;
  edit.SetText(script.join("\r\n"));
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  Format(edit, 2, 0, 7, bold);
  tedit_u::RichEditScriptText text(&edit);
  RunFromTop(text);
  EXPECT_EQ(edit.Lines(), RunOnLineList(script));
  EXPECT_EQ(Runs(edit.document()->findBlockByNumber(2)), QStringList({"a = a+1 = 12.00|b1 i0 -"}));
}

// The user types between two runs: the second run reads the typed lines and finds the label
// where it now stands.
TEST_F(RichRunTest, TypingBetweenRunsIsSeenByTheNextRun) {
  platform::RichEdit edit;
  edit.SetText("a = 0\r\n_loop\r\na = a+1\r\nifls(a,3,loop)\r\nend.");
  tedit_u::RichEditScriptText text(&edit);
  RunFromTop(text);
  ASSERT_EQ(edit.Line(2), "a = a+1 = 3.00");
  const tedit_u::ScriptText::LineChange last = *text.LastLineChange();
  EXPECT_EQ(last.line, 2);
  EXPECT_EQ(last.after, *text.ChangeCount()) << "the run's last change was that line";
  // "ifls(a,3,loop)" becomes "ifls(a,5,loop)", and a new line comes before the label.
  edit.SetCaretPos(3, 8);
  QTest::keyClick(&edit, Qt::Key_Backspace);
  QTest::keyClicks(&edit, "5");
  EXPECT_NE(*text.ChangeCount(), last.after) << "typing is a change of the text";
  edit.SetCaretPos(1, 0);
  QTest::keyClicks(&edit, "b = 7");
  QTest::keyClick(&edit, Qt::Key_Return);
  ASSERT_EQ(edit.Lines(),
            QStringList({"a = 0", "b = 7", "_loop", "a = a+1 = 3.00", "ifls(a,5,loop)", "end."}));
  EXPECT_NE(text.LastLineChange()->after, *text.ChangeCount())
      << "the last line change does not stand for the typing";
  RunFromTop(text);
  EXPECT_EQ(edit.Lines(),
            QStringList({"a = 0", "b = 7", "_loop", "a = a+1 = 5.00", "ifls(a,5,loop)", "end."}));
  EXPECT_EQ(mparse_u::ScriptVariables[2], 7);
  EXPECT_EQ(text.LastLineChange()->line, 3);
}

// Changes made past the script text (another window's, an undo) are seen by its lines and
// its change count.
TEST_F(RichRunTest, ChangesPastTheScriptTextAreSeen) {
  platform::RichEdit edit;
  edit.SetText("x = 1\r\ny = 2");
  tedit_u::RichEditScriptText text(&edit);
  text.SetLine(0, "x = 10");
  const tedit_u::ScriptText::LineChange set = *text.LastLineChange();
  EXPECT_EQ(set.line, 0);
  EXPECT_NE(set.before, set.after);
  EXPECT_EQ(set.after, *text.ChangeCount());
  edit.document()->undo();
  EXPECT_EQ(text.Line(0), "x = 1") << "an undo of the replacement";
  EXPECT_NE(*text.ChangeCount(), set.after);
  QTextCursor c(edit.document());
  c.movePosition(QTextCursor::End);
  c.insertText("0");
  EXPECT_EQ(text.Line(1), "y = 20");
  EXPECT_EQ(text.Count(), 2);
  text.SetLine(1, "y = 3");
  EXPECT_EQ(edit.Lines(), QStringList({"x = 1", "y = 3"}));
  EXPECT_EQ(text.LastLineChange()->after, *text.ChangeCount());
}

// While a run is active a rewritten line waits in the line model: its stored text, the change
// count and the last-line-change report have it at once, the document at the next flush. A line
// that is not there changes neither the writes nor the report.
TEST_F(RichRunTest, ALineSetInARunIsReadAtOnceAndWrittenAtTheFlush) {
  platform::RichEdit edit;
  edit.SetText("a = 0\r\nb = a+1");
  tedit_u::RichEditScriptText text(&edit);
  const auto writes = [&edit] { return edit.LineModel().Deferral(); };
  tedit_u::RunLoop.RunActive = true;
  const quint64 start = *text.ChangeCount();
  text.SetLine(1, "b = a+1 = 1.00");
  EXPECT_EQ(writes(), platform::richtext::LineWrites::Deferred);
  ASSERT_NE(text.StoredLine(1), nullptr);
  EXPECT_EQ(*text.StoredLine(1), "b = a+1 = 1.00");
  EXPECT_EQ(text.Line(1), "b = a+1 = 1.00");
  EXPECT_EQ(edit.document()->findBlockByNumber(1).text(), "b = a+1") << "not written yet";
  tedit_u::ScriptText::LineChange last = *text.LastLineChange();
  EXPECT_EQ(last.line, 1);
  EXPECT_EQ(last.before, start);
  EXPECT_EQ(last.after, *text.ChangeCount());
  EXPECT_NE(last.after, start);
  text.SetLine(1, "b = a+1 = 2.00");
  last = *text.LastLineChange();
  EXPECT_EQ(*text.StoredLine(1), "b = a+1 = 2.00");
  EXPECT_EQ(last.after, *text.ChangeCount());
  tedit_u::RunLoop.RunActive = false;
  text.SetLine(2, "c = 1");
  EXPECT_EQ(writes(), platform::richtext::LineWrites::Deferred) << "no line 2: writes as they were";
  EXPECT_EQ(text.LastLineChange()->after, last.after) << "and no report";
  EXPECT_EQ(edit.document()->findBlockByNumber(1).text(), "b = a+1");
  const quint64 now = *text.ChangeCount();
  text.SetLine(0, "a = 0");
  EXPECT_EQ(writes(), platform::richtext::LineWrites::Immediate);
  EXPECT_EQ(edit.document()->findBlockByNumber(1).text(), "b = a+1 = 2.00")
      << "the end of the deferral writes what waits";
  EXPECT_EQ(*text.ChangeCount(), now) << "the written line was counted when it was set";
  EXPECT_EQ(text.LastLineChange()->line, 0);
  EXPECT_EQ(text.LastLineChange()->before, text.LastLineChange()->after) << "the same text";
  // Typing in a run's pause: the event pump writes the waiting line before it delivers the key,
  // and the typing is a change the report does not stand for.
  tedit_u::RunLoop.RunActive = true;
  edit.SetCaretPos(1, 0);
  text.SetLine(0, "a = 5");
  const quint64 set = *text.ChangeCount();
  platform::richtext::TextLines::FlushAllPending();
  EXPECT_EQ(edit.document()->findBlockByNumber(0).text(), "a = 5");
  EXPECT_EQ(*text.ChangeCount(), set);
  QTest::keyClicks(&edit, "x");
  EXPECT_EQ(edit.Lines(), QStringList({"a = 5", "xb = a+1 = 2.00"}));
  ASSERT_NE(text.StoredLine(1), nullptr);
  EXPECT_EQ(*text.StoredLine(1), "xb = a+1 = 2.00");
  EXPECT_NE(*text.ChangeCount(), set);
  EXPECT_NE(text.LastLineChange()->after, *text.ChangeCount());
  tedit_u::RunLoop.RunActive = false;
}

// Part of a line replaced through the script text: in a run it waits in the line model like a
// set line and is reported as the last line change; outside a run it is written at once.
TEST_F(RichRunTest, APartOfALineReplacedWaitsInARunAndIsReported) {
  platform::RichEdit edit;
  edit.SetText("a = 0\r\nb = a+1 = 1.00");
  tedit_u::RichEditScriptText text(&edit);
  tedit_u::RunLoop.RunActive = true;
  text.ReplaceInLine(1, 10, 4, u"2.00");  // the first of the run switches the writes
  EXPECT_EQ(edit.LineModel().Deferral(), platform::richtext::LineWrites::Deferred);
  for (const char16_t* value : {u"3.00", u"10.00", u"9.50"}) {
    const quint64 before = *text.ChangeCount();
    text.ReplaceInLine(1, 10, text.Line(1).size() - 10, value);
    const tedit_u::ScriptText::LineChange last = *text.LastLineChange();
    EXPECT_EQ(last.line, 1);
    EXPECT_EQ(last.before, before);
    EXPECT_EQ(last.after, *text.ChangeCount());
    EXPECT_NE(last.after, before);
  }
  EXPECT_EQ(*text.StoredLine(1), "b = a+1 = 9.50");
  EXPECT_EQ(edit.document()->findBlockByNumber(1).text(), "b = a+1 = 1.00") << "not written yet";
  const tedit_u::ScriptText::LineChange last = *text.LastLineChange();
  text.ReplaceInLine(1, 20, 1, u"x");
  text.ReplaceInLine(5, 0, 0, u"x");
  EXPECT_EQ(text.LastLineChange()->after, last.after) << "nothing replaced, nothing reported";
  tedit_u::RunLoop.RunActive = false;
  text.ReplaceInLine(0, 4, 1, u"5");
  EXPECT_EQ(edit.LineModel().Deferral(), platform::richtext::LineWrites::Immediate);
  EXPECT_EQ(edit.Lines(), QStringList({"a = 5", "b = a+1 = 9.50"}));
  EXPECT_EQ(edit.document()->findBlockByNumber(0).text(), "a = 5");
  EXPECT_EQ(text.LastLineChange()->line, 0);
  EXPECT_EQ(text.LastLineChange()->after, *text.ChangeCount());
}

}  // namespace
