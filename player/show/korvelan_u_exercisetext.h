#pragma once
// The window-free text logic of text pages and exercises: sections of the info and question
// files, replacing all occurrences of a text, the gap scan of an exercise text with its computed
// values, the grading of answers, the click exercise's arithmetic and the upper-casing of typed
// answers. Positions are 0-based positions of the classic text (a line break counts as two
// characters, CR LF), as platform's rich-edit control counts them.
//
// Info file ("infotext.rtf"): the text of page n (n = page index + 1) starts at the marker "#"
// followed by n written with at least two digits (#01 .. #09, #10, ...) and runs up to the next
// "#"; the marker line belongs to the text. A section that no later "#" closes is empty.
//
// Question file ("asktext.rtf"): question k starts at the first "#k" (found without regard to
// case) and runs up to the first "#k+1", the last question to the end of the file, which holds
// the end marker "#0". Whole-file marks: "~" (functions stay free), "??" (exam mode).
//
// Exercise text (first character): "." answers compared in upper case, "*" computed, "+"
// computed with answers compared as numbers; a digit right after "*" or "+" sets the decimals.
// Gaps are bracket pairs "[" .. "]". In computed texts the inside is a comma list:
//   [X,lo,hi,dec]  a random value for X (an integer lo .. hi - 1, then dec random decimals),
//                  written into the text in place of the pair;
//   [X,formula]    an answer gap: its solution is the formula's value, the pair becomes
//                  "{value}" (and "[value ]" once the scan is done);
//   [formula]      the formula's value written into the text.
// A pair of another shape is no gap: its brackets go and its inside stays.

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace korvelan_u {

// --- sections ---------------------------------------------------------------------------------
struct TextRange {
  int start = 0;   // classic position of the first character
  int length = 0;  // number of classic characters
  friend bool operator==(const TextRange&, const TextRange&) = default;
};
// "#" + the page number with at least two digits.
QString InfoMarker(int pageIndex);
// The range of the page's info section: from its marker up to the character in front of the
// next "#" (searched from two characters after the marker's start); empty when no "#" follows.
// Nothing when the marker is missing.
std::optional<TextRange> InfoSectionRange(const QString& text, int pageIndex);
// The range of question k (a number below 1 counts as 1): from its marker up to the marker of
// k + 1, or to the end. Nothing when the marker is missing.
std::optional<TextRange> QuestionSectionRange(const QString& text, int questionNo);

// The text-size step of an answer: trimmed, read as a sign and its leading digits (0 without
// any); a value outside -6 .. 6 is 0.
int FontSizeStepFrom(const QString& answer);

// --- replacing --------------------------------------------------------------------------------
// The positions of every occurrence of `what` (case-sensitive) in one left-to-right pass that
// goes on behind each hit, so hits never overlap and a replacement that holds the old text is
// never searched again.
QList<int> FindAllOccurrences(const QString& text, const QString& what);
// The text with every such occurrence replaced.
QString ReplaceAllOccurrences(const QString& text, const QString& what, const QString& with);

// --- typed answers ------------------------------------------------------------------------------
// What typing with Caps Lock on gives: a..z and the lower-case letters of cp1252's upper half
// (à .. þ without ÷) in upper case; ß and ÿ stay.
QString CapsLockCase(const QString& text);

// --- the gap scan
// ---------------------------------------------------------------------------------
inline constexpr int MaxGapPairs = 1000;
inline constexpr int MaxAnswerFields = 20;
inline constexpr int ValueWidth = 8;

enum class TextMode { Plain, Computed, CalculatorNumbers };
struct TextModes {
  bool upperCase = false;  // "."
  TextMode mode = TextMode::Plain;
  std::optional<int> decimals;  // the digit after "*" or "+"
};
TextModes ReadTextModes(const QString& text);

// A formula's value and the evaluator's status (0 syntax error, 1 number, 2 with variables,
// 4 added on a mathematical error).
struct FormulaValue {
  double value = 0;
  int status = 0;
};

// What the scan needs from the program: the evaluator, the variable store and the random source.
struct GapScanHost {
  std::function<FormulaValue(const QString& formula)> evaluate;
  // Stores a formula's value into the variable of `letter` (EvalIntoScriptVariable).
  std::function<void(const QString& letter, const QString& formula)> storeVariable;
  // A whole number lo .. hi - 1 (lo when hi <= lo); randomInt(0, 10) is a digit.
  std::function<int(int lo, int hi)> randomInt;
  // A formula of the one-item form that stores nothing failed to evaluate.
  std::function<void()> reportFailure;
};

struct GapScanOptions {
  TextMode mode = TextMode::Plain;
  int valueDecimals = 2;
  // The question's page script is active: two-item values are stored too.
  bool pageScriptActive = false;
  // The question ran its script before the page: one-item values use valueDecimals.
  bool scriptBeforePage = false;
};

// One replacement made by the scan, in the order made (positions in the text as it was then).
struct TextEdit {
  int start = 0;
  int length = 0;
  QString text;
};

struct GapScanResult {
  int pairCount = 0;   // all bracket pairs (c1)
  int answerGaps = 0;  // answer gaps of the two-item form (c2)
  // Per pair, 1-based as the exercise's tables: the inside, its solution text, the value text.
  QStringList innerTexts{QString()};
  QStringList solutionTexts{QString()};
  QStringList valueTexts{QString()};
  // Per answer gap, 1-based: the formula and its value text.
  QStringList formulas{QString()};
  QStringList answerValues{QString()};
  std::vector<TextRange> pairs;  // where each pair stood when it was found
  std::vector<TextEdit> edits;   // computed texts: what the scan replaced, in order
  QString text;                  // the text after the scan (before "{" and "}" are restored)
};
GapScanResult ScanGaps(const QString& text, const GapScanOptions& options, const GapScanHost& host);
// The computed text as shown: "{" becomes "[" and "}" becomes " ]".
QString RestoreComputedBrackets(const QString& text);

// --- grading
// --------------------------------------------------------------------------------------
struct GradeInput {
  TextMode mode = TextMode::Plain;
  bool upperCase = false;
  int valueDecimals = 2;
  int answerCount = 0;
  // 1-based: the plain solutions (GapSolutionText) or the computed formulas (GapFormula).
  QStringList solutions{QString()};
  // The answers of the fields, 0-based; a missing or blank one counts as "?".
  QStringList answers;
};
struct GradeResult {
  int pageCorrect = 0;
  std::array<bool, MaxAnswerFields> ok{};  // per field
  QStringList resultTexts{QString()};      // 1-based, " *" appended when right
  QStringList solutions{QString()};        // 1-based, the solution each answer was held against
  QStringList answerLines;                 // the answers as Memo6 lists them
  QStringList summaryLines;                // the lines Memo6 gets after the answers
};
GradeResult GradeAnswers(const GradeInput& in,
                         const std::function<FormulaValue(const QString&)>& evaluate);
// A value as a computed exercise writes it: fixed-point, trimmed; 0 of status 1 or 2 is "0",
// 0 of status 6 is "ue".
QString ComputedValueText(const FormulaValue& v, int width, int decimals);

// --- click exercise
// ------------------------------------------------------------------------------- The click point
// in picture pixels: round(x / f) + round(c / f), c = 12 when f < 1, else 0.
std::optional<int> ClickPicturePixel(int windowPixel, double fitFactor);
// A rectangle line "left,top,right,bottom": a hit strictly inside; nothing when the line is not
// exactly four integers.
std::optional<bool> ClickHits(const QString& rectangleLine, int x, int y);

// --- protocol
// ------------------------------------------------------------------------------------- "Ergebnis:
// " + the percentage of hits in total (width 10, 2 decimals, trimmed) + " %"; "" when total is not
// above 0.
QString PercentLine(int hits, int total);

}  // namespace korvelan_u
