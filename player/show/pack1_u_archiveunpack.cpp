// The unpack without a window: a show archive into a folder, and the clearing of the show folder.

#include "platform/files.h"
#include "platform/stored_folder.h"
#include "platform/text.h"
#include "player/show/pack1_u_archive.h"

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

}  // namespace

void ClearShowFolder(const QString& dir, const QString& keep) {
  const QString keepPath = keep.isEmpty() ? QString() : QFileInfo(keep).absoluteFilePath();
  for (const QString& name : files::ListFiles(dir)) {
    if (name == QStringLiteral("worte.txt") || name == platform::stored_folder::FileName) continue;
    const QString path = files::JoinPath(dir, name);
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

}  // namespace pack1_u
