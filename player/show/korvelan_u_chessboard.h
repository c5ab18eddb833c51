#pragma once
// The chess board of chess shows as plain data: the board entries, field colours and picture
// places, the position texts, the field read-out, the move-list search and the replay of move
// lists. Nothing here knows a window: pictures, the move list box, the side label and the message
// and input boxes are reached through ChessView.
//
// Board entry (ChessBoard.Field[file][rank], file 1..8 = a..h, rank 1..8, index 0 unused):
//   " "      an empty field (emptiness is always tested on the trimmed entry)
//   "PCF"    P piece letter: T rook, S knight, L bishop, D queen, K king, B pawn
//            C colour: W white, S black
//            F the colour of the field the piece was set up on (W light, S dark); it stays with
//            the piece when it moves, so the two rooks and the kings can be told apart
//
// Field pictures (files of the show folder), 65 x 65 pixels:
//   "schach" + P + C + F + ".jpg"   a piece on a field of colour F
//   "schachW.jpg", "schachS.jpg"    an empty light or dark field
//
// Position text ("fschach.txt", "f" + a move file's name, the second demo):
//   #02          marker: "#" and the page number (page index + 1) with at least two digits
//   b8,TS        one piece per line: square (file letter, rank digit), ",", piece and colour
//   h1,TW        letters; blanks around both parts are allowed, empty lines are skipped
//   #0           the next "#" ends the section ("#0" ends the text)
// The marker is searched without regard to case; the section runs from the line after it up to
// the next "#". A section without pieces stands for the start position.
//
// Move list (one line per move number, any header lines before, "0." or a line without Black's
// move at the end):
//   1.  e2-e4   e7-e5        number, ".", White's move, blanks, Black's move
//   3.  Lf1-c4  Dd8-h4+      piece letters D T L S K (none or B for a pawn), from-square, "-" or
//   9.  ...     Sg8-f6       "x" (capture), to-square, a promotion letter D T L S, decorations
//   12. 0-0     0-0-0        from "+!?=:"; castling "0-0" and "0-0-0"; "..." for no White move

#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace korvelan_u {

inline constexpr int kChessFieldSize = 65;
// The click grid on the page picture: field columns start at x = 40, rows at y = 60; column 9
// is the right margin and row 0 the bottom margin.
inline constexpr int kChessGridLeft = 40;
inline constexpr int kChessGridTop = 60;

struct ChessField {
  int file = 0;  // 1..8 = a..h
  int rank = 0;  // 1..8
  friend bool operator==(const ChessField&, const ChessField&) = default;
};

struct ChessBoard {
  std::array<std::array<QString, 9>, 9> Field;  // [file][rank]; index 0 is no field
  ChessBoard();
  QString& At(ChessField f) { return Field[f.file][f.rank]; }
  const QString& At(ChessField f) const { return Field[f.file][f.rank]; }
  friend bool operator==(const ChessBoard&, const ChessBoard&) = default;
};

// Pictures, the move list box and the side label as the chess logic sees them.
class ChessView {
 public:
  virtual ~ChessView() = default;
  // Draws the field picture `name` (a file of the show folder; missing files draw nothing) with
  // its top-left corner at `at` of the page picture, opaquely.
  virtual void PasteField(QPoint at, const QString& name) = 0;
  // The move list box by 0-based line index.
  virtual int MoveLineCount() const = 0;
  virtual QString MoveLine(int index) const = 0;
  virtual void SetMoveLine(int index, const QString& text) = 0;
  virtual void AddMoveLine(const QString& text) = 0;
  virtual void DeleteMoveLine(int index) = 0;
  // The label that names the side to move ("weiß", "schwarz").
  virtual void SetSideToMove(const QString& text) = 0;
  // The replay's wait between White's and Black's move (Esc ends it).
  virtual void Delay(int ms) = 0;
  // A message box; "Weiter mit Schwarz" of the replay beside the [Z] label; an input box (the
  // default when cancelled).
  virtual void Message(const QString& text) = 0;
  virtual void BlackPrompt(const QString& text) = 0;
  virtual QString Input(const QString& title, const QString& prompt, const QString& def) = 0;
  // After every half-move: the field table follows the board when it is shown.
  virtual void BoardChanged() = 0;
};

// --- fields --------------------------------------------------------------------------------------
// "S" (dark) when file + rank is even, else "W": a1 is "S", h1 is "W".
QString ChessFieldColour(ChessField f);
// Top-left corner of the field's picture: ((file + 1) * 65 - 90, 511 - (rank - 1) * 65), so a8 is
// at (40, 56) and h1 at (495, 511).
QPoint ChessFieldXY(ChessField f);
// "schachW.jpg" or "schachS.jpg" after the field's colour.
QString EmptyFieldPicture(ChessField f);
// The picture of `entry` drawn on a field of colour `fieldColour`: "schach" + the entry without
// its last letter + the colour + ".jpg" (an empty entry gives the empty-field picture).
QString PiecePicture(const QString& entry, const QString& fieldColour);
bool IsEmptyEntry(const QString& entry);
// Letter i (0-based) of an entry, or a null character when it has none.
QChar EntryLetter(const QString& entry, int i);
// 1..8 for "a".."h", else 0.
int FileLetterToIndex(QChar c);
QString RemoveChar(const QString& text, QChar c);
// "e4" for file 5, rank 4.
QString FieldName(ChessField f);

// Every entry " ".
void ClearChessBoard(ChessBoard& board);
// The start position on an empty board: rank 1 T S L D K L S T with "W", rank 2 pawns "W",
// rank 7 pawns "S", rank 8 as rank 1 with "S", each followed by its field's colour.
void SetChessStartPosition(ChessBoard& board);
// Pastes the picture of every field (empty fields with their empty-field picture).
void DrawChessBoard(const ChessBoard& board, ChessView& view);

// --- positions -----------------------------------------------------------------------------------
// "#" + the page number (page index + 1), with a leading zero below 10: "#02" on the second page.
QString PositionMarker(int pageIndex);

enum class PositionResult { NoSection, StartPosition, Pieces, BadLine };
struct PositionSection {
  PositionResult result = PositionResult::NoSection;
  QStringList lines;  // the section without its marker line (kept for saving the game)
  std::vector<std::pair<ChessField, QString>> pieces;  // square and entry (with field colour)
  QString message;                                     // the reading error of a bad line
};
// Reads the section of page `pageIndex` from a position text. A line without "," gives
// "Abbruch: Schachfiguren-Lesefehler 1!", a square whose file is not a..h "...X!", whose rank is
// not 1..8 "...Y!".
PositionSection ReadPositionSection(const QString& text, int pageIndex);
// Stores the pieces of a section read (Pieces: each entry and its picture pasted; StartPosition:
// the start position's entries without pictures, and `startPositionUsed` set); other results
// change nothing.
void ApplyPositionSection(ChessBoard& board, const PositionSection& section, ChessView& view,
                          bool& startPositionUsed);
// LoadChessPosition on plain data: NoSection and BadLine leave the board as it is (a bad line
// shows its message); StartPosition sets the start position's entries (no pictures) and sets
// `startPositionUsed`; Pieces stores each piece and pastes its picture. Returns the section read.
PositionSection LoadChessPosition(ChessBoard& board, const QString& text, int pageIndex,
                                  ChessView& view, bool& startPositionUsed);
// A position file holding one section: "#02", the lines, "#0" (cp1252 text, CR LF).
QStringList BuildPositionFile(const QStringList& sectionLines);

// --- field read-out and field table --------------------------------------------------------------
// The field of a click on the page picture: column (x - 40) div 65 + 1, row 8 - (y - 60) div 65.
// Clicks left of or above the grid, beyond the right margin (column 9) or below the bottom margin
// (row 0) give nothing.
struct ChessGridCell {
  int column = 0;  // 1..9
  int row = 0;     // 0..8
};
std::optional<ChessGridCell> ChessGridCellAt(int x, int y);
// ShowChessFieldInfo's text for a right click at (x, y); nothing outside the grid.
std::optional<QString> ChessFieldInfo(const ChessBoard& board, int x, int y);
// Cell (column c, row r) of the field table: the first two letters of the entry of
// (file c, rank 9 - r), "*" appended on the last target field.
QString ChessGridText(const ChessBoard& board, int column, int row, ChessField lastTarget);

// The toolbar of a chess show: the captions and hints of [~] (Label9), [?] (Label23), [V]
// (Label7), [M] (Label27), [W] (Label8) and [Z] (Label28). An empty caption leaves the label's
// caption as it is.
struct ChessLabelHint {
  QString label;  // the label's name
  QString caption;
  QString hint;
};
std::vector<ChessLabelHint> ChessLabelHints(bool modesSwitchable, bool recordMode);

// --- move list -----------------------------------------------------------------------------------
// Index of the line of move `number`: the first line that, trimmed and without leading ">" marks,
// starts with the number and "."; -1 when there is none.
int FindMoveLine(const QStringList& lines, int number);
// 0-based character position inside line `index` where its number starts (after blanks and ">").
int MoveNumberColumn(const QString& line);
// The text of a move list up to "X-Fig" (the capture lines), for saving.
QString MoveListWithoutCaptures(const QString& text);

// --- replay --------------------------------------------------------------------------------------
struct ChessLastMove {
  QString entry;         // the piece the side moved last
  ChessField field;      // its target field
  QPoint at;             // the target's picture position
  QString emptyPicture;  // the target field's empty-field picture
};

struct ChessReplayState {
  int ChessMoveNumber = 0;
  bool ChessGameOver = false;
  QString CapturedWhite, CapturedBlack;  // piece letters, each followed by ","
  // Index of the line "X-Figuren weiß:" made by StartCaptureLists for this game; -1 when none.
  int CaptureListLine = -1;
  ChessLastMove LastWhiteMove, LastBlackMove;
  ChessField LastTarget;  // marked in the field table
};

inline const QString kWhiteCapturesHeader = QStringLiteral("X-Figuren weiß:");
inline const QString kBlackCapturesHeader = QStringLiteral("X-Figuren schwarz:");

// Appends " ", "X-Figuren weiß:", " ", " ", "X-Figuren schwarz:", " " to the move list and
// keeps the index of the first header.
void StartCaptureLists(ChessReplayState& replay, ChessView& view);
// Plays one move-list line on the board (no rules are checked), waiting `delayMs` between
// White's and Black's move.
void ReplayNextChessMove(ChessBoard& board, ChessReplayState& replay, ChessView& view,
                         const QString& line, int delayMs);

}  // namespace korvelan_u
