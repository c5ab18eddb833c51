// The printer as a text file: lines one below the other, the form feed, full pages.
#include "platform/print/text_printer.h"
#include "tests/platform/pdf_readback.h"
#include "tests/support/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace platform::print;

namespace {

// The PDF path is set through a free function and so outlives the printer of a single test.
// TearDown therefore replaces it, or a later test would inherit this job's path.
class TextPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pdf = testsupport::MakeTempFolder(QStringLiteral("textprint")) + "/job.pdf";
    SetPdfOutput(pdf);
  }
  void TearDown() override { SetPdfOutput(""); }
  QString pdf;
};

QFont Mono() {
  QFont f(QStringLiteral("Liberation Mono"));
  f.setPointSize(10);
  return f;
}

}  // namespace

TEST_F(TextPrinterTest, AFormFeedEndsThePageAndItsLineEndStandsOnTheNext) {
  TextPrinter p(Mono());
  ASSERT_TRUE(p.Open());
  p.WriteLine("eins");
  p.WriteLine("zwei");
  // The form feed ends page 1 after two lines. The line end of this same call then uses up the
  // first line of page 2, so drei stands second there and vier third. The form feed inside the
  // next call opens page 3 for fuenf.
  p.WriteLine("\f");
  p.WriteLine("drei");
  p.WriteLine("vier\ffuenf");
  ASSERT_TRUE(p.Close());
  EXPECT_EQ(pdfreadback::ReadInfo(pdf).pages, 3);
  const auto one = pdfreadback::ReadWords(pdf, 1);
  const auto two = pdfreadback::ReadWords(pdf, 2);
  const auto three = pdfreadback::ReadWords(pdf, 3);
  ASSERT_EQ(one.size(), 2u);
  ASSERT_EQ(two.size(), 2u);
  ASSERT_EQ(three.size(), 1u);
  EXPECT_EQ(one[0].text, "eins");
  EXPECT_EQ(two[0].text, "drei");
  EXPECT_EQ(two[1].text, "vier") << "text before a form feed stays on its page";
  EXPECT_EQ(three[0].text, "fuenf");
  EXPECT_NEAR(two[0].top, one[1].top, 0.5) << "the form feed's line end leaves one empty line";
  EXPECT_NEAR(three[0].top, one[0].top, 0.5) << "text after a form feed starts the page";
}

TEST_F(TextPrinterTest, ALineThatNoLongerFitsGoesToTheNextPage) {
  TextPrinter p(Mono());
  ASSERT_TRUE(p.Open());
  for (int i = 0; i < 200; ++i) p.WriteLine(QStringLiteral("zeile%1").arg(i));
  ASSERT_TRUE(p.Close());
  const int pages = pdfreadback::ReadInfo(pdf).pages;
  ASSERT_GE(pages, 2);
  const auto first = pdfreadback::ReadWords(pdf, 1);
  const auto second = pdfreadback::ReadWords(pdf, 2);
  ASSERT_FALSE(second.empty());
  // Numbering starts at 0 and each line is one word. If page 1 holds n words, they are zeile0 to
  // zeile(n-1), so page 2 must begin with zeile n: no line is lost or printed twice at the break.
  EXPECT_EQ(second[0].text, QStringLiteral("zeile%1").arg(first.size()));
  EXPECT_NEAR(second[0].top, first[0].top, 0.5);
}

TEST_F(TextPrinterTest, WritingWithoutAJobDoesNothing) {
  TextPrinter p(Mono());
  // Open was not called, so there is no job for the line to go to.
  p.WriteLine("x");
  EXPECT_FALSE(p.Close());
  EXPECT_FALSE(QFile::exists(pdf));
}
