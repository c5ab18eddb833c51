/*
 * Keeps a chess board as text entries and turns it into picture pastes, read-out texts and
 * replayed games. A position text is parsed completely into a PositionSection before the board is
 * touched, so a bad line changes no field. In a replay, ReplayNextChessMove splits a line into
 * number and half-moves, CleanMovePart strips them and ReplayHalfMove moves the entries.
 * ChessReplayState carries captured letters and both sides' last moves from call to call, so the
 * lines of a game must come in order on the same board. StartCaptureLists must run first if
 * captures are to show in the move list.
 */
#include "player/show/korvelan_u_chessboard.h"

#include "platform/text.h"

namespace korvelan_u {

using platform::text::Copy;
using platform::text::Trim;

namespace {

const QString kBlank = QStringLiteral(" ");

bool IsFileLetter(QChar c) { return c >= QChar('a') && c <= QChar('h'); }
bool IsRankDigit(QChar c) { return c >= QChar('1') && c <= QChar('8'); }

}  // namespace

ChessBoard::ChessBoard() {
  for (auto& file : Field) file.fill(kBlank);
}

QString ChessFieldColour(ChessField f) {
  return (f.file + f.rank) % 2 == 0 ? QStringLiteral("S") : QStringLiteral("W");
}

// y falls by 65 with each rank because rank 8 is at the top of the page picture. Field e4, for
// example, gives x = 6 * 65 - 90 = 300 and y = 511 - 3 * 65 = 316.
QPoint ChessFieldXY(ChessField f) {
  return QPoint((f.file + 1) * kChessFieldSize - 90, 511 - (f.rank - 1) * kChessFieldSize);
}

QString EmptyFieldPicture(ChessField f) {
  return QStringLiteral("schach") + ChessFieldColour(f) + QStringLiteral(".jpg");
}

// The last letter of an entry tells where the piece was set up, not where it stands now, so it is
// replaced by the colour of the field drawn on: "TWS" on a light field loses its S and gives
// "schachTWW.jpg".
QString PiecePicture(const QString& entry, const QString& fieldColour) {
  const QString body = IsEmptyEntry(entry) ? QString() : entry.left(entry.size() - 1);
  return QStringLiteral("schach") + body + fieldColour + QStringLiteral(".jpg");
}

bool IsEmptyEntry(const QString& entry) { return Trim(entry).isEmpty(); }

QChar EntryLetter(const QString& entry, int i) {
  return i >= 0 && i < entry.size() ? entry.at(i) : QChar();
}

int FileLetterToIndex(QChar c) { return IsFileLetter(c) ? c.unicode() - 'a' + 1 : 0; }

QString RemoveChar(const QString& text, QChar c) {
  QString out = text;
  out.remove(c);
  return out;
}

QString FieldName(ChessField f) {
  return QString(QChar('a' + f.file - 1)) + QString::number(f.rank);
}

void ClearChessBoard(ChessBoard& board) { board = ChessBoard(); }

// Writes only ranks 1, 2, 7 and 8 and leaves the four between as they are, so the board must be
// cleared before if pieces may stand there. No picture is pasted.
void SetChessStartPosition(ChessBoard& board) {
  static const char kBackRank[] = "TSLDKLST";
  for (int file = 1; file <= 8; ++file) {
    const QString piece = QString(QChar(kBackRank[file - 1]));
    const struct {
      int rank;
      QString code;
    } rows[] = {
        {1, piece + "W"}, {2, QStringLiteral("BW")}, {7, QStringLiteral("BS")}, {8, piece + "S"}};
    for (const auto& r : rows) {
      const ChessField f{file, r.rank};
      board.At(f) = r.code + ChessFieldColour(f);
    }
  }
}

void DrawChessBoard(const ChessBoard& board, ChessView& view) {
  for (int file = 1; file <= 8; ++file)
    for (int rank = 1; rank <= 8; ++rank) {
      const ChessField f{file, rank};
      view.PasteField(ChessFieldXY(f), PiecePicture(board.At(f), ChessFieldColour(f)));
    }
}

// --- positions -----------------------------------------------------------------------------------

QString PositionMarker(int pageIndex) {
  const int n = pageIndex + 1;
  return QStringLiteral("#") + (n < 10 ? QStringLiteral("0") : QString()) + QString::number(n);
}

PositionSection ReadPositionSection(const QString& text, int pageIndex) {
  using platform::text::LowerCase;
  using platform::text::Pos;
  PositionSection out;
  const int p = Pos(LowerCase(PositionMarker(pageIndex)), LowerCase(text));
  if (p == 0) return out;
  // The section ends before the next "#", searched from the second character after the marker's
  // "#"; without one it is empty (as in every section file of a show).
  const int next = platform::text::PosFrom(QStringLiteral("#"), text, p + 2);
  QStringList lines = platform::text::SplitLines(next > 0 ? Copy(text, p, next - p) : QString());
  if (!lines.isEmpty()) lines.removeFirst();
  out.lines = lines;
  if (Trim(lines.join(QString())).isEmpty()) {
    out.result = PositionResult::StartPosition;
    return out;
  }
  for (const QString& raw : lines) {
    const QString line = Trim(raw);
    if (line.isEmpty()) continue;
    const int comma = line.indexOf(QChar(','));
    // Ends the reading at the first bad line. Pieces collected from earlier lines are dropped, so
    // a BadLine result never holds half a position.
    auto fail = [&out](const char* which) {
      out.result = PositionResult::BadLine;
      out.message = QStringLiteral("Abbruch: Schachfiguren-Lesefehler ") + which + "!";
      out.pieces.clear();
      return out;
    };
    if (comma < 0) return fail("1");
    const QString square = Trim(line.left(comma));
    const int file = FileLetterToIndex(EntryLetter(square, 0));
    if (file == 0) return fail("X");
    const QChar rankChar = EntryLetter(square, 1);
    if (!IsRankDigit(rankChar)) return fail("Y");
    const ChessField f{file, rankChar.unicode() - '0'};
    // The entry gets its third letter here: "b8,TS" gives file 2 and rank 8, the sum 10 is even,
    // so "TSS" is stored; "h1,TW" has the sum 9 and gives "TWW".
    out.pieces.emplace_back(f, Trim(line.mid(comma + 1)) + ChessFieldColour(f));
  }
  out.result = PositionResult::Pieces;
  return out;
}

// Pieces are laid over whatever the board holds. Fields the section does not name keep their entry
// and picture, so a caller that wants these pieces alone clears the board first.
void ApplyPositionSection(ChessBoard& board, const PositionSection& section, ChessView& view,
                          bool& startPositionUsed) {
  switch (section.result) {
    case PositionResult::NoSection:
    case PositionResult::BadLine:
      break;
    case PositionResult::StartPosition:
      SetChessStartPosition(board);
      startPositionUsed = true;
      break;
    case PositionResult::Pieces:
      for (const auto& [field, entry] : section.pieces) {
        board.At(field) = entry;
        // The entry serves as picture name unchanged because ReadPositionSection ended it with the
        // colour of this very field; PiecePicture would build the same name.
        view.PasteField(ChessFieldXY(field), QStringLiteral("schach") + entry + ".jpg");
      }
      break;
  }
}

PositionSection LoadChessPosition(ChessBoard& board, const QString& text, int pageIndex,
                                  ChessView& view, bool& startPositionUsed) {
  PositionSection section = ReadPositionSection(text, pageIndex);
  if (section.result == PositionResult::BadLine) view.Message(section.message);
  ApplyPositionSection(board, section, view, startPositionUsed);
  return section;
}

// With modesSwitchable set and recordMode off, Label7, Label8 and Label28 are listed twice with
// different hints. A caller that applies the list in order ends with the later entries.
std::vector<ChessLabelHint> ChessLabelHints(bool modesSwitchable, bool recordMode) {
  std::vector<ChessLabelHint> out;
  if (modesSwitchable)
    out = {{"Label9", "[P]", QStringLiteral("Demo-Schachpartie")},
           {"Label23", "", QStringLiteral("Programm-Modus wählen")},
           {"Label7", "[S]", QStringLiteral("Schachzüge speichern")},
           {"Label27", "[O]", QStringLiteral("Schachzüge laden")},
           {"Label8", "", QStringLiteral("Schacheditor initialisieren")},
           {"Label28", "", QStringLiteral("Schachzüge korrigieren")}};
  if (!recordMode) {
    out.push_back({"Label7", "[V]", QStringLiteral("Verzögerung")});
    out.push_back({"Label8", "", QStringLiteral("Schachspiel")});
    out.push_back({"Label28", "", QStringLiteral("Schachzug")});
  }
  if (!modesSwitchable) out.push_back({"Label23", "", QStringLiteral("Hilfstext")});
  return out;
}

QStringList BuildPositionFile(const QStringList& sectionLines) {
  QStringList out{QStringLiteral("#02")};
  out += sectionLines;
  // ReadPositionSection takes text only up to a following "#"; without this closing line the saved
  // pieces would read back as the start position.
  out << QStringLiteral("#0");
  return out;
}

// --- field read-out and field table --------------------------------------------------------------

std::optional<ChessGridCell> ChessGridCellAt(int x, int y) {
  // Needed before the division, which rounds towards zero: x = 39 would give -1 / 65 = 0 and land
  // in column 1.
  if (x < kChessGridLeft || y < kChessGridTop) return std::nullopt;
  // Columns count from the left, rows from the bottom: (300, 400) gives 260 / 65 + 1 = 5 and 8 -
  // 340 / 65 = 3, field e3. Column 9 runs to x = 624, row 0 to y = 644.
  const ChessGridCell cell{(x - kChessGridLeft) / kChessFieldSize + 1,
                           8 - (y - kChessGridTop) / kChessFieldSize};
  if (cell.column > 9 || cell.row < 0) return std::nullopt;
  return cell;
}

std::optional<QString> ChessFieldInfo(const ChessBoard& board, int x, int y) {
  const auto cell = ChessGridCellAt(x, y);
  if (!cell) return std::nullopt;
  // The column is tested first, so the corner where both margins meet answers as the right margin.
  if (cell->column == 9) return QStringLiteral("Rechte Randsplte mit X = 9");
  if (cell->row == 0) return QStringLiteral("untere Randzeile mit Y = 0");
  const ChessField f{cell->column, cell->row};
  return QString(QChar('a' + f.file - 1)) + QString::number(f.rank) + " , " + ChessFieldColour(f) +
         " , " + Copy(board.At(f), 1, 2);
}

QString ChessGridText(const ChessBoard& board, int column, int row, ChessField lastTarget) {
  if (column < 1 || column > 8 || row < 1 || row > 8) return QString();
  // Table row 1 is the top one and shows rank 8. A default lastTarget has file 0 and matches no
  // cell.
  const ChessField f{column, 9 - row};
  return Copy(board.At(f), 1, 2) + (f == lastTarget ? QStringLiteral("*") : QString());
}

// --- move list -----------------------------------------------------------------------------------

int MoveNumberColumn(const QString& line) {
  int i = 0;
  while (i < line.size() && (line.at(i).unicode() <= 32 || line.at(i) == QChar('>'))) ++i;
  return i;
}

int FindMoveLine(const QStringList& lines, int number) {
  // The dot belongs to the search text, so move 1 does not stop at "12.".
  const QString head = QString::number(number) + QChar('.');
  for (int i = 0; i < lines.size(); ++i)
    if (lines[i].mid(MoveNumberColumn(lines[i])).startsWith(head)) return i;
  return -1;
}

QString MoveListWithoutCaptures(const QString& text) {
  const int at = text.indexOf(QStringLiteral("X-Fig"));
  return at < 0 ? text : text.left(at);
}

// --- replay --------------------------------------------------------------------------------------

namespace {

// Lets one routine replay both colours. The pointers lead into the caller's ChessReplayState; own
// and other are crossed between the sides, so each sees the opponent's last move.
struct ReplaySide {
  QChar colour;           // 'W' or 'S'
  QString name;           // "Weiß" / "Schwarz" in the messages
  int homeRank;           // 1 or 8
  QString enPassantText;  // "WEISS schlägt EN PASSANT: "
  QString* captured;      // the other side's pieces this side took
  int captureLineOffset;  // their line below "X-Figuren weiß:"
  ChessLastMove* own;
  const ChessLastMove* other;
};

// Trailing decorations cut off, a trailing promotion letter taken, blanks removed.
QString CleanMovePart(QString part, QChar& promotion) {
  // Decorations must go before the promotion letter is looked for: "e7-e8D+" loses "+", then
  // yields D and leaves "e7-e8". A piece letter at the front is not touched.
  static const QString kDecorations = QStringLiteral("+!?=:");
  static const QString kPromotions = QStringLiteral("DTLS");
  while (!part.isEmpty() && kDecorations.contains(part.back())) part.chop(1);
  promotion = QChar();
  if (!part.isEmpty() && kPromotions.contains(part.back())) {
    promotion = part.back();
    part.chop(1);
  }
  return RemoveChar(part, QChar(' '));
}

void WriteCaptureLine(const ChessReplayState& replay, ChessView& view, int offset,
                      const QString& text) {
  // Only into the capture lines that the game's initialisation made (a list without them, or
  // one changed since, keeps its move lines).
  const int line = replay.CaptureListLine;
  if (line < 0 || line + 4 >= view.MoveLineCount()) return;
  if (view.MoveLine(line) != kWhiteCapturesHeader) return;
  view.SetMoveLine(line + offset, text);
}

void MoveEntry(ChessBoard& board, ChessView& view, ChessField from, ChessField to,
               const QString& entry) {
  view.PasteField(ChessFieldXY(to), PiecePicture(entry, ChessFieldColour(to)));
  board.At(to) = entry;
  // Blanked only after the target is written: for the castling rook, entry is a reference to this
  // very board field, and clearing it first would move a blank.
  board.At(from) = kBlank;
  view.PasteField(ChessFieldXY(from), EmptyFieldPicture(from));
}

void RememberMove(ChessLastMove& last, const QString& entry, ChessField to) {
  last = {entry, to, ChessFieldXY(to), EmptyFieldPicture(to)};
}

// One side's part of a line; false after a message that ends the line.
bool ReplayHalfMove(ChessBoard& board, ChessReplayState& replay, ChessView& view,
                    const QString& part, QChar promotion, const ReplaySide& side) {
  if (part == QStringLiteral("...")) return true;
  const QString ending = QStringLiteral(" von ") + side.name + QStringLiteral(" !");
  if (part == QStringLiteral("0-0") || part == QStringLiteral("0-0-0")) {
    const bool kingSide = part == QStringLiteral("0-0");
    const int r = side.homeRank;
    const ChessField kingFrom{5, r}, kingTo{kingSide ? 7 : 3, r};
    const ChessField rookFrom{kingSide ? 8 : 1, r}, rookTo{kingSide ? 6 : 4, r};
    const QString king = board.At(kingFrom);
    MoveEntry(board, view, kingFrom, kingTo, king);
    MoveEntry(board, view, rookFrom, rookTo, board.At(rookFrom));
    RememberMove(*side.own, king, kingTo);
    replay.LastTarget = kingTo;
    view.BoardChanged();
    return true;
  }
  QString t = part;
  // The letter is skipped, not compared: the entry on the start field decides which piece moves.
  // Files are lower case, so "b2-b4" keeps its first letter.
  if (!t.isEmpty() && QStringLiteral("BDKLST").contains(t.front())) t.remove(0, 1);
  if (!IsFileLetter(EntryLetter(t, 0))) {
    view.Message(QStringLiteral("Falsche X-UrPosition") + ending);
    return false;
  }
  if (!IsRankDigit(EntryLetter(t, 1))) {
    view.Message(QStringLiteral("Falsche Y-UrPosition") + ending);
    return false;
  }
  // "Sg4xf6" has become "g4xf6" here: from is {7, 4}, the x is at index 2 and the target text "f6"
  // gives {6, 6}.
  const ChessField from{FileLetterToIndex(t.at(0)), t.at(1).unicode() - '0'};
  const int x = t.indexOf(QChar('x'));
  const int dash = t.indexOf(QChar('-'));
  const bool capture = x >= 0;
  const QString target = capture ? Trim(t.mid(x + 1)) : dash >= 0 ? Trim(t.mid(dash + 1)) : "";
  if (target.isEmpty()) {
    view.Message(QStringLiteral("Falsche Zielposition") + ending);
    return false;
  }
  if (!IsFileLetter(EntryLetter(target, 0))) {
    view.Message(QStringLiteral("Falsche X-ZielPosition") + ending);
    return false;
  }
  if (!IsRankDigit(EntryLetter(target, 1))) {
    view.Message(QStringLiteral("Falsche Y-ZielPosition") + ending);
    return false;
  }
  const ChessField to{FileLetterToIndex(target.at(0)), target.at(1).unicode() - '0'};
  const QString mover = board.At(from);
  QString entry = mover;
  // A promoted piece is a new entry and takes the colour of its promotion field as third letter:
  // "e7-e8D" by White gives "DWW". Otherwise the mover's entry goes over unchanged.
  if (!promotion.isNull()) entry = QString(promotion) + side.colour + ChessFieldColour(to);
  view.PasteField(ChessFieldXY(to), PiecePicture(entry, ChessFieldColour(to)));
  if (capture) {
    const ChessLastMove& other = *side.other;
    // A pawn taking on an empty field is read as en passant when the opponent's last move was a
    // pawn move too; that pawn is removed from the field it reached. This test and the capture
    // letter need the old target entry, so the board is updated only afterwards.
    if (IsEmptyEntry(board.At(to)) && EntryLetter(mover, 0) == QChar('B') &&
        EntryLetter(other.entry, 0) == QChar('B') && other.field.file >= 1) {
      view.Message(side.enPassantText + "B" + " x " + "B");
      board.At(other.field) = kBlank;
      view.PasteField(other.at, other.emptyPicture);
      *side.captured += QStringLiteral("B,");
    } else {
      *side.captured += Copy(board.At(to), 1, 1) + ",";
    }
    WriteCaptureLine(replay, view, side.captureLineOffset, *side.captured);
  }
  board.At(to) = entry;
  board.At(from) = kBlank;
  view.PasteField(ChessFieldXY(from), EmptyFieldPicture(from));
  RememberMove(*side.own, entry, to);
  replay.LastTarget = to;
  view.BoardChanged();
  return true;
}

}  // namespace

void StartCaptureLists(ChessReplayState& replay, ChessView& view) {
  view.AddMoveLine(kBlank);
  // Taken after the blank line and before the header, the count equals the index the header will
  // get: with 28 lines before, the blank is 28, the header 29 and the line for taken black pieces
  // 33.
  replay.CaptureListLine = view.MoveLineCount();
  for (const QString& line : {kWhiteCapturesHeader, kBlank, kBlank, kBlackCapturesHeader, kBlank})
    view.AddMoveLine(line);
}

void ReplayNextChessMove(ChessBoard& board, ChessReplayState& replay, ChessView& view,
                         const QString& line, int delayMs) {
  const int dot = line.indexOf(QChar('.'));
  replay.ChessMoveNumber =
      platform::text::TextToInt(Trim(dot < 0 ? line : line.left(dot))).value_or(0);
  const QString moveText = dot < 0 ? QString() : Trim(line.mid(dot + 1));
  // A line without a dot ends up here too, as it has no move text. The test comes before the
  // number check, so a closing "0." ends the game instead of counting as invalid.
  if (moveText.isEmpty()) {
    view.Message(QStringLiteral("Spiel-Ende von Weiß !"));
    replay.ChessGameOver = true;
    return;
  }
  if (replay.ChessMoveNumber == 0) {
    view.Message(QStringLiteral("Ungültiger Zug !"));
    return;
  }
  const int blank = moveText.indexOf(QChar(' '));
  QChar whitePromotion, blackPromotion;
  const QString white =
      CleanMovePart(Trim(blank < 0 ? moveText : moveText.left(blank)), whitePromotion);
  const QString black =
      CleanMovePart(Trim(blank < 0 ? QString() : moveText.mid(blank + 1)), blackPromotion);

  // White's captures go into CapturedBlack and four lines below the first header, under "X-Figuren
  // schwarz:"; Black's use CapturedWhite and offset 1.
  const ReplaySide whiteSide{QChar('W'),
                             QStringLiteral("Weiß"),
                             1,
                             QStringLiteral("WEISS schlägt EN PASSANT: "),
                             &replay.CapturedBlack,
                             4,
                             &replay.LastWhiteMove,
                             &replay.LastBlackMove};
  if (!ReplayHalfMove(board, replay, view, white, whitePromotion, whiteSide)) return;
  if (black.isEmpty()) {
    view.Message(QStringLiteral("Spiel-Ende von Schwarz !"));
    replay.ChessGameOver = true;
    return;
  }
  view.Delay(delayMs);
  view.BlackPrompt(QStringLiteral("Weiter mit Schwarz"));
  const ReplaySide blackSide{QChar('S'),
                             QStringLiteral("Schwarz"),
                             8,
                             QStringLiteral("SCHWARZ schlägt EN PASSANT: "),
                             &replay.CapturedWhite,
                             1,
                             &replay.LastBlackMove,
                             &replay.LastWhiteMove};
  ReplayHalfMove(board, replay, view, black, blackPromotion, blackSide);
}

}  // namespace korvelan_u
