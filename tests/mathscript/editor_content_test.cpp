// The editor window's built-in content: the help text's pages, the demo scripts (each run
// through the run loop on the editor's text without a script error) and the font samples.
#include "app/program.h"
#include "formula/mparse_u.h"
#include "formula/zunkal_u.h"
#include "mathscript/core/tedit_u_commands.h"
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

// Checks the editor's built-in texts in two ways: as plain text split into lines, and by running
// the scripts in them. The text tests compare page numbers, titles and command words with lists
// kept here. The running tests share a fixture whose hooks answer input and menu requests and note
// where the error flag was first seen. Such a test fills Form2->RichEdit1, sets the caret to the
// "begin" line, calls RunFormScript and then looks at the noted line, the recorded dialogs or the
// lines left in the box. PrintTo makes a failed comparison show a QString as readable text.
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
    // Each CR LF pair holds one LF, so equal counts mean that no LF stands without its CR. Three
    // pairs and one bare LF would give 4 against 3.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << "every line ends with CR LF";
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // The round trip must give back the same bytes, so a byte that the decoding loses or replaces
    // shows up here.
    EXPECT_EQ(platform::text::ToCp1252(platform::text::FromCp1252(bytes)), bytes);
  }
  EXPECT_TRUE(EditorContentText(EditorContent::HelpText).contains(QStringLiteral("Größe")) ||
              EditorContentText(EditorContent::HelpText).contains(QStringLiteral("größter")))
      << "umlauts decoded from cp1252";
}

TEST(EditorContent, HelpHasFifteenNumberedPages) {
  const QStringList lines = ContentLines(EditorContent::HelpText);
  // The list starts with one empty page because pages.last() needs a page before the first
  // separator is met. Fourteen separator lines therefore give fifteen pages, and a separator after
  // the last page would give a sixteenth.
  QList<QStringList> pages{{}};
  for (const QString& line : lines) {
    // The line is trimmed first, so a dot with blanks around it still separates two pages.
    if (platform::text::Trim(line) == QStringLiteral("."))
      pages.append(QStringList());
    else
      pages.last().append(line);
  }
  ASSERT_EQ(pages.size(), 15);
  for (int i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(i + 1);
    ASSERT_FALSE(pages[i].isEmpty());
    // The number is padded to two digits with zeros: index 2 must begin with "- 03 -".
    EXPECT_EQ(pages[i][0], QStringLiteral("- %1 -").arg(i + 1, 2, 10, QChar('0')));
    EXPECT_LE(pages[i].size(), 70) << "a page fits one printed page of 74 line heights";
    // A dot followed by other text, such as ".x", does not split the pages above and would stay
    // inside a page, so it is caught here.
    for (const QString& line : pages[i])
      EXPECT_FALSE(line.startsWith(QChar('.'))) << line.toStdString();
  }
}

TEST(EditorContent, HelpNamesEveryBuiltCommandAndControlWord) {
  const QString help = EditorContentText(EditorContent::HelpText);
  // The search is case-sensitive and finds a word anywhere in the help. The open bracket ties most
  // entries to the command form, while entries without it, such as "ifle", also match inside a
  // longer word.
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

TEST(EditorContent, HelpNamesEveryCommandOfEveryFamily) {
  const QString help = EditorContentText(EditorContent::HelpText);
  // With an empty table the loop below would check nothing and the test would still pass.
  ASSERT_FALSE(tedit_u::AllCommandRows().empty());
  for (const tedit_u::CommandRow* row : tedit_u::AllCommandRows()) {
    const QString word = QString::fromLatin1(row->word);
    EXPECT_TRUE(help.contains(word + QChar('('))) << row->word;
  }
}

TEST(EditorContent, HelpContentsNameEveryPage) {
  // The contents on page 01 list each page by its number and its title line.
  const QStringList lines = ContentLines(EditorContent::HelpText);
  QStringList titles;
  // A title stands two lines below its page number line, so the loop stops while i + 2 is still a
  // valid index.
  for (int i = 0; i + 2 < lines.size(); ++i)
    if (QRegularExpression(QStringLiteral("^- \\d\\d -$")).match(lines[i]).hasMatch())
      titles << lines[i + 2];
  ASSERT_EQ(titles.size(), 15);
  const QString help = EditorContentText(EditorContent::HelpText);
  const int contents = help.indexOf(QStringLiteral("Inhalt:"));
  // indexOf gives -1 when the heading is not found, and the cut below needs a real start position.
  ASSERT_GE(contents, 0);
  const QString toc =
      help.mid(contents, help.indexOf(QStringLiteral("\n.\r"), contents) - contents);
  for (int k = 1; k <= 15; ++k)
    EXPECT_TRUE(toc.contains(QStringLiteral("%1 ").arg(k, 2, 10, QChar('0'))))
        << "page " << k << " in the contents";
  // Every "Seite NN" points at a page whose title fits what the reference is about.
  const struct {
    // The text exactly as the help has it, including a line break where the reference wraps. The
    // page number is read out of this same text.
    const char* reference;
    // Only the start of the page's title is compared, so the title may go on after it.
    const char* title;
  } refs[] = {{"Sprünge (Seite 04)", "Ablaufsteuerung 1"},
              {"iferror abfragt (Seite 05)", "Ablaufsteuerung 2"},
              {"Funktionstexte (Seite 07)", "Funktionstexte"},
              {"Seitenmarke (Seite 05)", "Ablaufsteuerung 2"},
              {"Funktionstexte\r\n(Seite 07).", "Funktionstexte"},
              {"bei GER, Seite 12", "Ebene Geometrie"}};
  for (const auto& r : refs) {
    SCOPED_TRACE(r.reference);
    const QString ref = QString::fromUtf8(r.reference);
    EXPECT_TRUE(help.contains(ref));
    const int page =
        QRegularExpression(QStringLiteral("Seite (\\d\\d)")).match(ref).captured(1).toInt();
    // A reference without a two-digit number gives 0, which would become index -1 in the titles.
    // Page 04 is looked up as titles[3].
    ASSERT_GE(page, 1);
    EXPECT_TRUE(titles[page - 1].startsWith(QString::fromUtf8(r.title)))
        << titles[page - 1].toStdString();
  }
  // Counts every "Seite NN" in the help and compares it with the rows above. A new reference in
  // the help, or a second use of a listed one, makes the count differ until the table has a row
  // for it.
  int seen = 0;
  for (auto it = QRegularExpression(QStringLiteral("Seite \\d\\d")).globalMatch(help); it.hasNext();
       it.next())
    ++seen;
  EXPECT_EQ(seen, int(std::size(refs))) << "each page reference of the help is checked above";
}

// --- demo scripts -----------------------------------------------------------------------------

struct Demo {
  int begin = 0;  // line of "begin"
  QString title;  // the comment line after it
};

// Only a line that is exactly "begin" counts, so one with blanks or capitals is passed over. If
// "begin" is the last line, value() gives an empty title instead of reading past the end.
std::vector<Demo> FindDemos(const QStringList& lines) {
  std::vector<Demo> demos;
  for (int i = 0; i < lines.size(); ++i)
    if (lines[i] == QStringLiteral("begin")) demos.push_back({i, lines.value(i + 1)});
  return demos;
}

TEST(EditorContent, TwelveDemosSeparatedByDashes) {
  const QStringList lines = ContentLines(EditorContent::DemoScripts);
  const std::vector<Demo> demos = FindDemos(lines);
  // The loop below indexes twelve entries, so the test must stop here when fewer are found.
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
    // For a script on the first line the index is -1. value() then gives an empty string and the
    // check fails without reading outside the list.
    EXPECT_TRUE(lines.value(demos[size_t(k)].begin - 1).startsWith(QStringLiteral("-----")))
        << "a line of dashes before each script";
  }
}

TEST(EditorContent, DemoTitlesAndCommentsSurviveCompress) {
  const QStringList lines = ContentLines(EditorContent::DemoScripts);
  tedit_u::LineListText text(lines);
  tedit_u::CompressScript(text, 0, tedit_u::BlankRuns::Keep);
  // Only comments that start in the first column are collected. The two lists are compared as
  // wholes, so a lost, changed or moved comment is noticed.
  QStringList before, after;
  for (const QString& l : lines)
    if (l.startsWith(QStringLiteral("//"))) before << l;
  for (const QString& l : text.Lines())
    if (l.startsWith(QStringLiteral("//"))) after << l;
  EXPECT_EQ(after, before) << "no comment holds a \"=\" that COMPRESS would empty";
  // The twelve title comments alone would give 12, so the scripts must hold at least one further
  // comment. This also rules out comparing two empty lists.
  EXPECT_GT(before.size(), 12);
}

// Gives each test fresh windows, recorded dialogs and scripted answers, so a script can run to its
// end without a user. The hooks capture this object and write to its members while RunFormScript
// is working.
class DemoRunTest : public ::testing::Test {
 protected:
  DemoRunTest() {
    // The error flag is looked at before every line (the run clears it at its end).
    tedit_u::RunHooks.KeyDown = [this](platform::keys::WatchedKey) {
      // Only the first sighting is kept, because errorLine_ is no longer negative after it. The
      // noted line is the one reached when the flag was seen, so the failing command ran before
      // it.
      if (tedit_u::Run.ScriptError && errorLine_ < 0) errorLine_ = tedit_u::RunLoop.Line;
      return false;
    };
    // Every input request gets A = 6 and B = 4, whatever it asks for. The values expected of demo
    // 1 fit these: 6 * 4 = 24 and the square root of 36 + 16 is 7.21.
    tedit_u::RunHooks.ScriptInputVars = [](const QString&) {
      mparse_u::ScriptVariables[mparse_u::VarIndexOf('A')] = 6;
      mparse_u::ScriptVariables[mparse_u::VarIndexOf('B')] = 4;
      return true;
    };
    tedit_u::RunHooks.ScriptSelect = [this](const QString&) {
      // The answers are used up from the front, one for each menu request. An empty queue answers
      // 0, the same value that ends the lists set by the tests.
      const int choice = choices_.empty() ? 0 : choices_.front();
      if (!choices_.empty()) choices_.pop_front();
      mparse_u::ScriptVariables[mparse_u::VarIndexOf('W')] = choice;
      return true;
    };
  }
  // Runs demo k (1-based) from its "begin" line; the pause texts.
  QStringList RunDemo(int k) {
    platform::RichEdit* text = Form2->RichEdit1;
    // The text is loaded anew for each run, because a run can write result lines into the box and
    // so move the scripts below them.
    text->SetText(EditorContentText(EditorContent::DemoScripts));
    const std::vector<Demo> demos = FindDemos(text->Lines());
    EXPECT_EQ(demos.size(), 12u);
    // A failed EXPECT does not leave the function, so this guards the index below. The empty
    // result then fails the caller's checks as well.
    if (demos.size() < size_t(k)) return {};
    // The caret selects which script is run. Demo numbers start at 1 and list indexes at 0, so
    // demo 3 is demos[2].
    text->SetSelStart(text->LineStart(demos[size_t(k - 1)].begin));
    // Without this the texts returned below would include those of earlier runs in the same test.
    dialogs_->records.clear();
    tedit_u::RunFormScript();
    // The run ended at this script's own "end." (the caret stands on it).
    const QStringList after = text->Lines();
    // The end line is looked for after the run, since inserted result lines push it down. The
    // search can start at the old "begin" line as long as nothing above it has moved. If no "end."
    // is found, the index equals the line count and the caret check fails.
    int end = demos[size_t(k - 1)].begin;
    while (end < after.size() && after[end] != QStringLiteral("end.")) ++end;
    EXPECT_EQ(text->CaretLine(), end) << "the run reached its own end line";
    EXPECT_FALSE(tedit_u::Run.ScriptRunning);
    // The texts are grouped by kind, messages first and boxes after them, so a mix of both is not
    // in the order shown.
    return dialogs_->Texts(QStringLiteral("message")) + dialogs_->Texts(QStringLiteral("box"));
  }

  // Declared before the windows, so the fake dialogs are in place while the windows are created
  // and outlive them when the fixture is destroyed.
  platform::dialogs::FakeDialogsScope dialogs_;
  EditorWindows windows_;
  std::deque<int> choices_;
  // -1 means that no error was seen, since line numbers start at 0. RunDemo does not reset it, so
  // a test that checks several runs has to do so between them.
  int errorLine_ = -1;
};

TEST_F(DemoRunTest, EachDemoRunsWithoutAScriptError) {
  for (int k = 1; k <= 12; ++k) {
    SCOPED_TRACE(k);
    // Both the noted line and the answers are set again for each demo, otherwise an early error or
    // unused choices would carry over into the next one.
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
  // Demo 2 has no row because its menu results are checked in a test of their own. A demo with two
  // rows is run twice, once for each expected piece.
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
    // The texts are joined, so the expected piece may stand in any of the pauses.
    EXPECT_TRUE(shown.join(QStringLiteral(" | ")).contains(QString::fromUtf8(c.expected)))
        << shown.join(QStringLiteral(" | ")).toStdString();
  }
}

TEST_F(DemoRunTest, TheMenuDemoRunsEveryChoice) {
  choices_ = {1, 2, 3, 0};
  const QStringList shown = RunDemo(2);
  // Four answers give three pauses, as the final 0 shows no result. The size must be right before
  // the texts are indexed.
  ASSERT_EQ(shown.size(), 3);
  // The three results belong to the number 7: its square is 49, its cube 343 and its square root
  // 2.65 to two decimals.
  EXPECT_TRUE(shown[0].contains(QStringLiteral("y = 49"))) << shown[0].toStdString();
  EXPECT_TRUE(shown[1].contains(QStringLiteral("y = 343"))) << shown[1].toStdString();
  EXPECT_TRUE(shown[2].contains(QStringLiteral("y = 2.65"))) << shown[2].toStdString();
}

// The help's examples of the geometry, circle and function commands: each command line, run in a
// script after the points the help names, writes the result lines that the help shows below it.
TEST_F(DemoRunTest, HelpExamplesGiveTheResultLinesShown) {
  struct Case {
    const char* setup;    // lines before the command, "|" between them
    const char* command;  // the example line as the help shows it
    std::vector<const char*> results;
  };
  // A right-angled triangle with sides 4, 3 and 5, so the results can be checked by hand: B to C
  // is 5.00, the circle through the corners has radius 5 / 2 = 2.50 and the inner circle (4 + 3 -
  // 5) / 2 = 1.00.
  const char* triangle = "A(0,0)|B(4,0)|C(0,3)";
  const Case cases[] = {
      {triangle, "LNG(B,C)", {"z = 5.00"}},
      {triangle, "HAP(A,B)", {"= Z(2.00,0.00)"}},
      {triangle, "GER(B,C)", {"y = -0.75 * x + 3.00", "k = -0.75", "d = 3.00"}},
      {triangle, "SGG(2,1,-1,4)", {"= S(1.00,3.00)"}},
      {"A(0,0)|B(4,0)|C(0,3)|LIN(A,B,C)",
       "NSC(1,1)",
       {"= D(1.00,1.00)", "= E(5.00,1.00)", "= F(1.00,4.00)"}},
      {triangle, "KRU(A,B,C)", {"= U(2.00,1.50)", "r = 2.50"}},
      {triangle, "KRI(A,B,C)", {"= I(1.00,1.00)", "r = 1.00"}},
      {triangle, "KSE(A,2,0,90)", {"= P(2.00,0.00)", "= Q(0.00,2.00)"}},
      {"", "RVE(6,5)", {"z = 5.00"}},
      {triangle, "EL2(B,C)", {"a = 4.00", "b = 3.00"}},
      {triangle, "PA1(B)", {"Keine Parabel"}},
      {triangle, "SKG(A,5,0,3)", {"= S(4.00,3.00)", "= T(-4.00,3.00)"}},
      {triangle, "SKK(A,4,B,4)", {"= S(2.00,3.46)", "= T(2.00,-3.46)"}},
      {"", "DIF(x^3,2,1)", {"z = 6.00"}},
      {"", "INT(x^2,0,3)", {"z = 9.00"}},
      {"setfun1(x)", "IBO(0,1)", {"z = 1.41"}},
      {"", "NUL(x^2-2,0,0,2)", {"= N(1.41,0.00)"}},
      {"", "SFF(x,2-x,0,2)", {"= S(1.00,1.00)"}},
      {"", "TKP(x^2,1)", {"y = 2.00 * x + -1.00", "= T(1.00,1.00)", "k = 2.00", "d = -1.00"}},
  };
  const QString help = EditorContentText(EditorContent::HelpText);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const QString command = QString::fromLatin1(c.command);
    // The help shows the example: the command line and below it its result lines.
    QString shown = QStringLiteral("    ") + command;
    // Indents and line breaks belong to the comparison: four blanks before the command, eight
    // before each result. The closing CR LF makes sure that the last result line in the help ends
    // there too.
    for (const char* r : c.results) shown += QStringLiteral("\r\n        ") + QString::fromUtf8(r);
    EXPECT_TRUE(help.contains(shown + QStringLiteral("\r\n"))) << shown.toStdString();

    QStringList script{QStringLiteral("begin"), QStringLiteral("KOR(10,1)")};
    // Splitting an empty setup would give one empty string and put a blank line into the script,
    // so it is skipped.
    if (*c.setup) script += QString::fromLatin1(c.setup).split(QChar('|'));
    const int at = int(script.size());
    script << command << QStringLiteral("end.");
    platform::RichEdit* text = Form2->RichEdit1;
    text->SetText(script.join(QStringLiteral("\r\n")));
    text->SetSelStart(0);
    errorLine_ = -1;
    tedit_u::RunFormScript();
    const QStringList after = text->Lines();
    // Each result must add exactly one line. GER(B,C) starts with 7 lines and ends with 10. A
    // wrong count stops the test before the result lines are indexed.
    ASSERT_EQ(after.size(), script.size() + qsizetype(c.results.size()))
        << after.join(QStringLiteral(" | ")).toStdString();
    for (size_t k = 0; k < c.results.size(); ++k) {
      // A result line is executed by the run; an assignment line is written back with its
      // value appended.
      const QString line = platform::text::Trim(after[at + 1 + int(k)]);
      EXPECT_TRUE(line.startsWith(QString::fromUtf8(c.results[k]))) << line.toStdString();
    }
  }
}

// The examples of the text and plot commands write no result line and run without an error.
TEST_F(DemoRunTest, HelpExamplesWithoutResultLinesRun) {
  const char* examples[] = {"TXN(Courier_New)",

                            "TXG(0)",
                            "TXR(1)",
                            "TEX(1,2,<f>)",
                            "TXZ(2,funtex1)",
                            "TXV(3,Fläche f = <f>)",
                            "WIB(A,B,C,1,a)",
                            "TXT(-9,9,dreieck_\"A\"B\"C)",
                            "FUN(x^2-4)",
                            "FNA(x^3,-2,2)"};
  const QString help = EditorContentText(EditorContent::HelpText);
  for (const char* e : examples) {
    SCOPED_TRACE(e);
    const QString example = QString::fromUtf8(e);
    EXPECT_TRUE(help.contains(example));
    // The same script serves every example, so it defines f, the points A, B and C and a function
    // before the example line that may refer to them.
    const QStringList script{QStringLiteral("begin"),        QStringLiteral("KOR(10,1)"),
                             QStringLiteral("f = 12"),       QStringLiteral("A(0,0)"),
                             QStringLiteral("B(4,0)"),       QStringLiteral("C(0,3)"),
                             QStringLiteral("setfun1(x^2)"), example,
                             QStringLiteral("end.")};
    platform::RichEdit* text = Form2->RichEdit1;
    text->SetText(script.join(QStringLiteral("\r\n")));
    text->SetSelStart(0);
    errorLine_ = -1;
    tedit_u::RunFormScript();
    EXPECT_EQ(errorLine_, -1) << "the error flag was set before line " << errorLine_;
    // An unchanged line count together with "end." still in last place shows that the run inserted
    // nothing.
    EXPECT_EQ(text->Lines().size(), script.size()) << "no result line";
    EXPECT_EQ(text->Lines().value(script.size() - 1), QStringLiteral("end."));
  }
}

TEST_F(DemoRunTest, FontSamplesRunAndKeepTheirRowTexts) {
  platform::RichEdit* text = Form2->RichEdit1;
  text->SetText(EditorContentText(EditorContent::FontSamples));
  // The run below starts at position 0, so the script has to begin on the first line of the text.
  ASSERT_EQ(text->Line(0), QStringLiteral("begin"));
  EXPECT_EQ(text->Line(1), QStringLiteral("// Schriftproben"));
  const QString all = text->Text();
  for (const char* w : {"TXN(Arial)", "TXN(MS_LineDraw)", "TXN(Symbol)", "TXG(", "TXZ("})
    EXPECT_TRUE(all.contains(QString::fromLatin1(w))) << w;
  text->SetSelStart(0);
  tedit_u::RunFormScript();
  EXPECT_EQ(errorLine_, -1);
  // The whole list is compared, so the run must show this one message and no other.
  EXPECT_EQ(dialogs_->Texts(QStringLiteral("message")),
            QStringList{QStringLiteral("Schriftproben in Arial, MS LineDraw und Symbol")});
}

TEST(EditorContent, LoadsIntoTheWindowsBoxes) {
  // The fake dialogs come before the windows, in the same order as in the fixture, because
  // creating the windows may already need them.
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
