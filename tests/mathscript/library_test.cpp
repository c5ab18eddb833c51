// The script library: its resources and index, the library mode of the editor window, and every
// built-in script run headless from its first line to its end (the interpreter's regression
// corpus).
#include "mathscript/core/tedit_u_commands.h"
#include "mathscript/core/tedit_u_folders.h"
#include "mathscript/core/tedit_u_inputs.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_runloop.h"
#include "mathscript/core/tedit_u_texttools.h"
#include "mathscript/tedit_u_editorops.h"
#include "mathscript/tedit_u_library.h"
#include "platform/print/printer.h"
#include "platform/text.h"
#include "tests/mathscript/editor_window_fixture.h"
#include "tests/support/test_support.h"

#include <QAction>
#include <QLabel>
#include <QTextCursor>

#include <algorithm>
#include <deque>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

using editortest::EditorWindow;
using platform::keys::WatchedKey;
using platform::text::Trim;
using tedit_u::Editor;
using tedit_u::EditorFile;
using tedit_u::ScriptResource;

// Script words are compared in lower case throughout, because the scripts may write them in either
// case.
QString Lower(const QString& s) { return platform::text::LowerCase(s); }

// The ids of every built-in script: library scripts 602..883, demo scripts 1001..1030.
std::vector<int> ScriptIds() {
  // The ranges have gaps, so an id is taken only if it has a resource. Callers can therefore read
  // the resource of each returned id without checking again.
  std::vector<int> ids;
  for (int id = 602; id <= 883; ++id)
    if (ScriptResource(id)) ids.push_back(id);
  for (int id = 1001; id <= 1030; ++id)
    if (ScriptResource(id)) ids.push_back(id);
  return ids;
}

// The input statements answered from queues: the input boxes and the data-entry window take
// the next answer (an empty queue keeps the box's default, or enters 2 in every cell without
// one), the selection window the next choice (0 when none is left). Pauses only count.
class ScriptedPort final : public tedit_u::ScriptDialogPort {
 public:
  // Each entry answers one whole box or window: 12,18 is a single answer holding two values.
  std::deque<QString> answers;
  std::deque<int> choices;
  int pauses = 0;

  void EscMessage(const QString&) override { ++pauses; }
  bool InputBox(const QString&, const QString&, QString& value) override {
    if (!answers.empty()) {
      value = answers.front();
      answers.pop_front();
    }
    // The box counts as confirmed even when the queue is empty, and value then keeps what the
    // caller put into it.
    return true;
  }
  QString EnterData(const tedit_u::GridRequest& request) override {
    if (!answers.empty()) {
      QString a = answers.front();
      answers.pop_front();
      return a;
    }
    if (!request.Defaults.isEmpty()) return request.Defaults;
    QStringList cells;
    // Without defaults one row of cells is entered, separated by commas: three columns give 2,2,2.
    for (int i = 0; i < request.Cols; ++i) cells << QStringLiteral("2");
    return cells.join(QChar(','));
  }
  int Select(const tedit_u::SelectRequest&) override {
    if (choices.empty()) return 0;
    const int c = choices.front();
    choices.pop_front();
    return c;
  }
  // Esc is never reported here. The fixture's key hook is the one place that simulates it, so its
  // step limit stays in control.
  bool EscPressed() override { return false; }
  void ClearGraphic() override {}
};

// What one run of a script showed: the lines stepped through, whether the error flag was seen
// set after a line (and that line), and where the run stopped.
struct RunWatch {
  // A step is a change of line, while polls counts every question for Esc. Several polls on the
  // same line make one step.
  long steps = 0;
  long polls = 0;
  // The value -1 means that no line has been polled yet, so there is no earlier line to blame for
  // an error.
  int lastLine = -1;
  long escAfter = 0;  // an Esc is pressed after this many steps (0: never)
  bool escGiven = false;
  // Only the first faulty line is kept, since later errors are often consequences of it.
  std::optional<int> errorLine;
};

// The editor window with the scripted dialogs in place of the script dialogs, and a key hook
// that watches every line of a run.
class LibraryWindow : public ::testing::Test {
 protected:
  LibraryWindow() {
    w.Show();
    // The port and the hooks are shared by the whole program, so the earlier ones are kept for the
    // destructor to put back.
    savedPort = tedit_u::Inputs.Port;
    tedit_u::Inputs.Port = &port;
    savedHooks = tedit_u::RunHooks;
    // A test can hang its own action on a pause. It runs before the count, so a pause whose action
    // throws is not counted.
    tedit_u::RunHooks.ShowEscMessage = [this](const QString& t) {
      if (pauseAction) pauseAction(t);
      ++port.pauses;
    };
    tedit_u::RunHooks.PumpMessages = [] {};
    tedit_u::RunHooks.KeyDown = [this](WatchedKey key) { return KeyDown(key); };
    folder = testsupport::MakeTempFolder(QStringLiteral("library"));
    // The last text folder points to a temporary folder, which keeps the tests from depending on
    // the user's own.
    tedit_u::StartEnv.LastTextFolder = folder;
  }
  ~LibraryWindow() override {
    // A substitute source set by a test would otherwise serve its scripts to the next test as
    // well.
    tedit_u::SetScriptResourceSource(nullptr);
    // The pointer and the hooks refer to members of this fixture, so they are given back here,
    // before those members are destroyed.
    tedit_u::Inputs.Port = savedPort;
    tedit_u::RunHooks = savedHooks;
  }

  bool KeyDown(WatchedKey key) {
    // F5 is answered from a flag, and any other key but Esc counts as not pressed.
    if (key == WatchedKey::F5) return f5Held;
    if (key != WatchedKey::Esc) return false;
    // The run polls Esc before each line: the line polled before is the one just run.
    const int line = tedit_u::RunLoop.Line;
    // The hook sees each line just before it runs, so the error flag found now was left by the
    // line before. That is why watch.lastLine is updated only after the check.
    ++watch.polls;
    // A set flag is a fault unless the line set it on purpose (seterror) or the script tests
    // it at once (iferror).
    if (tedit_u::Run.ScriptError && !watch.errorLine && watch.lastLine >= 0 &&
        !LineStartsWith(watch.lastLine, "seterror") && !LineStartsWith(watch.lastLine, "iferror") &&
        !LineStartsWith(line, "iferror"))
      watch.errorLine = watch.lastLine;
    if (line != watch.lastLine) {
      ++watch.steps;
      watch.lastLine = line;
    }
    // With escAfter = 400 the Esc comes at the 401st step. The step count does not fall during a
    // run, so later polls get the same answer.
    if (watch.escAfter > 0 && watch.steps > watch.escAfter) {
      watch.escGiven = true;
      return true;
    }
    return false;
  }

  static bool LineStartsWith(int line, const char* word) {
    // Blanks at the ends and upper or lower case do not matter, so an indented IFERROR is found
    // too.
    return Lower(Trim(Form2->RichEdit1->Line(line))).startsWith(QString::fromLatin1(word));
  }
  platform::RichEdit* List() { return Form2->RichEdit3; }
  int ListLineOf(const QString& marker) {
    for (int i = 0; i < List()->LinesCount(); ++i)
      if (List()->Line(i).contains(marker)) return i;
    return -1;
  }
  void ClickListLine(int line) {
    // This sets the caret and calls the handler directly, without a mouse event. The handler takes
    // the clicked line from the caret.
    List()->SetCaretPos(line, 3);
    Form2->RichEdit3MouseDown();
  }
  // All four menu entries must be found and enabled. MenusDisabled asks for all four to be
  // disabled, so it is not the plain opposite: a mixed state or a missing entry fails both.
  static bool MenusEnabled() {
    for (const char* name : {"Datei1", "Bearbeiten1", "Skriptausfhren1", "Hilfe1"}) {
      auto* a = Form2->findChild<QAction*>(QString::fromLatin1(name));
      if (!a || !a->isEnabled()) return false;
    }
    return true;
  }
  static bool MenusDisabled() {
    for (const char* name : {"Datei1", "Bearbeiten1", "Skriptausfhren1", "Hilfe1"}) {
      auto* a = Form2->findChild<QAction*>(QString::fromLatin1(name));
      if (!a || a->isEnabled()) return false;
    }
    return true;
  }
  platform::dialogs::FakeDialogs& Fake() { return w.Fake(); }

  // The window is declared first, so it exists before the port and the watch and is destroyed
  // after them.
  EditorWindow w;
  ScriptedPort port;
  tedit_u::ScriptDialogPort* savedPort = nullptr;
  tedit_u::RunHookState savedHooks;
  std::function<void(const QString&)> pauseAction;
  RunWatch watch;
  bool f5Held = false;
  QString folder;
};

// --- the index ----------------------------------------------------------------------------------

TEST(LibraryEntry, NumberOfAnIndexLine) {
  // The number is expected as text and not as an integer, since the file name skript002.txt needs
  // its leading zeros.
  struct Case {
    const char* line;
    std::optional<QString> number;
    const char* why;
  } cases[] = {
      {" #002: ggT und kgV", QStringLiteral("002"), "leading zeros stay"},
      {"#117:Titel", QStringLiteral("117"), "blanks are no part of the form"},
      {"  | Hinweis ohne Marke |", std::nullopt, "a header line"},
      {"", std::nullopt, "an empty line"},
      {" #12a: x", std::nullopt, "no whole number"},
      {" #002 Titel ohne Doppelpunkt", std::nullopt, "no colon"},
      {" Zeit: 10 Minuten", std::nullopt, "no number sign"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tedit_u::LibraryEntryNumber(QString::fromLatin1(c.line)), c.number) << c.why;
}

TEST(LibraryEntry, NotFoundText) {
  EXPECT_EQ(tedit_u::LibraryNotFoundText(QStringLiteral("skript999.txt")),
            QStringLiteral(" \"skript999.txt\" NICHT gefunden !"));
}

TEST_F(LibraryWindow, IndexIsLoadedAtCreationWithItsEntriesAndScripts) {
  ASSERT_GT(List()->LinesCount(), 10);
  EXPECT_EQ(List()->SelLength(), 0) << "nothing selected";
  // The attributes are read for the selection, so the whole list is selected to check all its text
  // at once. The selection is removed again afterwards.
  List()->SelectAll();
  EXPECT_EQ(List()->SelAttributes().size, 10) << "all of it at 10 points";
  EXPECT_TRUE(List()->SelAttributes().style.bold);
  List()->SetSelLength(0);

  std::map<int, QString> entries;
  // The header ends at the first blank line. Above it no number sign may stand, so that a click
  // there cannot be taken for an entry.
  bool inHeader = true;
  for (int i = 0; i < List()->LinesCount(); ++i) {
    const QString line = List()->Line(i);
    if (Trim(line).isEmpty()) inHeader = false;
    if (inHeader) {
      EXPECT_FALSE(line.contains(QChar('#'))) << "header line " << i;
    }
    const std::optional<QString> nnn = tedit_u::LibraryEntryNumber(line);
    if (!nnn) continue;
    EXPECT_TRUE(line.startsWith(QStringLiteral(" #") + *nnn + QStringLiteral(": ")))
        << line.toStdString();
    // Three digits are required because the script's file name is built from them as they stand.
    EXPECT_EQ(nnn->size(), 3) << line.toStdString();
    const int n = nnn->toInt();
    EXPECT_FALSE(entries.count(n)) << "twice: " << n;
    entries[n] = line;
  }
  ASSERT_FALSE(entries.empty());
  // The index and the resources are compared in both directions. Entry #002 belongs to resource
  // 602, so 600 is added here and taken off in the loop below.
  for (const auto& [n, line] : entries)
    EXPECT_TRUE(ScriptResource(n + 600).has_value()) << "no script for " << line.toStdString();
  for (int id = 602; id <= 883; ++id)
    if (ScriptResource(id)) {
      EXPECT_TRUE(entries.count(id - 600)) << "no entry for " << id;
    }
  // The ids next to the range on either side must be empty, which confirms that the loops over 602
  // to 883 miss no library script at its ends.
  EXPECT_FALSE(ScriptResource(601).has_value());
  EXPECT_FALSE(ScriptResource(884).has_value());
}

TEST(LibraryResources, ScriptsAreCp1252WithCrLfFromBeginToEnd) {
  const std::vector<int> ids = ScriptIds();
  for (int id : ids) {
    const std::optional<QByteArray> bytes = ScriptResource(id);
    SCOPED_TRACE(id);
    EXPECT_GE(bytes->size(), 400);
    // Every LF is part of a CR LF exactly when both counts agree. A single bare LF would make the
    // first count larger.
    EXPECT_EQ(bytes->count("\n"), bytes->count("\r\n")) << "every line ends with CR LF";
    // Empty parts are skipped, because the split leaves one behind the final line break and it
    // would be taken for the last line.
    const QStringList lines =
        platform::text::FromCp1252(*bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(Lower(Trim(lines.first())), QStringLiteral("begin"));
    const QString last = Lower(Trim(lines.last()));
    // A script may also close with a jump back, as those do that run in a circle and have no end.
    // of their own to reach.
    EXPECT_TRUE(last == QStringLiteral("end.") || last.startsWith(QStringLiteral("goto(")))
        << last.toStdString();
  }
  EXPECT_FALSE(ids.empty());
}

// The trimmed, lower-cased lines of every built-in script.
QStringList AllScriptLines() {
  // The lines of all scripts go into one list, so the tests below ask whether a word is used
  // somewhere and not by which script.
  QStringList all;
  for (int id : ScriptIds())
    for (const QString& line :
         platform::text::FromCp1252(*ScriptResource(id)).split(QStringLiteral("\r\n")))
      all << Lower(Trim(line));
  return all;
}

bool SomeLineStartsWith(const QStringList& lines, const QString& start) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const QString& l) { return l.startsWith(start); });
}

TEST(LibraryResources, TheScriptsUseEveryCommandOfTheirTopics) {
  const QStringList lines = AllScriptLines();
  for (tedit_u::CommandFamily family :
       {tedit_u::ScalarCommands(), tedit_u::NumberTheoryCommands(), tedit_u::DataListCommands(),
        tedit_u::EquationCommands(), tedit_u::GraphicCommands(), tedit_u::TextCommands()})
    for (const tedit_u::CommandRow& row : family) {
      // The command table and the script lines are both in lower case here. The added parenthesis
      // keeps a short command from being found inside a longer one that begins with the same
      // letters.
      const QString word = Lower(QString::fromLatin1(row.word));
      EXPECT_TRUE(SomeLineStartsWith(lines, word + QChar('('))) << "no script uses " << row.word;
    }
}

TEST(LibraryResources, TheScriptsUseEveryControlWord) {
  const QStringList lines = AllScriptLines();
  // Words are compared with the start of a line. Those listed without a parenthesis are also found
  // when something follows them.
  for (const char* word :
       {"select(",  "invar(",   "input2(",  "input3(",  "intex1(",  "intex2(",  "pause(",
        "goto(",    "ifeq(",    "ifne(",    "ifls(",    "ifle(",    "ifgr(",    "ifge(",
        "iferror(", "seterror", "delerror", "setrep",   "delrep",   "ifrep(",   "wait(",
        "exit",     "compress", "setfun1(", "setfun2(", "setfun3(", "setfun4(", "setfun5(",
        "stofun1",  "stofun2",  "getfun1",  "getfun2",  "zufun0",   "zufun1",   "zufun2",
        "fun1q",    "fun1x",    "fun1m",    "fun1bo",   "fun1bx",   "fun1by",   "pag(0)",
        "end."})
    EXPECT_TRUE(SomeLineStartsWith(lines, QString::fromLatin1(word))) << "no script uses " << word;
}

// About a tenth of the library scripts are divided into pages, each with a closing mark.
TEST(LibraryResources, PagedScriptsOpenAndCloseTheirPages) {
  int paged = 0;
  for (int id : ScriptIds()) {
    const QStringList lines =
        platform::text::FromCp1252(*ScriptResource(id)).split(QStringLiteral("\r\n"));
    // Only a line that consists of the mark alone is counted, apart from blanks and case.
    const qsizetype marks = std::count_if(lines.begin(), lines.end(), [](const QString& l) {
      return Lower(Trim(l)) == QStringLiteral("pag(0)");
    });
    if (marks == 0) continue;
    ++paged;
    EXPECT_GE(marks, 3) << id << ": two pages at least and the closing mark";
    // The split leaves empty lines behind the last line break. They are passed over, so that the
    // closing mark is looked for directly before the script's last real line.
    int last = int(lines.size()) - 1;
    while (last > 0 && Trim(lines[last]).isEmpty()) --last;
    EXPECT_EQ(Lower(Trim(lines[last - 1])), QStringLiteral("pag(0)")) << id << ": closing mark";
  }
  EXPECT_GT(paged, 0);
}

// --- library mode -------------------------------------------------------------------------------

TEST_F(LibraryWindow, TogglingTwiceReturnsToTheScriptTextAtItsStart) {
  Form2->RichEdit1->SetText(QStringLiteral("begin\r\na = 1\r\nend.\r\n"));
  // The caret starts away from the beginning and the help is open, so the later checks cannot pass
  // just because nothing happened.
  Form2->RichEdit1->SetCaretPos(2, 2);
  Form2->Memo1->show();
  Form2->Bibliothek1Click();
  EXPECT_FALSE(List()->isHidden());
  EXPECT_TRUE(Form2->Memo1->isHidden());
  EXPECT_TRUE(MenusDisabled());
  for (QWidget* wd : std::initializer_list<QWidget*>{Form2->Label1, Form2->Label2, Form2->Label6,
                                                     Form2->Label7, Form2->Label14, Form2->Panel1,
                                                     Form2->RichEdit1, Form2->Panel3})
    EXPECT_TRUE(wd->isHidden()) << wd->objectName().toStdString();

  Form2->Bibliothek1Click();
  EXPECT_TRUE(List()->isHidden());
  EXPECT_TRUE(MenusEnabled());
  for (QWidget* wd :
       std::initializer_list<QWidget*>{Form2->Label1, Form2->Label2, Form2->Label6, Form2->Label7,
                                       Form2->Label14, Form2->Panel1, Form2->RichEdit1})
    EXPECT_FALSE(wd->isHidden()) << wd->objectName().toStdString();
  // The graphic panel is the exception on the way back: it is hidden with the others but not shown
  // again.
  EXPECT_TRUE(Form2->Panel3->isHidden());
  EXPECT_EQ(Form2->RichEdit1->SelStart(), 0) << "caret at line 1, column 1";
  EXPECT_EQ(Form2->RichEdit1->SelLength(), 0);
}

TEST_F(LibraryWindow, TheMenuEntryTogglesTheLibrary) {
  auto* entry = Form2->findChild<QAction*>(QStringLiteral("Bibliothek1"));
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  EXPECT_FALSE(List()->isHidden());
  entry->trigger();
  EXPECT_TRUE(List()->isHidden());
}

TEST_F(LibraryWindow, ClickOnAHeaderLineOnlyMovesTheCaretAndMarksFiveCharacters) {
  Form2->RichEdit1->SetText(QStringLiteral("alt\r\n"));
  // A name from an earlier script must be cleared by the click, although a header line loads
  // nothing and leaves the text as it was.
  EditorFile.CurrentFileName = QStringLiteral("vorher.txt");
  Form2->Bibliothek1Click();
  ClickListLine(1);
  // The handler moves the caret from column 3 to the start of the line before it marks the five
  // characters.
  EXPECT_EQ(List()->SelStart(), List()->LineStart(1));
  EXPECT_EQ(List()->SelLength(), 5);
  EXPECT_TRUE(Fake().records.empty());
  EXPECT_EQ(EditorFile.CurrentFileName, QString());
  EXPECT_EQ(Form2->RichEdit1->Lines(), QStringList{QStringLiteral("alt")});
  EXPECT_FALSE(List()->isHidden());
}

TEST_F(LibraryWindow, ClickOnEntry002LoadsAndRunsItAndEndsWithSkriptEnde) {
  Form2->Bibliothek1Click();
  const int line = ListLineOf(QStringLiteral("#002:"));
  ASSERT_GE(line, 0);
  // For 12 and 18 the script must find the greatest common divisor 6 and the least common multiple
  // 36, which appear below as z = 6.00 and z = 36.00.
  port.answers = {QStringLiteral("12,18")};
  // A real press of the mouse on the entry's line.
  const QRect r = List()->cursorRect(QTextCursor(List()->document()->findBlockByNumber(line)));
  // The event goes to the viewport, because a scrolling Qt text field receives its mouse input
  // there and cursorRect gives viewport coordinates. The 20 pixels move the click into the line's
  // text.
  QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(r.x() + 20, r.center().y()));
  EXPECT_EQ(EditorFile.CurrentFileName, QStringLiteral("skript002.txt"));
  EXPECT_EQ(Form2->RichEdit1->Lines().first(), QStringLiteral("begin"));
  EXPECT_TRUE(Form2->RichEdit1->Text().contains(QStringLiteral("GGT(a,b)")));
  EXPECT_TRUE(Form2->RichEdit1->Text().contains(QStringLiteral("z = 6.00"))) << "it ran";
  EXPECT_TRUE(Form2->RichEdit1->Text().contains(QStringLiteral("z = 36.00")));
  EXPECT_TRUE(port.answers.empty()) << "its input was asked";
  // One record means that the closing message was the only dialog: neither a not-found text nor an
  // error came before it.
  ASSERT_EQ(Fake().records.size(), 1u);
  EXPECT_EQ(Fake().records[0].kind, QStringLiteral("messageAt"));
  EXPECT_EQ(Fake().records[0].text, QStringLiteral("Skript-Ende"));
  EXPECT_EQ(Fake().records[0].x, Editor.MsgPosX);
  EXPECT_EQ(Fake().records[0].y, Editor.MsgPosY);
  EXPECT_FALSE(List()->isHidden()) << "library mode stays";
  EXPECT_TRUE(Form2->RichEdit1->isHidden());
  EXPECT_TRUE(MenusDisabled());
}

TEST_F(LibraryWindow, ClickOnAMissingScriptSaysNotFoundAndLeavesLibraryMode) {
  Form2->Bibliothek1Click();
  QTextCursor c(List()->document());
  // The entry is added at the end of the loaded index, so it has the right form but no resource
  // 1599 behind it.
  c.movePosition(QTextCursor::End);
  c.insertText(QStringLiteral("\n #999: nicht vorhanden"));
  ClickListLine(List()->LinesCount() - 1);
  EXPECT_EQ(EditorFile.CurrentFileName, QStringLiteral("skript999.txt"));
  // The order matters: first the not-found text, then the usual closing message, which comes
  // although nothing ran.
  ASSERT_EQ(Fake().records.size(), 2u);
  EXPECT_EQ(Fake().records[0].text, QStringLiteral(" \"skript999.txt\" NICHT gefunden !"));
  EXPECT_EQ(Fake().records[1].text, QStringLiteral("Skript-Ende"));
  EXPECT_EQ(Fake().records[1].kind, QStringLiteral("messageAt"));
  EXPECT_TRUE(MenusEnabled());
  EXPECT_FALSE(Form2->RichEdit1->isHidden());
}

// A failure inside the run is the run's own: no not-found text, and the list stays.
TEST_F(LibraryWindow, AFailingRunIsNoMissingScript) {
  // The substitute source knows a single id, so the test does not depend on the content of the
  // real script 002.
  tedit_u::SetScriptResourceSource([](int id) -> std::optional<QByteArray> {
    if (id == 602) return QByteArray("begin\r\na = 1/0\r\npause(weiter)\r\nend.\r\n");
    return std::nullopt;
  });
  List()->SetText(QStringLiteral(" #002: Fehler im Ablauf\r\n"));
  // The exception leaves the message hook while the pause statement is being executed, so it
  // passes through the running interpreter.
  pauseAction = [](const QString&) { throw std::runtime_error("box failed"); };
  Form2->Bibliothek1Click();
  ClickListLine(ListLineOf(QStringLiteral("#002:")));
  const QStringList texts = Fake().Texts();
  for (const QString& t : texts) EXPECT_FALSE(t.contains(QStringLiteral("NICHT gefunden")));
  ASSERT_EQ(texts.size(), 2);
  // Script lines are counted from one in the message: begin is 1, the division 2 and the pause 3.
  // The division by zero adds no message of its own, as the count of two texts shows.
  EXPECT_EQ(texts[0], QStringLiteral(" Fehler in Zeile 3: pause(weiter)"));
  EXPECT_EQ(texts[1], QStringLiteral("Skript-Ende"));
  EXPECT_FALSE(List()->isHidden()) << "library mode stays";
  EXPECT_TRUE(MenusDisabled());
  // The flag must be cleared on the way out of the exception too, otherwise the program would
  // still believe that a run is going on.
  EXPECT_FALSE(tedit_u::RunLoop.RunActive);
}

TEST_F(LibraryWindow, F5HeldWhileClosingSkriptEndePrintsTheGraphic) {
  tedit_u::SetScriptResourceSource([](int id) -> std::optional<QByteArray> {
    if (id == 602) return QByteArray("begin\r\nKOR(5,1)\r\nend.\r\n");
    return std::nullopt;
  });
  Form2->RichEdit3->SetText(QStringLiteral(" #002: Achsen\r\n"));
  Form2->Bibliothek1Click();
  const QString pdf = folder + QStringLiteral("/g.pdf");
  // Printing goes into a PDF file, so no printer is needed. The setting outlives the test, so it
  // is taken back right after the click.
  platform::print::SetPdfOutput(pdf);
  Fake().printAnswers = {true};
  // The key has to be held before the click, because the fake closing message returns at once and
  // F5 is asked for within the same call.
  f5Held = true;
  ClickListLine(0);
  platform::print::SetPdfOutput(QString());
  const QStringList kinds = [&] {
    QStringList k;
    for (const auto& r : Fake().records) k << r.kind;
    return k;
  }();
  // The closing message comes first and the print dialog second, so F5 counts while the message is
  // being closed.
  EXPECT_EQ(kinds, (QStringList{QStringLiteral("messageAt"), QStringLiteral("print")}));
  EXPECT_TRUE(QFileInfo::exists(pdf));

  // The same entry is clicked again with the key released, so the key is the only difference
  // between the two runs.
  Fake().records.clear();
  f5Held = false;
  ClickListLine(0);
  EXPECT_EQ(Fake().Texts(QStringLiteral("print")).size(), 0) << "no print without F5";
}

TEST_F(LibraryWindow, F5HeldWithJpegRedirectSavesTheGraphic) {
  tedit_u::SetScriptResourceSource([](int id) -> std::optional<QByteArray> {
    if (id == 602) return QByteArray("begin\r\nKOR(5,2)\r\nend.\r\n");
    return std::nullopt;
  });
  Form2->RichEdit3->SetText(QStringLiteral(" #002: Gitter\r\n"));
  Form2->Bibliothek1Click();
  // With this switch the same key leads to a file dialog, answered from Fake().files, instead of
  // the printer.
  Editor.JpegRedirect = true;
  const QString jpeg = folder + QStringLiteral("/gitter.jpg");
  Fake().files = {jpeg};
  f5Held = true;
  ClickListLine(0);
  EXPECT_EQ(Fake().Texts(QStringLiteral("print")).size(), 0);
  EXPECT_EQ(Fake().Texts(QStringLiteral("save")).size(), 1);
  EXPECT_TRUE(QFileInfo::exists(jpeg));
}

// --- the regression corpus ----------------------------------------------------------------------

// Scripts that ask: their answers in order (input boxes and data-entry windows) and choices.
struct ScriptAnswers {
  int id;
  std::vector<const char*> answers;
  std::vector<int> choices;
};
// Answers and choices are separate queues. Script 676 takes one text and four selections, the last
// of them 0, and script 694 takes selections alone.
const ScriptAnswers kAnswers[] = {
    {602, {"12,18"}, {}},
    {603, {"91"}, {}},
    {604, {"360"}, {}},
    {605, {"2024"}, {}},
    {606, {"28"}, {}},
    {608, {"6"}, {}},
    {609, {"1.5"}, {}},
    {611, {"3.14159,2"}, {}},
    {612, {"123456789"}, {}},
    {613, {"4,8,15,16,23"}, {}},
    {614, {"x^2-1"}, {}},
    {615, {"1071,462"}, {}},
    {616, {"84,126"}, {}},
    {617, {"27"}, {}},
    {618, {"20"}, {}},
    {620, {"1000,5,10"}, {}},
    {621, {"36"}, {}},
    {622, {"100"}, {}},
    {624, {"12", "20", "30", "42", "56"}, {}},
    {626, {"10"}, {}},
    {628, {"3,2,1.5"}, {}},
    {631, {"0.25"}, {}},
    {633, {"4,8,15,16,23"}, {}},
    {641, {"3,4"}, {}},
    {653, {"6,2"}, {}},
    {654, {"2"}, {}},
    {661, {"4"}, {}},
    {663, {"6,4"}, {}},
    {668, {"0.5*x^2-3"}, {}},
    {675, {"4,3,2"}, {}},
    {676, {"5"}, {1, 2, 3, 0}},
    {677, {"1,2", "7,-4"}, {}},
    {678, {"1,2,3", "4,6,15"}, {}},
    {679, {"2*x+1", "x^2-2", "3"}, {}},
    {681, {"3,5"}, {}},
    {682, {"17,0"}, {}},
    {685, {"5,3"}, {}},
    {692, {"5,12"}, {}},
    {693, {"50", "25", "37", "43", "40", "41", "42"}, {}},
    {694, {}, {2, 2, 3}},
    {696, {"200,15", "30,15", "30,200"}, {}},
    {710, {"1,-5,6"}, {}},
    {711, {"-2,-3"}, {}},
    {712, {"2,3,12", "1,-1,1"}, {}},
    {717, {"4,1", "1,3"}, {}},
    {719, {"2,-3", "-0.5,2"}, {}},
    {721, {"0,2,5"}, {}},
    {725, {"2,-8,6"}, {}},
    {740, {"-5,-4", "6,2"}, {}},
    {741, {"-6,-2", "5,-3", "0,6"}, {}},
    {743, {"-7,-5", "7,-3", "1,7"}, {}},
    {744, {"8"}, {}},
    {745, {"6,5"}, {}},
    {747, {"-8,-8", "8,8"}, {}},
    {748, {"-1.5"}, {}},
    {750, {"-6,-2", "4,6"}, {}},
    {751, {"-4,5"}, {}},
    {754, {"1,2,-1,5"}, {}},
    {758, {"-5,-4", "4,-2", "-2,3"}, {}},
    {760, {"5,2"}, {}},
    {771, {"-6,-2", "6,-4", "0,5"}, {}},
    {772, {"-7,-5", "7,-5", "0,6"}, {}},
    {773, {"5,45,300"}, {}},
    {775, {"9,3"}, {}},
    {778, {"9,6"}, {}},
    {779, {"4,3"}, {}},
    {780, {"3"}, {}},
    {781, {"5,3", "1,4"}, {}},
    {784, {"6,-1,1"}, {}},
    {800, {"x^3/4-2*x"}, {}},
    {802, {"-1,2,3"}, {}},
    {804, {"x^4/8-x^2"}, {}},
    {805, {"-0.5"}, {}},
    {812, {"x^2-2", "2*x+1"}, {}},
    {813, {"1,3"}, {}},
    {822, {"1"}, {}},
    {846, {"8"}, {}},
    {848, {"-2,10"}, {}},
    {860, {"4,-2", "-1,5"}, {}},
    {862, {"-6,8"}, {}},
    {867, {"-2,1", "1,-2"}, {}},
    {868, {"-3,6"}, {}},
    {869, {"2,0,1", "1,3,-1"}, {}},
    {870, {"4,0,0", "0,3,0", "1,2,6"}, {}},
    {871, {"3,0,0", "0,4,0", "0,0,2"}, {}},
    {872, {"1,0,2", "3,2,3"}, {}},
    {873, {"3,-2,5"}, {}},
};

// Scripts that run until Esc.
const int kRunUntilEsc[] = {697, 788, 823};

// Scripts whose number of questions depends on a random draw (the guessing game ends when a tip
// hits the number it drew): they take at least one answer, not necessarily all.
const int kRandomlyAsking[] = {693};

// This bounds scripts that should end by themselves, so an endless loop becomes a failed check
// instead of a test that hangs.
constexpr long kMaxSteps = 20000;
// This is far smaller, since scripts that run until Esc only need to show that they keep going and
// can be stopped.
constexpr long kEscAfterSteps = 400;

TEST_F(LibraryWindow, EveryScriptRunsFromItsFirstLineToItsEnd) {
  const std::vector<int> ids = ScriptIds();
  for (int id : ids) {
    const std::optional<QByteArray> bytes = ScriptResource(id);
    // A fresh port keeps unused answers of one script from reaching the next, where they would be
    // taken as its input.
    port = {};
    for (const ScriptAnswers& a : kAnswers)
      if (a.id == id) {
        for (const char* s : a.answers) port.answers.push_back(QString::fromUtf8(s));
        port.choices.assign(a.choices.begin(), a.choices.end());
      }
    const bool untilEsc =
        std::find(std::begin(kRunUntilEsc), std::end(kRunUntilEsc), id) != std::end(kRunUntilEsc);
    // The watch is reset as well, which returns lastLine to -1 and forgets the error of the script
    // before.
    watch = {};
    // The limit is never 0 here, because 0 would switch the simulated Esc off and leave the run
    // without a bound.
    watch.escAfter = untilEsc ? kEscAfterSteps : kMaxSteps;
    Form2->RichEdit1->clear();
    Form2->RichEdit1->SetPlainText(true);
    Form2->RichEdit1->LoadFromBytes(*bytes);
    tedit_u::RunScriptFromTop();
    const QString where =
        watch.lastLine >= 0 ? Trim(Form2->RichEdit1->Line(watch.lastLine)) : QString();
    // The stored line counts from zero, so one is added for the message.
    if (watch.errorLine)
      ADD_FAILURE() << "script " << id << ": error flag set by line " << *watch.errorLine + 1
                    << " \"" << Trim(Form2->RichEdit1->Line(*watch.errorLine)).toStdString()
                    << "\"";
    // For these scripts the simulated Esc is the expected end. For the others it means that the
    // step limit was exceeded.
    if (untilEsc) {
      EXPECT_TRUE(watch.escGiven) << "script " << id << " ended before Esc at \""
                                  << where.toStdString() << "\"";
    } else {
      EXPECT_FALSE(watch.escGiven)
          << "script " << id << " still running after " << kMaxSteps << " lines at line "
          << watch.lastLine + 1 << " \"" << where.toStdString() << "\"";
      // The last line polled must be a regular end. A script that breaks off elsewhere fails here
      // even if no error flag was seen.
      EXPECT_TRUE(Lower(where) == QStringLiteral("end.") || Lower(where) == QStringLiteral("exit"))
          << "script " << id << " stopped at line " << watch.lastLine + 1 << " \""
          << where.toStdString() << "\"";
    }
    const bool random = std::find(std::begin(kRandomlyAsking), std::end(kRandomlyAsking), id) !=
                        std::end(kRandomlyAsking);
    if (!random) {
      // Answers left over mean that the script asked less often than the table expects, for
      // example because a branch was not taken.
      EXPECT_TRUE(port.answers.empty()) << "script " << id << " left answers unasked";
    } else {
      size_t given = 0;
      for (const ScriptAnswers& a : kAnswers)
        if (a.id == id) given = a.answers.size();
      // Fewer answers left than were given proves at least one question. How many more there were
      // depends on the number drawn.
      EXPECT_LT(port.answers.size(), given) << "script " << id << " asked nothing";
    }
    // The request to abort must be cleared after each run, also after one ended by Esc, so that
    // the next script does not start with it.
    EXPECT_FALSE(tedit_u::Run.AbortRequested) << "script " << id;
  }
  EXPECT_FALSE(ids.empty());
}

}  // namespace
