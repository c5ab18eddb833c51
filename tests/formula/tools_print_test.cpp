// Printing a picture scaled to the page: the geometry, and what lands in the printed PDF.
#include "formula/gtools_u.h"
#include "platform/print/printer.h"

#include "tests/platform/fake_programs.h"
#include "tests/platform/pdf_readback.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

using gtools_u::PrintRect;

// Width comes first: it is the page width times the scale, and the height follows in proportion.
// If that passes the bottom, the height becomes the page height times the scale and the width
// follows. For 200 x 400 on 1000 x 800 at 0.5, width 500 gives height 1000, past 800, so the
// result is height 400 and width 200. Halves round to the even number.
TEST(PrintRect, FillsTheWidthOrTheHeightInProportion) {
  struct Case {
    int right, bottom, w, h;
    double scale;
    std::optional<QRect> rect;
    const char* why;
  } cases[] = {
      {1000, 1400, 400, 200, 1.0, QRect(0, 0, 1000, 500), "wide: the page width"},
      {1000, 1400, 200, 400, 1.0, QRect(0, 0, 700, 1400), "tall: the page height, width reduced"},
      {1000, 1400, 100, 140, 1.0, QRect(0, 0, 1000, 1400), "exactly the page"},
      {1000, 1400, 400, 200, -1.0, QRect(0, 0, 1000, 500), "scale -1 prints like 1"},
      {1000, 1400, 400, 200, 0.5, QRect(0, 0, 500, 250), "half the width"},
      {1000, 1400, 200, 400, 0.5, QRect(0, 0, 500, 1000), "tall at half still fits: width first"},
      {1000, 800, 200, 400, 0.5, QRect(0, 0, 200, 400), "past the bottom: half the height"},
      {1000, 1400, 200, 600, 0.5, QRect(0, 0, 233, 700), "width := Round(700 / 3)"},
      {1001, 1400, 2, 1, 0.5, QRect(0, 0, 500, 250), "500.5 rounds to the even 500"},
      {1003, 1400, 2, 1, 0.5, QRect(0, 0, 502, 251), "501.5 rounds to the even 502"},
      {5, 100, 2, 1, 1.0, QRect(0, 0, 5, 2), "a height of 2.5 rounds to 2"},
      {1000, 1400, 400, 200, 0.0, std::nullopt, "scale 0 prints nothing"},
      {1000, 1400, 0, 200, 1.0, std::nullopt, "a picture of width 0"},
      {1000, 1400, 400, 0, 1.0, std::nullopt, "a picture of height 0"},
      {INT_MAX, INT_MAX, 1, 1, 4.0, std::nullopt, "too large to be a rectangle"},
      {1000, 1400, 1, 1, std::numeric_limits<double>::quiet_NaN(), std::nullopt, "no number"},
      {1000, 1400, 1, 1, std::numeric_limits<double>::infinity(), std::nullopt, "no number"},
  };
  // An empty optional equals only another empty one, so the rows that print nothing fail if even a
  // zero-sized rectangle comes back.
  for (const Case& c : cases)
    EXPECT_EQ(PrintRect(c.right, c.bottom, c.w, c.h, c.scale), c.rect) << c.why;
}

// A picture in one colour, so the rendered page shows exactly where it went.
QImage Solid(int w, int h, QColor colour = Qt::red) {
  // The format has three bytes a pixel and no alpha, which is why the PDF check can expect plain
  // rgb at 8 bits. A new QImage has undefined pixels until fill() runs.
  QImage im(w, h, QImage::Format_RGB888);
  im.fill(colour);
  return im;
}

// The tests print through one shared printer into a PDF and then measure that file. Page size,
// orientation and margins are set anew before each test, because a test may change them on the
// shared printer, as the one about the printable area does.
class PrintBitmapPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testsupport::MakeTempFolder("printbitmap");
    pdf = dir + "/bild.pdf";
    platform::print::SetPdfOutput(pdf);
    QPrinter& p = platform::print::Printer();
    p.setPageSize(QPageSize(QPageSize::A4));  // 595 x 842 points
    p.setPageOrientation(QPageLayout::Portrait);
    // With no margins the printable area is the whole page, so expected boxes can be given
    // directly in page points.
    p.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
  }
  void TearDown() override { platform::print::SetPdfOutput(""); }

  struct Printed {
    pdfreadback::PdfImage image;
    QRect box;  // on the page rendered at 72 dpi: one pixel per point
  };
  // The one picture of the one printed A4 page, and the box it covers.
  Printed ReadBack() {
    Printed p;
    const pdfreadback::Info info = pdfreadback::ReadInfo(pdf);
    EXPECT_EQ(info.pages, 1);
    EXPECT_EQ(info.pagePoints, QSizeF(595, 842));
    const std::vector<pdfreadback::PdfImage> images = pdfreadback::ReadImages(pdf);
    EXPECT_EQ(images.size(), 1u);
    // EXPECT goes on after a failure, so without this guard an empty list would be indexed. ASSERT
    // is no way out, as it cannot be used in a function that returns a value.
    if (!images.empty()) p.image = images[0];
    p.box = pdfreadback::DrawnBox(pdf, 72);
    return p;
  }
  // The box in points, within a point.
  static void ExpectBox(const QRect& box, double x, double y, double w, double h) {
    // One point of tolerance covers the step from points to whole pixels: a height of 297.5 points
    // can be measured as 297 or 298.
    EXPECT_NEAR(box.left(), x, 1);
    EXPECT_NEAR(box.top(), y, 1);
    EXPECT_NEAR(box.width(), w, 1);
    EXPECT_NEAR(box.height(), h, 1);
  }
  QString dir, pdf;
};

TEST_F(PrintBitmapPdf, AWidePictureFillsThePageWidth) {
  gtools_u::PrintBitmap(Solid(400, 200), 1.0);
  const Printed p = ReadBack();
  const pdfreadback::PdfImage& im = p.image;
  // The PDF holds the picture with its own 400 x 200 pixels; the scaling lies in how it is placed
  // on the page, not in resampled pixels.
  EXPECT_EQ(QSize(im.width, im.height), QSize(400, 200));
  EXPECT_EQ(im.color, "rgb");
  EXPECT_EQ(im.bpc, 8) << "24-bit pixels";
  // 400 pixels over 595 points: 48.4 per inch, across and down alike.
  EXPECT_NEAR(im.xppi, 400 / (595 / 72.0), 1);
  EXPECT_NEAR(im.yppi, im.xppi, 1);
  ExpectBox(p.box, 0, 0, 595, 297.5);
}

TEST_F(PrintBitmapPdf, ATallPictureFillsThePageHeightWithTheWidthReduced) {
  gtools_u::PrintBitmap(Solid(200, 400), 1.0);
  const Printed p = ReadBack();
  const pdfreadback::PdfImage& im = p.image;
  // Page width first would give 595 x 1190 points: past the bottom, so height 842, width 421.
  EXPECT_NEAR(im.yppi, 400 / (842 / 72.0), 1);
  // The height gives 400 pixels over 842 points, about 34.2 per inch, and the width 200 over 421
  // points, the same. Unequal values would mean a distorted picture.
  EXPECT_NEAR(im.xppi, im.yppi, 1);
  ExpectBox(p.box, 0, 0, 421, 842);
}

TEST_F(PrintBitmapPdf, ScaleMinusOnePrintsLikeOne) {
  gtools_u::PrintBitmap(Solid(400, 200), -1.0);
  const Printed p = ReadBack();
  const pdfreadback::PdfImage& im = p.image;
  EXPECT_EQ(QSize(im.width, im.height), QSize(400, 200));
  ExpectBox(p.box, 0, 0, 595, 297.5);
}

TEST_F(PrintBitmapPdf, ThePictureStartsAtTheTopLeftOfThePrintableArea) {
  // Left and top differ, so swapped offsets would show. The height between the margins is 842 -
  // 144 = 698 points, far more than the picture needs, so the width decides its size.
  platform::print::Printer().setPageMargins(QMarginsF(36, 72, 36, 72), QPageLayout::Point);
  gtools_u::PrintBitmap(Solid(400, 200), 0.5);
  // Clip width 595 - 72 = 523 points; half of it, 261.5, and half that again down.
  ExpectBox(pdfreadback::DrawnBox(pdf, 72), 36, 72, 261.5, 130.75);
}

TEST_F(PrintBitmapPdf, PrintsTheTopLeftClientPartOfTheCanvas) {
  QImage canvas = Solid(400, 200, Qt::blue);
  // The painter is a temporary that ends with this statement, so painting is finished before the
  // canvas is handed on for printing.
  QPainter(&canvas).fillRect(0, 0, 200, 200, Qt::red);
  gtools_u::PrintBitmap(canvas, QSize(200, 200), 1.0);
  const Printed p = ReadBack();
  const pdfreadback::PdfImage& im = p.image;
  EXPECT_EQ(QSize(im.width, im.height), QSize(200, 200));
  // The page picture belongs to the readback of the PDF, so ReadBack() has to come before this
  // line.
  QImage page(pdf + ".render.png");
  // The square client part fills the page width and covers 595 x 595 points, so this pixel lies at
  // its centre. The colour limits leave room for small shifts in rendering.
  const QColor c = page.pixelColor(297, 297);
  EXPECT_TRUE(c.red() > 200 && c.blue() < 50) << "only the red client part";
}

TEST_F(PrintBitmapPdf, NothingIsPrintedForScaleZeroOrAnEmptyPicture) {
  gtools_u::PrintBitmap(Solid(400, 200), 0.0);
  // The missing file is the proof: not even a blank page may be started. Checking after each call
  // shows which one printed, since a file left by one call would fail the later checks too.
  EXPECT_FALSE(QFile::exists(pdf));
  gtools_u::PrintBitmap(QImage(), 1.0);
  EXPECT_FALSE(QFile::exists(pdf));
  gtools_u::PrintBitmap(Solid(400, 200), QSize(0, 200), 1.0);
  EXPECT_FALSE(QFile::exists(pdf));
  gtools_u::PrintBitmap(Solid(400, 200), QSize(400, 0), 1.0);
  EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
