// Title pages drawn from "titel.txt", the caption overlay, the side picture, and the controls
// of the show control that the main window carries.
#include "platform/click_label.h"
#include "platform/files.h"
#include "platform/picture/canvas.h"
#include "platform/picture/jpeg.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_fitpicture.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_startup.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>

namespace korvelan_u {

namespace pic = platform::picture;

// The whole line gives the style, its first semicolon field the section key. Memo2 must already
// hold the title texts; the section found there is copied to Memo3 and drawn line by line on
// Image1.
void ShowTitlePage(const QString& line) {
  const TitleStyle style = ParseTitleStyle(line);
  const QString name = line.section(QChar(';'), 0, 0);
  const std::optional<QStringList> section = TitleSection(Form1->Memo2->Text(), TitleKey(name));
  // Without title texts or without the page's marker the previous picture stays.
  if (!section) return;
  Form1->Memo3->SetLines(*section);

  // Only style 1 has the light background; the font colour below makes the same test. Change both
  // together, or the text loses its contrast.
  const pic::Color back =
      style.style == 1 ? pic::colors::InfoBackground : pic::colors::DarkShadow3D;
  platform::picture::Image* page = Form1->Image1;
  // The blank picture comes before the canvas is taken, so the frame and the text land on the new
  // 1000 x 750 page and not on the previous picture.
  BlankPageImage(page, QColor(back.ToQRgb()), 1000, 750);
  pic::Canvas& c = page->Canvas();
  c.pen = pic::Pen{pic::colors::White, 1};
  // With a clear brush the rectangle draws only its white outline and leaves the background colour
  // inside.
  c.brush.style = pic::BrushStyle::Clear;
  c.Rectangle(0, 0, page->Picture().Width(), page->Picture().Height());
  const int ppi = platform::screen::PixelsPerInch();
  c.font.name = QStringLiteral("Arial");
  // Point sizes grow in pixels with the screen's resolution while the page stays 1000 x 750, so
  // from 120 pixels per inch on a size of 20 becomes 18.
  c.font.size = ppi >= 120 ? style.size - 2 : style.size;
  c.font.color = style.style == 1 ? pic::colors::Navy : pic::colors::White;
  const int h = c.TextHeight(QStringLiteral("A"));
  const int w = c.TextWidth(QStringLiteral("A"));
  // The lines start two letter widths from the left, one text height from the top: with h = 30
  // they stand at 30, 60, 90.
  for (int i = 0; i < section->size(); ++i) c.TextOut(2 * w, h + i * h, section->at(i));
  // In a slide show the page stays longer the more lines it has.
  if (Show.SlideShowOn) Form1->Timer1->SetInterval(TitleLineMs * static_cast<int>(section->size()));
}

// Empty parameters hide the caption on every page. With parameters, backgraph.jpg shows its
// caption even when captions are switched off.
void ShowCaptionOverlay(const QString& name, const QString& params) {
  if (params.isEmpty() || !(Show.CaptionsOn || name == QStringLiteral("backgraph.jpg"))) {
    Form1->Panel5->hide();
    return;
  }
  const QString caption = CaptionText(params);
  QWidget* panel = Form1->Panel5;
  QLabel* label = Form1->Label5Caption;
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(19);
  label->setFont(f);
  QPalette p = panel->palette();
  p.setColor(QPalette::Window, QColor(128, 128, 128));
  p.setColor(QPalette::WindowText, QColor(255, 255, 0));
  panel->setPalette(p);
  label->setPalette(p);
  // A resolution of zero or less would break the division below, so 96 stands in for it.
  const int ppi = platform::screen::PixelsPerInch() > 0 ? platform::screen::PixelsPerInch() : 96;
  // 19 pixels in points: 14.25, so 14, at 96 pixels per inch, and 11 at 120. The value serves as
  // the width allowed for each character: ten characters at 96 make a panel 140 wide.
  const int points = platform::text::RoundToInt(19.0 * 72 / ppi).value_or(14);
  panel->resize(static_cast<int>(caption.size()) * points, panel->height());
  label->setGeometry(0, 0, panel->width(), panel->height());
  label->setText(caption);
  panel->raise();
  panel->show();
  label->show();
}

// All three ways out come before the first change, so a missing or unreadable picture leaves the
// panel and the show's state as they were.
void ShowSidePicture() {
  if (Page.PageFileName == QStringLiteral("media.jpg")) return;
  const std::optional<QString> path = FindInShowFolder(Page.PageFileName);
  if (!path) return;
  pic::Bitmap bitmap;
  if (!pic::LoadJpeg(*path, bitmap)) return;
  Page.LinkedPictureName.clear();
  Show.SidePictureShown = true;
  Form1->Panel7->resize(Startup.SidePanelWidth, Startup.SidePanelHeight);
  Form1->Panel7->hide();
  Form1->Image5->hide();
  // Image5 is set to follow the picture's own size before the picture arrives, so the fit starts
  // from its real proportions and not from the size left by an earlier one.
  Form1->Image5->SetStretch(false);
  Form1->Image5->SetAutoSize(true);
  Form1->Image5->SetPicture(bitmap);
  FitImageToBox(Form1->Image5, Startup.SidePanelWidth, Startup.SidePanelHeight);
  // The panel ends 20 larger than the picture each way, 400 x 300 giving 420 x 320.
  // ZoomSidePicture adds the same 20.
  Form1->Panel7->resize(Form1->Image5->width() + 20, Form1->Image5->height() + 20);
  Form1->Panel7->raise();
  Form1->Panel7->show();
  Form1->Image5->show();
}

}  // namespace korvelan_u

// The labels start hidden as children of the window; LayoutToolbar later moves them into Panel1
// and shows them. They must exist before any toolbar routine walks its table of labels.
void TForm1::BuildShowControls() {
  Timer1 = MakeShowTimer();
  Image3 = MakeShowImage("Image3");
  Memo2 = MakeShowMemo("Memo2");
  Memo3 = MakeShowMemo("Memo3");
  Memo4 = MakeShowMemo("Memo4");
  RichEdit3 = MakeShowRichEdit("RichEdit3");
  RichEdit4 = MakeShowRichEdit("RichEdit4");
  RichEdit6 = MakeShowRichEdit("RichEdit6");
  Label4 = MakeToolLabel("Label4", "[>]", &TForm1::Label4Click);
  Label4->setToolTip(QStringLiteral("Eine Bildseite vorwärts"));
  Label5 = MakeToolLabel("Label5", "[<]", &TForm1::Label5Click);
  Label5->setToolTip(QStringLiteral("Eine Bildseite rückwärts"));
  Label10 = MakeToolLabel("Label10", "[E]", &TForm1::Label10Click);
  Label10->setToolTip(QStringLiteral("Ende der Show"));
  Label26 = MakeToolLabel("Label26", "[G]", &TForm1::Label26Click);
  Label26->setToolTip(QStringLiteral("Zu einer Bildseite gehen"));
}

// As a child of Panel5 the label hides and moves with it, so Panel5 must be built first.
void TForm1::BuildCaptionLabel() {
  Label5Caption = new QLabel(Panel5);
  Label5Caption->setObjectName(QStringLiteral("Panel5Caption"));
}

// The timer starts switched off, so no tick reaches Timer1Timer until other code enables it. The
// 4000 ms hold until an interval is set, as ShowTitlePage does.
platform::Timer* TForm1::MakeShowTimer() {
  auto* t = new platform::Timer(this);
  t->SetEnabled(false);
  t->SetInterval(4000);
  t->OnTimer = [this] { Timer1Timer(); };
  return t;
}

platform::picture::Image* TForm1::MakeShowImage(const char* name) {
  auto* i = new platform::picture::Image(this);
  i->setObjectName(QString::fromLatin1(name));
  i->hide();
  return i;
}

platform::Memo* TForm1::MakeShowMemo(const char* name) {
  auto* m = new platform::Memo(this);
  m->setObjectName(QString::fromLatin1(name));
  m->hide();
  return m;
}

platform::RichEdit* TForm1::MakeShowRichEdit(const char* name) {
  auto* r = new platform::RichEdit(this);
  r->setObjectName(QString::fromLatin1(name));
  r->hide();
  return r;
}

// The handler is a member function pointer called on this window, so each label needs only its
// method's address. The label stays hidden until the toolbar is laid out.
QLabel* TForm1::MakeToolLabel(const char* name, const char* text, void (TForm1::*onClick)()) {
  auto* l = new platform::ClickLabel(QString::fromLatin1(text), this,
                                     [this, onClick] { (this->*onClick)(); });
  l->setObjectName(QString::fromLatin1(name));
  // Light text on the dark toolbar (RGB(64,64,96)) that holds the label during a show.
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, Qt::white);
  l->setPalette(p);
  l->hide();
  return l;
}
