// The window-free text logic of text pages and exercises: sections, replacing, the gap scan,
// grading, the click exercise's arithmetic.
#include "player/show/korvelan_u_exercisetext.h"

#include "platform/text.h"
#include "player/show/korvelan_u_pagedata.h"

#include <algorithm>

namespace korvelan_u {

using platform::text::FormatFixed;
using platform::text::Trim;
using platform::text::UpperCase;

// Page indexes count from 0 and markers from 1, with a leading zero below ten: index 0 gives
// "#01", index 9 gives "#10".
QString InfoMarker(int pageIndex) {
  const int n = pageIndex + 1;
  return QStringLiteral("#") + (n < 10 ? QStringLiteral("0") : QString()) + QString::number(n);
}

// The range begins at the marker itself and ends before the next "#" of whatever kind. In "#01
// ab\n#02" the next "#" is at 7, so the length is 6 and the line break stays out. A section with
// no "#" behind it comes back with length 0, which differs from nullopt for a missing marker.
std::optional<TextRange> InfoSectionRange(const QString& text, int pageIndex) {
  const qsizetype start = text.indexOf(InfoMarker(pageIndex));
  if (start < 0) return std::nullopt;
  // Starting two characters on keeps the search from finding the marker's own "#".
  const qsizetype next = text.indexOf(QChar('#'), start + 2);
  if (next < 0) return TextRange{static_cast<int>(start), 0};
  // The character in front of the next "#" (the end of the line break) is not copied.
  return TextRange{static_cast<int>(start), static_cast<int>(next - 1 - start)};
}

// Numbers below 1 are read as 1. The section ends only at the marker of the following number, so
// other "#" signs belong to it; without that marker it runs to the end of the text.
std::optional<TextRange> QuestionSectionRange(const QString& text, int questionNo) {
  const int k = std::max(1, questionNo);
  const QString marker = QStringLiteral("#") + QString::number(k);
  const qsizetype start = text.indexOf(marker, 0, Qt::CaseInsensitive);
  if (start < 0) return std::nullopt;
  const qsizetype next = text.indexOf(QStringLiteral("#") + QString::number(k + 1),
                                      start + marker.size(), Qt::CaseInsensitive);
  const qsizetype end = next < 0 ? text.size() : next;
  return TextRange{static_cast<int>(start), static_cast<int>(end - start)};
}

// Reads an optional sign and leading digits and ignores what follows them: "+3" gives 3, "-2x"
// gives -2. Text without digits gives 0, and so does a size above 6.
int FontSizeStepFrom(const QString& answer) {
  const QString a = Trim(answer);
  int sign = 1;
  qsizetype i = 0;
  if (i < a.size() && (a[i] == QChar('+') || a[i] == QChar('-'))) {
    if (a[i] == QChar('-')) sign = -1;
    ++i;
  }
  int v = 0;
  for (; i < a.size() && a[i] >= QChar('0') && a[i] <= QChar('9'); ++i) {
    v = v * 10 + (a[i].unicode() - u'0');
    // Leaving here also keeps v from overflowing on a long run of digits.
    if (v > 6) return 0;  // out of range however it goes on
  }
  return sign * v;
}

QList<int> FindAllOccurrences(const QString& text, const QString& what) {
  QList<int> hits;
  // An empty search text would match without moving forward, and the loop would never end.
  if (what.isEmpty()) return hits;
  qsizetype from = 0;
  while (true) {
    const qsizetype at = text.indexOf(what, from);
    if (at < 0) break;
    hits.append(static_cast<int>(at));
    // Continuing behind the hit keeps hits from overlapping: "aa" in "aaa" is found once, at 0.
    // ReplaceAllOccurrences relies on this when it copies the text between hits.
    from = at + what.size();
  }
  return hits;
}

// Positions refer to the unchanged input and the result is built separately, so inserted text is
// not searched again. An empty search text returns the input as it is.
QString ReplaceAllOccurrences(const QString& text, const QString& what, const QString& with) {
  const QList<int> hits = FindAllOccurrences(text, what);
  QString out;
  qsizetype last = 0;
  for (int at : hits) {
    out += text.mid(last, at - last);
    out += with;
    last = at + what.size();
  }
  out += text.mid(last);
  return out;
}

QString CapsLockCase(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    // Lower and upper case lie 0x20 apart in ASCII and in this Latin-1 range. 0xF7 is the division
    // sign and has no capital; 0xDF and 0xFF lie outside the range and stay as they are.
    if ((u >= u'a' && u <= u'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) c = QChar(u - 0x20);
  }
  return out;
}

// Only the first character selects a mode, so upper case and a computed mode exclude each other.
// One digit behind "*" or "+" sets the decimals: "*2" is Computed with 2.
TextModes ReadTextModes(const QString& text) {
  TextModes m;
  if (text.isEmpty()) return m;
  const QChar first = text[0];
  m.upperCase = first == QChar('.');
  if (first == QChar('*')) m.mode = TextMode::Computed;
  if (first == QChar('+')) m.mode = TextMode::CalculatorNumbers;
  if (m.mode != TextMode::Plain && text.size() > 1 && text[1] >= QChar('0') &&
      text[1] <= QChar('9'))
    m.decimals = text[1].unicode() - u'0';
  return m;
}

namespace {

bool ValidStatus(int status) { return status >= 1 && status <= 3; }

QString FirstLetter(const QString& name) { return UpperCase(name).left(1); }

// A formula that is one letter and nothing else.
bool IsSingleLetter(const QString& formula) {
  const QString f = Trim(formula);
  return f.size() == 1 &&
         ((f[0] >= QChar('A') && f[0] <= QChar('Z')) || (f[0] >= QChar('a') && f[0] <= QChar('z')));
}

// The decimals of a random value: none below 1, at most what a double carries.
constexpr int kMaxRandomDecimals = 14;

// Carries one scan's state from pair to pair. It holds references, so the options, host and result
// must outlive it.
struct ScanState {
  const GapScanOptions& options;
  const GapScanHost& host;
  GapScanResult& r;
  int lastFourItemDecimals = 0;
};

// The replacement of one computed pair; the inside itself when the pair is no gap.
QString ComputedReplacement(ScanState& s, const QString& inner, int pairNo) {
  ParamList items;
  SplitParamList(inner, items);
  const int count = items[0].toInt();
  GapScanResult& r = s.r;
  if (count == 4) {
    const auto lo = platform::text::TextToInt(items[2]);
    const auto hi = platform::text::TextToInt(items[3]);
    const auto dec = platform::text::TextToInt(items[4]);
    // Returning before anything is stored leaves the pair as ordinary text, with the entries
    // ScanGaps gave it.
    if (!lo || !hi || !dec) return inner;
    const int decimals = std::clamp(*dec, 0, kMaxRandomDecimals);
    QString value = QString::number(s.host.randomInt(*lo, *hi));
    if (decimals > 0) {
      value += QChar('.');
      // The fraction is drawn digit by digit and appended as text, so trailing zeros survive.
      for (int i = 0; i < decimals; ++i) value += QString::number(s.host.randomInt(0, 10));
    }
    // Later one-item pairs take over this number of decimals unless a script ran before the page.
    s.lastFourItemDecimals = decimals;
    r.solutionTexts[pairNo] = UpperCase(items[1]);
    r.valueTexts[pairNo] = value;
    s.host.storeVariable(FirstLetter(items[1]), value);
    return value;
  }
  if (count == 2) {
    const QString formula = items[2];
    // The formula is evaluated before its variable is stored, so it still sees the variable's
    // earlier value.
    const FormulaValue v = s.host.evaluate(formula);
    const QString value = Trim(FormatFixed(v.value, ValueWidth, s.options.valueDecimals));
    ++r.answerGaps;
    r.formulas.append(formula);
    r.answerValues.append(value);
    r.solutionTexts[pairNo] = UpperCase(items[1]);
    r.valueTexts[pairNo] = value;
    if (s.options.pageScriptActive) s.host.storeVariable(FirstLetter(items[1]), formula);
    // Braces mark the answer gap because the scan resumes at this very place and would take a
    // square bracket for a new pair. RestoreComputedBrackets turns them back later.
    return QStringLiteral("{") + value + QStringLiteral("}");
  }
  if (count == 1) {
    const QString formula = items[1];
    const FormulaValue v = s.host.evaluate(formula);
    const int decimals =
        s.options.scriptBeforePage ? s.options.valueDecimals : s.lastFourItemDecimals;
    const QString value = Trim(FormatFixed(v.value, 0, decimals));
    r.solutionTexts[pairNo] = UpperCase(formula);
    r.valueTexts[pairNo] = value;
    // Only a formula that names a variable stores into it; [A+B] must not change A.
    if (IsSingleLetter(formula))
      s.host.storeVariable(FirstLetter(formula), formula);
    else if (!ValidStatus(v.status) && s.host.reportFailure)
      s.host.reportFailure();
    return value;
  }
  return inner;
}

}  // namespace

// Works on a copy of the text and replaces pairs from left to right. "[a[b]]" first becomes "a[b]"
// and then "ab", which counts as two pairs. Recorded positions refer to the text as it stood at
// that step, so the edits must be replayed in order.
GapScanResult ScanGaps(const QString& text, const GapScanOptions& options,
                       const GapScanHost& host) {
  GapScanResult r;
  r.text = text;
  ScanState s{options, host, r};
  qsizetype from = 0;
  while (r.pairCount < MaxGapPairs) {
    const qsizetype open = r.text.indexOf(QChar('['), from);
    if (open < 0) break;
    // The closing bracket is looked for behind the opening one: a "]" in front of it is text.
    const qsizetype close = r.text.indexOf(QChar(']'), open + 1);
    if (close < 0) break;
    ++r.pairCount;
    const int length = static_cast<int>(close - open + 1);
    const QString inner = r.text.mid(open + 1, close - open - 1);
    r.pairs.push_back({static_cast<int>(open), length});
    r.innerTexts.append(inner);
    // These entries must exist before ComputedReplacement runs, since it overwrites them by pair
    // number.
    r.solutionTexts.append(inner);
    r.valueTexts.append(QString());
    const QString replacement =
        options.mode == TextMode::Plain ? inner : ComputedReplacement(s, inner, r.pairCount);
    r.edits.push_back({static_cast<int>(open), length, replacement});
    r.text.replace(open, length, replacement);
    // Every pass removes one "]", so the scan ends; it goes on where the replacement starts,
    // which finds a "[" that the inside held.
    from = open;
  }
  return r;
}

QString RestoreComputedBrackets(const QString& text) {
  return ReplaceAllOccurrences(
      ReplaceAllOccurrences(text, QStringLiteral("{"), QStringLiteral("[")), QStringLiteral("}"),
      QStringLiteral(" ]"));
}

QString ComputedValueText(const FormulaValue& v, int width, int decimals) {
  // Zero is settled before formatting, so it reads "0" whatever the decimals; NumberAnswerText
  // does the same, so both sides can match as text.
  if (v.value == 0 && (v.status == 1 || v.status == 2)) return QStringLiteral("0");
  if (v.value == 0 && v.status == 6) return QStringLiteral("ue");
  return Trim(FormatFixed(v.value, width, decimals));
}

namespace {

// A "+" answer as it is compared: read as a number (or its value as a formula) and written as
// the solutions are.
QString NumberAnswerText(const QString& a, int width, int decimals,
                         const std::function<FormulaValue(const QString&)>& evaluate) {
  // A plain number takes precedence over the formula's value, and both get the solution's format,
  // so "2.5" equals a formula worth 2.5. Text that is neither is compared unchanged.
  const FormulaValue v = evaluate(a);
  if (v.value == 0 && (v.status == 1 || v.status == 2)) return QStringLiteral("0");
  if (v.value == 0 && v.status == 0) return QStringLiteral("ue");
  std::optional<double> number = platform::text::TextToNumber(a);
  if (!number && ValidStatus(v.status)) number = v.value;
  return number ? Trim(FormatFixed(*number, width, decimals)) : a;
}

}  // namespace

// Compares answers with solutions as text, so both sides must be formatted with the same width and
// decimals. Answers count from 0, while solutions and result texts count from 1.
GradeResult GradeAnswers(const GradeInput& in,
                         const std::function<FormulaValue(const QString&)>& evaluate) {
  GradeResult g;
  const int n = std::max(0, in.answerCount);
  for (int i = 1; i <= n; ++i) {
    QString a = i <= MaxAnswerFields && i <= in.answers.size() ? in.answers[i - 1] : QString();
    // A blank answer becomes "?", so in plain mode it cannot match an empty solution.
    if (Trim(a).isEmpty()) a = QStringLiteral("?");
    g.answerLines.append(a);
  }
  const int w = ValueWidth + in.valueDecimals;
  const bool computed = in.mode != TextMode::Plain;
  for (int i = 1; i <= n; ++i) {
    const QString given = i < in.solutions.size() ? in.solutions[i] : QString();
    QString solution;
    if (computed)
      solution = ComputedValueText(evaluate(given), w, in.valueDecimals);
    else
      solution = Trim(given);
    g.solutions.append(solution);
    g.resultTexts.append(solution);
  }
  for (int i = 1; i <= n; ++i) {
    QString a = Trim(g.answerLines[i - 1]);
    QString solution = g.solutions[i];
    if (computed) {
      // Only a leading sign goes: "1E+3" keeps its first character.
      if (a.startsWith(QChar('+'))) a.remove(0, 1);
      if (in.mode == TextMode::CalculatorNumbers)
        a = Trim(NumberAnswerText(a, w, in.valueDecimals, evaluate));
    } else if (in.upperCase) {
      a = UpperCase(a);
      solution = UpperCase(solution);
    }
    // Answers past the twenty fields count wrong.
    if (i > MaxAnswerFields || a != solution) continue;
    ++g.pageCorrect;
    // The mark goes only into the result text; the solution list stays unmarked.
    g.resultTexts[i] += QStringLiteral(" *");
    g.ok[i - 1] = true;
  }
  const QString rule = QStringLiteral("-------------------");
  g.summaryLines << rule
                 << QStringLiteral("=> ") + QString::number(g.pageCorrect) +
                        QStringLiteral(" von ") + QString::number(n)
                 << rule;
  for (int i = 1; i <= n; ++i) g.summaryLines << QStringLiteral("> ") + g.resultTexts[i];
  return g;
}

std::optional<int> ClickPicturePixel(int windowPixel, double fitFactor) {
  // Written as a negation so that NaN is turned away along with zero and negative factors.
  if (!(fitFactor > 0)) return std::nullopt;
  // The 12 is in window pixels and is scaled like the click: pixel 100 at factor 0.5 gives 200 +
  // 24 = 224. At factor 1 or more it drops out.
  const double c = fitFactor < 1 ? 12 : 0;
  const auto a = platform::text::RoundToInt(windowPixel / fitFactor);
  const auto b = platform::text::RoundToInt(c / fitFactor);
  if (!a || !b) return std::nullopt;
  return *a + *b;
}

// Gives nullopt unless the line holds exactly four numbers: left, top, right, bottom. The borders
// do not count as hits: with left 10, x = 10 misses and x = 11 can hit.
std::optional<bool> ClickHits(const QString& rectangleLine, int x, int y) {
  IntList items;
  SplitIntList(rectangleLine, items);
  if (items[0] != 4) return std::nullopt;
  return items[1] < x && x < items[3] && items[2] < y && y < items[4];
}

// Without a total there is no line, which also avoids dividing by zero. 100.0 forces
// floating-point division: 1 of 3 gives 33.33.
QString PercentLine(int hits, int total) {
  if (total <= 0) return QString();
  return QStringLiteral("Ergebnis: ") + Trim(FormatFixed(100.0 * hits / total, 10, 2)) +
         QStringLiteral(" %");
}

}  // namespace korvelan_u
