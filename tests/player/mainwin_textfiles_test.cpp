// The text-file dialogs' start folder and the index editor's right click: both keep to safe
// places (a file saved into the show folder would be deleted with the show; an index line may
// name only a plain file of the show folder).
#include "app/program.h"
#include "mathscript/tedit_u.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/shell/open.h"
#include "platform/testing/fake_dialogs.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_startup.h"
#include "player/korvelan_u_textdialogs.h"
#include "player/pack1_u_roads.h"
#include "tests/platform/fake_programs.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>

#include <QTest>

#include <gtest/gtest.h>

namespace files = platform::files;
using platform::dialogs::FakeDialogsScope;

namespace {

// Runs the load and save roads of the text dialogs and the index editor's right click against fake
// dialogs, then compares the boxes shown, the editor's content and the state left in the units.
// The fixture resets the units and registers two temporary folders, start_ and show_, as the
// player's start folder and the show root, so a path can be told to belong to one or the other.
// Answers are queued in the dialog scope before a road is called, and the road takes them from
// there. RightClickTest builds on the same folders, adds the main form and replaces the desktop
// opener by one that writes a log.
class TextFilesTest : public ::testing::Test {
 protected:
  // The units are reset before the two folders are registered, so the values set here are the ones
  // a test sees. oldShowRoot_ is read after the reset, and TearDown therefore puts back what stood
  // at that moment.
  void SetUp() override {
    program::ResetAllUnits();
    oldCwd_ = files::CurrentDir();
    start_ = testsupport::MakeTempFolder(QStringLiteral("start"));
    show_ = testsupport::MakeTempFolder(QStringLiteral("SHOW"));
    korvelan_u::Startup.PlayerStartDir = start_;
    oldShowRoot_ = pack1_u::Pack.ShowRoot;
    pack1_u::Pack.ShowRoot = show_;
  }
  // Deleting a null Form1 does nothing, so tests that create no form can share this. The pointer
  // is cleared afterwards because it is global and the next test would otherwise find a dangling
  // one. The current folder belongs to the whole process and has to be put back too.
  void TearDown() override {
    pack1_u::Pack.ShowRoot = oldShowRoot_;
    files::SetCurrentDir(oldCwd_);
    delete Form1;
    Form1 = nullptr;
  }
  QString oldCwd_, oldShowRoot_, start_, show_;
};

}  // namespace

TEST_F(TextFilesTest, StartFolderAvoidsTheShowFolder) {
  const QString other = testsupport::MakeTempFolder(QStringLiteral("texts"));
  struct Case {
    QString last;
    QString expected;
    const char* why;
  };
  // The remembered folder is used unless it is blank or lies in the show folder; then the start
  // folder takes its place. The ".." row names the show folder in a spelling that equals it only
  // once the path is resolved. The last row begins with the same characters as show_, so a
  // comparison of bare prefixes without a separator would turn it down wrongly.
  const Case cases[] = {
      {QString(), start_, "empty after a normally ended show"},
      {QStringLiteral("   "), start_, "blanks only"},
      {show_, start_, "the show folder itself"},
      {show_ + QStringLiteral("/"), start_, "the show folder with a separator"},
      {show_ + QStringLiteral("/sub"), start_, "inside the show folder"},
      {show_ + QStringLiteral("/../") + files::ExtractFileName(show_), start_, "the same, by .."},
      {other, other, "a folder of the user's"},
      {show_ + QStringLiteral("X"), show_ + QStringLiteral("X"), "a neighbour with a longer name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    tedit_u::StartEnv.LastTextFolder = c.last;
    EXPECT_EQ(korvelan_u::TextDialogStartFolder(), c.expected);
  }
}

TEST_F(TextFilesTest, SaveDialogAfterAShowStartsInThePlayersStartFolder) {
  // The show folder is made the current one on purpose: a dialog that fell back to the current
  // folder would report show_ below instead of start_.
  files::SetCurrentDir(show_);
  platform::RichEdit edit;
  edit.setPlainText(QStringLiteral("begin\nend."));
  FakeDialogsScope dialogs;
  const QString target = start_ + QStringLiteral("/mskript.txt");
  dialogs->files.push_back(target);
  korvelan_u::SaveTextFileFromEditor(&edit);
  // No answer is queued for this name box, yet the save dialog that follows still proposes
  // "mskript.txt".
  ASSERT_EQ(dialogs->Texts(QStringLiteral("input")),
            QStringList{QStringLiteral("Gewünschten Dateinamen eingeben")});
  ASSERT_EQ(dialogs->records.back().kind, QStringLiteral("save"));
  EXPECT_EQ(dialogs->records.back().def, start_) << "not the current (show) folder";
  EXPECT_EQ(dialogs->records.back().text, QStringLiteral("mskript.txt"));
  // Line ends are written as CR LF and the last line gets one as well, so the editor's
  // "begin\nend." becomes two terminated lines.
  EXPECT_EQ(testsupport::ReadFile(target), QByteArray("begin\r\nend.\r\n"));
  // A successful save records three things for the next dialog: that one was used, the folder of
  // the target, and the extension with its dot.
  EXPECT_TRUE(korvelan_u::TextFiles.TextDialogUsed);
  EXPECT_EQ(tedit_u::StartEnv.LastTextFolder, start_);
  EXPECT_EQ(korvelan_u::Page.PageExt, QStringLiteral(".txt"));

  // Nothing happens for an empty text.
  const size_t before = dialogs->records.size();
  // Blanks and a line break count as an empty text. The number of records stays the same, which
  // means that not even the name box came up.
  edit.setPlainText(QStringLiteral("  \n "));
  korvelan_u::SaveTextFileFromEditor(&edit);
  EXPECT_EQ(dialogs->records.size(), before);
}

TEST_F(TextFilesTest, OpenDialogShowsTheHintOnceAndLoadsPlainText) {
  // The remembered folder is the show folder, so the start folder expected further down can only
  // come from the replacement rule.
  tedit_u::StartEnv.LastTextFolder = show_;
  // The byte e4 is "ä" in Latin-1 and not valid UTF-8 at this place, so the expected text proves a
  // single-byte decoding. The upper-case extension checks that PageExt is stored in lower case.
  testsupport::WriteFile(start_ + QStringLiteral("/a.TXT"), QByteArray("Zeile \xe4\r\nzwei"));
  platform::RichEdit edit;
  FakeDialogsScope dialogs;
  dialogs->files.push_back(start_ + QStringLiteral("/a.TXT"));
  korvelan_u::LoadTextFileIntoEditor(&edit);
  ASSERT_EQ(dialogs->records.size(), 2u);
  EXPECT_EQ(dialogs->records[0].text,
            QStringLiteral(" Klicken Sie zuerst auf den gewünschten Ordner \r"
                           " und dann auf gewünschte Datei (html,txt,rtf). "));
  EXPECT_EQ(dialogs->records[1].kind, QStringLiteral("open"));
  EXPECT_EQ(dialogs->records[1].def, start_);
  EXPECT_EQ(edit.toPlainText(), QStringLiteral("Zeile ä\nzwei"));
  EXPECT_EQ(edit.font().family(), QStringLiteral("Courier New"));
  EXPECT_EQ(korvelan_u::Page.PageExt, QStringLiteral(".txt"));
  EXPECT_EQ(tedit_u::StartEnv.LastTextFolder, start_);
  // An empty optional stands for a cancelled dialog. The second call adds an open dialog to the
  // records but no message, as the hint has been given since the units were reset.
  dialogs->files.push_back(std::nullopt);
  korvelan_u::LoadTextFileIntoEditor(&edit);
  EXPECT_EQ(dialogs->Texts(QStringLiteral("message")).size(), 1u) << "the hint only once";
  EXPECT_EQ(edit.toPlainText(), QStringLiteral("Zeile ä\nzwei")) << "cancel keeps the text";
}

TEST_F(TextFilesTest, RtfFilesAreLoadedAndSavedAsRichText) {
  const QString rtf = start_ + QStringLiteral("/seite.rtf");
  testsupport::WriteFile(rtf, QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 "
                                         "Normal {\\b fett}\\par}"));
  platform::RichEdit edit;
  FakeDialogsScope dialogs;
  dialogs->files.push_back(rtf);
  korvelan_u::LoadTextFileIntoEditor(&edit);
  EXPECT_EQ(edit.Text(), QStringLiteral("Normal fett\r\n"));
  // "Normal " takes positions 0 to 6, so position 7 is the "f" of "fett", the first bold
  // character.
  edit.Select(7, 1);
  EXPECT_TRUE(edit.SelAttributes().style.bold) << "the formatting is kept";
  EXPECT_EQ(korvelan_u::Page.PageExt, QStringLiteral(".rtf"));

  const QString copy = start_ + QStringLiteral("/kopie.rtf");
  dialogs->files.push_back(copy);
  // The load has left its name and folder behind, and the save proposes both although the copy
  // goes to another name.
  korvelan_u::SaveTextFileFromEditor(&edit);
  EXPECT_EQ(dialogs->records.back().text, QStringLiteral("seite.rtf")) << "the last name proposed";
  EXPECT_EQ(dialogs->records.back().def, start_);
  EXPECT_TRUE(testsupport::ReadFile(copy).startsWith("{\\rtf1"));
  EXPECT_TRUE(testsupport::ReadFile(copy).contains("\\b"));
}

TEST_F(TextFilesTest, AFileThatCannotBeReadOrWrittenLeavesTheEditorAsItWas) {
  platform::RichEdit edit;
  // The editor starts in rich mode with a bold word, so that a font, mode or format changed too
  // early by a failing road would show.
  edit.SetRtfText("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Normal {\\b fett}\\par}");
  const QFont font = edit.font();
  const QString text = edit.Text();
  FakeDialogsScope dialogs;
  // A folder in place of the chosen text file cannot be read.
  const QString folder = start_ + QStringLiteral("/ordner.txt");
  // The ".txt" ending sends the folder down the plain-text road, where reading it fails. Font,
  // mode and remembered name may change only after a successful read.
  ASSERT_TRUE(files::CreateDir(folder));
  dialogs->files.push_back(folder);
  korvelan_u::LoadTextFileIntoEditor(&edit);
  EXPECT_EQ(dialogs->Texts(QStringLiteral("message")).size(), 2u) << "the hint and the error";
  EXPECT_EQ(edit.Text(), text);
  EXPECT_EQ(edit.font(), font) << "no plain-text font for a file that was not loaded";
  EXPECT_FALSE(edit.PlainText());
  EXPECT_FALSE(korvelan_u::TextFiles.TextDialogUsed);
  EXPECT_TRUE(korvelan_u::TextFiles.TextFileName.isEmpty());

  // The parent folder "fehlt" does not exist, so the write fails. The target is a plain-text name,
  // which makes the kept rich mode worth checking.
  dialogs->files.push_back(start_ + QStringLiteral("/fehlt/neu.txt"));
  korvelan_u::SaveTextFileFromEditor(&edit);
  // The dialog scope is the same as for the load, so its count goes on: the hint, the read error
  // and now the write error.
  EXPECT_EQ(dialogs->Texts(QStringLiteral("message")).size(), 3u) << "the error";
  EXPECT_FALSE(edit.PlainText()) << "the rich mode is kept after a failed save";
  EXPECT_FALSE(korvelan_u::TextFiles.TextDialogUsed);
  edit.Select(7, 1);
  EXPECT_TRUE(edit.SelAttributes().style.bold);
}

TEST(IndexLine, NamesThatMayBeOpened) {
  struct Case {
    const char* line;
    const char* name;
  };
  // The name is the part before the first ";", trimmed, and it comes back empty when it is more
  // than a plain name. Backslash and drive forms are refused too, although such characters are
  // legal in a Linux file name. A line with nothing before the ";" also gives an empty name.
  const Case cases[] = {
      {"bild1.jpg; Titel, 2", "bild1.jpg"},
      {"  bild1.jpg  ", "bild1.jpg"},
      {"../geheim.txt;x", ""},
      {"..", ""},
      {"/etc/passwd", ""},
      {"sub/bild.jpg", ""},
      {"sub\\bild.jpg", ""},
      {"C:\\bild.jpg", ""},
      {"; nur Parameter", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(korvelan_u::IndexLineName(QString::fromLatin1(c.line)), QString::fromLatin1(c.name));
  }
}

namespace {

// The right click with a stand-in opener that logs what it is asked to open, so a test sees
// what would have been opened even where no desktop opener exists.
class RightClickTest : public TextFilesTest {
 protected:
  // The base set-up runs first because it resets the units and sets the show root; the form is
  // created on top of that state.
  void SetUp() override {
    TextFilesTest::SetUp();
    const QString bin = testsupport::MakeTempFolder(QStringLiteral("bin"));
    log_ = bin + QStringLiteral("/opener.log");
    platform::shell::SetOpener(
        fakeprograms::WriteRecordingOpener(bin, log_, bin + QStringLiteral("/opener.code")), 5000);
    Form1 = new TForm1();
    files::SetCurrentDir(show_);
  }
  void TearDown() override {
    // The opener setting outlives the form, so later tests would keep calling the recording script
    // if it were not set back.
    platform::shell::SetOpener(QStringLiteral("xdg-open"));
    TextFilesTest::TearDown();
  }
  // Right-clicks the second line of the index editor, which holds `line`.
  void Click(const QString& line) {
    Form1->RichEdit1->setPlainText(QStringLiteral("erste.jpg\n") + line);
    QTextCursor cur(Form1->RichEdit1->document()->findBlockByNumber(1));
    // Two steps to the right put the caret in column 3 of row 2, which the refusal test later
    // reads from Label1 as "3 / 2". The handler is then called directly without a mouse position,
    // so the line is the one the caret stands in.
    cur.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
    Form1->RichEdit1->setTextCursor(cur);
    Form1->RichEdit1MouseDown(Qt::RightButton, Qt::NoModifier);
  }
  QString Opened() const { return QString::fromLocal8Bit(testsupport::ReadFile(log_)); }
  QString log_;
};

}  // namespace

TEST_F(RightClickTest, OpensAPlainFileOfTheShowFolderOrAnAddress) {
  testsupport::WriteFile(show_ + QStringLiteral("/bild1.jpg"), "\xff\xd8\xff\xe0");
  struct Case {
    QString line;
    QString opened;  // what the opener is given
    const char* why;
  };
  const Case cases[] = {
      {QStringLiteral("bild1.jpg; Titel, 2"), show_ + QStringLiteral("/bild1.jpg"),
       "the page file before the first \";\""},
      {QStringLiteral("  BILD1.JPG  "), show_ + QStringLiteral("/bild1.jpg"),
       "the show folder's file, found without regard to case"},
      {QStringLiteral("Link WWW.Example.de/Seite; Verweis"),
       QStringLiteral("http://www.example.de/seite"), "lower-cased from \"www.\" on"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The old log goes first, so that each row reads only its own entry.
    QFile::remove(log_);
    const QMargins margins = Form1->RichEdit1->TextMargins();
    FakeDialogsScope dialogs;
    Click(c.line);
    EXPECT_TRUE(dialogs->records.empty());
    EXPECT_EQ(Opened(), c.opened + QChar('\n'));
    EXPECT_EQ(Form1->RichEdit1->TextMargins(), margins) << "margins applied anew, not moved";
  }
}

TEST_F(RightClickTest, APressOnAnotherLineOpensTheClickedLine) {
  testsupport::WriteFile(show_ + QStringLiteral("/bild1.jpg"), "\xff\xd8\xff\xe0");
  testsupport::WriteFile(show_ + QStringLiteral("/erste.jpg"), "\xff\xd8\xff\xe0");
  Form1->show();
  Form1->RichEdit1->show();
  // Real mouse events and cursorRect need a window that is laid out, so the test waits until it is
  // exposed.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
  Form1->RichEdit1->setPlainText(QStringLiteral("erste.jpg\nbild1.jpg; Ein Titel"));
  Form1->RichEdit1->setTextCursor(QTextCursor(Form1->RichEdit1->document()->findBlockByNumber(0)));
  QFile::remove(log_);
  FakeDialogsScope dialogs;
  // The caret stands on the first line; the press is on the second.
  QTextCursor second(Form1->RichEdit1->document()->findBlockByNumber(1));
  // The rectangle of a caret at the line's start is very narrow; four pixels to the right the
  // press lands on the text of the same line.
  const QPoint at = Form1->RichEdit1->cursorRect(second).center() + QPoint(4, 0);
  QTest::mousePress(Form1->RichEdit1->viewport(), Qt::RightButton, Qt::NoModifier, at);
  QTest::mouseRelease(Form1->RichEdit1->viewport(), Qt::RightButton, Qt::NoModifier, at);
  EXPECT_EQ(Opened().toStdString(), (show_ + QStringLiteral("/bild1.jpg\n")).toStdString())
      << "the clicked line's file";
}

TEST_F(RightClickTest, RefusesNamesOutsideTheShowFolderProgramsAndNonAddresses) {
  // The file really exists, so a "not found" box for it comes from the refused name and not from a
  // missing file.
  testsupport::WriteFile(start_ + QStringLiteral("/outside.txt"), "x");
  const QString program = show_ + QStringLiteral("/start.sh");
  // If the script ran, it would leave a file "ran" in the current folder, which SetUp made the
  // show folder; the end of the test looks for it there. The execute permission makes it a program
  // that could really be started.
  testsupport::WriteFile(program, "#!/bin/sh\ntouch ran\n");
  QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
  const QString outside =
      QStringLiteral("../") + files::ExtractFileName(start_) + QStringLiteral("/outside.txt");
  // As a file name, "www.a b/../" + outside would lead out of the show folder.
  ASSERT_TRUE(files::CreateDir(show_ + QStringLiteral("/www.a b")));
  const QString notFound = QStringLiteral("messageAt");
  struct Case {
    QString line;
    QString kind;   // the box shown
    QString shown;  // its text
    const char* why;
  };
  const Case cases[] = {
      {outside + QStringLiteral("; a"), notFound,
       QStringLiteral(" \"") + outside + QStringLiteral("\" nicht gefunden ! "),
       "a name with a folder part leads out of the show folder"},
      {show_ + QStringLiteral("/../") + files::ExtractFileName(start_) +
           QStringLiteral("/outside.txt"),
       notFound,
       QStringLiteral(" \"") + show_ + QStringLiteral("/../") + files::ExtractFileName(start_) +
           QStringLiteral("/outside.txt\" nicht gefunden ! "),
       "an absolute name"},
      {QStringLiteral("start.sh;Titel"), notFound,
       QStringLiteral(" \"start.sh\" nicht gefunden ! "),
       "a program of the show folder is not run"},
      {QStringLiteral("fehlt.jpg"), notFound, QStringLiteral(" \"fehlt.jpg\" nicht gefunden ! "),
       "a missing file"},
      {QStringLiteral("www.a b/../") + outside, QStringLiteral("message"),
       QStringLiteral("Externer File-Error !"), "a \"www.\" text that is no address"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    FakeDialogsScope dialogs;
    Click(c.line);
    EXPECT_EQ(dialogs->Texts(c.kind), QStringList{c.shown});
    // One box in all: a refusal neither shows a second message nor goes on to another road.
    EXPECT_EQ(dialogs->records.size(), 1u);
    EXPECT_EQ(Form1->Label1->text(), QStringLiteral("3 / 2"));
  }
  EXPECT_TRUE(Opened().isEmpty()) << "nothing was handed to the opener";
  EXPECT_FALSE(QFile::exists(show_ + QStringLiteral("/ran"))) << "the program was not run";

  FakeDialogsScope dialogs;
  Form1->RichEdit1MouseDown(Qt::LeftButton, Qt::NoModifier);
  // A modifier key makes the right button inactive, and neither this call nor the left button may
  // raise a box.
  Form1->RichEdit1MouseDown(Qt::RightButton, Qt::ShiftModifier);
  EXPECT_TRUE(dialogs->records.empty()) << "only the right button alone acts";
}
