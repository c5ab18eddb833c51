// The unpack without a window: a show archive into a folder, and the clearing of the show folder.

#include "platform/files.h"
#include "platform/stored_folder.h"
#include "platform/text.h"
#include "player/show/pack1_u_archive.h"

#include <QFile>
#include <QFileInfo>

#include <array>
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

// Copies size bytes from the archive's current position into a new file at path.
// Returns 0 on success, 1 when the target cannot be created or written, 2 on a short read.
int CopyOut(QIODevice& archive, int64_t size, const QString& path, std::vector<char>& buffer) {
  if (buffer.size() < size_t(CopyBlockSize)) buffer.resize(CopyBlockSize);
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

}  // namespace

void ClearShowFolder(const QString& dir, const QString& keep) {
  // A show folder that is a link is never cleared: its files are someone else's.
  if (dir.isEmpty() || files::IsSymLink(dir)) return;
  const QString keepPath = keep.isEmpty() ? QString() : QFileInfo(keep).absoluteFilePath();
  for (const QString& name : files::ListFiles(dir)) {
    const QString path = files::JoinPath(dir, name);
    // The kept files stay only as files: a link with such a name is removed.
    const bool kept =
        name == QStringLiteral("worte.txt") || name == platform::stored_folder::FileName;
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
  // The directory block is read record by record (no copy of its 672224 bytes is made), then the
  // rest of the block, a part of a record that is never used. A file shorter than the block, an
  // empty one included, is no archive.
  std::vector<RsdRawRecord> records;
  records.reserve(RsdMaxFiles);
  std::array<char, RsdRecordSize> raw;
  bool whole = archive.seek(0);
  for (int i = 0; whole && i < RsdMaxFiles; ++i) {
    whole = archive.read(raw.data(), RsdRecordSize) == RsdRecordSize;
    if (whole) records.push_back(DecodeRsdRecordBytes(raw.data()));
  }
  constexpr qint64 kBlockRest = RsdDirectorySize - qint64(RsdMaxFiles) * RsdRecordSize;
  if (!whole || archive.read(raw.data(), kBlockRest) != kBlockRest) {
    rep.status = UnpackStatus::Damaged;
    return rep;
  }
  rep.blockRead = true;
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
  std::vector<char> buffer;  // the copy buffer, made when the first file is copied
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

}  // namespace pack1_u
