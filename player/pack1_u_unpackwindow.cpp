// The unpack road of the packer window and the show start: the show archive into the show
// folder with the window's messages, then its fresh "archiv.txt".

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/stored_folder.h"
#include "platform/text.h"
#include "player/pack1_u_roads.h"

namespace pack1_u {

namespace {
namespace files = platform::files;
using platform::text::Quoted;

// A pack road that was cancelled leaves ArchivName empty; the index is still "archiv.txt".
QString ArchivTxtName() { return Pack.ArchivName.isEmpty() ? DefaultArchivName : Pack.ArchivName; }

// A refused name as it can be shown: control characters become "?".
QString Printable(const QString& name) {
  QString out = name;
  for (QChar& c : out)
    if (c.unicode() < 32 || c.unicode() == 127) c = QChar('?');
  return out;
}
}  // namespace

void UnpackShow() {
  PackView& v = ViewOrQuiet(View);
  auto& dlg = platform::dialogs::Get();
  v.HideHelp();
  v.SetLabel1(QString());
  v.SetLabel2(QString());
  Pack.PackIoFailed = 0;
  if (Pack.ShowRoot.isEmpty()) Pack.ShowRoot = platform::stored_folder::ShowFolderPath();
  Pack.RsdPath = files::JoinPath(Pack.ShowRoot, Pack.RsdName);
  Pack.ShowMode = true;
  Pack.ShowDir = Pack.ShowRoot;
  // The show folder is a real folder of ours: a link planted there is replaced by a fresh
  // folder, never followed or cleared; without a usable folder nothing is unpacked.
  if (Pack.ShowDir.isEmpty() || !files::MakeOwnFolder(Pack.ShowDir)) {
    dlg.Message(Pack.ShowDir.isEmpty() ? files::TempRefusalMessage(files::CheckPrivateTempDir())
                                       : QStringLiteral("Ordner ") + Quoted(Pack.ShowDir) +
                                             QStringLiteral(" kann nicht angelegt werden !"));
    Pack.PackIoFailed = 1;
    Pack.PackCurDir = Pack.PackStartDir;
    if (!Pack.PackStartDir.isEmpty()) files::SetCurrentDir(Pack.PackStartDir);
    return;
  }
  v.SetStatusLine(QStringLiteral(" Die archivierten Dateien werden extrahiert . . ."));

  const QString archivePath =
      files::JoinPath(Pack.PackCurDir.isEmpty() ? files::CurrentDir() : Pack.PackCurDir,
                      files::ExtractFileName(Pack.RsdPath));
  ClearShowFolder(Pack.ShowDir, archivePath);
  const UnpackReport rep = ExtractRsdArchive(archivePath, Pack.ShowDir, View);
  const QString archiveName = Quoted(files::ExtractFileName(archivePath));

  SetArchivEntries(rep.index);
  // The count of the directory is shown once the block has been read, also when a later
  // record stops the extraction.
  if (!Pack.AutoUnpack && rep.blockRead)
    v.SetLabel1(QString::number(rep.fileCount) + QStringLiteral(" Dateien extrahiert"));

  // The counts say what the show holds: records met, less the names refused as unsafe (title
  // and background placeholders count, as their pages are drawn without a file).
  const int taken = rep.usedRecords - int(rep.refusedNames.size());
  // Names refused as unsafe are named, all in one message; the show goes on without them.
  if (!rep.refusedNames.isEmpty()) {
    QStringList shown;
    for (const QString& name : rep.refusedNames)
      shown.append(QChar('<') + Printable(name) + QChar('>'));
    dlg.Message(QStringLiteral("Nicht extrahiert (unzulässige Dateinamen): ") +
                shown.join(QStringLiteral(", ")));
  }
  switch (rep.status) {
    case UnpackStatus::Missing:
      dlg.Message(QStringLiteral("Datei ") + Quoted(archivePath) +
                  QStringLiteral(" nicht gefunden !"));
      break;
    case UnpackStatus::Damaged:
      dlg.Message(QStringLiteral("Datei ") + Quoted(archivePath) +
                  (rep.failedName.isEmpty()
                       ? QStringLiteral(" ist beschädigt !")
                       : QStringLiteral(" ist beschädigt (Eintrag <") + Printable(rep.failedName) +
                             QStringLiteral(">) !")));
      break;
    case UnpackStatus::CreateFailed:
      dlg.Message(QStringLiteral("Genau ") + QString::number(taken) +
                  QStringLiteral(" Multimedia-Dateien aus ") + archiveName +
                  QStringLiteral(" extrahiert ... ") + QChar('\n') + QStringLiteral("Datei <") +
                  rep.failedName + QStringLiteral("> kann nicht angelegt werden !"));
      break;
    case UnpackStatus::Ok:
      if (!Pack.AutoUnpack) {
        dlg.Message(QStringLiteral("Genau ") + QString::number(taken) +
                    QStringLiteral(" Multimedia-Dateien aus ") + archiveName +
                    QStringLiteral(" gelesen ..... "));
      }
      break;
  }
  if (rep.status != UnpackStatus::Ok) Pack.PackIoFailed = 1;
  // A stopped extraction still leaves the index of what was met; a missing or damaged archive
  // leaves none, so no stale "archiv.txt" can start a show.
  if (rep.status == UnpackStatus::Ok || rep.status == UnpackStatus::CreateFailed) {
    if (!WriteArchivTxt(Pack.ShowDir)) {
      Pack.PackIoFailed = 1;
      dlg.Message(QStringLiteral("Datei ") +
                  Quoted(files::JoinPath(Pack.ShowDir, ArchivTxtName())) +
                  QStringLiteral(" kann nicht geschrieben werden !"));
    }
  }
  Pack.PackCurDir = Pack.PackStartDir;
  if (!Pack.PackStartDir.isEmpty()) files::SetCurrentDir(Pack.PackStartDir);
  if (Pack.AutoUnpack && Pack.PackIoFailed == 0) {
    auto path = files::FindCaseInsensitive(Pack.ShowDir, ArchivTxtName());
    auto text = path ? files::ReadCp1252(*path) : std::nullopt;
    LoadIndexText(text.value_or(QString()));
    v.ShowContinueButton();
  }
}

bool WriteArchivTxt(const QString& folder) {
  auto path = files::ResolveDataName(folder, ArchivTxtName());
  return path && files::WriteCp1252(*path, FormatArchivText(ArchivEntries()));
}

}  // namespace pack1_u
