// Fuzzes the show archive reader: the input is a compact archive that is expanded to a real one
// read from memory and extracted into a sandbox show folder; nothing may crash and nothing may be
// written outside the show folder.
//
// Compact input: byte 0 gives the number n of leading records (n mod 17); the next n * 234 bytes
// are those records as stored (a short input is padded with zero bytes); every later record is
// free; the rest of the input is the data that follows the 672224-byte directory block. Offsets
// in the records are absolute, as in real archives, so archives made by the packer compact to
// their used records and data (see fuzz/corpus/rsd_archive).

#include "platform/files.h"
#include "player/show/pack1_u_archive.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {
struct Sandbox {
  QString root, show;
  Sandbox() {
    root = QDir::tempPath() + QStringLiteral("/rsd-fuzz-") + QString::number(Pid());
    show = root + QStringLiteral("/box/SHOW");
    QDir().mkpath(show);
  }
  static qint64 Pid() { return qint64(getpid()); }
};

QByteArray Expand(const uint8_t* data, size_t size) {
  const size_t n = size ? data[0] % 17 : 0;
  const size_t recordBytes = n * pack1_u::RsdRecordSize;
  static const QByteArray freeBlock = pack1_u::EncodeRsdDirectory(pack1_u::FreeDirectory());
  QByteArray block = freeBlock;
  const size_t have = size > 1 ? size - 1 : 0;
  const size_t take = have < recordBytes ? have : recordBytes;
  for (size_t i = 0; i < recordBytes; ++i)
    block[qsizetype(i)] = i < take ? char(data[1 + i]) : '\0';
  const size_t rest = 1 + take < size ? size - 1 - take : 0;
  return block + QByteArray(reinterpret_cast<const char*>(data + size - rest), qsizetype(rest));
}

// Every entry below the sandbox must be a plain file right in the show folder.
void CheckContained(const Sandbox& box) {
  QDirIterator it(box.root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo fi(path);
    if (path == box.root + QStringLiteral("/box") || path == box.show) continue;
    if (fi.isFile() && !fi.isSymLink() && fi.absolutePath() == box.show) continue;
    std::fprintf(stderr, "written outside the show folder: %s\n", path.toLocal8Bit().constData());
    std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Sandbox box;
  for (const QString& name : platform::files::ListFiles(box.show))
    platform::files::DeleteFile(box.show + QChar('/') + name);
  QByteArray bytes = Expand(data, size);
  QBuffer archive(&bytes);
  archive.open(QIODevice::ReadOnly);
  const pack1_u::UnpackReport rep = pack1_u::ExtractRsdArchive(archive, box.show);
  for (const pack1_u::ArchivEntry& e : rep.index)
    if (!platform::files::IsSafeDataName(e.Name)) std::abort();
  if (rep.extracted > rep.usedRecords) std::abort();
  (void)pack1_u::FormatArchivText(rep.index);
  CheckContained(box);
  return 0;
}
