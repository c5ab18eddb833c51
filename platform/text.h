#pragma once
// Text rules shared by every unit: the cp1252 code page of show files, trimming of codes 0..32,
// ASCII-only case change, 1-based position helpers, number <-> text in the C locale and
// half-even rounding.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstring>
#include <optional>

namespace platform::text {

// --- code page -------------------------------------------------------------------------------
// One QString character stands for one cp1252 character. The five codes cp1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to U+0081 .. U+009D so every byte survives a round trip.
QString FromCp1252(const QByteArray& bytes);
// Characters without a cp1252 code are written as '?'.
QByteArray ToCp1252(const QString& text);
// True when every character of the text has a cp1252 code.
bool IsCp1252(const QString& text);
// For texts that may name paths outside cp1252 ("Łódź"): cp1252 when every character has a
// code there (as the classic program wrote), else UTF-8. The reader takes valid UTF-8 that
// holds a byte above 127 as UTF-8, everything else as cp1252, so classic files read as before.
QByteArray ToCp1252OrUtf8(const QString& text);
QString FromUtf8OrCp1252(const QByteArray& bytes);
// One character: the character of a cp1252 byte, and the byte of a character (nothing when
// cp1252 has no code for it).
QChar Cp1252ToChar(unsigned char b);
std::optional<unsigned char> CharToCp1252(QChar c);

// --- trimming and case ---------------------------------------------------------------------------
QString Trim(const QString& s);  // removes codes 0..32 on both ends
QString TrimLeft(const QString& s);
QString TrimRight(const QString& s);
// The same trimming as a view into s, for readers that need no copy.
QStringView TrimView(QStringView s);
QString UpperCase(const QString& s);                // changes only a..z
QString LowerCase(const QString& s);                // changes only A..Z
bool SameText(const QString& a, const QString& b);  // equal but for ASCII case
QChar UpCase(QChar c);

// --- 1-based positions
// ---------------------------------------------------------------------------- Position of the
// first occurrence of sub in s, 1-based; 0 when absent or sub is empty.
int Pos(const QString& sub, const QString& s);
// Position of sub in s searching from 1-based position from; 0 when absent.
int PosFrom(const QString& sub, const QString& s, int from);
// Up to count characters from 1-based index; an index below 1 counts as 1, past the end gives "".
QString Copy(const QString& s, int index, int count);
// Removes up to count characters from 1-based index; out of range does nothing.
void Delete(QString& s, int index, int count);
// Inserts sub before 1-based index (clipped to 1 .. length + 1).
void Insert(const QString& sub, QString& s, int index);

// --- numbers -------------------------------------------------------------------------------------
enum class NumberStatus { Ok, NotANumber, OutOfRange };
// Leading blanks, an optional sign, digits with "." as the decimal point, an optional exponent
// ("E" or "e", an optional sign, digits). Nothing may follow; an empty text is no number.
// A value beyond the range of a double is OutOfRange; an underflow gives 0.
NumberStatus ParseNumber(const QString& s, double& value);
NumberStatus ParseNumber(QStringView s, double& value);
// Convenience: the value, or nothing when the text is no number or out of range.
std::optional<double> TextToNumber(const QString& s);
std::optional<double> TextToNumber(QStringView s);
// Whole number text: optional blanks, sign and digits only, within 32-bit range.
std::optional<int> TextToInt(const QString& s);
std::optional<int> TextToInt(QStringView s);

// Fixed-point text with exactly `decimals` decimals, right-aligned to `width` characters (longer
// results are not cut). Never exponent notation, never "-0.00". Non-finite values give "0".
QString FormatFixed(double value, int width, int decimals);
// FormatFixed's text without its padding (what Trim leaves of it), written to out, which holds
// at least kFixedCharsMax characters; returns its length. Decimals are clamped to 0..30.
inline constexpr int kFixedCharsMax = 400;
int FormatFixedChars(double value, int decimals, char* out);
// The same written as UTF-16 characters (for a text's own storage, without a copy between).
int FormatFixedChars(double value, int decimals, char16_t* out);
// The same as a QString: Trim(FormatFixed(value, width, decimals)) for any width.
QString FormatFixedTrimmed(double value, int decimals);

// Nearest integer, an exact half to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double v);
// Rounded / truncated into a 32- or 64-bit integer; nothing when not finite or out of range.
std::optional<int> RoundToInt(double v);
std::optional<int64_t> RoundToInt64(double v);
std::optional<int> TruncToInt(double v);
std::optional<int64_t> TruncToInt64(double v);

// --- writing into a text's own storage ---------------------------------------------------------
// Copies n characters from src to dst, which do not overlap: eight bytes at a time, the last
// eight overlapping the ones before, with no library call for the short texts of lines.
inline void CopyChars(QChar* dst, const QChar* src, qsizetype n) {
  const size_t bytes = size_t(n) * 2;
  if (bytes < 8 || bytes > 64) {
    if (n > 0) std::memcpy(dst, src, bytes);
    return;
  }
  char* const d = reinterpret_cast<char*>(dst);
  const char* const s = reinterpret_cast<const char*>(src);
  quint64 w;
  for (size_t i = 0; i + 8 < bytes; i += 8) {
    std::memcpy(&w, s + i, sizeof w);
    std::memcpy(d + i, &w, sizeof w);
  }
  std::memcpy(&w, s + bytes - 8, sizeof w);
  std::memcpy(d + bytes - 8, &w, sizeof w);
}

// src lies within or across s's characters.
inline bool Overlaps(const QString& s, QStringView src) {
  const QChar* const begin = s.constData();
  return src.data() < begin + s.size() && begin < src.data() + src.size();
}

// Writes src into dst, reusing dst's storage when it is its own and large enough.
inline void SetChars(QString& dst, QStringView src) {
  if (Overlaps(dst, src)) {
    dst = src.toString();  // a part of dst itself
    return;
  }
  if (dst.size() != src.size()) dst.resize(src.size());
  if (!src.isEmpty()) CopyChars(dst.data(), src.data(), src.size());  // data() detaches
}

// Replaces the n characters of s at position at by with (0 <= at, at + n <= s.size()), in s's
// own storage when it has it and the length stays.
inline void ReplaceChars(QString& s, qsizetype at, qsizetype n, QStringView with) {
  if (n == with.size() && !Overlaps(s, with)) {
    if (n > 0) CopyChars(s.data() + at, with.data(), n);  // data() detaches
    return;
  }
  s.replace(at, n, with.data(), with.size());
}

// Sets the C library's numeric locale to "C" (Qt sets it from the environment on start).
void UseCNumericLocale();

// The text between two double quotes, as messages name files.
QString Quoted(const QString& text);

// --- lines
// ---------------------------------------------------------------------------------------- Splits
// at CR LF, LF or CR. A final line break starts no new line; an empty text has no lines.
QStringList SplitLines(const QString& text);
// Joins with CR LF after every line (so a file written this way ends in a line break).
QString JoinLinesCrLf(const QStringList& lines);

}  // namespace platform::text
