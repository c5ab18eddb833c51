/*
 * Gives tests numbered scratch folders below the directory named in an environment variable, plus
 * whole-file writes that throw on failure.
 */
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <stdexcept>

namespace testsupport {

QString RunDir() { return QString::fromLocal8Bit(qgetenv("KORVELAN_TEST_RUNDIR")); }

QString MakeTempFolder(const QString& hint) {
  static std::atomic<int> counter{0};
  // The counter keeps folders apart even for equal hints: "a" twice gives t1-a, then t2-a.
  QString dir = RunDir() + QStringLiteral("/t%1-%2").arg(++counter).arg(hint);
  QDir().mkpath(dir);
  return dir;
}

void WriteFile(const QString& path, const QByteArray& data) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size())
    throw std::runtime_error("cannot write test file " + path.toStdString());
}

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  // A file that cannot be opened looks the same as an empty one.
  if (!f.open(QIODevice::ReadOnly)) return QByteArray();
  return f.readAll();
}

}  // namespace testsupport
