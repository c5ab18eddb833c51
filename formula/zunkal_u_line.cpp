// Enter on the calculator's line (formula, command or assignment) and the text handed back when
// the window closes.

#include "formula/zunkal_u_line.h"
#include "formula/mparse_u.h"
#include "formula/zunkal_u.h"
#include "platform/text.h"

#include <QLocale>

#include <optional>

namespace zunkal_u {

namespace {

using platform::text::Trim;

// The width and decimals of a formula's value handed back on closing.
constexpr int kHandBackWidth = 12;

bool IsValidStatus(int status) {
  return status >= mparse_u::kStatusNumber && status < mparse_u::kStatusMathError;
}

bool IsAsciiLetter(QChar c) {
  const ushort u = c.unicode();
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

bool IsSingleLetter(const QString& s) { return s.size() == 1 && IsAsciiLetter(s[0]); }

std::optional<double> Evaluate(const QString& formula) {
  const double v = mparse_u::EvaluateFormula(formula, mparse_u::ParseStatus);
  if (!IsValidStatus(mparse_u::ParseStatus)) return std::nullopt;
  return v;
}

double& VariableOf(QChar letter) {
  const char upper = char(platform::text::UpCase(letter).unicode());
  return mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf(upper))];
}

// "L = R": a value into the variable named on one side, from the formula on the other.
CalcLineResult Assign(const QString& line) {
  const qsizetype at = line.indexOf(QChar('='));
  QString left = Trim(line.left(at));
  QString right = Trim(line.mid(at + 1));
  if (left.isEmpty()) left = QStringLiteral("0");
  if (right.isEmpty()) right = QStringLiteral("0");
  CalcLineResult r;
  QChar letter;
  std::optional<double> value;
  if (IsSingleLetter(left) && (value = Evaluate(right))) {
    letter = left[0];
  } else if (IsSingleLetter(right) && (value = Evaluate(left))) {
    letter = right[0];
  } else {
    r.text = kCalcAssignErrorText;
    return r;
  }
  VariableOf(letter) = *value;
  r.text = CalcLineNumber(*value);
  if (r.text.isEmpty()) r.text = QStringLiteral("0");
  r.assigned = platform::text::UpCase(letter).unicode() - 'A';
  return r;
}

// A number in the platform's locale (the user's decimal separator), as the hand-back test
// reads it. Digit grouping is no part of a number here, so "1,000" is no number.
bool IsLocaleNumber(const QString& s) {
  QLocale locale = QLocale::system();
  locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
  bool ok = false;
  locale.toDouble(s, &ok);
  return ok;
}

// "<letter> = <number>", as the results of commands and of F9 read: the number.
std::optional<QString> NumberOfResultLine(const QString& s) {
  const qsizetype at = s.indexOf(QChar('='));
  if (at < 0 || !IsSingleLetter(Trim(s.left(at)))) return std::nullopt;
  const QString number = Trim(s.mid(at + 1));
  if (number.isEmpty()) return std::nullopt;
  if (!platform::text::TextToNumber(number) && !IsLocaleNumber(number)) return std::nullopt;
  return number;
}

}  // namespace

QString CalcLineNumber(double value) {
  QString t = FormatNumber(value);
  if (t.contains(QChar('.'))) {
    for (int i = 0; i < 2 && t.endsWith(QChar('0')); ++i) t.chop(1);
    if (t.endsWith(QChar('.'))) t.chop(1);
  }
  return FormatNumberList(Trim(t));
}

CalcLineResult EvaluateCalcLine(const QString& line) {
  CalcLineResult r;
  if (IsSingleLetter(line)) {
    r.cleared = true;
    return r;
  }
  QString s = platform::text::LowerCase(line);
  if (s.count(QChar(',')) == 1 && !s.contains(QLatin1String("kom")))
    s.replace(QChar(','), QChar('.'));
  if (const std::optional<QString> command = RunCalcCommand(s)) {
    r.text = *command;
    return r;
  }
  if (s.contains(QChar('='))) return Assign(s);
  const std::optional<double> value = Evaluate(s);
  r.text = value ? CalcLineNumber(*value) : kCalcErrorText;
  return r;
}

QString CalcHandBack(QString& line) {
  QString t = Trim(line);
  if (t.isEmpty()) return t;
  if (IsSingleLetter(t)) {
    line.clear();
    return QStringLiteral("0");
  }
  if (IsLocaleNumber(t)) return t;
  if (const std::optional<QString> number = NumberOfResultLine(t)) return *number;
  const qsizetype comma = t.indexOf(QChar(','));
  if (comma >= 0) t[comma] = QChar('.');
  const std::optional<double> value = Evaluate(t);
  if (!value) return QString();
  return Trim(platform::text::FormatFixed(*value, kHandBackWidth, Format.Decimals));
}

}  // namespace zunkal_u
