// The chess show in the main window, end to end with the example show's pictures drawn by
// tools/chesspics: the position of the page pasted 1:1 on the board, the field read-out, record
// mode (moves clicked, undone and saved), the replay of the demo games with their capture lines,
// saving a game with its position and board picture, and a bad position file.
#include "mathscript/tedit_u.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/picture/image.h"
#include "platform/picture/jpeg.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_chess.h"
#include "player/korvelan_u_pasteimage.h"
#include "player/korvelan_u_show.h"
#include "tests/player/show_support.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace korvelan_u;
using showtest::ShowScope;
namespace pic = platform::picture;
namespace files = platform::files;
using platform::dialogs::Answer;

namespace {

// Drives the chess page of the main window through its click and key handlers and checks the
// board, the page picture and the move list. Each test builds a ChessShow, which packs the example
// folder into an archive, starts the show and turns to the board page. Dialog answers, inputs and
// file names are queued before the handler that asks for them is called. The handlers share the
// state in Show, Chess and Form1, so the order of calls matters: for a replay the mode is
// switched, a game chosen and the board set up before moves are played.
const QString kChessShow = QStringLiteral(KORVELAN_BINARY_DIR "/examples/chess");

// Reads the example folder into name and data pairs for the archive. A non-empty positions text
// replaces the content of fschach.txt alone, so a test can supply its own position file while the
// rest of the show stays as it is.
std::vector<showtest::SourceFile> ChessFiles(const QString& positions = QString()) {
  std::vector<showtest::SourceFile> out;
  for (const QString& name : files::ListFiles(kChessShow)) {
    // The index is left out here because ChessIndex passes its lines to BuildArchive separately.
    if (name == "archiv.txt" || name.endsWith(".rsd")) continue;
    QByteArray data = *files::ReadBytes(files::JoinPath(kChessShow, name));
    if (name == "fschach.txt" && !positions.isEmpty()) data = positions.toLatin1();
    out.push_back({name, data});
  }
  return out;
}

QStringList ChessIndex() {
  return platform::text::SplitLines(*files::ReadCp1252(files::JoinPath(kChessShow, "archiv.txt")));
}

pic::Bitmap FieldPicture(const QString& name) {
  pic::Bitmap b;
  // EXPECT rather than ASSERT, since the ASSERT macros cannot be used in a function that returns a
  // value.
  EXPECT_TRUE(pic::LoadJpeg(files::JoinPath(kChessShow, name), b)) << name.toStdString();
  return b;
}

// The 65 x 65 area of a field on the page picture shows the field's picture: exactly where it
// was pasted, within the JPEG noise where the board picture itself shows it.
bool FieldShows(ChessField f, const QString& name) {
  const pic::Bitmap field = FieldPicture(name);
  const pic::Bitmap& page = Form1->Image1->Picture();
  const QPoint at = ChessFieldXY(f);
  int64_t diff = 0;
  for (int y = 0; y < kChessFieldSize; ++y)
    for (int x = 0; x < kChessFieldSize; ++x) {
      // A field reaching beyond the page picture counts as not shown; the check has to come before
      // the pixel is read.
      if (!page.Contains(at.x() + x, at.y() + y)) return false;
      const pic::Color a = page.PixelAt(at.x() + x, at.y() + y), b = field.PixelAt(x, y);
      diff += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
  // The limit allows a mean difference of just under 8 per colour channel: 65 * 65 pixels with 3
  // channels are 12675 values, times 8 is 101400.
  return diff < 65 * 65 * 3 * 8;
}

QPoint CellOf(const char* square) {
  // Letter and digit become file and rank counted from 1, so "g1" gives {7, 1}. Nothing is checked
  // here; callers pass a1 to h8.
  const ChessField f{square[0] - 'a' + 1, square[1] - '0'};
  // Rank 8 is the top row, so y grows as the rank falls. The 30 pixels move the point well inside
  // the cell: with fields of 65, g1 lies 6 * 65 + 30 = 420 right of the grid's left edge and 7 *
  // 65 + 30 = 485 below its top.
  return QPoint(kChessGridLeft + (f.file - 1) * kChessFieldSize + 30,
                kChessGridTop + (8 - f.rank) * kChessFieldSize + 30);
}

void Click(const char* square, Qt::MouseButton button = Qt::LeftButton) {
  const QPoint p = CellOf(square);
  Form1->Image1->OnMouseDown(button, Qt::NoModifier, p.x(), p.y());
}

// A running chess show for one test. It has to stay alive for the whole test, because s provides
// the dialogs in which answers are queued and messages are looked up.
struct ChessShow {
  ShowScope s;
  QString texts = testsupport::MakeTempFolder("texts");
  explicit ChessShow(const QString& positions = QString()) {
    s.BuildArchive(ChessIndex(), ChessFiles(positions));
    s.PressStart();
    // Uses a fresh temporary folder for texts, the same one from which the tests build the paths
    // of their saved files.
    tedit_u::StartEnv.LastTextFolder = texts;
    Form1->Label4Click();  // page 2: the board
  }
};

}  // namespace

TEST(ChessWindow, PageShowsItsPositionOneToOne) {
  ChessShow c;
  ASSERT_TRUE(Show.ChessMode);
  ASSERT_TRUE(Show.ChessModesSwitchable);
  // The index counts from 0, so page 2 has index 1.
  ASSERT_EQ(Show.PageIndex, 1);
  // A code is made of the piece, its colour and the colour of the field: KWS is the white king on
  // a dark field, BSW a black pawn on a light one. The picture files carry the same codes in their
  // names.
  EXPECT_EQ(Chess.Board.At({7, 1}), "KWS");
  EXPECT_EQ(Chess.Board.At({8, 7}), "BSW");
  EXPECT_TRUE(FieldShows({7, 1}, "schachKWS.jpg")) << "g1: pasted opaquely at ChessFieldXY";
  EXPECT_TRUE(FieldShows({4, 3}, "schachLWW.jpg")) << "d3";
  EXPECT_EQ(Chess.LastPositionSection.size(), 18);
  Click("g1", Qt::RightButton);
  // The read-out takes the code KWS apart and puts the field colour S before the piece KW.
  EXPECT_EQ(c.s.dialogs().LastText(), "g1 , S , KW");
  Form1->Image1->OnMouseDown(Qt::RightButton, Qt::NoModifier, 700, 300);
  EXPECT_EQ(c.s.dialogs().LastText(), "g1 , S , KW") << "outside the grid: nothing";
}

TEST(ChessWindow, RecordEnterUndoAndSave) {
  ChessShow c;
  ASSERT_TRUE(Show.ChessRecordMode);
  c.s.dialogs().answers = {Answer::Yes};
  ChessInitClick();
  EXPECT_EQ(c.s.dialogs().Texts("box").last(), "Schacheditor initialisieren ?     ");
  EXPECT_FALSE(Form1->RichEdit7->isHidden());
  EXPECT_EQ(Chess.Board.At({5, 1}), "KWS") << "record mode starts from the start position";
  EXPECT_TRUE(FieldShows({5, 1}, "schachKWS.jpg")) << "the start board 1:1";
  for (const auto& [from, to] : std::vector<std::pair<const char*, const char*>>{
           {"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"}, {"f1", "c4"}}) {
    // A move takes two clicks, first on the piece and then on its target.
    Click(from);
    Click(to);
  }
  // Five half-moves fill two lines and leave the third with White's move alone. The list begins
  // with a line holding a single blank.
  EXPECT_EQ(Form1->RichEdit7->Lines(),
            (QStringList{" ", "1. e2-e4    e7-e5", "2. Sg1-f3   Sb8-c6", "3. Lf1-c4"}));
  EXPECT_TRUE(FieldShows({3, 4}, "schachLWW.jpg"));
  // The field the bishop left must be redrawn too; schachW.jpg is the empty light field.
  EXPECT_TRUE(FieldShows({6, 1}, "schachW.jpg"));
  EXPECT_EQ(Form1->Label11->text(), "schwarz");
  ChessMoveClick();  // [Z]
  EXPECT_EQ(c.s.dialogs().LastText(), "Korrektur des letzten Schachzugs!");
  EXPECT_TRUE(FieldShows({6, 1}, "schachLWW.jpg"));
  EXPECT_TRUE(FieldShows({3, 4}, "schachW.jpg"));
  // After the undo it is White's turn again, and the new move replaces Lf1-c4 under the same
  // number 3.
  Click("f1");
  Click("b5");
  EXPECT_EQ(Form1->RichEdit7->Lines().last(), "3. Lf1-b5");
  // [V] saves the list as schach99.txt in the text folder.
  const QString saved = files::JoinPath(c.texts, "schach99.txt");
  c.s.dialogs().answers = {Answer::Yes};
  c.s.dialogs().files = {saved};
  // In record mode this handler saves the move list; in replay mode it asks for the delay instead.
  ChessDelayOrSaveClick();
  const auto text = files::ReadCp1252(saved);
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->contains("2. Sg1-f3   Sb8-c6\r\n3. Lf1-b5"));
  // Saving to the text folder must not leave that folder as the current directory.
  EXPECT_EQ(files::CurrentDir(), Show.ChessDir);
}

TEST(ChessWindow, ReplayTheDemoGameToItsEnd) {
  ChessShow c;
  ChessModeClick();  // [?]: replay mode
  ASSERT_FALSE(Show.ChessRecordMode);
  c.s.dialogs().inputs = {QString("1")};
  ChessDemoClick();  // [P]
  c.s.dialogs().answers = {Answer::Yes};
  ChessInitClick();  // [W]
  const int x = Form1->RichEdit7->Lines().indexOf("X-Figuren weiß:");
  // indexOf gives -1 for a missing heading. The moves stand above it, so a small index would mean
  // that the game was not listed in full.
  ASSERT_GT(x, 20);
  // One click plays a full move, White's and Black's, so 23 clicks reach the end; the bound stops
  // the loop if the end is never reported.
  for (int i = 0; i < 23 && !Chess.Replay.ChessGameOver; ++i) ChessMoveClick();
  EXPECT_TRUE(Chess.Replay.ChessGameOver);
  EXPECT_EQ(c.s.dialogs().LastText(), "Spiel-Ende von Schwarz !");
  const QStringList lines = Form1->RichEdit7->Lines();
  // The capture lists are found by their distance from the heading, so another line in this block
  // would shift both expectations.
  EXPECT_EQ(lines[x + 1], "B,S,L,B,L,D,T,");
  EXPECT_EQ(lines[x + 4], "B,S,L,B,B,L,D,S,T,");
  // The ">" marks the move just played.
  EXPECT_TRUE(lines.contains(">23. Tf1-f7++"));
  EXPECT_TRUE(FieldShows({6, 7}, "schachTWW.jpg")) << "the rook on f7 drawn for a light field";
  // A further click after the end plays nothing more and only reports that the game is over.
  ChessMoveClick();
  EXPECT_EQ(c.s.dialogs().LastText(), "Schachspiel beendet !");
}

TEST(ChessWindow, SaveGameWithItsPositionAndBoard) {
  ChessShow c;
  // Taken before the game is loaded, to be compared after saving.
  const QStringList protocol = Form1->Memo9->Lines();
  ChessModeClick();
  c.s.dialogs().inputs = {QString("2")};
  ChessDemoClick();
  c.s.dialogs().answers = {Answer::Yes};
  ChessInitClick();
  EXPECT_EQ(Chess.Board.At({4, 3}), "LWW") << "the problem's position";
  ChessMoveClick();
  // One click played both halves: the bishop took the pawn on h7 and the king took back, so the
  // black king now stands there.
  EXPECT_EQ(Chess.Board.At({8, 7}), "KSW") << "1. Ld3xh7+ Kg8xh7";
  const QString list = files::JoinPath(c.texts, "problem.txt");
  // Two questions are answered in this order, the first declined and the second accepted; the name
  // and the file path are queued for the same save.
  c.s.dialogs().answers = {Answer::No, Answer::Yes};
  c.s.dialogs().inputs = {QString("problem")};
  c.s.dialogs().files = {list};
  ChessPrintAndSaveClick();
  EXPECT_EQ(c.s.dialogs().LastText(), "Schachspiel als .txt- und .jpg-Datei gspeichert !");
  const auto moves = files::ReadCp1252(list);
  ASSERT_TRUE(moves);
  EXPECT_FALSE(moves->contains("X-Fig")) << "saved without the capture lines";
  EXPECT_TRUE(moves->contains("5.  Dh7-h8++"));
  // One save writes three files: the move list, the position under the list's name with an f in
  // front, and the board as a .jpg.
  const auto positions = files::ReadCp1252(files::JoinPath(c.texts, "fproblem.txt"));
  ASSERT_TRUE(positions);
  const PositionSection again = ReadPositionSection(*positions, 1);
  // The first move took a piece from each side, so the current board would give 16; 18 proves that
  // the set-up position was written.
  EXPECT_EQ(again.pieces.size(), 18u) << "the set-up position of the game";
  pic::Bitmap board;
  EXPECT_TRUE(pic::LoadJpeg(files::JoinPath(c.texts, "problem.jpg"), board));
  EXPECT_EQ(board.Width(), Form1->Image1->Picture().Width());
  EXPECT_EQ(Form1->Memo9->Lines(), protocol) << "the test protocol is not touched";
}

TEST(ChessWindow, BadPositionFileKeepsTheProgramAndTheBoard) {
  // The first entry, g1,KW, is valid, but z9 is no field of the board. The whole section must be
  // dropped, so g1 still holds the knight and not the king.
  ChessShow c(QStringLiteral("#02\r\ng1,KW\r\n\r\nz9,DS\r\n#0\r\n"));
  EXPECT_EQ(c.s.programEnds, 0);
  EXPECT_TRUE(c.s.dialogs().Texts().contains("Abbruch: Schachfiguren-Lesefehler X!"));
  EXPECT_EQ(Chess.Board.At({7, 1}), "SWS") << "the board stays as it was (start position)";
  EXPECT_TRUE(Show.ShowActive);
}

TEST(ChessWindow, FieldTableFollowsTheBoard) {
  ChessShow c;
  ToggleChessFieldTable();
  ASSERT_TRUE(Chess.ChessFieldTableShown);
  EXPECT_FALSE(Form1->Panel4->isHidden());
  QTableWidget* grid = Form1->StringGrid1;
  // Eight ranks and a heading row; column 0 holds the rank numbers.
  ASSERT_EQ(grid->rowCount(), 9);
  EXPECT_EQ(grid->item(0, 1)->text(), "a");
  EXPECT_EQ(grid->item(1, 0)->text(), "8");
  // The row is 9 minus the rank and the column is the file, so g1 is row 8, column 7.
  EXPECT_EQ(grid->item(8, 7)->text(), "KW") << "g1";
  ToggleChessFieldTable();
  EXPECT_TRUE(Form1->Panel4->isHidden());
}

// Five moves of the demo game replayed on the board. With KORVELAN_CHESS_SCREENSHOT_WAIT set (a
// number of seconds) the window is shown that long so a screenshot can be taken under a display.
TEST(ChessWindow, BoardAfterFiveMoves) {
  ChessShow c;
  ChessModeClick();
  c.s.dialogs().inputs = {QString("1")};
  ChessDemoClick();
  ChessInitClick();
  for (int i = 0; i < 5; ++i) ChessMoveClick();
  EXPECT_EQ(Chess.Board.At({5, 5}), "SWS") << "5. Sf3-e5";
  EXPECT_EQ(Chess.Board.At({4, 6}), "BSW") << "5. ... d7-d6";
  EXPECT_TRUE(FieldShows({5, 5}, "schachSWS.jpg"));
  EXPECT_TRUE(FieldShows({4, 7}, "schachW.jpg"));
  EXPECT_TRUE(Form1->RichEdit7->Lines().contains(">5.  Sf3-e5  d7-d6"));
  // Gives 0 when the variable is unset or not a number, so a normal run skips the display.
  const int wait = qEnvironmentVariableIntValue("KORVELAN_CHESS_SCREENSHOT_WAIT");
  if (wait > 0) {
    Form1->show();
    Form1->raise();
    Form1->Image1->Repaint();
    QElapsedTimer t;
    // Events are handled during the wait so that the window stays painted; elapsed() counts
    // milliseconds, hence the factor 1000.
    t.start();
    while (t.elapsed() < wait * 1000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
}

TEST(ChessWindow, RecordModeAlwaysStartsFromTheStartPosition) {
  ChessShow c;  // the show's position file is loaded: the page shows the problem
  ASSERT_TRUE(Show.ChessMoveFileLoaded);
  ChessModeClick();  // replay
  c.s.dialogs().inputs = {QString("2")};
  ChessDemoClick();  // a position text in use
  ASSERT_TRUE(Chess.ChessPositionLoaded);
  // Going back to record mode has to drop both the show's position file and the position of the
  // chosen game; e2 then holds a pawn again and e2-e4 can be entered.
  ChessModeClick();  // back to record mode
  EXPECT_FALSE(Show.ChessMoveFileLoaded);
  EXPECT_FALSE(Chess.ChessPositionLoaded);
  c.s.dialogs().answers = {Answer::Yes};
  ChessInitClick();
  Click("e2");
  Click("e4");
  EXPECT_EQ(Form1->RichEdit7->Lines(), (QStringList{" ", "1. e2-e4"}));
  EXPECT_EQ(Chess.Board.At({5, 4}), "BWW");
}

TEST(ChessWindow, ReplayDelayEntries) {
  ChessShow c;
  ChessModeClick();
  struct Case {
    const char* entry;
    int delay;
    const char* why;
  } cases[] = {{"250", 250, "in range"},           {"20000", 250, "above 10000 keeps the delay"},
               {"abc", 0, "no digit: 0"},          {"10000", 10000, "the upper end"},
               {"-5", 0, "a sign is no digit: 0"}, {"0", 0, "no wait"}};
  // The rows run in order and build on each other: 20000 expects the 250 left by the row before,
  // and -5 follows 10000 so that a 0 shows a real change.
  for (const Case& k : cases) {
    c.s.dialogs().inputs = {QString(k.entry)};
    ChessDelayOrSaveClick();
    EXPECT_EQ(Chess.ChessReplayDelayMs, k.delay) << k.why;
  }
  EXPECT_EQ(c.s.dialogs().records.back().text, "0 <= MSec <= 10 000");
}

TEST(ChessWindow, F1ShowsTheFieldTableWhileTheMoveListIsShown) {
  ChessShow c;
  Form1->FormKeyUp(Qt::Key_F1, Qt::NoModifier);
  EXPECT_FALSE(Chess.ChessFieldTableShown) << "no move list shown yet";
  c.s.dialogs().answers = {Answer::Yes};
  ChessInitClick();
  Form1->FormKeyUp(Qt::Key_F1, Qt::ShiftModifier);
  EXPECT_FALSE(Chess.ChessFieldTableShown) << "plain F1 only";
  Form1->FormKeyUp(Qt::Key_F1, Qt::AltModifier);
  EXPECT_TRUE(Chess.ChessFieldTableShown) << "Alt+F1 counts as plain";
  Click("e2");
  Click("e4");
  // e4 is row 5, column 5. The light field is marked by the star; the dark g1 in the test above
  // shows KW without one.
  EXPECT_EQ(Form1->StringGrid1->item(5, 5)->text(), "BW*") << "the table follows the move";
  Form1->FormKeyUp(Qt::Key_F1, Qt::NoModifier);
  EXPECT_TRUE(Form1->Panel4->isHidden());
  // F2 has no effect here because this game was entered in record mode and not chosen from the
  // demo games.
  Form1->FormKeyUp(Qt::Key_F2, Qt::NoModifier);
  EXPECT_FALSE(Chess.ChessWindowNormal) << "F2 only after a game was chosen";
  Form1->FormKeyUp(Qt::Key_F3, Qt::ControlModifier);
  EXPECT_TRUE(Show.ShowActive) << "other keys do nothing in chess shows";
}

TEST(ChessWindow, ToolbarLabelsOfAChessShow) {
  ChessShow c;
  EXPECT_FALSE(Form1->Label8->isHidden());
  EXPECT_EQ(Form1->Label9->text(), "[P]");
  EXPECT_EQ(Form1->Label7->text(), "[S]");
  EXPECT_EQ(Form1->Label27->text(), "[O]");
  EXPECT_EQ(Form1->Label28->toolTip(), "Schachzüge korrigieren");
  Form1->Label23Click();  // [?]: replay mode
  // The label changes with the mode because its click does: it saves while recording and sets the
  // delay in replay.
  EXPECT_EQ(Form1->Label7->text(), "[V]");
  EXPECT_EQ(Form1->Label7->toolTip(), "Verzögerung");
  EXPECT_EQ(Form1->Label8->toolTip(), "Schachspiel");
  c.s.dialogs().inputs = {QString("1")};
  // The labels must be clicked in this order: choose the game, set up the board, play one move.
  Form1->Label9Click();   // [P]
  Form1->Label8Click();   // [W]
  Form1->Label28Click();  // [Z]
  EXPECT_EQ(Chess.Board.At({5, 4}), "BWW") << "1. e2-e4 played through the labels";
}

TEST(ChessWindow, PasteImageAtIgnoresMissingAndForeignNames) {
  ChessShow c;
  const pic::Bitmap before = Form1->Image1->Picture();
  PasteImageAt(kChessFieldSize, 0, 0, 40, 56, "fehlt.jpg", PasteBlend::Opaque);
  // This name differs from a picture of the show only by its path part; it has to be refused, not
  // cut down to the file name.
  PasteImageAt(kChessFieldSize, 0, 0, 40, 56, "../schachKWS.jpg", PasteBlend::Opaque);
  EXPECT_TRUE(Form1->Image1->Picture().Image() == before.Image()) << "nothing drawn";
  // 40, 56 is the top left corner of a8, where FieldShows looks for {1, 8}.
  PasteImageAt(kChessFieldSize, 0, 0, 40, 56, "SCHACHKWS.JPG", PasteBlend::Opaque);
  EXPECT_TRUE(FieldShows({1, 8}, "schachKWS.jpg")) << "names are found without regard to case";
}
