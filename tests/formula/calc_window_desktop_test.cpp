// The calculator window on a desktop with a window manager (openbox under Xvfb): the window asks
// for a frame without minimise and maximise buttons, and the window manager offers no
// maximising (openbox keeps its minimise button whatever a window asks, by its own design). The
// test runs this test program once more as its own process on a virtual display, where that
// process shows the window, and reads the window's hints and what the window manager allows.
// Skipped with a message where the tools are not installed.
#include "formula/zunkal_u.h"
#include "platform/screen.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const char* const kChildVariable = "KORVELAN_CALC_DESKTOP_CHILD";

// Runs inside xvfb-run: openbox, then this program showing the window, then (once the window
// manager has taken the window on) its allowed actions and the window's hints.
const char* const kScript = R"sh(set -u
openbox >/dev/null 2>&1 & wm=$!
for i in $(seq 300); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1
done
"$SELF" --gtest_filter='CalcWindowDesktop.*' >/dev/null 2>&1 & app=$!
id=$(timeout 30 xdotool search --sync --onlyvisible --name '^QEB - Taschenrechner$' | head -1)
# A loaded machine may show the window before the window manager has taken it on.
for i in $(seq 300); do
  xprop -id "$id" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | grep -q '_NET_WM_ACTION' && break; sleep 0.1
done
sleep 1
echo "ACTIONS $(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)"
echo "MOTIF $(xprop -id "$id" _MOTIF_WM_HINTS)"
kill $app 2>/dev/null; wait $app 2>/dev/null
kill $wm 2>/dev/null; wait $wm 2>/dev/null
exit 0
)sh";

QString MissingTool() {
  for (const char* tool : {"xvfb-run", "Xvfb", "xauth", "openbox", "xdotool", "xprop"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      return QString::fromLatin1(tool);
  return QString();
}

}  // namespace

TEST(CalcWindowDesktop, OffersOnlyClosingUnderAWindowManager) {
  if (qEnvironmentVariableIsSet(kChildVariable)) {
    // The process on the virtual display: the window as the program creates and shows it.
    Form13 = new TForm13();
    Form13->RunFormCreate();
    Form13->show();
    EXPECT_TRUE(Form13->isVisible());
    QEventLoop loop;
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    delete Form13;
    Form13 = nullptr;
    return;
  }
  const QString missing = MissingTool();
  if (!missing.isEmpty())
    GTEST_SKIP() << "no " << missing.toStdString()
                 << " installed (scripts/setup.sh installs it): the frame is not checked";
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("SELF"), QCoreApplication::applicationFilePath());
  // The process is ended from outside; its leak report would only be noise here.
  env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
  run.setProcessEnvironment(env);
  run.start(QStringLiteral("xvfb-run"),
            {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"),
             QStringLiteral("bash"), QStringLiteral("-c"), QString::fromLatin1(kScript)});
  ASSERT_TRUE(run.waitForFinished(120000));
  const QString out = QString::fromLocal8Bit(run.readAllStandardOutput());
  QString actions, motif;
  for (const QString& line : out.split(QChar('\n'))) {
    if (line.startsWith(QStringLiteral("ACTIONS "))) actions = line;
    if (line.startsWith(QStringLiteral("MOTIF "))) motif = line;
  }
  ASSERT_TRUE(actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE"))) << out.toStdString();
  EXPECT_FALSE(actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE"))) << out.toStdString();
  // The Motif hints: flags, functions, decorations, ... ("= 0x3, 0x26, 0x1e, 0x0, 0x0").
  const QStringList fields = motif.mid(motif.indexOf(QChar('=')) + 1).split(QChar(','));
  ASSERT_GE(fields.size(), 3) << out.toStdString();
  bool ok1 = false, ok2 = false, ok3 = false;
  const uint flags = fields[0].trimmed().toUInt(&ok1, 16);
  const uint functions = fields[1].trimmed().toUInt(&ok2, 16);
  const uint decorations = fields[2].trimmed().toUInt(&ok3, 16);
  ASSERT_TRUE(ok1 && ok2 && ok3) << out.toStdString();
  EXPECT_EQ(flags & 0x3u, 0x3u) << "functions and decorations are given";
  EXPECT_EQ(functions & 0x18u, 0u) << "no minimise or maximise function";
  EXPECT_EQ(decorations & 0x60u, 0u) << "no minimise or maximise button";
  EXPECT_NE(functions & 0x20u, 0u) << "closing";
}
