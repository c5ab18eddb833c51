#pragma once
// Helpers shared by all test programs.

#include <QByteArray>
#include <QString>

namespace testsupport {

// The folder the test program runs in: a fresh folder that TMPDIR points at for the whole run.
QString RunDir();

// A fresh empty folder below RunDir() for one test.
QString MakeTempFolder(const QString& hint = QString());

void WriteFile(const QString& path, const QByteArray& data);
QByteArray ReadFile(const QString& path);

}  // namespace testsupport
