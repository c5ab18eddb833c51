#include "mathscript/data_paths.h"

#include "platform/files.h"

#include <QFontDatabase>
#include <QHash>

namespace data_paths {

void Reset() {
  for (QString* p : {&DataRootDir, &ProtocolDir, &DataSysDir, &DataVorDir, &DataSndDir,
                     &DataCopyDir, &DataShowDir, &DataTextDir, &DataMathDir, &DataLogDir,
                     &LanguageDir})
    p->clear();
  UseTempConfig = false;
}

QString GetTempDir() { return platform::files::PrivateTempDir(); }

bool InstallFont(const QString& fontFile) {
  // One registration per file: a second install (a second start in the same process, as tests
  // do) drops the earlier one first, so the font table does not grow.
  static QHash<QString, int> ids;
  auto it = ids.find(fontFile);
  if (it != ids.end()) {
    QFontDatabase::removeApplicationFont(it.value());
    ids.erase(it);
  }
  int id = QFontDatabase::addApplicationFont(fontFile);
  if (id < 0) return false;
  ids.insert(fontFile, id);
  return true;
}

}  // namespace data_paths
