// The test protocol window: creation with its colours and scaling, printing (PDF read back),
// saving under a name from the header lines, and the Exit question.

#include "app/program.h"
#include "formula/ftools_u.h"
#include "mathscript/eval_u.h"
#include "mathscript/eval_u_protocol.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/print/printer.h"
#include "platform/richtext/memo.h"
#include "platform/screen.h"
#include "platform/testing/fake_dialogs.h"
#include "tests/platform/pdf_readback.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace eval_u;
using platform::dialogs::FakeDialogsScope;

namespace {

// Puts one protocol window on a chosen screen for the length of a test. The window sits in the
// global Form3, so two of these cannot live at once. `dialogs` is a member and so exists before
// the constructor body runs and until after the destructor body ends: the fake boxes cover both
// the creation and the deletion of the form. The metrics must be set before the form is created,
// because creation scales the controls by them.
struct ProtocolWindow {
  FakeDialogsScope dialogs;
  explicit ProtocolWindow(platform::screen::Metrics m = {1024, 768, 96}) {
    platform::screen::SetOverride(m);
    // A folder of its own for each window lets Saved() list just what the test at hand has
    // written.
    ftools_u::Folders.ProtocolDir = testsupport::MakeTempFolder(QStringLiteral("protocols"));
    Form3 = new TForm3();
    Form3->RunFormCreate();
  }
  ~ProtocolWindow() {
    // The form goes before the units are reset, and the pointer is cleared so that nothing can
    // reach the deleted window through the global.
    delete Form3;
    Form3 = nullptr;
    program::ResetAllUnits();
    platform::screen::ClearOverride();
  }
  // Gives bare file names without the folder, in the form that ProtocolFileName returns them.
  QStringList Saved() const { return QDir(ftools_u::Folders.ProtocolDir).entryList(QDir::Files); }
};

const QStringList kProtocol = {"Testprotokoll", "Programm: test.exe", "Name: Muster",
                               "Datum: 12.05.2010, 10.30"};

}  // namespace

TEST(ProtocolWindow, CreationGivesColoursButtonsAndAReadOnlyMemo) {
  ProtocolWindow w;
  EXPECT_EQ(Form3->windowTitle(), QStringLiteral("Testprotokoll"));
  EXPECT_EQ(Form3->palette().color(QPalette::Window), QColor(120, 140, 180));
  EXPECT_TRUE(Form3->autoFillBackground());
  EXPECT_EQ(Form3->Panel1->palette().color(QPalette::Window), QColor(160, 160, 164));
  EXPECT_TRUE(Form3->Panel1->autoFillBackground()) << "the panel paints its own colour";
  EXPECT_TRUE(Form3->Memo1->ReadOnly());
  EXPECT_FALSE(Form3->Memo1->WordWrap());
  EXPECT_EQ(Form3->Memo1->Bars(), platform::richtext::ScrollBars::Both);
  EXPECT_EQ(Form3->Button1->text(), QStringLiteral("Print"));
  EXPECT_EQ(Form3->Button3->text(), QStringLiteral("Save"));
  EXPECT_EQ(Form3->Button2->text(), QStringLiteral("Exit"));
  EXPECT_LT(Form3->Button1->x(), Form3->Button3->x());
  EXPECT_LT(Form3->Button3->x(), Form3->Button2->x());
  // QPushButton::click() does nothing on a disabled button, which is why the save tests call
  // Button3Click() directly.
  EXPECT_FALSE(Form3->Button3->isEnabled()) << "Save is disabled as laid out";
  EXPECT_GE(Form3->Panel1->y(), Form3->Memo1->geometry().bottom()) << "the panel is below";
  EXPECT_TRUE(Form3->windowState() & Qt::WindowMaximized);
  EXPECT_TRUE(Form3->font().bold());
  // At 1024x768 and 96 dpi both scale factors are 1.0, so this is the unscaled size; ScaleFactors
  // checks the same font on another screen.
  EXPECT_EQ(Form3->font().pixelSize(), 16);
  EXPECT_TRUE(Form3->Memo1->LinesCount() == 0) << "the memo stays empty";
  // Indexes 0 to 100, so that slot 100 can be used as such.
  EXPECT_EQ(Protocol.ProtocolLines.size(), 101u);
}

// The screen factor compares height / width with 0.625: above it the width counts (1280 / 1024 =
// 1.25), at or below it the height (1080 / 768 = 1.40625). The 1280x800 row pins the border
// itself, where going by width would give 1.25 instead of about 1.04.
TEST(ProtocolWindow, ScaleFactors) {
  const struct {
    int w, h;
    double factor;
    const char* why;
  } screens[] = {
      {1024, 768, 1.0, "the design screen"},
      {1280, 1024, 1.25, "5:4 (0.8 > 0.625): by width"},
      {1920, 1080, 1.40625, "16:9: by height"},
      {1280, 800, 800.0 / 768, "exactly 0.625: by height"},
  };
  for (const auto& c : screens) EXPECT_DOUBLE_EQ(ProtocolScreenFactor(c.w, c.h), c.factor) << c.why;
  // 96 dpi is a case of its own: the rule of the other two rows, 90 / dpi, would give 0.9375 here.
  // With 72 dpi it gives 90 / 72 = 1.25.
  EXPECT_DOUBLE_EQ(ProtocolFontFactor(96), 1.0);
  EXPECT_DOUBLE_EQ(ProtocolFontFactor(120), 0.75) << "90 / 120, not 96 / 120";
  EXPECT_DOUBLE_EQ(ProtocolFontFactor(72), 1.25);

  // The screen factor and the font factor are applied one after the other, with a rounding to a
  // whole pixel after each. One combined factor of 0.9375 would turn 1019 into 955.3 and so 955,
  // one pixel less than expected here.
  ProtocolWindow w({1280, 1024, 120});
  // 1019 wide: times 1.25 is 1273.75 -> 1274, times 0.75 is 955.5 -> 956 (half to even).
  EXPECT_EQ(Form3->Memo1->width(), 956);
  // The button inside the panel scales too: 218 -> 272.5 -> 272 -> 204.
  EXPECT_EQ(Form3->Button2->x(), 204);
  EXPECT_EQ(Form3->font().pixelSize(), 15) << "16 -> 20 -> 15";
}

TEST(ProtocolWindow, SaveWritesTheNamedFileAndSaysWhere) {
  ProtocolWindow w;
  Form3->Memo1->SetLines(kProtocol);
  // The name is the date part, an underscore and the program part. The text after "Datum:" is
  // trimmed and its comma becomes an underscore; the program is cut at its first point, so
  // "test.exe" leaves "test".
  Form3->Button3Click();
  const QString path =
      ftools_u::Folders.ProtocolDir + QStringLiteral("/12.05.2010_ 10.30_test.txt");
  ASSERT_EQ(w.Saved(), QStringList({"12.05.2010_ 10.30_test.txt"}))
      << "the blank after the comma stays";
  // The last line also ends in a line break in the file, yet reading it back gives four lines and
  // not a fifth empty one.
  EXPECT_EQ(platform::files::ReadLines(path).value_or(QStringList()), kProtocol);
  EXPECT_EQ(testsupport::ReadFile(path),
            "Testprotokoll\r\nProgramm: test.exe\r\nName: Muster\r\nDatum: 12.05.2010, 10.30\r\n");
  // A single carriage return separates the sentence from the path in the box text.
  EXPECT_EQ(w.dialogs->LastText(), "Protokolldatei gespeichert in\r" + path);
}

TEST(ProtocolWindow, FileNamesStayInTheProtocolFolder) {
  const struct {
    QString program, date, name;
    const char* why;
  } cases[] = {
      {"Programm: test.exe", "Datum: 12.05.2010, 10.30", "12.05.2010_ 10.30_test.txt",
       "the classic header"},
      {"Programm: test.exe", "Datum: 12/05/2010, 10:30", "12_05_2010_ 10_30_test.txt",
       "a date with slashes and a time with a colon"},
      {"Programm: ../../etc/x", "Datum: ..\\..\\x", ".._.._x_.txt",
       "folder parts become _ (A is cut at its first point)"},
      {"Programm: a/b*c?d.exe", "Datum: 1,2,3", "1_2_3_a_b_c_d.txt",
       "the first comma is the part's, the others are unsafe"},
      {"ohne Doppelpunkt", "Datum: Übung ß", "Übung ß_ohne Doppelpunkt.txt",
       "without a colon the whole trimmed line counts; letters stay"},
  };
  // The lines at index 0 and 2 hold filler, as the name does not depend on them. Only the first
  // colon ends the label: in "Datum: 12/05/2010, 10:30" the second one belongs to the value and
  // becomes an underscore.
  for (const auto& c : cases) {
    const std::optional<QString> name =
        ProtocolFileName({QStringLiteral("Kopf"), c.program, QString(), c.date});
    ASSERT_TRUE(name) << c.why;
    EXPECT_EQ(*name, c.name) << c.why;
    EXPECT_FALSE(name->contains(QChar('/'))) << c.why;
  }

  ProtocolWindow w;
  Form3->Memo1->SetLines(
      {"Testprotokoll", "Programm: test.exe", "Name: X", "Datum: 12/05/2010, 10:30"});
  // The same header once more through the window: with its slashes left in, the date would name
  // subfolders that do not exist.
  Form3->Button3Click();
  EXPECT_EQ(w.Saved(), QStringList({"12_05_2010_ 10_30_test.txt"}));
}

TEST(ProtocolWindow, NoHeaderTextMakesANameOutsideTheFolder) {
  // The fixed seed gives the same 3000 headers on every run, so a failing round can be repeated.
  QRandomGenerator random(30);
  const QString dir = QStringLiteral("/protocols");
  for (int round = 0; round < 3000; ++round) {
    QStringList lines;
    for (int l = 0; l < 4; ++l) {
      QString line;
      // 0 to 11 characters, so empty lines occur as well.
      const int n = random.bounded(12);
      for (int i = 0; i < n; ++i) {
        // Mostly the characters that matter to paths, and any other cp1252 character.
        static const QString special = QStringLiteral("/\\:.,* ?\"<>|\t\n");
        line += random.bounded(2) ? special[random.bounded(special.size())]
                                  : QChar(random.bounded(1, 256));
      }
      lines << line;
    }
    const std::optional<QString> name = ProtocolFileName(lines);
    // Four lines are enough for a name whatever they hold, even when all are empty; too few lines
    // are the one refusal tested, in SaveNeedsFourLines.
    ASSERT_TRUE(name);
    for (QChar c : *name)
      ASSERT_TRUE(c.isLetterOrNumber() || QStringLiteral("._- ").contains(c))
          << lines.join('|').toStdString();
    // Joining the name to the folder and taking the folder off again must give the same folder; a
    // separator left in the name, or a name that climbs upwards, would change it.
    EXPECT_EQ(platform::files::ExtractFileDir(platform::files::JoinPath(dir, *name)), dir);
  }
}

TEST(ProtocolWindow, SaveNeedsFourLines) {
  ProtocolWindow w;
  // Starts at 0 so that an empty memo is refused in the same way as one to three lines.
  for (int n = 0; n < 4; ++n) {
    Form3->Memo1->SetLines(kProtocol.mid(0, n));
    Form3->Button3Click();
    EXPECT_TRUE(w.Saved().isEmpty()) << n << " lines";
    EXPECT_EQ(w.dialogs->LastText(), ShortProtocolText) << n << " lines";
  }
  // The refusal comes from the name function itself: with three lines it returns no value, so
  // there is no name to save under.
  EXPECT_FALSE(ProtocolFileName(kProtocol.mid(0, 3)));
}

TEST(ProtocolWindow, AFailedSaveIsNoSuccess) {
  ProtocolWindow w;
  // Neither the last folder nor its parent exists, so the write must fail; the test relies on
  // saving not creating folders.
  ftools_u::Folders.ProtocolDir += QStringLiteral("/missing/folder");
  Form3->Memo1->SetLines(kProtocol);
  Form3->Button3Click();
  // Stops the test here if no box came up, since back() on an empty list is undefined.
  ASSERT_FALSE(w.dialogs->records.empty());
  EXPECT_EQ(w.dialogs->records.back().caption, QStringLiteral("Problem"));
  EXPECT_TRUE(w.dialogs->LastText().startsWith(NotSavedText));
}

TEST(ProtocolWindow, PrintingPutsAPageBreakWhereALineIsAPoint) {
  // Every printed line gets a margin of four blanks, and every page opens with two lines that hold
  // the margin alone. A line that is just a point once trimmed becomes a form feed followed by a
  // new page opening, so three lines of protocol give six print lines.
  EXPECT_EQ(ProtocolPrintLines({"a", " . ", "b"}),
            QStringList({"    ", "    ", "    a", "\f", "    ", "    b"}));
  EXPECT_EQ(ProtocolPrintLines({".x", ". ."}), QStringList({"    ", "    ", "    .x", "    . ."}))
      << "only a line that is a point alone";

  ProtocolWindow w;
  const QString pdf = testsupport::MakeTempFolder(QStringLiteral("protoprint")) + "/p.pdf";
  platform::print::SetPdfOutput(pdf);
  Form3->Memo1->SetLines({"a", " . ", "b"});
  Form3->Button1->click();
  platform::print::SetPdfOutput(QString());
  // The counts are asserted before the words are indexed: one page break must give two pages with
  // one word on each, as blank lines leave no words behind.
  ASSERT_EQ(pdfreadback::ReadInfo(pdf).pages, 2);
  const auto one = pdfreadback::ReadWords(pdf, 1);
  const auto two = pdfreadback::ReadWords(pdf, 2);
  ASSERT_EQ(one.size(), 1u);
  ASSERT_EQ(two.size(), 1u);
  EXPECT_EQ(one[0].text, "a");
  EXPECT_EQ(two[0].text, "b") << "the point line itself is not printed";
  EXPECT_NEAR(two[0].top, one[0].top, 0.5) << "each page starts with two empty lines";

  // The third line of a page: what a one-line protocol puts there.
  const QString ref = testsupport::MakeTempFolder(QStringLiteral("protoref")) + "/r.pdf";
  platform::print::SetPdfOutput(ref);
  // Both prints go to the same file. The two words found on page 1 show that the file holds the
  // second print, because the first one has a single word there.
  PrintProtocol(Form3->Memo1, 10);
  Form3->Memo1->SetLines({"x", "y"});
  PrintProtocol(Form3->Memo1, 10);
  platform::print::SetPdfOutput(QString());
  const auto lines = pdfreadback::ReadWords(ref, 1);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(lines[0].top, one[0].top, 0.5);
  // The distance from "x" to "y" is one line height. The first word must lie more than two of them
  // below the page's top edge, which the two blank opening lines account for.
  EXPECT_GT(lines[0].top, 2 * (lines[1].top - lines[0].top)) << "two line heights above";
}

TEST(ProtocolWindow, ExitAsksAndOnlyYesCloses) {
  ProtocolWindow w;
  // The window has to be on screen first, otherwise Visible() could not tell a refused exit from a
  // confirmed one.
  Form3->show();
  w.dialogs->answers = {platform::dialogs::Answer::No};
  Form3->Button2->click();
  ASSERT_EQ(w.dialogs->records.size(), 1u);
  EXPECT_EQ(w.dialogs->records[0].text, QStringLiteral("Testprotokoll beeenden ?     "));
  EXPECT_EQ(w.dialogs->records[0].caption, QStringLiteral("Frage"));
  EXPECT_TRUE(Form3->Visible()) << "No keeps the window";
  // A new answer is laid in for the second question, while the records go on growing: one entry
  // after No, two after Yes.
  w.dialogs->answers = {platform::dialogs::Answer::Yes};
  Form3->Button2->click();
  EXPECT_EQ(w.dialogs->records.size(), 2u);
  EXPECT_FALSE(Form3->Visible()) << "Yes closes it";
}

// Needs no window: the protocol lines are state of the unit, not of the form. Slot 100 is the last
// one, so a reset that stopped short of the end would show.
TEST(ProtocolWindow, ResetBringsTheStateBack) {
  Protocol.ProtocolLines[100] = QStringLiteral("x");
  ResetUnit();
  EXPECT_TRUE(Protocol.ProtocolLines[100].isEmpty());
}
