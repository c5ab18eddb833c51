// The built-in line-drawing font: written into DATASYS at every start and registered under the
// family name that scripts ask for.
#include "mathscript/data_paths.h"
#include "mathscript/tedit_u.h"
#include "platform/files.h"

#include <QFile>
#include <QFont>
#include <QRawFont>

// The resource list is compiled into a static library: its initialiser must be pulled in by
// hand, and Q_INIT_RESOURCE must stand outside any namespace.
static void InitLineDrawResource() { Q_INIT_RESOURCE(linedraw); }

namespace tedit_u {

namespace files = platform::files;

namespace {

QString FontFile() { return files::JoinPath(data_paths::DataSysDir, QStringLiteral("linedraw.ttf")); }

bool WriteFontFile() {
  const QByteArray data = LineDrawFontData();
  return !data.isEmpty() && files::WriteBytesAtomic(FontFile(), data);
}

}  // namespace

QByteArray LineDrawFontData() {
  static const bool once = (InitLineDrawResource(), true);
  (void)once;
  QFile f(QStringLiteral(":/rcdata/999"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void RefreshLineDrawFontFile() {
  if (data_paths::DataSysDir.isEmpty() || !files::DirectoryExists(data_paths::DataSysDir)) return;
  WriteFontFile();
}

void InstallLineDrawFont() {
  if (data_paths::DataSysDir.isEmpty()) return;
  if (!files::FileExists(FontFile())) WriteFontFile();
  if (!files::FileExists(FontFile())) return;
  if (!data_paths::InstallFont(FontFile())) return;
  // Scripts name the font "MS LINEDRAW"; the embedded file carries its own family name, so the
  // script's name is mapped onto it.
  const QString family = QRawFont(LineDrawFontData(), 12).familyName();
  if (family.isEmpty()) return;
  QFont::removeSubstitutions(LineDrawFamily);
  QFont::insertSubstitution(LineDrawFamily, family);
}

}  // namespace tedit_u
