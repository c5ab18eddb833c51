// The program on a desktop with a window manager (openbox under Xvfb): the windows and boxes
// that the topmost main window opens are stacked above it. Without a window manager every
// window simply appears on top and the fault hides, so this runs the real program as its own
// process on a virtual display and reads the stacking order the window manager reports.
// Skipped with a message where Xvfb, openbox or the X tools are not installed.
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>

namespace {

// Runs inside xvfb-run: starts openbox, the program in the start folder, presses Space on
// "Start SHOW", and prints the stacking order (bottom first) with every window's name once the
// packer window is up, then once more after Space answers the first box over it.
const char* kScript = R"sh(set -u
openbox >/dev/null 2>&1 & wm=$!
for i in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1
done
cd "$START" && "$PROGRAM" >"$LOG" 2>&1 & app=$!
stage() {
  echo "STAGE $1"
  ids=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,/ /g')
  for id in $ids; do
    echo "WIN $((id)) $(xprop -id "$id" WM_NAME | sed 's/^WM_NAME[^=]*= //')"
  done
}
main=$(timeout 30 xdotool search --sync --onlyvisible --name '^KORVELAN$' | head -1)
echo "MAIN $main"
sleep 1
xdotool windowactivate "$main" 2>/dev/null; sleep 0.5
xdotool key space
timeout 30 xdotool search --sync --onlyvisible --name '^PACK und UNPACK' >/dev/null
sleep 1.5
stage packer
kill $app 2>/dev/null; wait $app 2>/dev/null
kill $wm 2>/dev/null; wait $wm 2>/dev/null
exit 0
)sh";

struct Stage {
  std::vector<std::pair<long, QString>> windows;  // bottom first
  int IndexOf(const QString& namePrefix) const {
    for (size_t i = 0; i < windows.size(); ++i)
      if (windows[i].second.startsWith(QChar('"') + namePrefix)) return int(i);
    return -1;
  }
};

std::map<QString, Stage> ParseStages(const QString& out) {
  std::map<QString, Stage> stages;
  QString current;
  for (const QString& line : out.split(QChar('\n'))) {
    if (line.startsWith(QStringLiteral("STAGE "))) {
      current = line.mid(6).trimmed();
      stages[current];
    } else if (line.startsWith(QStringLiteral("WIN ")) && !current.isEmpty()) {
      const QString rest = line.mid(4);
      const qsizetype sp = rest.indexOf(QChar(' '));
      stages[current].windows.push_back({rest.left(sp).toLong(), rest.mid(sp + 1)});
    }
  }
  return stages;
}

QString MissingTool() {
  for (const char* tool : {"xvfb-run", "Xvfb", "xauth", "openbox", "xdotool", "xprop"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      return QString::fromLatin1(tool);
  return QString();
}

}  // namespace

TEST(DesktopStacking, PackerWindowOpensAboveTheTopmostMainWindow) {
  const QString missing = MissingTool();
  if (!missing.isEmpty())
    GTEST_SKIP() << "no " << missing.toStdString()
                 << " installed (scripts/setup.sh installs it): stacking is not checked";

  const QString dir = testsupport::MakeTempFolder(QStringLiteral("desktop"));
  const QString start = dir + QStringLiteral("/start");
  const QString tmp = dir + QStringLiteral("/tmp");
  ASSERT_TRUE(QDir().mkpath(start));
  ASSERT_TRUE(QDir().mkpath(tmp));
  QFile::setPermissions(tmp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // The demo show, packed by the archive tool, is the show the program finds at its start.
  QProcess pack;
  pack.start(QStringLiteral(KORVELAN_RSDPACK),
             {QStringLiteral(KORVELAN_SOURCE_DIR "/examples/demo"), start + "/show.rsd"});
  ASSERT_TRUE(pack.waitForFinished(60000));
  ASSERT_EQ(pack.exitCode(), 0) << pack.readAllStandardError().toStdString();

  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  env.remove(QStringLiteral("DISPLAY"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("TMPDIR"), tmp);
  env.insert(QStringLiteral("HOME"), dir);
  env.insert(QStringLiteral("KORVELAN_DRIVE_C"), dir);
  env.insert(QStringLiteral("START"), start);
  env.insert(QStringLiteral("PROGRAM"), QStringLiteral(KORVELAN_PROGRAM));
  env.insert(QStringLiteral("LOG"), dir + QStringLiteral("/program.log"));
  // The program is ended from outside; its leak report would only be noise here.
  env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
  run.setProcessEnvironment(env);
  run.start(QStringLiteral("xvfb-run"),
            {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"),
             QStringLiteral("bash"), QStringLiteral("-c"), QString::fromLatin1(kScript)});
  ASSERT_TRUE(run.waitForFinished(120000));
  const QString out = QString::fromLocal8Bit(run.readAllStandardOutput());
  const std::map<QString, Stage> stages = ParseStages(out);
  ASSERT_TRUE(stages.count(QStringLiteral("packer")))
      << out.toStdString() << run.readAllStandardError().toStdString();
  const Stage& s = stages.at(QStringLiteral("packer"));
  const int main = s.IndexOf(QStringLiteral("KORVELAN\""));
  const int packer = s.IndexOf(QStringLiteral("PACK und UNPACK von RSD-Dateien"));
  ASSERT_GE(main, 0) << out.toStdString();
  ASSERT_GE(packer, 0) << out.toStdString();
  EXPECT_GT(packer, main) << "the packer must be stacked above the main window\n"
                          << out.toStdString();
}
