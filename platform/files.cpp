/*
 * Turns foreign-style paths and names into local ones and reads, writes and checks files through
 * Qt and POSIX calls. Path helpers work on text alone, while the name lookup first refuses names
 * that could leave their folder and then searches without regard to case. Text passes through
 * cp1252 conversion on top of the byte functions: reading goes through the size-limited reader,
 * writing through the in-place writer. The atomic writers instead fill a temporary file beside the
 * target and rename it. Failures come back as false, nothing or a refusal reason.
 */
#include "platform/files.h"

#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace platform::files {

using platform::text::SameText;

// Backslashes become slashes, runs of slashes shrink to one and a trailing slash goes, except for
// the root: "a\b//c/" gives "a/b/c" and "//" gives "/". "." and ".." are not resolved.
QString NormalizeSeparators(const QString& path) {
  QString p = path;
  p.replace(QChar('\\'), QChar('/'));
  QString out;
  out.reserve(p.size());
  for (QChar c : p) {
    if (c == QChar('/') && !out.isEmpty() && out.back() == QChar('/')) continue;
    out.append(c);
  }
  if (out.size() > 1 && out.back() == QChar('/')) out.chop(1);
  return out;
}

// Leading slashes of name are dropped, so an absolute name still lands below dir: "/a/" and "/b"
// give "/a/b". If either part is empty, the other is returned alone.
QString JoinPath(const QString& dir, const QString& name) {
  QString d = NormalizeSeparators(dir);
  QString n = NormalizeSeparators(name);
  while (n.startsWith(QChar('/'))) n.remove(0, 1);
  if (d.isEmpty()) return n;
  if (n.isEmpty()) return d;
  // After normalizing, the root alone still ends in a slash; adding another would give "//x".
  if (d.endsWith(QChar('/'))) return d + n;
  return d + QChar('/') + n;
}

QString ExtractFileDir(const QString& path) {
  QString p = NormalizeSeparators(path);
  qsizetype i = p.lastIndexOf(QChar('/'));
  // A bare name has no folder and gives an empty string, whereas "/a.txt" gives "/".
  if (i < 0) return QString();
  if (i == 0) return QStringLiteral("/");
  return p.left(i);
}

// A trailing separator is kept here, so "/x/y/" yields an empty name.
QString ExtractFileName(const QString& path) {
  QString p = path;
  p.replace(QChar('\\'), QChar('/'));
  qsizetype i = p.lastIndexOf(QChar('/'));
  return i < 0 ? p : p.mid(i + 1);
}

// The extension includes its dot and starts at the last one: "a.tar.gz" gives ".gz", and
// ".profile" counts as extension entirely.
QString ExtractFileExt(const QString& path) {
  QString n = ExtractFileName(path);
  qsizetype i = n.lastIndexOf(QChar('.'));
  return i < 0 ? QString() : n.mid(i);
}

QString ChangeFileExt(const QString& path, const QString& ext) {
  QString n = ExtractFileName(path);
  qsizetype i = n.lastIndexOf(QChar('.'));
  // The dot is looked up in the name part, so dots in folder names don't count. For "/d.x/a.txt"
  // the name has 5 characters with the dot at 1, so 4 are cut from the path. ext must bring its
  // own dot.
  QString base = i < 0 ? path : path.left(path.size() - (n.size() - i));
  return base + ext;
}

bool IsSafeDataName(const QString& name) {
  if (name.isEmpty()) return false;
  // With "/" and "\" refused below, ".." can only be the whole name; "x..y.txt" stays in its
  // folder.
  if (name == QStringLiteral(".") || name == QStringLiteral("..")) return false;
  // Control characters and separators are refused, and so is the colon, which MapDrivePath would
  // read as a drive mark in second place.
  for (QChar c : name) {
    ushort u = c.unicode();
    if (u < 32 || u == 127 || c == QChar('/') || c == QChar('\\') || c == QChar(':')) return false;
  }
  return true;
}

std::optional<QString> FindCaseInsensitive(const QString& dir, const QString& name) {
  if (!IsSafeDataName(name)) return std::nullopt;
  QString d = dir.isEmpty() ? QStringLiteral(".") : NormalizeSeparators(dir);
  QString exact = JoinPath(d, name);
  QFileInfo fi(exact);
  // The exact spelling wins over other matches and saves the folder scan. exists() follows links,
  // so a dangling link needs the second test.
  if (fi.exists() || fi.isSymLink()) return exact;
  QDir qd(d);
  const QStringList entries =
      qd.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QString& e : entries)
    if (SameText(e, name)) return JoinPath(d, e);
  return std::nullopt;
}

// Nothing is returned for a refused name alone. A name not found gives the path with the spelling
// passed in, which suits a file about to be created.
std::optional<QString> ResolveDataName(const QString& dir, const QString& name) {
  if (!IsSafeDataName(name)) return std::nullopt;
  if (auto found = FindCaseInsensitive(dir, name)) return found;
  return JoinPath(dir.isEmpty() ? QStringLiteral(".") : dir, name);
}

// The environment variable for the drive comes first, then the home folder for C, then a folder
// under /mnt: D without a variable gives "/mnt/d". The letter should be ASCII, as MapDrivePath
// ensures, because it is narrowed to one char.
QString DriveRoot(QChar letter) {
  QChar up = platform::text::UpCase(letter);
  QByteArray env = qgetenv(QByteArray("KORVELAN_DRIVE_") + char(up.unicode()));
  if (!env.isEmpty()) return NormalizeSeparators(QString::fromLocal8Bit(env));
  if (up == QChar('C')) return QDir::homePath();
  return QStringLiteral("/mnt/") + QString(platform::text::LowerCase(QString(up)));
}

QString MapDrivePath(const QString& path) {
  // "D:\x\y" splits into D and "\x\y" and becomes "/mnt/d/x/y" by default. "D:x" is also taken
  // from the drive's root, as JoinPath inserts the separator.
  if (path.size() >= 2 && path[1] == QChar(':') && path[0].unicode() < 128 && path[0].isLetter()) {
    QString rest = path.mid(2);
    return JoinPath(DriveRoot(path[0]), rest);
  }
  return NormalizeSeparators(path);
}

QString CurrentDir() { return QDir::currentPath(); }
bool SetCurrentDir(const QString& dir) { return QDir::setCurrent(MapDrivePath(dir)); }

// A dangling link counts as existing here, but not for FileExists or DirectoryExists, which follow
// links.
bool Exists(const QString& path) {
  QFileInfo fi(path);
  return fi.exists() || fi.isSymLink();
}
bool FileExists(const QString& path) { return QFileInfo(path).isFile(); }
bool DirectoryExists(const QString& path) { return QFileInfo(path).isDir(); }
// access asks whether this user may write, which mode bits alone don't tell. A missing path is not
// read-only.
bool IsReadOnly(const QString& path) {
  return Exists(path) && access(QFile::encodeName(path).constData(), W_OK) != 0;
}
bool IsHidden(const QString& path) { return ExtractFileName(path).startsWith(QChar('.')); }

// Adds the owner's write bit and keeps the other bits. stat and chmod follow a link, so its target
// is changed.
bool SetWritable(const QString& path) {
  struct stat st;
  QByteArray p = QFile::encodeName(path);
  if (stat(p.constData(), &st) != 0) return false;
  return chmod(p.constData(), st.st_mode | S_IWUSR) == 0;
}

bool IsSymLink(const QString& path) {
  struct stat st;
  return lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool CreateDir(const QString& path) { return QDir().mkdir(path); }

// A link under this name is removed first, then a missing folder is made. True means that the name
// is a real folder owned by the current user.
bool MakeOwnFolder(const QString& path) {
  const QByteArray p = QFile::encodeName(path);
  struct stat st;
  if (lstat(p.constData(), &st) == 0 && S_ISLNK(st.st_mode) && unlink(p.constData()) != 0)
    return false;
  if (lstat(p.constData(), &st) != 0) {
    // mkdir is tried only when the name is absent; other lstat errors end the attempt.
    if (errno != ENOENT || mkdir(p.constData(), 0777) != 0) return false;
    if (lstat(p.constData(), &st) != 0) return false;
  }
  return S_ISDIR(st.st_mode) && st.st_uid == getuid();
}
// Creates missing parents too and succeeds when the folder already exists, unlike CreateDir.
bool ForceDirectories(const QString& path) { return QDir().mkpath(path); }

// lstat and unlink act on the name itself: a link is removed and its target stays. Folders are
// refused.
bool DeleteFile(const QString& path) {
  QByteArray p = QFile::encodeName(path);
  struct stat st;
  if (lstat(p.constData(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return unlink(p.constData()) == 0;
}

bool RemoveDir(const QString& path) { return rmdir(QFile::encodeName(path).constData()) == 0; }

QStringList ListFiles(const QString& dir) {
  QDir d(dir);
  return d.entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

EntryKind KindOf(const QString& path) {
  struct stat st;
  // stat follows links, so a link to a file is a File and a dangling one is Missing.
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return EntryKind::Missing;
  if (S_ISREG(st.st_mode)) return EntryKind::File;
  return S_ISDIR(st.st_mode) ? EntryKind::Folder : EntryKind::Other;
}

bool OpenFileForReading(QFile& file, const QString& path) {
  // Checking before the open keeps devices and FIFOs from being opened at all; the fstat below
  // repeats the check on the opened descriptor, since the name may have changed in between.
  if (KindOf(path) != EntryKind::File) return false;
  const int fd =
      ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  // Once open succeeds, the QFile owns the descriptor and closes it; until then it must be closed
  // by hand.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return false;
  }
  return true;
}

// Reads without a size limit. A read error discards the part already read, and an empty file gives
// empty data rather than nothing.
std::optional<QByteArray> ReadBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray data = f.readAll();
  if (f.error() != QFileDevice::NoError) return std::nullopt;
  return data;
}

namespace {
// Writes all of data to fd; false on any failure.
bool WriteAll(int fd, const QByteArray& data) {
  const char* at = data.constData();
  qsizetype left = data.size();
  while (left > 0) {
    // write may take fewer bytes than offered: if 60 of 100 are taken, the next round offers the
    // remaining 40. An interrupted call is repeated, and a result of 0 counts as failure so the
    // loop can't spin.
    const ssize_t n = ::write(fd, at, size_t(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    left -= n;
  }
  return true;
}
}  // namespace

// Readers of the name see either the old content or the complete new one, because the rename comes
// after everything has been written.
bool WriteBytesAtomic(const QString& path, const QByteArray& data) {
  const QByteArray target = QFile::encodeName(path);
  struct stat st;
  const bool exists = lstat(target.constData(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) return false;
  // The temporary file lies in the folder that holds the name itself (for a link, the link's
  // folder, not its target's), so the rename replaces the name and never follows a link.
  QString dir = ExtractFileDir(path);
  if (dir.isEmpty()) dir = QStringLiteral(".");
  const QString name = ExtractFileName(path);
  QByteArray temp;
  int fd = -1;
  // O_EXCL refuses a temporary name already in use; up to 16 random names are tried, while other
  // errors end the attempt at once.
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    const QString suffix = QString::number(QRandomGenerator::global()->generate64(), 36);
    temp = QFile::encodeName(JoinPath(dir, QChar('.') + name + QStringLiteral(".tmp") + suffix));
    fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  // A replaced plain file keeps its permissions; a new one gets 0666 less the umask.
  bool ok = WriteAll(fd, data);
  // fchmod isn't subject to the umask, so a file with mode 0600 is replaced by one with exactly
  // 0600. It runs before the rename, so the new content doesn't appear under the name with wider
  // rights.
  if (ok && exists && S_ISREG(st.st_mode)) ok = fchmod(fd, st.st_mode & 07777) == 0;
  // The data must reach the disk before the rename, or a crash could leave the new name with
  // incomplete content.
  if (ok) ok = fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok) ok = ::rename(temp.constData(), target.constData()) == 0;
  if (!ok) ::unlink(temp.constData());
  return ok;
}

bool WriteBytesAtomicIfChanged(const QString& path, const QByteArray& data) {
  // Only a plain file that holds data is left alone: a symbolic link (which WriteBytesAtomic
  // replaces) is not followed, a FIFO or device is not opened.
  const int fd = ::open(QFile::encodeName(path).constData(),
                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    struct stat st;
    QFile f;
    // Comparing sizes first avoids reading a file that must differ anyway. On success f takes over
    // the descriptor; otherwise the else branch closes it.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == data.size() &&
        f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
      if (f.readAll() == data) return true;
    } else {
      ::close(fd);
    }
  }
  // Reached when the file is missing, unreadable, not regular or different; the descriptor is
  // closed by now.
  return WriteBytesAtomic(path, data);
}

// Writes in place: an existing file is emptied at the open and keeps its permissions, and a
// failure midway leaves a partial file. A link is removed first, so its target isn't touched.
bool WriteBytes(const QString& path, const QByteArray& data) {
  const QByteArray target = QFile::encodeName(path);
  struct stat st;
  if (lstat(target.constData(), &st) == 0 && S_ISLNK(st.st_mode) &&
      ::unlink(target.constData()) != 0)
    return false;
  const int fd =
      ::open(target.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool ok = WriteAll(fd, data);
  // close stands first so that it runs even after a failed write.
  return ::close(fd) == 0 && ok;
}

std::optional<QByteArray> ReadSmallFile(const QString& path, qint64 limit, OverLimit over) {
  if (limit < 0) return std::nullopt;
  QFile f;
  // Only a regular file is opened, without blocking (a FIFO would wait for a writer).
  if (!OpenFileForReading(f, path)) return std::nullopt;
  const qint64 size = f.size();
  if (size > limit && over == OverLimit::Refuse) return std::nullopt;
  // With a limit of 10 and a file of 25 bytes, Refuse has already returned nothing; otherwise the
  // first 10 bytes are read.
  QByteArray data = f.read(std::min(size, limit));
  if (f.error() != QFileDevice::NoError) return std::nullopt;
  return data;
}

std::optional<QString> ReadCp1252(const QString& path) {
  auto b = ReadSmallFile(path);
  if (!b) return std::nullopt;
  return platform::text::FromCp1252(*b);
}

bool WriteCp1252(const QString& path, const QString& text) {
  return WriteBytes(path, platform::text::ToCp1252(text));
}

// Nothing means that the file couldn't be read, which callers can tell from a file without text.
std::optional<QStringList> ReadLines(const QString& path) {
  auto t = ReadCp1252(path);
  if (!t) return std::nullopt;
  return platform::text::SplitLines(*t);
}

bool WriteLines(const QString& path, const QStringList& lines) {
  return WriteCp1252(path, platform::text::JoinLinesCrLf(lines));
}

// folder names the path under examination for messages, while dir is filled only after all checks
// have passed.
PrivateTempCheck CheckPrivateTempDir() {
  PrivateTempCheck c;
  const QByteArray base = qgetenv("TMPDIR");
  const QString root = base.isEmpty() ? QStringLiteral("/tmp") : QFile::decodeName(base);
  const QString dir = JoinPath(root, QStringLiteral("korvelan-%1").arg(getuid()));
  c.folder = dir;
  const auto refuse = [&c](TempRefusal why) {
    c.refusal = why;
    return c;
  };
  const QByteArray p = QFile::encodeName(dir);
  struct stat st;
  if (lstat(p.constData(), &st) != 0) {
    if (errno != ENOENT) return refuse(TempRefusal::NotCreated);
    // A missing base is reported with the base itself as folder, since that is what the user has
    // to correct.
    if (!QFileInfo(root).isDir()) {
      c.folder = root;
      return refuse(TempRefusal::BaseMissing);
    }
    // EEXIST is accepted because another process may have made the folder since the lstat; the
    // checks below then judge what is there.
    if (mkdir(p.constData(), 0700) != 0 && errno != EEXIST) return refuse(TempRefusal::NotCreated);
    if (lstat(p.constData(), &st) != 0) return refuse(TempRefusal::NotCreated);
  }
  // Someone else may have planted the name: accept only our own real folder.
  if (S_ISLNK(st.st_mode)) return refuse(TempRefusal::Link);
  if (!S_ISDIR(st.st_mode)) return refuse(TempRefusal::NotFolder);
  if (st.st_uid != getuid()) return refuse(TempRefusal::ForeignOwner);
  // Ownership is settled before the rights are narrowed. An own folder with 0755 is set to 0700
  // and accepted.
  if ((st.st_mode & 0777) != 0700 && chmod(p.constData(), 0700) != 0)
    return refuse(TempRefusal::NotPrivate);
  c.dir = dir;
  return c;
}

QString PrivateTempDir() { return CheckPrivateTempDir().dir; }

// The reasons are sentence ends that TempRefusalMessage puts after "ist nicht verwendbar: ".
QString TempRefusalReason(TempRefusal refusal) {
  switch (refusal) {
    case TempRefusal::None:
      return QString();
    case TempRefusal::BaseMissing:
      return QStringLiteral("der Ordner existiert nicht (TMPDIR)");
    case TempRefusal::Link:
      return QStringLiteral("er ist eine symbolische Verknüpfung");
    case TempRefusal::NotFolder:
      return QStringLiteral("er ist kein Ordner");
    case TempRefusal::ForeignOwner:
      return QStringLiteral("er gehört einem anderen Benutzer");
    case TempRefusal::NotCreated:
      return QStringLiteral("er kann nicht angelegt werden");
    case TempRefusal::NotPrivate:
      return QStringLiteral("seine Rechte lassen sich nicht auf den Besitzer beschränken");
  }
  return QString();
}

QString TempRefusalMessage(const PrivateTempCheck& check) {
  // The CRs put the folder on a line of its own; DisplayText turns them into LF for Qt boxes.
  return QStringLiteral("Abbruch: Der temporäre Ordner ") + QChar('\r') + check.folder +
         QChar('\r') + QStringLiteral("ist nicht verwendbar: ") + TempRefusalReason(check.refusal) +
         QStringLiteral(" !");
}

}  // namespace platform::files
