/*
 * Inserts statistics of marked numbers into a script text, works out new numbers for header lines,
 * wraps and unwraps lines as txz commands and checks a typed file name. For the statistics,
 * InsertNumberStatistics has the marked text cut into lines, ParseNumberRows store their numbers
 * in the shared NumMatrix and ComputeNumberStatistics read them back, so parsing has to come
 * first. Header edits are returned as a list for the caller to apply, and the txz conversion and
 * the name check return new strings.
 */
#include "mathscript/core/tedit_u_texttools.h"

#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_textops.h"
#include "platform/text.h"

#include <cmath>

namespace tedit_u {

namespace {

using platform::text::Trim;

QString StatNumber(double v) { return Trim(platform::text::FormatFixed(v, 10, 2)); }

QString TwoDigits(int n) { return n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n); }

bool IsDigit(QChar c) { return c >= QChar('0') && c <= QChar('9'); }

}  // namespace

QStringList SplitTextToLines(const QString& text) {
  QStringList lines = platform::text::SplitLines(text);
  for (QString& line : lines) line = Trim(line);
  return lines;
}

NumberRows ParseNumberRows(const QStringList& lines, TNumMatrix& matrix) {
  NumberRows r;
  TNumArray list{};
  for (const QString& line : lines) {
    if (r.rows == kMaxStatRows) {
      r.clipped = Clipped::Lines;
      break;
    }
    const int row = ++r.rows;
    matrix(row, 0) = 0;
    // ScriptSplitNumberList fails on an empty text, so an empty line is skipped here and stays a
    // row with the count 0 set above.
    if (line.isEmpty()) continue;
    // The list routine takes at most 1000 pieces: a longer line keeps its first 1000.
    QString piece = line;
    const int cut = NthCharPos(line, QChar(','), kMaxStatValues);
    // Something must follow the 1000th comma: a comma that ends the line only closes number 1000,
    // and nothing is lost. The cut leaves that comma out.
    if (cut > 0 && cut < line.size()) {
      piece = line.left(cut - 1);
      if (r.clipped == Clipped::None) r.clipped = Clipped::Numbers;
    }
    ScriptSplitNumberList(piece, QChar(','), list);
    const int n = int(list[0]);
    matrix(row, 0) = n;
    for (int j = 1; j <= n; ++j) matrix(row, j) = list[size_t(j)];
    r.total += n;
  }
  matrix(0, 0) = r.total;
  matrix(0, 1) = r.rows;
  return r;
}

std::optional<NumberStatistics> ComputeNumberStatistics(const TNumMatrix& matrix) {
  NumberStatistics s;
  double squares = 0;
  bool first = true;
  const int rows = int(matrix(0, 1));
  for (int i = 1; i <= rows && i <= kMaxStatRows; ++i) {
    const int n = int(matrix(i, 0));
    for (int j = 1; j <= n && j <= kMaxStatValues; ++j) {
      const double v = matrix(i, j);
      if (first) {
        s.minimum = s.maximum = v;
        first = false;
      }
      s.minimum = std::min(s.minimum, v);
      s.maximum = std::max(s.maximum, v);
      s.sum += v;
      squares += v * v;
      ++s.count;
    }
  }
  // The count is tested before the division below. The squares can overflow while the sum is still
  // finite: a single value of 1e200 is enough to give no result.
  if (s.count == 0 || !std::isfinite(s.sum) || !std::isfinite(squares) ||
      !std::isfinite(s.maximum - s.minimum))
    return std::nullopt;
  // Values 1, 2, 3, 4 give sum 10 and squares 30, so the mean is 2.5, the variance 7.5 - 6.25 =
  // 1.25 and the spread about 1.118.
  s.mean = s.sum / s.count;
  // The mean of the squares less the squared mean: rounding can leave a tiny negative rest
  // where the exact value is 0.
  const double variance = squares / s.count - s.mean * s.mean;
  s.spread = variance > 0 ? std::sqrt(variance) : 0.0;
  return s;
}

QStringList StatisticsLines(const NumberStatistics& s) {
  const QString dashes(60, QChar('-'));
  return {dashes,
          QStringLiteral("Anzahl = ") + QString::number(s.count),
          QStringLiteral("Minimum = ") + StatNumber(s.minimum),
          QStringLiteral("Maximum = ") + StatNumber(s.maximum),
          QStringLiteral("Schwankung = ") + StatNumber(s.maximum - s.minimum),
          QStringLiteral("Summe = ") + StatNumber(s.sum),
          QStringLiteral("Mittelwert = ") + StatNumber(s.mean),
          QStringLiteral("Streuung = ") + StatNumber(s.spread),
          dashes};
}

QString ClippedText(Clipped clipped) {
  switch (clipped) {
    case Clipped::Lines:
      return QStringLiteral(" Nur die ersten 1000 Zeilen werden ausgewertet ! ");
    case Clipped::Numbers:
      return QStringLiteral(" Nur die ersten 1000 Zahlen einer Zeile werden ausgewertet ! ");
    case Clipped::None:
      break;
  }
  return QString();
}

QString InsertNumberStatistics(ScriptText& text, const QString& marked, int endLine) {
  const NumberRows rows = ParseNumberRows(SplitTextToLines(marked), NumMatrix);
  const std::optional<NumberStatistics> s = ComputeNumberStatistics(NumMatrix);
  // The total tells the two causes apart: 0 means no number was stored, anything else that a sum
  // left the finite range. The script text is still unchanged here, but NumMatrix already holds
  // the new rows.
  if (!s) return rows.total == 0 ? NoNumbersText : StatisticsFailedText;
  // This line goes in first so that the clamp below counts it. With 5 lines and endLine 4, it gets
  // index 5, at is 5 too, and the nine lines push it to the end.
  text.InsertLine(text.Count(), QStringLiteral(" "));
  const int at = std::clamp(endLine + 1, 0, text.Count());
  const QStringList lines = StatisticsLines(*s);
  for (int i = 0; i < lines.size(); ++i) text.InsertLine(at + i, lines[i]);
  return ClippedText(rows.clipped);
}

std::vector<HeaderEdit> FindHeaderEdits(const QStringList& lines) {
  std::vector<HeaderEdit> edits;
  for (int i = 0; i < lines.size() && int(edits.size()) < kMaxHeaders; ++i) {
    const QString& line = lines[i];
    int c = 0;
    while (c < line.size() && line[c].unicode() <= 32) ++c;
    if (c + 2 >= line.size() || line.mid(c, 1) != HeaderMark || !IsDigit(line[c + 1]) ||
        !IsDigit(line[c + 2]))
      continue;
    if (line[c + 1] == QChar('0') && line[c + 2] == QChar('0')) break;
    // The new number depends only on the edits so far, not on the old number: #05, #05, #12 become
    // #01, #02, #03.
    edits.push_back({i, c, HeaderMark + TwoDigits(int(edits.size()) + 1)});
  }
  return edits;
}

QString RenumberedText(int count) {
  return QStringLiteral(" ") + QString::number(count) +
         QStringLiteral(" Kopfzeilen neu nummeriert !");
}

QStringList ToTxzLines(const QStringList& lines) {
  QStringList out;
  for (int i = 0; i < lines.size(); ++i) {
    QString t = Trim(lines[i]);
    if (t.isEmpty()) t = QStringLiteral(" ");
    out << QStringLiteral("txz(") + TwoDigits(i) + QChar(',') + t + QChar(')');
  }
  return out;
}

QStringList FromTxzLines(const QStringList& lines) {
  QStringList out;
  for (const QString& line : lines) {
    const QString t = Trim(line);
    if (!t.contains(QStringLiteral("txz"))) {
      out << QStringLiteral(" ");
      continue;
    }
    const qsizetype comma = t.indexOf(QChar(','));
    QString rest = comma < 0 ? t : t.mid(comma + 1);
    // Takes off the closing parenthesis: "txz(03,a,b)" leaves "a,b)" after its first comma and
    // "a,b" here.
    rest.chop(1);
    out << rest;
  }
  return out;
}

QString ConvertTxzText(const QString& marked, TxzDirection direction) {
  QStringList lines = platform::text::SplitLines(marked);
  // Marked lines "a" and "b" therefore give three lines on Add, the last being "txz(02, )".
  lines << QStringLiteral(" ");
  lines = direction == TxzDirection::Add ? ToTxzLines(lines) : FromTxzLines(lines);
  QString out = lines.join(LineBreak);
  if (marked.endsWith(QChar('\n')) || marked.endsWith(QChar('\r'))) out += LineBreak;
  return out;
}

std::optional<QString> TypedSaveName(const QString& answer) {
  const QString name = Trim(answer);
  if (name.isEmpty()) return QString();
  const qsizetype dot = name.indexOf(QChar('.'));
  if (dot < 0) return name + QStringLiteral(".txt");
  // The extension runs from the first dot, so "a.b.txt" yields ".b.txt" and is refused. Lower case
  // serves the comparison only; the name is returned with its typed letters.
  const QString ext = platform::text::LowerCase(name.mid(dot));
  if (ext != QStringLiteral(".txt") && ext != QStringLiteral(".rtf")) return std::nullopt;
  return name;
}

}  // namespace tedit_u
