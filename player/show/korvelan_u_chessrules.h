#pragma once
// Record mode of chess shows on plain data: both sides enter their moves with two clicks on the
// board picture (pick up, put down), each move is checked against the movement rules of its piece
// and executed on the board data and the pictures (captures, castling with its rook, en passant,
// promotion), and written as one line per move number into the move list. The last half-move can
// be taken back once. There is no check or mate detection; a king can be captured.
//
// Move list lines: "1. e2-e4" after White's move, then "1. e2-e4    e7-e5" (the number, ". ",
// White's move filled with blanks to 11 characters, one blank, Black's move). A move is the piece
// letter (none for a pawn), from-square, "-" or "x", to-square, the promotion letter, "EP" after
// an en-passant capture; castlings are "0-0" and "0-0-0".

#include "player/show/korvelan_u_chessboard.h"

namespace korvelan_u {

// Whose click comes next and what it does; after [W] no phase is set and the first click starts
// White's move.
enum class ChessPhase { None, WhiteStart, WhiteTarget, BlackStart, BlackTarget };

// A pawn's double step beside an enemy pawn gives the other side the en-passant right for its
// next move: the pawn's field and the field it passed over.
struct ChessEnPassant {
  ChessField pawn;
  ChessField passed;
  friend bool operator==(const ChessEnPassant&, const ChessEnPassant&) = default;
};

// The castling and en-passant state. It changes only through accepted moves, and an undo puts
// it back as it was before the half-move.
struct ChessRuleState {
  bool WhiteKingMoved = false, BlackKingMoved = false;
  bool RookH1Moved = false, RookA1Moved = false, RookA8Moved = false, RookH8Moved = false;
  int WhiteCastlings = 0, BlackCastlings = 0;
  bool WhiteEnPassantRight = false, BlackEnPassantRight = false;
  ChessEnPassant WhiteEnPassant;  // the black pawn White may take
  ChessEnPassant BlackEnPassant;  // the white pawn Black may take
  friend bool operator==(const ChessRuleState&, const ChessRuleState&) = default;
};

// The half-move in hand.
struct ChessMoveRecord {
  ChessField start;
  QString startEntry;
  QString startPicture;  // the piece on its start field
  ChessField target;
  QString targetEntry;  // before the move
  QString whiteText, blackText;
  QString prefix;  // move number and ". "
  int lineIndex = -1;
  QChar promotion = QChar(' ');
  bool enPassant = false;
  bool castling = false;
  QString MoveTag;  // rule tag of the last check
};

struct ChessRecordState {
  ChessPhase Phase = ChessPhase::None;
  int ChessMoveNumber = 0;
  ChessMoveRecord Move;
  ChessRuleState Rules;
  bool MoveRefused = false;
  bool StartRefused = false;  // the last start click was refused
  bool UndoDone = false;      // [Z] has just taken a half-move back
  bool EdgeClicked = false;   // a click in the right or bottom margin
  bool PromotionDone = false;
  bool LastCastlingWhite = false;
  ChessField LastTarget;  // marked in the field table
  // The last completed half-move, while no click has followed it: the board and rules before it.
  bool UndoAvailable = false;
  ChessBoard UndoBoard;
  ChessRuleState UndoRules;
};

struct RuleVerdict {
  bool refused = true;
  QString tag;
};

// The movement rules. `mover` is the moving entry (its start field may already be empty); the
// rule state is updated as the move would change it (the caller keeps it only when accepted).
RuleVerdict CheckWhitePawnMove(const ChessBoard& board, const ChessRuleState& rules,
                               ChessField from, ChessField to);
RuleVerdict CheckBlackPawnMove(const ChessBoard& board, const ChessRuleState& rules,
                               ChessField from, ChessField to);
RuleVerdict CheckKnightMove(const ChessBoard& board, const QString& mover, ChessField from,
                            ChessField to);
RuleVerdict CheckBishopMove(const ChessBoard& board, const QString& mover, ChessField from,
                            ChessField to);
RuleVerdict CheckRookMove(const ChessBoard& board, ChessRuleState& rules, const QString& mover,
                          ChessField from, ChessField to);
RuleVerdict CheckQueenMove(const ChessBoard& board, const QString& mover, ChessField from,
                           ChessField to);
RuleVerdict CheckKingMove(const ChessBoard& board, ChessRuleState& rules, const QString& mover,
                          ChessField from, ChessField to);
// The check of the mover's piece letter.
RuleVerdict CheckChessMove(const ChessBoard& board, ChessRuleState& rules, const QString& mover,
                           ChessField from, ChessField to);

// The start position with the recording state of a fresh game ([W], entering record mode).
void StartChessRecording(ChessBoard& board, ChessRecordState& record);

// A left click on the page picture in record mode: the start of a new move line when White is
// to start a move, then the click itself (ExecuteChessMove). Clicks outside the grid are ignored.
void RecordChessClick(ChessBoard& board, ChessRecordState& record, ChessView& view, int x, int y);
// One click of move entry, in page-picture pixels.
void ExecuteChessMove(ChessBoard& board, ChessRecordState& record, ChessView& view, int x, int y);
// [Z] in record mode: takes back the last half-move when it was completed and nothing followed;
// true when it did.
bool UndoLastChessMove(ChessBoard& board, ChessRecordState& record, ChessView& view);

}  // namespace korvelan_u
