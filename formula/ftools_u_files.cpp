// Data-folder paths, the attribute test and clearing a folder.
#include "formula/ftools_u.h"

#include "platform/files.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace ftools_u {

namespace {

// The one file of a show folder that outlives the show (the user's word list).
const QString kKeptFile = QStringLiteral("worte.txt");

constexpr uint16_t kMissing = 0xFFFF;

}  // namespace

uint16_t FileAttributes(const QString& name) {
  if (name.isEmpty()) return kMissing;
  const QByteArray p = QFile::encodeName(platform::files::MapDrivePath(name));
  struct stat st;
  if (lstat(p.constData(), &st) != 0) return kMissing;
  uint16_t a = S_ISDIR(st.st_mode) ? faDirectory : faArchive;
  // Read-only is a property of the entry, as on the classic system: no write bit at all.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) a |= faReadOnly;
  if (platform::files::IsHidden(name)) a |= faHidden;
  return a;
}

bool FileHasAttr(const QString& name, uint16_t attr) {
  return (FileAttributes(name) & attr) == attr;
}

bool ClearFolder(const QString& folder) {
  QString dir = platform::files::MapDrivePath(folder);
  if (dir.isEmpty() || !QDir::isAbsolutePath(dir)) return false;
  if (QDir::cleanPath(dir) == QLatin1String("/")) return false;
  QDir d(dir);
  // A folder that is a symbolic link is not cleared: the files it leads to are not ours.
  if (!d.exists() || platform::files::IsSymLink(dir)) return false;
  const QStringList entries =
      d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& name : entries) {
    const QString path = platform::files::JoinPath(dir, name);
    const bool link = platform::files::IsSymLink(path);
    // The kept file stays only as a file; a link of that name is removed.
    if (name == kKeptFile && !link) continue;
    if (!link && FileHasAttr(path, faDirectory)) continue;
    platform::files::DeleteFile(path);  // unlinks a link itself; a failure leaves the file
  }
  return true;
}

void ResetUnit() { Folders = {}; }

}  // namespace ftools_u
