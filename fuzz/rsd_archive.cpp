// Fuzzes the show archive reader: the input is a compact archive that is expanded to a real one
// read from memory and extracted into a sandbox show folder; nothing may crash, nothing may be
// written outside the show folder, a planted link may not be written through, and no archive
// may make more data than it holds.
//
// Compact input: byte 0 gives the number n of leading records (n = byte 0 mod 17) and the layout
// mode (byte 0 / 17 mod 4); the next n * 234 bytes are those records as stored (a short input is
// padded with zero bytes); every later record is free; the rest of the input is the data that
// follows the 672224-byte directory block. Offsets in the records are absolute, as in real
// archives, so archives made by the packer compact to their used records and data (see
// fuzz/corpus/rsd_archive). The modes:
//   0  the records as stored;
//   1  the Offsets laid out back to back from the Sizes, as the packer writes them;
//   2  every record covering all of the data (Offset 672224, Size the data's length): records
//      overlapping on the same bytes, as in a decompression bomb;
//   3  as 1, with a symbolic link planted in the show folder under every record's name, leading
//      to a file or a folder outside it.

#include "platform/files.h"
#include "platform/text.h"
#include "player/show/pack1_u_archive.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {
namespace files = platform::files;

constexpr int kMaxRecords = 17;
const QByteArray kCanary = QByteArrayLiteral("outside the show folder");

struct Sandbox {
  QString root, show, outside, canary;
  Sandbox() {
    root = QDir::tempPath() + QStringLiteral("/rsd-fuzz-") + QString::number(qint64(getpid()));
    show = root + QStringLiteral("/box/SHOW");
    outside = root + QStringLiteral("/outside");
    canary = outside + QStringLiteral("/canary.txt");
    QDir().mkpath(show);
    QDir().mkpath(outside);
    files::WriteBytes(canary, kCanary);
  }
};

[[noreturn]] void Fail(const char* what, const QString& detail = QString()) {
  std::fprintf(stderr, "%s %s\n", what, detail.toLocal8Bit().constData());
  std::abort();
}

void PutInt64(char* at, int64_t v) {
  const auto u = static_cast<uint64_t>(v);
  for (int i = 0; i < 8; ++i) at[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

int64_t GetInt64(const char* at) {
  uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= uint64_t(static_cast<unsigned char>(at[i])) << (8 * i);
  return static_cast<int64_t>(u);
}

// The expanded archive, kept between inputs: the 672224-byte directory block is built once, and
// each input rewrites only its records (and puts back the free records the last input changed).
class Archive {
 public:
  Archive() : free_(pack1_u::EncodeRsdDirectory(pack1_u::FreeDirectory())), bytes_(free_) {}

  QByteArray& Expand(const uint8_t* data, size_t size, int& mode, int& records) {
    records = size ? data[0] % kMaxRecords : 0;
    mode = size ? (data[0] / kMaxRecords) % 4 : 0;
    const size_t recordBytes = size_t(records) * pack1_u::RsdRecordSize;
    const size_t have = size > 1 ? size - 1 : 0;
    const size_t take = have < recordBytes ? have : recordBytes;
    const size_t rest = have - take;
    bytes_.resize(pack1_u::RsdDirectorySize + qsizetype(rest));
    char* block = bytes_.data();
    std::memcpy(block, free_.constData(), dirty_);  // the records of the last input
    if (take) std::memcpy(block, data + 1, take);
    std::memset(block + take, 0, recordBytes - take);
    dirty_ = recordBytes;
    if (rest) std::memcpy(block + pack1_u::RsdDirectorySize, data + 1 + take, rest);
    if (mode == 1 || mode == 3) LayOut(block, records);
    if (mode == 2) Overlap(block, records, int64_t(rest));
    return bytes_;
  }

 private:
  static char* Record(char* block, int i) { return block + qsizetype(i) * pack1_u::RsdRecordSize; }

  // The Offsets back to back from the Sizes, as the packer lays them out.
  static void LayOut(char* block, int records) {
    int64_t at = pack1_u::RsdDirectorySize;
    for (int i = 0; i < records; ++i) {
      PutInt64(Record(block, i) + pack1_u::RsdOffsetAt, at);
      const int64_t size = GetInt64(Record(block, i) + pack1_u::RsdSizeAt);
      if (size >= 0 && size <= pack1_u::RsdMaxPosition) at += size;
    }
  }

  // Every record on all of the data.
  static void Overlap(char* block, int records, int64_t dataSize) {
    for (int i = 0; i < records; ++i) {
      PutInt64(Record(block, i) + pack1_u::RsdOffsetAt, pack1_u::RsdDirectorySize);
      PutInt64(Record(block, i) + pack1_u::RsdSizeAt, dataSize);
    }
  }

  const QByteArray free_;
  QByteArray bytes_;
  size_t dirty_ = 0;
};

// Every entry of the show folder goes, links as links.
void EmptyShowFolder(const Sandbox& box) {
  const QStringList entries = QDir(box.show).entryList(QDir::AllEntries | QDir::System |
                                                       QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QString& name : entries) files::DeleteFile(box.show + QChar('/') + name);
}

// A link under every safe record name: even records to the canary file, odd ones to the folder
// outside, so an extraction that followed a link would change the canary or add a file there.
void PlantLinks(const Sandbox& box, const QByteArray& archive, int records) {
  for (int i = 0; i < records; ++i) {
    const pack1_u::RsdRawRecord r = pack1_u::DecodeRsdRecord(archive, i);
    const QString name = platform::text::Trim(r.Name);
    if (!files::IsSafeDataName(name)) continue;
    const QString target = i % 2 == 0 ? box.canary : box.outside;
    (void)symlink(QFile::encodeName(target).constData(),
                  QFile::encodeName(box.show + QChar('/') + name).constData());
  }
}

// Every entry below the sandbox must be right in the show folder: a plain file, or a link we
// planted; outside it only the canary, unchanged. Returns the bytes of the plain files.
int64_t CheckContained(const Sandbox& box) {
  int64_t written = 0;
  QDirIterator it(box.root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo fi(path);
    if (path == box.root + QStringLiteral("/box") || path == box.show || path == box.outside ||
        path == box.canary)
      continue;
    if (fi.absolutePath() == box.show && fi.isSymLink()) continue;
    if (fi.absolutePath() == box.show && fi.isFile()) {
      written += fi.size();
      continue;
    }
    Fail("written outside the show folder:", path);
  }
  if (files::IsSymLink(box.canary) ||
      files::ReadBytes(box.canary).value_or(QByteArray()) != kCanary)
    Fail("the file outside the show folder was changed through a link");
  return written;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Sandbox box;
  static Archive expanded;
  EmptyShowFolder(box);
  int mode = 0, records = 0;
  QByteArray& bytes = expanded.Expand(data, size, mode, records);
  if (mode == 3) PlantLinks(box, bytes, records);
  QBuffer archive(&bytes);
  archive.open(QIODevice::ReadOnly);
  const pack1_u::UnpackReport rep = pack1_u::ExtractRsdArchive(archive, box.show);
  for (const pack1_u::ArchivEntry& e : rep.index)
    if (!files::IsSafeDataName(e.Name)) Fail("an unsafe name was listed:", e.Name);
  if (rep.extracted > rep.usedRecords) Fail("more files than records");
  (void)pack1_u::FormatArchivText(rep.index);
  const int64_t written = CheckContained(box);
  // The stored files lie back to back, so no archive makes more than its data.
  const int64_t held = bytes.size() - pack1_u::RsdDirectorySize;
  if (written > held) Fail("more bytes written than the archive holds");
  // The directory is checked whole before anything is written.
  if (rep.status == pack1_u::UnpackStatus::Damaged && (rep.extracted != 0 || written != 0))
    Fail("a damaged archive wrote files");
  return 0;
}
