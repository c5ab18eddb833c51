#pragma once
// Show archive ("show.rsd") and its index file "archiv.txt": the plain routines of unit pack1_u
// that need no window. The packer window (player/pack1_u.h), the command-line packer and the tests
// drive them.
//
// Show archive, all integers little-endian:
//
//   offset   size           content
//   0        672224         directory block: the first 672224 bytes of an array of 3001 records
//                           of 234 bytes, i.e. records 1..2872 whole (672048 bytes) and the
//                           first 176 bytes of record 2873 (its Name, 143 bytes of its Param).
//                           Stored archives depend on this length (3001 x 224, not 3001 x 234).
//   672224   sum of Sizes   the data of the records, back to back in record order, no gaps.
//
// Directory record (234 bytes):
//
//   offset  size  field   meaning
//   0       33    Name    length byte 0..32, then up to 32 cp1252 characters: the file name,
//                         lower case, no folder; bytes past the length are ignored
//   33      185   Param   length byte 0..184, then up to 184 characters: the text after ";" of
//                         the file's index line, or "#" for a file found only by the folder scan
//   218     8     Size    signed 64-bit: number of data bytes of the record
//   226     8     Offset  signed 64-bit: absolute position of the data; the first is 672224, each
//                         next one is the previous Offset plus the previous Size
//
// Used records come first; every record after them is free: Name "0", Param "0", Size 0,
// Offset 0. A record whose trimmed Name is "0" or empty counts as free. Title and background
// pictures (IsPlaceholderName) are stored as 224 placeholder bytes (0xE0, then 223 times "1")
// because the player draws those pages itself; no record named like one
// (IsTitleOrBackgroundJpg) is extracted. Size and Offset stay below 2^31. Nothing is compressed.
//
// A record is damaged when a length byte exceeds its field, Size is negative, Offset is not where
// the previous used record's data ended (672224 for the first), or Offset + Size passes the end
// of the file. Names that could leave the show folder (empty, absolute, "." or "..", holding
// "/", "\", ":" or control characters) are neither extracted nor listed.
//
// "archiv.txt" as read: one entry per trimmed, non-empty line. "name;param" gives the lower-cased
// name before the first ";" and the untrimmed text after it, cut to 120 characters; a line without
// ";" is the name as written with an empty Param. As written by the unpack: "name" or
// "name; param" per entry (entries whose Param holds "#" are left out), CR LF line ends, cp1252.
//
// "averz.stm", which the packer writes into the show folder, is platform/stored_folder.h's.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace pack1_u {

inline constexpr int RsdRecordSize = 234;
inline constexpr int RsdRecordCount = 3001;
inline constexpr int RsdDirectorySize = 672224;
inline constexpr int RsdMaxFiles = 2872;  // records that the directory block holds whole
inline constexpr int RsdNameField = 33;
inline constexpr int RsdParamField = 185;
inline constexpr int RsdNameMax = RsdNameField - 1;
inline constexpr int RsdParamMax = RsdParamField - 1;
inline constexpr int RsdSizeAt = 218;
inline constexpr int RsdOffsetAt = 226;
inline constexpr int PlaceholderSize = 224;
inline constexpr int CopyBlockSize = 262144;
inline constexpr int ArchivParamMax = 120;  // index file Params are cut to this
inline constexpr int ScanLimit = 1000;      // the folder scan adds files while fewer are listed
inline constexpr int64_t RsdMaxPosition = 2147483647;  // 32-bit sizes and offsets
inline const QString ScanMark = QStringLiteral("#");

struct RsdDirectoryRecord {
  QString Name;
  QString Param;
  int64_t Size = 0;
  int64_t Offset = 0;
};

// The whole array of 3001 records; element 0 is record 1.
using RsdDirectoryArray = std::vector<RsdDirectoryRecord>;

// Record fields as stored, before any check (the length bytes are kept to tell damage).
struct RsdRawRecord {
  int nameLength = 0;
  int paramLength = 0;
  QString Name;  // the characters the length byte covers, cut to the field
  QString Param;
  int64_t Size = 0;
  int64_t Offset = 0;
};

// --- names ---------------------------------------------------------------------------------
// On the lower-cased, trimmed name: ".jpg" together with "titel" or "backgraph". The unpack
// never extracts such a record, even a video named like one ("titel1.jpg.wmv").
bool IsTitleOrBackgroundJpg(const QString& name);
// ".avi", ".wmv", ".mpg", ".mp4", ".mov" or ".flv" anywhere in the lower-cased, trimmed name.
bool IsVideoFile(const QString& name);
// A title or background picture that the packer stores as placeholder bytes: the name passes
// IsTitleOrBackgroundJpg and is no video (a video is stored whole).
bool IsPlaceholderName(const QString& name);
// A record whose trimmed Name is "0" or empty.
bool IsFreeRecordName(const QString& name);
// Whether the unpack lists a record in the new "archiv.txt" (by extension, Param and name).
bool TakesIntoIndex(const QString& name, const QString& param);
// The 224 bytes stored instead of a title or background picture.
QByteArray PlaceholderBytes();

// --- directory block -------------------------------------------------------------------------
RsdDirectoryArray FreeDirectory();
// The 672224 bytes of the block for the given records (missing records count as free).
QByteArray EncodeRsdDirectory(const RsdDirectoryArray& records);
// Record `index` (0-based, below RsdMaxFiles) of a block of at least RsdDirectorySize bytes.
RsdRawRecord DecodeRsdRecord(const QByteArray& block, int index);
// The record stored in the RsdRecordSize bytes at `at`.
RsdRawRecord DecodeRsdRecordBytes(const char* at);

// --- index file ------------------------------------------------------------------------------
struct ArchivEntry {
  QString Name;
  QString Param;
};
// The entries of the lines of an index file as the packer reads them.
std::vector<ArchivEntry> ParseArchivLines(const QStringList& lines);
// The text of "archiv.txt" as the unpack writes it.
QString FormatArchivText(const std::vector<ArchivEntry>& entries);

// Receives the progress of the pack and unpack roads: the packer window implements it; without
// a window (tests, the command-line packer) nothing is shown.
class PackView {
 public:
  virtual ~PackView() = default;
  virtual void ClearList() {}
  virtual void AddListItem(const QString& name) { (void)name; }  // add, select, repaint
  virtual void SelectListItem(int index) { (void)index; }        // 0-based, repaint
  virtual void HideList() {}
  virtual void ShowList() {}
  virtual void SetBusy(bool busy) { (void)busy; }                  // hourglass cursor
  virtual void HideHelp() {}                                       // Memo1
  virtual void SetStatusLine(const QString& text) { (void)text; }  // Edit1, shown
  virtual void SetLabel1(const QString& text) { (void)text; }
  virtual void SetLabel2(const QString& text) { (void)text; }
  virtual void ShowContinueButton() {}  // Button2 after an automatic unpack
};

// --- unpack ----------------------------------------------------------------------------------
enum class UnpackStatus {
  Ok,
  Missing,       // no archive of that name, or it cannot be opened
  Damaged,       // no plain file, shorter than the directory block, or a record does not fit
  CreateFailed,  // a stored file could not be created or written in the target folder
};

struct UnpackReport {
  UnpackStatus status = UnpackStatus::Ok;
  bool blockRead = false;  // the directory block was read whole
  int fileCount = 0;       // records up to the first Name beginning with "0", empty names skipped
  int usedRecords = 0;     // records met that are not free (also those not extracted)
  int extracted = 0;       // files written (what the messages count)
  QString failedName;      // the damaged or not creatable record ("" for a file that is no archive)
  QStringList refusedNames;        // names not extracted because they could leave the folder
  std::vector<ArchivEntry> index;  // the entries of the new "archiv.txt", in record order
};

// Extracts the archive at archivePath into targetDir (which must exist). Placeholders and
// unsafe names are not written. The directory is checked whole first: a damaged one writes
// nothing. A failure while copying stops at that record and removes its partial file.
UnpackReport ExtractRsdArchive(const QString& archivePath, const QString& targetDir,
                               PackView* view = nullptr);
// The same from an archive opened for reading (positioned anywhere).
UnpackReport ExtractRsdArchive(QIODevice& archive, const QString& targetDir,
                               PackView* view = nullptr);
// Removes every file of the show folder except "worte.txt", "averz.stm" and the file `keep`
// (the archive itself, should it lie there), so that no special file of the last show remains.
void ClearShowFolder(const QString& dir, const QString& keep = QString());

// --- pack ------------------------------------------------------------------------------------
enum class PackStatus {
  Ok,
  IndexUnreadable,  // the index file cannot be opened
  NotFound,         // a listed file does not exist (name)
  TooMany,          // more files than the directory block describes
  TooLarge,         // the archive would pass 2^31 - 1 bytes
  CreateFailed,     // the archive cannot be created or written
  ReadFailed,       // a page file could not be read while writing (name); archive removed
};

struct PackResult {
  PackStatus status = PackStatus::Ok;
  QString name;     // the file concerned
  int written = 0;  // records written, placeholders included
};

// Reads the index file `name` of folder (found without regard to case).
bool ReadArchivEntries(const QString& folder, const QString& name,
                       std::vector<ArchivEntry>& entries, PackView* view = nullptr);
// Whether name is among the entries (whole names, without regard to case).
bool IsListedIn(const std::vector<ArchivEntry>& entries, const QString& name);
// Adds the files of folder matching the pack masks that the entries do not list, with Param "#".
void ScanFolderEntries(const QString& folder, std::vector<ArchivEntry>& entries);
// Builds the directory for the entries; the files are measured in folder.
PackResult BuildDirectoryFor(const QString& folder, const std::vector<ArchivEntry>& entries,
                             RsdDirectoryArray& directory, PackView* view = nullptr);
// Writes the archive: the directory block, then the files of folder. A partial archive is removed.
PackResult WriteArchiveFile(const QString& folder, const RsdDirectoryArray& directory,
                            const QString& rsdPath, PackView* view = nullptr);
// The whole pack of a folder by its "archiv.txt" (the command-line packer).
PackResult PackFolder(const QString& folder, const QString& rsdPath);
// The German message for a failed pack.
QString PackFailureText(const PackResult& r);

// The given view, or one that shows nothing.
PackView& ViewOrQuiet(PackView* view);

}  // namespace pack1_u
