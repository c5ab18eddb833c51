// The editor window's built-in content: the help text's pages, the demo scripts (each run
// through the run loop on the editor's text without a script error) and the font samples.
#include "app/program.h"
#include "formula/mparse_u.h"
#include "formula/zunkal_u.h"
#include "mathscript/core/tedit_u_compress.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_runloop.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_content.h"
#include "mathscript/tedit_u_runscript.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "tests/mathscript/editor_windows.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <deque>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using tedit_u::EditorContent;
using tedit_u::EditorContentText;

QStringList ContentLines(EditorContent which) {
  return platform::text::SplitLines(EditorContentText(which));
}

TEST(EditorContent, FilesAreCp1252WithCrLf) {
  for (const char* name : {"hilfe.txt", "demos.txt", "schriftproben.txt"}) {
    SCOPED_TRACE(name);
    QFile f(QStringLiteral(KORVELAN_SOURCE_DIR "/mathscript/content/") + QString::fromLatin1(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << "every line ends with CR LF";
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(platform::text::ToCp1252(platform::text::FromCp1252(bytes)), bytes);
  }
  EXPECT_TRUE(EditorContentText(EditorContent::HelpText).contains(QStringLiteral("Größe")) ||
              EditorContentText(EditorContent::HelpText).contains(QStringLiteral("größter")))
      << "umlauts decoded from cp1252";
}

TEST(EditorContent, HelpHasFifteenNumberedPages) {
  const QStringList lines = ContentLines(EditorContent::HelpText);
  QList<QStringList> pages{{}};
  for (const QString& line : lines) {
    if (platform::text::Trim(line) == QStringLiteral("."))
      pages.append(QStringList());
    else
      pages.last().append(line);
  }
  ASSERT_EQ(pages.size(), 15);
  for (int i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(i + 1);
    ASSERT_FALSE(pages[i].isEmpty());
    EXPECT_EQ(pages[i][0], QStringLiteral("- %1 -").arg(i + 1, 2, 10, QChar('0')));
    EXPECT_LE(pages[i].size(), 70) << "a page fits one printed page of 74 line heights";
    for (const QString& line : pages[i])
      EXPECT_FALSE(line.startsWith(QChar('.'))) << line.toStdString();
  }
}

TEST(EditorContent, HelpNamesEveryBuiltCommandAndControlWord) {
  const QString help = EditorContentText(EditorContent::HelpText);
  const char* words[] = {
      "KOR(",    "RAS(",    "CLR(",     "SCS(",    "SCR(",    "LPC(",     "PEN(",     "PFA(",
      "FIL(",    "PNT(",    "UMS(",     "KXY(",    "SRD(",    "SRK(",     "PFL(",     "ZUF(",
      "DEZ(",    "ROU(",    "CUT(",     "ZZF(",    "HZF(",    "MIN(",     "MAX(",     "ABS(",
      "KAL(",    "IND(",    "PAG(",     "MLD(",    "MOD(",    "KOM(",     "GAU(",     "GGT(",
      "KGV(",    "PFT(",    "PFZ(",     "DZN(",    "NZD(",    "DXY(",     "SXY(",     "LXY(",
      "WXY(",    "RXY(",    "QUA(",     "LG2(",    "LG3(",    "LG4(",     "LGS(",     "DET(",
      "EET(",    "GET(",    "ADD(",     "SUB(",    "MUL(",    "DIV(",     "POT(",     "WUR(",
      "POL(",    "BIN(",    "KPX(",     "VEK(",    "VSU(",    "VDI(",     "VFA(",     "VSK(",
      "VLE(",    "VWI(",    "VFL(",     "VEV(",    "VNV(",    "VPR(",     "VOL(",     "VGG(",
      "VEG(",    "VNG(",    "VNA(",     "pause(",  "select(", "invar(",   "input2(",  "input3(",
      "intex1(", "intex2(", "goto(",    "ifle",    "ifls",    "ifge",     "ifgr",     "ifeq",
      "ifne",    "ifrep",   "setrep",   "delrep",  "iferror", "seterror", "delerror", "exit",
      "wait(",   "end.",    "compress", "setfun1", "stofun1", "getfun1",  "zufun0",   "zufun1",
      "fun1q",   "fun1x",   "fun1m",    "fun1bo",  "fun1bx",  "fun1by"};
  for (const char* w : words) EXPECT_TRUE(help.contains(QString::fromLatin1(w))) << w;
}

// --- demo scripts -----------------------------------------------------------------------------

struct Demo {
  int begin = 0;  // line of "begin"
  QString title;  // the comment line after it
};

std::vector<Demo> FindDemos(const QStringList& lines) {
  std::vector<Demo> demos;
  for (int i = 0; i < lines.size(); ++i)
    if (lines[i] == QStringLiteral("begin")) demos.push_back({i, lines.value(i + 1)});
  return demos;
}

TEST(EditorContent, TwelveDemosSeparatedByDashes) {
  const QStringList lines = ContentLines(EditorContent::DemoScripts);
  const std::vector<Demo> demos = FindDemos(lines);
  ASSERT_EQ(demos.size(), 12u);
  const char* topics[] = {"Eingabe",  "Auswahlmenü",         "Rechteck",
                          "Umkreis",  "Einmaleins",          "Gleichschenklige Trapeze",
                          "Quader",   "Differenzenquotient", "Kurvendiskussion",
                          "Integral", "Vektorrechnung",      "Vektorprodukt"};
  for (int k = 0; k < 12; ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_TRUE(
        demos[size_t(k)].title.startsWith(QStringLiteral("// P%1 ").arg(k + 1, 2, 10, QChar('0'))))
        << demos[size_t(k)].title.toStdString();
    EXPECT_TRUE(demos[size_t(k)].title.contains(QString::fromUtf8(topics[k])));
    EXPECT_TRUE(lines.value(demos[size_t(k)].begin - 1).startsWith(QStringLiteral("-----")))
        << "a line of dashes before each script";
  }
}

TEST(EditorContent, DemoTitlesAndCommentsSurviveCompress) {
  const QStringList lines = ContentLines(EditorContent::DemoScripts);
  tedit_u::LineListText text(lines);
  tedit_u::CompressScript(text, 0, tedit_u::BlankRuns::Keep);
  QStringList before, after;
  for (const QString& l : lines)
    if (l.startsWith(QStringLiteral("//"))) before << l;
  for (const QString& l : text.Lines())
    if (l.startsWith(QStringLiteral("//"))) after << l;
  EXPECT_EQ(after, before) << "no comment holds a \"=\" that COMPRESS would empty";
  EXPECT_GT(before.size(), 12);
}

class DemoRunTest : public ::testing::Test {
 protected:
  DemoRunTest() {
    // The error flag is looked at before every line (the run clears it at its end).
    tedit_u::RunHooks.KeyDown = [this](platform::keys::WatchedKey) {
      if (tedit_u::Run.ScriptError && errorLine_ < 0) errorLine_ = tedit_u::RunLoop.Line;
      return false;
    };
    tedit_u::RunHooks.ScriptInputVars = [](const QString&) {
      mparse_u::ScriptVariables[mparse_u::VarIndexOf('A')] = 6;
      mparse_u::ScriptVariables[mparse_u::VarIndexOf('B')] = 4;
      return true;
    };
    tedit_u::RunHooks.ScriptSelect = [this](const QString&) {
      const int choice = choices_.empty() ? 0 : choices_.front();
      if (!choices_.empty()) choices_.pop_front();
      mparse_u::ScriptVariables[mparse_u::VarIndexOf('W')] = choice;
      return true;
    };
  }
  // Runs demo k (1-based) from its "begin" line; the pause texts.
  QStringList RunDemo(int k) {
    platform::RichEdit* text = Form2->RichEdit1;
    text->SetText(EditorContentText(EditorContent::DemoScripts));
    const std::vector<Demo> demos = FindDemos(text->Lines());
    EXPECT_EQ(demos.size(), 12u);
    if (demos.size() < size_t(k)) return {};
    text->SetSelStart(text->LineStart(demos[size_t(k - 1)].begin));
    dialogs_->records.clear();
    tedit_u::RunFormScript();
    // The run ended at this script's own "end." (the caret stands on it).
    const QStringList after = text->Lines();
    int end = demos[size_t(k - 1)].begin;
    while (end < after.size() && after[end] != QStringLiteral("end.")) ++end;
    EXPECT_EQ(text->CaretLine(), end) << "the run reached its own end line";
    EXPECT_FALSE(tedit_u::Run.ScriptRunning);
    return dialogs_->Texts(QStringLiteral("message")) + dialogs_->Texts(QStringLiteral("box"));
  }

  platform::dialogs::FakeDialogsScope dialogs_;
  EditorWindows windows_;
  std::deque<int> choices_;
  int errorLine_ = -1;
};

TEST_F(DemoRunTest, EachDemoRunsWithoutAScriptError) {
  for (int k = 1; k <= 12; ++k) {
    SCOPED_TRACE(k);
    errorLine_ = -1;
    choices_ = {1, 2, 3, 0};
    const QStringList shown = RunDemo(k);
    EXPECT_EQ(errorLine_, -1) << "the error flag was set before line " << errorLine_;
    EXPECT_FALSE(shown.isEmpty()) << "every demo shows its results in a pause";
    for (const QString& s : shown)
      EXPECT_FALSE(s.contains(QStringLiteral("Fehler"))) << s.toStdString();
  }
}

TEST_F(DemoRunTest, TheErrorWatchSeesAFailingCommand) {
  // The check of the demos: a command that fails inside a run is seen at the next line.
  Form2->RichEdit1->SetText(QStringLiteral("begin\r\nQUA(0,0,5)\r\na = 1\r\nend."));
  Form2->RichEdit1->SetSelStart(0);
  tedit_u::RunFormScript();
  EXPECT_GE(errorLine_, 2);
  EXPECT_FALSE(tedit_u::Run.ScriptError) << "the run clears the flag at its end";
}

TEST_F(DemoRunTest, DemosComputeTheirValues) {
  struct Case {
    int demo;
    const char* expected;  // a piece of one of the pause texts
  };
  const Case cases[] = {
      {1, "Fläche f = 24"},      {1, "Diagonale d = 7.21"},
      {3, "Fläche f = 40"},      {4, "Umkreisradius r = 4.84"},
      {5, "10 mal 7 = 70"},      {6, "Fläche f = 24"},
      {7, "Volumen v = 72"},     {8, "Differenzenquotient d = 2.00010"},
      {9, "Hochpunkt H(-1/2)"},  {10, "s = 2.6650"},
      {11, "Skalarprodukt = 1"}, {12, "Spatvolumen = -13"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    choices_ = {1, 0};
    const QStringList shown = RunDemo(c.demo);
    EXPECT_TRUE(shown.join(QStringLiteral(" | ")).contains(QString::fromUtf8(c.expected)))
        << shown.join(QStringLiteral(" | ")).toStdString();
  }
}

TEST_F(DemoRunTest, TheMenuDemoRunsEveryChoice) {
  choices_ = {1, 2, 3, 0};
  const QStringList shown = RunDemo(2);
  ASSERT_EQ(shown.size(), 3);
  EXPECT_TRUE(shown[0].contains(QStringLiteral("y = 49"))) << shown[0].toStdString();
  EXPECT_TRUE(shown[1].contains(QStringLiteral("y = 343"))) << shown[1].toStdString();
  EXPECT_TRUE(shown[2].contains(QStringLiteral("y = 2.65"))) << shown[2].toStdString();
}

TEST_F(DemoRunTest, FontSamplesRunAndKeepTheirRowTexts) {
  platform::RichEdit* text = Form2->RichEdit1;
  text->SetText(EditorContentText(EditorContent::FontSamples));
  ASSERT_EQ(text->Line(0), QStringLiteral("begin"));
  EXPECT_EQ(text->Line(1), QStringLiteral("// Schriftproben"));
  const QString all = text->Text();
  for (const char* w : {"TXN(Arial)", "TXN(MS_LineDraw)", "TXN(Symbol)", "TXG(", "TXZ("})
    EXPECT_TRUE(all.contains(QString::fromLatin1(w))) << w;
  text->SetSelStart(0);
  tedit_u::RunFormScript();
  EXPECT_EQ(errorLine_, -1);
  EXPECT_EQ(dialogs_->Texts(QStringLiteral("message")),
            QStringList{QStringLiteral("Schriftproben in Arial, MS LineDraw und Symbol")});
}

TEST(EditorContent, LoadsIntoTheWindowsBoxes) {
  platform::dialogs::FakeDialogsScope dialogs;
  EditorWindows windows;
  tedit_u::LoadEditorContent(Form2->Memo1, Form2->RichEdit4, Form2->RichEdit7);
  EXPECT_EQ(Form2->Memo1->Line(0), QStringLiteral("- 01 -"));
  EXPECT_TRUE(Form2->RichEdit4->PlainText());
  EXPECT_EQ(FindDemos(Form2->RichEdit4->Lines()).size(), 12u);
  EXPECT_TRUE(Form2->RichEdit7->PlainText());
  EXPECT_EQ(Form2->RichEdit7->Line(1), QStringLiteral("// Schriftproben"));
}

}  // namespace
