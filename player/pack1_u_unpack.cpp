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

// Why a record cannot be taken from an archive of fileSize bytes; false when it fits. The files
// lie one after another: a record's Offset is where the previous one's data ended (expected),
// so overlapping or scattered records cannot make more data than the archive holds.
bool RecordDamaged(const RsdRawRecord& r, int64_t fileSize, int64_t expected) {
  if (r.nameLength > RsdNameMax || r.paramLength > RsdParamMax) return true;
  if (r.Size < 0 || r.Offset != expected || r.Offset > fileSize) return true;
  return r.Size > fileSize - r.Offset;
}

// The first used record that does not fit, or nullptr when the whole directory does.
const RsdRawRecord* FirstDamaged(const std::vector<RsdRawRecord>& records, int64_t fileSize) {
  int64_t expected = RsdDirectorySize;
  for (const RsdRawRecord& r : records) {
    if (IsFreeRecordName(r.Name)) continue;
    if (RecordDamaged(r, fileSize, expected)) return &r;
    expected = r.Offset + r.Size;
  }
  return nullptr;
}

// A refused name as it can be shown: control characters become "?".
QString Printable(const QString& name) {
  QString out = name;
  for (QChar& c : out)
    if (c.unicode() < 32 || c.unicode() == 127) c = QChar('?');
  return out;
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

// A pack road that was cancelled leaves ArchivName empty; the index is still "archiv.txt".
QString ArchivTxtName() { return ArchivName.isEmpty() ? QStringLiteral("archiv.txt") : ArchivName; }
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
  // Only a missing name is "not found"; a folder, FIFO or device there is no archive (and is
  // never opened, so reading cannot block or run without end).
  UnpackReport rep;
  const files::EntryKind kind = files::KindOf(archivePath);
  QFile archive;
  if (kind != files::EntryKind::File) {
    rep.status = kind == files::EntryKind::Missing ? UnpackStatus::Missing : UnpackStatus::Damaged;
    return rep;
  }
  if (!files::OpenFileForReading(archive, archivePath)) {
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
  // A file shorter than the directory block, an empty one included, is no archive.
  if (block.size() < RsdDirectorySize) {
    rep.status = UnpackStatus::Damaged;
    return rep;
  }
  rep.blockRead = true;
  std::vector<RsdRawRecord> records;
  records.reserve(RsdMaxFiles);
  for (int i = 0; i < RsdMaxFiles; ++i) records.push_back(DecodeRsdRecord(block, i));
  for (const RsdRawRecord& r : records) {
    const QString name = Trim(r.Name);
    if (name.isEmpty()) continue;
    if (name.startsWith(QChar('0'))) break;
    ++rep.fileCount;
  }
  // The whole directory is checked before anything is written: a damaged archive leaves no file.
  if (const RsdRawRecord* bad = FirstDamaged(records, fileSize)) {
    rep.status = UnpackStatus::Damaged;
    rep.failedName = Trim(bad->Name);
    return rep;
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
    if (!files::IsSafeDataName(name)) {
      rep.refusedNames.append(name);
      continue;
    }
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
  if (!AutoUnpack && rep.blockRead)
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
      if (!AutoUnpack) {
        dlg.Message(QStringLiteral("Genau ") + QString::number(taken) +
                    QStringLiteral(" Multimedia-Dateien aus ") + archiveName +
                    QStringLiteral(" gelesen ..... "));
      }
      break;
  }
  if (rep.status != UnpackStatus::Ok) PackIoFailed = 1;
  // A stopped extraction still leaves the index of what was met; a missing or damaged archive
  // leaves none, so no stale "archiv.txt" can start a show.
  if (rep.status == UnpackStatus::Ok || rep.status == UnpackStatus::CreateFailed) {
    if (!WriteArchivTxt(ShowDir)) {
      PackIoFailed = 1;
      dlg.Message(QStringLiteral("Datei ") + Quoted(files::JoinPath(ShowDir, ArchivTxtName())) +
                  QStringLiteral(" kann nicht geschrieben werden !"));
    }
  }
  PackCurDir = PackStartDir;
  if (!PackStartDir.isEmpty()) files::SetCurrentDir(PackStartDir);
  if (AutoUnpack && PackIoFailed == 0) {
    auto path = files::FindCaseInsensitive(ShowDir, ArchivTxtName());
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
