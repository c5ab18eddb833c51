#pragma once
// Paths and files. Data (archives, index lines, scripts) writes paths with "\" or "/";
// we accept both and write "/". Names that came from data are looked up case-insensitively in
// their folder and may not leave it.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform::files {

// "\" becomes "/"; repeated separators collapse; a trailing separator is kept only for "/".
QString NormalizeSeparators(const QString& path);
// Joins a folder and a name with one "/"; either may use "\" or "/".
QString JoinPath(const QString& dir, const QString& name);
// Folder part ("" when there is none) and name part of a path, either separator accepted.
QString ExtractFileDir(const QString& path);
QString ExtractFileName(const QString& path);
// The extension with its dot, as written (".JPG"); "" when the name has none.
QString ExtractFileExt(const QString& path);
QString ChangeFileExt(const QString& path, const QString& ext);

// True when a name from data may be used inside its folder: not empty, not "." or "..", no "/",
// "\", ":" and no control characters ("x..y.txt" is a plain name).
bool IsSafeDataName(const QString& name);

// The existing entry of `dir` whose name equals `name` but for ASCII case (an exact match wins),
// as a full path; nothing when there is none or the name is not safe.
std::optional<QString> FindCaseInsensitive(const QString& dir, const QString& name);
// The path to use for a data name in dir: the existing entry if any, else dir + "/" + name.
// Nothing when the name is not safe.
std::optional<QString> ResolveDataName(const QString& dir, const QString& name);

// Maps a Windows-style path ("C:\ZUNDATA\DATASYS") to this machine: drive C is the user's home
// folder, any other letter X the folder /mnt/x; KORVELAN_DRIVE_<LETTER> overrides a letter.
// Paths without a drive letter only get their separators normalised.
QString MapDrivePath(const QString& path);
QString DriveRoot(QChar letter);

QString CurrentDir();
bool SetCurrentDir(const QString& dir);

bool Exists(const QString& path);
bool FileExists(const QString& path);  // a file (not a folder)
bool DirectoryExists(const QString& path);
bool IsReadOnly(const QString& path);   // no write permission for us
bool IsHidden(const QString& path);     // name starts with "."
bool SetWritable(const QString& path);  // adds the owner's write permission
bool IsSymLink(const QString& path);    // the entry itself is a symbolic link
bool CreateDir(const QString& path);    // one level
// A real folder of ours at path (one level), for folders the program fills and clears: a
// symbolic link found there is removed (never followed) and a fresh folder made in its place.
// False when another entry holds the name, the folder belongs to another user, or it cannot be
// created.
bool MakeOwnFolder(const QString& path);
bool ForceDirectories(const QString& path);  // all levels
bool DeleteFile(const QString& path);        // a file or a symbolic link, never a folder
bool RemoveDir(const QString& path);         // an empty folder
// Plain files of a folder (names only, sorted); symbolic links are included as entries.
QStringList ListFiles(const QString& dir);

// What a path names, following symbolic links; Other is a FIFO, device or socket.
enum class EntryKind { Missing, File, Folder, Other };
EntryKind KindOf(const QString& path);
// Opens a plain file read-only; false, with nothing opened, for anything else. A FIFO or device
// is never opened: the kind is checked before the open (and again on the opened file, should the
// name have been replaced in between).
bool OpenFileForReading(QFile& file, const QString& path);

std::optional<QByteArray> ReadBytes(const QString& path);

// What a small-file read does with a file longer than its limit.
enum class OverLimit {
  Refuse,  // nothing is read: the file is not what the reader expects
  Cut,     // only the first `limit` bytes are read (the reader needs no more)
};
// The stated cap of the show's text files, index and section files, scripts and position files.
inline constexpr qint64 kSmallFileLimit = 16 * 1024 * 1024;
// The one read of a small file by name (configuration, stored folder, index and section files,
// scripts, position files, texts): opens only a regular file, never blocking on the open (a
// FIFO, device, socket or folder is refused, and so is a name replaced by one between the check
// and the open), takes the size before reading, and reads at most `limit` bytes. Nothing when
// the file is missing, not a regular file or unreadable, or longer than limit with Refuse.
std::optional<QByteArray> ReadSmallFile(const QString& path, qint64 limit = kSmallFileLimit,
                                        OverLimit over = OverLimit::Refuse);
// Writes through a temporary file beside the target and renames it over the name, so a failed
// write leaves an existing file untouched. A symbolic link at path is replaced by the new file,
// never written through (a link planted in a folder we fill cannot redirect the write).
bool WriteBytesAtomic(const QString& path, const QByteArray& data);
// The same, but a file that holds exactly data already is left as it is: nothing is written or
// flushed to the disk (files rewritten at every start mostly hold what they held).
bool WriteBytesAtomicIfChanged(const QString& path, const QByteArray& data);
// Writes in place; a symbolic link at path is removed first, so the file is written there.
bool WriteBytes(const QString& path, const QByteArray& data);
// Text files shared with shows: cp1252, lines ended by CR LF. The readers read through
// ReadSmallFile (kSmallFileLimit).
std::optional<QString> ReadCp1252(const QString& path);
bool WriteCp1252(const QString& path, const QString& text);
std::optional<QStringList> ReadLines(const QString& path);
bool WriteLines(const QString& path, const QStringList& lines);

// The per-user temporary folder: $TMPDIR (else /tmp) + "/korvelan-<uid>", created with mode
// 0700. Refused ("" returned) when its base folder is missing, or it exists but is a symbolic
// link, not a folder or not owned by us, or cannot be created or made private. Tests point
// TMPDIR at their own folder.
QString PrivateTempDir();

enum class TempRefusal {
  None,
  BaseMissing,   // $TMPDIR (or /tmp) does not exist
  Link,          // a symbolic link holds the name
  NotFolder,     // a file or other entry holds the name
  ForeignOwner,  // the folder belongs to another user
  NotCreated,    // the folder cannot be created or examined
  NotPrivate,    // its permissions cannot be narrowed to 0700
};
struct PrivateTempCheck {
  QString dir;     // the usable folder; "" when refused
  QString folder;  // the folder concerned: the private folder, or the base when that is missing
  TempRefusal refusal = TempRefusal::None;
};
// PrivateTempDir with the reason of a refusal.
PrivateTempCheck CheckPrivateTempDir();
// Why a folder was refused, as a German clause ("er gehört einem anderen Benutzer").
QString TempRefusalReason(TempRefusal refusal);
// The start-up message for a refused private temporary folder: names the folder and why.
QString TempRefusalMessage(const PrivateTempCheck& check);

}  // namespace platform::files
