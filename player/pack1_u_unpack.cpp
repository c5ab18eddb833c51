// The unpack: a show archive into the show folder, then its fresh "archiv.txt".

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/text.h"
#include "player/pack1_u_archive.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

namespace pack1_u {

namespace {
namespace files = platform::files;
using platform::text::Trim;

// Why a record cannot be taken from an archive of fileSize bytes; false when it fits.
bool RecordDamaged(const RsdRawRecord& r, int64_t fileSize) {
  if (r.nameLength > RsdNameMax || r.paramLength > RsdParamMax) return true;
  if (r.Size < 0 || r.Offset < RsdDirectorySize || r.Offset > fileSize) return true;
  return r.Size > fileSize - r.Offset;
}

// Copies size bytes from the archive's current position into a new file at path.
// Returns 0 on success, 1 when the target cannot be created or written, 2 on a short read.
int CopyOut(QIODevice& archive, int64_t size, const QString& path, std::vector<char>& buffer) {
  if (QFileInfo(path).isSymLink()) files::DeleteFile(path);
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
  int64_t left = size;
  while (left > 0) {
    const int64_t want = left < CopyBlockSize ? left : CopyBlockSize;
    const qint64 got = archive.read(buffer.data(), want);
    if (got != want) {
      out.close();
      files::DeleteFile(path);
      return 2;
    }
    if (out.write(buffer.data(), got) != got) {
      out.close();
      files::DeleteFile(path);
      return 1;
    }
    left -= got;
  }
  if (!out.flush()) {
    out.close();
    files::DeleteFile(path);
    return 1;
  }
  return 0;
}

// The show folder in the private temporary folder; "" when that folder is refused.
QString DefaultShowRoot() {
  const QString temp = files::PrivateTempDir();
  return temp.isEmpty() ? QString() : files::JoinPath(temp, QStringLiteral("SHOW"));
}

QString Quoted(const QString& s) { return QChar('"') + s + QChar('"'); }
}  // namespace

void ClearShowFolder(const QString& dir, const QString& keep) {
  // A show folder that is a link is never cleared: its files are someone else's.
  if (dir.isEmpty() || files::IsSymLink(dir)) return;
  const QString keepPath = keep.isEmpty() ? QString() : QFileInfo(keep).absoluteFilePath();
  for (const QString& name : files::ListFiles(dir)) {
    const QString path = files::JoinPath(dir, name);
    // The kept files stay only as files: a link with such a name is removed.
    const bool kept = name == QStringLiteral("worte.txt") || name == StartDirFileName;
    if (kept && !files::IsSymLink(path)) continue;
    if (!keepPath.isEmpty() && QFileInfo(path).absoluteFilePath() == keepPath) continue;
    files::DeleteFile(path);
  }
}

UnpackReport ExtractRsdArchive(const QString& archivePath, const QString& targetDir,
                               PackView* view) {
  QFile archive(archivePath);
  if (!QFileInfo(archivePath).isFile() || !archive.open(QIODevice::ReadOnly)) {
    UnpackReport rep;
    rep.status = UnpackStatus::Missing;
    return rep;
  }
  return ExtractRsdArchive(archive, targetDir, view);
}

UnpackReport ExtractRsdArchive(QIODevice& archive, const QString& targetDir, PackView* view) {
  PackView& v = ViewOrQuiet(view);
  UnpackReport rep;
  const int64_t fileSize = archive.size();
  const QByteArray block = archive.seek(0) ? archive.read(RsdDirectorySize) : QByteArray();
  if (block.size() < RsdDirectorySize) {
    rep.status = UnpackStatus::Missing;
    return rep;
  }
  std::vector<RsdRawRecord> records;
  records.reserve(RsdMaxFiles);
  for (int i = 0; i < RsdMaxFiles; ++i) records.push_back(DecodeRsdRecord(block, i));
  for (const RsdRawRecord& r : records) {
    const QString name = Trim(r.Name);
    if (name.isEmpty()) continue;
    if (name.startsWith(QChar('0'))) break;
    ++rep.fileCount;
  }
  v.SetBusy(true);
  v.ClearList();
  v.ShowList();
  std::vector<char> buffer(CopyBlockSize);
  for (const RsdRawRecord& r : records) {
    if (rep.status != UnpackStatus::Ok) break;
    if (IsFreeRecordName(r.Name)) continue;
    ++rep.usedRecords;
    const QString name = Trim(r.Name);
    v.AddListItem(name);
    if (RecordDamaged(r, fileSize)) {
      rep.status = UnpackStatus::Damaged;
      rep.failedName = name;
      break;
    }
    if (!files::IsSafeDataName(name)) continue;
    if (TakesIntoIndex(name, r.Param)) rep.index.push_back({name, Trim(r.Param)});
    if (IsTitleOrBackgroundJpg(name)) continue;
    const int result = archive.seek(r.Offset)
                           ? CopyOut(archive, r.Size, files::JoinPath(targetDir, name), buffer)
                           : 2;
    if (result == 0) {
      ++rep.extracted;
    } else {
      rep.status = result == 1 ? UnpackStatus::CreateFailed : UnpackStatus::Damaged;
      rep.failedName = name;
    }
  }
  v.SetBusy(false);
  if (rep.status != UnpackStatus::Ok) v.HideList();
  return rep;
}

void UnpackShow() {
  PackView& v = ViewOrQuiet(View);
  auto& dlg = platform::dialogs::Get();
  v.HideHelp();
  v.SetLabel1(QString());
  v.SetLabel2(QString());
  PackIoFailed = 0;
  if (ShowRoot.isEmpty()) ShowRoot = DefaultShowRoot();
  RsdPath = files::JoinPath(ShowRoot, RsdName);
  ShowMode = true;
  ShowDir = ShowRoot;
  // The show folder is a real folder of ours: a link planted there is replaced by a fresh
  // folder, never followed or cleared; without a usable folder nothing is unpacked.
  if (ShowDir.isEmpty() || !files::MakeOwnFolder(ShowDir)) {
    dlg.Message(ShowDir.isEmpty() ? files::TempRefusalMessage(files::CheckPrivateTempDir())
                                  : QStringLiteral("Ordner ") + Quoted(ShowDir) +
                                        QStringLiteral(" kann nicht angelegt werden !"));
    PackIoFailed = 1;
    PackCurDir = PackStartDir;
    if (!PackStartDir.isEmpty()) files::SetCurrentDir(PackStartDir);
    return;
  }
  v.SetStatusLine(QStringLiteral(" Die archivierten Dateien werden extrahiert . . ."));

  const QString archivePath = files::JoinPath(
      PackCurDir.isEmpty() ? files::CurrentDir() : PackCurDir, files::ExtractFileName(RsdPath));
  ClearShowFolder(ShowDir, archivePath);
  const UnpackReport rep = ExtractRsdArchive(archivePath, ShowDir, View);
  const QString archiveName = Quoted(files::ExtractFileName(archivePath));

  SetArchivEntries(rep.index);
  // The count of the directory is shown once the block has been read, also when a later
  // record stops the extraction.
  if (!AutoUnpack && rep.status != UnpackStatus::Missing)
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
      if (!AutoUnpack) {
        dlg.Message(QStringLiteral("Genau ") + QString::number(rep.usedRecords) +
                    QStringLiteral(" Multimedia-Dateien aus ") + archiveName +
                    QStringLiteral(" gelesen ..... "));
      }
      break;
  }
  if (rep.status != UnpackStatus::Ok) PackIoFailed = 1;
  // A stopped extraction still leaves the index of what was met; a missing or damaged archive
  // leaves none, so no stale "archiv.txt" can start a show.
  if (rep.status == UnpackStatus::Ok || rep.status == UnpackStatus::CreateFailed) {
    if (!WriteArchivTxt(ShowDir)) PackIoFailed = 1;
  }
  PackCurDir = PackStartDir;
  if (!PackStartDir.isEmpty()) files::SetCurrentDir(PackStartDir);
  if (AutoUnpack && PackIoFailed == 0) {
    auto path = files::FindCaseInsensitive(
        ShowDir, ArchivName.isEmpty() ? QStringLiteral("archiv.txt") : ArchivName);
    auto text = path ? files::ReadCp1252(*path) : std::nullopt;
    LoadIndexText(text.value_or(QString()));
    v.ShowContinueButton();
  }
}

bool WriteArchivTxt(const QString& folder) {
  // A pack road that was cancelled leaves ArchivName empty; the index is still "archiv.txt".
  const QString name = ArchivName.isEmpty() ? QStringLiteral("archiv.txt") : ArchivName;
  auto path = files::ResolveDataName(folder, name);
  return path && files::WriteCp1252(*path, FormatArchivText(ArchivEntries()));
}

}  // namespace pack1_u
