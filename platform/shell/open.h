#pragma once
// Opening a document or an address with the desktop's default program (xdg-open).
//
// Only documents are opened: a file that is itself a program or a launcher (any execute bit, a
// desktop entry, a script, a binary) is refused, so a show can never run a program by naming it
// as a page. Addresses are "www." texts (opened as http:// addresses) and http:// or https://
// addresses. The opener is started as our own child; we wait for its exit code for a bounded
// time, because without a desktop it may run the viewer itself in the foreground.

#include <QString>

namespace platform::shell {

enum class OpenResult {
  Opened,     // the opener reported success (or still runs the viewer after the wait)
  NotFound,   // no such file
  Refused,    // an executable, a launcher or something that is no plain file
  NoProgram,  // the opener is missing, or found no program for the document
  Failed,     // the opener ran and reported a failure
};

// "www.x.de" -> "http://www.x.de"; http and https addresses as they are (scheme compared without
// regard to case); "" for everything else or for a text with blanks or control characters.
QString AddressUrl(const QString& text);

// True for the extension (".exe", with its dot; any ASCII case) of a program, script, installer or
// launcher: the one list of such file types.
bool IsLauncherExtension(const QString& ext);

// True for a file that runs rather than opens: a folder or other non-plain file, any execute
// bit, a launcher extension (IsLauncherExtension), or a start of "#!", ELF or DOS executable
// bytes.
bool IsLauncherFile(const QString& path);

// Opens target: an address (AddressUrl), else a file name, relative names taken in dir ("" = the
// current folder). A relative name that is missing as written is looked up without regard to
// ASCII case in its folder.
OpenResult OpenDocument(const QString& target, const QString& dir = QString());

// The opener program and how long OpenDocument waits for it (tests install a stand-in).
// Defaults: "xdg-open" and 3000 ms.
void SetOpener(const QString& program, int waitMs = 3000);
QString Opener();

}  // namespace platform::shell
