// The built-in line-drawing font: written into DATASYS at every start and registered under the
// family name that scripts ask for.
#include "formula/ftools_u.h"
#include "mathscript/tedit_u.h"
#include "platform/files.h"
#include "platform/shell/fonts.h"

#include <QFile>
#include <QFont>

// The resource list is compiled into a static library: its initialiser must be pulled in by
// hand, and Q_INIT_RESOURCE must stand outside any namespace.
static void InitLineDrawResource() { Q_INIT_RESOURCE(linedraw); }

namespace tedit_u {

namespace files = platform::files;

namespace {

QString FontFile() {
  return files::JoinPath(ftools_u::Folders.DataSysDir, QStringLiteral("linedraw.ttf"));
}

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
  if (ftools_u::Folders.DataSysDir.isEmpty() ||
      !files::DirectoryExists(ftools_u::Folders.DataSysDir))
    return;
  WriteFontFile();
}

void InstallLineDrawFont() {
  if (ftools_u::Folders.DataSysDir.isEmpty()) return;
  if (!files::FileExists(FontFile())) WriteFontFile();
  if (!files::FileExists(FontFile())) return;
  ftools_u::InstallFont(FontFile());
  // Scripts name the font "MS LINEDRAW"; the embedded file carries its own family name, so the
  // script's name is mapped onto it.
  const QStringList families = platform::shell::FontFileFamilies(FontFile());
  if (families.isEmpty()) return;
  const QString family = families.first();
  QFont::removeSubstitutions(LineDrawFamily);
  QFont::insertSubstitution(LineDrawFamily, family);
}

}  // namespace tedit_u
