#pragma once
// Fonts that the program adds for itself from files (the line-drawing font). They are registered
// in the application's font database, so every window of the program can use them at once; other
// programs do not see them, and they are gone when the program ends.

#include <QString>
#include <QStringList>

namespace platform::shell {

// Registers the font file; adding the same file again keeps the first registration. False when
// the file is missing or holds no font the database can read.
bool AddFontFile(const QString& path);
// The same for a font whose file holds data (already in memory): the file is not read again.
bool AddFontFileData(const QString& path, const QByteArray& data);
// Removes a file's registration; false when it was not registered.
bool RemoveFontFile(const QString& path);
// The families registered from that file; empty when it is not registered.
QStringList FontFileFamilies(const QString& path);

}  // namespace platform::shell
