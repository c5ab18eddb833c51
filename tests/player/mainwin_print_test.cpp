// Printing a rich text in pieces between page marks, and a memo as text, to PDF files.
#include "platform/dialogs.h"
#include "platform/print/printer.h"
#include "platform/testing/fake_dialogs.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_print.h"
#include "tests/platform/pdf_readback.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QProcess>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the pdftotext tool, where "-" sends the text to standard output. If the tool cannot start
// or the file is missing, the result is an empty text. A check that some word is absent would then
// pass by itself, so the tests pair it with a check for a word that must be there.
QString PdfText(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

class PagedPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testsupport::MakeTempFolder(QStringLiteral("print"));
    // The hook is called with the job number, counted from 1, before a job is printed. Giving each
    // job its own file lets a test count the jobs by the files that exist.
    korvelan_u::BeforePrintJob = [this](int job) {
      platform::print::SetPdfOutput(dir_ + QStringLiteral("/job%1.pdf").arg(job));
    };
  }
  // The hook and the output path are global and outlive the fixture. The hook holds a pointer to
  // this fixture, so it must be cleared before the object is gone.
  void TearDown() override {
    korvelan_u::BeforePrintJob = nullptr;
    platform::print::SetPdfOutput(QString());
  }
  // Must build the same name as the hook in SetUp, or the tests look for files that were never
  // written.
  QString Job(int n) const { return dir_ + QStringLiteral("/job%1.pdf").arg(n); }
  QString dir_;
  // source_ holds the whole text; scratch_ receives the piece that is about to be printed.
  platform::RichEdit source_, scratch_;
};

}  // namespace

TEST_F(PagedPrintTest, TextWithoutMarkIsOneJob) {
  source_.setPlainText(QStringLiteral("Erste Zeile\nZweite Zeile"));
  EXPECT_EQ(korvelan_u::PrintRichEditPaged(&source_, &scratch_), 1);
  ASSERT_TRUE(QFile::exists(Job(1)));
  EXPECT_FALSE(QFile::exists(Job(2)));
  const QString text = PdfText(Job(1));
  EXPECT_TRUE(text.contains(QStringLiteral("Erste Zeile")));
  EXPECT_TRUE(text.contains(QStringLiteral("Zweite Zeile")));
  EXPECT_EQ(source_.textCursor().position(), 0);
}

TEST_F(PagedPrintTest, TwoMarksGiveThreeJobs) {
  source_.setPlainText(QStringLiteral("Seite Eins\nµ\nSeite Zwei\nµ\nSeite Drei"));
  QTextCursor c = source_.textCursor();
  // The caret is moved away from the start without selecting anything: the whole text is still
  // printed, and the final check for position 0 shows that printing moved it.
  c.setPosition(5);
  source_.setTextCursor(c);
  EXPECT_EQ(korvelan_u::PrintRichEditPaged(&source_, &scratch_), 3);
  const QString one = PdfText(Job(1)), two = PdfText(Job(2)), three = PdfText(Job(3));
  EXPECT_TRUE(one.contains(QStringLiteral("Seite Eins")));
  // Each job is also checked for text of the next piece, which would show up if a piece were cut
  // too late.
  EXPECT_FALSE(one.contains(QStringLiteral("Zwei")));
  EXPECT_TRUE(two.contains(QStringLiteral("Seite Zwei")));
  EXPECT_FALSE(two.contains(QStringLiteral("Drei")));
  EXPECT_FALSE(two.contains(QStringLiteral("µ")));
  EXPECT_TRUE(three.contains(QStringLiteral("Seite Drei")));
  EXPECT_FALSE(QFile::exists(Job(4)));
  EXPECT_EQ(source_.textCursor().position(), 0) << "the caret goes to the start";
}

TEST_F(PagedPrintTest, BlankFirstLineKeepsTheTextSizeMinusTwoInEveryJob) {
  QFont font = scratch_.font();
  // With 12 points in the scratch editor the blank line must have 12 - 2 = 10 points. The
  // document's default font is set as well, since it is kept apart from the widget's font.
  font.setPointSize(12);
  scratch_.setFont(font);
  scratch_.document()->setDefaultFont(font);
  // Four marks give five pieces. Several are needed because a size taken from the previous job
  // instead of the text would shrink step by step, 10, 8, 6, and a single mark would not show
  // that.
  source_.setPlainText(QStringLiteral("Eins\nµ\nZwei\nµ\nDrei\nµ\nVier\nµ\nFünf"));
  std::vector<double> firstLine;
  // This replaces the hook of SetUp, so it has to choose the output file itself. When it runs,
  // scratch_ already holds the piece for this job, and its first line can be read.
  korvelan_u::BeforePrintJob = [&](int job) {
    platform::print::SetPdfOutput(Job(job));
    const QTextBlock first = scratch_.document()->firstBlock();
    // Only a first line of exactly one blank is counted. The last piece, with no mark after it,
    // begins with its own text and adds nothing, hence four sizes for five jobs.
    if (first.text() == QStringLiteral(" "))
      firstLine.push_back(first.begin().fragment().charFormat().fontPointSize());
  };
  EXPECT_EQ(korvelan_u::PrintRichEditPaged(&source_, &scratch_), 5);
  ASSERT_EQ(firstLine.size(), 4u) << "every piece before a mark begins with the blank line";
  for (size_t i = 0; i < firstLine.size(); ++i)
    EXPECT_DOUBLE_EQ(firstLine[i], 10.0) << "job " << i + 1;
}

TEST_F(PagedPrintTest, SelectionIsPrintedAlone) {
  source_.setPlainText(QStringLiteral("Vorher Mitte µ Nachher"));
  QTextCursor c = source_.textCursor();
  // Positions 7 to 12 cover just "Mitte": "Vorher" and the blank take 0 to 6, and the end position
  // is not included. The mark lies outside the selection, so it must not split the print into two
  // jobs.
  c.setPosition(7);
  c.setPosition(12, QTextCursor::KeepAnchor);
  source_.setTextCursor(c);
  EXPECT_EQ(korvelan_u::PrintRichEditPaged(&source_, &scratch_), 1);
  const QString text = PdfText(Job(1));
  EXPECT_TRUE(text.contains(QStringLiteral("Mitte")));
  EXPECT_FALSE(text.contains(QStringLiteral("Vorher")));
  EXPECT_FALSE(text.contains(QStringLiteral("Nachher")));
}

TEST_F(PagedPrintTest, MemoTextStartsANewPageAtHashLines) {
  // The path is set directly, so the output does not depend on whether this routine calls the
  // hook.
  platform::print::SetPdfOutput(Job(1));
  platform::Memo memo;
  // The blanks before "#2" are there on purpose: an indented mark line must still be taken as a
  // page break.
  memo.setPlainText(QStringLiteral("Aufgabe eins\n  #2\nAufgabe zwei"));
  platform::dialogs::FakeDialogsScope dialogs;
  korvelan_u::PrintMemoText(&memo);
  // A message shown while printing would be recorded by the fake dialogs, so an empty list means
  // that none came up.
  EXPECT_TRUE(dialogs->records.empty());
  const QString text = PdfText(Job(1));
  EXPECT_TRUE(text.contains(QStringLiteral("Aufgabe eins")));
  EXPECT_TRUE(text.contains(QStringLiteral("Aufgabe zwei")));
  EXPECT_FALSE(text.contains(QStringLiteral("#2"))) << "the mark line is a page break";
  // pdftotext ends every page with a form feed, the last one too, so two feeds stand for two
  // pages.
  EXPECT_EQ(text.count(QChar('\f')), 2) << "two pages";
  // Printed as a text file: the page break's line end and the four blanks make the new page
  // begin with two empty lines, as the first does.
  const auto one = pdfreadback::ReadWords(Job(1), 1);
  const auto two = pdfreadback::ReadWords(Job(1), 2);
  ASSERT_FALSE(one.empty());
  ASSERT_FALSE(two.empty());
  EXPECT_NEAR(two[0].top, one[0].top, 0.5);
}

namespace {

namespace print = platform::print;

// An image control holding a w x h picture, sized to it.
void FillPicture(platform::picture::Image& image, int w, int h) {
  // A new QImage has undefined pixels until it is filled.
  QImage picture(w, h, QImage::Format_RGB32);
  picture.fill(QColor(200, 40, 40));
  platform::picture::Bitmap bitmap;
  bitmap.SetImage(picture);
  image.SetPicture(bitmap);
  // The control gets the picture's size because PrintFormArea prints the client area of the
  // control, not the picture as such.
  image.resize(w, h);
}

}  // namespace

TEST_F(PagedPrintTest, BitmapPageTurnsThePaperForAWidePictureAndBackAfterwards) {
  struct Case {
    int w, h;
    bool landscape;
    const char* why;
  };
  const Case cases[] = {
      {300, 150, true, "wider than high: landscape"},
      {150, 300, false, "higher than wide: portrait"},
      {200, 200, true, "square (ratio 1.0 is not above 1.0): landscape"},
  };
  int job = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Every case writes its own file, so a result can't be read from the case before.
    const QString pdf = dir_ + QStringLiteral("/bitmap%1.pdf").arg(++job);
    print::SetPdfOutput(pdf);
    platform::picture::Image image;
    FillPicture(image, c.w, c.h);
    korvelan_u::PrintBitmapPage(&image, 1.0);
    const pdfreadback::Info info = pdfreadback::ReadInfo(pdf);
    ASSERT_EQ(info.pages, 1);
    EXPECT_EQ(info.pagePoints.width() > info.pagePoints.height(), c.landscape);
    EXPECT_EQ(pdfreadback::ReadImages(pdf).size(), 1u) << "the picture is on the page";
    // The orientation is a global printer setting. It must be portrait again even after a
    // landscape page, or the next print would be turned too.
    EXPECT_EQ(print::GetOrientation(), print::Orientation::Portrait) << "set back";
  }
}

TEST_F(PagedPrintTest, FormAreaPrintsTheControlsPictureAndKeepsTheOrientation) {
  const QString pdf = dir_ + QStringLiteral("/area.pdf");
  print::SetPdfOutput(pdf);
  // Unlike PrintBitmapPage, this routine neither chooses nor resets the orientation, so landscape
  // is set to tell the two apart.
  print::SetOrientation(print::Orientation::Landscape);
  platform::picture::Image image;
  FillPicture(image, 120, 90);
  korvelan_u::PrintFormArea(&image, 0.8);
  EXPECT_EQ(print::GetOrientation(), print::Orientation::Landscape);
  // Set back before the assertions below, since a failing one leaves the test at once and later
  // tests would start in landscape.
  print::SetOrientation(print::Orientation::Portrait);
  const pdfreadback::Info info = pdfreadback::ReadInfo(pdf);
  ASSERT_EQ(info.pages, 1);
  EXPECT_GT(info.pagePoints.width(), info.pagePoints.height()) << "printed as it was set";
  const std::vector<pdfreadback::PdfImage> images = pdfreadback::ReadImages(pdf);
  ASSERT_EQ(images.size(), 1u);
  // The factor 0.8 does not reduce the pixels of the embedded picture: it stays 120 x 90.
  EXPECT_EQ(images[0].width, 120) << "the control's client area";
  EXPECT_EQ(images[0].height, 90);
}

TEST_F(PagedPrintTest, AnEmptyPictureIsNotPrinted) {
  const QString pdf = dir_ + QStringLiteral("/none.pdf");
  print::SetPdfOutput(pdf);
  platform::picture::Image image;
  // The control has no picture. Both routines must return before a print job begins, which shows
  // in the PDF file never being created.
  korvelan_u::PrintBitmapPage(&image, 1.0);
  korvelan_u::PrintFormArea(&image, 0.8);
  EXPECT_FALSE(QFile::exists(pdf));
}
