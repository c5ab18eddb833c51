#include "platform/shell/processes.h"

#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMultiHash>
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

// The fields of /proc/<pid>/stat after the command name, which stands in parentheses and may
// itself hold ")" characters, so the last ")" ends it: state letter, parent id, ...
QList<QByteArray> StatFields(qint64 pid) {
  QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray s = f.readAll();
  qsizetype close = s.lastIndexOf(')');
  if (close < 0) return {};
  return s.mid(close + 1).simplified().split(' ');
}

QChar ProcState(qint64 pid) {
  const QList<QByteArray> f = StatFields(pid);
  return f.isEmpty() || f[0].isEmpty() ? QChar() : QChar(f[0].at(0));
}

// Processes that descend from the given ones (children, their children, ...), read from /proc.
QList<qint64> DescendantsOf(const QList<qint64>& roots) {
  QMultiHash<qint64, qint64> children;
  const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
  for (const QString& e : entries) {
    bool ok = false;
    qint64 pid = e.toLongLong(&ok);
    if (!ok) continue;
    const QList<QByteArray> f = StatFields(pid);
    if (f.size() > 1) children.insert(f[1].toLongLong(), pid);
  }
  QList<qint64> out, todo = roots;
  while (!todo.isEmpty()) {
    const QList<qint64> kids = children.values(todo.takeFirst());
    for (qint64 k : kids)
      if (!out.contains(k) && !roots.contains(k)) {
        out.append(k);
        todo.append(k);
      }
  }
  return out;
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

QProcess* StartChild(const QString& program, const QStringList& args, const QString& dir) {
  auto* p = new QProcess();
  p->setProgram(program);
  p->setArguments(args);
  if (!dir.isEmpty()) p->setWorkingDirectory(dir);
  p->setStandardInputFile(QProcess::nullDevice());
  p->setProcessChannelMode(QProcess::ForwardedChannels);
  Children().push_back(p);
  QObject::connect(p, &QProcess::finished, p, [p] { Forget(p); });
  QObject::connect(p, &QProcess::errorOccurred, p, [p](QProcess::ProcessError e) {
    if (e == QProcess::FailedToStart) Forget(p);
  });
  p->start();
  return p->waitForStarted(5000) ? p : nullptr;
}

std::optional<qint64> StartProgram(const QString& program, const QStringList& args,
                                   const QString& dir) {
  QProcess* p = StartChild(program, args, dir);
  if (!p) return std::nullopt;
  return p->processId();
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

bool TerminateChild(qint64 pid) {
  if (pid <= 0 || !RunningChildren().contains(pid)) return false;
  return ::kill(static_cast<pid_t>(pid), SIGTERM) == 0;
}

QList<qint64> ChildrenRunning(const QString& name) {
  QList<qint64> found;
  if (name.isEmpty()) return found;
  // Our children first, then what they started: without a desktop the document opener runs the
  // viewer as its own child.
  const QList<qint64> children = RunningChildren();
  for (qint64 pid : children + DescendantsOf(children)) {
    const QStringList names = ProgramNamesOf(pid);
    if (std::any_of(names.begin(), names.end(),
                    [&](const QString& n) { return platform::text::SameText(n, name); }))
      found.append(pid);
  }
  return found;
}

TerminateResult TerminateChildrenRunning(const QString& name) {
  TerminateResult r;
  for (qint64 pid : ChildrenRunning(name)) {
    ++r.matched;
    r.lastOk = ::kill(static_cast<pid_t>(pid), SIGTERM) == 0;
  }
  return r;
}

}  // namespace platform::shell
