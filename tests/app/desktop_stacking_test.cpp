// The program on a desktop with a window manager (openbox under Xvfb): the windows and boxes
// that the topmost main window opens are stacked above it. Without a window manager every
// window simply appears on top and the fault hides, so this runs the real program as its own
// process on a virtual display and reads the stacking order the window manager reports: the
// packer window over the start screen, and the box "SHOW wurde abgebrochen!" of a start
// without "show.rsd".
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

// Runs inside xvfb-run: starts openbox (unless WM is "none"), the program in the start folder,
// presses Space on "Start SHOW", and prints the stacking order (bottom first) with every window's
// name and the packer's place and size once the packer window is up, then once more after Space
// answers the first box over it.
const char* kScript = R"sh(set -u
wm=
if [ "$WM" = openbox ]; then
  openbox >/dev/null 2>&1 & wm=$!
  for i in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1
  done
fi
geom() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
cd "$START" && "$PROGRAM" >"$LOG" 2>&1 & app=$!
stage() {
  echo "STAGE $1"
  # Only a window manager keeps the stacking list; on a loaded machine it may take a moment
  # to list the windows, so it is read again until it holds some.
  ids=
  for i in $(seq 100); do
    ids=$(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | grep '#' | sed 's/.*# //; s/,/ /g')
    if [ -n "$ids" ] || [ "$WM" != openbox ]; then break; fi
    sleep 0.1
  done
  for id in $ids; do
    echo "WIN $((id)) $(xprop -id "$id" WM_NAME | sed 's/^WM_NAME[^=]*= //')"
  done
  for id in $(xdotool search --onlyvisible --name '^PACK und UNPACK' 2>/dev/null); do
    echo "PACKER $(geom "$id") $(xprop -id "$id" _NET_WM_STATE | sed 's/^[^=]*= *//')"
  done
}
main=$(timeout 30 xdotool search --sync --onlyvisible --name '^KORVELAN$' | head -1)
echo "MAIN $((main))"
sleep 1
xdotool windowactivate "$main" 2>/dev/null; sleep 0.5
xdotool key space
[ "$MODE" = missing ] || timeout 30 xdotool search --sync --onlyvisible --name '^PACK und UNPACK' >/dev/null
sleep 1.5
stage packer
if [ "$MODE" = missing ]; then
  # The packer's box about the missing archive, then "Weiter zur SHOW", then the cancel box.
  xdotool key Return; sleep 1
  xdotool key space; sleep 1.5
  stage cancelled
fi
kill $app 2>/dev/null; wait $app 2>/dev/null
[ -z "$wm" ] || { kill $wm 2>/dev/null; wait $wm 2>/dev/null; }
exit 0
)sh";

struct Stage {
  std::vector<std::pair<long, QString>> windows;  // bottom first
  // Each visible packer window: "x y width height" and its window-manager state.
  std::vector<QString> packers;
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
    } else if (line.startsWith(QStringLiteral("PACKER ")) && !current.isEmpty()) {
      stages[current].packers.push_back(line.mid(7).trimmed());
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

struct DesktopRun {
  QString output;
  long mainId = 0;
  std::map<QString, Stage> stages;
};

// Runs the program under Xvfb with openbox in a fresh start folder; with `withShow` the demo show
// is packed there as "show.rsd".
enum class Manager { Openbox, None };

DesktopRun RunOnDesktop(bool withShow, const char* mode, Manager manager = Manager::Openbox) {
  DesktopRun r;
  const QString dir = testsupport::MakeTempFolder(QStringLiteral("desktop"));
  const QString start = dir + QStringLiteral("/start");
  const QString tmp = dir + QStringLiteral("/tmp");
  QDir().mkpath(start);
  QDir().mkpath(tmp);
  QFile::setPermissions(tmp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  if (withShow) {
    // The demo show, packed by the archive tool, is the show the program finds at its start.
    QProcess pack;
    pack.start(QStringLiteral(KORVELAN_RSDPACK),
               {QStringLiteral(KORVELAN_SOURCE_DIR "/examples/demo"), start + "/show.rsd"});
    pack.waitForFinished(60000);
  }
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("TMPDIR"), tmp);
  env.insert(QStringLiteral("HOME"), dir);
  env.insert(QStringLiteral("KORVELAN_DRIVE_C"), dir);
  env.insert(QStringLiteral("START"), start);
  env.insert(QStringLiteral("MODE"), QString::fromLatin1(mode));
  env.insert(QStringLiteral("WM"),
             manager == Manager::Openbox ? QStringLiteral("openbox") : QStringLiteral("none"));
  env.insert(QStringLiteral("PROGRAM"), QStringLiteral(KORVELAN_PROGRAM));
  env.insert(QStringLiteral("LOG"), dir + QStringLiteral("/program.log"));
  // The program is ended from outside; its leak report would only be noise here.
  env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
  run.setProcessEnvironment(env);
  run.start(QStringLiteral("xvfb-run"),
            {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"),
             QStringLiteral("bash"), QStringLiteral("-c"), QString::fromLatin1(kScript)});
  run.waitForFinished(120000);
  r.output = QString::fromLocal8Bit(run.readAllStandardOutput()) +
             QString::fromLocal8Bit(run.readAllStandardError());
  for (const QString& line : r.output.split(QChar('\n')))
    if (line.startsWith(QStringLiteral("MAIN "))) r.mainId = line.mid(5).trimmed().toLong();
  r.stages = ParseStages(r.output);
  return r;
}

int IndexOfId(const Stage& s, long id) {
  for (size_t i = 0; i < s.windows.size(); ++i)
    if (s.windows[i].first == id) return int(i);
  return -1;
}

}  // namespace

TEST(DesktopStacking, PackerWindowOpensAboveTheTopmostMainWindow) {
  const QString missing = MissingTool();
  if (!missing.isEmpty())
    GTEST_SKIP() << "no " << missing.toStdString()
                 << " installed (scripts/setup.sh installs it): stacking is not checked";
  const DesktopRun r = RunOnDesktop(true, "show");
  ASSERT_TRUE(r.stages.count(QStringLiteral("packer"))) << r.output.toStdString();
  const Stage& s = r.stages.at(QStringLiteral("packer"));
  const int main = IndexOfId(s, r.mainId);
  const int packer = s.IndexOf(QStringLiteral("PACK und UNPACK von RSD-Dateien"));
  ASSERT_GE(main, 0) << r.output.toStdString();
  ASSERT_GE(packer, 0) << r.output.toStdString();
  EXPECT_GT(packer, main) << "the packer must be stacked above the main window\n"
                          << r.output.toStdString();
  // Captions are the windows' own texts: no application name appended.
  EXPECT_EQ(s.windows[size_t(packer)].second,
            QStringLiteral("\"PACK und UNPACK von RSD-Dateien, Version 20.1\""));
  EXPECT_EQ(s.windows[size_t(main)].second, QStringLiteral("\"KORVELAN\""));
}

TEST(DesktopStacking, CancelBoxOpensAboveTheTopmostMainWindow) {
  const QString missing = MissingTool();
  if (!missing.isEmpty())
    GTEST_SKIP() << "no " << missing.toStdString()
                 << " installed (scripts/setup.sh installs it): stacking is not checked";
  // Without "show.rsd" the start is cancelled: "SHOW wurde abgebrochen!" over the start screen.
  const DesktopRun r = RunOnDesktop(false, "missing");
  ASSERT_TRUE(r.stages.count(QStringLiteral("cancelled"))) << r.output.toStdString();
  const Stage& s = r.stages.at(QStringLiteral("cancelled"));
  const int main = IndexOfId(s, r.mainId);
  ASSERT_GE(main, 0) << r.output.toStdString();
  int box = -1;
  for (size_t i = 0; i < s.windows.size(); ++i)
    if (s.windows[i].first != r.mainId && s.windows[i].second == QStringLiteral("\"KORVELAN\""))
      box = int(i);
  ASSERT_GE(box, 0) << "the cancel box is shown\n" << r.output.toStdString();
  EXPECT_GT(box, main) << "the box must be stacked above the main window\n"
                       << r.output.toStdString();
}

// The packer covers the whole screen, without a window manager (where maximising is up to the
// program) as with one (where the window manager maximises it).
TEST(DesktopStacking, PackerWindowCoversTheScreenWithAndWithoutAWindowManager) {
  const QString missing = MissingTool();
  if (!missing.isEmpty())
    GTEST_SKIP() << "no " << missing.toStdString()
                 << " installed (scripts/setup.sh installs it): the packer is not checked";
  for (const Manager manager : {Manager::None, Manager::Openbox}) {
    const char* why = manager == Manager::None ? "without a window manager" : "under openbox";
    const DesktopRun r = RunOnDesktop(true, "show", manager);
    ASSERT_TRUE(r.stages.count(QStringLiteral("packer"))) << why << "\n" << r.output.toStdString();
    const Stage& s = r.stages.at(QStringLiteral("packer"));
    ASSERT_EQ(s.packers.size(), 1u) << why << "\n" << r.output.toStdString();
    const QStringList f = s.packers[0].split(QChar(' '), Qt::SkipEmptyParts);
    ASSERT_GE(f.size(), 4) << why;
    if (manager == Manager::None) {
      EXPECT_EQ(f.mid(0, 4).join(QChar(' ')).toStdString(), "0 0 1280 1024")
          << why << "\n"
          << r.output.toStdString();
    } else {
      EXPECT_TRUE(s.packers[0].contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT")) &&
                  s.packers[0].contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ")))
          << why << "\n"
          << r.output.toStdString();
      EXPECT_EQ(f[2].toInt(), 1280) << why << ": the whole width";
    }
  }
}
