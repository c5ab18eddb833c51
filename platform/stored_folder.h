#pragma once
// "averz.stm", the stored folder: the folder the packer was started in, kept in the show folder
// so that the next start of the editor and the player opens its text dialogs there.
//
// Format: a signed 32-bit little-endian length N, then the N bytes of the trimmed text, no
// terminator: cp1252 as the classic program wrote it, or UTF-8 when the text has a character
// that cp1252 cannot hold (a folder "Łódź"); the reader takes valid UTF-8 with a byte above 127
// as UTF-8, anything else as cp1252. The writer writes the whole trimmed text; the reader refuses a
// file shorter than 4 bytes, a negative N, an N past the file's end or above MaxTextLength (the
// length comes from a file: a damaged one can neither over-read nor allocate without bound), and
// trims what it reads.
//
// The show folder that holds it: "SHOW" under the private temporary folder. There is none when
// that folder is refused (the start then ends with the reason, see files::CheckPrivateTempDir).

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform::stored_folder {

inline const QString FileName = QStringLiteral("averz.stm");
inline constexpr int MaxTextLength = 4096;

// The bytes of the file for text.
QByteArray Encode(const QString& text);
// The text of the file's bytes; nothing when refused.
std::optional<QString> Decode(const QByteArray& bytes);
// Writes the format to the file `name` in folder (found without regard to case), creating or
// replacing it at once.
bool Write(const QString& folder, const QString& name, const QString& text);
// Reads the file `name` of folder; nothing when it is missing or refused.
std::optional<QString> Read(const QString& folder, const QString& name);

// The show folder's path (not created here); "" when the private temporary folder is refused.
QString ShowFolderPath();

}  // namespace platform::stored_folder
