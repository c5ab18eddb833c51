#include "platform/shell/processes.h"

#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <signal.h>

#include <algorithm>
#include <vector>

namespace platform::shell {

namespace {

// Never destroyed: children still running when the program ends are left running, as a program
// started from the desktop would be, instead of being killed by ~QProcess.
std::vector<QProcess*>& Children() {
  static auto* children = new std::vector<QProcess*>();
  return *children;
}

void Forget(QProcess* p) {
  auto& c = Children();
  c.erase(std::remove(c.begin(), c.end(), p), c.end());
  p->deleteLater();
}

bool IsExecutableFile(const QString& path) {
  QFileInfo fi(path);
  return fi.isFile() && fi.isExecutable();
}

// The state letter of /proc/<pid>/stat: it follows the command name in parentheses, which may
// itself hold ")" characters, so the last ")" ends it.
QChar ProcState(qint64 pid) {
  QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return QChar();
  QByteArray s = f.readAll();
  qsizetype close = s.lastIndexOf(')');
  if (close < 0 || close + 2 >= s.size()) return QChar();
  return QChar(s.at(close + 2));
}

}  // namespace

QString FindProgramOnPath(const QString& name) {
  if (name.isEmpty()) return QString();
  if (name.contains(QChar('/'))) return IsExecutableFile(name) ? name : QString();
  const QStringList dirs = QString::fromLocal8Bit(qgetenv("PATH")).split(QChar(':'));
  for (const QString& d : dirs) {
    if (!QDir::isAbsolutePath(d)) continue;
    QString candidate = d + QChar('/') + name;
    if (IsExecutableFile(candidate)) return candidate;
  }
  return QString();
}

void RecordChild(QProcess* process) {
  Children().push_back(process);
  QObject::connect(process, &QProcess::finished, process, [process] { Forget(process); });
  QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError e) {
    if (e == QProcess::FailedToStart) Forget(process);
  });
}

std::optional<qint64> StartProgram(const QString& program, const QStringList& args,
                                   const QString& dir) {
  auto* p = new QProcess();
  p->setProgram(program);
  p->setArguments(args);
  if (!dir.isEmpty()) p->setWorkingDirectory(dir);
  p->setStandardInputFile(QProcess::nullDevice());
  p->setProcessChannelMode(QProcess::ForwardedChannels);
  p->start();
  if (!p->waitForStarted(5000)) {
    delete p;
    return std::nullopt;
  }
  qint64 pid = p->processId();
  RecordChild(p);
  return pid;
}

QList<qint64> RunningChildren() {
  QList<qint64> ids;
  for (QProcess* p : Children())
    if (p->state() == QProcess::Running && p->processId() > 0) ids.append(p->processId());
  return ids;
}

QStringList ProgramNamesOf(qint64 pid) {
  // A zombie has ended; it only waits for us to collect its exit status.
  QChar state = ProcState(pid);
  if (state.isNull() || state == QChar('Z') || state == QChar('X')) return {};
  QStringList names;
  const QString base = QStringLiteral("/proc/%1/").arg(pid);
  QString exe = QFile::symLinkTarget(base + QStringLiteral("exe"));
  if (!exe.isEmpty()) names << exe << QFileInfo(exe).fileName();
  QFile cmd(base + QStringLiteral("cmdline"));
  if (cmd.open(QIODevice::ReadOnly)) {
    QByteArray argv0 = cmd.readAll();
    argv0.truncate(argv0.indexOf('\0') < 0 ? argv0.size() : argv0.indexOf('\0'));
    if (!argv0.isEmpty()) names << QFileInfo(QFile::decodeName(argv0)).fileName();
  }
  QFile comm(base + QStringLiteral("comm"));
  if (comm.open(QIODevice::ReadOnly)) {
    QString c = QString::fromLocal8Bit(comm.readAll()).section(QChar('\n'), 0, 0);
    if (!c.isEmpty()) names << c;
  }
  names.removeDuplicates();
  return names;
}

TerminateResult TerminateChildrenRunning(const QString& name) {
  TerminateResult r;
  if (name.isEmpty()) return r;
  for (qint64 pid : RunningChildren()) {
    const QStringList names = ProgramNamesOf(pid);
    bool match = std::any_of(names.begin(), names.end(),
                             [&](const QString& n) { return platform::text::SameText(n, name); });
    if (!match) continue;
    ++r.matched;
    r.lastOk = ::kill(static_cast<pid_t>(pid), SIGTERM) == 0;
  }
  return r;
}

}  // namespace platform::shell
