// The board data, the position texts (read, saved, read again), the field read-out and the
// move-list search.
#include "tests/show/chess_support.h"

#include "platform/files.h"
#include "platform/text.h"
#include "player/show/korvelan_u_chessdemo.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <map>

using namespace korvelan_u;
using chesstest::BoardOf;
using chesstest::F;
using chesstest::FakeChessView;

namespace {
// The position readers take one string with CRLF line ends, while the tests write their input as
// lists of lines.
QString Text(const QStringList& lines) { return platform::text::JoinLinesCrLf(lines); }
}  // namespace

// Fields are 65 pixels wide and rank 8 is at the top: x = 40 + 65 * (file - 1) and y = 56 + 65 *
// (8 - rank). For e4 that gives 40 + 260 = 300 and 56 + 260 = 316. A field is dark (S) when file
// plus rank is even, as in a1, and light (W) when it is odd, as in e4.
TEST(ChessBoardData, FieldColoursAndPlaces) {
  struct Case {
    const char* square;
    const char* colour;
    QPoint at;
  } cases[] = {{"a1", "S", {40, 511}}, {"h1", "W", {495, 511}}, {"a8", "W", {40, 56}},
               {"h8", "S", {495, 56}}, {"e4", "W", {300, 316}}, {"d4", "S", {235, 316}}};
  for (const Case& c : cases) {
    EXPECT_EQ(ChessFieldColour(F(c.square)), QString::fromLatin1(c.colour)) << c.square;
    EXPECT_EQ(ChessFieldXY(F(c.square)), c.at) << c.square;
  }
  EXPECT_EQ(EmptyFieldPicture(F("a1")), "schachS.jpg");
  // The stored entry ends in S, but the second argument replaces that letter, so a piece can be
  // drawn for a field of the other colour.
  EXPECT_EQ(PiecePicture("BWS", "W"), "schachBWW.jpg") << "the third letter is the field drawn on";
  EXPECT_EQ(PiecePicture(" ", "S"), "schachS.jpg") << "an empty entry draws the empty field";
}

// An entry is the piece letter, the side and the colour of its field, so the same rook is TWS on
// a1 and TWW on h1. An empty field holds one blank, not an empty string.
TEST(ChessBoardData, StartPosition) {
  ChessBoard board;
  SetChessStartPosition(board);
  struct Case {
    const char* square;
    const char* entry;
  } cases[] = {{"a1", "TWS"}, {"h1", "TWW"}, {"e1", "KWS"}, {"d1", "DWW"},
               {"b2", "BWS"}, {"a8", "TSW"}, {"h8", "TSS"}, {"e8", "KSW"},
               {"g8", "SSW"}, {"c7", "BSS"}, {"e4", " "},   {"a3", " "}};
  for (const Case& c : cases) EXPECT_EQ(board.At(F(c.square)), c.entry) << c.square;
  EXPECT_EQ(board.Field[0][0], " ") << "index 0 is no field and stays blank";
}

// Pages count from 0 and markers from 1, padded to two digits; page 1 therefore reads the section
// "#02" throughout these tests.
TEST(ChessPosition, MarkerHasTwoDigits) {
  EXPECT_EQ(PositionMarker(0), "#01");
  EXPECT_EQ(PositionMarker(1), "#02");
  EXPECT_EQ(PositionMarker(9), "#10");
}

TEST(ChessPosition, SectionsTable) {
  struct Case {
    QStringList text;
    int page;
    PositionResult result;
    int pieces;
    const char* why;
  } cases[] = {
      {{"#02", "b8,TS", "h1,TW", "#0"}, 1, PositionResult::Pieces, 2, "plain section"},
      {{"#02", " e4 , BW ", "#0"}, 1, PositionResult::Pieces, 1, "blanks around both parts"},
      {{"#02", "", "a1,KW", "  ", "#0"}, 1, PositionResult::Pieces, 1, "empty lines skipped"},
      {{"#02", "#03", "a1,KW", "#0"}, 1, PositionResult::StartPosition, 0, "empty section"},
      {{"#03", "a1,KW", "#0"}, 1, PositionResult::NoSection, 0, "no section for the page"},
      {{"#02", "a1,KW"}, 1, PositionResult::StartPosition, 0, "no closing # leaves it empty"},
      {{"#10", "a1,KW", "#01", "b2,KS", "#0"},
       0,
       PositionResult::Pieces,
       1,
       "#01 is not the start of #10"},
      {{"#02", "a1 KW", "#0"}, 1, PositionResult::BadLine, 0, "no comma"},
      {{"#02", "i1,KW", "#0"}, 1, PositionResult::BadLine, 0, "file beyond h"},
      {{"#02", "a9,KW", "#0"}, 1, PositionResult::BadLine, 0, "rank beyond 8"},
  };
  for (const Case& c : cases) {
    const PositionSection s = ReadPositionSection(Text(c.text), c.page);
    EXPECT_EQ(s.result, c.result) << c.why;
    EXPECT_EQ(int(s.pieces.size()), c.pieces) << c.why;
  }
}

// The text holds only piece and side. The reader trims both parts and adds the field colour
// itself: e4 is 5 + 4 = 9, odd, so BW becomes BWW.
TEST(ChessPosition, ReadsSquareAndCodeWithoutBlanks) {
  const PositionSection s = ReadPositionSection(Text({"#02", "  e4 ,  BW  ", "#0"}), 1);
  ASSERT_EQ(s.pieces.size(), 1u);
  EXPECT_EQ(s.pieces[0].first, F("e4"));
  EXPECT_EQ(s.pieces[0].second, "BWW") << "a white pawn on the light field e4";
}

// The message tells which part failed: 1 for a missing comma, X for the file letter, Y for the
// rank. File letters must be lower case, so "A1" is an X error, and a missing rank counts as a Y
// error.
TEST(ChessPosition, BadLineMessagesLeaveTheBoard) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {{"a1 KW", "Abbruch: Schachfiguren-Lesefehler 1!"},
               {"z1,KW", "Abbruch: Schachfiguren-Lesefehler X!"},
               {"A1,KW", "Abbruch: Schachfiguren-Lesefehler X!"},
               {"a0,KW", "Abbruch: Schachfiguren-Lesefehler Y!"},
               {"a,KW", "Abbruch: Schachfiguren-Lesefehler Y!"}};
  for (const Case& c : cases) {
    // The king on e1 makes an untouched board differ from a cleared one, so wiping the board
    // before the error is found would also fail.
    ChessBoard board = BoardOf({"e1,KWS"});
    const ChessBoard before = board;
    FakeChessView view;
    bool startUsed = false;
    // A good line before the bad one must not be applied either.
    LoadChessPosition(board, Text({"#02", "b8,TS", QString::fromUtf8(c.line), "#0"}), 1, view,
                      startUsed);
    EXPECT_EQ(view.messages, QStringList{QString::fromUtf8(c.message)}) << c.line;
    EXPECT_EQ(board, before) << c.line;
    EXPECT_TRUE(view.pastes.empty()) << c.line;
    EXPECT_FALSE(startUsed);
  }
}

TEST(ChessPosition, EmptySectionSetsTheStartPositionWithoutPictures) {
  ChessBoard board;
  FakeChessView view;
  bool startUsed = false;
  // The board data are filled but nothing is pasted; startUsed is what tells the caller that the
  // start position was taken.
  LoadChessPosition(board, Text({"#02", "#0"}), 1, view, startUsed);
  EXPECT_TRUE(startUsed);
  EXPECT_EQ(board.At(F("e1")), "KWS");
  EXPECT_TRUE(view.pastes.empty());
}

TEST(ChessPosition, LoadedSavedAndLoadedAgainGivesTheSameBoard) {
  // The title line before the first marker is skipped, the blanks around the comma are dropped,
  // and "#03" ends the section before a1 is reached.
  const QStringList file{
      "Stellungen der Show", "#02", "g1,KW", "d3 , LW", "", "h7,BS", "#03", "a1,TW", "#0"};
  FakeChessView view;
  ChessBoard first;
  bool startUsed = false;
  const PositionSection section = LoadChessPosition(first, Text(file), 1, view, startUsed);
  ASSERT_EQ(section.result, PositionResult::Pieces);
  EXPECT_EQ(first.At(F("g1")), "KWS");
  EXPECT_EQ(first.At(F("d3")), "LWW");
  EXPECT_EQ(first.At(F("h7")), "BSW");
  EXPECT_EQ(first.At(F("a1")), " ") << "the third page's section is not read";
  EXPECT_EQ(view.LastPictureAt(F("g1")), "schachKWS.jpg");

  const QString path = platform::files::JoinPath(testsupport::MakeTempFolder(), "fsspiel99.txt");
  // The lines kept in the section that was read are the input for saving, so the written file
  // holds this one section and not the title line.
  ASSERT_TRUE(platform::files::WriteLines(path, BuildPositionFile(section.lines)));
  const auto saved = platform::files::ReadCp1252(path);
  ASSERT_TRUE(saved);
  // The saved section keeps its own marker "#02" instead of being numbered anew, which is why the
  // second load asks for page 1 again.
  EXPECT_TRUE(saved->startsWith("#02\r\n"));
  EXPECT_TRUE(saved->endsWith("#0\r\n"));
  // A fresh board is used so that equality can come only from the saved file, not from pieces left
  // by the first load.
  ChessBoard again;
  LoadChessPosition(again, *saved, 1, view, startUsed);
  EXPECT_EQ(again, first);
}

TEST(ChessPosition, DemoPositionHoldsEighteenPieces) {
  // The built-in position carries the marker "#02", so it is read as page 1 like a section from a
  // file.
  const PositionSection s = ReadPositionSection(Text(ChessDemoPosition()), 1);
  EXPECT_EQ(s.result, PositionResult::Pieces);
  EXPECT_EQ(s.pieces.size(), 18u);
}

// A click is turned into a column by (x - 40) / 65 and a row by (y - 60) / 65, both counted from
// 0. So (105, 125) gives column 1 and row 1, which is b7. Index 8 is the margin and index 9 lies
// outside: x = 560 gives 520 / 65 = 8 and x = 625 gives 585 / 65 = 9. Coordinates before the grid
// need their own check, because for x = 39 the integer division -1 / 65 gives 0 and would pass for
// the first column.
TEST(ChessFieldInfo, ClicksTable) {
  ChessBoard board;
  SetChessStartPosition(board);
  struct Case {
    int x, y;
    std::optional<QString> text;
    const char* why;
  } cases[] = {
      {40, 60, QString("a8 , W , TS"), "top-left corner of the grid"},
      {104, 124, QString("a8 , W , TS"), "last pixel of a8"},
      {105, 125, QString("b7 , W , BS"), "first pixel of b7"},
      {300, 530, QString("e1 , S , KW"), "king field"},
      {300, 320, QString("e4 , W ,  "), "an empty field shows its blank"},
      {560, 300, QString("Rechte Randsplte mit X = 9"), "right margin"},
      {300, 580, QString("untere Randzeile mit Y = 0"), "bottom margin"},
      {560, 580, QString("Rechte Randsplte mit X = 9"), "the corner counts as the right margin"},
      {625, 300, std::nullopt, "beyond the right margin"},
      {300, 645, std::nullopt, "below the bottom margin"},
      {39, 300, std::nullopt, "left of the grid"},
      {300, 59, std::nullopt, "above the grid"},
      {-500, -500, std::nullopt, "far outside"},
  };
  for (const Case& c : cases) EXPECT_EQ(ChessFieldInfo(board, c.x, c.y), c.text) << c.why;
}

// The arguments are column, then row from the top, so (5, 8) is e1 and (5, 5) is e4. The cell
// drops the field colour from the entry and adds a star only when it is the target. A column of 0
// gives an empty string, which differs from the blank of an empty field.
TEST(ChessFieldTable, CellsShowTwoLettersAndTheTarget) {
  ChessBoard board;
  SetChessStartPosition(board);
  EXPECT_EQ(ChessGridText(board, 1, 1, {}), "TS") << "row 1 is rank 8";
  EXPECT_EQ(ChessGridText(board, 5, 8, F("e1")), "KW*");
  EXPECT_EQ(ChessGridText(board, 5, 5, {}), " ");
  EXPECT_EQ(ChessGridText(board, 0, 5, {}), "") << "no field outside 1..8";
}

// A move number counts only at the start of a line, after blanks and > marks. A plain search for
// "1." would already stop at index 2, inside "21.6.", and one for "6." at index 3. The result is
// an index counted from 0, or -1 when no line has the number.
TEST(ChessMoveList, FindsTheMoveLineOnly) {
  const QStringList list{" ",
                         "Königsgambit",
                         "Wien, am 21.6. gespielt",
                         "Partie 6. im Turnier",
                         "1.  e2-e4   e7-e5",
                         ">6.  Sf3-e5  d7-d6",
                         "  >>16. Lc4xe6",
                         "21. Kc1xd2"};
  struct Case {
    int number;
    int line;
    const char* why;
  } cases[] = {{1, 4, "the first move"},
               {6, 5, "a replayed line with its > mark; not the header naming a 6."},
               {16, 6, "blanks and several > marks before the number"},
               {21, 7, "not the date holding 21."},
               {2, -1, "no line for the move"}};
  for (const Case& c : cases) EXPECT_EQ(FindMoveLine(list, c.number), c.line) << c.why;
  // The column counts from 0 and points at the first digit: two blanks and two > marks come before
  // it.
  EXPECT_EQ(MoveNumberColumn("  >>16. Lc4xe6"), 4);
}

// The cut falls right before the line starting with "X-Figuren", so the blank line above it stays;
// a text without capture lines comes back whole.
TEST(ChessMoveList, SavedTextEndsBeforeTheCaptureLines) {
  EXPECT_EQ(MoveListWithoutCaptures("1. e2-e4\r\n \r\nX-Figuren weiß:\r\n"), "1. e2-e4\r\n \r\n");
  EXPECT_EQ(MoveListWithoutCaptures("1. e2-e4\r\n"), "1. e2-e4\r\n");
}

TEST(ChessToolbar, LabelHintsInTheirOrder) {
  auto final = [](bool switchable, bool record) {
    std::map<QString, std::pair<QString, QString>> labels;
    // Hints for one label can come more than once and the later one wins, so the list is played
    // through in order and only the final state is compared.
    for (const ChessLabelHint& h : ChessLabelHints(switchable, record)) {
      auto& l = labels[h.label];
      // An empty caption means that the label keeps the one it had, while the hint text is
      // replaced each time.
      if (!h.caption.isEmpty()) l.first = h.caption;
      l.second = h.hint;
    }
    return labels;
  };
  auto record = final(true, true);
  EXPECT_EQ(record["Label9"].first, "[P]");
  EXPECT_EQ(record["Label7"], std::make_pair(QString("[S]"), QString("Schachzüge speichern")));
  EXPECT_EQ(record["Label28"].second, "Schachzüge korrigieren");
  auto replay = final(true, false);
  EXPECT_EQ(replay["Label7"], std::make_pair(QString("[V]"), QString("Verzögerung")));
  EXPECT_EQ(replay["Label8"].second, "Schachspiel");
  EXPECT_EQ(replay["Label28"].second, "Schachzug");
  EXPECT_EQ(replay["Label27"].first, "[O]");
  EXPECT_EQ(replay["Label23"].second, "Programm-Modus wählen");
  auto plain = final(false, false);
  // count is used because operator[] on the map would create the missing label and hide that no
  // hint was given for it.
  EXPECT_EQ(plain.count("Label9"), 0u) << "[~] unchanged";
  EXPECT_EQ(plain["Label23"].second, "Hilfstext");
  EXPECT_EQ(plain["Label7"].first, "[V]");
}
