/*
 * Keeps a process-wide map from a font file's absolute path to the id Qt's font database gave it.
 * The two add functions fill it, and removal and family lookup go through it because Qt knows the
 * fonts only by id.
 */
#include "platform/shell/fonts.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>

namespace platform::shell {

namespace {

// Registration ids by absolute file path.
QHash<QString, int>& Registered() {
  static QHash<QString, int> ids;
  return ids;
}

// Makes relative and absolute spellings of a path meet in one entry. Symbolic links are not
// resolved, so a link and its target count as two files.
QString Key(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

}  // namespace

bool AddFontFile(const QString& path) {
  if (path.isEmpty()) return false;
  const QString key = Key(path);
  if (Registered().contains(key)) return true;
  if (!QFileInfo(key).isFile()) return false;
  int id = QFontDatabase::addApplicationFont(key);
  if (id < 0) return false;
  Registered().insert(key, id);
  return true;
}

bool AddFontFileData(const QString& path, const QByteArray& data) {
  if (path.isEmpty()) return false;
  const QString key = Key(path);
  // Checked after the map, so a font already registered still reports true once its file is gone.
  if (Registered().contains(key)) return true;
  if (!QFileInfo(key).isFile()) return false;
  int id = QFontDatabase::addApplicationFontFromData(data);
  if (id < 0) return false;
  // Later calls for this path return early, even with different data.
  Registered().insert(key, id);
  return true;
}

bool RemoveFontFile(const QString& path) {
  if (path.isEmpty()) return false;
  auto it = Registered().find(Key(path));
  if (it == Registered().end()) return false;
  bool ok = QFontDatabase::removeApplicationFont(it.value());
  // The entry goes even if Qt reports failure, so the path can be added again.
  Registered().erase(it);
  return ok;
}

QStringList FontFileFamilies(const QString& path) {
  if (path.isEmpty()) return {};
  auto it = Registered().constFind(Key(path));
  if (it == Registered().constEnd()) return {};
  return QFontDatabase::applicationFontFamilies(it.value());
}

}  // namespace platform::shell
