// A run on the editor's script text with the editor's graphic and the script dialogs: the pause
// box at the dialogs' shared place, the graphic prepared at the start of a run, cleared after an
// aborted input and after a select answered 0, printed or saved with F5 after a pause.
#include "app/program.h"
#include "formula/mparse_u.h"
#include "formula/zunkal_u.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_runloop.h"
#include "mathscript/input_u.h"
#include "mathscript/select_u.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_graphicrun.h"
#include "mathscript/tedit_u_runscript.h"
#include "mathscript/tedit_u_scriptboxes.h"
#include "platform/keys.h"
#include "platform/print/printer.h"
#include "platform/screen.h"
#include "platform/testing/fake_dialogs.h"
#include "player/korvelan_u.h"
#include "tests/platform/pdf_readback.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using platform::keys::WatchedKey;
using tedit_u::Editor;

// Runs `act` on the first visible window of type T once the modal loop runs.
template <class T>
void WhenShown(std::function<void(T*)> act) {
  // The timer is armed before the script runs, because the run blocks inside the window's modal
  // loop and that loop is what fires it. `act` is captured by value since this function has
  // returned by then. The action must also close the window, or the modal loop would not end.
  // Without a matching window the test is marked as failed.
  QTimer::singleShot(0, [act] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return act(t);
    ADD_FAILURE() << "no window shown";
  });
}

// The pixels of the picture that are not white.
int Coloured(const platform::picture::Bitmap& b) {
  // Zero means a blank picture, which is how the tests recognise a cleared graphic.
  int n = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (b.PixelAt(x, y) != platform::picture::colors::White) ++n;
  return n;
}

// Takes the capital letter, also for variables that a script writes in lower case: "b = 1" is read
// back with Var('B').
double Var(char c) { return mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf(c))]; }

// Sets up player and editor forms on a fixed screen and runs scripts through the editor's own
// entry point. Forms, hooks and run state are globals, so the constructor starts from reset units
// and the destructor puts them back for the next test. Form27 and Form28 are created just by the
// tests that open them; deleting them here is harmless otherwise, as delete ignores a null
// pointer.
class RunGraphicTest : public ::testing::Test {
 protected:
  explicit RunGraphicTest(platform::screen::Metrics screen = {1280, 1024, 96}) {
    platform::screen::SetOverride(screen);
    program::ResetAllUnits();
    tedit_u::RunHooks = {};
    tedit_u::ScriptDialogHooks = {};
    Form1 = new TForm1();
    Form1->RunFormCreate();
    Form2 = new TForm2();
    Form2->RunFormCreate();
    // Replaces the keyboard by the set `down`. The set is looked up at each poll, so a test can
    // fill it after construction; a key in it counts as held for the whole run.
    tedit_u::RunHooks.KeyDown = [this](WatchedKey k) { return down.count(k) > 0; };
  }
  ~RunGraphicTest() override {
    // The KeyDown hook holds a pointer to this fixture, so it must not outlive it.
    tedit_u::RunHooks = {};
    tedit_u::ScriptDialogHooks = {};
    tedit_u::RunLoop = {};
    tedit_u::Run = {};
    delete Form28;
    Form28 = nullptr;
    delete Form27;
    Form27 = nullptr;
    delete Form2;
    Form2 = nullptr;
    delete Form1;
    Form1 = nullptr;
    // The number format is global as well; its width goes back to 10 so that a test does not pass
    // its setting on to the next.
    zunkal_u::Format.NumWidth = 10;
    platform::print::SetPdfOutput(QString());
    platform::screen::ClearOverride();
  }
  void Run(const QString& script) {
    Form2->RichEdit1->SetText(script);
    Form2->RichEdit1->SetSelStart(0);
    tedit_u::RunFormScript();
  }
  // A reference to the editor's live picture and not a copy, so it shows what the last run has
  // drawn.
  static platform::picture::Bitmap& Graphic() { return Form2->Image1->Picture(); }
  std::set<WatchedKey> down;
  platform::dialogs::FakeDialogsScope dialogs_;
};

TEST_F(RunGraphicTest, PauseBoxOpensAtTheSharedPlaceAndTakesItsPositionBack) {
  Editor.DialogLeft = 40;
  Editor.DialogTop = 60;
  // The user drags the first box to (300, 200) and leaves the second where it opened.
  dialogs_->placedMoves = {QPoint(300, 200), std::nullopt};
  // In the box text <a> is replaced by the variable's value and & by a line break, so "Wert:
  // <a>&weiter" arrives as "Wert: 2" and "weiter" with a carriage return between them.
  Run(QStringLiteral("a = 2\r\npause(Wert: <a>&weiter)\r\npause(zwei)\r\nend."));
  std::vector<platform::dialogs::FakeDialogs::Record> boxes;
  // The fake dialogs record other kinds of box as well, so the message boxes are picked out before
  // they are counted.
  for (const auto& r : dialogs_->records)
    if (r.kind == QStringLiteral("message")) boxes.push_back(r);
  ASSERT_EQ(boxes.size(), 2u) << dialogs_->Texts().join(QChar('|')).toStdString();
  EXPECT_EQ(boxes[0].caption, QStringLiteral("<Esc><ok>"));
  EXPECT_EQ(boxes[0].text, QStringLiteral("Wert: 2\rweiter"));
  EXPECT_EQ(QPoint(boxes[0].x, boxes[0].y), QPoint(40, 60)) << "opens at the shared place";
  EXPECT_EQ(boxes[1].text, QStringLiteral("zwei"));
  EXPECT_EQ(QPoint(boxes[1].x, boxes[1].y), QPoint(300, 200)) << "where the first was left";
  // The second box was not moved, so the place where the first one was left is still the shared
  // one after the run.
  EXPECT_EQ(QPoint(Editor.DialogLeft, Editor.DialogTop), QPoint(300, 200));
}

TEST_F(RunGraphicTest, CancelMessageAlsoUsesTheSharedPlace) {
  Editor.DialogLeft = 70;
  Editor.DialogTop = 80;
  // Stands in for the formula input box and reports it as cancelled. The run must then show its
  // abort message and stop before "a = 1", which would otherwise leave 1 in A.
  tedit_u::RunHooks.InputFunTex1 = [](const QString&) { tedit_u::Run.InputCancelled = true; };
  Run(QStringLiteral("intex1(f)\r\na = 1\r\nend."));
  ASSERT_FALSE(dialogs_->records.empty());
  const auto& last = dialogs_->records.back();
  EXPECT_EQ(last.kind, QStringLiteral("message"));
  EXPECT_EQ(last.caption, QStringLiteral("<Esc><ok>"));
  EXPECT_EQ(last.text, QStringLiteral("Abbruch: Fehler 1"));
  EXPECT_EQ(QPoint(last.x, last.y), QPoint(70, 80));
  EXPECT_EQ(Var('A'), 0.0) << "the run ended at the cancelled input";
}

TEST_F(RunGraphicTest, RunStartResetsTheDrawingStateAndPreparesTheMirror) {
  // Each value differs from the one expected after the run (3 becomes 10, 7 becomes 1, black
  // becomes white), so a field that the start of a run did not set would be noticed.
  tedit_u::GraphicDraw.HalfWidth = 3;
  tedit_u::GraphicDraw.PenWidth = 7;
  tedit_u::GraphicDraw.HidePoints = true;
  tedit_u::GraphicDraw.FillBoundaryColor = platform::picture::colors::Black;
  Form1->Image5->SetAutoSize(false);
  Form1->Image5->SetStretch(true);
  Form1->Image5->resize(10, 10);
  // An unusual size, so that finding 17 in the mirror means the font was taken over from the
  // graphic.
  tedit_u::Pictures.graphic->Canvas().font.size = 17;
  // The script does nothing but end, so the changes checked below come from the start of the run.
  Run(QStringLiteral("end."));
  EXPECT_EQ(tedit_u::GraphicDraw.HalfWidth, 10);
  EXPECT_EQ(tedit_u::GraphicDraw.PenWidth, 1);
  EXPECT_FALSE(tedit_u::GraphicDraw.HidePoints);
  EXPECT_EQ(tedit_u::GraphicDraw.FillBoundaryColor, platform::picture::colors::White);
  EXPECT_TRUE(Form1->Image5->AutoSize());
  EXPECT_FALSE(Form1->Image5->Stretch());
  // Asserted, because the next line reads through the pointer.
  ASSERT_NE(tedit_u::Pictures.mirror, nullptr);
  EXPECT_EQ(tedit_u::Pictures.mirror->Canvas().font.size, 17) << "the graphic's font";
  EXPECT_FALSE(tedit_u::GraphicDraw.SavedFontStyle.bold) << "1024 pixels high: normal";
}

// The same fixture on a screen 768 pixels high. The size goes through the base constructor because
// the metrics must be in force before the forms are created.
class RunGraphicSmallScreenTest : public RunGraphicTest {
 protected:
  RunGraphicSmallScreenTest() : RunGraphicTest({1024, 768, 96}) {}
};

TEST_F(RunGraphicSmallScreenTest, BoldGraphicFontBelow1024PixelsWhenAsked) {
  struct Case {
    bool graphicBold;
    bool bold;
    const char* why;
  };
  const Case cases[] = {
      {true, true, "a small screen with GraphicBold"},
      {false, false, "a small screen without GraphicBold"},
  };
  for (const Case& c : cases) {
    tedit_u::Graphic.GraphicBold = c.graphicBold;
    // Starts from the opposite of the expected style: a run that left the font alone would fail in
    // both cases.
    tedit_u::Pictures.graphic->Canvas().font.bold = !c.bold;
    Run(QStringLiteral("end."));
    EXPECT_EQ(tedit_u::Pictures.graphic->Canvas().font.bold, c.bold) << c.why;
    // The style is kept in three places, the graphic's font, the saved style and the mirror's
    // font, and they must agree after the start of a run.
    EXPECT_EQ(tedit_u::GraphicDraw.SavedFontStyle.bold, c.bold) << c.why;
    EXPECT_EQ(tedit_u::Pictures.mirror->Canvas().font.bold, c.bold) << c.why;
  }
}

TEST_F(RunGraphicTest, SelectAnsweredZeroClearsTheGraphic) {
  Form28 = new TForm28();
  Form28->RunFormCreate();
  // The window closed without a choice answers 0.
  WhenShown<TForm28>([](TForm28* f) { f->Close(); });
  // KOR draws axes first, so there is something to clear when the selection is answered with 0.
  // The mirror's pixels, checked at the end, prove that the axes had been drawn.
  Run(QStringLiteral("KOR(10,1)\r\nselect(Wahl: w,2)\r\nb = 1\r\nend."));
  EXPECT_EQ(Var('W'), 0.0);
  EXPECT_EQ(Var('B'), 1.0) << "the run goes on";
  EXPECT_EQ(Coloured(Graphic()), 0) << "the axes are gone";
  EXPECT_GT(Coloured(Form1->Image5->Picture()), 0) << "the mirror is left as it was";
}

TEST_F(RunGraphicTest, EscAfterInvarClearsTheGraphicAndEndsTheRun) {
  Form27 = new TForm27();
  Form27->RunFormCreate();
  // Key presses inside the window are noted by the key monitor. `down` stays empty in this test,
  // so the Esc does not come from the KeyDown hook. The states are reset before the run so that an
  // earlier key press cannot end it.
  platform::keys::InstallMonitor();
  platform::keys::ResetStates();
  WhenShown<TForm27>([](TForm27* f) {
    QTest::keyClick(f, Qt::Key_Escape);
    f->Close();
  });
  Run(QStringLiteral("KOR(10,1)\r\ninvar(Werte: a)\r\nb = 1\r\nend."));
  // Forgets the Esc again; it would otherwise still be noted when the next test polls.
  platform::keys::ResetStates();
  EXPECT_TRUE(tedit_u::Run.AbortRequested);
  EXPECT_EQ(Var('B'), 0.0) << "the run ended";
  EXPECT_EQ(Coloured(Graphic()), 0) << "the graphic is cleared";
}

TEST_F(RunGraphicTest, F5AfterAPausePrintsTheGraphicWithItsNumber) {
  const QString dir = testsupport::MakeTempFolder(QStringLiteral("graphicprint"));
  const QString pdf = dir + QStringLiteral("/grafik.pdf");
  platform::print::SetPdfOutput(pdf);
  // Has to be set before Run, which returns only when the script has ended. The fake dialogs
  // answer the pause box, and the F5 still held at that time triggers the printing.
  down = {WatchedKey::F5};
  Run(QStringLiteral("KOR(10,1)\r\npause(drucken)\r\nend."));
  EXPECT_EQ(tedit_u::RunLoop.PrintedGraphicNo, 1);
  ASSERT_TRUE(QFile::exists(pdf));
  const auto words = pdfreadback::ReadWords(pdf, 1);
  QStringList texts;
  // The caption comes back from the PDF as separate words, so they are joined with blanks before
  // "Grafik 1" is looked for.
  for (const auto& w : words) texts << w.text;
  EXPECT_TRUE(texts.join(QChar(' ')).contains(QStringLiteral("Grafik 1")))
      << texts.join(' ').toStdString();
  EXPECT_EQ(pdfreadback::ReadImages(pdf).size(), 1u) << "the graphic is on the page";
}

TEST_F(RunGraphicTest, F5WithJpegRedirectSavesTheGraphicInstead) {
  // With this switch on, the same key and nearly the same script as in the print test lead to a
  // save dialog instead of the printer.
  Editor.JpegRedirect = true;
  const QString dir = testsupport::MakeTempFolder(QStringLiteral("graphicsave"));
  const QString jpg = dir + QStringLiteral("/bild.jpg");
  // Laid in beforehand as the answer to the save dialog; the picture goes to this path and not to
  // the proposed name.
  dialogs_->files.push_back(jpg);
  down = {WatchedKey::F5};
  Run(QStringLiteral("KOR(10,1)\r\npause(speichern)\r\nend."));
  bool asked = false;
  // Just the end of the text is compared, which leaves open what stands before the proposed name.
  for (const auto& r : dialogs_->records)
    if (r.kind == QStringLiteral("save") && r.text.endsWith(QStringLiteral("pic1"))) asked = true;
  EXPECT_TRUE(asked) << "the save dialog proposes pic1";
  EXPECT_TRUE(QFile::exists(jpg));
  // The proposal carried number 1, and after the save the counter stands at 2.
  EXPECT_EQ(tedit_u::GraphicDraw.PicCounter, 2);
  EXPECT_EQ(tedit_u::RunLoop.PrintedGraphicNo, 0) << "nothing printed";
}

TEST(PrintedGraphicCaption, CountsFromOne) {
  EXPECT_EQ(tedit_u::PrintedGraphicCaption(1), QStringLiteral("Grafik 1"));
  EXPECT_EQ(tedit_u::PrintedGraphicCaption(12), QStringLiteral("Grafik 12"));
}

}  // namespace
