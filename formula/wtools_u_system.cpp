// Temporary folder, version text and the volume-control program.
#include "formula/wtools_u.h"

#include "platform/files.h"
#include "platform/shell/processes.h"

#include <sys/utsname.h>

#include <array>

namespace wtools_u {

// Asks the platform layer and the kernel about the running system and keeps the temporary folder
// and the volume command in two globals, which stay empty until GetTempDir and
// InitVolumeControlExe fill them.
QString TempDir;
QString VolumeControlExe;

namespace {

// Volume-control commands in the order they are preferred: the first word is the program.
constexpr std::array<const char*, 2> kVolumeControls = {"pavucontrol",
                                                        "gnome-control-center sound"};

}  // namespace

QString GetTempDir() {
  TempDir.clear();
  // Stopping at one character keeps a bare "/" intact, while "/tmp/x//" becomes "/tmp/x".
  QString dir = platform::files::PrivateTempDir();
  while (dir.size() > 1 && dir.endsWith(QChar('/'))) dir.chop(1);
  TempDir = dir;
  return TempDir;
}

QString GetWindowsVersionText() {
  struct utsname u;
  QString system = QStringLiteral("?");
  int major = 0, minor = 0;
  if (uname(&u) == 0) {
    system = QString::fromLocal8Bit(u.sysname);
    const QStringList parts = QString::fromLocal8Bit(u.release).split(QChar('.'));
    if (!parts.isEmpty()) major = parts[0].toInt();
    // A release "6.1-rc3" splits into "6" and "1-rc3"; toInt gives 0 for the latter unless the
    // text from "-" on is cut off first.
    if (parts.size() > 1) minor = parts[1].section(QChar('-'), 0, 0).toInt();
  }
  return QStringLiteral(" SystemId. = %1,  VersionsNr. = %2.%3 ").arg(system).arg(major).arg(minor);
}

bool IsWindowsVersion5() { return false; }

void InitVolumeControlExe() {
  VolumeControlExe.clear();
  for (const char* command : kVolumeControls) {
    const QString c = QString::fromLatin1(command);
    // The lookup takes just the word before the blank; an argument such as "sound" still goes into
    // the stored command.
    if (!platform::shell::FindProgramOnPath(c.section(QChar(' '), 0, 0)).isEmpty()) {
      VolumeControlExe = c;
      return;
    }
  }
}

void ResetUnit() {
  TempDir.clear();
  VolumeControlExe.clear();
}

}  // namespace wtools_u
