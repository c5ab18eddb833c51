// chesspics <folder> <font.ttf>: draws the pictures of a chess show into the folder from the
// chess glyphs of the given font (DejaVu Sans): the 65 x 65 field pictures "schach" + piece +
// colour + field colour + ".jpg" for every piece on both field colours, the empty fields
// "schachW.jpg" and "schachS.jpg", and the board pictures "schach0.jpg" (start position),
// "schach00.jpg" (empty board) and "schach1.jpg" (the mark of a show with record mode).
//
// The board pictures put field (file, rank) where the player pastes its field pictures
// (ChessFieldXY: a8 at 40, 56), with the file letters in the bottom margin and the rank digits
// in the right margin of the click grid.

#include "platform/picture/bitmap.h"
#include "platform/picture/jpeg.h"
#include "platform/text.h"
#include "player/show/korvelan_u_chessboard.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

using korvelan_u::ChessField;

constexpr int kField = korvelan_u::kChessFieldSize;
constexpr int kBoardWidth = 650;
constexpr int kBoardHeight = 660;
const QColor kLight(238, 218, 180);
const QColor kDark(176, 132, 96);
const QColor kFrame(92, 60, 38);
const QColor kBackground(40, 44, 52);

QString g_family;

struct Glyphs {
  char32_t outline;  // the white piece: an outline
  char32_t solid;    // the black piece: a filled shape
};

Glyphs GlyphsOf(char piece) {
  switch (piece) {
    case 'K':
      return {0x2654, 0x265A};
    case 'D':
      return {0x2655, 0x265B};
    case 'T':
      return {0x2656, 0x265C};
    case 'L':
      return {0x2657, 0x265D};
    case 'S':
      return {0x2658, 0x265E};
    default:
      return {0x2659, 0x265F};
  }
}

QPainterPath GlyphPath(char32_t code, int pixelSize) {
  QFont font(g_family);
  font.setPixelSize(pixelSize);
  QPainterPath path;
  path.addText(0, 0, font, QString::fromUcs4(&code, 1));
  return path;
}

// Draws the piece centred in the square (x, y, size, size).
void DrawPiece(QPainter& p, char piece, bool white, int x, int y, int size) {
  const Glyphs g = GlyphsOf(piece);
  QPainterPath solid = GlyphPath(g.solid, size * 4 / 5);
  QPainterPath outline = GlyphPath(g.outline, size * 4 / 5);
  const QRectF box = solid.boundingRect();
  const QPointF shift(x + (size - box.width()) / 2 - box.left(),
                      y + (size - box.height()) / 2 - box.top());
  solid.translate(shift);
  outline.translate(shift);
  p.setPen(Qt::NoPen);
  if (white) {
    // The filled shape in white under the outline in black.
    p.fillPath(solid, Qt::white);
    p.fillPath(outline, Qt::black);
  } else {
    p.setPen(QPen(QColor(235, 235, 235), 1.2));
    p.drawPath(solid);
    p.fillPath(solid, Qt::black);
  }
}

bool Save(const QString& folder, const QString& name, const QImage& image) {
  platform::picture::Bitmap bitmap;
  bitmap.SetImage(image);
  const QString path = folder + QChar('/') + name;
  QString error;
  if (!platform::picture::SaveJpeg(path, bitmap, platform::picture::kJpegSaveQuality, &error)) {
    std::fprintf(stderr, "chesspics: %s: %s\n", path.toLocal8Bit().constData(),
                 error.toLocal8Bit().constData());
    return false;
  }
  return true;
}

QImage FieldPicture(char piece, bool white, bool lightField) {
  QImage image(kField, kField, QImage::Format_RGB32);
  image.fill(lightField ? kLight : kDark);
  if (piece != ' ') {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawPiece(p, piece, white, 0, 0, kField);
  }
  return image;
}

enum class BoardKind { Start, Empty, Record };

QImage BoardPicture(BoardKind kind) {
  QImage image(kBoardWidth, kBoardHeight, QImage::Format_RGB32);
  image.fill(kBackground);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPoint a8 = korvelan_u::ChessFieldXY({1, 8});
  p.fillRect(a8.x() - 6, a8.y() - 6, 8 * kField + 12, 8 * kField + 12, kFrame);
  korvelan_u::ChessBoard board;
  if (kind != BoardKind::Empty) korvelan_u::SetChessStartPosition(board);
  for (int file = 1; file <= 8; ++file)
    for (int rank = 1; rank <= 8; ++rank) {
      const ChessField f{file, rank};
      const QPoint at = korvelan_u::ChessFieldXY(f);
      const bool light = korvelan_u::ChessFieldColour(f) == QStringLiteral("W");
      p.fillRect(at.x(), at.y(), kField, kField, light ? kLight : kDark);
      const QString entry = board.At(f);
      if (!korvelan_u::IsEmptyEntry(entry))
        DrawPiece(p, char(entry.at(0).unicode()), entry.at(1) == QChar('W'), at.x(), at.y(),
                  kField);
    }
  QFont font(g_family);
  font.setPixelSize(22);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(230, 230, 230));
  for (int i = 1; i <= 8; ++i) {
    const QPoint file = korvelan_u::ChessFieldXY({i, 1});
    p.drawText(QRect(file.x(), file.y() + kField + 8, kField, 40), Qt::AlignCenter,
               QString(QChar('a' + i - 1)));
    const QPoint rank = korvelan_u::ChessFieldXY({8, i});
    p.drawText(QRect(rank.x() + kField + 8, rank.y(), 40, kField), Qt::AlignCenter,
               QString::number(i));
  }
  font.setPixelSize(26);
  p.setFont(font);
  const QString title = kind == BoardKind::Record ? QStringLiteral("Schach - Aufzeichnung")
                                                  : QStringLiteral("Schach");
  p.drawText(QRect(0, 8, kBoardWidth, 40), Qt::AlignCenter, title);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  platform::text::UseCNumericLocale();
  const QStringList args = QGuiApplication::arguments();
  if (args.size() != 3) {
    std::fputs("usage: chesspics <folder> <font.ttf>\n", stderr);
    return 2;
  }
  const int id = QFontDatabase::addApplicationFont(args[2]);
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  if (id < 0 || families.isEmpty()) {
    std::fprintf(stderr, "chesspics: font %s not readable\n", args[2].toLocal8Bit().constData());
    return 1;
  }
  g_family = families.first();
  const QString folder = args[1];
  int written = 0;
  for (const bool lightField : {true, false}) {
    const QString fieldColour = lightField ? QStringLiteral("W") : QStringLiteral("S");
    if (!Save(folder, QStringLiteral("schach") + fieldColour + ".jpg",
              FieldPicture(' ', true, lightField)))
      return 1;
    ++written;
    for (const char piece : {'K', 'D', 'T', 'L', 'S', 'B'})
      for (const bool white : {true, false}) {
        const QString name =
            QStringLiteral("schach") + QChar(piece) + (white ? "W" : "S") + fieldColour + ".jpg";
        if (!Save(folder, name, FieldPicture(piece, white, lightField))) return 1;
        ++written;
      }
  }
  const struct {
    const char* name;
    BoardKind kind;
  } boards[] = {{"schach0.jpg", BoardKind::Start},
                {"schach00.jpg", BoardKind::Empty},
                {"schach1.jpg", BoardKind::Record}};
  for (const auto& b : boards) {
    if (!Save(folder, QString::fromLatin1(b.name), BoardPicture(b.kind))) return 1;
    ++written;
  }
  std::printf("chesspics: %d pictures in %s\n", written, folder.toLocal8Bit().constData());
  return 0;
}
