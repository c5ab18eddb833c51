// The pack road of the packer window: choose the index file, read it, add the folder's other
// files, build the directory and write the archive, with the window's messages.

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/text.h"
#include "player/pack1_u_roads.h"

#include <vector>

namespace pack1_u {

namespace {
namespace files = platform::files;
using platform::text::LowerCase;
using platform::text::Trim;

// Packing runs as a chain of steps, and PackShow returns at the first one that reports failure: a
// dialog picks the index file, its entries are read, the chosen folder is scanned for more, a
// directory is built from the resulting list and the archive is written. The steps hand their
// results on through Pack, so the later ones rely on the folder, entry list, directory and target
// path set before them. Progress goes to the view that ViewOrQuiet gives for View, looked up
// afresh at every call.
PackView& V() { return ViewOrQuiet(View); }

QString Counted(int n, const char* text) { return QString::number(n) + QString::fromUtf8(text); }

// The archive name typed by the user: lower case, trimmed, with the extension ".rsd".
QString RsdFileName(const QString& answer) {
  // Cuts at the first dot, not the last, so " Show.v2.RSD " becomes "show.rsd" and a typed
  // extension is not doubled.
  QString name = LowerCase(Trim(answer));
  const qsizetype dot = name.indexOf(QChar('.'));
  return (dot < 0 ? name : name.left(dot)) + QStringLiteral(".rsd");
}
}  // namespace

bool SelectArchivFile() {
  auto& dlg = platform::dialogs::Get();
  dlg.Message(
      QStringLiteral(" Klicken Sie zuerst auf den gewünschten Ordner und\r"
                     " dann auf die gewünschte Archivdatei (archiv.txt)."));
  platform::dialogs::FileDialogRequest req;
  req.startDir = Pack.PackCurDir.isEmpty() ? files::CurrentDir() : Pack.PackCurDir;
  req.filter = QStringLiteral("Textdateien (*.txt)");
  req.defaultExt = QStringLiteral("txt");
  auto chosen = dlg.OpenFile(req);
  auto found = chosen ? files::FindCaseInsensitive(files::ExtractFileDir(*chosen),
                                                   files::ExtractFileName(*chosen))
                      : std::nullopt;
  // Cancelling the dialog and picking a file that isn't there end alike: the name is emptied,
  // while PackCurDir keeps its old folder.
  if (!found || !files::FileExists(*found)) {
    Pack.ArchivName.clear();
    return false;
  }
  Pack.ArchivName = LowerCase(Trim(files::ExtractFileName(*chosen)));
  // The folder keeps its case: on Linux a lower-cased folder would be another folder.
  QString dir = Trim(files::ExtractFileDir(files::NormalizeSeparators(*chosen)));
  while (dir.size() > 1 && dir.endsWith(QChar('/'))) dir.chop(1);
  Pack.PackCurDir = dir;
  files::SetCurrentDir(Pack.PackCurDir);
  // Only the start of the name counts: "archiv2.txt" passes, "liste.txt" does not. PackCurDir and
  // the current folder have already moved by now, and a refusal leaves them there.
  if (!Pack.ArchivName.startsWith(QStringLiteral("archiv"))) {
    Pack.ArchivName.clear();
    return false;
  }
  return true;
}

bool ReadArchivTxt() {
  std::vector<ArchivEntry> entries;
  V().ClearList();
  if (!ReadArchivEntries(Pack.PackCurDir, Pack.ArchivName, entries, View)) {
    // Drops the entries of an earlier read, so ArchivCount is 0 after a failure.
    SetArchivEntries({});
    Pack.PackIoFailed = 1;
    return false;
  }
  SetArchivEntries(entries);
  V().SetLabel2(Counted(Pack.ArchivCount, " archivierte Dateien gelesen ..... "));
  return true;
}

void ScanShowFolder() {
  // Starts from a copy of the entries read from the index; the count shown afterwards is that of
  // the whole list, not just of what the scan added.
  std::vector<ArchivEntry> entries = ArchivEntries();
  ScanFolderEntries(Pack.PackCurDir, entries);
  SetArchivEntries(entries);
  V().SetLabel1(Counted(Pack.ArchivCount, " Dateien extrahiert"));
  platform::dialogs::Get().Message(QStringLiteral("Gefundene Dateien = ") +
                                   QString::number(Pack.ArchivCount));
}

bool BuildRsdDirectory() {
  const PackResult r = BuildDirectoryFor(Pack.PackCurDir, ArchivEntries(), Pack.RsdDirectory, View);
  if (r.status == PackStatus::Ok) return true;
  platform::dialogs::Get().Message(PackFailureText(r));
  return false;
}

bool WriteRsdArchive() {
  const PackResult r = WriteArchiveFile(Pack.PackCurDir, Pack.RsdDirectory, Pack.RsdPath, View);
  auto& dlg = platform::dialogs::Get();
  if (r.status != PackStatus::Ok) {
    dlg.Message(PackFailureText(r));
    return false;
  }
  dlg.Message(QStringLiteral("Gepackte Ressourcendatei \"") + files::ExtractFileName(Pack.RsdPath) +
              QStringLiteral("\" mit ") + QString::number(r.written) +
              QStringLiteral(" Dateien angelegt."));
  V().SetLabel1(QString());
  return true;
}

void PackShow() {
  V().HideHelp();
  V().SetLabel1(QString());
  V().SetLabel2(QString());
  if (!SelectArchivFile()) return;
  if (!ReadArchivTxt()) return;
  // Holds the bare default name until the answer to the input box gives the full path.
  Pack.RsdPath = Pack.RsdName;
  V().SetLabel1(Counted(Pack.ArchivCount, " Dateien extrahiert"));
  const QString answer = platform::dialogs::Get().Input(QStringLiteral("Ressourcen-Datei anlegen"),
                                                        QString(), Pack.RsdName);
  Pack.RsdPath = files::JoinPath(Pack.PackCurDir, RsdFileName(answer));
  // Must come before the directory is built, which takes its files from the entry list.
  ScanShowFolder();
  if (!BuildRsdDirectory()) return;
  WriteRsdArchive();
}

}  // namespace pack1_u
