#pragma once
// The default program of a document, from the desktop's MIME associations.
//
// The document's type comes from the shared MIME database (by name and content); the desktop
// entry associated with that type comes from `xdg-mime query default <type>`; the program is the
// first word of that entry's Exec key, found on PATH.
//
// Desktop entry lines used here ("key=value", in the group "[Desktop Entry]"):
//   Exec   the command line: program and arguments, words split at blanks, a word may be quoted
//          with double quotes (\" \\ \` \$ escape inside), field codes such as %f %U are
//          arguments; a leading "env NAME=value ..." only sets variables for the program.
//   TryExec, Hidden, Type  are not needed to name the program and are not read.

#include <QString>
#include <QStringList>

namespace platform::shell {

// MIME type name of a file ("application/pdf"); "" when the file does not exist.
QString MimeTypeOf(const QString& path);

// The desktop entry id associated with a MIME type ("org.gnome.Evince.desktop"); "" when none
// or when the query program is missing or fails.
QString DefaultDesktopEntry(const QString& mimeType);

// The path of a desktop entry id in the applications folders of $XDG_DATA_HOME and
// $XDG_DATA_DIRS (an id "a-b.desktop" may also lie at "a/b.desktop"); "" when not found.
QString FindDesktopEntry(const QString& id);

// The words of an Exec value, quotes removed and escapes resolved.
QStringList SplitExecLine(const QString& exec);
// The program an Exec value runs: its first word after an "env NAME=value" prefix, resolved on
// PATH when it is a bare name (kept as written when not found there); "" when there is none.
QString ProgramOfExecLine(const QString& exec);
// The Exec value of the [Desktop Entry] group of a desktop file; "" when none.
QString ReadExecLine(const QString& desktopFile);

// The default program of a document: the path of the program, or "" when the document has no
// association (or no such document).
QString DefaultProgramFor(const QString& document);

// The query program (tests install a stand-in). Default "xdg-mime".
void SetMimeQuery(const QString& program);

}  // namespace platform::shell
