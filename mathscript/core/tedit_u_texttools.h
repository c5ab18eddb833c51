#pragma once
// The editor's text tools that need no window: the statistics of marked numbers, the walk over
// numbered headers, the txz conversion of marked lines, the rules for a typed file name and the
// editor's file state. The editor window (mathscript/tedit_u_tools.h) applies them to its text.
//
// Statistics row store (NumMatrix, 1001 x 1001 doubles, element k at row k / 1001, column
// k mod 1001):
//   element 0          the total count of numbers
//   element 1          the number of rows
//   row i (1..1000)    column 0 the count of numbers of marked line i, columns 1..count its values
// A marked line with an item that is no number counts with no numbers; at most 1000 rows of at
// most 1000 values are stored, the rest is left out (Clipped says so).

#include "mathscript/core/tedit_u_equations.h"
#include "mathscript/core/tedit_u_scripttext.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tedit_u {

inline const QString HeaderMark = QStringLiteral("#");
inline const QString ParaMark = QString(QChar(0xB6));
inline const QString LineBreak = QStringLiteral("\r\n");
inline const QString PageMark = ParaMark + LineBreak;

inline constexpr int kMaxStatRows = 1000;
inline constexpr int kMaxStatValues = 1000;
inline constexpr int kMaxHeaders = 99;

// The file state of the editor text.
struct EditorFileState {
  QString CurrentFileName;
  // Lower-case extension with the dot (".txt").
  QString CurrentFileExt;
  // An open or save dialog has succeeded once.
  bool FileDialogUsed = false;
};
inline EditorFileState EditorFile;

// --- number statistics ----------------------------------------------------------------------

// The text cut at its line breaks (a final break starts no new line) into trimmed lines.
QStringList SplitTextToLines(const QString& text);

enum class Clipped { None, Lines, Numbers };

struct NumberRows {
  int total = 0;  // numbers stored
  int rows = 0;   // rows stored
  Clipped clipped = Clipped::None;
};

// Stores the numbers of the lines in the row store (layout above).
NumberRows ParseNumberRows(const QStringList& lines, TNumMatrix& matrix);

struct NumberStatistics {
  int count = 0;
  double minimum = 0;
  double maximum = 0;
  double sum = 0;
  double mean = 0;
  double spread = 0;  // standard deviation of the values (divided by the count)
};

// Count, extremes, sum, mean and spread of the row store. Minimum and maximum start from the
// first value read; a variance that rounding makes slightly negative counts as 0. Nothing when
// the store holds no number or a sum leaves the double range.
std::optional<NumberStatistics> ComputeNumberStatistics(const TNumMatrix& matrix);

// The nine lines the editor inserts below the marked numbers: 60 dashes, the seven values
// ("Anzahl = 4", "Minimum = 1.00", ...; width 10, 2 decimals, trimmed) and 60 dashes.
QStringList StatisticsLines(const NumberStatistics& s);

// The messages of the statistics.
inline const QString NoNumberRangeText = QStringLiteral("Kein Zahlenbereich markiert ! ");
inline const QString NoNumbersText = QStringLiteral(" Keine Zahlen im markierten Bereich ! ");
inline const QString StatisticsFailedText =
    QStringLiteral(" Statistik: Zahlen außerhalb des Rechenbereichs ! ");
QString ClippedText(Clipped clipped);

// The whole statistics on a script text: the marked text and the line of the selection's end.
// Appends a line holding one blank at the end of the text and inserts the nine lines after line
// endLine. Returns the message to show ("" when none; a clipped store shows its message and
// still inserts its lines).
QString InsertNumberStatistics(ScriptText& text, const QString& marked, int endLine);

// --- numbered headers -----------------------------------------------------------------------

// A header is a line whose text after its leading codes 0..32 starts with "#" and two digits.
struct HeaderEdit {
  int line = 0;
  int column = 0;       // 0-based position of the "#" in the line
  QString replacement;  // "#" + the ordinal number in two digits
};

// The walk from the first line: headers until one numbered "00" (which stops it) or the 99th.
std::vector<HeaderEdit> FindHeaderEdits(const QStringList& lines);

inline const QString RenumberQuestionText =
    QStringLiteral(" Kopfzeilen #NN neu nummerieren ?      ");
// " " + count + " Kopfzeilen neu nummeriert !"
QString RenumberedText(int count);

// --- txz conversion -------------------------------------------------------------------------

// Line i becomes "txz(" + i in at least two digits + "," + its trimmed text (one blank when
// empty) + ")".
QStringList ToTxzLines(const QStringList& lines);
// A line whose trimmed text contains "txz" becomes that text after its first ",", less the last
// character; any other line one blank.
QStringList FromTxzLines(const QStringList& lines);

enum class TxzDirection { Add, Remove };
// The replacement of a marked text: its lines (a final break starts no new line) with a line
// holding one blank added, converted, joined by CR LF; a final line break of the marked text
// stays behind the last line.
QString ConvertTxzText(const QString& marked, TxzDirection direction);

// --- typed file names -----------------------------------------------------------------------

inline const QString InvalidFileNameText = QStringLiteral("Ungültiger Dateiname!");
// The name to save under for a typed answer: "" for an empty one (nothing happens), nothing for
// a name whose part from its first "." is neither ".txt" nor ".rtf" (either case), the answer
// with ".txt" added when it has no ".".
std::optional<QString> TypedSaveName(const QString& answer);

}  // namespace tedit_u
