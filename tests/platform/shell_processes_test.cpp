// The registry of programs we started: only our own children are ever ended, by id.
#include "platform/shell/processes.h"

#include "tests/platform/fake_programs.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <QTest>

#include <gtest/gtest.h>

#include <signal.h>

namespace {

// How long a test waits for a child to start, write or end.
constexpr int kWaitMs = 5000;

using platform::shell::ProgramNamesOf;
using platform::shell::RunningChildren;
using platform::shell::StartProgram;
using platform::shell::TerminateChildrenRunning;

// Looked up on PATH; empty when there is no such program.
QString Sleep() { return platform::shell::FindProgramOnPath("sleep"); }

// Asks the registry, not the system: a process started in another way counts as not running here,
// even while it is alive.
bool Running(qint64 pid) { return RunningChildren().contains(pid); }

// Ends what a test started, whatever the test's outcome.
struct ChildCleanup {
  // Filled in as soon as the starts are known to have worked, so that a later failed ASSERT still
  // cleans up.
  QList<qint64> pids;
  // A child that has left the registry is not signalled, since the system may have given its id to
  // another process. The wait matters too: a sleep left over from one test would be counted as a
  // match in the next.
  ~ChildCleanup() {
    for (qint64 p : pids)
      if (Running(p)) ::kill(static_cast<pid_t>(p), SIGKILL);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          for (qint64 p : pids)
            if (Running(p)) return false;
          return true;
        },
        kWaitMs));
  }
};

// The test folder is made the current one, so toolx would be found if any entry of ".::relative"
// were searched. Later the same folder is listed by its absolute path, and the lookup succeeds.
TEST(ShellProcesses, FindsProgramsOnlyInAbsolutePathFolders) {
  const QString dir = testsupport::MakeTempFolder("path");
  fakeprograms::WriteScript(dir + "/toolx", "exit 0\n");
  testsupport::WriteFile(dir + "/plainx", "not a program");
  const QString old = QDir::currentPath();
  QDir::setCurrent(dir);
  {
    // The current folder is never searched, neither as "." nor as an empty entry.
    fakeprograms::EnvGuard path("PATH", QByteArray(".::relative"));
    EXPECT_EQ(platform::shell::FindProgramOnPath("toolx"), "");
  }
  {
    fakeprograms::EnvGuard path("PATH", ("/nonexistent:" + dir).toLocal8Bit());
    EXPECT_EQ(platform::shell::FindProgramOnPath("toolx"), dir + "/toolx");
    EXPECT_EQ(platform::shell::FindProgramOnPath("plainx"), "") << "no execute bit";
    EXPECT_EQ(platform::shell::FindProgramOnPath(""), "");
  }
  // A full path is returned as it is, although its folder is no longer on PATH by now.
  EXPECT_EQ(platform::shell::FindProgramOnPath(dir + "/toolx"), dir + "/toolx");
  QDir::setCurrent(old);
}

// Two children run sleep, a third runs tail, and another sleep is started outside the registry.
// Ending "sleep" must match exactly the first two, which shows that both the program and the
// origin of a process count.
TEST(ShellProcesses, EndsOnlyOurChildrenRunningThatProgram) {
  ASSERT_FALSE(Sleep().isEmpty());
  ChildCleanup cleanup;
  std::optional<qint64> a = StartProgram(Sleep(), {"30"});
  std::optional<qint64> b = StartProgram(Sleep(), {"30"});
  std::optional<qint64> other =
      StartProgram(platform::shell::FindProgramOnPath("tail"), {"-f", "/dev/null"});
  ASSERT_TRUE(a && b && other);
  cleanup.pids = {*a, *b, *other};
  // An unrelated process of the same program, not started through the registry.
  QProcess unrelated;
  unrelated.start(Sleep(), {"30"});
  ASSERT_TRUE(unrelated.waitForStarted());

  EXPECT_TRUE(ProgramNamesOf(*a).contains("sleep"));
  // Written in capitals to show that the name is compared without case.
  platform::shell::TerminateResult r = TerminateChildrenRunning("SLEEP");
  EXPECT_EQ(r.matched, 2);
  EXPECT_TRUE(r.lastOk);
  // The call asks the children to end but does not promise that they are gone on return, so the
  // test waits for the registry to drop them.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Running(*a) && !Running(*b); }, kWaitMs));
  EXPECT_TRUE(Running(*other)) << "a child running another program stays";
  EXPECT_EQ(unrelated.state(), QProcess::Running) << "a process we did not record stays";
  // False means that the process was still alive after 300 ms, which gives a wrongly sent signal
  // time to take effect.
  EXPECT_FALSE(unrelated.waitForFinished(300));
  // The names of a foreign process can be read as well, so it was not spared for want of a name.
  EXPECT_FALSE(ProgramNamesOf(unrelated.processId()).isEmpty());
  unrelated.kill();
  unrelated.waitForFinished();
}

// Ending by id uses the registry as its guard: the id must belong to a recorded child, and its
// program does not matter. Both children run sleep, yet only the one asked for goes.
TEST(ShellProcesses, TerminatesOneOfOurChildrenByIdAndNoOtherProcess) {
  ASSERT_FALSE(Sleep().isEmpty());
  ChildCleanup cleanup;
  std::optional<qint64> a = StartProgram(Sleep(), {"30"});
  std::optional<qint64> b = StartProgram(Sleep(), {"30"});
  ASSERT_TRUE(a && b);
  cleanup.pids = {*a, *b};
  QProcess unrelated;
  unrelated.start(Sleep(), {"30"});
  ASSERT_TRUE(unrelated.waitForStarted());

  EXPECT_TRUE(platform::shell::TerminateChild(*a));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Running(*a); }, kWaitMs));
  EXPECT_TRUE(Running(*b)) << "only the child asked for ends";
  EXPECT_FALSE(platform::shell::TerminateChild(unrelated.processId()))
      << "a process we did not start through the registry is never ended";
  EXPECT_FALSE(unrelated.waitForFinished(300));
  // For kill(), the id 0 means the caller's whole process group, so passing it on would hit the
  // test itself.
  EXPECT_FALSE(platform::shell::TerminateChild(0)) << "no id";
  unrelated.kill();
  unrelated.waitForFinished();
}

// A name must match in full, either as the program's name or as its full path. An empty name
// matches nothing; otherwise one empty setting could end every child.
TEST(ShellProcesses, MatchesByPathAndNeverByAnEmptyName) {
  ChildCleanup cleanup;
  std::optional<qint64> a = StartProgram(Sleep(), {"30"});
  ASSERT_TRUE(a);
  cleanup.pids = {*a};
  EXPECT_EQ(TerminateChildrenRunning("").matched, 0);
  EXPECT_EQ(TerminateChildrenRunning("slee").matched, 0) << "a part of the name is no match";
  // Needed before the next step as well: the list of names is empty for a process that is gone,
  // and first() requires an entry.
  ASSERT_TRUE(Running(*a));
  const QString exe = ProgramNamesOf(*a).first();  // the executable's full path
  EXPECT_EQ(TerminateChildrenRunning(exe).matched, 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Running(*a); }, kWaitMs));
}

TEST(ShellProcesses, EndsWhatOurChildrenStartedInTurn) {
  // A child that runs the program as its own child, as the opener runs a viewer without a desktop.
  ChildCleanup cleanup;
  QProcess users;
  users.start(Sleep(), {"60"});
  ASSERT_TRUE(users.waitForStarted());
  const QString marker = testsupport::MakeTempFolder("grandchild") + "/started";
  // The shell puts sleep in the background so that it can write the marker, then waits for it.
  // That makes sleep a grandchild which the registry did not start itself, and the shell lives
  // exactly as long as it.
  std::optional<qint64> shell =
      StartProgram(platform::shell::FindProgramOnPath("sh"),
                   {"-c", Sleep() + " 60 & echo x > '" + marker + "'; wait; exit 7"});
  ASSERT_TRUE(shell);
  cleanup.pids = {*shell};
  // Without this wait the search could run before the shell has started its child, and would find
  // nothing.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, kWaitMs));
  platform::shell::TerminateResult r = TerminateChildrenRunning("sleep");
  EXPECT_EQ(r.matched, 1) << "the grandchild, not the shell itself";
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Running(*shell); }, kWaitMs))
      << "the shell ends once sleep ended";
  EXPECT_EQ(users.state(), QProcess::Running) << "the user's sleep stays";
  users.kill();
  users.waitForFinished();
}

// The program ends by itself at once. After that its id is gone from the registry, so its name no
// longer matches, and no signal can reach a process that took over the id.
TEST(ShellProcesses, AnEndedChildIsForgottenAndNotMatched) {
  const QString trueProgram = platform::shell::FindProgramOnPath("true");
  std::optional<qint64> a = StartProgram(trueProgram, {});
  ASSERT_TRUE(a);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Running(*a); }, kWaitMs));
  EXPECT_EQ(TerminateChildrenRunning("true").matched, 0);
  EXPECT_TRUE(ProgramNamesOf(-1).isEmpty());
}

// The script writes to a relative name, so out.txt appears in the start folder only if the child
// really ran there; its content, the output of pwd, confirms it.
TEST(ShellProcesses, StartRunsInTheGivenFolderAndFailsForAMissingProgram) {
  const QString dir = testsupport::MakeTempFolder("startdir");
  const QString script = fakeprograms::WriteScript(dir + "/here", "pwd > out.txt\n");
  std::optional<qint64> a = StartProgram(script, {}, dir);
  ASSERT_TRUE(a);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Running(*a); }, kWaitMs));
  EXPECT_EQ(testsupport::ReadFile(dir + "/out.txt").trimmed(), dir.toLocal8Bit());
  // A missing program is reported by the start itself as an empty optional, not later through a
  // child that ends early.
  EXPECT_FALSE(StartProgram(dir + "/missing", {}));
}

}  // namespace
