// The pack: an index file and the page files of its folder into a show archive.

#include "platform/files.h"
#include "platform/text.h"
#include "player/show/pack1_u_archive.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <array>
#include <vector>

namespace pack1_u {

// One static instance can serve every caller because the base PackView keeps no state and its
// methods do nothing. Code below reports progress through the reference without testing for null.
PackView& ViewOrQuiet(PackView* view) {
  static PackView none;
  return view ? *view : none;
}

namespace {
namespace files = platform::files;
using platform::text::LowerCase;

// The folder scan's masks, in the order the files are added.
const std::array<QString, 6> kScanExtensions = {QStringLiteral(".txt"), QStringLiteral(".rtf"),
                                                QStringLiteral(".jpg"), QStringLiteral(".mp3"),
                                                QStringLiteral(".wmv"), QStringLiteral(".fly")};

// The result starts fresh, so written is 0 in every failure, even when some records had already
// been copied.
PackResult Fail(PackStatus s, const QString& name = QString()) {
  PackResult r;
  r.status = s;
  r.name = name;
  return r;
}

// Appends exactly size bytes of the file at path to out.
bool CopyIn(const QString& path, int64_t size, QSaveFile& out, std::vector<char>& buffer,
            bool& writeFailed) {
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) return false;
  // The size is the one recorded in the directory, not the file's present length. A file that has
  // grown is cut there and one that has shrunk fails, so the data that follows still begins at its
  // recorded Offset.
  int64_t left = size;
  while (left > 0) {
    // The buffer must hold CopyBlockSize bytes. A file of 600000 bytes goes over as 262144, 262144
    // and 75712 bytes; a size of 0 skips the loop and succeeds.
    const int64_t want = left < CopyBlockSize ? left : CopyBlockSize;
    const qint64 got = in.read(buffer.data(), want);
    if (got != want) return false;
    if (out.write(buffer.data(), got) != got) {
      // Both kinds of failure return false; this flag alone lets the caller tell a failing archive
      // from an unreadable page file.
      writeFailed = true;
      return false;
    }
    left -= got;
  }
  return true;
}
}  // namespace

bool ReadArchivEntries(const QString& folder, const QString& name,
                       std::vector<ArchivEntry>& entries, PackView* view) {
  PackView& v = ViewOrQuiet(view);
  // Cleared before the lookup, so a caller that gets false holds no entries of an earlier index.
  entries.clear();
  auto path = files::FindCaseInsensitive(folder, name);
  auto lines = path ? files::ReadLines(*path) : std::nullopt;
  if (!lines) return false;
  v.SetBusy(true);
  // The view gets the lines as written, but skips blank ones just as ParseArchivLines does, so the
  // items added here match the entries one for one.
  for (const QString& line : *lines)
    if (!platform::text::Trim(line).isEmpty()) v.AddListItem(line);
  entries = ParseArchivLines(*lines);
  v.SetBusy(false);
  return true;
}

bool IsListedIn(const std::vector<ArchivEntry>& entries, const QString& name) {
  for (const ArchivEntry& e : entries)
    if (platform::text::SameText(e.Name, name)) return true;
  return false;
}

void ScanFolderEntries(const QString& folder, std::vector<ArchivEntry>& entries) {
  const QStringList names = files::ListFiles(folder);
  // Extensions form the outer loop, so new entries are grouped by type: the .txt files come before
  // the first .rtf file, whatever order the folder listing has.
  for (const QString& ext : kScanExtensions) {
    for (const QString& name : names) {
      // Entries from the index count towards the limit too. With 990 of them at most 10 files are
      // added, with 1000 or more none.
      if (int(entries.size()) >= ScanLimit) return;
      const QString lower = LowerCase(name);
      if (name.startsWith(QChar('.')) || !lower.endsWith(ext)) continue;
      // The entries grow during the scan and are searched again each time, so names that differ
      // only in case are added once.
      if (!IsListedIn(entries, lower)) entries.push_back({lower, ScanMark});
    }
  }
}

PackResult BuildDirectoryFor(const QString& folder, const std::vector<ArchivEntry>& entries,
                             RsdDirectoryArray& directory, PackView* view) {
  PackView& v = ViewOrQuiet(view);
  directory = FreeDirectory();
  // For this status the name field carries the number of entries as text, which PackFailureText
  // puts into its message.
  if (int(entries.size()) > RsdMaxFiles)
    return Fail(PackStatus::TooMany, QString::number(entries.size()));
  v.ClearList();
  v.ShowList();
  // Running end of the data. If the first file has 1000 bytes, it gets Offset 672224 and the next
  // one 673224.
  int64_t offset = RsdDirectorySize;
  for (size_t i = 0; i < entries.size(); ++i) {
    RsdDirectoryRecord& r = directory[i];
    r.Name = LowerCase(entries[i].Name).left(RsdNameMax);
    r.Param = entries[i].Param.left(RsdParamMax);
    v.AddListItem(r.Name);
    // The folder is not consulted for a placeholder, so a listed title picture need not exist
    // there.
    if (IsPlaceholderName(r.Name)) {
      r.Size = PlaceholderSize;
    } else {
      auto path = files::FindCaseInsensitive(folder, r.Name);
      if (!path || !QFileInfo(*path).isFile()) {
        // The name is copied first because r refers into the directory, which the next line
        // replaces.
        const QString missing = r.Name;
        directory = FreeDirectory();
        v.ClearList();
        v.HideList();
        return Fail(PackStatus::NotFound, missing);
      }
      r.Size = QFileInfo(*path).size();
    }
    r.Offset = offset;
    // Compared with the room left rather than by adding, so the sum cannot overflow. The offset
    // never passes RsdMaxPosition, which keeps the right side from going negative; a first file
    // may have at most 2146811423 bytes.
    if (r.Size > RsdMaxPosition - offset) {
      const QString tooLarge = r.Name;
      directory = FreeDirectory();
      return Fail(PackStatus::TooLarge, tooLarge);
    }
    offset += r.Size;
  }
  return PackResult{};
}

PackResult WriteArchiveFile(const QString& folder, const RsdDirectoryArray& directory,
                            const QString& rsdPath, PackView* view) {
  PackView& v = ViewOrQuiet(view);
  // Written beside the target and renamed at the end: a failed pack leaves no partial archive
  // and an older archive of that name untouched.
  QSaveFile out(rsdPath);
  if (!out.open(QIODevice::WriteOnly)) return Fail(PackStatus::CreateFailed, rsdPath);
  const QByteArray block = EncodeRsdDirectory(directory);
  if (out.write(block) != block.size()) {
    out.cancelWriting();
    return Fail(PackStatus::CreateFailed, rsdPath);
  }
  v.SetBusy(true);
  PackResult res;
  std::vector<char> buffer(CopyBlockSize);
  const QByteArray placeholder = PlaceholderBytes();
  // The stored Offsets are not used for positioning. They come true only because the data is
  // written back to back in record order, each record with exactly its recorded Size, so neither
  // the order nor a length may change here.
  for (size_t i = 0; i < directory.size() && int(i) < RsdMaxFiles; ++i) {
    const RsdDirectoryRecord& r = directory[i];
    if (IsFreeRecordName(r.Name)) continue;
    if (IsPlaceholderName(r.Name)) {
      if (out.write(placeholder) != placeholder.size()) {
        out.cancelWriting();
        v.SetBusy(false);
        return Fail(PackStatus::CreateFailed, rsdPath);
      }
    } else {
      // The record index doubles as list index, since BuildDirectoryFor adds one item per entry in
      // the same order, placeholders included.
      v.SelectListItem(int(i));
      auto path = files::FindCaseInsensitive(folder, r.Name);
      bool writeFailed = false;
      if (!path || !CopyIn(*path, r.Size, out, buffer, writeFailed)) {
        out.cancelWriting();
        v.SetBusy(false);
        return writeFailed ? Fail(PackStatus::CreateFailed, rsdPath)
                           : Fail(PackStatus::ReadFailed, r.Name);
      }
    }
    ++res.written;
  }
  v.SetBusy(false);
  // Success is reported only after the rename. QSaveFile also remembers earlier write errors and
  // lets the commit fail for them.
  if (!out.commit()) return Fail(PackStatus::CreateFailed, rsdPath);
  return res;
}

PackResult PackFolder(const QString& folder, const QString& rsdPath) {
  std::vector<ArchivEntry> entries;
  if (!ReadArchivEntries(folder, QStringLiteral("archiv.txt"), entries))
    return Fail(PackStatus::IndexUnreadable, QStringLiteral("archiv.txt"));
  // The scan must follow the index: listed files come first and keep their own Params, and only
  // the others are added with the mark.
  ScanFolderEntries(folder, entries);
  RsdDirectoryArray directory;
  PackResult r = BuildDirectoryFor(folder, entries, directory);
  if (r.status != PackStatus::Ok) return r;
  return WriteArchiveFile(folder, directory, rsdPath);
}

QString PackFailureText(const PackResult& r) {
  switch (r.status) {
    case PackStatus::Ok:
      return QString();
    case PackStatus::IndexUnreadable:
      return QStringLiteral("Archiv-Datei <") + r.name + QStringLiteral("> nicht lesbar !");
    case PackStatus::NotFound:
      return QStringLiteral("Datei <") + r.name + QStringLiteral("> NICHT gefunden !");
    case PackStatus::TooMany:
      return QStringLiteral("Zu viele Dateien (") + r.name +
             QStringLiteral("): ein Archiv fasst höchstens 2872 Dateien. Kein Archiv angelegt !");
    case PackStatus::TooLarge:
      return QStringLiteral("Archiv zu groß ab Datei <") + r.name +
             QStringLiteral(">: höchstens 2 GB. Kein Archiv angelegt !");
    case PackStatus::CreateFailed:
      return QStringLiteral("Ressourcendatei \"") + r.name +
             QStringLiteral("\" kann nicht geschrieben werden !");
    case PackStatus::ReadFailed:
      return QStringLiteral("Datei <") + r.name +
             QStringLiteral("> kann nicht gelesen werden. Kein Archiv angelegt !");
  }
  return QString();
}

}  // namespace pack1_u
