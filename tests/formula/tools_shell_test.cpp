// Opening documents and addresses, the system's helper programs, and fonts.
#include "formula/ftools_u.h"
#include "formula/wtools_u.h"
#include "platform/shell/fonts.h"
#include "platform/shell/open.h"
#include "platform/shell/processes.h"

#include "tests/platform/fake_programs.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>

#include <QTest>

#include <gtest/gtest.h>

namespace {

// How long a test waits for a child to start, write or end.
constexpr int kWaitMs = 5000;

using ftools_u::ShellExec;

// Waits up to 5 s for a file that a started program writes; "" when it never comes.
QByteArray WaitForFile(const QString& path) {
  // qWaitFor keeps handling events while it waits. Existence is a sufficient sign only because the
  // scripts from WriteOut() rename a finished file into place.
  if (!QTest::qWaitFor([&] { return QFile::exists(path); }, kWaitMs)) return QByteArray();
  return testsupport::ReadFile(path);
}

// A script body that writes the words to path in one step (the file appears complete).
QByteArray WriteOut(const QByteArray& words, const QString& path) {
  // The rename stays within one folder, so a reader never sees half a file. mv has its full path
  // because the tests cut PATH down to their own folder. The words go in unquoted so that the
  // shell expands a text such as "$@", and the path must hold no single quote.
  const QByteArray p = path.toLocal8Bit();
  return "echo " + words + " > '" + p + ".part' && /bin/mv '" + p + ".part' '" + p + "'\n";
}

class ShellExecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testsupport::MakeTempFolder("shellexec");
    bin = dir + "/bin";
    QDir().mkpath(bin);
    log = dir + "/opener.log";
    code = dir + "/opener.code";
    // The opener is a setting of the whole process. The recording script takes the desktop's
    // place, so the tests can read what was asked for in log and choose the opener's exit code
    // through code.
    platform::shell::SetOpener(fakeprograms::WriteRecordingOpener(bin, log, code), 5000);
  }
  void TearDown() override { platform::shell::SetOpener("xdg-open"); }
  QString dir, bin, log, code;
};

TEST_F(ShellExecTest, OpensDocumentsAndAddressesWithASuccessValueAbove32) {
  testsupport::WriteFile(dir + "/seite.pdf", "%PDF-1.4");
  EXPECT_GE(ShellExec("seite.pdf", "", dir, 1), 32);
  EXPECT_GE(ShellExec("www.example.de", "", "", 1), 32);
  EXPECT_EQ(testsupport::ReadFile(log),
            (dir + "/seite.pdf\nhttp://www.example.de\n").toLocal8Bit());
}

TEST_F(ShellExecTest, RefusesAnExecutableThatAShowNamesAsAPage) {
  // The script leaves a trace if it runs, so the test can tell a refusal from a start that merely
  // returned a failure value.
  const QString tool = fakeprograms::WriteScript(dir + "/film.mpg",
                                                 "touch '" + (dir + "/ran").toLocal8Bit() + "'\n");
  testsupport::WriteFile(dir + "/start.desktop", "[Desktop Entry]\nExec=xterm\n");
  EXPECT_LT(ShellExec("film.mpg", "", dir, 1), 32);
  EXPECT_LT(ShellExec(tool, "", "", 1), 32) << "a full path too";
  EXPECT_LT(ShellExec("start.desktop", "", dir, 1), 32);
  EXPECT_EQ(testsupport::ReadFile(log), "") << "the opener was not asked";
  EXPECT_FALSE(QFile::exists(dir + "/ran")) << "the program did not run";
}

TEST_F(ShellExecTest, FailuresAreBelow32) {
  struct Case {
    const char* file;
    const char* openerExit;
    int result;
    const char* why;
  } cases[] = {
      {"fehlt.pdf", "0", 2, "no such file"},
      {"", "0", 2, "no name"},
      {"seite.pdf", "3", 31, "the desktop has no program for it"},
      {"seite.pdf", "4", 31, "the program failed"},
  };
  testsupport::WriteFile(dir + "/seite.pdf", "%PDF-1.4");
  // The exit code is written before each call. The first two rows give the opener exit code 0, so
  // their result 2 comes from the missing document or name; codes 3 and 4 both end up as 31.
  for (const Case& c : cases) {
    testsupport::WriteFile(code, c.openerExit);
    EXPECT_EQ(ShellExec(c.file, "", dir, 1), c.result) << c.why;
  }
  platform::shell::SetOpener(dir + "/none");
  EXPECT_EQ(ShellExec("seite.pdf", "", dir, 1), 31) << "no opener installed";
}

TEST_F(ShellExecTest, TheCalculatorIsTheFirstOneFoundOnPath) {
  // PATH now names only the test's bin folder, which is still empty, so a calculator installed on
  // the machine cannot be found.
  fakeprograms::EnvGuard path("PATH", bin.toLocal8Bit());
  EXPECT_LT(ShellExec("calc.exe", "", "", 1), 32) << "none installed";
  fakeprograms::WriteScript(bin + "/xcalc", WriteOut("xcalc", dir + "/calc.out"));
  // Both scripts write to the same file, so its text tells which one ran. xcalc was created first,
  // which shows that the order of creation does not decide.
  fakeprograms::WriteScript(bin + "/galculator", WriteOut("galculator", dir + "/calc.out"));
  EXPECT_GE(ShellExec("calc.exe", "", "", 1), 32);
  EXPECT_EQ(WaitForFile(dir + "/calc.out"), "galculator\n") << "galculator comes before xcalc";
}

TEST_F(ShellExecTest, TheVolumeControlIsStartedWithItsArgument) {
  fakeprograms::EnvGuard path("PATH", bin.toLocal8Bit());
  wtools_u::InitVolumeControlExe();
  EXPECT_EQ(wtools_u::VolumeControlExe, "");
  EXPECT_LT(ShellExec(wtools_u::VolumeControlExe, "", "", 1), 32) << "none found: failure";

  // The script writes out the arguments it receives. "sound" alone in the file shows that the
  // stored text was split into a program and its argument instead of being taken as one program
  // name.
  fakeprograms::WriteScript(bin + "/gnome-control-center", WriteOut("\"$@\"", dir + "/vol.out"));
  wtools_u::InitVolumeControlExe();
  EXPECT_EQ(wtools_u::VolumeControlExe, "gnome-control-center sound");
  EXPECT_GE(ShellExec(wtools_u::VolumeControlExe, "", "", 1), 32);
  EXPECT_EQ(WaitForFile(dir + "/vol.out"), "sound\n");

  fakeprograms::WriteScript(bin + "/pavucontrol", "exit 0\n");
  // The search is repeated after each newly placed script, because VolumeControlExe keeps the
  // result of the last search.
  wtools_u::InitVolumeControlExe();
  EXPECT_EQ(wtools_u::VolumeControlExe, "pavucontrol") << "preferred when both are there";
}

TEST(ToolsFonts, InstallAndUninstallAreSilentAndRegisterTheFont) {
  const QString dir = testsupport::MakeTempFolder("toolfont");
  const QString font = dir + "/linedraw.ttf";
  // The test registers its own copy under a path that nothing else uses. It needs DejaVu Sans at
  // the source path; if that is missing, the copy fails and the family check below with it.
  QFile::copy("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", font);
  ftools_u::InstallFont(font);
  EXPECT_TRUE(platform::shell::FontFileFamilies(font).contains("DejaVu Sans"));
  ftools_u::UninstallFont(font);
  EXPECT_TRUE(platform::shell::FontFileFamilies(font).isEmpty());
  // Failures change nothing and say nothing.
  ftools_u::InstallFont(dir + "/missing.ttf");
  ftools_u::UninstallFont(dir + "/missing.ttf");
  ftools_u::InstallFont("");
  EXPECT_TRUE(platform::shell::FontFileFamilies(dir + "/missing.ttf").isEmpty());
}

}  // namespace
