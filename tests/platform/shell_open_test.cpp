// Opening documents and addresses through the desktop's opener; programs and launchers are
// refused before any opener runs.
#include "platform/shell/open.h"

#include "tests/platform/fake_programs.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using platform::shell::OpenDocument;
using platform::shell::OpenResult;

// The check sees the extension alone, compares it without case and expects the leading dot: ".Lnk"
// matches, "exe" does not. An empty extension is not reported as a launcher, so a file without one
// has to be judged by other signs.
TEST(ShellOpen, OneListOfLauncherExtensions) {
  struct Case {
    const char* ext;
    bool launcher;
    const char* why;
  };
  const Case cases[] = {
      {".desktop", true, "a desktop entry"},
      {".ZSH", true, "a shell script, in any case"},
      {".exe", true, "a program of the classic desktop"},
      {".Lnk", true, "a link of the classic desktop"},
      {".js", true, "a script host file"},
      {".deb", true, "a package installs"},
      {".so", true, "a library"},
      {".inf", true, "an installer description"},
      {".pdf", false, "a document"},
      {".jpg", false, "a picture"},
      {".txt", false, "a text"},
      {"", false, "no extension is no launcher type (callers judge that case)"},
      {"exe", false, "an extension is given with its dot"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::shell::IsLauncherExtension(QString::fromLatin1(c.ext)), c.launcher)
        << c.why;
}

TEST(ShellOpen, AddressesAreWwwTextsAndWebAddressesOnly) {
  struct Case {
    const char* text;
    const char* url;
    const char* why;
  } cases[] = {
      {"www.example.de", "http://www.example.de", "a www. text becomes an http address"},
      {"WWW.Example.de/a?b=1", "http://WWW.Example.de/a?b=1", "www. in any case, text kept"},
      {"https://example.de/x", "https://example.de/x", "https as it is"},
      {"HTTP://example.de", "HTTP://example.de", "the scheme is compared without case"},
      {"file:///usr/bin/xterm", "", "no other scheme"},
      {"javascript:alert(1)", "", "no other scheme"},
      {"www.a.de x", "", "a blank would split the address"},
      {"www.a.de\n--help", "", "control characters"},
      {"http://", "", "no host"},
      {"seite.pdf", "", "a file name"},
      {"", "", "empty"},
  };
  // QString compares a null and an empty text as equal, so the rows with "" accept either.
  for (const Case& c : cases)
    EXPECT_EQ(platform::shell::AddressUrl(c.text), QString(c.url)) << c.why;
}

// Replaces the desktop's opener by a script that writes what it was asked to open to a log and
// exits with the code found in a file. Tests can thus check both the argument handed over and how
// each exit code is reported.
class ShellOpenFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testsupport::MakeTempFolder("open");
    log = dir + "/opener.log";
    code = dir + "/opener.code";
    // The script ends at once, so with five seconds to wait the result comes from its exit code
    // and not from the time limit.
    platform::shell::SetOpener(fakeprograms::WriteRecordingOpener(dir, log, code), 5000);
  }
  // The opener setting outlasts a test, so the usual program is put back for whatever runs next.
  void TearDown() override { platform::shell::SetOpener("xdg-open"); }

  // Writes a file into the test folder and returns its full path. The default content is plain
  // text, so with it only the name or the permissions can make the file a launcher.
  QString Doc(const QString& name, const QByteArray& data = "Text") {
    testsupport::WriteFile(dir + "/" + name, data);
    return dir + "/" + name;
  }
  // Empty as long as no opener has run, which is how the tests show that a refusal came first.
  QByteArray Log() const { return testsupport::ReadFile(log); }

  // log receives one line for each thing opened; code holds the exit code for the opener's next
  // run.
  QString dir, log, code;
};

TEST_F(ShellOpenFiles, LauncherFilesAreRecognised) {
  struct Case {
    QString path;
    bool launcher;
    const char* why;
  };
  const QString exe = Doc("prog.txt");
  // The owner gets no execute bit, only others do. A check that asks whether the owner may run the
  // file would miss it.
  QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOther);
  QFile::link(exe, dir + "/link.pdf");
  // The folder's name ends like a document's, so only its kind can give it away.
  QDir(dir).mkdir("folder.pdf");
  // The Doc calls create their files while the table is being built, before the first check. The
  // ELF bytes are written as two literals because E is a hex digit and would otherwise be read as
  // part of the \x7f escape.
  const Case cases[] = {
      {Doc("brief.pdf", "%PDF-1.4"), false, "a document"},
      {Doc("notes.txt"), false, "a text"},
      {exe, true, "an execute bit, whoever it is for"},
      {dir + "/link.pdf", true, "a link is judged by its target"},
      {Doc("start.desktop", "[Desktop Entry]\nExec=xterm\n"), true, "a desktop entry"},
      {Doc("RUN.SH", "echo"), true, "a script extension in any case"},
      {Doc("tool.AppImage", "x"), true, "a packed program"},
      {Doc("setup.exe", "x"), true, "a DOS/Windows program"},
      {Doc("looks.txt", "#!/bin/sh\nrm -rf ~\n"), true, "a script by its first bytes"},
      {Doc("elf.pdf", QByteArray("\x7f"
                                 "ELF\x02\x01",
                                 6)),
       true, "a program by its first bytes"},
      {Doc("mz.doc", "MZ\x90"), true, "a DOS program by its first bytes"},
      {dir + "/folder.pdf", true, "a folder is no document"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::shell::IsLauncherFile(c.path), c.launcher) << c.why;
}

// The name is relative to the folder given as second argument, and the opener receives the joined
// full path, so it does not depend on the opener's own current folder.
TEST_F(ShellOpenFiles, OpensADocumentWithItsFullPath) {
  Doc("seite.pdf", "%PDF-1.4");
  EXPECT_EQ(OpenDocument("seite.pdf", dir), OpenResult::Opened);
  EXPECT_EQ(Log(), (dir + "/seite.pdf\n").toLocal8Bit());
}

TEST_F(ShellOpenFiles, FindsARelativeNameWithoutRegardToCase) {
  Doc("seite.pdf", "%PDF-1.4");
  const QString old = QDir::currentPath();
  // The current folder belongs to the whole process. The check that follows is an EXPECT, so the
  // old folder is restored even when it fails.
  QDir::setCurrent(dir);
  EXPECT_EQ(OpenDocument("Seite.PDF", ""), OpenResult::Opened) << "current folder, other case";
  QDir::setCurrent(old);
  // The opener gets the name as it is on disk, seite.pdf, not the spelling that was asked for.
  EXPECT_EQ(Log(), (dir + "/seite.pdf\n").toLocal8Bit());
}

// Each file is refused for its own reason: film.avi has a harmless name but an execute bit, the
// other two have launcher extensions and no execute bit is set by the test.
TEST_F(ShellOpenFiles, RefusesProgramsAndLaunchersWithoutRunningTheOpener) {
  const QString exe = Doc("film.avi", "data");
  QFile::setPermissions(exe, QFile::ReadOwner | QFile::ExeOwner);
  Doc("start.desktop", "[Desktop Entry]\nExec=xterm\n");
  Doc("aufgabe.sh", "echo hi");
  for (const char* name : {"film.avi", "start.desktop", "aufgabe.sh"})
    EXPECT_EQ(OpenDocument(name, dir), OpenResult::Refused) << name;
  EXPECT_EQ(Log(), "") << "no opener ran";
}

TEST_F(ShellOpenFiles, OpensAddressesAsHttp) {
  EXPECT_EQ(OpenDocument("www.example.de", dir), OpenResult::Opened);
  EXPECT_EQ(Log(), "http://www.example.de\n");
}

TEST_F(ShellOpenFiles, MissingFilesAndOpenerFailuresAreReported) {
  EXPECT_EQ(OpenDocument("fehlt.pdf", dir), OpenResult::NotFound);
  // An empty name is reported as not found; it does not open the folder itself.
  EXPECT_EQ(OpenDocument("", dir), OpenResult::NotFound);
  EXPECT_EQ(Log(), "");
  // The codes are those of xdg-open, where 2 stands for a missing file and 3 for a missing tool.
  // The document exists here, so NotFound in that row can come only from the opener's code.
  Doc("seite.pdf");
  struct Case {
    const char* exitCode;
    OpenResult result;
  } cases[] = {{"0", OpenResult::Opened},
               {"1", OpenResult::Failed},
               {"2", OpenResult::NotFound},
               {"3", OpenResult::NoProgram},
               {"4", OpenResult::Failed}};
  for (const Case& c : cases) {
    // Rewritten before each call, because the opener reads its exit code from this file when it
    // runs.
    testsupport::WriteFile(code, c.exitCode);
    EXPECT_EQ(OpenDocument("seite.pdf", dir), c.result) << "exit code " << c.exitCode;
  }
}

TEST_F(ShellOpenFiles, AMissingOpenerMeansNoProgram) {
  Doc("seite.pdf");
  // An opener that cannot be started gives the same result as one that exits with 3.
  platform::shell::SetOpener(dir + "/no-such-opener");
  EXPECT_EQ(OpenDocument("seite.pdf", dir), OpenResult::NoProgram);
}

TEST_F(ShellOpenFiles, AnOpenerThatKeepsRunningCountsAsOpened) {
  // Without a desktop the opener may run the viewer in the foreground: we do not wait for it.
  Doc("seite.pdf");
  // The script sleeps for two seconds against a limit of 100 ms, so the limit passes first. The
  // short sleep also lets the left-over process end by itself.
  platform::shell::SetOpener(fakeprograms::WriteScript(dir + "/slow", "sleep 2\n"), 100);
  EXPECT_EQ(OpenDocument("seite.pdf", dir), OpenResult::Opened);
}

}  // namespace
