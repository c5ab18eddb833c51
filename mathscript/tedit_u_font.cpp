// The built-in line-drawing font: written into DATASYS at every start and registered under the
// family name that scripts ask for.
#include "formula/ftools_u.h"
#include "mathscript/tedit_u.h"
#include "platform/files.h"
#include "platform/shell/fonts.h"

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

// The path whose file was last written with (or found holding) the embedded font.
QString& WrittenFontFile() {
  static QString path;
  return path;
}

// A file that holds the font already is left as it is (no write, no flush to the disk).
bool WriteFontFile() {
  const QByteArray& data = LineDrawFontData();
  const bool ok = !data.isEmpty() && files::WriteBytesAtomicIfChanged(FontFile(), data);
  WrittenFontFile() = ok ? FontFile() : QString();
  return ok;
}

}  // namespace

// Read from the resource once per run.
const QByteArray& LineDrawFontData() {
  static const QByteArray data = [] {
    InitLineDrawResource();
    return files::ReadBytes(QStringLiteral(":/rcdata/999")).value_or(QByteArray());
  }();
  return data;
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
  // A file just written with the embedded font (or found holding it) is registered from the
  // bytes in memory instead of being read back; any other through the file.
  if (WrittenFontFile() == FontFile())
    platform::shell::AddFontFileData(files::MapDrivePath(FontFile()), LineDrawFontData());
  else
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
