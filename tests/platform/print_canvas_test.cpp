// The printer canvas: device pixels from the top-left of the printable area, jobs to PDF files.
#include "platform/print/printer.h"

#include "tests/platform/fake_programs.h"
#include "tests/platform/pdf_readback.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::print::PrinterCanvas;

class PrintCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testsupport::MakeTempFolder("print");
    pdf = dir + "/out.pdf";
    platform::print::SetPdfOutput(pdf);
    QPrinter& p = platform::print::Printer();
    p.setPageSize(QPageSize(QPageSize::A4));
    p.setPageOrientation(QPageLayout::Portrait);
    p.setPageMargins(QMarginsF(20, 10, 20, 10), QPageLayout::Millimeter);
  }
  void TearDown() override { platform::print::SetPdfOutput(""); }
  QString dir, pdf;
};

// Millimetres in device pixels of the printer.
int Px(double mm) {
  return static_cast<int>(std::nearbyint(mm / 25.4 * platform::print::Printer().resolution()));
}

// Points (the unit the page layout keeps its sizes in) in device pixels.
double PointsToPx(double pt) { return pt / 72.0 * platform::print::Printer().resolution(); }

TEST_F(PrintCanvas, ClipRectIsThePrintableAreaInDevicePixels) {
  PrinterCanvas c;
  EXPECT_TRUE(c.ClipRect().isEmpty()) << "no job, no area";
  ASSERT_TRUE(c.BeginDoc("probe"));
  EXPECT_EQ(c.Resolution(), 1200);
  const QRect clip = c.ClipRect();
  EXPECT_EQ(clip.topLeft(), QPoint(0, 0));
  // The page layout keeps whole points: A4 is 595 x 842 and 20 / 10 mm margins are 57 / 28.
  const QRectF paint = platform::print::Printer().pageLayout().paintRectPoints();
  EXPECT_EQ(paint.size(), QSizeF(595 - 2 * 57, 842 - 2 * 28));
  EXPECT_NEAR(clip.width(), PointsToPx(paint.width()), 1);
  EXPECT_NEAR(clip.height(), PointsToPx(paint.height()), 1);
  EXPECT_EQ(c.PageWidth(), clip.width());
  EXPECT_EQ(c.PageHeight(), clip.height());
  EXPECT_TRUE(c.EndDoc());
  EXPECT_FALSE(c.Printing());
  const pdfreadback::Info info = pdfreadback::ReadInfo(pdf);
  EXPECT_EQ(info.pages, 1);
  EXPECT_EQ(info.pagePoints, QSizeF(595, 842));
}

TEST_F(PrintCanvas, StretchDrawPlacesThePictureFromTheTopLeftOfThePrintableArea) {
  QImage red(40, 20, QImage::Format_RGB888);
  red.fill(Qt::red);
  {
    PrinterCanvas c;
    ASSERT_TRUE(c.BeginDoc());
    c.StretchDraw(QRect(0, 0, Px(100), Px(50)), red);
  }  // the canvas ends its job
  const std::vector<pdfreadback::PdfImage> images = pdfreadback::ReadImages(pdf);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].width, 40);
  EXPECT_EQ(images[0].height, 20);
  EXPECT_NEAR(images[0].xppi, 40 / (100 / 25.4), 1);
  // Rendered at 254 dpi one pixel is 0.1 mm: the box starts at the margins, 100 x 50 mm.
  const QRect box = pdfreadback::DrawnBox(pdf, 254);
  EXPECT_NEAR(box.left(), 200, 2);
  EXPECT_NEAR(box.top(), 100, 2);
  EXPECT_NEAR(box.width(), 1000, 2);
  EXPECT_NEAR(box.height(), 500, 2);
}

TEST_F(PrintCanvas, LandscapeTurnsThePage) {
  platform::print::SetOrientation(platform::print::Orientation::Landscape);
  EXPECT_EQ(platform::print::GetOrientation(), platform::print::Orientation::Landscape);
  {
    PrinterCanvas c;
    ASSERT_TRUE(c.BeginDoc());
    EXPECT_GT(c.PageWidth(), c.PageHeight());
    c.TextOut(10, 10, "Seite");
    EXPECT_GT(c.TextWidth("Seite"), 0);
    EXPECT_GT(c.TextHeight("Seite"), 0);
    ASSERT_TRUE(c.NewPage());
  }
  const pdfreadback::Info info = pdfreadback::ReadInfo(pdf);
  EXPECT_EQ(info.pages, 2);
  EXPECT_EQ(info.pagePoints, QSizeF(842, 595));
  platform::print::SetOrientation(platform::print::Orientation::Portrait);
}

TEST_F(PrintCanvas, AnAbortedJobLeavesNoFile) {
  PrinterCanvas c;
  ASSERT_TRUE(c.BeginDoc());
  c.Abort();
  EXPECT_FALSE(c.Printing());
  EXPECT_FALSE(c.EndDoc());
  EXPECT_EQ(pdfreadback::ReadInfo(pdf).pages, 0);
}

}  // namespace
