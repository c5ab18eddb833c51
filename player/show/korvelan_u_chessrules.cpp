/*
 * Checks and records chess moves entered by two clicks, a start field and a target field.
 * RecordChessClick opens a numbered line for White and passes the click to ExecuteChessMove, which
 * chooses StartClick or TargetClick by the phase in ChessRecordState. StartClick lifts the piece
 * off the board; TargetClick runs CheckChessMove on a copy of the rule state and then either puts
 * the piece back or lets AcceptMove carry out the move, write its text and save one undo step.
 * StartChessRecording sets up board and state beforehand, and UndoLastChessMove works only until
 * the next click on the grid.
 */
#include "player/show/korvelan_u_chessrules.h"

#include "platform/text.h"

#include <cstdlib>

namespace korvelan_u {

using platform::text::TrimRight;

namespace {

const QString kBlank = QStringLiteral(" ");
// The (FF) tag marks clicks refused before any piece rule ran: a wrong start field, the margin, or
// the start field clicked twice.
const QString kRefusedClick = QStringLiteral("Ungültiger Zug (FF)");

QChar ColourOf(const QString& entry) { return EntryLetter(entry, 1); }
QChar PieceOf(const QString& entry) { return EntryLetter(entry, 0); }

bool OwnColourOn(const ChessBoard& board, const QString& mover, ChessField to) {
  return !IsEmptyEntry(board.At(to)) && ColourOf(board.At(to)) == ColourOf(mover);
}

// Every field strictly between from and to (on one line) is empty.
bool PathFree(const ChessBoard& board, ChessField from, ChessField to) {
  // The steps are -1, 0 or 1, so the loop meets the target only if both fields share a rank, file
  // or diagonal. Callers must test this first, or f would run off the board. From a1 to a4 it
  // looks at a2 and a3; between neighbours there is nothing to look at and the result is true.
  const int sf = (to.file > from.file) - (to.file < from.file);
  const int sr = (to.rank > from.rank) - (to.rank < from.rank);
  for (ChessField f{from.file + sf, from.rank + sr}; !(f == to); f.file += sf, f.rank += sr)
    if (!IsEmptyEntry(board.At(f))) return false;
  return true;
}

RuleVerdict Verdict(bool accepted, const char* tag) {
  return RuleVerdict{!accepted, QString::fromLatin1(tag)};
}

// The pawn rules of one side: `dir` +1 for White, -1 for Black.
RuleVerdict CheckPawn(const ChessBoard& board, bool enPassantRight, const ChessEnPassant& ep,
                      ChessField from, ChessField to, int dir, int homeRank, QChar enemy,
                      const char* tag, const char* epTag) {
  const int df = std::abs(to.file - from.file);
  // Multiplying by dir makes forward positive for both colours, so one set of conditions serves
  // both. homeRank is the back rank: pawns start at homeRank + dir, which is 2 or 7.
  const int dr = (to.rank - from.rank) * dir;
  if (dr <= 0) return Verdict(false, tag);
  const QString& target = board.At(to);
  if (enPassantRight && df == 1 && dr == 1) {
    // The pawn to be taken stands beside the mover, one rank behind the target. For White's e5 to
    // d6, below is d5; it must be the recorded pawn and d6 the recorded passed field.
    const ChessField below{to.file, to.rank - dir};
    const QString& passedPawn = board.At(below);
    if (to == ep.passed && below == ep.pawn && PieceOf(passedPawn) == QChar('B') &&
        ColourOf(passedPawn) == enemy)
      return Verdict(true, epTag);
    // From rank 5 (White) or 4 (Black) an empty diagonal target could only be en passant, so the
    // refusal carries that tag; an occupied one falls through to the ordinary capture.
    if (from.rank == homeRank + 4 * dir && IsEmptyEntry(target)) return Verdict(false, epTag);
  }
  if (df == 0) {
    if (dr == 1) return Verdict(IsEmptyEntry(target), tag);
    if (dr == 2 && from.rank == homeRank + dir) {
      const ChessField passed{from.file, from.rank + dir};
      return Verdict(IsEmptyEntry(target) && IsEmptyEntry(board.At(passed)), tag);
    }
    return Verdict(false, tag);
  }
  if (df == 1 && dr == 1) return Verdict(!IsEmptyEntry(target) && ColourOf(target) == enemy, tag);
  return Verdict(false, tag);
}

bool OnBishopLine(ChessField from, ChessField to) {
  const int df = std::abs(to.file - from.file), dr = std::abs(to.rank - from.rank);
  return df == dr && df > 0;
}

bool OnRookLine(ChessField from, ChessField to) {
  const int df = std::abs(to.file - from.file), dr = std::abs(to.rank - from.rank);
  return (df == 0) != (dr == 0);
}

// The third letter is the home field's colour and so tells a side's rooks apart: a1 and h8 are
// dark, h1 and a8 light. White's "TWW" therefore maps to RookH1Moved, Black's "TSW" to
// RookA8Moved.
bool* RookFlag(ChessRuleState& rules, const QString& rook) {
  const bool white = ColourOf(rook) == QChar('W');
  const bool lightHome = EntryLetter(rook, 2) == QChar('W');
  if (white) return lightHome ? &rules.RookH1Moved : &rules.RookA1Moved;
  return lightHome ? &rules.RookA8Moved : &rules.RookH8Moved;
}

// Any of the eight neighbours of `to` inside the board, other than `from`, holds a king.
bool KingNextTo(const ChessBoard& board, ChessField to, ChessField from) {
  for (int df = -1; df <= 1; ++df)
    for (int dr = -1; dr <= 1; ++dr) {
      const ChessField f{to.file + df, to.rank + dr};
      if ((df == 0 && dr == 0) || f == from) continue;
      if (f.file < 1 || f.file > 8 || f.rank < 1 || f.rank > 8) continue;
      if (PieceOf(board.At(f)) == QChar('K')) return true;
    }
  return false;
}

}  // namespace

RuleVerdict CheckWhitePawnMove(const ChessBoard& board, const ChessRuleState& rules,
                               ChessField from, ChessField to) {
  return CheckPawn(board, rules.WhiteEnPassantRight, rules.WhiteEnPassant, from, to, 1, 1,
                   QChar('S'), "(Bw)", "(EPw)");
}

RuleVerdict CheckBlackPawnMove(const ChessBoard& board, const ChessRuleState& rules,
                               ChessField from, ChessField to) {
  return CheckPawn(board, rules.BlackEnPassantRight, rules.BlackEnPassant, from, to, -1, 8,
                   QChar('W'), "(Bs)", "(EPs)");
}

RuleVerdict CheckKnightMove(const ChessBoard& board, const QString& mover, ChessField from,
                            ChessField to) {
  const int df = std::abs(to.file - from.file), dr = std::abs(to.rank - from.rank);
  const bool jump = (df == 1 && dr == 2) || (df == 2 && dr == 1);
  return Verdict(jump && !OwnColourOn(board, mover, to), "(Sws)");
}

RuleVerdict CheckBishopMove(const ChessBoard& board, const QString& mover, ChessField from,
                            ChessField to) {
  return Verdict(
      OnBishopLine(from, to) && PathFree(board, from, to) && !OwnColourOn(board, mover, to),
      "(Lws)");
}

RuleVerdict CheckRookMove(const ChessBoard& board, ChessRuleState& rules, const QString& mover,
                          ChessField from, ChessField to) {
  // The rook's flag is set before the path is tested, so a blocked move sets it too. The caller
  // must therefore pass a copy of the rules and keep it only when the move is accepted, as
  // TargetClick does.
  if (!OnRookLine(from, to) || OwnColourOn(board, mover, to)) return Verdict(false, "(Tws)");
  *RookFlag(rules, mover) = true;
  return Verdict(PathFree(board, from, to), "(Tws)");
}

RuleVerdict CheckQueenMove(const ChessBoard& board, const QString& mover, ChessField from,
                           ChessField to) {
  const bool line = OnBishopLine(from, to) || OnRookLine(from, to);
  return Verdict(line && PathFree(board, from, to) && !OwnColourOn(board, mover, to), "(Dws)");
}

RuleVerdict CheckKingMove(const ChessBoard& board, ChessRuleState& rules, const QString& mover,
                          ChessField from, ChessField to) {
  const bool white = ColourOf(mover) == QChar('W');
  bool& kingMoved = white ? rules.WhiteKingMoved : rules.BlackKingMoved;
  const int df = std::abs(to.file - from.file), dr = std::abs(to.rank - from.rank);
  // Written to the caller's copy, like the rook flags. The castling step of two files leaves the
  // flag alone, so only an earlier king move blocks castling through it.
  if (df == 1 || dr == 1) kingMoved = true;
  if (df <= 1 && dr <= 1)
    return Verdict(!OwnColourOn(board, mover, to) && !KingNextTo(board, to, from), "(Kws)");
  const bool hRookMoved = white ? rules.RookH1Moved : rules.RookH8Moved;
  const bool aRookMoved = white ? rules.RookA1Moved : rules.RookA8Moved;
  if (kingMoved || (to.file == 7 && hRookMoved) || (to.file == 3 && aRookMoved))
    return Verdict(false, "(Kws)");
  const int home = white ? 1 : 8;
  if (from == ChessField{5, home} && to.rank == home && (to.file == 7 || to.file == 3)) {
    // Compared as a prefix because the third letter depends on the rook's home: "TW" matches "TWS"
    // on a1 and "TWW" on h1. The long side also needs b1 or b8 empty, since the rook crosses it.
    const QString ownRook = QStringLiteral("T") + ColourOf(mover);
    auto empty = [&](int file) { return IsEmptyEntry(board.At({file, home})); };
    if (to.file == 7)
      return Verdict(empty(6) && empty(7) && board.At({8, home}).startsWith(ownRook), "(Kws)");
    return Verdict(empty(2) && empty(3) && empty(4) && board.At({1, home}).startsWith(ownRook),
                   "(Kws)");
  }
  const bool castled = rules.WhiteCastlings > 0 || rules.BlackCastlings > 0;
  const bool homeKing = mover == QStringLiteral("KWS") || mover == QStringLiteral("KSW");
  return Verdict(!castled && df == 2 && dr == 0 && homeKing && IsEmptyEntry(board.At(to)), "(Kws)");
}

// Takes the mover's entry as an argument because StartClick has already blanked its start field on
// the board. Only the rook and king checks write to rules. An entry without a known piece letter
// is refused with an empty tag.
RuleVerdict CheckChessMove(const ChessBoard& board, ChessRuleState& rules, const QString& mover,
                           ChessField from, ChessField to) {
  switch (PieceOf(mover).unicode()) {
    case 'B':
      return ColourOf(mover) == QChar('W') ? CheckWhitePawnMove(board, rules, from, to)
                                           : CheckBlackPawnMove(board, rules, from, to);
    case 'S':
      return CheckKnightMove(board, mover, from, to);
    case 'L':
      return CheckBishopMove(board, mover, from, to);
    case 'T':
      return CheckRookMove(board, rules, mover, from, to);
    case 'D':
      return CheckQueenMove(board, mover, from, to);
    case 'K':
      return CheckKingMove(board, rules, mover, from, to);
    default:
      return RuleVerdict{true, QString()};
  }
}

void StartChessRecording(ChessBoard& board, ChessRecordState& record) {
  // Needed because SetChessStartPosition leaves ranks 3 to 6 alone. Nothing is painted here.
  ClearChessBoard(board);
  SetChessStartPosition(board);
  record = {};
}

namespace {

// The phases form the ring WhiteStart, WhiteTarget, BlackStart, BlackTarget: a good start click
// leads to targetPhase, a refused target back to startPhase and an accepted one to nextPhase.
struct RecordSide {
  bool white;
  QChar colour;
  QString sideName;  // the side label
  int homeRank;      // 1 / 8
  ChessPhase startPhase, targetPhase, nextPhase;
};

const RecordSide kWhite{true,
                        QChar('W'),
                        QStringLiteral("weiß"),
                        1,
                        ChessPhase::WhiteStart,
                        ChessPhase::WhiteTarget,
                        ChessPhase::BlackStart};
const RecordSide kBlack{false,
                        QChar('S'),
                        QStringLiteral("schwarz"),
                        8,
                        ChessPhase::BlackStart,
                        ChessPhase::BlackTarget,
                        ChessPhase::WhiteStart};

void StartClick(ChessBoard& board, ChessRecordState& record, ChessView& view, ChessField f,
                const RecordSide& side) {
  const QString entry = board.At(f);
  if (IsEmptyEntry(entry) || ColourOf(entry) != side.colour) {
    // Tells RecordChessClick that the line opened for this move is still unused, so the next try
    // does not open another or raise the number.
    record.StartRefused = true;
    view.Message(kRefusedClick);
    return;
  }
  view.PasteField(ChessFieldXY(f), EmptyFieldPicture(f));
  ChessMoveRecord& m = record.Move;
  m.start = f;
  // Entry and picture are saved before the field is blanked, because TakeBack restores the field
  // from them and the rule checks get the mover from startEntry.
  m.startEntry = entry;
  m.startPicture = PiecePicture(entry, ChessFieldColour(f));
  m.promotion = QChar(' ');
  m.enPassant = m.castling = false;
  board.At(f) = kBlank;
  record.Phase = side.targetPhase;
  (side.white ? m.whiteText : m.blackText) = QString(PieceOf(entry)) + FieldName(f);
  view.SetSideToMove(side.sideName);
}

// The piece goes back to its start field; White's move line begun for it is removed.
void TakeBack(ChessBoard& board, ChessRecordState& record, ChessView& view,
              const RecordSide& side) {
  ChessMoveRecord& m = record.Move;
  view.PasteField(ChessFieldXY(m.start), m.startPicture);
  board.At(m.start) = m.startEntry;
  record.Phase = side.startPhase;
  if (side.white) {
    // RecordChessClick counts up and adds a line again at White's next start click, so both are
    // undone here. Black's refused move leaves White's finished line in place.
    record.ChessMoveNumber -= 1;
    if (view.MoveLineCount() > 0) view.DeleteMoveLine(view.MoveLineCount() - 1);
  }
}

// Asks until the answer is one of D, T, L, S (a cancelled box answers its default "D").
QChar AskPromotion(ChessView& view) {
  for (;;) {
    const QString answer = platform::text::UpperCase(platform::text::Trim(
        view.Input(QStringLiteral("Eingabe"), QStringLiteral("Bauernumwandlung in D,T,L,S"),
                   QStringLiteral("D"))));
    if (answer.size() == 1 && QStringLiteral("DTLS").contains(answer)) return answer.at(0);
  }
}

void MoveRook(ChessBoard& board, ChessView& view, ChessField from, ChessField to) {
  const QString rook = board.At(from);
  view.PasteField(ChessFieldXY(from), EmptyFieldPicture(from));
  board.At(from) = kBlank;
  view.PasteField(ChessFieldXY(to), PiecePicture(rook, ChessFieldColour(to)));
  board.At(to) = rook;
}

void AcceptMove(ChessBoard& board, ChessRecordState& record, ChessView& view,
                const RecordSide& side, const ChessRuleState& pending) {
  ChessMoveRecord& m = record.Move;
  record.UndoBoard = board;
  // The board still lacks the lifted piece at this point; the snapshot puts it back, otherwise an
  // undo would lose it.
  record.UndoBoard.At(m.start) = m.startEntry;
  record.UndoRules = record.Rules;
  record.Rules = pending;
  ChessRuleState& rules = record.Rules;
  const ChessField to = m.target;
  const QString toColour = ChessFieldColour(to);
  QString entry = m.startEntry;

  view.PasteField(ChessFieldXY(to), PiecePicture(entry, toColour));
  QString marker = QStringLiteral("-");
  if (!IsEmptyEntry(m.targetEntry)) {
    marker = QStringLiteral("x");
    if (PieceOf(m.targetEntry) == QChar('K'))
      view.Message(QStringLiteral("Achtung: König geschlagen !"));
  }
  board.At(to) = entry;

  const bool pawn = PieceOf(entry) == QChar('B') && ColourOf(entry) == side.colour;
  const int dir = side.white ? 1 : -1;
  record.PromotionDone = false;
  // homeRank + 6 * dir is rank 7 for White and 2 for Black. The new entry ends in the colour of
  // the promotion field, so a white queen on e8 becomes "DWW".
  if (pawn && m.start.rank == side.homeRank + 6 * dir && to.rank == side.homeRank + 7 * dir) {
    m.promotion = AskPromotion(view);
    entry = QString(m.promotion) + side.colour + toColour;
    board.At(to) = entry;
    view.PasteField(ChessFieldXY(to), PiecePicture(entry, toColour));
    record.PromotionDone = true;
  }

  bool& ownRight = side.white ? rules.WhiteEnPassantRight : rules.BlackEnPassantRight;
  const ChessEnPassant& ownEp = side.white ? rules.WhiteEnPassant : rules.BlackEnPassant;
  // Must run before both rights are cleared below. The taken pawn is not on the target field, so
  // the move did not overwrite it and it has to be removed separately.
  if (ownRight && pawn && to == ownEp.passed) {
    board.At(ownEp.pawn) = kBlank;
    view.PasteField(ChessFieldXY(ownEp.pawn), EmptyFieldPicture(ownEp.pawn));
    marker = QStringLiteral("x");
    m.enPassant = true;
  }
  // The other side's right lasts for its next move only; a double step beside one of its pawns
  // gives it a new one.
  bool& otherRight = side.white ? rules.BlackEnPassantRight : rules.WhiteEnPassantRight;
  ChessEnPassant& otherEp = side.white ? rules.BlackEnPassant : rules.WhiteEnPassant;
  otherRight = false;
  if (side.white)
    rules.WhiteEnPassantRight = false;
  else
    rules.BlackEnPassantRight = false;
  if (pawn && m.start.rank == side.homeRank + dir && to.rank == side.homeRank + 3 * dir) {
    const QString enemyPawn = QStringLiteral("B") + (side.white ? QChar('S') : QChar('W'));
    const bool left = to.file > 1 && board.At({to.file - 1, to.rank}).startsWith(enemyPawn);
    const bool right = to.file < 8 && board.At({to.file + 1, to.rank}).startsWith(enemyPawn);
    if (left || right) {
      otherRight = true;
      // After e2-e4 beside a black pawn on d4 this stores pawn e4 and passed field e3; Black's d4
      // to e3 then matches both in CheckPawn.
      otherEp = {to, ChessField{to.file, m.start.rank + dir}};
    }
  }

  const ChessField kingHome{5, side.homeRank};
  const bool king = PieceOf(m.startEntry) == QChar('K') && ColourOf(m.startEntry) == side.colour;
  m.castling =
      king && m.start == kingHome && to.rank == side.homeRank && (to.file == 7 || to.file == 3);
  if (m.castling) {
    const bool shortSide = to.file == 7;
    MoveRook(board, view, {shortSide ? 8 : 1, side.homeRank}, {shortSide ? 6 : 4, side.homeRank});
    record.LastCastlingWhite = side.white;
    int& count = side.white ? rules.WhiteCastlings : rules.BlackCastlings;
    count += 1;
    view.Message(QStringLiteral("Rochade in ") + (side.white ? "WEISS" : "SCHWARZ") +
                 " durchgeführt (" + QString::number(count) + ")");
  }

  QString& text = side.white ? m.whiteText : m.blackText;
  if (m.castling) {
    text = to.file == 7 ? QStringLiteral("0-0   ") : QStringLiteral("0-0-0 ");
  } else {
    // "Sg1" becomes "Sg1-f3"; a pawn's "Be2-e4" loses its B, as the move list writes pawn moves
    // without a letter.
    text = text + marker + FieldName(to);
    if (text.startsWith(QChar('B'))) text.remove(0, 1);
    text += kBlank;
  }
  text = TrimRight(text) + m.promotion;
  if (m.enPassant) text = TrimRight(text) + QStringLiteral("EP");

  if (side.white) {
    view.SetMoveLine(m.lineIndex, TrimRight(m.prefix + text));
  } else {
    // White's part is filled up to 11 characters so that Black's moves line up: "1. e2-e4" has 8,
    // gets 3 blanks, and after the separator Black starts at index 12. Longer text is not cut.
    const QString whitePart = (m.prefix + TrimRight(m.whiteText)).leftJustified(11, QChar(' '));
    view.SetMoveLine(m.lineIndex, whitePart + kBlank + TrimRight(text));
  }
  record.Phase = side.nextPhase;
  view.SetSideToMove(side.white ? kBlack.sideName : kWhite.sideName);
  record.LastTarget = to;
  record.UndoAvailable = true;
}

void TargetClick(ChessBoard& board, ChessRecordState& record, ChessView& view, ChessField f,
                 const RecordSide& side) {
  ChessMoveRecord& m = record.Move;
  m.target = f;
  m.targetEntry = board.At(f);
  // Decided without any piece rule. The margin flag may come from either click of the move, so it
  // is cleared here as the piece goes back.
  if (record.EdgeClicked || f == m.start) {
    record.EdgeClicked = false;
    TakeBack(board, record, view, side);
    view.Message(kRefusedClick);
    record.MoveRefused = false;
    return;
  }
  ChessRuleState pending = record.Rules;
  const RuleVerdict verdict = CheckChessMove(board, pending, m.startEntry, m.start, f);
  m.MoveTag = verdict.tag;
  record.MoveRefused = verdict.refused;
  if (verdict.refused) {
    TakeBack(board, record, view, side);
    view.Message(QStringLiteral("Ungültiger Zug ") + verdict.tag);
    return;
  }
  AcceptMove(board, record, view, side, pending);
}

}  // namespace

void ExecuteChessMove(ChessBoard& board, ChessRecordState& record, ChessView& view, int x, int y) {
  const auto cell = ChessGridCellAt(x, y);
  if (!cell) return;
  ChessField f{cell->column, cell->row};
  // A margin click is moved to the nearest board field so that the index stays valid, and flagged
  // so that TargetClick refuses the move.
  if (f.file == 9) {
    f.file = 8;
    record.EdgeClicked = true;
  }
  if (f.rank == 0) {
    f.rank = 1;
    record.EdgeClicked = true;
  }
  switch (record.Phase) {
    case ChessPhase::WhiteStart:
      return StartClick(board, record, view, f, kWhite);
    case ChessPhase::WhiteTarget:
      return TargetClick(board, record, view, f, kWhite);
    case ChessPhase::BlackStart:
      return StartClick(board, record, view, f, kBlack);
    case ChessPhase::BlackTarget:
      return TargetClick(board, record, view, f, kBlack);
    case ChessPhase::None:
      return;
  }
}

void RecordChessClick(ChessBoard& board, ChessRecordState& record, ChessView& view, int x, int y) {
  // Clicks off the grid change nothing and so keep the undo step; any other click gives it up
  // until AcceptMove offers a new one.
  if (!ChessGridCellAt(x, y)) return;
  record.UndoAvailable = false;
  if (record.ChessMoveNumber == 0) record.Phase = ChessPhase::WhiteStart;
  // After a refused start click or an undo, the number, prefix and lineIndex of the open line
  // still stand and are used again; resetting Move then would lose them and add a second line.
  if (record.Phase == ChessPhase::WhiteStart && !record.UndoDone && !record.StartRefused) {
    view.SetSideToMove(kWhite.sideName);
    record.Move = {};
    record.ChessMoveNumber += 1;
    record.Move.prefix = QString::number(record.ChessMoveNumber) + QStringLiteral(". ");
    view.AddMoveLine(record.Move.prefix);
    record.Move.lineIndex = view.MoveLineCount() - 1;
  }
  // Both flags are read above and must be cleared before ExecuteChessMove, in which StartClick may
  // set StartRefused anew.
  record.StartRefused = false;
  record.UndoDone = false;
  ExecuteChessMove(board, record, view, x, y);
  view.BoardChanged();
}

bool UndoLastChessMove(ChessBoard& board, ChessRecordState& record, ChessView& view) {
  const bool startPhase =
      record.Phase == ChessPhase::WhiteStart || record.Phase == ChessPhase::BlackStart;
  if (!record.UndoAvailable || !startPhase) return false;
  view.Message(QStringLiteral("Korrektur des letzten Schachzugs!"));
  for (int file = 1; file <= 8; ++file)
    for (int rank = 1; rank <= 8; ++rank) {
      const ChessField f{file, rank};
      // Comparing with the snapshot also brings back a castled rook, a pawn taken en passant and a
      // promoted pawn without special cases, and repaints only what changed.
      if (board.At(f) == record.UndoBoard.At(f)) continue;
      board.At(f) = record.UndoBoard.At(f);
      view.PasteField(ChessFieldXY(f), PiecePicture(board.At(f), ChessFieldColour(f)));
    }
  record.Rules = record.UndoRules;
  // BlackStart means White moved last, so the turn goes back to White, and the other way round.
  if (record.Phase == ChessPhase::BlackStart) {
    record.Phase = ChessPhase::WhiteStart;
    view.SetSideToMove(kWhite.sideName);
  } else {
    record.Phase = ChessPhase::BlackStart;
    view.SetSideToMove(kBlack.sideName);
  }
  // Makes RecordChessClick keep the current number and line; the undone text stays there until the
  // repeated move overwrites it.
  record.UndoDone = true;
  record.UndoAvailable = false;
  return true;
}

}  // namespace korvelan_u
