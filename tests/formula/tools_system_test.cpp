// Temporary folder, version, ending what we started for a document, the program of a document.
#include "formula/wtools_u.h"
#include "platform/files.h"
#include "platform/shell/mime.h"
#include "platform/shell/processes.h"

#include "tests/platform/fake_programs.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <QTest>

#include <gtest/gtest.h>

#include <signal.h>

namespace {

// How long a test waits for a child to start, write or end.
constexpr int kWaitMs = 5000;

TEST(WtoolsTemp, GetTempDirIsThePrivateFolderWithoutATrailingSeparator) {
  wtools_u::ResetUnit();
  const QString t = wtools_u::GetTempDir();
  // The folder is also stored in TempDir, and it comes without a separator at its end, so callers
  // have to add one before a file name.
  EXPECT_EQ(t, platform::files::PrivateTempDir());
  EXPECT_FALSE(t.isEmpty());
  EXPECT_FALSE(t.endsWith('/'));
  EXPECT_EQ(wtools_u::TempDir, t);
}

TEST(WtoolsTemp, NoUsableFolderGivesEmptyTexts) {
  // A planted link in place of the private folder is refused, and both texts stay empty.
  const QString base = testsupport::MakeTempFolder("planted");
  QDir().mkpath(base + "/elsewhere");
  // The link has the user's number in its name and must stand before TMPDIR leads there, so the
  // call finds the place already taken.
  QFile::link(base + "/elsewhere", base + QStringLiteral("/korvelan-%1").arg(getuid()));
  fakeprograms::EnvGuard tmp("TMPDIR", base.toLocal8Bit());
  // The old value shows that a failure clears TempDir and does not leave an earlier folder in it.
  wtools_u::TempDir = "old";
  EXPECT_EQ(wtools_u::GetTempDir(), "");
  EXPECT_EQ(wtools_u::TempDir, "");
}

TEST(WtoolsVersion, TextHasTheClassicLayoutAndIsNeverVersion5) {
  const QString v = wtools_u::GetWindowsVersionText();
  // The pattern is anchored at both ends, so the blank at either end and the two blanks after the
  // comma are part of the layout. " SystemId. = Abc,  VersionsNr. = 6.1 " would match.
  EXPECT_TRUE(QRegularExpression("^ SystemId\\. = \\S+,  VersionsNr\\. = \\d+\\.\\d+ $")
                  .match(v)
                  .hasMatch())
      << v.toStdString();
  EXPECT_FALSE(wtools_u::IsWindowsVersion5());
}

TEST(WtoolsTerminate, EndsOnlyOurOwnChildrenOfThatProgram) {
  const QString sleep = platform::shell::FindProgramOnPath("sleep");
  std::optional<qint64> a = platform::shell::StartProgram(sleep, {"60"});
  std::optional<qint64> b = platform::shell::StartProgram(sleep, {"60"});
  ASSERT_TRUE(a && b);
  // The user's own window of the same program: started outside the program's registry.
  QProcess users;
  users.start(sleep, {"60"});
  ASSERT_TRUE(users.waitForStarted());

  EXPECT_EQ(wtools_u::TerminateProcessByExe("nothing-like-it"), 0) << "nothing matched";
  // Two instances run and both end, yet the result is 1: it says that something matched and is not
  // a count.
  EXPECT_EQ(wtools_u::TerminateProcessByExe("Sleep"), 1) << "case of the name is ignored";
  auto running = [](qint64 p) { return platform::shell::RunningChildren().contains(p); };
  // A child can need a moment to go after it was told to end, so the list of running children is
  // polled instead of read once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !running(*a) && !running(*b); }, kWaitMs))
      << "both instances end";
  EXPECT_EQ(users.state(), QProcess::Running);
  // False means the process was still running after 300 ms. The wait also lets QProcess notice an
  // end that state() alone might not show yet.
  EXPECT_FALSE(users.waitForFinished(300)) << "the user's process goes on";
  EXPECT_EQ(wtools_u::TerminateProcessByExe("sleep"), 0) << "ours are gone, the user's is no match";
  EXPECT_EQ(users.state(), QProcess::Running);
  // The process would otherwise sleep for up to a minute, and a QProcess should not be destroyed
  // while its program runs.
  users.kill();
  users.waitForFinished();
}

// The fixture builds the whole chain from document to program: the query script names a desktop
// file for a PDF, that file's Exec line names pdfansicht, and pdfansicht lies in bin.
class WtoolsExecutable : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testsupport::MakeTempFolder("exefor");
    QDir().mkpath(dir + "/data/applications");
    QDir().mkpath(dir + "/bin");
    fakeprograms::WriteScript(dir + "/bin/pdfansicht", "exit 0\n");
    testsupport::WriteFile(dir + "/data/applications/pdfansicht.desktop",
                           "[Desktop Entry]\nExec=pdfansicht %f\n");
    // For other types the script prints nothing and still exits with 0, so "no program associated"
    // is an empty answer and not a failed query.
    fakeprograms::WriteScript(dir + "/bin/query",
                              "[ \"$3\" = application/pdf ] && echo pdfansicht.desktop\nexit 0\n");
    platform::shell::SetMimeQuery(dir + "/bin/query");
  }
  void TearDown() override { platform::shell::SetMimeQuery("xdg-mime"); }
  QString dir;
};

TEST_F(WtoolsExecutable, GivesTheProgramOrTheFailureCodeAsText) {
  fakeprograms::EnvGuard data("XDG_DATA_HOME", (dir + "/data").toLocal8Bit());
  fakeprograms::EnvGuard dirs("XDG_DATA_DIRS", QByteArray("/usr/share"));
  fakeprograms::EnvGuard path("PATH", (dir + "/bin").toLocal8Bit());
  testsupport::WriteFile(dir + "/seite.pdf", "%PDF-1.4\n");
  testsupport::WriteFile(dir + "/notiz.txt", "Hallo");
  // The same variable goes through all three calls, so each result also shows that the text before
  // it was replaced, in failure as in success.
  QString program = "old";
  wtools_u::GetExecutableFor(dir + "/seite.pdf", program);
  EXPECT_EQ(program, dir + "/bin/pdfansicht");
  wtools_u::GetExecutableFor(dir + "/notiz.txt", program);
  EXPECT_EQ(program, "31") << "no program associated";
  wtools_u::GetExecutableFor(dir + "/fehlt.pdf", program);
  EXPECT_EQ(program, "2") << "no such document";
  // The failure text names no program, so ending its program ends nothing.
  EXPECT_EQ(wtools_u::TerminateProcessByExe(program), 0);
}

}  // namespace
