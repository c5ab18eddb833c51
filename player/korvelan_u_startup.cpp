// The main window's creation, first activation (the start screen), resizing and closing.
#include "player/korvelan_u_startup.h"
#include "formula/wtools_u.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_targets.h"
#include "platform/files.h"
#include "platform/form_helpers.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_askmode.h"
#include "player/korvelan_u_chess.h"
#include "player/korvelan_u_effects.h"
#include "player/korvelan_u_exercise.h"
#include "player/korvelan_u_fitpicture.h"
#include "player/korvelan_u_grading.h"
#include "player/korvelan_u_keys.h"
#include "player/korvelan_u_later.h"
#include "player/korvelan_u_mathpage.h"
#include "player/korvelan_u_media.h"
#include "player/korvelan_u_pagecmd.h"
#include "player/korvelan_u_plot.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_slideshow.h"
#include "player/korvelan_u_textdialogs.h"
#include "player/korvelan_u_textpage.h"
#include "player/korvelan_u_window.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QTableWidget>
#include <QToolTip>

namespace {

using platform::form_helpers::RoundInt;
using platform::form_helpers::SetColour;

// Works on a copy of the widget's current font and sets it back, so the font family and the other
// attributes stay as they were.
void SetFont(QWidget* w, int pointSize, bool bold) {
  QFont f = w->font();
  f.setPointSize(pointSize);
  f.setBold(bold);
  w->setFont(f);
}

const QColor kWindowColour(100, 120, 140);

// The hint of the grading panel, one line per entry.
const QStringList kGradingHint = {QStringLiteral("   "),
                                  QStringLiteral("  Editor, Bilder, Media-"),
                                  QStringLiteral("  player und Rechner"),
                                  QStringLiteral("  mit Maus verschiebbar."),
                                  QStringLiteral("  ------------------------------"),
                                  QStringLiteral("  Die Antworten in die"),
                                  QStringLiteral("  Lücken schreiben und"),
                                  QStringLiteral("  dann <<Bewerten>>.")};

}  // namespace

namespace korvelan_u {

// The limit belongs to the smaller size: a screen 1000 pixels high gives 960 x 720, one of 1001
// gives 1200 x 900. Both sizes have the ratio 4:3.
QSize DefaultPageSizeFor(int screenH) {
  return screenH <= 1000 ? QSize(960, 720) : QSize(1200, 900);
}

// Picks the page size and grading panel by screen height, with the panel width as a whole-number
// share of the screen width. A 1920 x 1080 screen gets a 1240 x 930 page and a panel 240 wide;
// 2560 x 1440 gets 1720 x 1290, a panel 284 wide and the larger fonts.
TierLayout ComputeTierLayout(int screenW, int screenH) {
  TierLayout t;
  if (screenH < ScreenTierHeights[0]) {
    t.blankPage = TierPageSizes[2];
    t.panel6Width = screenW / 7;
  }
  if (screenH >= ScreenTierHeights[0]) {
    t.blankPage = TierPageSizes[1];
    t.panel6Width = screenW / 8;
  }
  // Above 1400 the middle branch has run as well, and this one overwrites its values, so the two
  // must keep this order. Exactly 1400 still counts as the middle tier.
  if (screenH > ScreenTierHeights[1]) {
    t.blankPage = TierPageSizes[0];
    t.panel6Width = screenW / 9;
    t.largeFonts = true;
  }
  // Taken last because the panel is as high as whichever page size the tests above left in place.
  t.panel6Height = t.blankPage.height();
  return t;
}

// The panel is a square of 37 percent of the screen width, 30 pixels from the right edge. For 1920
// this gives a width of 710, left at 1180, and an image of 690, which leaves a 10-pixel border on
// each side once LayOutSidePanel puts Image5 at (10, 10).
SidePanelLayout ComputeSidePanelLayout(int screenW) {
  SidePanelLayout s;
  s.top = 10;
  s.width = RoundInt(screenW * 37 / 100.0);
  s.height = s.width;
  s.left = screenW - s.width - 30;
  s.imageWidth = s.width - 20;
  s.imageHeight = s.height - 20;
  return s;
}

// Puts the shared state objects back to their default members and clears the callbacks. Widgets
// keep their geometry and contents; the values read from the screen and the start folder return
// only when FormCreate and FormActivate fill them in again.
void ResetUnit() {
  Startup = {};
  Show = {};
  Chess = {};
  Page = {};
  Effects = {};
  Media = {};
  TextFiles = {};
  TextPage = {};
  Keys = {};
  Ask = {};
  Exercise = {};
  Grading = {};
  RunQuestionScript = nullptr;
  PageCommands = {};
  Plot = {};
  MathPage = {};
  SlideShow = {};
  EndProgram = nullptr;
  OnEffectFrame = nullptr;
  OnBusyDelay = nullptr;
  OnTransitionFrame = nullptr;
  SetTopmost(true);
}

}  // namespace korvelan_u

// Fills the state that needs no finished layout: texts, start folder and page sizes. FormActivate
// later places the panels from the screen size.
void TForm1::FormCreate() {
  using namespace korvelan_u;
  StringGrid1->hide();
  StringGrid1->lower();

  Startup.ProgramFileName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  Startup.TodayText = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
  Memo9->clear();
  for (const QString& line :
       {QStringLiteral(" "), Startup.ProgramFileName, Startup.TodayText, QStringLiteral(" ")})
    Memo9->appendPlainText(line);

  SetColour(this, QPalette::Window, kWindowColour);
  Startup.ShowHelpText = MakeShowHelpText();
  Startup.TextPageHelpText = MakeTextPageHelpText();
  Startup.AutoShowMessage = MakeAutoShowMessage();

  // The page picture object and the page lists live as unit variables; the lists start empty.
  Show.PageFiles.clear();
  Show.PageParams.clear();

  ScaleMainForm(this);
  SetColour(ScrollBox1, QPalette::Window, Qt::black);
  // A scroll area shows its content through a separate viewport widget, so the colour is set on
  // both.
  SetColour(ScrollBox1->viewport(), QPalette::Window, Qt::black);
  QPalette lp = Label11->palette();
  lp.setColor(QPalette::WindowText, Qt::white);
  Label11->setPalette(lp);

  // The current folder is remembered here once, at the start. TextDialogStartFolder falls back on
  // PlayerStartDir, so this value must be the folder the player was started in.
  Show.ShowFolder = Startup.PlayerStartDir = platform::files::CurrentDir();
  wtools_u::GetTempDir();
  tedit_u::ReadStoredStartDir();
  tedit_u::Targets.mirror = Image5;
  tedit_u::Targets.caption = Panel5;
  tedit_u::InstallGraphicWindow();

  RichEdit1->SetPageTextMargins(RichEditMargin, RichEditMargin, RichEditMargin, RichEditMargin);

  const platform::screen::Metrics m = platform::screen::Get();
  // One size feeds the transition size, the standard page size and both images, so they start out
  // equal. A screen 1080 high gives 1200 x 900 for all of them.
  Startup.DefaultPageSize = DefaultPageSizeFor(m.height);
  Startup.ScreenPageSize = QSize(m.width, m.height);
  Startup.TransitionW = Startup.StdPageWidth = Startup.DefaultPageSize.width();
  Startup.TransitionH = Startup.StdPageHeight = Startup.DefaultPageSize.height();
  Image1->resize(Startup.DefaultPageSize);
  Image2->resize(Startup.DefaultPageSize);

  SetTopmost(true);
  Button1->setFocus();
}

void TForm1::FormActivate() {
  using namespace korvelan_u;
  // The start screen is laid out once; a modal window closing does not lay it out again.
  if (activated_) return;
  // Set before the layout work, so an activation arriving while it is still running returns at
  // once too.
  activated_ = true;
  const platform::screen::Metrics m = platform::screen::Get();
  const int W = m.width, H = m.height;

  Memo7->setGeometry(10, 10, RoundInt(W * 55 / 100.0), RoundInt(H * 85 / 100.0));
  SetColour(Memo7, QPalette::Base, QColor(230, 230, 240));

  InitAnswerFieldStyle();
  Startup.WrongColour = QColor(220, 220, 220);
  Startup.PlotError = false;
  Startup.PlotHalfWidth = 10;

  SetColour(this, QPalette::Window, kWindowColour);
  move(0, 0);
  SetColour(RichEdit2, QPalette::Base, Qt::white);
  // Records the window size at this point as the normal size, so any change to the window's size
  // that should count as normal has to come before it.
  Startup.NormalWidth = width();
  Startup.NormalHeight = height();

  // Centred, with its top two panel heights above the lower screen edge, which leaves one panel
  // height free beneath it.
  Panel1->move((W - Panel1->width()) / 2, H - 2 * Panel1->height());
  SetColour(Panel1, QPalette::Window, QColor(64, 64, 96));
  Panel2->move(10, 10);
  Panel3->move((W - Panel3->width()) / 2, 10);

  // The page effects draw from PageRandom; it is seeded from the system's entropy.
  Effects.PageRandom.seed(QRandomGenerator::system()->generate());

  const TierLayout tier = ComputeTierLayout(W, H);
  if (startPagePicture_ == StartPagePicture::WithActivation) BlankStartPage();
  // The panel gets its size and fonts before its contents are placed, because the button and the
  // memo below are positioned from the panel's height and the label's height.
  Panel6->resize(tier.panel6Width, tier.panel6Height);
  if (tier.largeFonts) {
    SetFont(Panel6, 9, false);
    SetFont(Label25, 10, true);
    SetFont(Button2, 12, true);
  }

  Panel6->move(10, 10);
  Label25->move(10, 15);
  Label25->setText(kGradingHint.join(QChar('\n')));
  // The label must take the size of its new text here; the memo's top and height are computed from
  // it.
  Label25->adjustSize();
  Button2->move(20, Panel6->height() - Button2->height() - 30);
  // The label's height cancels out, so the memo ends two button heights above the panel's lower
  // edge. With a panel of 930, a label of 150 and a button of 40, the memo starts at 180, is 670
  // high and ends at 850.
  Memo6->setGeometry(15, Label25->y() + Label25->height() + 15, Panel6->width() - 35,
                     Panel6->height() - Label25->height() - 2 * Button2->height() - 30);

  LayOutSidePanel();

  Button1->setFocus();
  RichEdit7->setGeometry(40, 80, RoundInt(W * 20 / 100.0), RichEdit7->height());
  SetColour(RichEdit7, QPalette::Base, QToolTip::palette().color(QPalette::ToolTipBase));
  RichEdit7->hide();

  InitChessBoardData();
}

// Computes the tier again from the current screen, so it does not depend on FormActivate having
// run its layout.
void TForm1::BlankStartPage() {
  using namespace korvelan_u;
  const platform::screen::Metrics m = platform::screen::Get();
  const TierLayout tier = ComputeTierLayout(m.width, m.height);
  BlankPageImage(Image1, Qt::black, tier.blankPage.width(), tier.blankPage.height());
}

// Places the side panel at its home and records it. ShowLinkedPicture resets the panel to the
// recorded size, and RestorePanel7 moves it back to the recorded place.
void TForm1::LayOutSidePanel() {
  using namespace korvelan_u;
  const SidePanelLayout side = ComputeSidePanelLayout(platform::screen::Get().width);
  Panel7->setGeometry(side.left, side.top, side.width, side.height);
  Image5->setGeometry(10, 10, side.imageWidth, side.imageHeight);
  // Read back from the widget instead of the computed layout, so a minimum or maximum size set on
  // the panel is taken into account.
  Startup.SidePanelWidth = Panel7->width();
  Startup.SidePanelHeight = Panel7->height();
  Startup.Panel7Left = Panel7->x();
  Startup.Panel7Top = Panel7->y();
}

// Only the width matters and no size is refused. A new width of 1000 makes RichEdit1 750 and Memo1
// 800 wide, while their heights stay.
bool TForm1::FormCanResize(int newWidth, int newHeight) {
  (void)newHeight;
  RichEdit1->resize(RoundInt(newWidth * 0.75), RichEdit1->height());
  Memo1->resize(RoundInt(newWidth * 0.8), Memo1->height());
  return true;
}

void TForm1::resizeEvent(QResizeEvent* e) {
  platform::Form::resizeEvent(e);
  // The page area fills the window (client alignment).
  ScrollBox1->setGeometry(rect());
  // The window already has its new size here, so the call serves only to adjust the editors and
  // its result is not used.
  FormCanResize(width(), height());
}

// Does nothing unless an external document is marked as open. The program is looked up from the
// document's name, and an empty result ends nothing.
void TForm1::FormClose() {
  using namespace korvelan_u;
  if (!Page.ExternalDocOpen) return;
  QString program;
  wtools_u::GetExecutableFor(Page.ExternalDocName, program);
  // Only programs that this program started are ended (by id); failures are ignored.
  if (!program.isEmpty()) wtools_u::TerminateProcessByExe(program);
}
