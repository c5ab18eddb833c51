// The shared number format, the comma lists and the text routines of the calculator unit.

#include "formula/mparse_u.h"
#include "formula/zunkal_u_routines.h"
#include "platform/text.h"

#include <cmath>
#include <cstring>

namespace zunkal_u {

using platform::text::Trim;

namespace {

// Decimals of a variable's value put into a text; FormatNumberList tidies it.
constexpr int kVarValueDecimals = 16;

bool IsAsciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

bool IsAsciiLetter(QChar c) {
  ushort u = c.unicode();
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

// The E of 1e3 or 2.5E-4: directly after a digit or point of a number and followed by the
// exponent's digits (with an optional sign).
bool IsExponentLetter(const QString& s, qsizetype i) {
  if (s[i] != QChar('e') && s[i] != QChar('E')) return false;
  if (i == 0 || !(IsAsciiDigit(s[i - 1]) || s[i - 1] == QChar('.'))) return false;
  qsizetype j = i + 1;
  if (j < s.size() && (s[j] == QChar('+') || s[j] == QChar('-'))) ++j;
  return j < s.size() && IsAsciiDigit(s[j]);
}

// A number text with its trailing zeros after the point and then a trailing point removed. A
// text with an exponent keeps its zeros, which belong to the exponent.
QString DropTrailingZeros(QString t) {
  if (!t.contains(QChar('.')) || t.contains(QChar('e')) || t.contains(QChar('E'))) return t;
  qsizetype n = t.size();
  while (n > 0 && t[n - 1] == QChar('0')) --n;
  if (n > 0 && t[n - 1] == QChar('.')) --n;
  t.truncate(n);
  return t;
}

}  // namespace

QString FormatNumber(double value) {
  // Trim takes away exactly the padding to NumWidth.
  return platform::text::FormatFixedTrimmed(value, Format.Decimals);
}

QString CalcRemoveBlanks(const QString& s) {
  QString r = s;
  r.remove(QChar(' '));
  return r;
}

void CalcSplitList(const QString& s, const QString& sep, CalcTextList& parts) {
  parts[0] = QStringLiteral("0");
  if (sep.isEmpty()) return;
  QString rest = s;
  if (!rest.endsWith(sep)) rest += sep;
  int count = 0;
  qsizetype from = 0;
  for (qsizetype at = rest.indexOf(sep, from); at >= 0; at = rest.indexOf(sep, from)) {
    if (count == kMaxListItems) {  // refused: the lists hold no more
      for (int i = 1; i <= kMaxListItems; ++i) parts[size_t(i)].clear();
      return;
    }
    parts[size_t(++count)] = Trim(rest.mid(from, at - from));
    from = at + sep.size();
  }
  parts[0] = QString::number(count);
}

void CalcSplitNumbers(const QString& s, CalcNumberList& numbers) {
  CalcTextList parts;
  CalcSplitList(s, QStringLiteral(","), parts);
  const int count = parts[0].toInt();
  bool all = count > 0;
  for (int i = 1; i <= count; ++i) {
    double v = 0;
    if (platform::text::ParseNumber(parts[size_t(i)], v) == platform::text::NumberStatus::Ok)
      numbers[size_t(i)] = v;
    else
      all = false;
  }
  numbers[0] = all ? count : 0;
}

QString FormatNumberList(const QString& s) {
  if (s.isEmpty()) return QString();
  CalcSplitList(s, QStringLiteral(","), Lists.CalcParts);
  const int count = Lists.CalcParts[0].toInt();
  QString out;
  for (int i = 1; i <= count; ++i) {
    QString part = Lists.CalcParts[size_t(i)];
    if (part.startsWith(QChar('+'))) part.remove(0, 1);
    if (!platform::text::TextToNumber(part)) return QString();
    if (i > 1) out += QChar(',');
    out += DropTrailingZeros(part);
  }
  return out;
}

int CalcReplaceText(QString& s, const QString& oldText, const QString& newText, bool ignoreCase) {
  if (s.isEmpty() || oldText.isEmpty() || newText.isEmpty()) return 0;
  const QString hay = ignoreCase ? platform::text::UpperCase(s) : s;
  const QString needle = ignoreCase ? platform::text::UpperCase(oldText) : oldText;
  QString out;
  int count = 0;
  qsizetype from = 0;
  for (qsizetype at = hay.indexOf(needle, from); at >= 0; at = hay.indexOf(needle, from)) {
    out += QStringView(s).mid(from, at - from);
    out += newText;
    from = at + needle.size();
    ++count;
  }
  if (count == 0) return 0;
  out += QStringView(s).mid(from);
  s = out;
  return count;
}

int CalcPosFrom(const QString& s, const QString& sub, int from, int matchCase) {
  if (matchCase == 0)
    return platform::text::PosFrom(platform::text::UpperCase(sub), platform::text::UpperCase(s),
                                   from);
  return platform::text::PosFrom(sub, s, from);
}

int CalcReplaceFirst(QString& s, const QString& oldText, const QString& newText, int matchCase,
                     int from) {
  int at = CalcPosFrom(s, oldText, from, matchCase);
  if (at > 0) {
    platform::text::Delete(s, at, int(oldText.size()));
    platform::text::Insert(newText, s, at);
  }
  return at;
}

const QString& CalcVarValueText(int index) {
  // The last text of each variable, kept with the value it was written from.
  struct Written {
    quint64 bits = 0;
    QString text;
  };
  static std::array<Written, 27> written;
  const double v = mparse_u::ScriptVariables[size_t(index)];
  quint64 bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  Written& w = written[size_t(index)];
  if (w.text.isNull() || w.bits != bits) {
    // FormatNumberList of the padded FormatFixed text: the text is one number with a point
    // and no exponent, so the tidying only drops the padding, the trailing zeros and the point.
    char buf[platform::text::kFixedCharsMax];
    const int n = platform::text::FormatFixedChars(v, kVarValueDecimals, buf);
    w.text = DropTrailingZeros(QString::fromLatin1(buf, n));
    w.bits = bits;
  }
  return w.text;
}

bool CalcVarValueNumber(int index, double& value) {
  const double v = mparse_u::ScriptVariables[size_t(index)];
  // A whole number below 2^53 is written as its exact digits, which read back as itself (the
  // conversion is exact there: a whole value converts back to itself).
  if (std::fabs(v) < 9007199254740992.0 && double(int64_t(v)) == v) {
    value = v == 0 ? 0.0 : v;
    return true;
  }
  const std::optional<double> read = platform::text::TextToNumber(CalcVarValueText(index));
  if (read) value = *read;
  return read.has_value();
}

std::optional<double> CalcVarValueNumber(int index) {
  double value = 0;
  if (!CalcVarValueNumber(index, value)) return std::nullopt;
  return value;
}

void CalcSubstituteVarValues(QString& s) {
  // The values contain no letters, so one pass over the text does what replacing A..Z one
  // after the other would; the exponent letters are judged on the text as it was given.
  QString out;
  out.reserve(s.size() + 16);
  for (qsizetype i = 0; i < s.size(); ++i) {
    QChar c = s[i];
    if (!IsAsciiLetter(c) || IsExponentLetter(s, i)) {
      out += c;
      continue;
    }
    out += CalcVarValueText(mparse_u::VarIndexOf(char(platform::text::UpCase(c).unicode())));
  }
  s = out;
}

void CalcClearVariables() {
  for (int i = 1; i <= 26; ++i) mparse_u::ScriptVariables[size_t(i)] = 0;
}

}  // namespace zunkal_u
