// The text-file open and save dialogs of the player and the handlers of the index editor.
#include "player/korvelan_u_textdialogs.h"
#include "formula/ftools_u.h"
#include "mathscript/tedit_u.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/shell/open.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_startup.h"
#include "player/korvelan_u_textmarks.h"
#include "player/pack1_u_roads.h"

#include <QDir>
#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>

namespace korvelan_u {

namespace files = platform::files;
using platform::text::LowerCase;
using platform::text::Trim;

namespace {

const QString kTextFilter = QStringLiteral(
    "ANSI-Textdateien (*.txt);;RTF-Textdateien (*.rtf);;HTML-Textdateien (*.html);;"
    "CSS-Textdateien (*.css);;JS-Textdateien (*.js);;Alle Dateien (*)");

// Makes paths comparable as plain strings: a drive path is mapped first, a relative one is taken
// from the current folder, and "." and ".." parts are resolved.
QString CleanAbsolute(const QString& path) {
  return QDir::cleanPath(QDir(files::CurrentDir()).absoluteFilePath(files::MapDrivePath(path)));
}

// The slash is added before the prefix test so that "/data/show2" does not count as lying inside
// "/data/show". An empty folder is refused first, since it would otherwise stand for the current
// folder.
bool IsInside(const QString& path, const QString& folder) {
  if (folder.isEmpty()) return false;
  const QString p = CleanAbsolute(path);
  const QString f = CleanAbsolute(folder);
  return p == f || p.startsWith(f.endsWith(QChar('/')) ? f : f + QChar('/'));
}

// Removes one leading dot, so ".txt" becomes "txt", the form in which the file dialogs here
// receive their default extension.
QString WithoutDot(const QString& ext) { return ext.startsWith(QChar('.')) ? ext.mid(1) : ext; }

// Called only after a file was really read or written. It sets what the next dialogs start from:
// the folder, the default extension for saving and the proposed file name.
void TakeChosenFile(const QString& path) {
  TextFiles.TextDialogUsed = true;
  tedit_u::StartEnv.LastTextFolder = files::ExtractFileDir(path);
  Page.PageExt = LowerCase(files::ExtractFileExt(path));
  TextFiles.TextFileName = path;
}

}  // namespace

QString TextDialogStartFolder() {
  const QString last = tedit_u::StartEnv.LastTextFolder;
  // The show folder is emptied at the end of every show: a dialog must not start there, or a
  // script saved by the user would be deleted with the show.
  if (Trim(last).isEmpty() || IsInside(last, pack1_u::Pack.ShowRoot)) return Startup.PlayerStartDir;
  return last;
}

// The hint appears until a first file has been taken over. A cancelled dialog or an unreadable
// file returns before TakeChosenFile, so the remembered folder and name stay as they were.
void LoadTextFileIntoEditor(platform::RichEdit* edit) {
  if (!edit) return;
  if (!TextFiles.TextDialogUsed)
    platform::dialogs::Get().Message(
        QStringLiteral(" Klicken Sie zuerst auf den gewünschten Ordner ") + QChar('\r') +
        QStringLiteral(" und dann auf gewünschte Datei (html,txt,rtf). "));
  platform::dialogs::FileDialogRequest req;
  req.startDir = TextDialogStartFolder();
  req.filter = kTextFilter;
  req.defaultExt = QStringLiteral("txt");
  std::optional<QString> chosen = platform::dialogs::Get().OpenFile(req);
  if (!chosen) return;
  // The file is read first, so an unreadable one leaves the editor as it was (text, mode, font).
  const std::optional<QByteArray> data = files::ReadSmallFile(*chosen);
  if (!data) {
    platform::dialogs::Get().Message(QStringLiteral("Datei \"") + *chosen +
                                     QStringLiteral("\" kann nicht gelesen werden."));
    return;
  }
  // Only the extension decides, in upper or lower case; the contents are not examined. Mode and
  // font are set before the bytes are loaded, and a rich text keeps its own fonts instead of the
  // fixed bold one.
  const bool rich = LowerCase(files::ExtractFileExt(*chosen)) == QStringLiteral(".rtf");
  edit->SetPlainText(!rich);
  if (!rich) {
    QFont f(QStringLiteral("Courier New"), 10);
    f.setBold(true);
    edit->setFont(f);
  }
  edit->LoadFromBytes(*data);
  TakeChosenFile(*chosen);
}

// An editor holding only blanks is not saved. Otherwise a name is proposed, the dialog decides the
// real path, and the state is taken over only when writing succeeded.
void SaveTextFileFromEditor(platform::RichEdit* edit) {
  if (!edit || Trim(edit->toPlainText()).isEmpty()) return;
  QString name;
  if (!TextFiles.TextFileName.isEmpty()) {
    name = tedit_u::StartEnv.LastTextFolder + QChar('\\') +
           files::ExtractFileName(TextFiles.TextFileName);
    // A folder that already ends in a backslash would give two in a row: "C:\" with "a.txt" is
    // joined as "C:\\a.txt" and becomes "C:\a.txt". With an empty folder the join yields "\a.txt",
    // and the next line removes the leading backslash.
    name = CollapseRepeatedChar(name, QChar('\\'));
    if (name.startsWith(QChar('\\'))) name.remove(0, 1);
  } else {
    name =
        platform::dialogs::Get().Input(QString(), QStringLiteral("Gewünschten Dateinamen eingeben"),
                                       QStringLiteral("mskript.txt"));
  }
  platform::dialogs::FileDialogRequest req;
  req.startDir = TextDialogStartFolder();
  // Until a text file has been taken over, the folder part of the name may choose where the dialog
  // starts, but never inside the show folder. Afterwards the start folder from
  // TextDialogStartFolder stands.
  if (!TextFiles.TextDialogUsed) {
    const QString dir = files::ExtractFileDir(name);
    if (!dir.isEmpty() && !IsInside(dir, pack1_u::Pack.ShowRoot)) req.startDir = dir;
  }
  req.fileName = files::ExtractFileName(name);
  req.filter = kTextFilter;
  req.defaultExt = WithoutDot(Page.PageExt);
  std::optional<QString> chosen = platform::dialogs::Get().SaveFile(req);
  if (!chosen) return;
  // The mode follows the extension finally chosen, not the one proposed. The old mode is kept so
  // that a failed write leaves the editor as it was.
  const bool wasPlain = edit->PlainText();
  edit->SetPlainText(LowerCase(files::ExtractFileExt(*chosen)) != QStringLiteral(".rtf"));
  if (!edit->SaveToFile(*chosen)) {
    edit->SetPlainText(wasPlain);
    platform::dialogs::Get().Message(QStringLiteral("Datei \"") + *chosen +
                                     QStringLiteral("\" kann nicht geschrieben werden."));
    return;
  }
  TakeChosenFile(*chosen);
}

void ShowRichEdit1Position(platform::RichEdit* edit, QLabel* label) {
  if (!edit || !label) return;
  label->setText(QString::number(edit->CaretColumn() + 1) + QStringLiteral(" / ") +
                 QString::number(edit->CaretLine() + 1));
}

// Takes the part before the first semicolon, or the whole line without one: " bild1.jpg ; 5" gives
// "bild1.jpg".
QString IndexLineName(const QString& line) {
  const QString trimmed = Trim(line);
  const qsizetype semi = trimmed.indexOf(QChar(';'));
  const QString name = Trim(semi < 0 ? trimmed : trimmed.left(semi));
  // The name must stay inside the show folder: no folder part, no "..", no drive.
  return files::IsSafeDataName(name) ? name : QString();
}

}  // namespace korvelan_u

void TForm1::RichEdit1KeyUp() { korvelan_u::ShowRichEdit1Position(RichEdit1, Label1); }

// Any click updates the position display; only the right button alone, without a held key, opens
// the line's entry. The keypad flag is masked out because it is not a held modifier key.
void TForm1::RichEdit1MouseDown(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  using namespace korvelan_u;
  namespace dialogs = platform::dialogs;
  ShowRichEdit1Position(RichEdit1, Label1);
  if (buttons != Qt::RightButton || (modifiers & ~Qt::KeypadModifier) != Qt::NoModifier) return;
  const QString line = Trim(RichEdit1->Line(RichEdit1->CaretLine()));
  const qsizetype semi = line.indexOf(QChar(';'));
  // Kept apart from IndexLineName, which returns an empty string for a refused name, so that the
  // message below can still show what the line contains.
  const QString written = Trim(semi < 0 ? line : line.left(semi));
  const QString lower = LowerCase(written);
  const qsizetype www = lower.indexOf(QStringLiteral("www."));
  if (www >= 0) {
    // Opened only as an address: a text that is no address (blanks, control characters) would
    // otherwise be taken as a file name, which could lead out of the show folder.
    const QString url = platform::shell::AddressUrl(lower.mid(www));
    // ShellExec results above 32 count as success, here and for files below. An empty address
    // short-circuits the test and goes straight to the message.
    if (url.isEmpty() || ftools_u::ShellExec(url, QString(), QString(), 1) < 33)
      dialogs::Get().Message(QStringLiteral("Externer File-Error !"));
    return;
  }
  const QString name = IndexLineName(line);
  const std::optional<QString> path =
      name.isEmpty() ? std::nullopt : files::FindCaseInsensitive(files::CurrentDir(), name);
  const bool exists = path && files::FileExists(*path);
  const bool opened = exists && ftools_u::ShellExec(*path, QString(), QString(), 1) >= 33;
  if (!opened)
    dialogs::Get().MessageAt(
        QStringLiteral(" \"") + written + QStringLiteral("\" nicht gefunden ! "), x() + 10,
        y() + 10);
  if (exists) {
    // Runs whenever the file exists, even if opening it failed. The second call must follow, since
    // it brings back the margins that FormCreate set.
    RichEdit1->SetPageTextMargins(-RichEditMargin, -RichEditMargin, -RichEditMargin,
                                  -RichEditMargin);
    RichEdit1->SetPageTextMargins(RichEditMargin, RichEditMargin, RichEditMargin, RichEditMargin);
  }
}
