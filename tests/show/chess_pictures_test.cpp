// The chess show's pictures drawn at build time by tools/chesspics, and the demo texts.
#include "platform/files.h"
#include "platform/picture/jpeg.h"
#include "platform/text.h"
#include "player/show/korvelan_u_chessboard.h"
#include "player/show/korvelan_u_chessdemo.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace korvelan_u;
using platform::picture::Bitmap;

namespace {

// The pictures are read from the build folder, so the build step that draws them must have run
// before these tests.
const QString kShow = QStringLiteral(KORVELAN_BINARY_DIR "/examples/chess");

// A failed load is recorded but does not stop the test, since ASSERT cannot be used in a function
// that returns a value; callers that go on to read many pixels check the size first.
Bitmap Load(const QString& name) {
  Bitmap b;
  EXPECT_TRUE(platform::picture::LoadJpeg(platform::files::JoinPath(kShow, name), b))
      << name.toStdString();
  return b;
}

// This is the sum of three channels, so a limit of 90 means 30 per channel on average and 30 means
// 10.
int Brightness(const Bitmap& b, int x, int y) {
  const auto c = b.PixelAt(x, y);
  return c.r + c.g + c.b;
}

}  // namespace

TEST(ChessPictures, EveryPieceOnBothFieldColours) {
  for (const QString field : {"W", "S"}) {
    const Bitmap empty = Load("schach" + field + ".jpg");
    // Both pictures are held to the same size because the pixel loop below reads them at the same
    // coordinates.
    ASSERT_EQ(empty.Width(), kChessFieldSize);
    ASSERT_EQ(empty.Height(), kChessFieldSize);
    for (const QChar piece : QStringLiteral("KDTLSB"))
      for (const QString colour : {"W", "S"}) {
        const Bitmap b = Load("schach" + QString(piece) + colour + field + ".jpg");
        ASSERT_EQ(b.Width(), kChessFieldSize);
        ASSERT_EQ(b.Height(), kChessFieldSize);
        // The pixel near the corner must still show the bare field; the tolerance allows for small
        // changes from JPEG compression.
        EXPECT_NEAR(Brightness(b, 2, 2), Brightness(empty, 2, 2), 30) << "the field's colour";
        // Only clear differences are counted, so compression noise is not taken for a piece, and
        // more than 200 such pixels are required.
        int differing = 0;
        for (int y = 0; y < b.Height(); ++y)
          for (int x = 0; x < b.Width(); ++x)
            differing += std::abs(Brightness(b, x, y) - Brightness(empty, x, y)) > 90;
        EXPECT_GT(differing, 200) << "a piece is drawn: " << piece.toLatin1();
      }
  }
  // This fails if the light and dark field pictures are swapped, which the comparisons above would
  // not notice.
  EXPECT_GT(Brightness(Load("schachW.jpg"), 30, 30), Brightness(Load("schachS.jpg"), 30, 30) + 90);
}

TEST(ChessPictures, BoardsHaveTheirFieldsWhereThePiecesArePasted) {
  for (const char* name : {"schach0.jpg", "schach00.jpg", "schach1.jpg"}) {
    const Bitmap board = Load(name);
    // The sizes follow from the grid: eight fields plus one margin of 65 pixels end at 40 + 585 =
    // 625 across and 56 + 585 = 641 down.
    ASSERT_GE(board.Width(), 625) << name << ": the right margin column is on the picture";
    ASSERT_GE(board.Height(), 641) << name << ": the bottom margin row is on the picture";
    const Bitmap light = Load("schachW.jpg"), dark = Load("schachS.jpg");
    for (int file = 1; file <= 8; ++file)
      for (int rank = 1; rank <= 8; ++rank) {
        // Each field is sampled two pixels inside the corner where a piece picture would be
        // pasted, so a board drawn with a shifted grid or swapped colours fails.
        const QPoint at = ChessFieldXY({file, rank});
        const Bitmap& field = ChessFieldColour({file, rank}) == "W" ? light : dark;
        EXPECT_NEAR(Brightness(board, at.x() + 2, at.y() + 2), Brightness(field, 2, 2), 30)
            << name << " " << file << "," << rank;
      }
  }
  // The start board shows the pieces, the empty board none.
  const Bitmap start = Load("schach0.jpg"), empty = Load("schach00.jpg");
  // On e1 stands the white king in the start position; adding 32 reaches about the middle of the
  // field, where the piece covers it.
  const QPoint e1 = ChessFieldXY({5, 1});
  EXPECT_GT(std::abs(Brightness(start, e1.x() + 32, e1.y() + 32) -
                     Brightness(empty, e1.x() + 32, e1.y() + 32)),
            90);
}

TEST(ChessDemoTexts, HeadersHoldNoMoveNumber) {
  const QRegularExpression digitPoint(QStringLiteral("[0-9]\\."));
  for (const QStringList& game : {ChessDemoGame(), ChessDemoProblem()}) {
    const int first = FindMoveLine(game, 1);
    // This rejects both -1, when move 1 is not found, and 0, when there is no header line to
    // check.
    ASSERT_GT(first, 0);
    // A digit followed by a point in a header could be taken for a move number, so none may stand
    // before the first move.
    for (int i = 0; i < first; ++i)
      EXPECT_FALSE(game[i].contains(digitPoint)) << game[i].toStdString();
  }
  // The lines from move 1 to the end are counted, so changing the header leaves these numbers
  // alone while adding or removing a move line does not.
  EXPECT_EQ(ChessDemoGame().size() - FindMoveLine(ChessDemoGame(), 1), 23);
  EXPECT_EQ(ChessDemoProblem().size() - FindMoveLine(ChessDemoProblem(), 1), 5);
}

TEST(ChessDemoTexts, ExampleShowPositionsAndIndex) {
  const auto index = platform::files::ReadCp1252(KORVELAN_SOURCE_DIR "/examples/chess/archiv.txt");
  ASSERT_TRUE(index);
  EXPECT_TRUE(index->startsWith("schach1.jpg;")) << "a show with both modes";
  const auto positions =
      platform::files::ReadCp1252(KORVELAN_SOURCE_DIR "/examples/chess/fschach.txt");
  ASSERT_TRUE(positions);
  const PositionSection problem = ReadPositionSection(*positions, 1);
  ASSERT_EQ(problem.result, PositionResult::Pieces);
  const PositionSection demo =
      ReadPositionSection(platform::text::JoinLinesCrLf(ChessDemoPosition()), 1);
  // The parsed pieces are compared, not the raw texts, so spacing may differ, but the squares and
  // their order must agree.
  EXPECT_EQ(problem.pieces, demo.pieces) << "the show's problem is the built-in one";
}
