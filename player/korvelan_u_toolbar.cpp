// The toolbar of a running show: its twelve labels in one row, the actions of [?] [D] [~] [M]
// [W] [Z] (chess shows hand them to the board's operations), the picture zoom and the panel
// drags.
#include "player/korvelan_u_toolbar.h"

#include "mathscript/core/tedit_u_graphic.h"
#include "platform/dialogs.h"
#include "platform/panel_drag.h"
#include "platform/picture/canvas.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_chess.h"
#include "player/korvelan_u_exercise.h"
#include "player/korvelan_u_fitpicture.h"
#include "player/korvelan_u_keys.h"
#include "player/korvelan_u_mathpage.h"
#include "player/korvelan_u_plot.h"
#include "player/korvelan_u_print.h"
#include "player/korvelan_u_recorder.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_startup.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

namespace korvelan_u {

namespace pic = platform::picture;

namespace {

platform::dialogs::Dialogs& Dlg() { return platform::dialogs::Get(); }

bool Busy() { return Page.CommandPending || Page.AnimPending; }
// 1.0 means the page stands at its normal size. Printing, the media panel and the slide-show menu
// do nothing while this holds.
bool Zoomed() { return Page.ZoomFactor > 1.0; }

// The labels of the toolbar in their order, with their captions and hints outside chess shows.
struct ToolbarRow {
  // A pointer to the member and not to the label itself, so the table can be built before the
  // window and its labels exist.
  QLabel* TForm1::*label;
  const char* caption;
  const char* hint;
};

// The order here is the order on the screen from left to right. LayoutToolbar also uses the row
// number as index into its widths and positions.
const ToolbarRow kToolbarRows[] = {
    {&TForm1::Label26, "[G]", "Zu einer Bildseite gehen"},
    {&TForm1::Label4, "[>]", "Eine Bildseite vorwärts"},
    {&TForm1::Label5, "[<]", "Eine Bildseite rückwärts"},
    {&TForm1::Label23, "[?]", "Hilfstext"},
    {&TForm1::Label12, "[T]", "Text ein/aus"},
    {&TForm1::Label6, "[D]", "Bild/Text drucken"},
    {&TForm1::Label9, "[~]", "Slideshow ein/aus"},
    {&TForm1::Label27, "[M]", "Media Player"},
    {&TForm1::Label7, "[V]", "Voice Recorder"},
    {&TForm1::Label8, "[W]", "Bildseite wiederholen"},
    {&TForm1::Label28, "[Z]", "Bildseite zoomen"},
    {&TForm1::Label10, "[E]", "Ende der Show"},
};

// One refusal: when `blocks` holds, the action stops, with its message when it has one.
struct Refusal {
  bool blocks;
  // Null stops the action without a word to the user.
  const QString* message;
};

// The first refusal that holds wins, so the order of the list decides which message appears:
// printing in exam mode during a slide show reports only LockedText. All conditions are evaluated
// before the call, so they must be free of side effects.
bool Refused(std::initializer_list<Refusal> refusals) {
  for (const Refusal& r : refusals) {
    if (!r.blocks) continue;
    if (r.message) Dlg().Message(*r.message);
    return true;
  }
  return false;
}

// The slide-show menu conditions of F3 and [~].
bool SlideShowMenuRefused() {
  // Locked functions refuse the menu only as long as no automatic show has started; the other
  // conditions refuse it in either case.
  return Show.AtMark || !Show.AskFreeMode || Show.ExerciseActive || Show.PlotOpen ||
         Show.SearchMode || (Show.FunctionsLocked && !Page.AutoShowStarted) || Busy();
}

// --- [?] ---------------------------------------------------------------------------------------

void ShowHelpBox() {
  // On a math page the help already on screen in Memo7 is taken away first, and its flag cleared,
  // before the message opens.
  if (Show.MathPageMode) {
    Show.MathHelpShown = false;
    Form1->Memo7->hide();
    Dlg().Message(MakeMathPageHelpText());
    return;
  }
  Dlg().Message(Show.AskFilePresent ? Startup.TextPageHelpText : Startup.ShowHelpText);
}

// --- [D] ---------------------------------------------------------------------------------------

void PrintShownPage() {
  if (Zoomed()) return;
  if (Refused({{Show.ExamMode, &LockedText},
               {Show.SlideShowOn, &SlideShowRunningText},
               {Show.ImageFormat != 0, &StandardFormatFirstText},
               {Show.TransitionOn, &TransitionsOffFirstText},
               {Busy(), nullptr}}))
    return;
  if (!Dlg().PrintSetup()) return;
  TForm1* f = Form1;
  // Outside chess one click can print several parts in turn: the page picture, the side panel,
  // then the text. The page picture is left out while RichEdit2 lies over it.
  if (!Show.ChessMode) {
    if (!f->ScrollBox1->isHidden() && !f->Image1->isHidden() && f->RichEdit2->isHidden())
      PrintBitmapPage(f->Image1, 1.0);
    if (!f->Panel7->isHidden()) {
      // A plain side picture is printed as the side panel's box shows it.
      const bool plain = !Show.AutoRunPageScript && !Show.PlotOpen && !Show.MathPageMode;
      if (plain) FitImageToBox(f->Image5, Startup.SidePanelWidth, Startup.SidePanelHeight);
      PrintFormArea(f->Image5, 0.8);
      // The fit is repeated after printing, so the picture ends at its box size on the screen
      // whatever the printing did to it.
      if (plain) FitImageToBox(f->Image5, Startup.SidePanelWidth, Startup.SidePanelHeight);
      // Declining here ends the action, so the text below is not printed. The question comes only
      // after a side panel was printed.
      if (!Dlg().Question(TextPrintQuestion)) return;
    }
  }
  if (!f->RichEdit2->isHidden()) {
    // The text of an exercise or plot goes straight to the printer; any other text is printed in
    // pages with the help of a second box, a different one for chess.
    if (Show.ExerciseActive || Show.PlotOpen)
      PrintRichEditText(f->RichEdit2);
    else
      PrintRichEditPaged(f->RichEdit2, Show.ChessMode ? f->RichEdit4 : f->RichEdit3);
  }
  if (Show.ChessMode) {
    if (!f->RichEdit7->isHidden()) PrintRichEditText(f->RichEdit7);
    ChessPrintAndSaveClick();
  }
}

// --- [M] ---------------------------------------------------------------------------------------

void MediaPanelClick() {
  if (Zoomed() || Show.ExternalPlayer) return;
  if (Refused({{Show.SlideShowOn, &SlideShowRunningText}})) return;
  ToggleMediaPanel();
}

// --- [W] ---------------------------------------------------------------------------------------

// The page is shown again as it came, unless what it shows now would be lost.
bool PageRepeatable() {
  // An exercise blocks the repeat unless it is in computed mode. A side picture blocks it too,
  // except in computed mode or after a page link was followed.
  if (Show.PageDone || Show.MathPageMode || Show.PlotOpen) return false;
  if (Show.ExerciseActive && !Exercise.ComputedMode) return false;
  if (Show.SidePictureShown && !Exercise.ComputedMode && !Show.PageLinkFollowed) return false;
  return true;
}

void RepeatPage() {
  TForm1* f = Form1;
  // While zoomed, the first press only takes the zoom back and the second repeats the page. This
  // stands before the exam check, so the zoom can be undone in an exam as well.
  if (Zoomed()) {
    FitAndCentreImage(f->Image1, true);
    Page.ZoomFactor = 1.0;
    return;
  }
  Page.ZoomFactor = 1.0;
  if (Refused({{Show.ExamMode, &LockedText}})) return;
  // After a script run on a math page the press brings the script back instead of loading the
  // page. It must come before PageRepeatable, which refuses every math page.
  if (MathPage.RunScriptDone) {
    RestoreMathPageScript();
    return;
  }
  if (Refused({{Show.SlideShowOn, &SlideShowRunningText}})) return;
  if (!PageRepeatable()) {
    Dlg().Message(LockedText);
    return;
  }
  f->Panel2->hide();
  // With no pages the upper bound would be -1, below the lower one, which std::clamp does not
  // allow. With ten pages an index of 12 becomes 9.
  if (Show.PageCount > 0) {
    Show.PageIndex = std::clamp(Show.PageIndex, 0, Show.PageCount - 1);
    Page.PageJpegName = Show.PageFiles[Show.PageIndex];
  }
  // A size changed since the page came is put back to the saved setting before the page is shown.
  if (Show.ImageLarger != Show.ImageLargerSaved) {
    Show.ImageLarger = Show.ImageLargerSaved;
    FitAndCentreImage(f->Image1, Show.ImageLarger);
  }
  Show.PageGraded = false;
  // The same question comes again.
  if (Show.AskMode) Show.QuestionNo -= 1;
  ShowPage();
  // Showing the page can put other controls in front, so a visible side panel is raised again.
  if (Show.SidePictureShown && !f->Panel7->isHidden()) f->Panel7->raise();
}

// --- [Z] ---------------------------------------------------------------------------------------

bool ZoomAllowed() {
  if (Show.SlideShowOn || Page.NoPicturePage || Page.ExternalDocOpen) return false;
  if (Page.ClickScoringActive) return false;
  if (platform::text::SameText(Page.PageFileName, QStringLiteral("backgraph.jpg"))) return false;
  // The zoom loads the picture anew from its file, so a page whose file is not found cannot be
  // zoomed.
  return FindInShowFolder(Page.PageJpegName).has_value();
}

// The page picture one step larger, loaded anew and scaled from its own size.
void ZoomPagePicture() {
  // At the largest factor a press does nothing. Below it, each press scales the file's picture by
  // the whole new factor and not the enlarged picture once more, so scaling losses do not add up.
  if (Page.ZoomFactor >= MaxZoomFactor) return;
  const std::optional<QString> path = FindInShowFolder(Page.PageJpegName);
  if (!path) return;
  TForm1* f = Form1;
  const double factor = std::min(Page.ZoomFactor + ZoomStep, MaxZoomFactor);
  pic::Image* image = f->Image1;
  image->hide();
  image->SetStretch(false);
  // With auto-size on, the loaded picture gives the control its own size, which ScalePageImage
  // takes as the size to multiply.
  image->SetAutoSize(true);
  if (!image->LoadJpeg(*path) || !ScalePageImage(image, f->Image2, factor)) {
    // Nothing changed but the picture's source: the page is shown at its size again.
    FitAndCentreImage(image, Show.ImageLarger);
    image->show();
    return;
  }
  // The factor is stored only after loading and scaling have succeeded, so after a failure it
  // still matches the earlier zoom step.
  Page.ZoomFactor = factor;
  image->show();
  FitAndCentreImage(image, false);
}

// A question's side picture at 1.2 times its box, once per press.
void ZoomSidePicture() {
  if (Show.PlotOpen) return;
  // Without a page script the factor returns to 1.0 at the end, so each press draws the same
  // enlargement. With a script it stays raised: a further press passes the limit and redraws
  // nothing, until [W] resets it.
  Page.ZoomFactor += SidePictureZoomStep;
  // The small tolerance keeps rounding in the added fractions from failing a factor that is
  // exactly at the limit.
  if (Page.ZoomFactor <= SidePictureZoomBase + SidePictureZoomStep + 1e-9) {
    TForm1* f = Form1;
    // This fits the picture to its box again, so the factor applies to the box size and not to a
    // picture already enlarged.
    ShowSidePicture();
    if (ScalePageImage(f->Image5, f->Image2, Page.ZoomFactor))
      f->Panel7->resize(f->Image5->width() + 20, f->Image5->height() + 20);
  }
  if (!Show.AutoRunPageScript) Page.ZoomFactor = 1.0;
}

void ZoomClick() {
  if (!ZoomAllowed()) return;
  if (Show.AskFilePresent)
    ZoomSidePicture();
  else
    ZoomPagePicture();
}

// --- Image5 ------------------------------------------------------------------------------------

}  // namespace

// Each label starts one width and one gap after the one before: start 10, widths 20 and 30 and gap
// 5 give 10 and 35.
QList<int> ToolbarLabelLefts(int start, const QList<int>& widths, int gap) {
  QList<int> lefts;
  int x = start;
  for (int w : widths) {
    lefts.append(x);
    x += w + gap;
  }
  return lefts;
}

// The layout must follow the texts, because it measures each label by the caption it carries at
// that moment.
void ResetToolbarLabels() {
  for (const ToolbarRow& row : kToolbarRows) {
    QLabel* l = Form1->*row.label;
    l->setText(QString::fromUtf8(row.caption));
    l->setToolTip(QString::fromUtf8(row.hint));
  }
  LayoutToolbar();
}

void LayoutToolbar() {
  TForm1* f = Form1;
  QWidget* bar = f->Panel1;
  QList<int> widths;
  const QFontMetrics fm = f->Label26->fontMetrics();
  // One blank's width, at least 4 pixels, serves both as spare room in each label and as the gap
  // between labels.
  const int pad = std::max(4, fm.horizontalAdvance(QChar(' ')));
  for (const ToolbarRow& row : kToolbarRows) {
    QLabel* l = f->*row.label;
    widths.append(l->fontMetrics().horizontalAdvance(l->text()) + pad);
  }
  const int gap = pad;
  // Qt's right() is x + width - 1, hence the + 1: a Label11 at 0 with width 80 ends at 79, and the
  // row starts at 80 plus the gap.
  const int start = f->Label11->geometry().right() + 1 + gap;
  const QList<int> lefts = ToolbarLabelLefts(start, widths, gap);
  const int h = fm.height() + 2;
  const int top = std::max(0, (bar->height() - h) / 2);
  for (int i = 0; i < lefts.size(); ++i) {
    QLabel* l = f->*kToolbarRows[i].label;
    // Qt hides a widget when it gets a new parent, so the show() below is needed. The check spares
    // labels that are already in the bar.
    if (l->parentWidget() != bar) l->setParent(bar);
    l->setGeometry(lefts[i], top, widths[i], h);
    l->show();
  }
  const int width = lefts.back() + widths.back() + gap;
  const int screenW = platform::screen::Get().width;
  bar->resize(width, bar->height());
  // Only the horizontal place is centred anew, so a bar dragged up or down keeps its height on the
  // screen. A width of 600 on a screen of 1920 gives x = 660.
  if (screenW > 0) bar->move(std::max(0, (screenW - width) / 2), bar->y());
}

void HideToolbarLabels() {
  for (const ToolbarRow& row : kToolbarRows) (Form1->*row.label)->hide();
  // The bar holds "Start SHOW" on the start screen, at its home place however it was dragged.
  QWidget* bar = Form1->Panel1;
  const platform::screen::Metrics m = platform::screen::Get();
  // One bar height stays free beneath it: on a screen 1080 high a bar of 40 gets its top at 1000.
  if (m.width > 0 && m.height > 0)
    bar->move(std::max(0, (m.width - bar->width()) / 2), m.height - 2 * bar->height());
}

void OpenSlideShowMenu() {
  if (SlideShowMenuRefused()) {
    Dlg().Message(LockedText);
    return;
  }
  TForm1* f = Form1;
  // Label9's place counts from the bar and the bar's from the window, so the two are added before
  // the change to screen coordinates. This needs the label to sit in Panel1, as LayoutToolbar
  // arranges.
  const QPoint centre(f->Panel1->x() + f->Label9->x() + f->Label9->width() / 2,
                      f->Panel1->y() + f->Panel1->height() / 2);
  // The menu's entries apply the slide-show state themselves when one is chosen.
  f->PopupMenu1->popup(f->mapToGlobal(centre));
}

// On false neither image has been touched, so the caller can go on with the old state. On true the
// image holds the scaled picture and scratch is empty, whatever it held before. Both must be
// different objects, since scratch is cleared before the source picture is read.
bool ScalePageImage(pic::Image* image, pic::Image* scratch, double factor) {
  if (!image || !scratch || image == scratch || !image->HasPicture()) return false;
  if (!std::isfinite(factor) || factor <= 0) return false;
  // The base is the control's present size, not the picture's, so callers bring the control to the
  // wanted size first.
  const double w = std::nearbyint(image->width() * factor);
  const double h = std::nearbyint(image->height() * factor);
  // The limits are checked in double before the conversion to int, so a huge product cannot
  // overflow. A 1000 x 750 image at factor 1.5 gives 1500 x 1125, or 1,687,500 pixels, to compare
  // with the limit.
  if (!(w >= 1 && h >= 1) || w * h > double(MaxZoomPixels)) return false;
  const int nw = static_cast<int>(w), nh = static_cast<int>(h);
  scratch->ClearPicture();
  scratch->SetAutoSize(false);
  scratch->SetStretch(false);
  scratch->resize(nw, nh);
  pic::Bitmap scaled(nw, nh);
  scaled.Canvas().StretchDraw(pic::Rect{0, 0, nw, nh}, image->Picture());
  scratch->SetPicture(scaled);
  image->ClearPicture();
  image->resize(nw, nh);
  pic::Bitmap out(nw, nh);
  out.Canvas().Draw(0, 0, scratch->Picture());
  image->SetPicture(out);
  // Auto-size comes back only once control and picture have the same size, so switching it on does
  // not change the layout.
  image->SetAutoSize(true);
  scratch->ClearPicture();
  return true;
}

void InstallPanelDrags(TForm1* f) {
  for (QWidget* panel : {f->Panel1, f->Panel2, f->Panel3, f->Panel5, f->Panel6})
    platform::MakeDraggable(panel, panel);
  // Label25 takes the mouse press itself, so it gets its own drag that moves Panel6.
  platform::MakeDraggable(f->Label25, f->Panel6);
  // A right click on the side picture reads a point; any other button moves its panel.
  platform::MakeDraggable(f->Image5, f->Panel7,
                          [](const QMouseEvent& e) { return e.button() != Qt::RightButton; });
}

}  // namespace korvelan_u

using namespace korvelan_u;

// Only the right button is handled, the one that InstallPanelDrags keeps out of dragging, so
// reading a point never moves the panel.
void TForm1::Image5MouseDown(Qt::MouseButton button, int x, int y) {
  if (button != Qt::RightButton) return;
  const bool script = Show.MathPageMode || Show.AutoRunPageScript;
  if (!Show.PlotOpen && !script) return;
  // The half width must come from whatever drew the picture, or the point read would be wrong in
  // scale. When a script page and a plot are both active, the script's value is used.
  const int g = script ? tedit_u::GraphicDraw.MirrorHalfWidth : Startup.PlotHalfWidth;
  ShowWorldPoint(
      korvelan_u::PlotScreenToWorld(QPoint(x, y), {g, Image5->width(), Image5->height()}));
}

void TForm1::Label23Click() {
  if (!Show.ShowActive) return;
  if (Show.ChessMode)
    ChessModeClick();
  else
    ShowHelpBox();
}

// There is no chess branch here because PrintShownPage itself tells the two kinds of show apart.
void TForm1::Label6Click() {
  if (Show.ShowActive) PrintShownPage();
}

void TForm1::Label9Click() {
  if (!Show.ShowActive) return;
  // Chess is decided before the zoom check, so a zoom factor never blocks the demo; in other shows
  // a zoomed page ignores the click.
  if (Show.ChessMode) {
    ChessDemoClick();
    return;
  }
  if (!Zoomed()) OpenSlideShowMenu();
}

void TForm1::Label27Click() {
  if (!Show.ShowActive) return;
  if (Show.ChessMode)
    ChessLoadMovesClick();
  else
    MediaPanelClick();
}

void TForm1::Label7Click() {
  if (!Show.ShowActive) return;
  if (Show.ChessMode)
    ChessDelayOrSaveClick();
  else
    OpenSoundRecorder();
}

// Outside a running show the click does nothing. In a chess show the label sets off the board's
// operation, and the rules for repeating a page do not apply.
void TForm1::Label8Click() {
  if (!Show.ShowActive) return;
  if (Show.ChessMode)
    ChessInitClick();
  else
    RepeatPage();
}

void TForm1::Label28Click() {
  if (!Show.ShowActive) return;
  if (Show.ChessMode)
    ChessMoveClick();
  else
    ZoomClick();
}
