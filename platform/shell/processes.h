#pragma once
// Programs this program starts, and the only processes it ever ends.
//
// Every program we start goes through StartProgram and is kept as our own child (a QProcess that
// lives until the child has ended and been reaped). Because a child's id cannot be reused before
// we reap it, ending "the program of a document" by id can never hit another process: it sends
// SIGTERM to those of our recorded children, and of the processes they started in turn, that
// still run a program of that name. Nothing is ever ended by name across the system, so the
// user's own windows of the same program are safe.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QProcess;

namespace platform::shell {

// Searches the absolute folders of PATH (relative and empty entries are skipped, so the current
// folder never counts) for an executable file of that name; "" when there is none. A name with a
// "/" is taken as a path and returned when it is an executable file.
QString FindProgramOnPath(const QString& name);

// Starts program (an executable path) with its arguments in dir ("" = the current folder) as our
// child and records it. Its output goes to ours; its input is empty. The id, or nothing when it
// could not be started.
std::optional<qint64> StartProgram(const QString& program, const QStringList& args,
                                   const QString& dir = QString());

// The same, giving the child's process object (to wait for it): the registry owns it and deletes
// it once the child has ended, so it stays valid until control is back in the event loop. Null
// when the program could not be started.
QProcess* StartChild(const QString& program, const QStringList& args,
                     const QString& dir = QString());

// Ids of the recorded children that still run, oldest first.
QList<qint64> RunningChildren();

// The names a running process is known by: the path of its executable, that path's file name,
// the file name of its first argument and its short command name. Empty for an ended process.
QStringList ProgramNamesOf(qint64 pid);

// Ids of the recorded children still running, and of the processes descending from them, whose
// program matches name: equal, but for ASCII case, to one of ProgramNamesOf. An empty name
// matches nothing.
QList<qint64> ChildrenRunning(const QString& name);

// Sends SIGTERM to pid when it is one of the recorded children and still runs; any other id is
// left alone. True when the signal was delivered.
bool TerminateChild(qint64 pid);

struct TerminateResult {
  int matched = 0;      // our processes that ran the program
  bool lastOk = false;  // the last SIGTERM was delivered
};
// Sends SIGTERM to each process of ChildrenRunning(name).
TerminateResult TerminateChildrenRunning(const QString& name);

}  // namespace platform::shell
