// The editor window's keys, released on the shown window: every row of the script text's, the
// window's and the library list's tables, with the modifier rule.
#include "formula/mparse_u.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_values.h"
#include "mathscript/tedit_u_editorops.h"
#include "mathscript/tedit_u_keys.h"
#include "platform/form_helpers.h"
#include "platform/picture/jpeg.h"
#include "platform/print/printer.h"
#include "tests/mathscript/editor_window_fixture.h"
#include "tests/platform/pdf_readback.h"
#include "tests/support/test_support.h"

#include <QLabel>
#include <QTimer>

namespace {

using editortest::EditorWindow;
using editortest::Release;
using platform::picture::Bitmap;
using platform::picture::Color;
using tedit_u::Editor;
using tedit_u::Graphic;

// Delivers key releases to widgets of the shown editor window and checks their effect on the text,
// the graphic, the dialogs and the shared state. The fixture shows the window before each test
// body; a test queues answers in the fake dialogs, releases a key, then compares the recorded
// dialogs, the text lines and globals such as Graphic, Editor and GraphicDraw. An answer has to be
// queued before the key that asks for it, because the dialog is served while the release is being
// handled. Two plain tests check the modifier rule and the key tables without a window, and a
// derived fixture adds picture files for Ctrl+F5.
double Var(char letter) { return mparse_u::ScriptVariables[mparse_u::VarIndexOf(letter)]; }

class EditorKeys : public ::testing::Test {
 protected:
  EditorKeys() { w.Show(); }
  platform::dialogs::FakeDialogs& Fake() { return w.Fake(); }
  platform::RichEdit* Text() { return Form2->RichEdit1; }
  QStringList Messages() { return Fake().Texts(QStringLiteral("message")); }
  EditorWindow w;
};

TEST(EditorKeyRule, ShiftStateOfAKey) {
  using tedit_u::KeyShift;
  struct Case {
    Qt::KeyboardModifiers m;
    KeyShift shift;
    const char* why;
  };
  // Two exact states stand out and the rest fall back to None. Shift+Ctrl therefore picks neither
  // the Shift row nor the Ctrl row of a key, while Shift with the keypad flag still picks the
  // Shift row.
  const Case cases[] = {
      {Qt::NoModifier, KeyShift::None, "no modifier"},
      {Qt::ShiftModifier, KeyShift::Shift, "exactly Shift"},
      {Qt::ControlModifier, KeyShift::Ctrl, "exactly Ctrl"},
      {Qt::AltModifier, KeyShift::None, "Alt counts as the key alone"},
      {Qt::ShiftModifier | Qt::ControlModifier, KeyShift::None, "Shift+Ctrl as the key alone"},
      {Qt::ControlModifier | Qt::AltModifier, KeyShift::None, "Ctrl+Alt as the key alone"},
      {Qt::ShiftModifier | Qt::KeypadModifier, KeyShift::Shift, "the keypad flag does not count"},
      {Qt::MetaModifier, KeyShift::None, "Meta as the key alone"},
  };
  for (const Case& c : cases) EXPECT_EQ(tedit_u::KeyShiftOf(c.m), c.shift) << c.why;
}

TEST(EditorKeyRule, EveryTableRowIsReachedByItsOwnKeyOnly) {
  // Rows are compared within one table at a time. The same key may stand in several tables, as F5
  // does for the text, the window and the library list, because the widget that gets the key
  // decides which table is used.
  for (auto rows : {tedit_u::ScriptTextKeys(), tedit_u::WindowKeys(), tedit_u::LibraryKeys()}) {
    // Starting j at i + 1 compares each pair once and no row with itself. Two rows clash when key
    // and shift state are both equal; F5 and Shift+F5 may stand side by side.
    for (size_t i = 0; i < rows.size(); ++i)
      for (size_t j = i + 1; j < rows.size(); ++j)
        EXPECT_FALSE(rows[i].key == rows[j].key && rows[i].shift == rows[j].shift)
            << rows[i].name << " twice";
  }
}

TEST_F(EditorKeys, AKeyWithoutModifierFiresUnlessTheStateIsExactlyShiftOrCtrl) {
  struct Case {
    Qt::KeyboardModifiers m;
    bool fires;
  };
  const Case cases[] = {{Qt::NoModifier, true},
                        {Qt::AltModifier, true},
                        {Qt::ShiftModifier | Qt::ControlModifier, true},
                        {Qt::ShiftModifier, false},
                        {Qt::ControlModifier, false}};
  for (const Case& c : cases) {
    // The message count below is per case, so the records of the previous pass have to go first.
    Fake().records.clear();
    // F12 toggles, so the state before the key is kept and the test looks for a change instead of
    // a fixed value. The three firing cases take bold through on, off and on again.
    const bool before = Graphic.GraphicBold;
    Release(Text(), Qt::Key_F12, c.m);
    EXPECT_EQ(Graphic.GraphicBold != before, c.fires) << int(c.m);
    EXPECT_EQ(Messages().size(), c.fires ? 1 : 0);
  }
  // F5 has all three rows: each state reaches its own.
  Fake().records.clear();
  // Ctrl+F5 needs the graphic panel, which is still hidden here, so its row answers with the
  // message. That message identifies the Ctrl row.
  Release(Text(), Qt::Key_F5, Qt::ControlModifier);
  EXPECT_EQ(Messages(), QStringList({QStringLiteral("Zuerst <Grafik Ein> anklicken !")}));
  // Alt+Shift is not exactly Shift, so this must land in the plain row. Had the Shift row been
  // taken, JpegRedirect would now be on.
  Release(Text(), Qt::Key_F5, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(Fake().Texts(QStringLiteral("print")).size(), 1) << "as F5: the print dialog";
  EXPECT_FALSE(Editor.JpegRedirect);
}

TEST_F(EditorKeys, F1RunsTheCaretLine) {
  // The script writes b in lower case and finds the value stored under 'B'. With b = 3 the line
  // gives 2*3, and the result is appended to the line with two decimals.
  mparse_u::ScriptVariables[mparse_u::VarIndexOf('B')] = 3;
  Text()->SetText(QStringLiteral("a = 2*b\r\n"));
  Release(Text(), Qt::Key_F1);
  EXPECT_EQ(Text()->Line(0), QStringLiteral("a = 2*b = 6.00"));
  EXPECT_EQ(Var('A'), 6.0);
  EXPECT_FALSE(tedit_u::Run.ScriptRunning);

  // Alt+F1 counts as F1; the caret line is the one run.
  Text()->SetText(QStringLiteral("x\r\nc = a + 1\r\n"));
  // Column and line count from 1 here, while Line() counts from 0: (1, 2) is the first column of
  // Line(1).
  tedit_u::GotoTextPosition(Text(), 1, 2);
  // The variable a still holds 6 from the run above, so c = a + 1 gives 7. Script variables thus
  // survive both a new text and a new run.
  Release(Text(), Qt::Key_F1, Qt::AltModifier);
  EXPECT_EQ(Text()->Line(1), QStringLiteral("c = a + 1 = 7.00"));
  EXPECT_EQ(Text()->Line(0), QStringLiteral("x"));
}

TEST_F(EditorKeys, F1OnCompressRemovesTheResultsBelowTheFirstLine) {
  Text()->SetText(
      QStringLiteral("a = 1 = 1.00\r\n Compress \r\nb = 2 = 2.00\r\n\r\n\r\nKOR(10,1)\r\n    z = "
                     "3.00\r\nend.\r\n"));
  // The caret goes on the Compress line, since F1 works on the line the caret is in.
  tedit_u::GotoTextPosition(Text(), 1, 2);
  Release(Text(), Qt::Key_F1);
  EXPECT_EQ(Text()->Line(0), QStringLiteral("a = 1 = 1.00")) << "line 0 is not touched";
  for (int i = 1; i < Text()->LinesCount(); ++i)
    EXPECT_FALSE(Text()->Line(i).contains(QChar('='))) << i;
  EXPECT_TRUE(Text()->Text().contains(QStringLiteral("KOR(10,1)")));
  EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(EditorKeys, CtrlYDeletesTheCaretLine) {
  Text()->SetText(QStringLiteral("eins\r\nzwei\r\ndrei\r\n"));
  tedit_u::GotoTextPosition(Text(), 2, 2);
  Release(Text(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Text()->Lines(), QStringList({"eins", "drei"}));
  Release(Text(), Qt::Key_Y);
  EXPECT_EQ(Text()->LinesCount(), 2) << "Y alone is no row";
}

TEST_F(EditorKeys, CtrlEnterInsertsThePageMarkInTheBaseFont) {
  Text()->SetText(QStringLiteral("ab\r\n"));
  // Select takes a start and a length, so this marks the "b". Giving the character right behind
  // the insertion point a different font shows whether the page mark picks up its neighbour's
  // font.
  Text()->Select(1, 1);
  platform::CharAttributes big = Text()->SelAttributes();
  big.name = QStringLiteral("Arial");
  big.size = 20;
  Text()->SetSelAttributes(big);
  Text()->SetSelStart(1);
  Release(Text(), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(Text()->Lines(), QStringList({QStringLiteral("a\u00B6"), QStringLiteral("b")}));
  // The mark was inserted at position 1, so the same selection that held "b" before now holds the
  // mark.
  Text()->Select(1, 1);
  EXPECT_EQ(Text()->SelAttributes().name, Editor.EditorDefAttributes.name);
  EXPECT_EQ(Text()->SelAttributes().size, Editor.EditorDefAttributes.size);
  // Qt gives the keypad's Enter a key code of its own, so matching Key_Return alone would miss it.
  Release(Text(), Qt::Key_Enter, Qt::ControlModifier);
  EXPECT_EQ(Text()->LinesCount(), 3) << "the keypad's Enter too";
}

TEST_F(EditorKeys, PressAndReleaseActOnceAsTheReleaseDoes) {
  Text()->SetText(QStringLiteral("ab\r\n"));
  Text()->SetSelStart(1);
  // keyClick sends a press and then a release. The action belongs to the release; if the edit also
  // broke the line on the press, three lines would result instead of two.
  QTest::keyClick(Text(), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(Text()->Lines(), QStringList({QStringLiteral("a\u00B6"), QStringLiteral("b")}))
      << "the press itself adds no line";
  Text()->SetText(QStringLiteral("eins\r\nzwei\r\n"));
  QTest::keyClick(Text(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Text()->Lines(), QStringList({"zwei"}));
  QTest::keyClick(Text(), Qt::Key_F12);
  EXPECT_EQ(Messages(), QStringList({QStringLiteral(" Fettschrift in Grafik EIN ")}));
}

TEST_F(EditorKeys, EveryKeyAndClickShowsTheCaretPlace) {
  Text()->SetText(QStringLiteral("abc\r\ndefg\r\n"));
  tedit_u::GotoTextPosition(Text(), 3, 2);
  // Shift alone is not a row of the key tables, yet its release refreshes the label. The display
  // therefore does not depend on a key having an action.
  Release(Text(), Qt::Key_Shift);
  EXPECT_EQ(Form2->Label2->text(), QStringLiteral("Spalte/Zeile: 3 / 2"));
  // The point lies in the top left corner of the text, so the click moves the caret from 3 / 2 to
  // the first character, and the label has to follow it.
  QTest::mouseClick(Text()->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(4, 4));
  EXPECT_EQ(Form2->Label2->text(), QStringLiteral("Spalte/Zeile: 1 / 1")) << "a click too";
}

TEST_F(EditorKeys, RunFromTheTopIn2D) {
  Text()->SetText(QStringLiteral("begin\r\nb = 2\r\nend.\r\n"));
  // The caret starts on the "end." line. A run from the caret would miss "b = 2", so the value of
  // B tells the two starting points apart.
  tedit_u::GotoTextPosition(Text(), 2, 3);
  // Set to true so that the check below sees the run switch it off and not merely find it off.
  tedit_u::Values.Is3D = true;
  tedit_u::RunScriptFromTop();
  EXPECT_EQ(Var('B'), 2.0) << "the run starts at the first line";
  EXPECT_FALSE(tedit_u::Values.Is3D);
  EXPECT_EQ(Text()->SelStart(), 0);
}

TEST_F(EditorKeys, F2AppendsTheCharacterTable) {
  Text()->SetText(QStringLiteral("x\r\n"));
  Release(Text(), Qt::Key_F2);
  // One row is added for each code from 1 to 255. The old line "x" takes index 0, so the index of
  // a row equals its code. The count is asserted because the checks below read up to index 255.
  ASSERT_EQ(Text()->LinesCount(), 1 + 255);
  EXPECT_EQ(Text()->Line(1), QString(QChar(1)) + QStringLiteral("\t1"));
  EXPECT_EQ(Text()->Line(9), QStringLiteral(" \t9")) << "TAB shows as a blank";
  // A raw line feed or carriage return would split its row in two and shift all the rows behind
  // it, so codes 10 and 13 appear as blanks like TAB.
  EXPECT_EQ(Text()->Line(10), QStringLiteral(" \t10"));
  EXPECT_EQ(Text()->Line(13), QStringLiteral(" \t13"));
  EXPECT_EQ(Text()->Line(65), QStringLiteral("A\t65"));
  EXPECT_EQ(Text()->Line(128), QStringLiteral("\u20AC\t128")) << "cp1252: the euro sign";
  EXPECT_EQ(Text()->Line(255), QStringLiteral("\u00FF\t255"));
}

TEST_F(EditorKeys, F3TogglesTheGraphicAndHidesTheHelp) {
  // Help and image start in the opposite state, so the first F3 has to change both.
  Form2->Memo1->show();
  Form2->Image1->hide();
  Release(Text(), Qt::Key_F3);
  EXPECT_FALSE(Form2->Panel3->isHidden());
  EXPECT_FALSE(Form2->Image1->isHidden());
  EXPECT_TRUE(Form2->Memo1->isHidden());
  // The panel's left edge lies three quarters across the text. With a text 800 wide at x = 10 that
  // is 600 + 10 = 610.
  EXPECT_EQ(Form2->Panel3->x(),
            platform::form_helpers::RoundInt(Text()->width() * 0.75) + Text()->x());
  Release(Text(), Qt::Key_F3);
  EXPECT_TRUE(Form2->Panel3->isHidden());
}

TEST_F(EditorKeys, F5PrintsTheGraphicOrSavesItAsJpeg) {
  Form2->Image1->Canvas();
  Form2->Image1->Picture().Fill(Color::Rgb(255, 0, 0));
  const QString dir = testsupport::MakeTempFolder(QStringLiteral("f5print"));
  const QString pdf = dir + QStringLiteral("/g.pdf");
  platform::print::SetPdfOutput(pdf);
  // Answers are used up in order: the first F5 is cancelled and leaves no file, the second prints.
  Fake().printAnswers = {false, true};
  Release(Text(), Qt::Key_F5);
  EXPECT_FALSE(platform::files::FileExists(pdf)) << "cancelled";
  Release(Text(), Qt::Key_F5);
  platform::print::SetPdfOutput(QString());
  EXPECT_EQ(pdfreadback::ReadInfo(pdf).pages, 1);
  EXPECT_EQ(pdfreadback::ReadImages(pdf).size(), 1u) << "the graphic on the page";

  // With the redirection on, the same key takes a file name instead of opening the print dialog.
  // After the save the picture number moves on from 4 to 5, ready for the next picture.
  Editor.JpegRedirect = true;
  tedit_u::GraphicDraw.PicCounter = 4;
  const QString jpg = dir + QStringLiteral("/bild.jpg");
  Fake().files = {jpg};
  Release(Text(), Qt::Key_F5);
  Bitmap back;
  ASSERT_TRUE(platform::picture::LoadJpeg(jpg, back));
  EXPECT_EQ(back.Width(), Graphic.GraphicSize);
  EXPECT_EQ(tedit_u::GraphicDraw.PicCounter, 5);

  // What stops F5 is the image's own hidden state. The prints above worked although this test
  // never opened the graphic panel, which is what Ctrl+F5 asks for.
  Form2->Image1->hide();
  Fake().records.clear();
  Release(Text(), Qt::Key_F5);
  EXPECT_TRUE(Fake().records.empty()) << "a hidden graphic is neither printed nor saved";
}

// Extends the key fixture with a temporary folder and helpers that make one-coloured JPEG files
// and load them by key. The base constructor has already shown the window when the folder is made.
class EditorPicture : public EditorKeys {
 protected:
  QString Jpeg(const QString& name, int width, int height, Color c) {
    Bitmap b(width, height);
    b.Fill(c);
    const QString path = dir + QChar('/') + name;
    // An EXPECT is needed here because the ASSERT macros return without a value and so cannot
    // stand in a function that returns a string.
    EXPECT_TRUE(platform::picture::SaveJpeg(path, b, 100));
    return path;
  }
  // Assigning the list replaces what an earlier load may have left in it, for instance after a
  // refused Ctrl+F5 that never opened the file dialog.
  void LoadWithCtrlF5(const QString& path) {
    Fake().files = {path};
    Release(Text(), Qt::Key_F5, Qt::ControlModifier);
  }
  // JPEG is lossy, so a colour read back may be slightly off. A channel may differ by up to 7; a
  // difference of 8 fails. Colours that never went through a file are compared exactly.
  static bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 8 && std::abs(a.g - b.g) < 8 && std::abs(a.b - b.b) < 8;
  }
  QString dir = testsupport::MakeTempFolder(QStringLiteral("ctrlf5"));
};

TEST_F(EditorPicture, CtrlF5WithoutTheGraphicAsksForItFirst) {
  ASSERT_TRUE(Form2->Panel3->isHidden());
  LoadWithCtrlF5(Jpeg(QStringLiteral("a.jpg"), 40, 20, Color::Rgb(0, 0, 255)));
  EXPECT_EQ(Messages(), QStringList({QStringLiteral("Zuerst <Grafik Ein> anklicken !")}));
  // The file name was queued, yet no open dialog may appear: the check for the panel comes before
  // the question for a file.
  EXPECT_TRUE(Fake().Texts(QStringLiteral("open")).isEmpty());
}

TEST_F(EditorPicture, CtrlF5DrawsAJpegIntoTheGraphicOnly) {
  // Ctrl+F5 refuses to load while the panel is hidden, so F3 has to come first.
  Release(Text(), Qt::Key_F3);
  Editor.CurrentFolder = dir;
  Form1->Image5->Canvas();
  // Green differs from both pictures loaded and from the dark background, so a copy drawn into
  // this second image would show at once.
  Form1->Image5->Picture().Fill(Color::Rgb(0, 255, 0));
  LoadWithCtrlF5(Jpeg(QStringLiteral("klein.jpg"), 100, 50, Color::Rgb(255, 0, 0)));
  ASSERT_FALSE(Fake().records.empty());
  EXPECT_EQ(Fake().records.back().kind, QStringLiteral("open"));
  EXPECT_EQ(Fake().records.back().def, dir + QChar('/')) << "the folder gets its separator";
  EXPECT_EQ(Editor.CurrentFolder, dir + QChar('/'));
  // The reference is kept over the second load below, so the checks after it rely on the image
  // going on using the same bitmap object.
  const Bitmap& g = Form2->Image1->Picture();
  EXPECT_TRUE(Near(g.PixelAt(10, 10), Color::Rgb(255, 0, 0)));
  EXPECT_EQ(g.PixelAt(200, 200), platform::picture::colors::DarkShadow3D) << "dark beside it";
  EXPECT_EQ(Form2->Image2->Picture().Width(), 100) << "smaller pictures keep their size";
  EXPECT_TRUE(Form2->Image1->Canvas().font.bold);
  EXPECT_EQ(Form2->Image1->Canvas().font.size, Graphic.GraphFontSize + Graphic.LargeFontBonus)
      << "1024 pixels high is a large screen";
  EXPECT_EQ(Form1->Image5->Picture().PixelAt(10, 10), Color::Rgb(0, 255, 0)) << "no mirror";

  // Both sides shrink by the same factor: 686 / 1400 = 0.49, and 700 * 0.49 = 343. The point (600,
  // 300) lies inside the 686 x 343 picture and (600, 400) below it, where the background has to
  // replace anything older.
  LoadWithCtrlF5(Jpeg(QStringLiteral("gross.jpg"), 1400, 700, Color::Rgb(0, 0, 255)));
  EXPECT_EQ(Form2->Image2->Picture().Width(), 686) << "the larger side fits the graphic";
  EXPECT_EQ(Form2->Image2->Picture().Height(), 343);
  EXPECT_TRUE(Near(g.PixelAt(600, 300), Color::Rgb(0, 0, 255)));
  EXPECT_EQ(g.PixelAt(600, 400), platform::picture::colors::DarkShadow3D);
}

TEST_F(EditorPicture, CtrlF5WithACorruptFileKeepsTheGraphic) {
  Release(Text(), Qt::Key_F3);
  Form2->Image1->Canvas();
  Form2->Image1->Picture().Fill(Color::Rgb(1, 2, 3));
  const QString bad = dir + QStringLiteral("/kaputt.jpg");
  // The content starts as a JPEG does but holds no picture, so the failure comes from decoding and
  // not from a missing file.
  testsupport::WriteFile(bad, QByteArray("\xFF\xD8\xFF\xE0 nothing else"));
  LoadWithCtrlF5(bad);
  ASSERT_FALSE(Fake().records.empty());
  const auto& r = Fake().records.back();
  EXPECT_EQ(r.kind, QStringLiteral("box"));
  EXPECT_EQ(r.text, QStringLiteral("Daten-Fehler"));
  EXPECT_EQ(r.caption, QStringLiteral("Problem"));
  // The old colour must survive, which means the file is decoded before anything is drawn over the
  // graphic.
  EXPECT_EQ(Form2->Image1->Picture().PixelAt(5, 5), Color::Rgb(1, 2, 3));
  Fake().records.clear();
  // An empty optional stands for a cancelled file dialog. The single record is that dialog, so no
  // error box may follow it.
  Fake().files = {std::nullopt};
  Release(Text(), Qt::Key_F5, Qt::ControlModifier);
  EXPECT_EQ(Fake().records.size(), 1u) << "cancelled: only the dialog";
}

TEST_F(EditorKeys, ShiftF5SwitchesTheJpegRedirection) {
  tedit_u::GraphicDraw.PicCounter = 3;
  // The blanks around the 7 must not spoil the number. The current counter, 3, is offered as the
  // default and then replaced by the answer.
  Fake().inputs = {QStringLiteral(" 7 ")};
  Release(Text(), Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_TRUE(Editor.JpegRedirect);
  ASSERT_EQ(Fake().records.size(), 1u);
  EXPECT_EQ(Fake().records[0].caption, QStringLiteral("Druckumleitung in JPEG-Bilder: EIN "));
  EXPECT_EQ(Fake().records[0].text, QStringLiteral("Erste Bildnummer"));
  EXPECT_EQ(Fake().records[0].def, QStringLiteral("3"));
  EXPECT_EQ(tedit_u::GraphicDraw.PicCounter, 7);

  // Switching off shows a plain message and asks for no number, so no input is queued.
  Release(Text(), Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_FALSE(Editor.JpegRedirect);
  EXPECT_EQ(Fake().LastText(), QStringLiteral("Druckumleitung in JPEG-Bilder: AUS "));

  Fake().inputs = {QStringLiteral("x")};
  Release(Text(), Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_EQ(tedit_u::GraphicDraw.PicCounter, 0) << "no number gives 0";
}

TEST_F(EditorKeys, F7OpensTheCalculatorModally) {
  bool shown = false;
  // The calculator is modal, so Release does not return until it is closed. The timer has to be
  // set first: it fires inside the dialog's own event loop, looks at the window and closes it.
  // Without it the test would hang.
  QTimer::singleShot(0, [&] {
    shown = Form13->isVisible() && Form13->Modal();
    Form13->Close();
  });
  Release(Text(), Qt::Key_F7);
  EXPECT_TRUE(shown);
  EXPECT_FALSE(Form13->isVisible());
}

TEST_F(EditorKeys, TxzKeysWithoutASelectionExplainThemselves) {
  Text()->SetText(QStringLiteral("Titel\r\n"));
  Release(Text(), Qt::Key_F7, Qt::ControlModifier);
  Release(Text(), Qt::Key_F7, Qt::ShiftModifier);
  EXPECT_EQ(
      Messages(),
      QStringList({QStringLiteral("Nur markierte Textzeilen werden umgewandelt ( + txz ) !"),
                   QStringLiteral("Nur markierte Textzeilen werden umgewandelt ( - txz ) !")}));
  EXPECT_EQ(Text()->Lines(), QStringList({"Titel"}));
}

TEST_F(EditorKeys, TxzKeysConvertTheMarkedLines) {
  Text()->SetText(QStringLiteral("Titel\r\n\r\nweiter\r\n"));
  Text()->Select(0, Text()->LineStart(2));
  Release(Text(), Qt::Key_F7, Qt::ControlModifier);
  EXPECT_EQ(Text()->Lines(), QStringList({"txz(00,Titel)", "txz(01, )", "txz(02, )", "weiter"}));
  Text()->Select(0, Text()->LineStart(1));
  Release(Text(), Qt::Key_F7, Qt::ShiftModifier);
  EXPECT_EQ(Text()->Line(0), QStringLiteral("Titel"));
  EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(EditorKeys, F9ShowsTheStatisticsOfTheMarkedNumbers) {
  Text()->SetText(QStringLiteral("1\r\n2\r\n3\r\n4\r\n"));
  Text()->Select(0, Text()->TextLength());
  Release(Text(), Qt::Key_F9);
  const QStringList lines = Text()->Lines();
  EXPECT_TRUE(lines.contains(QStringLiteral("Anzahl = 4")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Mittelwert = 2.50")));
  // The mean is 10 / 4 = 2.50. The squared deviations 2.25, 0.25, 0.25 and 2.25 add up to 5, and
  // the root of 5 / 4 is 1.12. Dividing by n - 1 would give 1.29, so the spread is taken over n.
  EXPECT_TRUE(lines.contains(QStringLiteral("Streuung = 1.12")));
  EXPECT_FALSE(tedit_u::Run.ScriptError);
}

TEST_F(EditorKeys, F8KeysInsertCharactersAndTheSelectTemplate) {
  Text()->SetText(QStringLiteral("xyz\r\n"));
  Text()->Select(1, 1);
  Release(Text(), Qt::Key_F8, Qt::ShiftModifier);
  EXPECT_EQ(Text()->Line(0),
            QStringLiteral("x \u00B4 ' \u2013 \u00B1 \u2022 \u00B7 \u00D7 \u00BC \u00BD \u00BE "
                           "\u00B6  z"))
      << "replaces the selection";

  Text()->SetText(QStringLiteral("ab\r\n"));
  Text()->SetSelStart(1);
  Release(Text(), Qt::Key_F8, Qt::ControlModifier);
  // The template goes in at the caret between a and b: its first line joins the "a", and its last
  // break and blank stand before the "b".
  EXPECT_EQ(Text()->Lines(),
            QStringList({QStringLiteral("aselect((1) Wiederholen  (0) Zur\u00FCck: s,1)"),
                         QStringLiteral("ifeq(s,1,start1)"), QStringLiteral("ifeq(s,0,start0)"),
                         QStringLiteral(" b")}));
  Release(Text(), Qt::Key_F8);
  EXPECT_EQ(Text()->LinesCount(), 4) << "F8 alone is no row";
}

TEST_F(EditorKeys, F9WithoutASelectionAndShiftF9) {
  Text()->SetText(QStringLiteral("1\r\n2\r\n"));
  Form2->Memo1->setFocus();
  Release(Text(), Qt::Key_F9);
  Release(Text(), Qt::Key_F9, Qt::ShiftModifier);
  EXPECT_EQ(Messages(), QStringList({QStringLiteral("Kein Zahlenbereich markiert ! "),
                                     QStringLiteral("<Shift F9> derzeit unbelegt !")}));
  EXPECT_EQ(Text()->Lines(), QStringList({"1", "2"}));
}

TEST_F(EditorKeys, CtrlF9LoadsTheFontSamplesWhileTheTextIsShown) {
  Form2->RichEdit7->SetText(QStringLiteral("// Schriftproben\r\nTXN(A,x)\r\n"));
  Text()->SetText(QStringLiteral("alt\r\n"));
  // The caret is moved off the start so that the 0 below proves it was reset by the load.
  Text()->SetSelStart(3);
  Release(Text(), Qt::Key_F9, Qt::ControlModifier);
  EXPECT_EQ(Text()->Lines(), Form2->RichEdit7->Lines());
  EXPECT_EQ(Text()->SelStart(), 0);

  Text()->SetText(QStringLiteral("alt\r\n"));
  Form2->Panel1->hide();
  Release(Text(), Qt::Key_F9, Qt::ControlModifier);
  EXPECT_EQ(Text()->Lines(), QStringList({"alt"})) << "nothing while the text panel is hidden";
}

TEST_F(EditorKeys, GraphicTextSizeKeys) {
  // The sizes below are written as plain numbers and hold only for a standard size of 12, so the
  // test stops here if that differs.
  ASSERT_EQ(Graphic.GraphFontSize0, 12);
  Release(Text(), Qt::Key_F10, Qt::ShiftModifier);
  Release(Text(), Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_EQ(Graphic.GraphFontSize, 14);
  EXPECT_EQ(tedit_u::GraphicDraw.GraphFontSize, 14) << "the drawing layer's size follows";
  Release(Text(), Qt::Key_F10, Qt::ControlModifier);
  EXPECT_EQ(Graphic.GraphFontSize, 13);
  Release(Text(), Qt::Key_F10);
  EXPECT_EQ(Graphic.GraphFontSize, 12);
  const QString size = QStringLiteral(" Aktuelle Schriftgr\u00F6\u00DFe in Grafiken: ");
  const QString standard = QStringLiteral("\r Standard-Schriftgr\u00F6\u00DFe in Grafiken: 12");
  // Each message gives the size after its key: 12 + 1, + 1, - 1, and then back to the standard.
  EXPECT_EQ(Messages(), QStringList({size + "13" + standard, size + "14" + standard,
                                     size + "13" + standard, size + "12" + standard}));
}

TEST_F(EditorKeys, F11RunsFromTheCaretAndReportsTheEnd) {
  Text()->SetText(QStringLiteral("a = 1\r\nbegin\r\nd = 4\r\nend.\r\n"));
  tedit_u::GotoTextPosition(Text(), 1, 2);
  Form2->Memo1->show();
  // Two different values, so that swapped coordinates in the end message would be noticed.
  Editor.MsgPosX = 33;
  Editor.MsgPosY = 44;
  Release(Text(), Qt::Key_F11);
  EXPECT_EQ(Var('D'), 4.0);
  EXPECT_EQ(Text()->Line(0), QStringLiteral("a = 1")) << "the run starts at the caret line";
  EXPECT_TRUE(Form2->Memo1->isHidden());
  ASSERT_FALSE(Fake().records.empty());
  const auto& r = Fake().records.back();
  EXPECT_EQ(r.kind, QStringLiteral("messageAt"));
  EXPECT_EQ(r.text, QStringLiteral("Skript-Ende"));
  EXPECT_EQ(QPoint(r.x, r.y), QPoint(33, 44));
  EXPECT_EQ(Text()->SelLength(), 3);
}

TEST_F(EditorKeys, F12SwitchesBoldGraphicText) {
  const bool start = Graphic.GraphicBold;
  ASSERT_FALSE(start) << "1024 pixels high: normal at start";
  Release(Text(), Qt::Key_F12);
  EXPECT_TRUE(Form2->Image1->Canvas().font.bold);
  // Bold is held in three places, the Graphic state, the canvas font and the drawing layer, and
  // F12 has to keep them in step.
  EXPECT_TRUE(tedit_u::GraphicDraw.GraphicBold) << "the graphic texts follow";
  Release(Text(), Qt::Key_F12);
  EXPECT_FALSE(Form2->Image1->Canvas().font.bold);
  EXPECT_EQ(Messages(), QStringList({QStringLiteral(" Fettschrift in Grafik EIN "),
                                     QStringLiteral(" Fettschrift in Grafik AUS ")}));
}

TEST_F(EditorKeys, TheWindowItselfTakesF5CtrlF5ShiftF5AndF7) {
  Release(Form2, Qt::Key_F5, Qt::ControlModifier);
  EXPECT_EQ(Messages(), QStringList({QStringLiteral("Zuerst <Grafik Ein> anklicken !")}));
  Fake().printAnswers = {false};
  Release(Form2, Qt::Key_F5);
  EXPECT_EQ(Fake().Texts(QStringLiteral("print")).size(), 1);
  Fake().inputs = {QStringLiteral("2")};
  Release(Form2, Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_TRUE(Editor.JpegRedirect);
  bool shown = false;
  QTimer::singleShot(0, [&] {
    shown = Form13->isVisible();
    Form13->Close();
  });
  Release(Form2, Qt::Key_F7);
  EXPECT_TRUE(shown);

  Fake().records.clear();
  Release(Form2, Qt::Key_F12);
  Release(Form2, Qt::Key_F1);
  EXPECT_TRUE(Fake().records.empty()) << "the text's other keys are not the window's";
  // Both the text and the window have a row for Ctrl+F5. If the release went on to the parent
  // after the text had handled it, the message would come twice.
  Release(Text(), Qt::Key_F5, Qt::ControlModifier);
  EXPECT_EQ(Messages().size(), 1) << "a key of the text does not reach the window a second time";
}

TEST_F(EditorKeys, TheLibraryListsKeys) {
  platform::RichEdit* list = Form2->RichEdit3;
  list->SetText(QStringLiteral("#001: Bruchrechnen\r\n#002: Geraden\r\n"));
  Release(list, Qt::Key_F3);
  EXPECT_FALSE(Form2->Panel3->isHidden());
  Release(list, Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_EQ(Graphic.GraphFontSize, 13);
  // Two steps down from 13 give 11, one below the standard, so the plain F10 after it is seen to
  // raise the size again.
  Release(list, Qt::Key_F10, Qt::ControlModifier);
  Release(list, Qt::Key_F10, Qt::ControlModifier);
  EXPECT_EQ(Graphic.GraphFontSize, 11);
  Release(list, Qt::Key_F10);
  EXPECT_EQ(Graphic.GraphFontSize, 12);
  Release(list, Qt::Key_F12);
  EXPECT_TRUE(Graphic.GraphicBold);
  Fake().inputs = {QStringLiteral("9")};
  Release(list, Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_EQ(tedit_u::GraphicDraw.PicCounter, 9);
  const QString jpg = testsupport::MakeTempFolder(QStringLiteral("libkeys")) + "/l.jpg";
  Fake().files = {jpg};
  Release(list, Qt::Key_F5);
  EXPECT_TRUE(platform::files::FileExists(jpg)) << "F5 with the redirection saves";

  const QString pdf = testsupport::MakeTempFolder(QStringLiteral("libprint")) + "/l.pdf";
  platform::print::SetPdfOutput(pdf);
  Fake().printAnswers = {true};
  // On the list F9 prints the entries; on the text the same key calculates statistics.
  Release(list, Qt::Key_F9);
  platform::print::SetPdfOutput(QString());
  const auto words = pdfreadback::ReadWords(pdf, 1);
  QStringList texts;
  for (const auto& wd : words) texts << wd.text;
  EXPECT_TRUE(texts.contains(QStringLiteral("Bruchrechnen"))) << texts.join(' ').toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("Geraden")));
  QSize page;
  const QRect drawn = pdfreadback::DrawnBox(pdf, 72, &page);
  // Both margins are measured from the page width. On a page 595 wide, 0.06 gives 35.7, cut to 35,
  // as the least distance from the left and from the top.
  EXPECT_GE(drawn.left(), int(page.width() * 0.06)) << "inside the 6 % margin";
  EXPECT_GE(drawn.top(), int(page.width() * 0.06));

  Fake().records.clear();
  Release(list, Qt::Key_F1);
  // The window has a Ctrl+F5 row and the graphic panel is open by now, so a release passed on to
  // the window would leave a record here.
  Release(list, Qt::Key_F5, Qt::ControlModifier);
  EXPECT_TRUE(Fake().records.empty()) << "no F1 and no Ctrl+F5 on the list";
}

}  // namespace
