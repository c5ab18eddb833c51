/*
 * Finds a document's default program in a chain: file to MIME type, type to desktop entry id
 * through an external query program, id to a file in the applications folders, and that file's
 * Exec value to a program. Each step returns an empty string on failure. Exec text is decoded in
 * two passes, first the desktop file's value escapes, then the quoting of the command line.
 */
#include "platform/shell/mime.h"

#include "platform/files.h"
#include "platform/shell/processes.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>

namespace platform::shell {

namespace {

QString g_mimeQuery = QStringLiteral("xdg-mime");

// The user's folder comes first, so its entries win over the system ones. An empty variable counts
// as unset, and relative folders are dropped.
QStringList ApplicationFolders() {
  QStringList roots;
  QString home = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
  if (home.isEmpty()) home = QDir::homePath() + QStringLiteral("/.local/share");
  roots << home;
  QString dirs = QString::fromLocal8Bit(qgetenv("XDG_DATA_DIRS"));
  if (dirs.isEmpty()) dirs = QStringLiteral("/usr/local/share:/usr/share");
  roots << dirs.split(QChar(':'), Qt::SkipEmptyParts);
  QStringList out;
  for (const QString& r : roots)
    if (QDir::isAbsolutePath(r)) out << r + QStringLiteral("/applications");
  return out;
}

// Value escapes of desktop files: \s \n \t \r \\ (other pairs stay as they are, for the Exec
// quoting rules to see).
QString UnescapeValue(const QString& v) {
  QString out;
  for (qsizetype i = 0; i < v.size(); ++i) {
    // A backslash that ends the value has no partner and is kept.
    if (v[i] != QChar('\\') || i + 1 >= v.size()) {
      out += v[i];
      continue;
    }
    QChar n = v[i + 1];
    if (n == QChar('s'))
      out += QChar(' ');
    else if (n == QChar('n'))
      out += QChar('\n');
    else if (n == QChar('t'))
      out += QChar('\t');
    else if (n == QChar('r'))
      out += QChar('\r');
    else if (n == QChar('\\'))
      out += QChar('\\');
    else {
      // Keeps both characters, so \" reaches SplitExecLine still escaped and does not close the
      // quoted word there.
      out += v[i];
      out += n;
    }
    ++i;
  }
  return out;
}

bool IsEnvAssignment(const QString& word) {
  qsizetype eq = word.indexOf(QChar('='));
  // "A=1" and "A=/x" pass; "=1" has no name, and "/opt/a=b" has a slash before the sign, so it is
  // taken as a program path.
  return eq > 0 && !word.left(eq).contains(QChar('/'));
}

}  // namespace

QString MimeTypeOf(const QString& path) {
  if (!platform::files::Exists(path)) return QString();
  return QMimeDatabase().mimeTypeForFile(path).name();
}

QString DefaultDesktopEntry(const QString& mimeType) {
  if (mimeType.isEmpty()) return QString();
  const QString program = FindProgramOnPath(g_mimeQuery);
  if (program.isEmpty()) return QString();
  QProcess p;
  // With no input to read, the query program cannot sit waiting for the terminal.
  p.setStandardInputFile(QProcess::nullDevice());
  p.start(program, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
  // Blocks the caller, up to five seconds for the start and five more for the finish.
  if (!p.waitForStarted(5000) || !p.waitForFinished(5000)) {
    p.kill();
    // Gives the killed process time to end before p is destroyed.
    p.waitForFinished(1000);
    return QString();
  }
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return QString();
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  const QStringList lines = platform::text::SplitLines(out);
  const QString id = lines.isEmpty() ? QString() : platform::text::Trim(lines.first());
  // An id names a file in an applications folder: no path may come in through it.
  if (id.contains(QChar('/')) || id.startsWith(QChar('.'))) return QString();
  return id;
}

QString FindDesktopEntry(const QString& id) {
  if (id.isEmpty() || id.contains(QChar('/')) || id.startsWith(QChar('.'))) return QString();
  // "a-b-c.desktop" may lie at a-b-c.desktop, a/b-c.desktop or a/b/c.desktop.
  QStringList candidates{id};
  QString sub = id;
  // Dashes are replaced from left to right and add up, since sub keeps earlier changes. A dash at
  // index 0 ends the loop, so no candidate starts with a slash.
  for (qsizetype i = sub.indexOf(QChar('-')); i > 0; i = sub.indexOf(QChar('-'), i + 1)) {
    sub[i] = QChar('/');
    candidates << sub;
  }
  // Folders are the outer loop: any spelling in an earlier folder beats the plain id in a later
  // one.
  for (const QString& folder : ApplicationFolders())
    for (const QString& c : candidates) {
      QString path = folder + QChar('/') + c;
      if (QFileInfo(path).isFile()) return path;
    }
  return QString();
}

QStringList SplitExecLine(const QString& exec) {
  QStringList words;
  QString word;
  // inWord is kept apart from word being empty, so that "" yields an empty argument instead of
  // vanishing. Quotes may also start inside a word: a"b c"d is the single word ab cd.
  bool inWord = false, quoted = false;
  for (qsizetype i = 0; i < exec.size(); ++i) {
    QChar c = exec[i];
    if (quoted) {
      if (c == QChar('"')) {
        quoted = false;
      } else if (c == QChar('\\') && i + 1 < exec.size() &&
                 QStringLiteral("\"`$\\").contains(exec[i + 1])) {
        word += exec[++i];
      } else {
        word += c;
      }
    } else if (c == QChar('"')) {
      quoted = inWord = true;
    } else if (c == QChar(' ') || c == QChar('\t')) {
      if (inWord) words << word;
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  // Also ends a word whose closing quote is absent; it then runs to the end of the text.
  if (inWord) words << word;
  return words;
}

QString ProgramOfExecLine(const QString& exec) {
  QStringList words = SplitExecLine(exec);
  qsizetype i = 0;
  if (!words.isEmpty() && words[0] == QLatin1String("env")) {
    i = 1;
    while (i < words.size() && IsEnvAssignment(words[i])) ++i;
  }
  // Reached with an empty line, or with "env A=1" and nothing after it.
  if (i >= words.size()) return QString();
  const QString word = words[i];
  if (word.contains(QChar('/'))) return word;
  QString found = FindProgramOnPath(word);
  return found.isEmpty() ? word : found;
}

QString ReadExecLine(const QString& desktopFile) {
  QFile f(desktopFile);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  // Reads at most 1 MiB (1 << 20 bytes), which bounds the work on a huge file.
  const QStringList lines = platform::text::SplitLines(QString::fromUtf8(f.read(1 << 20)));
  bool inEntry = false;
  for (const QString& raw : lines) {
    const QString line = platform::text::Trim(raw);
    if (line.startsWith(QChar('['))) {
      inEntry = line == QLatin1String("[Desktop Entry]");
      continue;
    }
    if (!inEntry) continue;
    qsizetype eq = line.indexOf(QChar('='));
    // The whole key must match, so TryExec is passed over. The split is at the first equals sign,
    // leaving later ones, as in "env A=1 prog", in the value.
    if (eq < 0 || platform::text::Trim(line.left(eq)) != QLatin1String("Exec")) continue;
    return UnescapeValue(platform::text::Trim(line.mid(eq + 1)));
  }
  return QString();
}

QString DefaultProgramFor(const QString& document) {
  const QString entry = FindDesktopEntry(DefaultDesktopEntry(MimeTypeOf(document)));
  if (entry.isEmpty()) return QString();
  return ProgramOfExecLine(ReadExecLine(entry));
}

void SetMimeQuery(const QString& program) { g_mimeQuery = program; }

}  // namespace platform::shell
