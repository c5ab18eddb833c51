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
  files::ForceDirectories(Pack.ShowDir);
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
  if (!Pack.AutoUnpack && rep.status != UnpackStatus::Missing)
    v.SetLabel1(QString::number(rep.fileCount) + QStringLiteral(" Dateien extrahiert"));

  switch (rep.status) {
    case UnpackStatus::Missing:
      dlg.Message(QStringLiteral("Datei ") + Quoted(archivePath) +
                  QStringLiteral(" nicht gefunden !"));
      break;
    case UnpackStatus::Damaged:
      dlg.Message(QStringLiteral("Datei ") + Quoted(archivePath) +
                  QStringLiteral(" ist beschädigt (Eintrag <") + rep.failedName +
                  QStringLiteral(">) !"));
      break;
    case UnpackStatus::CreateFailed:
      dlg.Message(QStringLiteral("Genau ") + QString::number(rep.usedRecords) +
                  QStringLiteral(" Multimedia-Dateien aus ") + archiveName +
                  QStringLiteral(" extrahiert ... ") + QChar('\n') + QStringLiteral("Datei <") +
                  rep.failedName + QStringLiteral("> kann nicht angelegt werden !"));
      break;
    case UnpackStatus::Ok:
      if (!Pack.AutoUnpack) {
        dlg.Message(QStringLiteral("Genau ") + QString::number(rep.usedRecords) +
                    QStringLiteral(" Multimedia-Dateien aus ") + archiveName +
                    QStringLiteral(" gelesen ..... "));
      }
      break;
  }
  if (rep.status != UnpackStatus::Ok) Pack.PackIoFailed = 1;
  // A stopped extraction still leaves the index of what was met; a missing or damaged archive
  // leaves none, so no stale "archiv.txt" can start a show.
  if (rep.status == UnpackStatus::Ok || rep.status == UnpackStatus::CreateFailed) {
    if (!WriteArchivTxt(Pack.ShowDir)) Pack.PackIoFailed = 1;
  }
  Pack.PackCurDir = Pack.PackStartDir;
  if (!Pack.PackStartDir.isEmpty()) files::SetCurrentDir(Pack.PackStartDir);
  if (Pack.AutoUnpack && Pack.PackIoFailed == 0) {
    auto path = files::FindCaseInsensitive(
        Pack.ShowDir, Pack.ArchivName.isEmpty() ? DefaultArchivName : Pack.ArchivName);
    auto text = path ? files::ReadCp1252(*path) : std::nullopt;
    LoadIndexText(text.value_or(QString()));
    v.ShowContinueButton();
  }
}

bool WriteArchivTxt(const QString& folder) {
  // A pack road that was cancelled leaves ArchivName empty; the index is still "archiv.txt".
  const QString name = Pack.ArchivName.isEmpty() ? DefaultArchivName : Pack.ArchivName;
  auto path = files::ResolveDataName(folder, name);
  return path && files::WriteCp1252(*path, FormatArchivText(ArchivEntries()));
}

}  // namespace pack1_u
