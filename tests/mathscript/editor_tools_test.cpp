// The editor's text and file tools on the editor window: opening and saving script files, the
// print jobs (PDF read back), statistics, headers, tabs, the left margin, the txz conversion and
// find and replace.
#include "app/program.h"
#include "mathscript/core/tedit_u_equations.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_tools.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/find_dialog.h"
#include "platform/print/printer.h"
#include "platform/screen.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "tests/mathscript/editor_windows.h"
#include "tests/platform/pdf_readback.h"
#include "tests/support/test_support.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <ostream>

// Runs the editor's text and file functions on the real window and checks what they leave behind
// in the edit, the label, the shared file state, the written files and the recorded dialogs. A
// test first sets the text and the selection, then queues the answers of the dialogs it expects,
// and only then makes the call, since the dialogs are answered during that call. The file name,
// extension, folder and error flag are globals of tedit_u, so tests set them directly. Printing
// goes to PDF files that are read back as text and word positions. Failed comparisons show strings
// as quoted text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

namespace dialogs = platform::dialogs;
using dialogs::Answer;
using dialogs::FindDialog;
using dialogs::FindKind;
using tedit_u::EditorFile;

const QString kHint = tedit_u::FirstOpenHint;

class EditorToolsTest : public ::testing::Test {
 protected:
  EditorToolsTest() {
    // The folder comes from the test support, so Path() gives names that do not touch the user's
    // files.
    dir_ = testsupport::MakeTempFolder(QStringLiteral("editor"));
    // Drops whatever was recorded while the windows were being made, so that tests can count
    // records from zero.
    dialogs_->records.clear();
  }
  // The PDF output is set through a free function and outlives a test. Resetting it here also
  // covers a test that a failed ASSERT left before its own reset.
  ~EditorToolsTest() override { platform::print::SetPdfOutput(QString()); }
  platform::RichEdit* Text() { return Form2->RichEdit1; }
  QString Path(const QString& name) const { return dir_ + QChar('/') + name; }
  // Returns copies in the order of recording, so a result kept in a local stays usable after
  // records.clear(). An empty result means that no dialog of this kind was recorded.
  std::vector<dialogs::FakeDialogs::Record> Records(const QString& kind) const {
    std::vector<dialogs::FakeDialogs::Record> out;
    for (const auto& r : fake().records)
      if (r.kind == kind) out.push_back(r);
    return out;
  }
  // The const_cast lets const helpers such as Records() reach the fake. It is handed out as const,
  // so queueing answers and clearing records go through dialogs_ instead.
  const dialogs::FakeDialogs& fake() const {
    return const_cast<EditorToolsTest*>(this)->dialogs_.fake();
  }

  // Declared before the windows: members are built in this order and destroyed in reverse, so the
  // fake dialogs are in place for the whole life of the windows.
  dialogs::FakeDialogsScope dialogs_;
  EditorWindows windows_;
  QString dir_;
};

// --- opening ------------------------------------------------------------------------------------

TEST_F(EditorToolsTest, OpensACp1252FileAndTakesOverItsName) {
  // The literal is split after \xdf because a hex escape takes in every hex digit that follows,
  // and the "e" of the word would become part of it. In cp1252 the two bytes are "ö" and "ß". The
  // closing line break does not count as a third line.
  testsupport::WriteFile(Path("Skript1.TXT"), QByteArray("Gr\xf6\xdf"
                                                         "e = 4\r\nzweite Zeile\r\n"));
  tedit_u::Editor.CurrentFolder = QStringLiteral("\\");
  dialogs_->files = {Path("Skript1.TXT")};
  tedit_u::LoadScriptFile(Text());
  EXPECT_EQ(Text()->Lines(), QStringList({QStringLiteral("Größe = 4"), "zweite Zeile"}));
  EXPECT_TRUE(Text()->PlainText());
  EXPECT_TRUE(EditorFile.FileDialogUsed);
  EXPECT_EQ(EditorFile.CurrentFileName, QStringLiteral("Skript1.TXT"));
  EXPECT_EQ(EditorFile.CurrentFileExt, QStringLiteral(".txt")) << "lower-cased";
  EXPECT_EQ(tedit_u::Editor.CurrentFolder, dir_ + QChar('/'));
  EXPECT_EQ(Form2->Label1->text(), QStringLiteral("Datei: Skript1.TXT"));
  ASSERT_EQ(Records("message").size(), 1u);
  EXPECT_EQ(Records("message")[0].text, kHint) << "the hint before the first dialog";
  ASSERT_EQ(Records("open").size(), 1u);
  EXPECT_EQ(Records("open")[0].def, QStringLiteral("\\")) << "a short folder: the start folder";
  EXPECT_EQ(Records("open")[0].text, QString());

  // Afterwards no hint, the dialog starts in the file's folder.
  dialogs_->records.clear();
  // An empty optional stands for a dialog that the user cancelled.
  dialogs_->files = {std::nullopt};
  tedit_u::LoadScriptFile(Text());
  EXPECT_TRUE(Records("message").empty());
  ASSERT_EQ(Records("open").size(), 1u);
  EXPECT_EQ(Records("open")[0].def, dir_ + QChar('/'));
  EXPECT_EQ(Records("open")[0].text, QString());
  EXPECT_EQ(Text()->LinesCount(), 2) << "a cancelled dialog changes nothing";
}

TEST_F(EditorToolsTest, BeforeTheFirstDialogALongFolderIsTheProposedName) {
  // The counterpart of the one-character folder above: here the whole folder goes into the name
  // field, and the start folder stays empty.
  tedit_u::Editor.CurrentFolder = dir_;
  dialogs_->files = {std::nullopt};
  tedit_u::LoadScriptFile(Text());
  ASSERT_EQ(Records("open").size(), 1u);
  EXPECT_EQ(Records("open")[0].text, dir_);
  EXPECT_EQ(Records("open")[0].def, QString());
  // Cancelling does not count as having used the dialog, so the flag stays false.
  EXPECT_FALSE(EditorFile.FileDialogUsed);
}

TEST_F(EditorToolsTest, OpensRichTextAsRichText) {
  platform::RichEdit source;
  source.SetText(QStringLiteral("fett"));
  source.SelectAll();
  // The first of the four flags is bold, as the check through style.bold at the end shows.
  source.SetSelStyle({true, false, false, false});
  ASSERT_TRUE(source.SaveToFile(Path("r.rtf")));
  dialogs_->files = {Path("r.rtf")};
  tedit_u::LoadScriptFile(Text());
  EXPECT_FALSE(Text()->PlainText());
  EXPECT_EQ(Text()->Lines(), QStringList{"fett"});
  // The caret goes behind the first letter, so that the attributes are read within the bold word.
  Text()->SetSelStart(1);
  EXPECT_TRUE(Text()->SelAttributes().style.bold);
}

TEST_F(EditorToolsTest, AFailedLoadKeepsTextAndFileState) {
  // Text, name, extension and label all get old values first. A load that changed one of them
  // before the reading had succeeded would show up in the checks below.
  Text()->SetText(QStringLiteral("alter Text"));
  EditorFile.CurrentFileName = QStringLiteral("alt.txt");
  EditorFile.CurrentFileExt = QStringLiteral(".txt");
  tedit_u::Editor.CurrentFolder = dir_ + QStringLiteral("/");
  Form2->Label1->setText(QStringLiteral("Datei: alt.txt"));
  // The folder carries a valid extension, so the name gives no reason for a refusal and the
  // failure comes from reading.
  platform::files::CreateDir(Path("ordner.rtf"));
  dialogs_->files = {Path("ordner.rtf")};  // a folder: it cannot be read as a file
  tedit_u::LoadScriptFile(Text());
  EXPECT_EQ(Text()->Lines(), QStringList{"alter Text"});
  EXPECT_EQ(EditorFile.CurrentFileName, QStringLiteral("alt.txt"));
  EXPECT_EQ(EditorFile.CurrentFileExt, QStringLiteral(".txt"));
  EXPECT_EQ(Form2->Label1->text(), QStringLiteral("Datei: alt.txt"));
  const auto boxes = Records("box");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral("Daten-Fehler"));
  EXPECT_EQ(boxes[0].caption, QStringLiteral("Problem"));
}

// --- saving
// ---------------------------------------------------------------------------------------

TEST_F(EditorToolsTest, TypedNameWithoutExtensionSavesPlainCp1252WithCrLf) {
  // The text has no line break after "b", yet the file expected below ends in one: saving closes
  // the last line too.
  Text()->SetText(QStringLiteral("Größe\r\nb"));
  tedit_u::Editor.CurrentFolder = dir_;
  dialogs_->inputs = {QStringLiteral("aufgabe")};
  dialogs_->files = {Path("aufgabe.txt")};
  tedit_u::SaveScriptFile(Text());
  const auto inputs = Records("input");
  ASSERT_EQ(inputs.size(), 1u);
  EXPECT_EQ(inputs[0].caption, QStringLiteral("Dateinamen eingeben"));
  EXPECT_EQ(inputs[0].text, QStringLiteral("Extension = \".txt\" oder \".rtf\""));
  EXPECT_EQ(inputs[0].def, QStringLiteral("datei.txt"));
  const auto saves = Records("save");
  ASSERT_EQ(saves.size(), 1u);
  // The current folder was set without a closing slash, and the proposal still has one between
  // folder and name.
  EXPECT_EQ(saves[0].text, Path("aufgabe.txt")) << "before the first dialog: folder and name";
  EXPECT_EQ(testsupport::ReadFile(Path("aufgabe.txt")), QByteArray("Gr\xf6\xdf"
                                                                   "e\r\nb\r\n"));
  EXPECT_EQ(Form2->Label1->text(), QStringLiteral("Datei: aufgabe.txt"));
  EXPECT_TRUE(EditorFile.FileDialogUsed);

  // Afterwards the dialog proposes the bare name and no name is asked.
  dialogs_->records.clear();
  dialogs_->files = {std::nullopt};
  tedit_u::SaveScriptFile(Text());
  EXPECT_TRUE(Records("input").empty());
  ASSERT_EQ(Records("save").size(), 1u);
  EXPECT_EQ(Records("save")[0].text, QStringLiteral("aufgabe.txt"));
}

TEST_F(EditorToolsTest, AWrongExtensionIsRefused) {
  Text()->SetText(QStringLiteral("x"));
  // The extension is checked before the save dialog opens. The refused name is not kept either, so
  // the current name stays empty.
  dialogs_->inputs = {QStringLiteral("aufgabe.doc")};
  tedit_u::SaveScriptFile(Text());
  EXPECT_EQ(fake().Texts("message"), QStringList{QStringLiteral("Ungültiger Dateiname!")});
  EXPECT_TRUE(Records("save").empty());
  EXPECT_EQ(EditorFile.CurrentFileName, QString());
}

TEST_F(EditorToolsTest, AnUpperCaseRtfNameSavesRichText) {
  Text()->SetText(QStringLiteral("Text"));
  // The extension is compared without regard to case and stored in lower case, while the file on
  // disk and the label keep the spelling "x.RTF".
  dialogs_->inputs = {QStringLiteral("x.RTF")};
  dialogs_->files = {Path("x.RTF")};
  tedit_u::SaveScriptFile(Text());
  EXPECT_TRUE(testsupport::ReadFile(Path("x.RTF")).startsWith("{\\rtf"));
  EXPECT_EQ(EditorFile.CurrentFileExt, QStringLiteral(".rtf"));
  EXPECT_EQ(Form2->Label1->text(), QStringLiteral("Datei: x.RTF"));
}

TEST_F(EditorToolsTest, ABlankTextSavesNothingAndForgetsTheName) {
  // Blanks, a line break and a tab together count as blank text. The function returns before any
  // dialog or message, but still clears the name and the label.
  Text()->SetText(QStringLiteral("  \r\n\t"));
  EditorFile.CurrentFileName = QStringLiteral("a.txt");
  Form2->Label1->setText(QStringLiteral("Datei: a.txt"));
  tedit_u::SaveScriptFile(Text());
  EXPECT_EQ(EditorFile.CurrentFileName, QString());
  EXPECT_EQ(Form2->Label1->text(), QStringLiteral("Datei: "));
  EXPECT_TRUE(fake().records.empty());
}

TEST_F(EditorToolsTest, SavesTheExactPathTheDialogReturned) {
  testsupport::WriteFile(Path("test.txt"), QByteArray("alt\r\n"));
  Text()->SetText(QStringLiteral("neu"));
  // The two names differ by one dot only. If the path were tidied or rebuilt from name and
  // extension after the dialog, the text could land in test.txt, a file the user never chose.
  EditorFile.CurrentFileName = QStringLiteral("test..txt");
  dialogs_->files = {Path("test..txt")};
  tedit_u::SaveScriptFile(Text());
  EXPECT_EQ(testsupport::ReadFile(Path("test..txt")), QByteArray("neu\r\n"));
  EXPECT_EQ(testsupport::ReadFile(Path("test.txt")), QByteArray("alt\r\n"))
      << "the other file is not overwritten without its question";
  EXPECT_EQ(EditorFile.CurrentFileName, QStringLiteral("test..txt"));
}

TEST_F(EditorToolsTest, AFailedSaveKeepsTheLabel) {
  Text()->SetText(QStringLiteral("neu"));
  EditorFile.CurrentFileName = QStringLiteral("a.txt");
  Form2->Label1->setText(QStringLiteral("Datei: vorher"));
  // The folder "fehlt" is never created, so the file cannot be opened for writing. The label must
  // change only after a successful save, which is why it starts with a text that does not match
  // the file name.
  dialogs_->files = {Path("fehlt/a.txt")};
  tedit_u::SaveScriptFile(Text());
  EXPECT_EQ(Form2->Label1->text(), QStringLiteral("Datei: vorher"));
  EXPECT_EQ(Text()->Lines(), QStringList{"neu"});
  ASSERT_EQ(Records("box").size(), 1u);
  EXPECT_EQ(Records("box")[0].text, QStringLiteral("Daten-Fehler"));
  EXPECT_EQ(Records("box")[0].caption, QStringLiteral("Problem"));
}

// --- printing
// -------------------------------------------------------------------------------------

TEST_F(EditorToolsTest, PrintsTheHelpPageByPage) {
  const QString pdf = Path("hilfe.pdf");
  platform::print::SetPdfOutput(pdf);
  // A line holding only a point ends the page, so these four lines make two pages.
  Form2->Memo1->SetLines({"Seite Eins", "Zweite Zeile", ".", "Seite Zwei"});
  tedit_u::PrintHelpMemo(Form2->Memo1);
  platform::print::SetPdfOutput(QString());
  ASSERT_EQ(pdfreadback::ReadInfo(pdf).pages, 2);
  const QString one = pdfreadback::Run("pdftotext", {"-f", "1", "-l", "1", pdf, "-"});
  const QString two = pdfreadback::Run("pdftotext", {"-f", "2", "-l", "2", pdf, "-"});
  EXPECT_TRUE(one.contains("Seite Eins")) << one.toStdString();
  EXPECT_TRUE(one.contains("Zweite Zeile"));
  // "Zweite" on the first page also begins with "Zwei". With the line end added, the search
  // matches only a line that ends in that word, as the one on page two does.
  EXPECT_FALSE(one.contains("Zwei\n"));
  EXPECT_TRUE(two.contains("Seite Zwei")) << two.toStdString();
  EXPECT_FALSE(two.contains(".")) << "the point line is not printed";

  // Line height: a 74th of the printable height; each page starts at line 1 again.
  const auto w1 = pdfreadback::ReadWords(pdf, 1);
  const auto w2 = pdfreadback::ReadWords(pdf, 2);
  ASSERT_EQ(w1.size(), 4u);
  ASSERT_EQ(w2.size(), 2u);
  const double pageHeight = pdfreadback::ReadInfo(pdf).pagePoints.height();
  // The first page has four words, two on each line, so word 2 begins the second line and the
  // difference of the tops is one line height.
  const double step = w1[2].top - w1[0].top;
  // The printable height is smaller than the page, so the step falls below a 74th of the page
  // height. The bounds leave room for margins: on a page 842 points high the step must lie between
  // about 8.9 and 11.9 points.
  EXPECT_GT(step, pageHeight / 95);
  EXPECT_LT(step, pageHeight / 74 + 0.5);
  EXPECT_NEAR(w2[0].top, w1[0].top, 0.5);
  EXPECT_GT(w1[0].top, 2 * step) << "two line heights above the first line";
}

TEST_F(EditorToolsTest, AHelpPageLongerThanThePaperGoesOnTheNextPage) {
  const QString pdf = Path("lang.pdf");
  platform::print::SetPdfOutput(pdf);
  QStringList lines;
  // With 74 line heights to a page, 100 lines cannot fit on one. There is no point line among
  // them, so the second page comes from the overflow alone, and the last line must still be
  // printed.
  for (int i = 1; i <= 100; ++i) lines << QStringLiteral("Zeile%1").arg(i);
  Form2->Memo1->SetLines(lines);
  tedit_u::PrintHelpMemo(Form2->Memo1);
  platform::print::SetPdfOutput(QString());
  ASSERT_EQ(pdfreadback::ReadInfo(pdf).pages, 2);
  const QString all = pdfreadback::Run("pdftotext", {pdf, "-"});
  EXPECT_TRUE(all.contains("Zeile100"));
}

// Sends each print job to its own file, numbered from 1.
class JobFiles : public dialogs::FakeDialogs {
 public:
  // The answers go into the base class's queue, one for each print dialog, with true standing for
  // OK.
  JobFiles(QString dir, std::deque<bool> okPresses) : dir_(std::move(dir)) {
    printAnswers = std::move(okPresses);
  }
  bool PrintSetup() override {
    // The base class supplies the answer first. Then the output is moved to the next file, before
    // the caller can start the job. The counter also rises on a cancelled dialog, so it counts
    // dialogs shown and not files printed.
    const bool ok = FakeDialogs::PrintSetup();
    platform::print::SetPdfOutput(QStringLiteral("%1/job%2.pdf").arg(dir_).arg(++jobs));
    return ok;
  }
  int jobs = 0;

 private:
  QString dir_;
};

TEST_F(EditorToolsTest, PrintsThePiecesBetweenPageMarksEachWithItsOwnDialog) {
  auto owned = std::make_unique<JobFiles>(dir_, std::deque<bool>{true, true});
  // The raw pointer has to be taken before the move, because the counter is still read after
  // ownership has passed to Install().
  JobFiles* jobs = owned.get();
  auto previous = dialogs::Install(std::move(owned));
  Text()->SetText(QStringLiteral("Seite eins\r\n") + tedit_u::PageMark +
                  QStringLiteral("Seite zwei\r\n"));
  // No selection, so the whole text is printed. The caret is moved off the start to give the later
  // check for position 0 a meaning.
  Text()->SetSelStart(5);
  tedit_u::PrintEditorText(Text(), Form2->RichEdit2);
  // Puts the fixture's fake back and takes over the JobFiles object. Holding it in a local keeps
  // the jobs pointer valid for the checks that follow.
  const auto mine = dialogs::Install(std::move(previous));
  EXPECT_EQ(jobs->jobs, 2);
  const QString one = pdfreadback::Run("pdftotext", {Path("job1.pdf"), "-"});
  const QString two = pdfreadback::Run("pdftotext", {Path("job2.pdf"), "-"});
  EXPECT_TRUE(one.contains("Seite eins")) << one.toStdString();
  EXPECT_FALSE(one.contains("zwei"));
  EXPECT_FALSE(one.contains(tedit_u::ParaMark)) << "the mark itself is not printed";
  EXPECT_TRUE(two.contains("Seite zwei")) << two.toStdString();
  EXPECT_EQ(Text()->SelStart(), 0) << "the caret at the start afterwards";
  // The second edit is the work area in which each piece is put together, so it still holds the
  // last piece after printing.
  EXPECT_EQ(Form2->RichEdit2->Line(0), QStringLiteral(" ")) << "two blank lines before the piece";
  EXPECT_EQ(Form2->RichEdit2->Line(1), QStringLiteral(" "));
  EXPECT_EQ(Form2->RichEdit2->Line(2), QStringLiteral("Seite zwei"));
}

TEST_F(EditorToolsTest, ACancelledPrintDialogEndsThePrinting) {
  // The second answer would be OK. If the loop went on after the cancelled dialog, the second
  // piece would be printed and the counter would reach 2.
  auto owned = std::make_unique<JobFiles>(dir_, std::deque<bool>{false, true});
  JobFiles* jobs = owned.get();
  auto previous = dialogs::Install(std::move(owned));
  Text()->SetText(QStringLiteral("a\r\n") + tedit_u::PageMark + QStringLiteral("b\r\n"));
  tedit_u::PrintEditorText(Text(), Form2->RichEdit2);
  const auto mine = dialogs::Install(std::move(previous));
  EXPECT_EQ(jobs->jobs, 1) << "no second dialog";
  EXPECT_FALSE(platform::files::Exists(Path("job1.pdf")));
  EXPECT_EQ(Text()->SelStart(), 0);
}

TEST_F(EditorToolsTest, PrintsOnlyTheSelection) {
  const QString pdf = Path("auswahl.pdf");
  platform::print::SetPdfOutput(pdf);
  dialogs_->printAnswers = {true};
  Text()->SetText(QStringLiteral("vorher\r\nAuswahl\r\nnachher"));
  // "vorher" has six characters and its line break two, so "Auswahl" starts at 8 and is seven
  // long.
  Text()->Select(8, 7);
  tedit_u::PrintEditorText(Text(), Form2->RichEdit2);
  const QString text = pdfreadback::Run("pdftotext", {pdf, "-"});
  EXPECT_TRUE(text.contains("Auswahl")) << text.toStdString();
  EXPECT_FALSE(text.contains("vorher"));
  EXPECT_FALSE(text.contains("nachher"));
  EXPECT_EQ(Records("print").size(), 1u);
}

// --- statistics ---------------------------------------------------------------------------------

TEST_F(EditorToolsTest, StatisticsOfTheMarkedLines) {
  // Set beforehand to show that the statistics clear an error left over from an earlier run.
  tedit_u::Run.ScriptError = true;
  Text()->SetText(QStringLiteral("1\r\n2\r\n3\r\n4\r\nRest"));
  // Each of the first three lines takes three characters with its break, so the fourth starts at 9
  // and the selection covers 0 to 10. It ends right behind the "4", without that line's break.
  Text()->Select(0, Text()->LineStart(3) + 1);
  tedit_u::ShowNumberStatistics();
  EXPECT_FALSE(tedit_u::Run.ScriptError);
  const QString dashes(60, QChar('-'));
  // The spread divides by the count, not by the count less one: around the mean 2.5 the squares
  // are 2.25 + 0.25 + 0.25 + 2.25 = 5, and the root of 5 / 4 is 1.12. The block goes in below the
  // last marked line and pushes "Rest" down, and a line with one blank ends the text.
  EXPECT_EQ(Text()->Lines(),
            QStringList({"1", "2", "3", "4", dashes, "Anzahl = 4", "Minimum = 1.00",
                         "Maximum = 4.00", "Schwankung = 3.00", "Summe = 10.00",
                         "Mittelwert = 2.50", "Streuung = 1.12", dashes, "Rest", " "}));
  EXPECT_TRUE(fake().records.empty());
}

TEST_F(EditorToolsTest, StatisticsOfMoreThanAThousandLinesSayTheyAreClipped) {
  QStringList lines;
  // One line more than the limit. The sum tells whether the last one was really left out: 1000
  // times 2 is 2000, while all lines would give 2002.
  for (int i = 0; i < 1001; ++i) lines << QStringLiteral("2");
  Text()->SetLines(lines);
  Text()->SelectAll();
  tedit_u::ShowNumberStatistics();
  EXPECT_EQ(fake().Texts("message"),
            QStringList{QStringLiteral(" Nur die ersten 1000 Zeilen werden ausgewertet ! ")});
  EXPECT_TRUE(Text()->Lines().contains(QStringLiteral("Anzahl = 1000")));
  EXPECT_TRUE(Text()->Lines().contains(QStringLiteral("Summe = 2000.00")));
}

TEST_F(EditorToolsTest, StatisticsWithoutASelectionSaySo) {
  Text()->SetText(QStringLiteral("1"));
  tedit_u::ShowNumberStatistics();
  EXPECT_EQ(fake().Texts("message"), QStringList{QStringLiteral("Kein Zahlenbereich markiert ! ")});
  EXPECT_EQ(Text()->LinesCount(), 1);
}

// --- headers, tabs, margin ----------------------------------------------------------------------

TEST_F(EditorToolsTest, RenumbersHeadersAfterTheQuestion) {
  // Only a number sign at the start of a line makes a header, so the ones inside VEK(A#B) and
  // behind the slashes stay. Both #07 lines are counted up to #01 and #02. The line #00 ends the
  // renumbering, so #09 below it keeps its number.
  Text()->SetText(QStringLiteral("#07 a\r\nVEK(A#B)\r\n// #33\r\n#07 b\r\n#00\r\n#09 c"));
  Text()->SetSelStart(10);
  dialogs_->answers = {Answer::Yes};
  tedit_u::AskAndRenumberHeaders(Text());
  EXPECT_EQ(Text()->Lines(), QStringList({"#01 a", "VEK(A#B)", "// #33", "#02 b", "#00", "#09 c"}));
  // A fatal check, since the next lines index the records. The question must come first, and the
  // message with the count after it.
  ASSERT_GE(fake().records.size(), 2u);
  EXPECT_EQ(fake().records[0].kind, QStringLiteral("box"));
  EXPECT_EQ(fake().records[0].text, QStringLiteral(" Kopfzeilen #NN neu nummerieren ?      "));
  EXPECT_EQ(fake().records[0].caption, QStringLiteral("Frage"));
  EXPECT_EQ(fake().Texts("message"), QStringList{QStringLiteral(" 2 Kopfzeilen neu nummeriert !")})
      << "the count of the headers renumbered";
  EXPECT_EQ(Text()->SelStart(), 0);
}

TEST_F(EditorToolsTest, NoToTheQuestionLeavesTheHeaders) {
  Text()->SetText(QStringLiteral("#07 a\r\n#00"));
  dialogs_->answers = {Answer::No};
  tedit_u::AskAndRenumberHeaders(Text());
  EXPECT_EQ(Text()->Line(0), QStringLiteral("#07 a"));
  EXPECT_TRUE(fake().Texts("message").isEmpty());
}

TEST_F(EditorToolsTest, RenumberingKeepsTheHeadersBoldness) {
  Text()->SetPlainText(false);
  Text()->SetText(QStringLiteral("#07 Titel"));
  Text()->SelectAll();
  Text()->SetSelStyle({true, false, false, false});
  // Called without the question around it; the return value is the number of headers changed.
  // Swapping the digits must not drop the format of the text they replace.
  EXPECT_EQ(tedit_u::RenumberHeaders(Text()), 1);
  EXPECT_EQ(Text()->Line(0), QStringLiteral("#01 Titel"));
  Text()->SetSelStart(1);
  EXPECT_TRUE(Text()->SelAttributes().style.bold);
}

TEST_F(EditorToolsTest, TabsBecomeBlanks) {
  // Each tab becomes exactly one blank, with no filling up to a tab stop, so two tabs in a row
  // give two blanks. Three tabs in the first line and one in the second make the four changes
  // reported.
  Text()->SetText(QStringLiteral("a\tb\t\tc\r\n\td"));
  tedit_u::ReplaceTabsBySpaces(Text());
  EXPECT_EQ(Text()->Lines(), QStringList({"a b  c", " d"}));
  EXPECT_EQ(fake().Texts("message"), QStringList{QStringLiteral(" Änderungsstellen = 4")});
}

TEST_F(EditorToolsTest, LeftMarginInsertsAndRemoves) {
  // With N = 3 the empty line ends up with 1 + 3 = 4 blanks, and "  drei" goes from two to five.
  // Four of the five lines are counted, as the first is left out.
  Text()->SetText(QStringLiteral("erste\r\nzwei\r\n\r\n  drei\r\n     vier"));
  dialogs_->inputs = {QStringLiteral("3")};
  tedit_u::ShiftLeftMargin(Text());
  EXPECT_EQ(Text()->Lines(), QStringList({"erste", "   zwei", "    ", "     drei", "        vier"}))
      << "the first line untouched; an empty line gets one blank first";
  const auto inputs = Records("input");
  ASSERT_EQ(inputs.size(), 1u);
  EXPECT_EQ(inputs[0].caption, QStringLiteral("Leere linke Randspalten (N)"));
  EXPECT_EQ(inputs[0].text, QStringLiteral("(N > 0) einfügen oder (N < 0) entfernen"));
  EXPECT_EQ(inputs[0].def, QStringLiteral("0"));
  EXPECT_EQ(fake().Texts("message"), QStringList{QStringLiteral(" Änderungsstellen = 4")});

  dialogs_->records.clear();
  // The first line keeps its blanks although it has three. "zwei" loses all of its three, and
  // "vier" goes from five to two. "drei" has only two, so it is skipped whole instead of being
  // shortened as far as possible, which leaves two changes.
  Text()->SetText(QStringLiteral("   erste\r\n   zwei\r\n  drei\r\n     vier"));
  dialogs_->inputs = {QStringLiteral("-3")};
  tedit_u::ShiftLeftMargin(Text());
  EXPECT_EQ(Text()->Lines(), QStringList({"   erste", "zwei", "  drei", "  vier"}))
      << "exactly three blanks from the lines that have them";
  EXPECT_EQ(fake().Texts("message"), QStringList{QStringLiteral(" Änderungsstellen = 2")});
}

TEST_F(EditorToolsTest, LeftMarginIgnoresZeroAndNonNumbers) {
  // Besides zero, text, a fraction and an empty answer, the list has a number that fits a 32-bit
  // integer but is far too large for a margin. None of them may change the text or report a count.
  for (const char* answer : {"0", "x", "1.5", "", "2000000000"}) {
    SCOPED_TRACE(answer);
    dialogs_->records.clear();
    Text()->SetText(QStringLiteral("a\r\nb"));
    dialogs_->inputs = {QString::fromUtf8(answer)};
    tedit_u::ShiftLeftMargin(Text());
    EXPECT_EQ(Text()->Lines(), QStringList({"a", "b"}));
    EXPECT_TRUE(fake().Texts("message").isEmpty());
  }
}

// --- txz
// ------------------------------------------------------------------------------------------

TEST_F(EditorToolsTest, TxzBothWaysOnTheSelection) {
  Text()->SetText(QStringLiteral("vor\r\nTitel\r\n\r\nnach"));
  // The selection runs up to the start of "nach" and so includes the break of the empty line. That
  // closing break yields a third, empty piece, which is why two marked lines become three numbered
  // ones. Empty pieces are written with one blank, and "nach" stays on a line of its own.
  Text()->Select(Text()->LineStart(1), Text()->LineStart(3) - Text()->LineStart(1));
  tedit_u::ConvertSelectionTxz(Text(), Form2->RichEdit2, tedit_u::TxzDirection::Add);
  EXPECT_EQ(Text()->Lines(),
            QStringList({"vor", "txz(00,Titel)", "txz(01, )", "txz(02, )", "nach"}));

  // Only the first converted line is marked, again with its break, so removing leaves "Titel" and
  // an extra line with one blank. The two directions are therefore not exact opposites in the
  // number of lines.
  Text()->Select(Text()->LineStart(1), Text()->LineStart(2) - Text()->LineStart(1));
  tedit_u::ConvertSelectionTxz(Text(), Form2->RichEdit2, tedit_u::TxzDirection::Remove);
  EXPECT_EQ(Text()->Lines(), QStringList({"vor", "Titel", " ", "txz(01, )", "txz(02, )", "nach"}));
  EXPECT_TRUE(fake().records.empty());
  EXPECT_FALSE(Form2->RichEdit2->PlainText()) << "the work edit stays rich for printing";
}

TEST_F(EditorToolsTest, TxzWithoutASelectionSaysSo) {
  Text()->SetText(QStringLiteral("a"));
  // Each direction has its own message, told apart by the sign in front of txz.
  tedit_u::ConvertSelectionTxz(Text(), Form2->RichEdit2, tedit_u::TxzDirection::Add);
  tedit_u::ConvertSelectionTxz(Text(), Form2->RichEdit2, tedit_u::TxzDirection::Remove);
  EXPECT_EQ(fake().Texts("message"),
            QStringList({"Nur markierte Textzeilen werden umgewandelt ( + txz ) !",
                         "Nur markierte Textzeilen werden umgewandelt ( - txz ) !"}));
  EXPECT_EQ(Text()->Lines(), QStringList{"a"});
}

// --- find and replace
// -----------------------------------------------------------------------------

TEST_F(EditorToolsTest, FindGoesOnFromTheSelection) {
  FindDialog find(FindKind::Find);
  find.SetFindText(QStringLiteral("abc"));
  // The hits lie at 0, 4 and 9. The first search starts at the caret and may hit right there; the
  // next one starts behind the selected hit, otherwise it would find position 0 again.
  Text()->SetText(QStringLiteral("abc ABC\r\nabc"));
  EXPECT_TRUE(tedit_u::FindDialog1Find(Text(), find));
  EXPECT_EQ(Text()->SelStart(), 0);
  EXPECT_EQ(Text()->SelLength(), 3);
  EXPECT_TRUE(tedit_u::FindDialog1Find(Text(), find));
  EXPECT_EQ(Text()->SelStart(), 4) << "without match case";
  find.SetOptions(int(platform::richtext::FindOption::MatchCase));
  // From position 1 the match-case search has to pass over "ABC" at 4. The call goes through the
  // replace dialog's find function, which must search in the same way.
  Text()->SetSelStart(1);
  EXPECT_TRUE(tedit_u::ReplaceDialog1Find(Text(), find));
  EXPECT_EQ(Text()->SelStart(), 9) << "the line break counts as two characters";
  EXPECT_FALSE(tedit_u::FindDialog1Find(Text(), find));
  EXPECT_EQ(Text()->SelStart(), 9) << "nothing more: the selection stays";

  // "ab" occurs only inside longer words here, so the search must fail even from the start of the
  // text.
  find.SetFindText(QStringLiteral("ab"));
  find.SetOptions(int(platform::richtext::FindOption::WholeWord));
  Text()->SetSelStart(0);
  EXPECT_FALSE(tedit_u::FindDialog1Find(Text(), find)) << "whole words only";
}

TEST_F(EditorToolsTest, ReplaceAllTerminatesWhenTheReplacementHoldsTheText) {
  FindDialog replace(FindKind::Replace);
  replace.SetFindText(QStringLiteral("a"));
  replace.SetReplaceText(QStringLiteral("aa"));
  // Connects the handler by hand, so that pressing the button in the dialog object runs the
  // editor's replace code.
  replace.OnReplace = [&] { tedit_u::ReplaceDialog1Replace(Text(), replace); };
  Text()->SetText(QStringLiteral("a a"));
  // The search has to go on behind the inserted text. Starting again at the hit, it would find the
  // "a" inside the new "aa" without end.
  replace.PressReplaceAll();
  EXPECT_EQ(Text()->Text(), QStringLiteral("aa aa"));
  // A second pass over "aa aa" finds four hits and doubles each one; the return value is the
  // number of replacements.
  EXPECT_EQ(tedit_u::EditorReplaceAll(Text(), replace), 4);
  EXPECT_EQ(Text()->Text(), QStringLiteral("aaaa aaaa"));
}

TEST_F(EditorToolsTest, ReplaceNextReplacesTheNextHitOnly) {
  FindDialog replace(FindKind::Replace);
  replace.SetFindText(QStringLiteral("x"));
  replace.SetReplaceText(QStringLiteral("yy"));
  replace.OnReplace = [&] { tedit_u::ReplaceDialog1Replace(Text(), replace); };
  Text()->SetText(QStringLiteral("x x x"));
  // The caret stands behind the first "x", so the next hit is the one at 2. Nothing was selected
  // before, so a single press both finds the hit and replaces it, and the "x" at 4 stays.
  Text()->SetSelStart(1);
  replace.PressReplace();
  EXPECT_EQ(Text()->Text(), QStringLiteral("x yy x"));
  EXPECT_FALSE(replace.ReplaceAllPressed());
}

TEST_F(EditorToolsTest, TheFindDialogOpensThroughTheDialogs) {
  FindDialog find(FindKind::Find);
  find.SetFindText(QStringLiteral("Wort"));
  // The two numbers are the position of the dialog, and they reach the record unchanged.
  find.Execute(120, 80);
  const auto opened = Records("find");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].caption, QStringLiteral("Suchen"));
  EXPECT_EQ(opened[0].text, QStringLiteral("Wort"));
  EXPECT_EQ(opened[0].x, 120);
  EXPECT_EQ(opened[0].y, 80);
  EXPECT_TRUE(find.isHidden()) << "the fake only records it";
  bool fired = false;
  // The handler is set only after Execute() and still fires, although the dialog was never shown.
  // That is what lets the tests above press buttons without a visible window.
  find.OnFind = [&] { fired = true; };
  find.PressFind();
  EXPECT_TRUE(fired);
}

}  // namespace
