/*
 * Hands both cp1252 lookups straight to platform::text, so no second table is kept here.
 */
#include "platform/richtext/cp1252_table.h"

#include "platform/text.h"

namespace platform::richtext {

QChar Cp1252ToChar(unsigned char b) { return platform::text::Cp1252ToChar(b); }

std::optional<unsigned char> CharToCp1252(QChar c) { return platform::text::CharToCp1252(c); }

}  // namespace platform::richtext
