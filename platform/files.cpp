#include "platform/files.h"

#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace platform::files {

using platform::text::SameText;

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

QString JoinPath(const QString& dir, const QString& name) {
  QString d = NormalizeSeparators(dir);
  QString n = NormalizeSeparators(name);
  while (n.startsWith(QChar('/'))) n.remove(0, 1);
  if (d.isEmpty()) return n;
  if (n.isEmpty()) return d;
  if (d.endsWith(QChar('/'))) return d + n;
  return d + QChar('/') + n;
}

QString ExtractFileDir(const QString& path) {
  QString p = NormalizeSeparators(path);
  qsizetype i = p.lastIndexOf(QChar('/'));
  if (i < 0) return QString();
  if (i == 0) return QStringLiteral("/");
  return p.left(i);
}

QString ExtractFileName(const QString& path) {
  QString p = path;
  p.replace(QChar('\\'), QChar('/'));
  qsizetype i = p.lastIndexOf(QChar('/'));
  return i < 0 ? p : p.mid(i + 1);
}

QString ExtractFileExt(const QString& path) {
  QString n = ExtractFileName(path);
  qsizetype i = n.lastIndexOf(QChar('.'));
  return i < 0 ? QString() : n.mid(i);
}

QString ChangeFileExt(const QString& path, const QString& ext) {
  QString n = ExtractFileName(path);
  qsizetype i = n.lastIndexOf(QChar('.'));
  QString base = i < 0 ? path : path.left(path.size() - (n.size() - i));
  return base + ext;
}

bool IsSafeDataName(const QString& name) {
  if (name.isEmpty()) return false;
  if (name == QStringLiteral(".") || name.contains(QStringLiteral(".."))) return false;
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
  if (fi.exists() || fi.isSymLink()) return exact;
  QDir qd(d);
  const QStringList entries =
      qd.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QString& e : entries)
    if (SameText(e, name)) return JoinPath(d, e);
  return std::nullopt;
}

std::optional<QString> ResolveDataName(const QString& dir, const QString& name) {
  if (!IsSafeDataName(name)) return std::nullopt;
  if (auto found = FindCaseInsensitive(dir, name)) return found;
  return JoinPath(dir.isEmpty() ? QStringLiteral(".") : dir, name);
}

QString DriveRoot(QChar letter) {
  QChar up = platform::text::UpCase(letter);
  QByteArray env = qgetenv(QByteArray("KORVELAN_DRIVE_") + char(up.unicode()));
  if (!env.isEmpty()) return NormalizeSeparators(QString::fromLocal8Bit(env));
  if (up == QChar('C')) return QDir::homePath();
  return QStringLiteral("/mnt/") + QString(platform::text::LowerCase(QString(up)));
}

QString MapDrivePath(const QString& path) {
  if (path.size() >= 2 && path[1] == QChar(':') && path[0].unicode() < 128 && path[0].isLetter()) {
    QString rest = path.mid(2);
    return JoinPath(DriveRoot(path[0]), rest);
  }
  return NormalizeSeparators(path);
}

QString CurrentDir() { return QDir::currentPath(); }
bool SetCurrentDir(const QString& dir) { return QDir::setCurrent(MapDrivePath(dir)); }

bool Exists(const QString& path) {
  QFileInfo fi(path);
  return fi.exists() || fi.isSymLink();
}
bool FileExists(const QString& path) { return QFileInfo(path).isFile(); }
bool DirectoryExists(const QString& path) { return QFileInfo(path).isDir(); }
bool IsReadOnly(const QString& path) {
  return Exists(path) && access(QFile::encodeName(path).constData(), W_OK) != 0;
}
bool IsHidden(const QString& path) { return ExtractFileName(path).startsWith(QChar('.')); }

bool SetWritable(const QString& path) {
  struct stat st;
  QByteArray p = QFile::encodeName(path);
  if (stat(p.constData(), &st) != 0) return false;
  return chmod(p.constData(), st.st_mode | S_IWUSR) == 0;
}

bool CreateDir(const QString& path) { return QDir().mkdir(path); }
bool ForceDirectories(const QString& path) { return QDir().mkpath(path); }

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

QStringList ListDirs(const QString& dir) {
  QDir d(dir);
  return d.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

std::optional<QByteArray> ReadBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray data = f.readAll();
  if (f.error() != QFileDevice::NoError) return std::nullopt;
  return data;
}

bool WriteBytesAtomic(const QString& path, const QByteArray& data) {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (f.write(data) != data.size()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

bool WriteBytes(const QString& path, const QByteArray& data) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return f.write(data) == data.size() && f.flush();
}

std::optional<QByteArray> ReadSmallFile(const QString& path, qint64 limit, OverLimit over) {
  if (limit < 0) return std::nullopt;
  const QByteArray name = QFile::encodeName(path);
  struct stat st;
  // Checked before the open: opening a FIFO for reading would wait for a writer.
  if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // Checked again on what was opened, should the name have been replaced in between.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      (st.st_size > limit && over == OverLimit::Refuse)) {
    ::close(fd);
    return std::nullopt;
  }
  const qint64 want = std::min<qint64>(st.st_size, limit);
  QByteArray data(want, Qt::Uninitialized);
  qint64 got = 0;
  while (got < want) {
    const ssize_t n = ::read(fd, data.data() + got, size_t(want - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;  // the file shrank meanwhile: what is there is read
    got += n;
  }
  ::close(fd);
  data.truncate(got);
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

std::optional<QStringList> ReadLines(const QString& path) {
  auto t = ReadCp1252(path);
  if (!t) return std::nullopt;
  return platform::text::SplitLines(*t);
}

bool WriteLines(const QString& path, const QStringList& lines) {
  return WriteCp1252(path, platform::text::JoinLinesCrLf(lines));
}

QString PrivateTempDir() {
  QByteArray base = qgetenv("TMPDIR");
  QString root = base.isEmpty() ? QStringLiteral("/tmp") : QFile::decodeName(base);
  QString dir = JoinPath(root, QStringLiteral("korvelan-%1").arg(getuid()));
  QByteArray p = QFile::encodeName(dir);
  struct stat st;
  if (lstat(p.constData(), &st) != 0) {
    if (errno != ENOENT) return QString();
    if (mkdir(p.constData(), 0700) != 0 && errno != EEXIST) return QString();
    if (lstat(p.constData(), &st) != 0) return QString();
  }
  // Someone else may have planted the name: accept only our own real folder.
  if (S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) return QString();
  if ((st.st_mode & 0777) != 0700 && chmod(p.constData(), 0700) != 0) return QString();
  return dir;
}

}  // namespace platform::files
