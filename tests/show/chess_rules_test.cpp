// The movement rules as tables of positions and half-moves, and record mode: moves entered with
// clicks, refused and cancelled moves, castling, en passant, promotion, undo and the move lines.
#include "tests/show/chess_support.h"

#include <gtest/gtest.h>

#include <set>

using namespace korvelan_u;
using chesstest::BoardOf;
using chesstest::ClickOf;
using chesstest::F;
using chesstest::FakeChessView;

namespace {

struct RuleCase {
  // An initializer_list only refers to its array and does not own it. The arrays live until the
  // RunRuleTable call that contains the table has ended; a table kept in a named vector would be
  // left with dangling lists.
  std::initializer_list<const char*> pieces;
  const char* from;
  const char* to;
  bool accepted;
  const char* tag;
  const char* why;
  ChessRuleState rules = {};
};

void RunRuleTable(const std::vector<RuleCase>& cases) {
  for (const RuleCase& c : cases) {
    const ChessBoard board = BoardOf(c.pieces);
    // The check works on a local copy, so whatever it does to the rights stays out of the table.
    ChessRuleState rules = c.rules;
    // The mover still stands on its from field while the move is checked, so a rule that looks
    // around the target field can meet the moving piece itself.
    const QString mover = board.At(F(c.from));
    const RuleVerdict v = CheckChessMove(board, rules, mover, F(c.from), F(c.to));
    EXPECT_EQ(!v.refused, c.accepted) << c.why << " (" << c.from << "-" << c.to << ")";
    // The tag is compared for accepted moves as well as refused ones. It tells which rule decided,
    // so a move refused by the wrong rule fails here even though the verdict is right.
    EXPECT_EQ(v.tag, QString::fromLatin1(c.tag)) << c.why;
  }
}

// Gives White the right to capture: pawn is the black pawn that may be taken, passed the empty
// field it stepped over. After d7-d5 these are d5 and d6, and the capturing pawn lands on d6.
ChessRuleState WithWhiteEnPassant(const char* pawn, const char* passed) {
  ChessRuleState r;
  r.WhiteEnPassantRight = true;
  r.WhiteEnPassant = {F(pawn), F(passed)};
  return r;
}

// The mirror case: after e2-e4 pawn is e4 and passed is e3, the field on which a black pawn lands.
ChessRuleState WithBlackEnPassant(const char* pawn, const char* passed) {
  ChessRuleState r;
  r.BlackEnPassantRight = true;
  r.BlackEnPassant = {F(pawn), F(passed)};
  return r;
}

}  // namespace

TEST(ChessRules, WhitePawn) {
  RunRuleTable({
      {{"e2,BWW"}, "e2", "e3", true, "(Bw)", "one step onto an empty field"},
      {{"e2,BWW"}, "e2", "e4", true, "(Bw)", "double step from rank 2"},
      {{"e2,BWW", "e3,SSS"}, "e2", "e4", false, "(Bw)", "double step over a piece"},
      {{"e2,BWW", "e4,SSW"}, "e2", "e4", false, "(Bw)", "double step onto a piece"},
      {{"e3,BWS"}, "e3", "e5", false, "(Bw)", "double step only from rank 2"},
      {{"e3,BWS"}, "e3", "e2", false, "(Bw)", "no step back"},
      {{"e3,BWS"}, "e3", "f3", false, "(Bw)", "no step aside"},
      {{"e4,BWW", "e5,BSS"}, "e4", "e5", false, "(Bw)", "straight steps do not capture"},
      {{"e4,BWW", "d5,SSW"}, "e4", "d5", true, "(Bw)", "diagonal capture of a black piece"},
      {{"e4,BWW", "d5,SWW"}, "e4", "d5", false, "(Bw)", "not of a white piece"},
      {{"e4,BWW"}, "e4", "d5", false, "(Bw)", "no diagonal step onto an empty field"},
      {{"e4,BWW"}, "e4", "c6", false, "(Bw)", "two files aside"},
  });
}

TEST(ChessRules, BlackPawn) {
  RunRuleTable({
      {{"d7,BSW"}, "d7", "d6", true, "(Bs)", "one step down"},
      {{"d7,BSW"}, "d7", "d5", true, "(Bs)", "double step from rank 7"},
      {{"d7,BSW", "d6,LWW"}, "d7", "d5", false, "(Bs)", "double step over a piece"},
      {{"d6,BSS"}, "d6", "d4", false, "(Bs)", "double step only from rank 7"},
      {{"d6,BSS"}, "d6", "d7", false, "(Bs)", "no step back"},
      {{"d5,BSW", "e4,BWW"}, "d5", "e4", true, "(Bs)", "capture of a white piece"},
      {{"d5,BSW", "e4,BSW"}, "d5", "e4", false, "(Bs)", "not of a black piece"},
  });
}

// The tag shows which rule handled the pawn. With the right set, a diagonal step onto an empty
// field is judged as en passant, so e5-f6 is refused with (EPw) because the passed field is d6.
// The straight e5-e6 remains with (Bw), and without the right even e5-d6 ends there.
TEST(ChessRules, EnPassant) {
  RunRuleTable({
      {{"e5,BWS", "d5,BSW"},
       "e5",
       "d6",
       true,
       "(EPw)",
       "right after the double step",
       WithWhiteEnPassant("d5", "d6")},
      {{"e5,BWS", "d5,BSW"}, "e5", "d6", false, "(Bw)", "without the right (later)"},
      {{"e5,BWS", "d5,BSW"},
       "e5",
       "f6",
       false,
       "(EPw)",
       "the right is for the passed field",
       WithWhiteEnPassant("d5", "d6")},
      {{"e5,BWS", "d5,BSW"},
       "e5",
       "e6",
       true,
       "(Bw)",
       "other pawn moves as usual",
       WithWhiteEnPassant("d5", "d6")},
      {{"d4,BSS", "e4,BWW"},
       "d4",
       "e3",
       true,
       "(EPs)",
       "Black right after White's double step",
       WithBlackEnPassant("e4", "e3")},
      {{"d4,BSS", "e4,BWW"}, "d4", "e3", false, "(Bs)", "Black without the right"},
      {{"d4,BSS", "e4,BWW"},
       "d4",
       "c3",
       false,
       "(EPs)",
       "Black onto another empty field",
       WithBlackEnPassant("e4", "e3")},
  });
}

// The movers here are all white, but these tags carry both colour letters, unlike the pawns' (Bw)
// and (Bs). For bishop, rook and queen the path must be free up to the target, while the target
// itself may hold a piece of the other colour.
TEST(ChessRules, KnightBishopRookQueen) {
  RunRuleTable({
      {{"g1,SWS"}, "g1", "f3", true, "(Sws)", "knight 1 and 2"},
      {{"g1,SWS"}, "g1", "e2", true, "(Sws)", "knight 2 and 1"},
      {{"g1,SWS", "f2,BWS", "g2,BWW"}, "g1", "h3", true, "(Sws)", "knights jump"},
      {{"g1,SWS"}, "g1", "g3", false, "(Sws)", "no straight knight move"},
      {{"g1,SWS", "f3,BWW"}, "g1", "f3", false, "(Sws)", "not onto its own colour"},
      {{"g1,SWS", "f3,BSW"}, "g1", "f3", true, "(Sws)", "captures the other colour"},
      {{"c1,LWW"}, "c1", "h6", true, "(Lws)", "bishop on a free diagonal"},
      {{"c1,LWW", "e3,BWS"}, "c1", "h6", false, "(Lws)", "blocked diagonal"},
      {{"c1,LWW", "h6,BSS"}, "c1", "h6", true, "(Lws)", "capture at the end"},
      {{"c1,LWW", "h6,BWS"}, "c1", "h6", false, "(Lws)", "own colour at the end"},
      {{"c1,LWW"}, "c1", "c4", false, "(Lws)", "no straight bishop move"},
      {{"c1,LWW"}, "c1", "d3", false, "(Lws)", "no uneven diagonal"},
      {{"a1,TWS"}, "a1", "a8", true, "(Tws)", "rook on a free file"},
      {{"a1,TWS"}, "a1", "h1", true, "(Tws)", "rook on a free rank"},
      {{"a1,TWS", "a2,BWW"}, "a1", "a8", false, "(Tws)", "blocked file"},
      {{"a1,TWS"}, "a1", "b2", false, "(Tws)", "no diagonal rook move"},
      {{"a1,TWS", "a8,TSW"}, "a1", "a8", true, "(Tws)", "rook captures"},
      {{"d1,DWW"}, "d1", "h5", true, "(Dws)", "queen diagonal"},
      {{"d1,DWW"}, "d1", "d8", true, "(Dws)", "queen file"},
      {{"d1,DWW"}, "d1", "a1", true, "(Dws)", "queen rank"},
      {{"d1,DWW", "e2,BWW"}, "d1", "h5", false, "(Dws)", "queen blocked"},
      {{"d1,DWW"}, "d1", "e3", false, "(Dws)", "no knight move for the queen"},
      {{"d1,DWW", "d8,DSS"}, "d1", "d8", true, "(Dws)", "queen captures"},
      {{"d1,DWW", "d8,KWS"}, "d1", "d8", false, "(Dws)", "queen onto its own colour"},
  });
}

// The neighbour rule looks at the fields around the target: e4-e5 fails because e6, next to e5,
// holds the other king. The king's own entry still stands on the from field beside the target and
// must not count, or e1-e2 would be refused. The corner and edge rows make the search leave the
// board, as with a2, whose left neighbours would have file 0.
TEST(ChessRules, KingStepsAndTheNeighbourRule) {
  RunRuleTable({
      {{"e1,KWS"}, "e1", "e2", true, "(Kws)", "one step"},
      {{"e1,KWS"}, "e1", "f2", true, "(Kws)", "one diagonal step"},
      {{"e1,KWS", "e2,BWW"}, "e1", "e2", false, "(Kws)", "not onto its own colour"},
      {{"e1,KWS", "e2,BSW"}, "e1", "e2", true, "(Kws)", "captures"},
      {{"e4,KWW", "e6,KSS"}, "e4", "e5", false, "(Kws)", "kings may not stand side by side"},
      {{"e4,KWW", "g6,KSS"}, "e4", "f5", false, "(Kws)", "diagonal neighbour king"},
      {{"a1,KWS", "c1,KSS"}, "a1", "b1", false, "(Kws)", "neighbour at the lower edge"},
      {{"a1,KWS"}, "a1", "a2", true, "(Kws)", "corner a1: only fields inside the board"},
      {{"h8,KSS"}, "h8", "h7", true, "(Kws)", "corner h8: only fields inside the board"},
      {{"h8,KSS"}, "h8", "g8", true, "(Kws)", "upper edge"},
      {{"a8,KSW", "a6,KWW"}, "a8", "a7", false, "(Kws)", "neighbour at the left edge"},
      {{"e1,KWS"}, "e1", "e3", false, "(Kws)", "two ranks"},
  });
}

TEST(ChessRules, Castling) {
  // Each state sets a single field, so a refusal can come from that field alone. The rook flags
  // are kept apart: with RookH1Moved set, short castling is refused while long castling with the
  // a1 rook is still accepted.
  ChessRuleState kingMoved;
  kingMoved.WhiteKingMoved = true;
  ChessRuleState h1Moved;
  h1Moved.RookH1Moved = true;
  ChessRuleState a8Moved;
  a8Moved.RookA8Moved = true;
  ChessRuleState castled;
  // A castling by Black is counted here, yet the row using it moves a white king: the two-file
  // step of a king set up elsewhere is refused once either side has castled. That special step
  // needs no rook, and it takes the third letter as the mark of the king from e1 or e8, so KWS may
  // go d1-f1 and KWW may not.
  castled.BlackCastlings = 1;
  RunRuleTable({
      {{"e1,KWS", "h1,TWW"}, "e1", "g1", true, "(Kws)", "short castling"},
      {{"e1,KWS", "a1,TWS"}, "e1", "c1", true, "(Kws)", "long castling"},
      {{"e1,KWS", "h1,TWW", "f1,LWW"}, "e1", "g1", false, "(Kws)", "f1 occupied"},
      {{"e1,KWS", "h1,TWW", "g1,SWS"}, "e1", "g1", false, "(Kws)", "g1 occupied"},
      {{"e1,KWS", "a1,TWS", "b1,SWW"}, "e1", "c1", false, "(Kws)", "b1 occupied"},
      {{"e1,KWS", "a1,TWS", "d1,DWW"}, "e1", "c1", false, "(Kws)", "d1 occupied"},
      {{"e1,KWS"}, "e1", "g1", false, "(Kws)", "no rook on h1"},
      {{"e1,KWS", "h1,SWW"}, "e1", "g1", false, "(Kws)", "a knight on h1"},
      {{"e1,KWS", "h1,TSS"}, "e1", "g1", false, "(Kws)", "the other side's rook on h1"},
      {{"e1,KWS", "h1,TWW"}, "e1", "g1", false, "(Kws)", "after a king step", kingMoved},
      {{"e1,KWS", "h1,TWW"}, "e1", "g1", false, "(Kws)", "after the h1 rook moved", h1Moved},
      {{"e1,KWS", "a1,TWS"}, "e1", "c1", true, "(Kws)", "long after the h1 rook moved", h1Moved},
      {{"e8,KSW", "h8,TSS"}, "e8", "g8", true, "(Kws)", "Black short"},
      {{"e8,KSW", "a8,TSW"}, "e8", "c8", true, "(Kws)", "Black long"},
      {{"e8,KSW", "a8,TSW"}, "e8", "c8", false, "(Kws)", "Black long after a8 moved", a8Moved},
      {{"e8,KSW", "a8,TWS"}, "e8", "c8", false, "(Kws)", "White's rook on a8"},
      {{"d1,KWS"}, "d1", "f1", true, "(Kws)", "a set-up king two files along its rank"},
      {{"d1,KWS"}, "d1", "f1", false, "(Kws)", "not after a castling", castled},
      {{"d1,KWW"}, "d1", "f1", false, "(Kws)", "only the kings set up on e1 and e8"},
      {{"d1,KWS", "f1,BSW"}, "d1", "f1", false, "(Kws)", "not onto a piece"},
  });
}

// --- record mode -------------------------------------------------------------------------------

namespace {

// A recording driven by clicks as in the window. StartChessRecording sets up the start position
// and the state; tests that need fewer pieces replace the board afterwards and keep that state, in
// which White is to move.
struct Recording {
  ChessBoard board;
  ChessRecordState state;
  FakeChessView view;
  Recording() {
    StartChessRecording(board, state);
    // The list begins with one blank line, so recorded moves start at index 1 and the expected
    // lists begin with " ".
    view.lines = {" "};
  }
  // The field is turned into pixels and back, so the conversion from click to field is tested
  // along with the move.
  void Click(const char* square) {
    const QPoint p = ClickOf(F(square));
    RecordChessClick(board, state, view, p.x(), p.y());
  }
  void ClickAt(int x, int y) { RecordChessClick(board, state, view, x, y); }
  // A half-move takes two clicks, the first picking up the piece and the second choosing the
  // target. A refused first click leaves the recorder waiting for a start field, so the second
  // click is then read as another start.
  void Move(const char* from, const char* to) {
    Click(from);
    Click(to);
  }
  bool Undo() { return UndoLastChessMove(board, state, view); }
  QStringList Messages() const { return view.messages; }
};

}  // namespace

TEST(ChessRecord, EntersMovesOfBothSidesAsLines) {
  Recording r;
  r.Move("e2", "e4");
  EXPECT_EQ(r.view.lines, (QStringList{" ", "1. e2-e4"}));
  EXPECT_EQ(r.view.side, "schwarz");
  r.Move("e7", "e5");
  // The number and White's move are filled to 11 characters and one space follows, so Black's text
  // starts at the same column: "1. e2-e4" has 8 characters and gets 4 spaces, "2. Sg1-f3" has 9
  // and gets 3.
  EXPECT_EQ(r.view.lines, (QStringList{" ", "1. e2-e4    e7-e5"})) << "White filled to 11";
  EXPECT_EQ(r.view.side, "weiß");
  r.Move("g1", "f3");
  r.Move("b8", "c6");
  r.Move("f1", "b5");
  EXPECT_EQ(r.view.lines,
            (QStringList{" ", "1. e2-e4    e7-e5", "2. Sg1-f3   Sb8-c6", "3. Lf1-b5"}));
  EXPECT_EQ(r.board.At(F("b5")), "LWW");
  EXPECT_EQ(r.board.At(F("f1")), " ");
  EXPECT_TRUE(r.Messages().isEmpty());
  // Every picture lands on the 65-pixel grid of the board.
  std::set<std::pair<int, int>> places;
  // Collects the places of the 64 fields, since comparing with them also catches a picture that
  // lies a few pixels off.
  for (int f = 1; f <= 8; ++f)
    for (int k = 1; k <= 8; ++k)
      places.insert({ChessFieldXY({f, k}).x(), ChessFieldXY({f, k}).y()});
  for (const auto& p : r.view.pastes)
    EXPECT_TRUE(places.count({p.at.x(), p.at.y()})) << p.name.toStdString();
  EXPECT_EQ(r.view.LastPictureAt(F("b5")), "schachLWW.jpg");
  EXPECT_EQ(r.view.LastPictureAt(F("f1")), "schachW.jpg");
}

TEST(ChessRecord, CapturesWriteAnX) {
  Recording r;
  r.Move("e2", "e4");
  r.Move("d7", "d5");
  r.Move("e4", "d5");
  r.Move("d8", "d5");
  EXPECT_EQ(r.view.lines.last(), "2. e4xd5    Dd8xd5");
  // The queen comes from the dark d8 and keeps its S on the light d5.
  EXPECT_EQ(r.board.At(F("d5")), "DSS");
}

TEST(ChessRecord, RefusedMovesKeepBoardListAndNumbering) {
  Recording r;
  r.Move("e2", "e5");
  EXPECT_EQ(r.Messages(), QStringList{"Ungültiger Zug (Bw)"});
  EXPECT_EQ(r.view.lines, QStringList{" "}) << "the line begun for the move is removed";
  EXPECT_EQ(r.board.At(F("e2")), "BWW");
  EXPECT_EQ(r.view.LastPictureAt(F("e2")), "schachBWW.jpg") << "drawn back";
  EXPECT_EQ(r.state.ChessMoveNumber, 0);
  r.Move("e2", "e4");
  // The d7 pawn blocks the queen. White's half of the line is already complete, so this refusal
  // must not delete the line as the first one did; Black's next move is added to it.
  r.Move("d8", "d5");
  EXPECT_EQ(r.Messages().last(), "Ungültiger Zug (Dws)");
  EXPECT_EQ(r.state.Phase, ChessPhase::BlackStart);
  r.Move("e7", "e5");
  EXPECT_EQ(r.view.lines, (QStringList{" ", "1. e2-e4    e7-e5"}));
}

TEST(ChessRecord, StartClicksOnTheWrongColourOrAnEmptyField) {
  Recording r;
  // Neither click picks up a piece: e7 is Black's while White is to move, and e4 is empty. The
  // first click already opens the line "1. " and the second must not open another, so the number
  // is taken once and d2-d4 completes the same line.
  r.Click("e7");
  r.Click("e4");
  EXPECT_EQ(r.Messages(), (QStringList{"Ungültiger Zug (FF)", "Ungültiger Zug (FF)"}));
  EXPECT_EQ(r.view.lines, (QStringList{" ", "1. "})) << "one line for the move number";
  r.Move("d2", "d4");
  EXPECT_EQ(r.view.lines, (QStringList{" ", "1. d2-d4"}));
}

TEST(ChessRecord, CancelByClickingTheSameFieldOrTheMargin) {
  Recording r;
  // The target equals the start, which puts the piece back. It is reported with the same (FF) as a
  // bad start click, but here the begun line is removed.
  r.Move("e2", "e2");
  EXPECT_EQ(r.Messages(), QStringList{"Ungültiger Zug (FF)"});
  EXPECT_EQ(r.view.lines, QStringList{" "});
  EXPECT_EQ(r.board.At(F("e2")), "BWW");
  // A start click in the bottom margin picks up the piece of row 1; the target click cancels.
  const QPoint b1 = ClickOf(F("b1"));
  // One field size below b1 is outside the board, yet the click counts as a start on row 1.
  r.ClickAt(b1.x(), b1.y() + 65);
  EXPECT_EQ(r.state.Phase, ChessPhase::WhiteTarget);
  // Sb1-c3 is a legal knight move, so this refusal can only come from the start in the margin. The
  // same move is accepted once it starts on b1 itself.
  r.Click("c3");
  EXPECT_EQ(r.Messages().last(), "Ungültiger Zug (FF)");
  EXPECT_EQ(r.board.At(F("b1")), "SWW");
  EXPECT_EQ(r.board.At(F("c3")), " ");
  r.Move("b1", "c3");
  EXPECT_EQ(r.view.lines, (QStringList{" ", "1. Sb1-c3"})) << "the edge flag was cleared";
}

TEST(ChessRecord, ClicksOutsideTheGridAreIgnored) {
  Recording r;
  // The points lie right of, below, left of and above the grid. Unlike the margin click in the
  // test before, they begin nothing: no number is taken, no line opened and no message shown.
  for (const QPoint p : {QPoint(630, 300), QPoint(300, 650), QPoint(10, 300), QPoint(300, 20)})
    r.ClickAt(p.x(), p.y());
  EXPECT_EQ(r.view.lines, QStringList{" "});
  EXPECT_EQ(r.state.ChessMoveNumber, 0);
  EXPECT_TRUE(r.view.pastes.empty());
  EXPECT_TRUE(r.Messages().isEmpty());
}

TEST(ChessRecord, CastlingMovesTheRookAndCounts) {
  Recording r;
  r.board = BoardOf({"e1,KWS", "h1,TWW", "a1,TWS", "e8,KSW", "a8,TSW", "h8,TSS"});
  r.Move("e1", "g1");
  EXPECT_EQ(r.board.At(F("f1")), "TWW");
  EXPECT_EQ(r.board.At(F("h1")), " ");
  EXPECT_EQ(r.view.LastPictureAt(F("h1")), "schachW.jpg");
  EXPECT_EQ(r.view.LastPictureAt(F("f1")), "schachTWW.jpg");
  // The number in brackets is counted for each side, so Black's first castling below also reports
  // (1).
  EXPECT_EQ(r.Messages(), QStringList{"Rochade in WEISS durchgeführt (1)"});
  r.Move("e8", "c8");
  EXPECT_EQ(r.board.At(F("d8")), "TSW");
  EXPECT_EQ(r.Messages().last(), "Rochade in SCHWARZ durchgeführt (1)");
  EXPECT_EQ(r.view.lines.last(), "1. 0-0      0-0-0");
  // After a castling the next king move is checked all the same.
  r.Move("g1", "g3");
  EXPECT_EQ(r.Messages().last(), "Ungültiger Zug (Kws)");
}

TEST(ChessRecord, RefusedMovesDoNotTakeCastlingRights) {
  Recording r;
  // The h2 pawn is there to block the rook. Both refusals leave White to move, so the castling can
  // follow without a move by Black.
  r.board = BoardOf({"e1,KWS", "h1,TWW", "h2,BWS", "e8,KSW", "a7,BSS"});
  r.Move("e1", "e3");  // refused: two ranks
  r.Move("h1", "h3");  // refused: blocked by the h2 pawn
  EXPECT_EQ(r.Messages(), (QStringList{"Ungültiger Zug (Kws)", "Ungültiger Zug (Tws)"}));
  EXPECT_FALSE(r.state.Rules.WhiteKingMoved);
  EXPECT_FALSE(r.state.Rules.RookH1Moved);
  r.Move("e1", "g1");
  EXPECT_EQ(r.Messages().last(), "Rochade in WEISS durchgeführt (1)");
}

TEST(ChessRecord, AcceptedRookAndKingMovesTakeTheRights) {
  Recording r;
  r.board = BoardOf({"e1,KWS", "h1,TWW", "e8,KSW", "a7,BSS", "b7,BSW"});
  // The pawn moves by Black only pass the turn. When the king moves, the rook is back on h1 and f1
  // and g1 are empty, so nothing but the remembered rook move can refuse the castling.
  r.Move("h1", "h2");
  r.Move("a7", "a6");
  r.Move("h2", "h1");
  r.Move("b7", "b6");
  r.Move("e1", "g1");
  EXPECT_EQ(r.Messages(), QStringList{"Ungültiger Zug (Kws)"}) << "the rook moved, even back";
}

TEST(ChessRecord, EnPassantRightAfterTheDoubleStepOnly) {
  Recording r;
  r.board = BoardOf({"e2,BWW", "d4,BSS", "a2,BWW", "h7,BSW", "e1,KWS", "e8,KSW"});
  r.Move("e2", "e4");
  EXPECT_TRUE(r.state.Rules.BlackEnPassantRight);
  // The target e3 is empty and the captured pawn stands on e4, so the recorder has to clear and
  // redraw a third field. The line gets an x and the ending EP.
  r.Move("d4", "e3");
  EXPECT_EQ(r.board.At(F("e4")), " ") << "the white pawn is taken";
  EXPECT_EQ(r.view.LastPictureAt(F("e4")), "schachW.jpg");
  EXPECT_EQ(r.board.At(F("e3")), "BSS");
  EXPECT_EQ(r.view.lines.last(), "1. e2-e4    d4xe3EP");

  Recording later;
  later.board = BoardOf({"e2,BWW", "d4,BSS", "a2,BWW", "h7,BSW", "e1,KWS", "e8,KSW"});
  later.Move("e2", "e4");
  // One quiet move by each side lets the right lapse. The last message then names (Bs) and not
  // (EPs): without the right the step is an ordinary diagonal pawn move onto an empty field.
  later.Move("h7", "h6");
  later.Move("a2", "a3");
  later.Move("d4", "e3");
  EXPECT_EQ(later.Messages(), QStringList{"Ungültiger Zug (Bs)"}) << "the right has gone";
}

TEST(ChessRecord, OnlyAPawnTakesEnPassant) {
  Recording r;
  r.board = BoardOf({"e2,BWW", "d4,BSS", "g5,LSW", "e1,KWS", "e8,KSW"});
  r.Move("e2", "e4");
  ASSERT_TRUE(r.state.Rules.BlackEnPassantRight);
  // The right is still set and e3 is the passed field, so the type of the moving piece has to be
  // checked before a pawn is taken off the board. The line shows a plain "-" without EP.
  r.Move("g5", "e3");  // a bishop onto the passed field is no en-passant capture
  EXPECT_EQ(r.board.At(F("e4")), "BWW") << "the pawn stays";
  EXPECT_EQ(r.view.lines.last(), "1. e2-e4    Lg5-e3");
}

TEST(ChessRecord, PromotionAsksUntilALetterFits) {
  Recording r;
  r.board = BoardOf({"b7,BWW", "e1,KWS", "e8,KSW"});
  // The answers fail in turn for a wrong letter, two letters and no letter. The fourth is accepted
  // after its spaces are cut and it is made upper case, which makes four input boxes.
  r.view.inputs = {QString("x"), QString("TL"), QString(""), QString(" t ")};
  r.Move("b7", "b8");
  EXPECT_EQ(r.view.inputPrompts.size(), 4);
  EXPECT_EQ(r.view.inputPrompts[0], "Eingabe|Bauernumwandlung in D,T,L,S|D");
  EXPECT_EQ(r.board.At(F("b8")), "TWS") << "a lower-case t is a rook, on the dark b8";
  EXPECT_EQ(r.view.LastPictureAt(F("b8")), "schachTWS.jpg");
  EXPECT_EQ(r.view.lines.last(), "1. b7-b8T");
  Recording black;
  black.board = BoardOf({"g2,BSW", "f1,LWW", "e1,KWS", "e8,KSW"});
  // This king move just gives Black the turn.
  black.Move("e1", "d2");
  black.Move("g2", "f1");  // capture and promotion; the input box answers its default
  EXPECT_EQ(black.board.At(F("f1")), "DSW");
  EXPECT_EQ(black.view.lines.last(), "1. Ke1-d2   g2xf1D");
}

TEST(ChessRecord, KingCaptureWarns) {
  Recording r;
  r.board = BoardOf({"d1,DWW", "d8,KSW", "e1,KWS"});
  // Capturing the king is an accepted move with a warning. The recorder does not end the game, and
  // Black is to move although its king is gone.
  r.Move("d1", "d8");
  EXPECT_EQ(r.Messages(), QStringList{"Achtung: König geschlagen !"});
  EXPECT_EQ(r.board.At(F("d8")), "DWW");
  EXPECT_EQ(r.state.Phase, ChessPhase::BlackStart) << "the game goes on";
}

TEST(ChessRecord, UndoTakesBackOneHalfMove) {
  Recording r;
  r.Move("e2", "e4");
  r.Move("e7", "e5");
  const ChessBoard afterOne = r.board;
  r.Move("g1", "f3");
  ASSERT_TRUE(r.Undo());
  EXPECT_EQ(r.Messages().last(), "Korrektur des letzten Schachzugs!");
  EXPECT_EQ(r.board, afterOne);
  EXPECT_EQ(r.view.LastPictureAt(F("g1")), "schachSWS.jpg");
  EXPECT_EQ(r.view.LastPictureAt(F("f3")), "schachW.jpg");
  EXPECT_EQ(r.state.Phase, ChessPhase::WhiteStart);
  EXPECT_EQ(r.view.side, "weiß");
  // Taking back a half-move uses up the stored position, so a second call has nothing to restore
  // and returns false.
  EXPECT_FALSE(r.Undo()) << "only one half-move in a row";
  // The line stays and the next move rewrites it.
  r.Move("b1", "c3");
  EXPECT_EQ(r.view.lines, (QStringList{" ", "1. e2-e4    e7-e5", "2. Sb1-c3"}));
  r.Move("g8", "f6");
  // Undoing Black's move must keep White's half of the same line: the next entry replaces Sg8-f6
  // and leaves Sb1-c3 in place.
  ASSERT_TRUE(r.Undo());
  EXPECT_EQ(r.state.Phase, ChessPhase::BlackStart);
  EXPECT_EQ(r.view.side, "schwarz");
  r.Move("b8", "c6");
  EXPECT_EQ(r.view.lines, (QStringList{" ", "1. e2-e4    e7-e5", "2. Sb1-c3   Sb8-c6"}));
}

TEST(ChessRecord, UndoOnlyOfACompletedHalfMove) {
  Recording r;
  EXPECT_FALSE(r.Undo()) << "no move yet";
  r.Move("e2", "e4");
  // Picking up a piece already blocks undo. Cancelling it does not bring the older e2-e4 back
  // within reach, so the pawn must still be on e4 after both attempts.
  r.Click("e7");  // a piece in hand
  EXPECT_FALSE(r.Undo());
  EXPECT_EQ(r.board.At(F("e4")), "BWW");
  r.Click("e7");  // cancelled
  EXPECT_FALSE(r.Undo()) << "nothing to take back after a cancelled move";
  EXPECT_EQ(r.board.At(F("e4")), "BWW");
  EXPECT_EQ(r.board.At(F("e7")), "BSS");
  r.Move("e7", "e6");
  // White's queen cannot go from d1 to h6, so this half-move is refused, and with it the chance to
  // undo e7-e6 is gone.
  r.Click("d1");
  r.Click("h6");  // refused
  EXPECT_FALSE(r.Undo()) << "nothing to take back after a refused move";
  EXPECT_EQ(r.board.At(F("e6")), "BSS");
}

TEST(ChessRecord, UndoRestoresCastlingAndEnPassantState) {
  Recording r;
  r.board = BoardOf({"e1,KWS", "h1,TWW", "e8,KSW", "a7,BSS", "d4,BSS", "e2,BWW"});
  r.Move("e1", "g1");
  ASSERT_TRUE(r.Undo());
  EXPECT_EQ(r.board.At(F("e1")), "KWS");
  EXPECT_EQ(r.board.At(F("h1")), "TWW");
  EXPECT_EQ(r.board.At(F("f1")), " ");
  // Comparing the whole rule state with a new one covers the flags, rights and castling counts
  // together; a single value left over from the castling would fail here.
  EXPECT_EQ(r.state.Rules, ChessRuleState{});
  r.Move("e2", "e4");
  EXPECT_TRUE(r.state.Rules.BlackEnPassantRight);
  r.Move("d4", "e3");
  ASSERT_TRUE(r.Undo());
  EXPECT_EQ(r.board.At(F("e4")), "BWW") << "the pawn taken en passant is back";
  EXPECT_EQ(r.board.At(F("d4")), "BSS");
  EXPECT_TRUE(r.state.Rules.BlackEnPassantRight) << "and so is the right";
  // The capture is repeated to show that the restored right really works, not just that its flag
  // is set.
  r.Move("d4", "e3");
  EXPECT_EQ(r.board.At(F("e4")), " ");
  r.Move("e1", "g1");
  EXPECT_EQ(r.Messages().last(), "Rochade in WEISS durchgeführt (1)")
      << "the castling undone did not count";
}

TEST(ChessRecord, UndoOfAPromotion) {
  Recording r;
  r.board = BoardOf({"b7,BWW", "e1,KWS", "e8,KSW"});
  // No answers are queued, so the input box returns its default D and the pawn becomes a queen.
  // Undo has to bring back the pawn entry itself, since moving the piece back would leave a queen
  // on b7.
  r.Move("b7", "b8");
  ASSERT_TRUE(r.Undo());
  EXPECT_EQ(r.board.At(F("b7")), "BWW");
  EXPECT_EQ(r.board.At(F("b8")), " ");
  EXPECT_EQ(r.view.LastPictureAt(F("b7")), "schachBWW.jpg");
}
