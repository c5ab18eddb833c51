// Printing a rich text in pieces between page marks, and a memo as text, to PDF files.
#include "platform/dialogs.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/print/printer.h"
#include "player/korvelan_u.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QProcess>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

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
    korvelan_u::BeforePrintJob = [this](int job) {
      platform::print::SetPdfOutput(dir_ + QStringLiteral("/job%1.pdf").arg(job));
    };
  }
  void TearDown() override {
    korvelan_u::BeforePrintJob = nullptr;
    platform::print::SetPdfOutput(QString());
  }
  QString Job(int n) const { return dir_ + QStringLiteral("/job%1.pdf").arg(n); }
  QString dir_;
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
  c.setPosition(5);
  source_.setTextCursor(c);
  EXPECT_EQ(korvelan_u::PrintRichEditPaged(&source_, &scratch_), 3);
  const QString one = PdfText(Job(1)), two = PdfText(Job(2)), three = PdfText(Job(3));
  EXPECT_TRUE(one.contains(QStringLiteral("Seite Eins")));
  EXPECT_FALSE(one.contains(QStringLiteral("Zwei")));
  EXPECT_TRUE(two.contains(QStringLiteral("Seite Zwei")));
  EXPECT_FALSE(two.contains(QStringLiteral("Drei")));
  EXPECT_FALSE(two.contains(QStringLiteral("µ")));
  EXPECT_TRUE(three.contains(QStringLiteral("Seite Drei")));
  EXPECT_FALSE(QFile::exists(Job(4)));
  EXPECT_EQ(source_.textCursor().position(), 0) << "the caret goes to the start";
}

TEST_F(PagedPrintTest, SelectionIsPrintedAlone) {
  source_.setPlainText(QStringLiteral("Vorher Mitte µ Nachher"));
  QTextCursor c = source_.textCursor();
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
  platform::print::SetPdfOutput(Job(1));
  platform::Memo memo;
  memo.setPlainText(QStringLiteral("Aufgabe eins\n  #2\nAufgabe zwei"));
  platform::dialogs::FakeDialogsScope dialogs;
  korvelan_u::PrintMemoText(&memo);
  EXPECT_TRUE(dialogs->records.empty());
  const QString text = PdfText(Job(1));
  EXPECT_TRUE(text.contains(QStringLiteral("Aufgabe eins")));
  EXPECT_TRUE(text.contains(QStringLiteral("Aufgabe zwei")));
  EXPECT_FALSE(text.contains(QStringLiteral("#2"))) << "the mark line is a page break";
  EXPECT_EQ(text.count(QChar('\f')), 2) << "two pages";
}
