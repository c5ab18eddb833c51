#pragma once
// Per-character cp1252 lookups for the RTF reader and writer: the code page table of
// platform/text, so that both agree with the rest of the system.

#include <QChar>

#include <optional>

namespace platform::richtext {

// The character of a cp1252 byte.
QChar Cp1252ToChar(unsigned char b);
// The cp1252 byte of a character, or nothing when cp1252 has none for it.
std::optional<unsigned char> CharToCp1252(QChar c);

}  // namespace platform::richtext
