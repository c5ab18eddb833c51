// The editor window's main menu, entry by entry, triggered on the shown window.
#include "formula/zunkal_u_routines.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/core/tedit_u_runloop.h"
#include "mathscript/core/tedit_u_texttools.h"
#include "mathscript/tedit_u_editorops.h"
#include "mathscript/tedit_u_menu.h"
#include "mathscript/tedit_u_targets.h"
#include "platform/find_dialog.h"
#include "platform/print/printer.h"
#include "tests/mathscript/editor_window_fixture.h"
#include "tests/platform/pdf_readback.h"
#include "tests/support/test_support.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace {

using editortest::EditorWindow;
using platform::picture::Color;
using tedit_u::Editor;
using tedit_u::EditorFile;

// Triggers the entries of the editor window's main menu by their object names and checks what they
// do to the text, the panels, the pictures, the files and the dialogs. The fixture shows the
// window and looks up each action below it; dialog answers are queued in the fake dialogs before
// the click, and what was asked is read back from their records. Many tests first put the window
// into the opposite state, so that a check proves a change. Printing goes to a PDF path that is
// set before the click and cleared before the file is read.
class EditorMenu : public ::testing::Test {
 protected:
  EditorMenu() { w.Show(); }
  // The run test stores a hook that refers to a local variable of its own. RunHooks outlives the
  // test, so the hook is removed here, where it also happens when an ASSERT ends the test early.
  ~EditorMenu() override { tedit_u::RunHooks.KeyDown = nullptr; }
  static QAction* Entry(const char* name) {
    return Form2->findChild<QAction*>(QString::fromLatin1(name));
  }
  // The ASSERT leaves this helper only, not the calling test. An unknown name is recorded as a
  // failure and the null pointer is not used, but the test goes on with its next line.
  static void Click(const char* name) {
    QAction* a = Entry(name);
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
  }
  platform::dialogs::FakeDialogs& Fake() { return w.Fake(); }
  platform::RichEdit* Text() { return Form2->RichEdit1; }
  EditorWindow w;
};

TEST_F(EditorMenu, TheMenuBarHoldsEveryEntryWithItsCaption) {
  QStringList bar;
  for (QAction* a : Form2->MainMenu1->actions()) bar << a->text();
  EXPECT_EQ(bar, QStringList({">>", "Datei", "Bearbeiten", "Skript_ausführen", "Bibliothek_ein/aus",
                              "Hilfe_ein/aus"}));
  for (const tedit_u::EditorMenuRow& row : tedit_u::EditorMenuRows()) {
    QAction* a = Entry(row.name);
    ASSERT_NE(a, nullptr) << row.name;
    EXPECT_EQ(a->text(), QString::fromUtf8(row.caption));
    QObject* owner = a->parent();
    auto* menuOwner = qobject_cast<QMenu*>(owner);
    // The parent object tells where an entry hangs: directly on the bar or in a menu, which is
    // then known by its title. Any other parent gives "?", which matches no expected place and so
    // fails.
    const QString menu = owner == Form2->MainMenu1 ? QStringLiteral("bar")
                         : menuOwner               ? menuOwner->title()
                                                   : QStringLiteral("?");
    const QString expected = row.place == tedit_u::MenuPlace::Bar    ? QStringLiteral("bar")
                             : row.place == tedit_u::MenuPlace::File ? QStringLiteral("Datei")
                                                                     : QStringLiteral("Bearbeiten");
    EXPECT_EQ(menu, expected) << row.name;
  }
}

TEST_F(EditorMenu, MarkEntryDoesNothing) {
  Text()->SetText(QStringLiteral("x\r\n"));
  Click("N5");
  EXPECT_TRUE(Fake().records.empty());
  EXPECT_EQ(Text()->Lines(), QStringList({"x"}));
}

TEST_F(EditorMenu, NewClearsTextGraphicAndFileName) {
  Text()->SetText(QStringLiteral("alt\r\n"));
  // A size other than the standard, so that the 12 expected below has to be set by the entry.
  Text()->SetFontSize(30);
  Form2->Memo1->show();
  Form2->Panel2->show();
  Form2->Panel3->show();
  Form2->Image1->Canvas();
  Form2->Image1->Picture().Fill(Color::Rgb(255, 0, 0));
  EditorFile.CurrentFileName = QStringLiteral("alt.txt");
  Form2->Label1->setText(QStringLiteral("Datei: alt.txt"));
  Click("Neu1");
  EXPECT_EQ(Text()->LinesCount(), 0);
  EXPECT_EQ(Text()->FontSize(), 12) << "1280 x 1024 at 96 pixels per inch";
  EXPECT_EQ(Text()->DefAttributes().name, Editor.EditorDefAttributes.name);
  // The element type is spelled out because the pointers are of different widget classes, from
  // which a plain braced list could not deduce one common type.
  for (QWidget* c : std::initializer_list<QWidget*>{Form2->Memo1, Form2->Panel2, Form2->Panel3})
    EXPECT_TRUE(c->isHidden()) << c->objectName().toStdString();
  EXPECT_EQ(Form2->Image1->Picture().PixelAt(3, 3), platform::picture::colors::White);
  EXPECT_TRUE(EditorFile.CurrentFileName.isEmpty());
  EXPECT_EQ(Form2->Label1->text(), QStringLiteral("Datei: "));
}

TEST_F(EditorMenu, DemosAndPrintingTheGraphic) {
  Form2->RichEdit4->SetText(QStringLiteral("// P01\r\nbegin\r\nend.\r\n"));
  Text()->SetText(QStringLiteral("alt\r\n"));
  Text()->SetSelStart(2);
  Click("Demos1");
  EXPECT_EQ(Text()->Lines(), Form2->RichEdit4->Lines());
  EXPECT_EQ(Text()->SelStart(), 0);

  Click("DruckenG1");
  EXPECT_TRUE(Fake().records.empty()) << "nothing while the graphic panel is hidden";
  // Opens the graphic panel, which the print entry requires; the same click had no effect while
  // the panel was hidden.
  Form2->Label7Click();
  Form2->Image1->Canvas();
  const QString pdf = testsupport::MakeTempFolder(QStringLiteral("druckeng")) + "/g.pdf";
  platform::print::SetPdfOutput(pdf);
  Fake().printAnswers = {true};
  Click("DruckenG1");
  platform::print::SetPdfOutput(QString());
  EXPECT_EQ(Fake().Texts(QStringLiteral("print")).size(), 1);
  EXPECT_EQ(pdfreadback::ReadImages(pdf).size(), 1u);
}

TEST_F(EditorMenu, ExitClearsBothPicturesAndClosesTheWindow) {
  Form2->Panel3->show();
  Form2->Memo1->show();
  Text()->SetText(QStringLiteral("alt\r\n"));
  Form2->Image1->Canvas();
  Form2->Image1->Picture().Fill(Color::Rgb(255, 0, 0));
  Form1->Image5->Canvas();
  Form1->Image5->Picture().Fill(Color::Rgb(0, 255, 0));
  Form1->Panel7->show();
  Form1->Panel5->show();
  // Without this, the check after the click would also pass for a window that was never shown.
  ASSERT_TRUE(Form2->isVisible());
  Click("Exit1");
  EXPECT_FALSE(Form2->isVisible());
  EXPECT_EQ(Text()->LinesCount(), 0);
  // isHidden reports a widget's own state. Once the window is closed, isVisible would be false for
  // its children in any case and would prove nothing about them.
  for (QWidget* c : std::initializer_list<QWidget*>{Form2->Memo1, Form2->Panel3, Form2->Image1,
                                                    Form1->Panel5, Form1->Panel7})
    EXPECT_TRUE(c->isHidden()) << c->objectName().toStdString();
  EXPECT_EQ(Form2->Image1->Picture().PixelAt(3, 3), platform::picture::colors::White);
  EXPECT_EQ(Form1->Image5->Picture().PixelAt(3, 3), platform::picture::colors::White);
}

TEST_F(EditorMenu, FontOfTheSelection) {
  Text()->SetText(QStringLiteral("abc\r\n"));
  Text()->Select(1, 1);
  QFont chosen(QStringLiteral("Times New Roman"));
  chosen.setPointSize(20);
  chosen.setItalic(true);
  // The first click gets the chosen font, the second an empty optional, which stands for a
  // cancelled dialog.
  Fake().fonts = {chosen, std::nullopt};
  Click("Schrift1");
  ASSERT_EQ(Fake().records.size(), 1u);
  EXPECT_EQ(Fake().records[0].kind, QStringLiteral("font"));
  EXPECT_EQ(Fake().records[0].text, Editor.EditorDefAttributes.name) << "preset with the selection";
  Text()->Select(1, 1);
  EXPECT_EQ(Text()->SelAttributes().name, QStringLiteral("Times New Roman"));
  EXPECT_EQ(Text()->SelAttributes().size, 20);
  EXPECT_TRUE(Text()->SelAttributes().style.italic);
  Text()->Select(0, 1);
  EXPECT_NE(Text()->SelAttributes().size, 20) << "only the selection";
  // The "c" still has its old font, so a cancelled dialog that applied the last choice after all
  // would be noticed.
  Text()->Select(2, 1);
  Click("Schrift1");
  EXPECT_NE(Text()->SelAttributes().size, 20) << "cancelled: unchanged";
}

TEST_F(EditorMenu, MarkAllAndCompress) {
  Text()->SetText(QStringLiteral("a = 1 = 1.00\r\n\r\n\r\nb = 2\r\nKOR(5,1)\r\n"));
  Click("Markieren1");
  EXPECT_EQ(Text()->SelStart(), 0);
  EXPECT_EQ(Text()->SelLength(), Text()->TextLength());
  Form2->Panel3->show();
  Click("Komprimieren1");
  for (int i = 0; i < Text()->LinesCount(); ++i)
    EXPECT_FALSE(Text()->Line(i).contains(QChar('='))) << "from line 0 on: " << i;
  EXPECT_TRUE(Text()->Text().contains(QStringLiteral("KOR(5,1)")));
  EXPECT_TRUE(Form2->Panel3->isHidden());
}

TEST_F(EditorMenu, DecimalsAreAskedAndCheckedAgainstTheirRange) {
  // An unusual width, so that a reset to some standard while the decimals are set would show.
  zunkal_u::Format.NumWidth = 17;
  struct Case {
    const char* answer;
    int decimals;
  };
  // Both ends of the range, 0 and 14, are accepted. 15, -1 and a text that is no number all give
  // 2.
  const Case cases[] = {{"5", 5}, {"15", 2}, {"x", 2}, {"14", 14}, {"0", 0}, {"-1", 2}};
  for (const Case& c : cases) {
    // Starting from 7 keeps the outcomes apart: 2 after a bad answer shows that the fallback is
    // used and the old value is not kept. It also fixes the default the dialog has to offer.
    zunkal_u::Format.Decimals = 7;
    Fake().records.clear();
    Fake().inputs = {QString::fromLatin1(c.answer)};
    Click("Dezimalstellen1");
    EXPECT_EQ(zunkal_u::Format.Decimals, c.decimals) << c.answer;
    ASSERT_EQ(Fake().records.size(), 1u);
    EXPECT_EQ(Fake().records[0].caption, QStringLiteral(" Dezimalstellen (0...14) "));
    EXPECT_EQ(Fake().records[0].text, QStringLiteral(" "));
    EXPECT_EQ(Fake().records[0].def, QStringLiteral("7"));
  }
  EXPECT_EQ(zunkal_u::Format.NumWidth, 17) << "the width is not changed";
}

TEST_F(EditorMenu, RunScriptAndPrintTheGraphicWhenF5IsHeld) {
  Text()->SetText(QStringLiteral("begin\r\nKOR(10,1)\r\nend.\r\n"));
  bool f5 = false;
  // The hook answers in place of the keyboard when the run asks whether a key is down. It reads f5
  // by reference, so the variable can be switched between the two runs.
  tedit_u::RunHooks.KeyDown = [&](platform::keys::WatchedKey k) {
    return k == platform::keys::WatchedKey::F5 && f5;
  };
  Form2->Memo1->show();
  Click("Skriptausfhren1");
  EXPECT_TRUE(Form2->Memo1->isHidden());
  EXPECT_TRUE(Fake().Texts(QStringLiteral("messageAt")).contains(QStringLiteral("Skript-Ende")));
  EXPECT_TRUE(Fake().Texts(QStringLiteral("print")).isEmpty()) << "F5 not held";

  f5 = true;
  Fake().records.clear();
  // Puts the caret back on "begin", so that the second run has a known start wherever the first
  // one left it.
  tedit_u::GotoTextPosition(Text(), 1, 1);
  const QString pdf = testsupport::MakeTempFolder(QStringLiteral("runprint")) + "/g.pdf";
  platform::print::SetPdfOutput(pdf);
  Fake().printAnswers = {true};
  Click("Skriptausfhren1");
  platform::print::SetPdfOutput(QString());
  EXPECT_EQ(Fake().Texts(QStringLiteral("print")).size(), 1);
  EXPECT_EQ(pdfreadback::ReadImages(pdf).size(), 1u);
}

TEST_F(EditorMenu, LibraryAndHelpAreSwitchedOnAndOff) {
  Form2->Memo1->show();
  Click("Bibliothek1");
  EXPECT_FALSE(Form2->RichEdit3->isHidden());
  EXPECT_TRUE(Form2->Memo1->isHidden());
  // While the library is shown the other four entries are locked; its own entry has to stay
  // usable, as it is the way back.
  for (const char* name : {"Datei1", "Bearbeiten1", "Skriptausfhren1", "Hilfe1"})
    EXPECT_FALSE(Entry(name)->isEnabled()) << name;
  for (QWidget* c : std::initializer_list<QWidget*>{Form2->Label1, Form2->Label14, Form2->Panel1,
                                                    Form2->RichEdit1, Form2->Panel3})
    EXPECT_TRUE(c->isHidden()) << c->objectName().toStdString();
  Text()->SetText(QStringLiteral("abc\r\n"));
  // Position 2 makes the return to 0 visible when the library is closed again.
  Text()->SetSelStart(2);
  Click("Bibliothek1");
  EXPECT_TRUE(Form2->RichEdit3->isHidden());
  for (const char* name : {"Datei1", "Bearbeiten1", "Skriptausfhren1", "Hilfe1"})
    EXPECT_TRUE(Entry(name)->isEnabled()) << name;
  EXPECT_FALSE(Form2->Panel1->isHidden());
  EXPECT_FALSE(Form2->RichEdit1->isHidden());
  EXPECT_EQ(Text()->SelStart(), 0);

  Click("Hilfe1");
  EXPECT_FALSE(Form2->Memo1->isHidden());
  Click("Hilfe1");
  EXPECT_TRUE(Form2->Memo1->isHidden());
}

TEST_F(EditorMenu, TheWindowHoldsTheHelpTheDemosAndTheFontSamples) {
  EXPECT_EQ(Form2->Memo1->Line(0), QStringLiteral("- 01 -"));
  EXPECT_TRUE(Form2->Memo1->Lines().contains(QStringLiteral("- 15 -")));
  // No text is set beforehand: the demos, the help and the font samples have to come with the
  // window itself.
  Click("Demos1");
  const QString demos = Text()->Text();
  // The number is padded to two digits with zeros, so the search runs from "// P01" to "// P12".
  for (int n = 1; n <= 12; ++n)
    EXPECT_TRUE(demos.contains(QStringLiteral("// P%1").arg(n, 2, 10, QChar('0')))) << n;
  QTest::keyRelease(Text(), Qt::Key_F9, Qt::ControlModifier);
  EXPECT_TRUE(Text()->Lines().contains(QStringLiteral("// Schriftproben")));
  EXPECT_TRUE(Form2->RichEdit4->isHidden());
  EXPECT_TRUE(Form2->RichEdit7->isHidden());
}

TEST_F(EditorMenu, OpenAndAppendReadACp1252File) {
  const QString dir = testsupport::MakeTempFolder(QStringLiteral("menuopen"));
  // The literal is split because a hex escape takes in all hex digits that follow. Unsplit, the
  // "e" after \xdf would be read as part of the number.
  testsupport::WriteFile(dir + "/neu.txt", QByteArray("Gr\xf6\xdf"
                                                      "e = 4\r\nende\r\n"));
  Form2->Memo1->show();
  Form2->Panel3->show();
  Form2->Image1->Canvas();
  Form2->Image1->Picture().Fill(Color::Rgb(255, 0, 0));
  Fake().files = {dir + "/neu.txt"};
  Click("ffnen1");
  // The bytes F6 and DF are the cp1252 codes of the two special letters. Read as UTF-8 they would
  // be invalid and the word would come out damaged.
  EXPECT_EQ(Text()->Lines(), QStringList({QStringLiteral("Gr\u00F6\u00DFe = 4"), "ende"}));
  EXPECT_EQ(Text()->SelStart(), 0);
  EXPECT_TRUE(Form2->Memo1->isHidden());
  EXPECT_TRUE(Form2->Panel3->isHidden());
  EXPECT_EQ(Form2->Image1->Picture().PixelAt(2, 2), platform::picture::colors::White);
  EXPECT_EQ(Form2->Label1->text(), QStringLiteral("Datei: neu.txt"));

  Text()->SetText(QStringLiteral("alt 1\r\nalt 2\r\n"));
  Fake().files = {dir + "/neu.txt"};
  Click("Anfgen1");
  EXPECT_EQ(Text()->Lines(),
            QStringList({"alt 1", "alt 2", QStringLiteral("Gr\u00F6\u00DFe = 4"), "ende"}))
      << "the file follows the old text";
}

TEST_F(EditorMenu, SaveTakesATypedName) {
  const QString dir = testsupport::MakeTempFolder(QStringLiteral("menusave"));
  Text()->SetText(QStringLiteral("a = 1\r\n"));
  Form2->Memo1->show();
  // Saving uses two answers, the typed name and the path from the file dialog.
  Fake().inputs = {QStringLiteral("aufgabe")};
  Fake().files = {dir + "/aufgabe.txt"};
  Click("Speichern1");
  EXPECT_TRUE(Form2->Memo1->isHidden());
  // The bytes are compared, so the CR LF line end is checked too. The name kept afterwards has its
  // extension but not the folder.
  EXPECT_EQ(testsupport::ReadFile(dir + "/aufgabe.txt"), QByteArray("a = 1\r\n"));
  EXPECT_EQ(EditorFile.CurrentFileName, QStringLiteral("aufgabe.txt"));
}

TEST_F(EditorMenu, PrintTakesTheHelpWhileItIsShownElseTheText) {
  const QString dir = testsupport::MakeTempFolder(QStringLiteral("menuprint"));
  // The line with a single dot acts as a page break: three short lines would fit on one page, yet
  // two pages are expected.
  Form2->Memo1->SetLines({"Hilfeseite", ".", "Zweite"});
  Form2->Memo1->show();
  platform::print::SetPdfOutput(dir + "/hilfe.pdf");
  Click("Drucken1");
  Form2->Memo1->hide();
  Text()->SetText(QStringLiteral("Skripttext\r\n"));
  // Each print gets a path of its own; with a shared one the second print could replace the first
  // before it is read.
  platform::print::SetPdfOutput(dir + "/text.pdf");
  Fake().printAnswers = {true};
  Click("Drucken1");
  platform::print::SetPdfOutput(QString());
  EXPECT_EQ(pdfreadback::ReadInfo(dir + "/hilfe.pdf").pages, 2);
  EXPECT_TRUE(pdfreadback::Run("pdftotext", {dir + "/hilfe.pdf", "-"}).contains("Hilfeseite"));
  EXPECT_TRUE(pdfreadback::Run("pdftotext", {dir + "/text.pdf", "-"}).contains("Skripttext"));
}

TEST_F(EditorMenu, FindAndReplaceOpenAtHalfTheTextsSize) {
  Text()->SetText(QStringLiteral("a a\r\n"));
  Click("Suchen1");
  Click("Ersetzen1");
  // The two opening records are copied, so the later use of the dialogs cannot change what is
  // compared here.
  const auto opened = std::vector(Fake().records.begin(), Fake().records.end());
  ASSERT_EQ(opened.size(), 2u);
  for (const auto& r : opened) {
    EXPECT_EQ(r.kind, QStringLiteral("find"));
    EXPECT_EQ(QPoint(r.x, r.y), QPoint(Text()->width() / 2, Text()->height() / 2));
  }
  Form2->FindDialog1->SetFindText(QStringLiteral("a"));
  Form2->FindDialog1->PressFind();
  EXPECT_EQ(Text()->SelStart(), 0);
  EXPECT_EQ(Text()->SelLength(), 1);
  Form2->ReplaceDialog1->SetFindText(QStringLiteral("a"));
  Form2->ReplaceDialog1->SetReplaceText(QStringLiteral("aa"));
  // The replacement contains the search text. A search that resumed inside the inserted "aa" would
  // match again without end, so it has to go on behind it.
  Form2->ReplaceDialog1->PressReplaceAll();
  EXPECT_EQ(Text()->Lines(), QStringList({"aa aa"})) << "replacing a by aa ends";
}

TEST_F(EditorMenu, RenumberTabsAndMargin) {
  // The two equal headers become 01 and 02. "#00" keeps its number and is not counted, and the #
  // inside VEK(A#B) is not at the start of its line, so the report says 2.
  Text()->SetText(QStringLiteral("#07 a\r\n#07 b\r\n#00\r\nVEK(A#B)\r\n"));
  Form2->Memo1->show();
  Fake().answers = {platform::dialogs::Answer::Yes};
  Click("Nummerieren1");
  EXPECT_TRUE(Form2->Memo1->isHidden());
  EXPECT_EQ(Text()->Lines(), QStringList({"#01 a", "#02 b", "#00", "VEK(A#B)"}));
  ASSERT_EQ(Fake().records.size(), 2u);
  EXPECT_EQ(Fake().records[0].text, QStringLiteral(" Kopfzeilen #NN neu nummerieren ?      "));
  EXPECT_EQ(Fake().records[0].caption, QStringLiteral("Frage"));
  EXPECT_EQ(Fake().records[1].text, QStringLiteral(" 2 Kopfzeilen neu nummeriert !"))
      << "the headers actually renumbered";

  Fake().records.clear();
  // Each of the two tabs becomes one blank, which gives the count of 2 in the message.
  Text()->SetText(QStringLiteral("a\tb\tc\r\n"));
  Click("abslschen1");
  EXPECT_EQ(Text()->Lines(), QStringList({"a b c"}));
  EXPECT_EQ(Fake().LastText(), QStringLiteral(" \u00C4nderungsstellen = 2"));

  Text()->SetText(QStringLiteral("eins\r\nzwei\r\n"));
  // The answer is the number of blanks put in front. The first line stays at the edge and the
  // second moves in by three.
  Fake().inputs = {QStringLiteral("3")};
  Click("Rand1");
  EXPECT_EQ(Text()->Lines(), QStringList({"eins", "   zwei"}));
}

}  // namespace
