#include "platform/text.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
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

QString Trim(const QString& s) { return TrimRight(TrimLeft(s)); }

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
  QString r = s;
  for (QChar& c : r) c = UpCase(c);
  return r;
}

QString LowerCase(const QString& s) {
  QString r = s;
  for (QChar& c : r) {
    ushort u = c.unicode();
    if (u >= 'A' && u <= 'Z') c = QChar(u + 32);
  }
  return r;
}

bool SameText(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (UpCase(a[i]) != UpCase(b[i])) return false;
  return true;
}

int Pos(const QString& sub, const QString& s) { return PosFrom(sub, s, 1); }

int PosFrom(const QString& sub, const QString& s, int from) {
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
  if (index > s.size() + 1) index = int(s.size() + 1);
  s.insert(index - 1, sub);
}

NumberStatus ParseNumber(const QString& s, double& value) {
  value = 0;
  qsizetype i = 0, n = s.size();
  while (i < n && s[i] == QChar(' ')) ++i;
  std::string buf;
  if (i < n && (s[i] == QChar('+') || s[i] == QChar('-'))) {
    if (s[i] == QChar('-')) buf.push_back('-');
    ++i;
  }
  qsizetype digits = 0;
  while (i < n && s[i].isDigit() && s[i].unicode() < 128)
    buf.push_back(char(s[i++].unicode())), ++digits;
  if (i < n && s[i] == QChar('.')) {
    buf.push_back('.');
    ++i;
    while (i < n && s[i].unicode() >= '0' && s[i].unicode() <= '9')
      buf.push_back(char(s[i++].unicode())), ++digits;
  }
  if (digits == 0) return NumberStatus::NotANumber;
  if (i < n && (s[i] == QChar('E') || s[i] == QChar('e'))) {
    buf.push_back('e');
    ++i;
    if (i < n && (s[i] == QChar('+') || s[i] == QChar('-'))) buf.push_back(char(s[i++].unicode()));
    qsizetype ed = 0;
    while (i < n && s[i].unicode() >= '0' && s[i].unicode() <= '9')
      buf.push_back(char(s[i++].unicode())), ++ed;
    if (ed == 0) return NumberStatus::NotANumber;
  }
  if (i != n) return NumberStatus::NotANumber;
  double v = 0;
  auto [ptr, ec] = std::from_chars(buf.data(), buf.data() + buf.size(), v);
  if (ec == std::errc::result_out_of_range) {
    // from_chars reports underflow as out of range too: tell them apart by the exponent's sign.
    errno = 0;
    double w = std::strtod(buf.c_str(), nullptr);
    if (std::isinf(w)) return NumberStatus::OutOfRange;
    value = 0;
    return NumberStatus::Ok;
  }
  if (ec != std::errc() || ptr != buf.data() + buf.size()) return NumberStatus::NotANumber;
  if (!std::isfinite(v)) return NumberStatus::OutOfRange;
  value = v == 0 ? 0.0 : v;  // no negative zero
  return NumberStatus::Ok;
}

std::optional<double> TextToNumber(const QString& s) {
  double v;
  if (ParseNumber(s, v) != NumberStatus::Ok) return std::nullopt;
  return v;
}

std::optional<int> TextToInt(const QString& s) {
  QString t = Trim(s);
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
    if (v > int64_t(std::numeric_limits<int>::max()) + 1) return std::nullopt;
  }
  if (neg) v = -v;
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return std::nullopt;
  return int(v);
}

QString FormatFixed(double value, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 30) decimals = 30;
  if (!std::isfinite(value)) value = 0;
  char buf[400];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  std::string s = ec == std::errc() ? std::string(buf, ptr) : std::string("0");
  if (!s.empty() && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos)
    s.erase(0, 1);  // "-0.00" is written as "0.00"
  QString out = QString::fromLatin1(s.data(), qsizetype(s.size()));
  if (out.size() < width) out = QString(width - out.size(), QChar(' ')) + out;
  return out;
}

double RoundHalfEven(double v) { return std::nearbyint(v); }

namespace {
template <typename T>
std::optional<T> InRange(double r) {
  // Compare against the exact double bounds: T's max may not be representable.
  if (!std::isfinite(r)) return std::nullopt;
  if (r < double(std::numeric_limits<T>::min()) || r >= -double(std::numeric_limits<T>::min()))
    return std::nullopt;
  return T(r);
}
}  // namespace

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
      if (c == QChar('\r') && i + 1 < n && text[i + 1] == QChar('\n')) ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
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
