#include "platform/shell/open.h"

#include "platform/files.h"
#include "platform/shell/processes.h"
#include "platform/text.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <array>

namespace platform::shell {

namespace {

QString g_opener = QStringLiteral("xdg-open");
int g_waitMs = 3000;

// Extensions of programs, scripts, installers and launchers: files that a desktop (this one or
// the one a show was made on) runs or installs instead of opening. Compared without regard to
// ASCII case.
constexpr std::array<const char*, 42> kLauncherExts = {
    // desktop entries, shell scripts and interpreters
    ".desktop", ".sh", ".bash", ".zsh", ".csh", ".ksh", ".fish", ".command", ".py", ".pl", ".rb",
    ".jar",
    // programs, libraries and packages
    ".appimage", ".run", ".bin", ".elf", ".so", ".deb", ".rpm", ".flatpakref", ".app",
    // programs, installers, scripts and links of the classic desktop
    ".exe", ".com", ".bat", ".cmd", ".pif", ".scr", ".msi", ".msp", ".cpl", ".lnk", ".url", ".vbs",
    ".vbe", ".js", ".jse", ".wsf", ".wsh", ".ps1", ".hta", ".reg", ".inf"};

// First bytes of scripts ("#!"), ELF programs and DOS/Windows programs ("MZ").
constexpr std::array<const char*, 3> kLauncherMagic = {"#!",
                                                       "\x7f"
                                                       "ELF",
                                                       "MZ"};

bool HasLauncherExt(const QString& path) {
  return IsLauncherExtension(platform::files::ExtractFileExt(path));
}

bool HasLauncherMagic(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = f.read(4);
  for (const char* m : kLauncherMagic)
    if (head.startsWith(m)) return true;
  return false;
}

bool HasBlankOrControl(const QString& s) {
  for (QChar c : s)
    if (c.unicode() <= 32 || c.unicode() == 127) return true;
  return false;
}

QString ResolveFile(const QString& target, const QString& dir) {
  QString path = platform::files::MapDrivePath(target);
  if (QFileInfo(path).isAbsolute()) return path;
  QString base = dir.isEmpty() ? platform::files::CurrentDir() : platform::files::MapDrivePath(dir);
  QString joined = platform::files::JoinPath(base, path);
  if (platform::files::Exists(joined) || !platform::files::IsSafeDataName(path)) return joined;
  return platform::files::FindCaseInsensitive(base, path).value_or(joined);
}

OpenResult RunOpener(const QString& argument) {
  const QString program = FindProgramOnPath(g_opener);
  if (program.isEmpty()) return OpenResult::NoProgram;
  QProcess* p = StartChild(program, {argument});
  if (!p) return OpenResult::NoProgram;
  if (!p->waitForFinished(g_waitMs)) return OpenResult::Opened;
  if (p->exitStatus() != QProcess::NormalExit) return OpenResult::Failed;
  // The opener's codes: 0 done, 1 bad arguments, 2 no such file, 3 a needed tool is missing,
  // 4 the action failed.
  switch (p->exitCode()) {
    case 0:
      return OpenResult::Opened;
    case 2:
      return OpenResult::NotFound;
    case 3:
      return OpenResult::NoProgram;
    default:
      return OpenResult::Failed;
  }
}

}  // namespace

QString AddressUrl(const QString& text) {
  if (text.isEmpty() || HasBlankOrControl(text)) return QString();
  const QString lower = platform::text::LowerCase(text);
  QString url;
  if (lower.startsWith(QLatin1String("www.")))
    url = QStringLiteral("http://") + text;
  else if (lower.startsWith(QLatin1String("http://")) ||
           lower.startsWith(QLatin1String("https://")))
    url = text;
  else
    return QString();
  QUrl u(url, QUrl::StrictMode);
  if (!u.isValid() || u.host().isEmpty()) return QString();
  return url;
}

bool IsLauncherExtension(const QString& ext) {
  for (const char* e : kLauncherExts)
    if (platform::text::SameText(ext, QLatin1String(e))) return true;
  return false;
}

bool IsLauncherFile(const QString& path) {
  QFileInfo fi(path);
  if (!fi.isFile()) return true;
  const QFile::Permissions exec = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
  if (fi.permissions() & exec) return true;
  return HasLauncherExt(path) || HasLauncherMagic(path);
}

OpenResult OpenDocument(const QString& target, const QString& dir) {
  if (target.isEmpty()) return OpenResult::NotFound;
  const QString url = AddressUrl(target);
  if (!url.isEmpty()) return RunOpener(url);
  const QString path = ResolveFile(target, dir);
  if (!platform::files::Exists(path)) return OpenResult::NotFound;
  // A link is judged by what it points at; a dangling one is no document.
  if (IsLauncherFile(path)) return OpenResult::Refused;
  return RunOpener(QFileInfo(path).absoluteFilePath());
}

void SetOpener(const QString& program, int waitMs) {
  g_opener = program;
  g_waitMs = waitMs;
}

QString Opener() { return g_opener; }

}  // namespace platform::shell
