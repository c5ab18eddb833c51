// The toolbar of a running show: the twelve labels in one readable row on every screen, the
// actions of [?] [D] [~] [M] [W] [Z] outside chess shows, F3 and [~] opening the slide-show
// menu, the picture zoom and ScalePageImage, [T] with and without an exercise on the page, the
// chess labels' help and move list, and the panels that the mouse drags.
#include "mathscript/tedit_u.h"
#include "platform/files.h"
#include "platform/picture/image.h"
#include "platform/print/printer.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_chess.h"
#include "player/korvelan_u_keys.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_startup.h"
#include "player/korvelan_u_toolbar.h"
#include "tests/player/show_support.h"
#include "tests/player/textpage_support.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace korvelan_u;
using showtest::Counter;
using showtest::JpegBytes;
using showtest::ShowScope;
namespace pic = platform::picture;
namespace files = platform::files;

namespace {

// The size 400 x 300 keeps the zoom results whole: 1.3 times is 520 x 390, and 4 times is 1600 x
// 1200.
std::vector<showtest::SourceFile> Pictures(int w = 400, int h = 300) {
  return {{"a.jpg", JpegBytes(w, h, pic::colors::Red)},
          {"b.jpg", JpegBytes(w, h, pic::colors::Blue)}};
}

// A running show of two pictures, opened at page 1. The archive must be built before the start
// button is pressed, because the start opens what is in it. The show lives as long as this object,
// so a test must keep it in a variable to its end.
struct PictureShow {
  ShowScope s;
  explicit PictureShow(int screenW = 1280, int screenH = 1024) : s(screenW, screenH) {
    s.BuildArchive({"a.jpg", "b.jpg"}, Pictures());
    s.PressStart();
  }
};

// The order is that of the labels on the screen from left to right, not that of their numbers. The
// row test compares each label with the one before it, and the caption test pairs the list with
// its table by index, so a new label must be put in at its place on the bar.
QList<QLabel*> ToolbarLabels() {
  TForm1* f = Form1;
  return {f->Label26, f->Label4,  f->Label5, f->Label23, f->Label12, f->Label6,
          f->Label9,  f->Label27, f->Label7, f->Label8,  f->Label28, f->Label10};
}

// A press, a move and a release of the left button, in the handle's own coordinates.
void Drag(QWidget* handle, QPoint from, QPoint by, Qt::MouseButton button = Qt::LeftButton) {
  // The path is kept in global coordinates, because the handle can move along with its panel while
  // it is dragged. The events are sent straight to the handle, even where a child widget covers
  // the spot; the test of a press on a label relies on that.
  const QPoint g = handle->mapToGlobal(from);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), QPointF(g), button, button,
                    Qt::NoModifier);
  QApplication::sendEvent(handle, &press);
  const QPoint to = g + by;
  // A move event names no button of its own; the button that is held down goes into the set of
  // pressed buttons.
  QMouseEvent move(QEvent::MouseMove, QPointF(handle->mapFromGlobal(to)), QPointF(to), Qt::NoButton,
                   button, Qt::NoModifier);
  QApplication::sendEvent(handle, &move);
  // The local position is worked out anew here. The move may have shifted the handle, so the same
  // global point now lies elsewhere in it.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(handle->mapFromGlobal(to)), QPointF(to),
                      button, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(handle, &release);
}

}  // namespace

// --- the row of labels ---------------------------------------------------------------------------

TEST(Toolbar, TwelveLabelsInOneReadableRowOnEveryScreen) {
  struct Screen {
    int w, h;
  } screens[] = {{1024, 768}, {1280, 1024}, {1920, 1080}};
  for (const Screen& sc : screens) {
    PictureShow p(sc.w, sc.h);
    ASSERT_TRUE(Show.ShowActive);
    const QString at = QString::number(sc.w) + QStringLiteral(" x ") + QString::number(sc.h);
    QWidget* bar = Form1->Panel1;
    // Starts from the right edge of Label11, so the first label of the row must stand clear of
    // that one too. After each label the edge moves on, which rules out overlaps along the whole
    // row.
    int right = Form1->Label11->geometry().right();
    const int y = Form1->Label26->y();
    for (QLabel* l : ToolbarLabels()) {
      const QString name = at + QStringLiteral(" ") + l->text();
      EXPECT_FALSE(l->isHidden()) << name.toStdString();
      EXPECT_EQ(l->parentWidget(), bar) << name.toStdString();
      EXPECT_EQ(l->y(), y) << name.toStdString() << ": one row";
      EXPECT_GT(l->x(), right) << name.toStdString() << ": right of the one before";
      // The caption is measured with the label's own font, so the check holds whatever font the
      // machine supplies.
      EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text()))
          << name.toStdString() << ": the caption is not cut";
      EXPECT_GE(l->height(), l->fontMetrics().height()) << name.toStdString();
      EXPECT_LE(l->geometry().bottom(), bar->height()) << name.toStdString();
      EXPECT_LE(l->geometry().right(), bar->width()) << name.toStdString() << ": inside the bar";
      right = l->geometry().right();
    }
    // The labels were checked against the bar, and now the bar is checked against the screen.
    // Together the two show that no caption leaves the screen at the sides.
    EXPECT_GE(bar->x(), 0) << at.toStdString();
    EXPECT_LE(bar->x() + bar->width(), sc.w) << at.toStdString() << ": the bar on the screen";
  }
}

TEST(Toolbar, CaptionsAndHints) {
  PictureShow p;
  const char* expected[][2] = {
      {"[G]", "Zu einer Bildseite gehen"},
      {"[>]", "Eine Bildseite vorwärts"},
      {"[<]", "Eine Bildseite rückwärts"},
      {"[?]", "Hilfstext"},
      {"[T]", "Text ein/aus"},
      {"[D]", "Bild/Text drucken"},
      {"[~]", "Slideshow ein/aus"},
      {"[M]", "Media Player"},
      {"[V]", "Voice Recorder"},
      {"[W]", "Bildseite wiederholen"},
      {"[Z]", "Bildseite zoomen"},
      {"[E]", "Ende der Show"},
  };
  const QList<QLabel*> labels = ToolbarLabels();
  for (int i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(labels[i]->text(), QString::fromUtf8(expected[i][0]));
    EXPECT_EQ(labels[i]->toolTip(), QString::fromUtf8(expected[i][1])) << expected[i][0];
  }
  // Each left edge is the one before plus that label's width and the gap: 10, then 10 + 20 + 4 =
  // 34, then 34 + 30 + 4 = 68. The last width, 5, has no effect on the result.
  EXPECT_EQ(ToolbarLabelLefts(10, {20, 30, 5}, 4), QList<int>({10, 34, 68}));
}

TEST(Toolbar, CloseShowTakesTheLabelsAway) {
  PictureShow p;
  Form1->Panel1->move(5, 7);  // dragged away during the show
  CloseShow();
  // Closing the show puts the bar back in the middle, with its top edge two bar heights above the
  // lower edge of the 1024 pixel screen. Without this the next show would begin with the bar where
  // it was last dragged.
  EXPECT_EQ(Form1->Panel1->x(), (1280 - Form1->Panel1->width()) / 2) << "home again";
  EXPECT_EQ(Form1->Panel1->y(), 1024 - 2 * Form1->Panel1->height());
  for (QLabel* l : ToolbarLabels()) EXPECT_TRUE(l->isHidden()) << l->text().toStdString();
  EXPECT_FALSE(Form1->Button1->isHidden());
}

// --- F3 and [~] ----------------------------------------------------------------------------------

TEST(Toolbar, F3OpensTheSlideShowMenuExactlyAsTheTildeLabel) {
  PictureShow p;
  ASSERT_TRUE(Show.ShowActive);
  const size_t before = p.s.dialogs().records.size();
  Form1->FormKeyUp(Qt::Key_F3, Qt::NoModifier);
  EXPECT_TRUE(Form1->PopupMenu1->isVisible()) << "the menu opens";
  EXPECT_EQ(p.s.dialogs().records.size(), before)
      << "and nothing else: the slide-show state is applied by the menu's entries";
  // Opening the menu must not start the slide show by itself, so the timer is still off.
  EXPECT_FALSE(Form1->Timer1->Enabled());
  // (Where it opens is seen under X: the offscreen screen moves a menu into its 800 x 600.)
  Form1->PopupMenu1->hide();
  Form1->Label9Click();
  EXPECT_TRUE(Form1->PopupMenu1->isVisible()) << "[~] opens the same menu";
  EXPECT_EQ(p.s.dialogs().records.size(), before);
  Form1->PopupMenu1->hide();
  // A running exercise locks the label. The menu was hidden just before, so if it is visible after
  // this click, the lock has failed.
  Show.ExerciseActive = true;
  Form1->Label9Click();
  Show.ExerciseActive = false;
  EXPECT_FALSE(Form1->PopupMenu1->isVisible());
  EXPECT_EQ(p.s.dialogs().LastText(), QStringLiteral("Funktion gesperrt !"));
}

// --- [?] -----------------------------------------------------------------------------------------

TEST(Toolbar, HelpBoxOfTheKindOfShow) {
  {
    // This show has a block of its own because each scope works with the one global Form1. It must
    // be gone before the next scope sets up its window.
    PictureShow p;
    Form1->Label23Click();
    EXPECT_EQ(p.s.dialogs().LastText(), Startup.ShowHelpText);
    EXPECT_TRUE(p.s.dialogs().LastText().startsWith(QStringLiteral("=====  DRAVINOK  =====")));
    // On a math page the same label shows another text. It also puts away the help that stands in
    // Memo7, both the box and its flag, so that the two helps are never open together.
    Show.MathPageMode = Show.MathHelpShown = true;
    Form1->Memo7->show();
    Form1->Label23Click();
    EXPECT_TRUE(p.s.dialogs().LastText().startsWith(QStringLiteral("=====  TAVORIK  =====")));
    EXPECT_TRUE(p.s.dialogs().LastText().contains(QStringLiteral("[F11]")));
    EXPECT_FALSE(Show.MathHelpShown);
    EXPECT_TRUE(Form1->Memo7->isHidden());
    Show.MathPageMode = false;
  }
  ShowScope s;
  // The file asktext.rtf in the archive is what makes this a question show; the pictures are the
  // same as above.
  s.BuildArchive({"a.jpg", "b.jpg"}, {{"a.jpg", JpegBytes(400, 300, pic::colors::Red)},
                                      {"b.jpg", JpegBytes(400, 300, pic::colors::Blue)},
                                      {"asktext.rtf", texttest::Rtf({"#1", "Frage", "#0"})}});
  s.PressStart();
  ASSERT_TRUE(Show.AskFilePresent);
  Form1->Label23Click();
  EXPECT_EQ(s.dialogs().LastText(), Startup.TextPageHelpText);
}

// --- [Z] and [W] ---------------------------------------------------------------------------------

TEST(Toolbar, ZoomThreeTimesThenRepeatFitsAgain) {
  PictureShow p;
  ASSERT_TRUE(Show.ShowActive);
  // Each click adds 0.1 to the factor and does not multiply it: three clicks give 1.3, not 1.331.
  // The picture grows from 400 x 300 to 520 x 390. The factor is compared with a tolerance because
  // sums of 0.1 are not exact in binary.
  for (int i = 0; i < 3; ++i) Form1->Label28Click();
  EXPECT_NEAR(Page.ZoomFactor, 1.3, 1e-9);
  EXPECT_EQ(Form1->Image1->Picture().Width(), 520);
  EXPECT_EQ(Form1->Image1->Picture().Height(), 390);
  EXPECT_EQ(Form1->Image1->width(), 520) << "shown at its size";
  EXPECT_FALSE(Form1->Image1->Stretch());
  EXPECT_FALSE(Form1->Image1->isHidden());
  EXPECT_TRUE(Form1->Image2->Picture().Empty()) << "the scratch picture is emptied";
  const size_t before = p.s.dialogs().records.size();
  // [W] loads the page anew, which sets the factor back to exactly 1.0 and fits the picture again.
  // It does so without a message, hence the unchanged number of records.
  Form1->Label8Click();
  EXPECT_EQ(Page.ZoomFactor, 1.0);
  EXPECT_TRUE(Form1->Image1->Stretch()) << "the fitted picture";
  EXPECT_EQ(p.s.dialogs().records.size(), before);
  EXPECT_EQ(Counter(), "1/2");
}

TEST(Toolbar, ZoomIsCappedAtFourTimes) {
  PictureShow p;
  // From 1.0 the limit of 4.0 is reached after 30 steps of 0.1. The ten clicks that follow would
  // lead to 5.0 and must change nothing.
  for (int i = 0; i < 40; ++i) Form1->Label28Click();
  EXPECT_NEAR(Page.ZoomFactor, MaxZoomFactor, 1e-9);
  EXPECT_EQ(Form1->Image1->Picture().Width(), 1600);
  EXPECT_EQ(Form1->Image1->Picture().Height(), 1200);
  Form1->Label28Click();
  EXPECT_EQ(Form1->Image1->Picture().Width(), 1600) << "no further step";
}

TEST(Toolbar, ZoomOnlyOnAPictureOfItsOwn) {
  PictureShow p;
  // Each row sets up one reason why there is nothing to zoom. The lambdas capture nothing, so they
  // fit into plain function pointers and work on the global state.
  struct Case {
    void (*set)();
    const char* why;
  } cases[] = {
      {[] { Show.SlideShowOn = true; }, "slide show"},
      {[] { Page.NoPicturePage = true; }, "no picture of its own"},
      {[] { Page.ExternalDocOpen = true; }, "document open"},
      {[] { Page.ClickScoringActive = true; }, "click exercise scoring"},
      {[] { Page.PageJpegName = QStringLiteral("fehlt.jpg"); }, "picture file missing"},
  };
  for (const auto& c : cases) {
    c.set();
    Form1->Label28Click();
    EXPECT_EQ(Page.ZoomFactor, 1.0) << c.why;
    // All the conditions are cleared after each row, so the next refusal can come only from its
    // own cause.
    Show.SlideShowOn = Page.NoPicturePage = Page.ExternalDocOpen = false;
    Page.ClickScoringActive = false;
    Page.PageJpegName = QStringLiteral("a.jpg");
  }
}

TEST(Toolbar, ScalePageImageRoundsAndRefusesWhatCannotBe) {
  ShowScope s;
  pic::Image image, scratch;
  image.SetPicture(pic::Bitmap(400, 300, pic::colors::Red));
  image.resize(400, 300);
  struct Case {
    double factor;
    bool ok;
    int w, h;
    const char* why;
  } cases[] = {
      {1.3, true, 520, 390, "nearest integers"},
      {0.5, true, 260, 195, "smaller as well (from the new size)"},
      {1.0 / 520, false, 260, 195, "nothing left: refused"},
      {std::nan(""), false, 260, 195, "no number: refused"},
      {1e6, false, 260, 195, "too large: refused"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScalePageImage(&image, &scratch, c.factor), c.ok) << c.why;
    EXPECT_EQ(image.Picture().Width(), c.w) << c.why;
    EXPECT_EQ(image.Picture().Height(), c.h) << c.why;
    EXPECT_EQ(image.width(), c.w) << c.why;
  }
  EXPECT_TRUE(image.AutoSize());
  // A pixel inside the picture is still red, so the contents were scaled with it and not just the
  // measurements.
  EXPECT_EQ(image.Picture().PixelAt(100, 100), pic::colors::Red);
}

TEST(Toolbar, QuestionShowZoomsTheSidePictureOncePerClick) {
  ShowScope s;
  s.BuildArchive({"a.jpg", "b.jpg", "c.jpg"},
                 {{"a.jpg", JpegBytes(400, 300, pic::colors::Red)},
                  {"b.jpg", JpegBytes(400, 300, pic::colors::Blue)},
                  {"c.jpg", JpegBytes(400, 300, pic::colors::Lime)},
                  {"asktext.rtf", texttest::Rtf({"#1", "Frage eins", "#2", "Frage zwei", "#0"})}});
  s.PressStart();
  ASSERT_TRUE(Show.AskFilePresent);
  ShowSidePicture();
  // The size before the first click is the base for all that follows, so the side picture must be
  // shown before it is read.
  const QSize box = Form1->Image5->size();
  ASSERT_GT(box.width(), 0);
  Form1->Label28Click();
  // Without a page script the factor falls back to 1.0 after each click. The second click
  // therefore starts from the same base and gives 1.2 times again, not 1.44 times. The panel
  // follows the picture and stays 20 pixels wider.
  EXPECT_EQ(Page.ZoomFactor, 1.0) << "back to 1.0 without a page script";
  EXPECT_EQ(Form1->Image5->width(), int(std::nearbyint(box.width() * 1.2)));
  EXPECT_EQ(Form1->Panel7->width(), Form1->Image5->width() + 20);
  Form1->Label28Click();
  EXPECT_EQ(Form1->Image5->width(), int(std::nearbyint(box.width() * 1.2)))
      << "each click shows it at 1.2 times";
  // With a page script the factor is kept between clicks and grows by 0.2 each time, from 1.0 to
  // 1.2 and then 1.4.
  Show.AutoRunPageScript = true;
  Form1->Label28Click();
  EXPECT_NEAR(Page.ZoomFactor, 1.2, 1e-9) << "with a page script the factor stays";
  Form1->Label28Click();
  EXPECT_NEAR(Page.ZoomFactor, 1.4, 1e-9) << "and a second click enlarges no more";
  Show.AutoRunPageScript = false;
}

TEST(Toolbar, RepeatShowsThePageAgainOrRefuses) {
  PictureShow p;
  // The test works on page 2, so that a repeat that went back to the first page would show in the
  // counter.
  Form1->Label4Click();
  ASSERT_EQ(Counter(), "2/2");
  Show.ExamMode = true;
  Form1->Label8Click();
  EXPECT_EQ(p.s.dialogs().LastText(), QStringLiteral("Funktion gesperrt !"));
  Show.ExamMode = false;
  Show.SlideShowOn = true;
  Form1->Label8Click();
  EXPECT_EQ(p.s.dialogs().LastText(), QStringLiteral("Zuerst die Slideshow mit [~] anhalten ..."));
  Show.SlideShowOn = false;
  Show.PlotOpen = true;
  // The count is taken to make sure that the open plot leads to exactly one message.
  const size_t before = p.s.dialogs().records.size();
  Form1->Label8Click();
  EXPECT_EQ(p.s.dialogs().records.size(), before + 1);
  EXPECT_EQ(p.s.dialogs().LastText(), QStringLiteral("Funktion gesperrt !")) << "a plot is open";
  Show.PlotOpen = false;
  Show.PageGraded = true;
  // The name of the other page's picture is put in on purpose. The repeat has to find b.jpg from
  // the page itself and must not reload whatever name is set at the moment. It also clears the
  // mark that the page was graded.
  Page.PageJpegName = QStringLiteral("a.jpg");
  Form1->Label8Click();
  EXPECT_FALSE(Show.PageGraded);
  EXPECT_EQ(Page.PageJpegName, QStringLiteral("b.jpg")) << "the page's own picture again";
  EXPECT_EQ(Counter(), "2/2");
}

// --- [D] -----------------------------------------------------------------------------------------

TEST(Toolbar, PrintRefusalsThenThePicture) {
  PictureShow p;
  const QString pdf = testsupport::MakeTempFolder(QStringLiteral("print")) + "/bild.pdf";
  // The output is directed to the file before the first click, so a missing file later proves that
  // nothing was printed.
  platform::print::SetPdfOutput(pdf);
  struct Case {
    void (*set)();
    const char* message;
  } cases[] = {
      {[] { Show.ExamMode = true; }, "Funktion gesperrt !"},
      {[] { Show.SlideShowOn = true; }, "Zuerst die Slideshow mit [~] anhalten ..."},
      {[] { Show.ImageFormat = 2; }, "Zuerst Standard-Format setzen ... "},
      {[] { Show.TransitionOn = true; }, "Zuerst die Blenden ausschalten ... "},
  };
  for (const auto& c : cases) {
    // No answer for the print dialog is queued yet, as a refusal has to come before that dialog.
    c.set();
    Form1->Label6Click();
    EXPECT_EQ(p.s.dialogs().LastText(), QString::fromUtf8(c.message));
    Show.ExamMode = Show.SlideShowOn = Show.TransitionOn = false;
    Show.ImageFormat = 0;
  }
  EXPECT_FALSE(QFile::exists(pdf));
  // Two ways of not printing are kept apart: the refusals above never reach the dialog, while here
  // it appears and is cancelled. The file must be missing after both.
  p.s.dialogs().printAnswers = {false};
  Form1->Label6Click();
  EXPECT_FALSE(QFile::exists(pdf)) << "set-up cancelled: nothing printed";
  p.s.dialogs().printAnswers = {true};
  Form1->Label6Click();
  platform::print::SetPdfOutput(QString());
  EXPECT_TRUE(QFile::exists(pdf)) << "the picture printed";
  // The print dialog is the last thing recorded, so no message follows a successful print.
  EXPECT_EQ(p.s.dialogs().records.back().kind, QStringLiteral("print"));
}

TEST(Toolbar, PrintTheShownTextAndTheSidePanel) {
  ShowScope s;
  // The text a.rtf has the same base name as a.jpg, and that makes it the text of page 1.
  s.BuildArchive({"a.jpg", "b.jpg"}, {{"a.jpg", JpegBytes(400, 300, pic::colors::Red)},
                                      {"b.jpg", JpegBytes(400, 300, pic::colors::Blue)},
                                      {"a.rtf", texttest::Rtf({"Gedruckter Seitentext"})}});
  s.PressStart();
  // [D] prints what is in front, so the text has to be opened first. The text is then read back
  // from the PDF, because the mere existence of the file would not tell whether the text or the
  // picture was printed.
  Form1->Label12Click();
  ASSERT_FALSE(Form1->RichEdit2->isHidden());
  const QString pdf = testsupport::MakeTempFolder(QStringLiteral("print")) + "/text.pdf";
  platform::print::SetPdfOutput(pdf);
  s.dialogs().printAnswers = {true};
  Form1->Label6Click();
  platform::print::SetPdfOutput(QString());
  ASSERT_TRUE(QFile::exists(pdf));
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  text.waitForFinished(30000);
  EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains("Gedruckter Seitentext"))
      << "the text page, not the picture under it";
  // With the side panel shown the question about the text follows, and No ends the printing.
  Form1->Panel7->show();
  Form1->Image5->SetPicture(pic::Bitmap(100, 80, pic::colors::Lime));
  const QString side = testsupport::MakeTempFolder(QStringLiteral("print")) + "/side.pdf";
  platform::print::SetPdfOutput(side);
  s.dialogs().printAnswers = {true};
  // Only the question about the text is answered with No. The side panel has its own print dialog,
  // answered with yes just before, so its file still appears.
  s.dialogs().answers = {platform::dialogs::Answer::No};
  Form1->Label6Click();
  platform::print::SetPdfOutput(QString());
  EXPECT_EQ(s.dialogs().Texts(QStringLiteral("box")).last(), TextPrintQuestion);
  EXPECT_TRUE(QFile::exists(side)) << "the side panel printed";
}

// --- [T] -----------------------------------------------------------------------------------------

TEST(Toolbar, TextKeyAfterAnExerciseOnAnotherPage) {
  ShowScope s;
  s.BuildArchive({"a.jpg", "b.jpg"}, {{"a.jpg", JpegBytes(400, 300, pic::colors::Red)},
                                      {"b.jpg", JpegBytes(400, 300, pic::colors::Blue)},
                                      {"a.rtf", texttest::Rtf({"Hauptstadt: [Paris]"})},
                                      {"b.rtf", texttest::Rtf({"Nur ein Text"})}});
  s.PressStart();
  ASSERT_TRUE(Show.ShowActive);
  Form1->Label12Click();
  ASSERT_TRUE(Show.ExerciseBuilt);
  ASSERT_TRUE(Show.ExerciseActive);
  Form1->Label12Click();
  EXPECT_TRUE(Show.TextPageShown) << "on the exercise's page [T] only moves the side panel";
  Form1->Label4Click();
  ASSERT_EQ(Counter(), "2/2");
  // The flag stays set after the page is turned, so [T] can't go by it alone. It has to know
  // whether the page now open has an exercise: if so, the text stays; if not, as here, [T]
  // switches the text on and off.
  ASSERT_TRUE(Show.ExerciseBuilt) << "the run built an exercise";
  Form1->Label12Click();
  EXPECT_TRUE(Show.TextPageShown) << "this page has none: [T] shows its text";
  EXPECT_FALSE(Form1->RichEdit2->isHidden());
  EXPECT_EQ(Form1->RichEdit2->Line(0), QStringLiteral("Nur ein Text"));
  Form1->Label12Click();
  EXPECT_FALSE(Show.TextPageShown) << "and hides it again";
  EXPECT_TRUE(Form1->RichEdit2->isHidden());
}

// --- panels --------------------------------------------------------------------------------------

TEST(Panels, DragsMoveThePanels) {
  PictureShow p;
  TForm1* f = Form1;
  for (QWidget* panel : {f->Panel1, f->Panel2, f->Panel3, f->Panel5, f->Panel6}) {
    // Some of these panels may be hidden or covered while a show runs. Each is brought to the
    // front first, and its position is read only after that.
    panel->show();
    panel->raise();
    const QPoint before = panel->pos();
    // A free spot of the panel: its lower right corner.
    Drag(panel, QPoint(panel->width() - 2, panel->height() - 2), QPoint(-30, 25));
    EXPECT_EQ(panel->pos(), before + QPoint(-30, 25)) << panel->objectName().toStdString();
  }
  const QPoint six = f->Panel6->pos();
  // Label25 lies on Panel6, so the drag moves the panel and not the label. The side picture does
  // the same for Panel7.
  Drag(f->Label25, QPoint(3, 3), QPoint(12, -4));
  EXPECT_EQ(f->Panel6->pos(), six + QPoint(12, -4)) << "the grading hint moves its panel";
  f->Panel7->show();
  const QPoint seven = f->Panel7->pos();
  Drag(f->Image5, QPoint(5, 5), QPoint(-40, 10));
  EXPECT_EQ(f->Panel7->pos(), seven + QPoint(-40, 10)) << "the side picture moves its panel";
  // The expected position is that of the drag before. The right button on the side picture is kept
  // for reading a point.
  Drag(f->Image5, QPoint(5, 5), QPoint(40, 40), Qt::RightButton);
  EXPECT_EQ(f->Panel7->pos(), seven + QPoint(-40, 10)) << "but not with the right button";
}

TEST(Panels, PressOnAToolbarLabelClicksItAndMovesNothing) {
  PictureShow p;
  QWidget* bar = Form1->Panel1;
  const QPoint before = bar->pos();
  // The label is a child of the bar, so its geometry is already in the bar's coordinates. The
  // event goes to the bar itself, which has to notice that the spot belongs to a label and leave
  // the drag alone.
  const QPoint inLabel = Form1->Label4->geometry().center();
  Drag(bar, inLabel, QPoint(50, 0));
  EXPECT_EQ(bar->pos(), before) << "a press meant for a label";
  QTest::mouseClick(Form1->Label4, Qt::LeftButton);
  EXPECT_EQ(Counter(), "2/2") << "the label still works";
  EXPECT_EQ(bar->pos(), before);
}

TEST(Panels, RightClickOnTheScriptGraphicReadsThePoint) {
  PictureShow p;
  Form1->Image5->resize(200, 200);
  Form1->Image5MouseDown(Qt::RightButton, 150, 50);
  // Taken after the first press, so the count further down measures only the second.
  const size_t before = p.s.dialogs().records.size();
  EXPECT_TRUE(p.s.dialogs().records.empty() ||
              p.s.dialogs().LastText() != QStringLiteral(" 5.00 / 5.00 "))
      << "no plot, no script: nothing";
  Show.AutoRunPageScript = true;
  // The box is 200 x 200 pixels and the half width stands for 10 units, so the origin is at pixel
  // 100 / 100. Pixel 150 gives x = (150 - 100) / 100 * 10 = 5. Pixels count downwards but y
  // upwards, so pixel 50 gives y = (100 - 50) / 100 * 10 = 5.
  tedit_u::GraphicDraw.MirrorHalfWidth = 10;
  Form1->Image5MouseDown(Qt::RightButton, 150, 50);
  Show.AutoRunPageScript = false;
  EXPECT_EQ(p.s.dialogs().records.size(), before + 1);
  EXPECT_EQ(p.s.dialogs().LastText(), QStringLiteral(" 5.00 / 5.00 "));
}

// --- chess labels --------------------------------------------------------------------------------

namespace {

const QString kChessShow = QStringLiteral(KORVELAN_BINARY_DIR "/examples/chess");

// The example chess show's pictures without the record-mode board (so the modes cannot be
// switched) and without positions, with an info text that holds the move list of page 2.
std::vector<showtest::SourceFile> ReplayOnlyChessFiles() {
  // The names left out are the ones that would offer a second mode or ready positions. All other
  // files of the example go in unchanged, and the info text is made here so that the moves are
  // known to the test.
  std::vector<showtest::SourceFile> out;
  for (const QString& name : files::ListFiles(kChessShow)) {
    if (name == "archiv.txt" || name.endsWith(".rsd") || name == "schach1.jpg" ||
        name == "fschach.txt")
      continue;
    out.push_back({name, *files::ReadBytes(files::JoinPath(kChessShow, name))});
  }
  out.push_back(
      {"infotext.rtf", texttest::Rtf({"#01", "Titel", "#02", "Unsere Partie", "1.  e2-e4   e7-e5",
                                      "2.  Sg1-f3  Sb8-c6", "0.", "#"})});
  return out;
}

QStringList ChessIndex() { return {"schach0.jpg;Eins", "schach00.jpg;Zwei"}; }

}  // namespace

TEST(ChessLabels, HelpBoxAndTheMoveListFromTheInfoText) {
  ShowScope s;
  s.BuildArchive(ChessIndex(), ReplayOnlyChessFiles());
  s.PressStart();
  tedit_u::StartEnv.LastTextFolder = testsupport::MakeTempFolder("texts");
  ASSERT_TRUE(Show.ChessMode);
  ASSERT_FALSE(Show.ChessModesSwitchable);
  Form1->Label23Click();
  EXPECT_TRUE(s.dialogs().LastText().startsWith(QStringLiteral("=====  BELMIRO  =====")));
  EXPECT_TRUE(s.dialogs().LastText().contains(QStringLiteral("[F1]")));
  EXPECT_EQ(Form1->Label23->toolTip(), QStringLiteral("Hilfstext"));
  Form1->Label4Click();
  // Index 1 is page 2, and the move list stands under marker #02 of the info text. On the first
  // page [W] would find only a title.
  ASSERT_EQ(Show.PageIndex, 1);
  // In a chess show [W] does not repeat the page. It opens the page's info text, takes the moves
  // over into RichEdit7 and closes the info text again.
  Form1->Label8Click();  // [W]: the game from the page's info text
  const QStringList lines = Form1->RichEdit7->Lines();
  EXPECT_TRUE(lines.contains(QStringLiteral("1.  e2-e4   e7-e5"))) << lines.join('|').toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("X-Figuren weiß:")));
  EXPECT_FALSE(Form1->RichEdit7->isHidden());
  EXPECT_TRUE(Form1->RichEdit2->isHidden()) << "the info text itself is away again";
  Form1->Label28Click();  // [Z]: the first move
  // The field {5, 4} is e4, the fifth column and the fourth row. It is the target of the first
  // move, e2-e4, so the white piece found there shows that one step was played.
  EXPECT_EQ(Chess.Board.At({5, 4}), QStringLiteral("BWW"));
  // Chess keys: F4 does nothing in a chess show.
  const size_t before = s.dialogs().records.size();
  Form1->FormKeyUp(Qt::Key_F4, Qt::NoModifier);
  EXPECT_EQ(s.dialogs().records.size(), before);
  EXPECT_TRUE(Show.CaptionsOn);
}

TEST(ChessLabels, ChessShowKeysAsATable) {
  ShowScope s;
  s.BuildArchive(ChessIndex(), ReplayOnlyChessFiles());
  s.PressStart();
  tedit_u::StartEnv.LastTextFolder = testsupport::MakeTempFolder("texts");
  ASSERT_TRUE(Show.ChessMode);
  Form1->Label4Click();
  // The keys below need a game that has been taken over, so the move list is loaded first and both
  // conditions are asserted.
  Form1->Label8Click();  // the move list of the replay is shown
  ASSERT_FALSE(Form1->RichEdit7->isHidden());
  ASSERT_TRUE(Show.ChessGameStarted);
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    bool table, normalWindow;
    const char* why;
  } cases[] = {
      {Qt::Key_F1, Qt::ShiftModifier, false, false, "Shift+F1: nothing"},
      {Qt::Key_F1, Qt::ControlModifier, false, false, "Ctrl+F1: nothing (no page turn)"},
      {Qt::Key_F1, Qt::NoModifier, true, false, "plain F1: the field table"},
      {Qt::Key_F1, Qt::AltModifier, false, false, "Alt+F1 counts as plain: away again"},
      {Qt::Key_F2, Qt::NoModifier, false, false, "F2 before a game was chosen: nothing"},
      {Qt::Key_F3, Qt::NoModifier, false, false, "F3: nothing"},
      {Qt::Key_F4, Qt::NoModifier, false, false, "F4: nothing"},
      {Qt::Key_F9, Qt::NoModifier, false, false, "F9: nothing"},
      {Qt::Key_NumberSign, Qt::NoModifier, false, false, "#: nothing"},
      {Qt::Key_Escape, Qt::NoModifier, false, false, "Esc: nothing"},
  };
  // Counted after the game was loaded, so a box opened by that step is not blamed on the keys.
  const size_t before = s.dialogs().records.size();
  for (const auto& c : cases) {
    Form1->FormKeyUp(c.key, c.mods);
    EXPECT_EQ(Chess.ChessFieldTableShown, c.table) << c.why;
    EXPECT_EQ(Chess.ChessWindowNormal, c.normalWindow) << c.why;
    EXPECT_TRUE(Show.ShowActive) << c.why;
    EXPECT_EQ(Show.PageIndex, 1) << c.why;
  }
  EXPECT_EQ(s.dialogs().records.size(), before) << "no key opened a box";
  EXPECT_TRUE(Form1->Panel2->isHidden());
  // Set by hand here in place of choosing a game. The same F2 that did nothing in the table now
  // switches the window, and a second press switches it back.
  Chess.ChessWindowSwitchable = true;
  Form1->FormKeyUp(Qt::Key_F2, Qt::NoModifier);
  EXPECT_TRUE(Chess.ChessWindowNormal) << "after a game was chosen F2 switches the window";
  Form1->FormKeyUp(Qt::Key_F2, Qt::NoModifier);
  EXPECT_FALSE(Chess.ChessWindowNormal);
}
