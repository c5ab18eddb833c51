/*
 * Converts text between cp1252 bytes, UTF-16 characters and numbers, and edits strings by 1-based
 * position. Both code page directions go through DecodeByte and EncodeChar, which share the table
 * kHigh and so stay inverse to each other. Number reading checks the grammar by hand and leaves
 * the conversion to from_chars; fixed-point writing tries a digit-pair path for whole numbers and
 * falls back to to_chars. ParseNumber's overflow check uses strtod and so depends on the numeric
 * locale that UseCNumericLocale sets.
 */
#include "platform/text.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace platform::text {

namespace {

// cp1252 codes 0x80..0x9F; 0 marks the five undefined codes, which map to U+0080+n.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t DecodeByte(unsigned char b) {
  if (b >= 0x80 && b <= 0x9F) {
    char16_t u = kHigh[b - 0x80];
    return u ? u : char16_t(b);
  }
  return char16_t(b);
}

// Reverse lookup: the byte for a character, or -1.
int EncodeChar(char16_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  for (int i = 0; i < 32; ++i) {
    // The same fallback as in DecodeByte: U+0081 matches at i = 1 and returns 0x81, while U+0080
    // matches nothing, because slot 0 holds U+20AC.
    char16_t m = kHigh[i] ? kHigh[i] : char16_t(0x80 + i);
    if (m == u) return 0x80 + i;
  }
  return -1;
}

bool IsTrimmed(QChar c) { return c.unicode() <= 32; }

}  // namespace

QString FromCp1252(const QByteArray& bytes) {
  QString out;
  out.resize(bytes.size());
  QChar* d = out.data();
  for (qsizetype i = 0; i < bytes.size(); ++i) d[i] = QChar(DecodeByte((unsigned char)bytes[i]));
  return out;
}

QByteArray ToCp1252(const QString& text) {
  QByteArray out;
  out.resize(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    int b = EncodeChar(text[i].unicode());
    out[i] = char(b < 0 ? '?' : b);
  }
  return out;
}

QByteArray ToCp1252OrUtf8(const QString& text) {
  return IsCp1252(text) ? ToCp1252(text) : text.toUtf8();
}

QString FromUtf8OrCp1252(const QByteArray& bytes) {
  const bool highByte = std::any_of(bytes.begin(), bytes.end(),
                                    [](char c) { return static_cast<unsigned char>(c) > 127; });
  if (highByte) {
    // Stateless makes a sequence cut off at the end count as an error instead of waiting for more
    // bytes. A lone 0xE4 therefore fails here and is read as cp1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(bytes);
    if (!utf8.hasError()) return decoded;
  }
  return FromCp1252(bytes);
}

bool IsCp1252(const QString& text) {
  for (QChar c : text)
    if (EncodeChar(c.unicode()) < 0) return false;
  return true;
}

QChar Cp1252ToChar(unsigned char b) { return QChar(DecodeByte(b)); }

std::optional<unsigned char> CharToCp1252(QChar c) {
  const int b = EncodeChar(c.unicode());
  if (b < 0) return std::nullopt;
  return static_cast<unsigned char>(b);
}

QString Trim(const QString& s) {
  if (s.isEmpty() || (!IsTrimmed(s.front()) && !IsTrimmed(s.back()))) return s;
  return TrimRight(TrimLeft(s));
}

QString TrimLeft(const QString& s) {
  qsizetype i = 0;
  while (i < s.size() && IsTrimmed(s[i])) ++i;
  return s.mid(i);
}

QString TrimRight(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && IsTrimmed(s[n - 1])) --n;
  return s.left(n);
}

QChar UpCase(QChar c) {
  ushort u = c.unicode();
  return (u >= 'a' && u <= 'z') ? QChar(u - 32) : c;
}

QString UpperCase(const QString& s) {
  // Only a text with a letter to change is copied.
  const qsizetype n = s.size();
  const QChar* d = s.constData();
  qsizetype i = 0;
  while (i < n && !(d[i].unicode() >= 'a' && d[i].unicode() <= 'z')) ++i;
  if (i == n) return s;
  QString r = s;
  for (QChar* c = r.data() + i; c != r.data() + n; ++c) *c = UpCase(*c);
  return r;
}

QString LowerCase(const QString& s) {
  const qsizetype n = s.size();
  const QChar* d = s.constData();
  qsizetype i = 0;
  while (i < n && !(d[i].unicode() >= 'A' && d[i].unicode() <= 'Z')) ++i;
  if (i == n) return s;
  QString r = s;
  for (QChar* c = r.data() + i; c != r.data() + n; ++c) {
    const ushort u = c->unicode();
    if (u >= 'A' && u <= 'Z') *c = QChar(u + 32);
  }
  return r;
}

QStringView TrimView(QStringView s) {
  qsizetype i = 0, n = s.size();
  while (i < n && IsTrimmed(s[i])) ++i;
  while (n > i && IsTrimmed(s[n - 1])) --n;
  // For an all-blank text the first loop ends with i at n, and the bound n > i keeps the length at
  // 0 instead of negative.
  return s.sliced(i, n - i);
}

bool SameText(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (UpCase(a[i]) != UpCase(b[i])) return false;
  return true;
}

int Pos(const QString& sub, const QString& s) { return PosFrom(sub, s, 1); }

int PosFrom(const QString& sub, const QString& s, int from) {
  // QString::indexOf counts a negative start from the end, so from = 0 would search at the last
  // character if it were let through.
  if (sub.isEmpty() || from < 1) return 0;
  qsizetype i = s.indexOf(sub, from - 1, Qt::CaseSensitive);
  return i < 0 ? 0 : int(i + 1);
}

QString Copy(const QString& s, int index, int count) {
  if (index < 1) index = 1;
  if (count <= 0 || index > s.size()) return QString();
  return s.mid(index - 1, count);
}

void Delete(QString& s, int index, int count) {
  if (index < 1 || index > s.size() || count <= 0) return;
  s.remove(index - 1, count);
}

void Insert(const QString& sub, QString& s, int index) {
  if (index < 1) index = 1;
  // QString::insert past the end would fill the gap with spaces; with the clip, "x" put into "ab"
  // at 9 gives "abx".
  if (index > s.size() + 1) index = int(s.size() + 1);
  s.insert(index - 1, sub);
}

namespace {

// The characters of a number text gathered for from_chars: on the stack for every usual number,
// on the heap for a very long one.
class NumberChars {
 public:
  void push_back(char c) {
    // The 81st character moves the 80 gathered so far to the heap. From then on a non-empty heap_
    // tells data() and later calls where the text lives.
    if (size_ == kInline && heap_.empty()) heap_.assign(inline_, inline_ + kInline);
    if (!heap_.empty() || size_ >= kInline)
      heap_.push_back(c);
    else
      inline_[size_] = c;
    ++size_;
  }
  const char* data() const { return heap_.empty() ? inline_ : heap_.data(); }
  size_t size() const { return size_; }
  // A NUL-terminated copy for strtod.
  std::string String() const { return std::string(data(), size_); }

 private:
  static constexpr size_t kInline = 80;
  char inline_[kInline];
  size_t size_ = 0;
  std::string heap_;
};

}  // namespace

NumberStatus ParseNumber(QStringView s, double& value) {
  value = 0;
  qsizetype i = 0, n = s.size();
  while (i < n && s[i] == QChar(' ')) ++i;
  NumberChars buf;
  if (i < n && (s[i] == QChar('+') || s[i] == QChar('-'))) {
    // A plus is dropped because from_chars refuses one at the start of a number, though it takes
    // one in the exponent.
    if (s[i] == QChar('-')) buf.push_back('-');
    ++i;
  }
  qsizetype digits = 0;
  while (i < n && s[i].unicode() >= '0' && s[i].unicode() <= '9')
    buf.push_back(char(s[i++].unicode())), ++digits;
  if (i < n && s[i] == QChar('.')) {
    buf.push_back('.');
    ++i;
    while (i < n && s[i].unicode() >= '0' && s[i].unicode() <= '9')
      buf.push_back(char(s[i++].unicode())), ++digits;
  }
  // Digits on either side of the point are enough: "5." and ".5" pass, "." and a lone sign do not.
  if (digits == 0) return NumberStatus::NotANumber;
  if (i < n && (s[i] == QChar('E') || s[i] == QChar('e'))) {
    buf.push_back('e');
    ++i;
    if (i < n && (s[i] == QChar('+') || s[i] == QChar('-'))) buf.push_back(char(s[i++].unicode()));
    qsizetype ed = 0;
    while (i < n && s[i].unicode() >= '0' && s[i].unicode() <= '9')
      buf.push_back(char(s[i++].unicode())), ++ed;
    // from_chars would read "1e" as 1 and stop before the e, so the missing exponent has to be
    // caught here.
    if (ed == 0) return NumberStatus::NotANumber;
  }
  if (i != n) return NumberStatus::NotANumber;
  double v = 0;
  auto [ptr, ec] = std::from_chars(buf.data(), buf.data() + buf.size(), v);
  if (ec == std::errc::result_out_of_range) {
    // from_chars reports underflow as out of range too: tell them apart by the exponent's sign.
    errno = 0;
    // Infinity here means overflow: "1e999" is OutOfRange, while "1e-999" becomes 0 with Ok. This
    // needs the "C" locale, since with a decimal comma strtod would stop at the point and read
    // "1.5e999" as 1.
    double w = std::strtod(buf.String().c_str(), nullptr);
    if (std::isinf(w)) return NumberStatus::OutOfRange;
    value = 0;
    return NumberStatus::Ok;
  }
  if (ec != std::errc() || ptr != buf.data() + buf.size()) return NumberStatus::NotANumber;
  if (!std::isfinite(v)) return NumberStatus::OutOfRange;
  value = v == 0 ? 0.0 : v;  // no negative zero
  return NumberStatus::Ok;
}

NumberStatus ParseNumber(const QString& s, double& value) {
  return ParseNumber(QStringView(s), value);
}

std::optional<double> TextToNumber(QStringView s) {
  double v;
  if (ParseNumber(s, v) != NumberStatus::Ok) return std::nullopt;
  return v;
}

std::optional<double> TextToNumber(const QString& s) { return TextToNumber(QStringView(s)); }

std::optional<int> TextToInt(QStringView s) {
  // Blanks go at both ends, so " 12 " is a number here, while ParseNumber refuses the trailing
  // one.
  const QStringView t = TrimView(s);
  if (t.isEmpty()) return std::nullopt;
  qsizetype i = 0;
  bool neg = false;
  if (t[0] == QChar('+') || t[0] == QChar('-')) neg = t[0] == QChar('-'), ++i;
  if (i >= t.size()) return std::nullopt;
  int64_t v = 0;
  for (; i < t.size(); ++i) {
    ushort c = t[i].unicode();
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
    // The limit is 2147483648, one above int's maximum, so that the digits of -2147483648 get
    // through; the range test after the loop refuses them without the minus. Testing at each digit
    // also keeps v from overflowing on a long text.
    if (v > int64_t(std::numeric_limits<int>::max()) + 1) return std::nullopt;
  }
  if (neg) v = -v;
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return std::nullopt;
  return int(v);
}

std::optional<int> TextToInt(const QString& s) { return TextToInt(QStringView(s)); }

// "00" to "99", two characters each.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

namespace {

// A whole number below 2^53 (value, finite; decimals 0..30) written as its digits and zero
// decimals, which is what to_chars writes for it, without the sign of zero. Nothing (-1) for
// other values. Char is the character type written.
template <typename Char>
int FormatWholeChars(double value, int decimals, Char* out) {
  if (!(std::fabs(value) < 9007199254740992.0)) return -1;
  const int64_t whole = int64_t(value);  // exact below 2^53: a whole value converts back to itself
  if (double(whole) != value) return -1;
  uint64_t m = uint64_t(whole < 0 ? -whole : whole);
  int len = 0;
  if (value < 0 && m != 0) out[len++] = Char('-');
  // The digits written from the last one back, two at a time.
  int digits = 1;
  // The length must be known first because the digits are written from the back. Sixteen is the
  // most a value below 2^53 = 9007199254740992 can have.
  for (uint64_t p = 10; digits < 16 && m >= p; p *= 10) ++digits;
  Char* at = out + len + digits;
  // 12345 has five digits: 45 is written, then 23, and the 1 left over is written alone below.
  while (m >= 100) {
    const unsigned pair = unsigned(m % 100) * 2;
    m /= 100;
    *--at = Char(kDigitPairs[pair + 1]);
    *--at = Char(kDigitPairs[pair]);
  }
  if (m >= 10) {
    *--at = Char(kDigitPairs[m * 2 + 1]);
    *--at = Char(kDigitPairs[m * 2]);
  } else {
    *--at = Char('0' + m);
  }
  len += digits;
  if (decimals > 0) {
    out[len++] = Char('.');
    // Four zeros at a time, without a library call: a whole number's text leaves far more room
    // than the last group can write past the decimals.
    static constexpr Char kZeros[4] = {Char('0'), Char('0'), Char('0'), Char('0')};
    // Only len decides what counts: for 2 decimals four zeros are written and len moves on by 2.
    // At most a minus, 16 digits, the point and 32 zeros are written, 50 characters, well within
    // kFixedCharsMax.
    for (int i = 0; i < decimals; i += 4) std::memcpy(out + len + i, kZeros, sizeof kZeros);
    len += decimals;
  }
  return len;
}

// What the fixed formats do with their arguments: 0 to 30 decimals; an infinity or NaN is 0.
inline void ClampFixedArgs(double& value, int& decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 30) decimals = 30;
  if (!std::isfinite(value)) value = 0;
}

// The fixed text of a value (clamped) that is no whole number below 2^53, "-0.00" written as
// "0.00".
int FixedCharsOfFraction(double value, int decimals, char* out) {
  auto [ptr, ec] =
      std::to_chars(out, out + kFixedCharsMax, value, std::chars_format::fixed, decimals);
  // The largest double has 309 digits before the point, so with sign, point and 30 decimals the
  // text needs at most 341 characters and fits kFixedCharsMax.
  if (ec != std::errc()) {
    out[0] = '0';
    return 1;
  }
  int len = int(ptr - out);
  // -0.004 with 2 decimals leaves to_chars as "-0.00" and loses its minus here; "-0.01" has
  // another digit and keeps it.
  if (out[0] == '-' &&
      std::all_of(out + 1, out + len, [](char c) { return c == '0' || c == '.'; })) {
    std::memmove(out, out + 1, size_t(len - 1));
    --len;
  }
  return len;
}

}  // namespace

int FormatFixedChars(double value, int decimals, char16_t* out) {
  // Must run first: the helpers below rely on a finite value and on 0 to 30 decimals for their
  // buffer bounds.
  ClampFixedArgs(value, decimals);
  const int whole = FormatWholeChars(value, decimals, out);
  if (whole >= 0) return whole;
  char chars[kFixedCharsMax];
  const int len = FixedCharsOfFraction(value, decimals, chars);
  for (int i = 0; i < len; ++i) out[i] = char16_t(uchar(chars[i]));
  return len;
}

int FormatFixedChars(double value, int decimals, char* out) {
  ClampFixedArgs(value, decimals);
  const int whole = FormatWholeChars(value, decimals, out);
  if (whole >= 0) return whole;
  return FixedCharsOfFraction(value, decimals, out);
}

QString FormatFixed(double value, int width, int decimals) {
  char buf[kFixedCharsMax];
  const int len = FormatFixedChars(value, decimals, buf);
  if (len >= width) return QString::fromLatin1(buf, len);
  QString out(width, QChar(' '));
  QChar* d = out.data() + (width - len);
  for (int i = 0; i < len; ++i) d[i] = QChar(uchar(buf[i]));
  return out;
}

QString FormatFixedTrimmed(double value, int decimals) {
  char buf[kFixedCharsMax];
  return QString::fromLatin1(buf, FormatFixedChars(value, decimals, buf));
}

// nearbyint follows the current rounding mode, whose default sends halves to the even neighbour;
// changing that mode would change this function, RoundToInt and RoundToInt64.
double RoundHalfEven(double v) { return std::nearbyint(v); }

namespace {
template <typename T>
std::optional<T> InRange(double r) {
  // Compare against the exact double bounds: T's max may not be representable.
  if (!std::isfinite(r)) return std::nullopt;
  // The upper bound is minus T's minimum, 2^31 or 2^63, which a double holds exactly. int64_t's
  // maximum 2^63 - 1 would become 2^63 as a double, and a "greater than" test against it would let
  // 2^63 through to an undefined cast.
  if (r < double(std::numeric_limits<T>::min()) || r >= -double(std::numeric_limits<T>::min()))
    return std::nullopt;
  return T(r);
}
}  // namespace

// Rounding comes before the range test: 2147483647.4 gives 2147483647, but 2147483647.5 goes to
// the even 2147483648 and yields nothing.
std::optional<int> RoundToInt(double v) { return InRange<int>(std::nearbyint(v)); }
std::optional<int64_t> RoundToInt64(double v) { return InRange<int64_t>(std::nearbyint(v)); }
std::optional<int> TruncToInt(double v) { return InRange<int>(std::trunc(v)); }
std::optional<int64_t> TruncToInt64(double v) { return InRange<int64_t>(std::trunc(v)); }

void UseCNumericLocale() { std::setlocale(LC_NUMERIC, "C"); }

QStringList SplitLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0, i = 0, n = text.size();
  while (i < n) {
    QChar c = text[i];
    if (c == QChar('\r') || c == QChar('\n')) {
      lines.append(text.mid(start, i - start));
      // Steps onto the LF of a CR LF pair so the two make one break: in "a\r\nb" i goes from 1 to
      // 2, and the next line starts at 3.
      if (c == QChar('\r') && i + 1 < n && text[i + 1] == QChar('\n')) ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  // After a final break start equals n, so "a\n" gives one line, while "\n\n" gives two empty
  // ones.
  if (start < n) lines.append(text.mid(start));
  return lines;
}

QString JoinLinesCrLf(const QStringList& lines) {
  QString out;
  for (const QString& l : lines) out += l + QStringLiteral("\r\n");
  return out;
}

QString Quoted(const QString& text) { return QChar('"') + text + QChar('"'); }

}  // namespace platform::text
