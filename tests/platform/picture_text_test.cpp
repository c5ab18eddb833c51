// Text on the canvas: fonts by name, sizes at the screen's pixels per inch, top-left placement,
// no antialiasing, the symbol font.
#include "platform/picture/bitmap.h"
#include "platform/picture/canvas.h"
#include "platform/picture/fonts.h"
#include "platform/screen.h"
#include "tests/platform/picture_support.h"

#include <QFontInfo>

#include <gtest/gtest.h>

using namespace platform::picture;

namespace {

// Bounding box and number of the pixels of one colour, with all four edges inclusive. The start
// values lie beyond any picture, so the first hit replaces them; without a hit count is 0 and the
// edges mean nothing.
struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
};

// Compares colours exactly, which finds whole glyphs only because text is drawn without blended
// edges.
Ink InkOf(const Bitmap& b, Color ink) {
  Ink r;
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) {
      if (b.PixelAt(x, y) != ink) continue;
      r.left = std::min(r.left, x);
      r.top = std::min(r.top, y);
      r.right = std::max(r.right, x);
      r.bottom = std::max(r.bottom, y);
      ++r.count;
    }
  }
  return r;
}

// Pins the screen to 96 pixels per inch, since font sizes in points turn into pixels through that
// value. TearDown also removes an override that a test set itself, so later tests don't inherit
// it.
class PictureText : public ::testing::Test {
 protected:
  void SetUp() override { platform::screen::SetOverride({1024, 768, 96}); }
  void TearDown() override { platform::screen::ClearOverride(); }
};

TEST_F(PictureText, FontNamesMapToInstalledFonts) {
  struct Case {
    const char* name;
    const char* family;
  };
  const Case cases[] = {
      {"Arial", "Liberation Sans"},
      {"ARIAL", "Liberation Sans"},
      {"Courier New", "Liberation Mono"},
      {"COURIER NEW", "Liberation Mono"},
      {"COURIER", "Liberation Mono"},
      {"Times New Roman", "Liberation Serif"},
      {"Symbol", "DejaVu Sans"},
      {"MS LINEDRAW", "DejaVu Sans Mono"},
      {"MS Sans Serif", "Liberation Sans"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fonts::FamilyFor(QString::fromLatin1(c.name)), QString::fromLatin1(c.family))
        << c.name;
    Font f;
    f.name = QString::fromLatin1(c.name);
    // QFontInfo reports the font Qt really uses. Qt silently substitutes a missing family, so this
    // check fails on a machine without these fonts even when the name mapping is right.
    EXPECT_EQ(QFontInfo(fonts::QtFont(f)).family(), QString::fromLatin1(c.family))
        << c.name << " is installed";
  }
}

TEST_F(PictureText, SizesInPointsAtThePixelsPerInch) {
  // A point is 1/72 inch: 12 * 96 / 72 = 16, and 10 * 96 / 72 = 13.3 gives 13. Size 0 still yields
  // one pixel, and a negative size counts like its positive value.
  EXPECT_EQ(fonts::PixelSize(12, 96), 16);
  EXPECT_EQ(fonts::PixelSize(10, 96), 13);
  EXPECT_EQ(fonts::PixelSize(12, 120), 20);
  EXPECT_EQ(fonts::PixelSize(0, 96), 1);
  EXPECT_EQ(fonts::PixelSize(-12, 96), 16);
  Bitmap b(10, 10);
  b.Canvas().font.name = QStringLiteral("Arial");
  b.Canvas().font.size = 12;
  const int h96 = b.Canvas().TextHeight(QStringLiteral("A"));
  // The font is left as it was, so the canvas has to take the new resolution into account on its
  // next measurement.
  platform::screen::SetOverride({1024, 768, 120});
  const int h120 = b.Canvas().TextHeight(QStringLiteral("A"));
  EXPECT_GT(h120, h96);
  EXPECT_GE(h96, 16);
}

TEST_F(PictureText, TextOutPlacesTheTopLeftCornerAtThePoint) {
  Bitmap at0(60, 40), at(80, 60);
  for (Bitmap* b : {&at0, &at}) {
    b->Canvas().font.name = QStringLiteral("Arial");
    b->Canvas().font.size = 14;
    // A clear brush leaves the background alone, so only the glyphs change pixels.
    b->Canvas().brush.style = BrushStyle::Clear;
  }
  at0.Canvas().TextOut(0, 0, QStringLiteral("HT"));
  at.Canvas().TextOut(13, 9, QStringLiteral("HT"));
  const Ink a = InkOf(at0, colors::Black), b = InkOf(at, colors::Black);
  // Guards the differences below: with no ink both boxes would keep their start values.
  ASSERT_GT(a.count, 20);
  // Glyphs may start a little inside their cell, so the test compares two drawings; the same inset
  // on both sides drops out and leaves the offset 13, 9.
  EXPECT_EQ(b.left - a.left, 13);
  EXPECT_EQ(b.top - a.top, 9);
  EXPECT_EQ(a.count, b.count);
  // The ink lies inside the text's extent from the point, the capitals below the top line.
  const QSize ext = at0.Canvas().TextExtent(QStringLiteral("HT"));
  EXPECT_GE(a.left, 0);
  EXPECT_LT(a.right, ext.width());
  EXPECT_GT(a.top, 0);
  EXPECT_LT(a.bottom, ext.height());
  EXPECT_LT(a.top, ext.height() / 2);
  // TextOut moves the pen right by the width of the text and keeps y at the top line.
  EXPECT_EQ(at0.Canvas().PenPos(), QPoint(ext.width(), 0));
}

TEST_F(PictureText, NoAntialiasingAndOpaqueBackgroundWithASolidBrush) {
  Bitmap b(80, 30, colors::Blue);
  Canvas& cv = b.Canvas();
  cv.font.name = QStringLiteral("Times New Roman");
  cv.font.size = 16;
  // Slanted strokes cross the pixel grid, where antialiasing would show up as mixtures of red and
  // blue.
  cv.font.italic = true;
  cv.font.color = colors::Red;
  cv.brush.style = BrushStyle::Clear;
  cv.TextOut(2, 2, QStringLiteral("Wag"));
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) {
      const Color c = b.PixelAt(x, y);
      ASSERT_TRUE(c == colors::Blue || c == colors::Red) << "blended pixel at " << x << "," << y;
    }
  }
  Bitmap o(80, 30, colors::Blue);
  o.Canvas().brush.color = colors::Yellow;
  o.Canvas().TextOut(5, 3, QStringLiteral("x"));
  const QSize ext = o.Canvas().TextExtent(QStringLiteral("x"));
  // The yellow background must fill exactly the text's extent. InkOf gives inclusive edges, hence
  // the - 1 on the right and at the bottom.
  const Ink box = InkOf(o, colors::Yellow);
  EXPECT_EQ(box.left, 5);
  EXPECT_EQ(box.top, 3);
  EXPECT_EQ(box.right, 5 + ext.width() - 1);
  EXPECT_EQ(box.bottom, 3 + ext.height() - 1);
}

TEST_F(PictureText, SymbolFontShowsLatinLettersAsGreek) {
  // The mapping follows the symbol font's layout, not the sound of the letters: q becomes theta.
  // Digits and signs such as + stay as they are.
  EXPECT_EQ(fonts::SymbolText(QStringLiteral("abgpqW")), QStringLiteral("αβγπθΩ"));
  EXPECT_EQ(fonts::SymbolText(QStringLiteral("1+2")), QStringLiteral("1+2"));
  EXPECT_EQ(fonts::SymbolText(QString(QChar(0xB0))), QString(QChar(0x00B0)));
  EXPECT_EQ(fonts::SymbolText(QString(QChar(0xA5))), QStringLiteral("∞"));
  // Drawn in the symbol font, "a" gives the same pixels as an alpha in the Greek font.
  Bitmap sym(30, 30), greek(30, 30);
  sym.Canvas().font.name = QStringLiteral("Symbol");
  greek.Canvas().font.name = QStringLiteral("DejaVu Sans");
  for (Bitmap* b : {&sym, &greek}) b->Canvas().font.size = 14;
  sym.Canvas().TextOut(2, 2, QStringLiteral("a"));
  greek.Canvas().TextOut(2, 2, QStringLiteral("α"));
  EXPECT_TRUE(picturetest::SamePixels(sym, greek));
  // Measuring has to map the letters just as drawing does, or layouts based on TextWidth would not
  // fit the drawn text.
  EXPECT_EQ(sym.Canvas().TextWidth(QStringLiteral("a")),
            greek.Canvas().TextWidth(QStringLiteral("α")));
  // Counter-check: the same font without the mapping must give other pixels. If TextOut drew
  // nothing, the comparison above would pass but this one would fail.
  Bitmap latin(30, 30);
  latin.Canvas().font = greek.Canvas().font;
  latin.Canvas().TextOut(2, 2, QStringLiteral("a"));
  EXPECT_FALSE(picturetest::SamePixels(sym, latin));
}

TEST_F(PictureText, BoldIsWiderThanNormal) {
  Bitmap b(10, 10);
  b.Canvas().font.name = QStringLiteral("Arial");
  b.Canvas().font.size = 20;
  // Eight letters add up the small difference per glyph. Only the bold flag changes between the
  // two measurements, so the second one must not reuse a width kept from the first.
  const int normal = b.Canvas().TextWidth(QStringLiteral("rrrrtttt"));
  b.Canvas().font.bold = true;
  EXPECT_GT(b.Canvas().TextWidth(QStringLiteral("rrrrtttt")), normal);
}

}  // namespace
