#pragma once
// Stand-in programs and environment settings for the tests of the shell layer: small shell
// scripts written into a test's own folder, and environment variables set for one test only.

#include "tests/support/test_support.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>
#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace fakeprograms {

// Sets (or with nullopt unsets) an environment variable and restores it at scope end.
class EnvGuard {
 public:
  EnvGuard(const char* name, std::optional<QByteArray> value) : name_(name) {
    if (qEnvironmentVariableIsSet(name)) old_ = qgetenv(name);
    if (value)
      qputenv(name, *value);
    else
      qunsetenv(name);
  }
  ~EnvGuard() {
    if (old_)
      qputenv(name_, *old_);
    else
      qunsetenv(name_);
  }
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;

 private:
  const char* name_;
  std::optional<QByteArray> old_;
};

// Writes an executable shell script.
inline QString WriteScript(const QString& path, const QByteArray& body) {
  testsupport::WriteFile(path, "#!/bin/sh\n" + body);
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

// A stand-in opener: appends each argument as a line to `log` and exits with the number held in
// the file `code` (0 when that file is missing).
inline QString WriteRecordingOpener(const QString& dir, const QString& log, const QString& code) {
  return WriteScript(dir + "/opener", "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" +
                                          log.toLocal8Bit() +
                                          "'; done\n"
                                          "c=0; [ -f '" +
                                          code.toLocal8Bit() + "' ] && c=$(cat '" +
                                          code.toLocal8Bit() + "')\nexit $c\n");
}

}  // namespace fakeprograms
