// The replay of move lists: lines, messages, castling, promotion, en passant, the capture lines
// and the demo games played to their ends.
#include "tests/show/chess_support.h"

#include "platform/text.h"
#include "player/show/korvelan_u_chessdemo.h"

#include <gtest/gtest.h>

using namespace korvelan_u;
using chesstest::BoardOf;
using chesstest::F;
using chesstest::FakeChessView;

namespace {

// One game under test. Board, state and view go into each ReplayNextChessMove call and keep what
// earlier calls did, so a second Play continues the same game. A test with its own setup replaces
// the start position through board before the first Play.
struct Replay {
  ChessBoard board;
  ChessReplayState state;
  FakeChessView view;
  Replay() { SetChessStartPosition(board); }
  void Play(const QString& line, int delay = 0) {
    ReplayNextChessMove(board, state, view, line, delay);
  }
};

// Plays a whole move list as [Z] does: move 1, 2, ... until the game is over.
void PlayList(Replay& r, const QStringList& list) {
  // The lines must be in the view before StartCaptureLists runs, because the capture block is
  // added to the list the view holds at that moment.
  r.view.lines = list;
  StartCaptureLists(r.state, r.view);
  // A number without a line gives an empty text, and replaying an empty text ends the game, so a
  // list that simply stops also ends the loop. The limit of 200 keeps a replay that fails to set
  // ChessGameOver from looping forever.
  for (int n = 1; n < 200 && !r.state.ChessGameOver; ++n) {
    const int i = FindMoveLine(r.view.lines, n);
    const QString line = i < 0 ? QString() : r.view.lines[i].mid(MoveNumberColumn(r.view.lines[i]));
    r.Play(line);
  }
}

}  // namespace

TEST(ChessReplay, LinesTable) {
  struct Case {
    QString line;
    QStringList messages;
    bool over;
    const char* why;
  } cases[] = {
      {"1.  e2-e4   e7-e5", {"Weiter mit Schwarz"}, false, "both moves"},
      {"7.", {"Spiel-Ende von Weiß !"}, true, "only the number ends the game"},
      {"0.", {"Spiel-Ende von Weiß !"}, true, "the closing line"},
      {"", {"Spiel-Ende von Weiß !"}, true, "no line found"},
      {"23. Lf1-c4++", {"Spiel-Ende von Schwarz !"}, true, "White's move only"},
      {".  e2-e4", {"Ungültiger Zug !"}, false, "no number"},
      {"x. e2-e4", {"Ungültiger Zug !"}, false, "a number that is none"},
      {"1. Lz1-c4 e7-e5", {"Falsche X-UrPosition von Weiß !"}, false, "from-file"},
      {"1. e9-e4 e7-e5", {"Falsche Y-UrPosition von Weiß !"}, false, "from-rank"},
      {"1. e2e4 e7-e5", {"Falsche Zielposition von Weiß !"}, false, "no - and no x"},
      {"1. e2-k4 e7-e5", {"Falsche X-ZielPosition von Weiß !"}, false, "target file"},
      {"1. e2-e0 e7-e5", {"Falsche Y-ZielPosition von Weiß !"}, false, "target rank"},
      {"1. e2-e4 e7-i5",
       {"Weiter mit Schwarz", "Falsche X-ZielPosition von Schwarz !"},
       false,
       "Black's errors name Black"},
  };
  // Each case gets a new Replay, so a game ended by one line cannot affect the next. The messages
  // hold the prompt for Black too: in "1. e2-e4 e7-i5" White's move is played and Black prompted
  // before Black's text is found wrong, hence two entries.
  for (const Case& c : cases) {
    Replay r;
    r.Play(c.line);
    EXPECT_EQ(r.view.messages, c.messages) << c.why;
    EXPECT_EQ(r.state.ChessGameOver, c.over) << c.why;
  }
}

TEST(ChessReplay, MovesPiecesAndDrawsThem) {
  Replay r;
  r.Play("1.  e2-e4   e7-e5", 250);
  EXPECT_EQ(r.board.At(F("e4")), "BWW") << "e2 and e4 are both light";
  EXPECT_EQ(r.board.At(F("e2")), " ");
  EXPECT_EQ(r.board.At(F("e5")), "BSS");
  EXPECT_EQ(r.view.LastPictureAt(F("e4")), "schachBWW.jpg");
  EXPECT_EQ(r.view.LastPictureAt(F("e2")), "schachW.jpg");
  EXPECT_EQ(r.view.delays, std::vector<int>{250}) << "the wait between White and Black";
  EXPECT_EQ(r.view.prompts, QStringList{"Weiter mit Schwarz"});
  EXPECT_EQ(r.state.ChessMoveNumber, 1);
  // g1 is dark and f3 light. The board entry keeps the S from g1, while the picture name takes the
  // colour of the field it is drawn on.
  r.Play("2.  Sg1-f3");
  EXPECT_EQ(r.board.At(F("f3")), "SWS") << "the third letter stays with the piece";
  EXPECT_EQ(r.view.LastPictureAt(F("f3")), "schachSWW.jpg") << "drawn for the light f3";
}

TEST(ChessReplay, DecorationIgnoredAndPromotion) {
  Replay r;
  // From the start position the pawns on e2 and e7 block both paths, yet both pieces arrive: the
  // replay follows the text and does not apply the movement rules.
  r.Play("3.  Lf1-c4  Dd8-h4+");
  EXPECT_EQ(r.board.At(F("h4")), "DSS") << "a queen move, the + cut off";
  Replay p;
  p.board = BoardOf({"b7,BWW"});
  // Promotion is where the third letter changes: the pawn carries W from the light b7, the new
  // queen gets S for the dark b8.
  p.Play("40. b7-b8D");
  EXPECT_EQ(p.board.At(F("b8")), "DWS") << "promotion letter D on the dark b8";
  EXPECT_EQ(p.view.LastPictureAt(F("b8")), "schachDWS.jpg");
}

TEST(ChessReplay, CastlingMovesKingAndRookWhateverStandsThere) {
  Replay r;
  r.Play("1.  0-0   0-0-0");
  EXPECT_EQ(r.board.At(F("g1")), "KWS");
  EXPECT_EQ(r.board.At(F("f1")), "TWW");
  EXPECT_EQ(r.board.At(F("e1")), " ");
  EXPECT_EQ(r.board.At(F("h1")), " ");
  EXPECT_EQ(r.board.At(F("f1")), "TWW") << "the bishop on f1 was overwritten (no checks)";
  EXPECT_EQ(r.board.At(F("c8")), "KSW");
  // The rook keeps the W of the light a8 although d8 is dark, as with other moves.
  EXPECT_EQ(r.board.At(F("d8")), "TSW");
  EXPECT_EQ(r.board.At(F("a8")), " ");
}

TEST(ChessReplay, EnPassantRemovesTheLastMovedPawn) {
  Replay r;
  r.board = BoardOf({"e5,BWS", "d7,BSW"});
  r.view.lines = {"1. ..."};
  StartCaptureLists(r.state, r.view);
  // Black's double step has to be replayed first, since the later capture lands on the empty d6
  // and finds its victim through the pawn moved last, on d5.
  r.Play("1. ...  d7-d5");
  r.Play("2. e5xd6");
  EXPECT_EQ(r.board.At(F("d5")), " ") << "the black pawn is taken";
  EXPECT_EQ(r.board.At(F("d6")), "BWS");
  EXPECT_EQ(r.state.CapturedBlack, "B,");
  EXPECT_EQ(r.view.lines[r.state.CaptureListLine + 4], "B,");
  EXPECT_TRUE(r.view.messages.contains("WEISS schlägt EN PASSANT: B x B"));
}

TEST(ChessReplay, CaptureLinesOnlyWhereTheGameMadeThem) {
  Replay r;
  r.board = BoardOf({"e4,BWS", "d5,BSW"});
  // Six lines, so that a stray write has something to spoil: FakeChessView ignores an index
  // outside its list, and a shorter list could hide the mistake.
  r.view.lines = {"1. e4xd5", "2. x", "3. y", "4. z", "5. w", "6. v"};
  r.Play("1. e4xd5");
  EXPECT_EQ(r.view.lines, (QStringList{"1. e4xd5", "2. x", "3. y", "4. z", "5. w", "6. v"}))
      << "no capture lines made: the move lines stay";
  EXPECT_EQ(r.state.CapturedBlack, "B,");
}

TEST(ChessReplay, DemoGameToItsLastMoveListsItsCaptures) {
  Replay r;
  PlayList(r, ChessDemoGame());
  EXPECT_TRUE(r.state.ChessGameOver);
  EXPECT_EQ(r.view.messages.back(), "Spiel-Ende von Schwarz !") << "the last line is White's";
  EXPECT_EQ(r.state.ChessMoveNumber, 23);
  // Nine black and seven white pieces taken leave 7 and 9 of 16, which matches the expected
  // position below.
  EXPECT_EQ(r.state.CapturedBlack, "B,S,L,B,B,L,D,S,T,");
  EXPECT_EQ(r.state.CapturedWhite, "B,S,L,B,L,D,T,");
  const int x = r.state.CaptureListLine;
  EXPECT_EQ(r.view.lines[x], "X-Figuren weiß:");
  EXPECT_EQ(r.view.lines[x + 1], "B,S,L,B,L,D,T,");
  EXPECT_EQ(r.view.lines[x + 3], "X-Figuren schwarz:");
  EXPECT_EQ(r.view.lines[x + 4], "B,S,L,B,B,L,D,S,T,");
  // The final position.
  const ChessBoard expected =
      BoardOf({"e2,KWS", "f7,TWW", "c3,SWW", "a2,BWW", "b2,BWS", "c2,BWW", "e4,BWW", "g2,BWW",
               "h4,BWS", "e7,KSW", "d4,TSS", "a7,BSS", "b7,BSW", "c6,BSS", "e5,BSW", "g6,BSW"});
  // Whole entries are compared, third letters included. The knight on the dark c3 is SWW because
  // it still carries the letter of its first field.
  EXPECT_EQ(r.board, expected);
}

TEST(ChessReplay, DemoProblemFromItsPosition) {
  Replay r;
  // The problem has its own setup, so the start position made by the Replay constructor is cleared
  // before loading.
  ClearChessBoard(r.board);
  bool startUsed = false;
  LoadChessPosition(r.board, platform::text::JoinLinesCrLf(ChessDemoPosition()), 1, r.view,
                    startUsed);
  PlayList(r, ChessDemoProblem());
  EXPECT_EQ(r.state.ChessMoveNumber, 5);
  EXPECT_EQ(r.board.At(F("h8")), "DWW");
  EXPECT_EQ(r.board.At(F("f8")), "KSW");
  EXPECT_EQ(r.state.CapturedBlack, "B,");
}
