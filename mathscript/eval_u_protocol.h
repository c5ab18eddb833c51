#pragma once
// Unit eval_u, the protocol: its table of lines, the scaling of the protocol window, printing a
// protocol and the name under which it is saved.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class QWidget;

namespace platform {
class Memo;
}

namespace eval_u {

inline const QString ExitQuestionText = QStringLiteral("Testprotokoll beeenden ?     ");
inline const QString SavedText = QStringLiteral("Protokolldatei gespeichert in");
inline const QString NotSavedText = QStringLiteral("Protokolldatei nicht gespeichert:");
inline const QString ShortProtocolText =
    QStringLiteral("Das Protokoll hat keine vier Kopfzeilen: nicht gespeichert.");

struct ProtocolState {
  // Kept for the editor window's click test; the protocol window does not use it.
  std::array<QString, 101> ProtocolLines{};
};
inline ProtocolState Protocol;

// The factor of the first scaling step: screen width / 1024 when height / width > 0.625, else
// screen height / 768.
double ProtocolScreenFactor(int screenWidth, int screenHeight);
// The factor of the second step: 90 / pixels per inch when that is not 96, else 1.
double ProtocolFontFactor(int pixelsPerInch);
// Scales the window by both factors for the screen of platform/screen and maximises it.
void ScaleProtocolForm(QWidget* form);

// Prints the memo's lines as text in the memo's font at `size` points: two lines of four blanks,
// then each line behind four blanks; a line that is "." when trimmed starts a new page instead,
// which again begins with two empty lines.
void PrintProtocol(platform::Memo* memo, int size);
// The lines PrintProtocol sends to the printer ("\f" is the page break).
QStringList ProtocolPrintLines(const QStringList& lines);

// The file name of a saved protocol, from the fourth line (after its first ":", the first ","
// made "_") and the second line (after its first ":", cut before its first "."): B + "_" + A +
// ".txt". Characters other than letters, digits, ".", "_", "-" and blank become "_", so the name
// stays in the protocol folder. Nothing when the protocol has fewer than four lines.
std::optional<QString> ProtocolFileName(const QStringList& lines);

}  // namespace eval_u
