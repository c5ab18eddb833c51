// The default program of a document: MIME type, the desktop's association, the desktop entry's
// Exec line.
#include "platform/shell/mime.h"
#include "platform/shell/processes.h"

#include "tests/platform/fake_programs.h"
#include "tests/support/test_support.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using platform::shell::ProgramOfExecLine;
using platform::shell::SplitExecLine;

// Each row gives an Exec line and the words it must split into. Quotes group text but do not end a
// word, so a"b c"d joins a, b c and d into the single word "ab cd". In the sh row the backslashes
// are dropped and $HOME stays as text, so the splitter does not expand variables.
TEST(ShellMime, ExecLinesSplitIntoWords) {
  struct Case {
    const char* exec;
    QStringList words;
    const char* why;
  } cases[] = {
      {"evince %U", {"evince", "%U"}, "field codes are words"},
      {"  okular   --unique  %f ", {"okular", "--unique", "%f"}, "runs of blanks"},
      {"\"/opt/My Viewer/view\" %f", {"/opt/My Viewer/view", "%f"}, "a quoted word keeps blanks"},
      {"sh -c \"echo \\\"a\\\" \\$HOME\"", {"sh", "-c", "echo \"a\" $HOME"}, "escapes in quotes"},
      {"a\"b c\"d", {"ab cd"}, "quotes inside a word"},
      {"", {}, "nothing"},
  };
  // EXPECT lets the remaining rows run after a mismatch, and the reason text tells which row
  // failed.
  for (const Case& c : cases) EXPECT_EQ(SplitExecLine(c.exec), c.words) << c.why;
}

// The result is a program, not a command line: arguments and field codes are dropped. For "env
// GDK_BACKEND=x11 A=1 viewer %U" the word env and both settings are passed over, and viewer is
// then looked up on PATH. With "env A=1" no word is left, which gives an empty text.
TEST(ShellMime, TheProgramIsTheFirstWordAfterAnEnvPrefix) {
  const QString dir = testsupport::MakeTempFolder("execpath");
  fakeprograms::WriteScript(dir + "/viewer", "exit 0\n");
  // PATH is cut down to the test's folder, so programs installed on the machine cannot change a
  // result.
  fakeprograms::EnvGuard path("PATH", dir.toLocal8Bit());
  struct Case {
    const char* exec;
    QString program;
    const char* why;
  } cases[] = {
      {"viewer %f", dir + "/viewer", "a bare name is found on PATH"},
      {"env GDK_BACKEND=x11 A=1 viewer %U", dir + "/viewer", "env settings are skipped"},
      {"/usr/lib/x/tool --open %f", "/usr/lib/x/tool", "a path as written"},
      {"unknownprog %f", "unknownprog", "not on PATH: kept as written"},
      {"env A=1", "", "only settings"},
      {"", "", "empty"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgramOfExecLine(c.exec), c.program) << c.why;
}

// The entry surrounds the right line with wrong ones: an Exec in a group before, a translated
// Exec[de] in the same group and an Exec in a group after. Blanks around the equals sign are
// accepted, and the escape \s becomes a blank, so "view\s2 %f" reads as "view 2 %f".
TEST(ShellMime, ReadsExecOfTheDesktopEntryGroupOnly) {
  const QString dir = testsupport::MakeTempFolder("entry");
  testsupport::WriteFile(dir + "/a.desktop",
                         "[Desktop Action new]\nExec=wrong --new\n"
                         "[Desktop Entry]\nName=Viewer\nExec[de]=falsch\nExec = view\\s2 %f\n"
                         "[Other]\nExec=other\n");
  EXPECT_EQ(platform::shell::ReadExecLine(dir + "/a.desktop"), "view 2 %f");
  // An entry without Exec and a missing file both give an empty text, so a caller cannot tell the
  // two apart.
  testsupport::WriteFile(dir + "/b.desktop", "[Desktop Entry]\nName=NoExec\n");
  EXPECT_EQ(platform::shell::ReadExecLine(dir + "/b.desktop"), "");
  EXPECT_EQ(platform::shell::ReadExecLine(dir + "/missing.desktop"), "");
}

// Builds a small desktop in a temporary folder: a program, a desktop entry that names it and a
// query script. The environment is left alone here, so a test that needs the folders to be
// searched sets the XDG variables and PATH itself.
class ShellMimeDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testsupport::MakeTempFolder("desktop");
    // The sub-folders org/kv match the dashes in the id org-kv-fakeview.desktop, which the query
    // script prints.
    QDir().mkpath(dir + "/data/applications/org/kv");
    QDir().mkpath(dir + "/bin");
    fakeprograms::WriteScript(dir + "/bin/fakeview", "exit 0\n");
    testsupport::WriteFile(dir + "/data/applications/org/kv/fakeview.desktop",
                           "[Desktop Entry]\nType=Application\nExec=fakeview %U\n");
    // The stand-in query answers for text/plain only, as the desktop's tool prints it.
    fakeprograms::WriteScript(dir + "/bin/mimequery",
                              "[ \"$1 $2 $3\" = 'query default text/plain' ] && "
                              "echo org-kv-fakeview.desktop\nexit 0\n");
    platform::shell::SetMimeQuery(dir + "/bin/mimequery");
  }
  // The query program is kept beyond a single test, so the usual tool is put back. The test of the
  // installed tool further down relies on that.
  void TearDown() override { platform::shell::SetMimeQuery("xdg-mime"); }
  QString dir;
};

// Checks each link of the chain and then the whole: notiz.txt is text/plain, the query gives
// org-kv-fakeview.desktop, that id leads to org/kv/fakeview.desktop, and its "Exec=fakeview %U"
// resolves on PATH to bin/fakeview.
TEST_F(ShellMimeDesktop, FindsTheDefaultProgramOfADocument) {
  fakeprograms::EnvGuard data("XDG_DATA_HOME", (dir + "/data").toLocal8Bit());
  // The system folders stay listed: the MIME database lives there.
  fakeprograms::EnvGuard dirs("XDG_DATA_DIRS", (dir + "/none:/usr/share").toLocal8Bit());
  fakeprograms::EnvGuard path("PATH", (dir + "/bin").toLocal8Bit());
  testsupport::WriteFile(dir + "/notiz.txt", "Hallo\r\n");
  EXPECT_EQ(platform::shell::MimeTypeOf(dir + "/notiz.txt"), "text/plain");
  EXPECT_EQ(platform::shell::DefaultDesktopEntry("text/plain"), "org-kv-fakeview.desktop");
  EXPECT_EQ(platform::shell::FindDesktopEntry("org-kv-fakeview.desktop"),
            dir + "/data/applications/org/kv/fakeview.desktop")
      << "dashes of an id may stand for sub-folders";
  EXPECT_EQ(platform::shell::DefaultProgramFor(dir + "/notiz.txt"), dir + "/bin/fakeview");

  // The signature bytes are enough here. The picture is not text/plain, so the query prints
  // nothing and the result is empty.
  testsupport::WriteFile(dir + "/bild.png", QByteArray("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(platform::shell::DefaultProgramFor(dir + "/bild.png"), "") << "no association";
  EXPECT_EQ(platform::shell::DefaultProgramFor(dir + "/fehlt.txt"), "") << "no document";
}

// An id with path parts is turned down twice: when it is read from the query's answer, and again
// when an entry is looked up by id. The second check also covers ids that did not come from the
// query.
TEST_F(ShellMimeDesktop, AnIdCannotNameAPathOutsideTheApplicationFolders) {
  fakeprograms::WriteScript(dir + "/bin/mimequery", "echo ../../../etc/evil.desktop\n");
  EXPECT_EQ(platform::shell::DefaultDesktopEntry("text/plain"), "");
  EXPECT_EQ(platform::shell::FindDesktopEntry("../x.desktop"), "");
  EXPECT_EQ(platform::shell::FindDesktopEntry(""), "");
}

TEST_F(ShellMimeDesktop, AMissingOrFailingQueryGivesNoEntry) {
  // The script prints a usable id but exits with 1, so this shows that the output is discarded
  // when the query fails.
  fakeprograms::WriteScript(dir + "/bin/mimequery", "echo org-kv-fakeview.desktop\nexit 1\n");
  EXPECT_EQ(platform::shell::DefaultDesktopEntry("text/plain"), "") << "failure exit code";
  platform::shell::SetMimeQuery(dir + "/bin/none");
  EXPECT_EQ(platform::shell::DefaultDesktopEntry("text/plain"), "") << "no query program";
}

}  // namespace

namespace {

// The desktop's own query tool, where it is installed: its answer is read as this layer expects.
TEST(ShellMimeDesktopTool, ReadsTheAnswerOfTheInstalledQueryTool) {
  // A machine without the tool skips the test instead of failing it.
  if (platform::shell::FindProgramOnPath("xdg-mime").isEmpty()) GTEST_SKIP() << "no xdg-mime";
  const QString dir = testsupport::MakeTempFolder("xdgmime");
  QDir().mkpath(dir + "/data/applications");
  // The made-up MIME type is claimed by this entry alone, so no installed program can be the
  // answer.
  testsupport::WriteFile(dir + "/data/applications/kv-probe.desktop",
                         "[Desktop Entry]\nType=Application\n"
                         "MimeType=application/x-korvelan-probe;\nExec=kvprobe %f\n");
  fakeprograms::EnvGuard data("XDG_DATA_HOME", (dir + "/data").toLocal8Bit());
  fakeprograms::EnvGuard dirs("XDG_DATA_DIRS", (dir + "/none").toLocal8Bit());
  // xdg-mime picks its way of searching by the running desktop, so the variable is given no value
  // to keep the result the same in every session.
  fakeprograms::EnvGuard desktop("XDG_CURRENT_DESKTOP", std::nullopt);
  EXPECT_EQ(platform::shell::DefaultDesktopEntry("application/x-korvelan-probe"),
            "kv-probe.desktop");
  EXPECT_EQ(platform::shell::DefaultDesktopEntry("application/x-korvelan-none"), "");
}

}  // namespace
