// The editor window's components and its creation handler.
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_texttools.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_content.h"
#include "mathscript/tedit_u_dialogboxes.h"
#include "mathscript/tedit_u_editorops.h"
#include "mathscript/tedit_u_keys.h"
#include "mathscript/tedit_u_library.h"
#include "mathscript/tedit_u_menu.h"
#include "mathscript/tedit_u_richscript.h"
#include "mathscript/tedit_u_runscript.h"
#include "mathscript/tedit_u_scriptboxes.h"
#include "mathscript/tedit_u_targets.h"
#include "mathscript/tedit_u_tools.h"
#include "platform/click_label.h"
#include "platform/files.h"
#include "platform/find_dialog.h"
#include "platform/form_helpers.h"
#include "platform/form_scaling.h"
#include "platform/screen.h"
#include "platform/text.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

// Neither the constructor nor FormCreate assigns this pointer, so code that can run without an
// editor window tests it for null first.
TForm2* Form2 = nullptr;

namespace {

using platform::Memo;
using platform::RichEdit;
using platform::form_helpers::Make;
using platform::form_helpers::RoundInt;
using platform::form_helpers::SetColour;
using platform::picture::Image;

// Each label starts at 200 x 20; callers that need another size resize the returned label.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, int l, int t) {
  QLabel* label = Make<QLabel>(parent, name, l, t, 200, 20);
  label->setText(caption);
  return label;
}

QLabel* MakeClickLabel(QWidget* parent, const char* name, const QString& caption, const QRect& r,
                       std::function<void()> onClick) {
  auto* label = new platform::ClickLabel(caption, parent, std::move(onClick));
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(r);
  return label;
}

// The search panel: its controls have no action (only dragging the panel is handled).
void BuildSearchPanel(QWidget* panel) {
  MakeLabel(panel, "Label3", QStringLiteral("Suchtext"), 8, 8)->resize(80, 20);
  MakeLabel(panel, "Label4", QStringLiteral("Ersatztext"), 8, 40)->resize(80, 20);
  MakeLabel(panel, "Label5", QStringLiteral("Aktion"), 8, 72)->resize(80, 20);
  Make<QLineEdit>(panel, "Edit1", 96, 6, 250, 24);
  Make<QLineEdit>(panel, "Edit2", 96, 38, 250, 24);
  Make<QCheckBox>(panel, "CheckBox1", 96, 72, 120, 20)->setText(QStringLiteral("Groß/Klein"));
  Make<QCheckBox>(panel, "CheckBox2", 220, 72, 130, 20)->setText(QStringLiteral("Alles Suchen"));
  Make<QPushButton>(panel, "Button1", 96, 110, 100, 28)->setText(QStringLiteral("Start"));
}

}  // namespace

// The layout at the design size 1024 x 768; ScaleEditorToScreen fits it to the screen. The
// controls keep within 890 x 620 of the area below the menu, so that they fit every screen the
// scaling rule enlarges them for (up to 1.61 times on 1920 x 1080). The graphic panel stands to
// the right of three quarters of the text's width and may be dragged anywhere.
TForm2::TForm2(QWidget* parent) : platform::Form(QStringLiteral("Form2"), parent) {
  setWindowTitle(QStringLiteral("TAVORIK, Programmieren in Mathematik"));
  resize(1024, 768);
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(13);
  setFont(f);

  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  ClientArea = Make<QWidget>(this, "ClientArea", 0, 24, 1024, 744);
  // The layout puts the menu bar above ClientArea and fits ClientArea to the window, so the
  // coordinates of its children count from below the menu.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(MainMenu1);
  layout->addWidget(ClientArea);

  RichEdit3 = Make<RichEdit>(ClientArea, "RichEdit3", 8, 8, 527, 600);
  RichEdit3->setReadOnly(true);
  Label14 = MakeLabel(ClientArea, "Label14", QStringLiteral("]< A4-Rand"), 8, 0);
  // Created after RichEdit3 and Label14, so it stacks above them and covers the library list from
  // y = 18 down.
  Panel1 = Make<QWidget>(ClientArea, "Panel1", 0, 18, 890, 602);
  RichEdit1 = Make<RichEdit>(Panel1, "RichEdit1", 8, 4, 527, 566);
  RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
  RichEdit1->setTabChangesFocus(false);
  QFont ef(QStringLiteral("Courier New"));
  ef.setPixelSize(16);
  ef.setBold(true);
  RichEdit1->setFont(ef);
  // Takes the same rectangle as RichEdit1 and is stacked above it, so it would hide the script
  // while shown.
  Memo1 = Make<Memo>(Panel1, "Memo1", 8, 4, 527, 566);
  Memo1->setReadOnly(true);
  Memo1->hide();
  Label6 = MakeClickLabel(Panel1, "Label6", QStringLiteral("<Zum Textanfang>"), {8, 576, 120, 20},
                          [this] { Label6Click(); });
  Label7 = MakeClickLabel(Panel1, "Label7", QStringLiteral("<Grafik E/A>"), {134, 576, 90, 20},
                          [this] { Label7Click(); });
  Label2 = MakeLabel(Panel1, "Label2", QString(), 230, 576);
  Label2->resize(170, 20);
  Label1 = MakeLabel(Panel1, "Label1", QStringLiteral("Datei: "), 406, 576);
  Label1->resize(476, 20);
  Panel2 = Make<QWidget>(Panel1, "Panel2", 100, 200, 360, 160);
  BuildSearchPanel(Panel2);
  Panel2->hide();
  // A later sibling of Panel1, not its child, so it lies above the text where the two overlap.
  // Place and size are provisional: FormCreate sets both from the screen height.
  Panel3 = Make<QWidget>(ClientArea, "Panel3", 540, 16, 527, 527);
  Image1 = Make<Image>(Panel3, "Image1", 4, 4, 515, 515);
  // From here on come hidden children of the window itself, outside the layout. Image2, for
  // instance, receives the scaled picture in LoadPictureIntoGraphic.
  Image2 = Make<Image>(this, "Image2", 0, 0, 100, 100);
  Image2->hide();
  RichEdit2 = Make<RichEdit>(this, "RichEdit2", 0, 0, 400, 300);
  RichEdit2->hide();
  RichEdit4 = Make<RichEdit>(this, "RichEdit4", 0, 0, 400, 300);
  RichEdit4->SetPlainText(true);
  RichEdit4->hide();
  RichEdit7 = Make<RichEdit>(this, "RichEdit7", 0, 0, 400, 300);
  RichEdit7->SetPlainText(true);
  RichEdit7->hide();
  tedit_u::LoadEditorContent(Memo1, RichEdit4, RichEdit7);
  FindDialog1 = new platform::dialogs::FindDialog(platform::dialogs::FindKind::Find, this);
  FindDialog1->setObjectName(QStringLiteral("FindDialog1"));
  FindDialog1->OnFind = [this] { tedit_u::FindDialog1Find(RichEdit1, *FindDialog1); };
  ReplaceDialog1 = new platform::dialogs::FindDialog(platform::dialogs::FindKind::Replace, this);
  ReplaceDialog1->setObjectName(QStringLiteral("ReplaceDialog1"));
  ReplaceDialog1->OnFind = [this] { tedit_u::ReplaceDialog1Find(RichEdit1, *ReplaceDialog1); };
  ReplaceDialog1->OnReplace = [this] {
    tedit_u::ReplaceDialog1Replace(RichEdit1, *ReplaceDialog1);
  };
  // The menu and the events get the form as a whole, so they are set up after the controls and
  // both search dialogs exist.
  tedit_u::BuildEditorMenu(this);
  tedit_u::ConnectEditorEvents(this);
  tedit_u::LoadLibraryIndex(RichEdit3);
  RichEdit3->OnMouseDown = [this](QMouseEvent*) { RichEdit3MouseDown(); };
  // InstallGraphicWindow takes the drawing bitmap from this target, so it has to be set before
  // FormCreate runs.
  tedit_u::Targets.editor = Image1;
}

namespace tedit_u {

// Finds the factor from the side that limits the 1024 x 768 layout, then corrects it for the pixel
// density. For 1920 x 1080 at 96 pixels per inch the ratio is 0.5625, so the height decides: 1080
// / 768 = 1.406, times 110 / 96 gives about 1.61.
EditorScaling ComputeEditorScaling(int screenW, int screenH, int pixelsPerInch, int graphFontSize) {
  EditorScaling s;
  s.graphicBold = screenH <= 800;
  const double w = screenW > 0 ? screenW : 1024;
  const double ratio = screenH / w;
  // A ratio up to 0.625 (16:10 or wider) scales by height; a 1280 x 1024 screen has 0.8 and scales
  // by width, 1280 / 1024 = 1.25.
  s.factor = ratio <= 0.625 ? screenH / 768.0 : screenW / 1024.0;
  const int p = pixelsPerInch > 0 ? pixelsPerInch : 96;
  // A density of 120 is left uncorrected; 144 shrinks the factor by 110 / 144, about 0.76.
  if (p != 120) s.factor *= 110.0 / p;
  s.editorFontSize = p > 120 ? 10 : 12;
  s.graphFontSize = graphFontSize;
  // Points take more pixels on a denser screen, so the size is reduced in turn: 12 at 120 pixels
  // per inch gives 9.6, rounded to 10.
  if (p != 96) s.graphFontSize = RoundInt(96.0 * graphFontSize / p);
  return s;
}

// Height 1080 gives 723.6, so a side of 724 and a panel of 736. With the text at left 8 and 527
// wide, the panel starts at 395 + 8 = 403; a list top of 8 puts the dialogs at 16 + 736 + 40 =
// 792, before any clamping.
GraphicGeometry ComputeGraphicGeometry(int screenH, int richEdit1Left, int richEdit1Width,
                                       int richEdit3Top) {
  GraphicGeometry g;
  // H x 0.67 in whole hundredths, so that an exact half (750 gives 502.5) goes to the even
  // neighbour rather than to the side the binary form of 0.67 leans to.
  g.graphicSize = RoundInt(screenH * 67 / 100.0);
  // FormCreate puts the image at (4, 4), so the 12 extra pixels leave 4 at the left and top and 8
  // at the right and bottom.
  g.panelWidth = g.graphicSize + 3 * 4;
  g.panelHeight = g.graphicSize + 3 * 4;
  g.panelLeft = RoundInt(richEdit1Width * 3 / 4.0) + richEdit1Left;
  g.panelTop = 16;
  g.dialogLeft = g.panelLeft;
  g.dialogTop = g.panelTop + g.panelHeight + 5 * richEdit3Top;
  return g;
}

QString EditorFolderFor(const QString& currentDir) {
  // This is a substring test in any letter case, so "C:\Database" gives the root as well.
  if (platform::text::LowerCase(currentDir).contains(QStringLiteral("data")))
    return QStringLiteral("\\");
  return currentDir;
}

void SetEditorMargins(RichEdit* edit, int margin) {
  edit->SetPageTextMargins(margin, margin, margin, margin);
}

namespace {

// Reads Graphic.GraphFontSize and stores the scaled value back, so each call starts from the size
// the previous one left.
void ScaleEditorToScreen(TForm2* form) {
  const platform::screen::Metrics m = platform::screen::Get();
  const EditorScaling s =
      ComputeEditorScaling(m.width, m.height, m.pixelsPerInch, Graphic.GraphFontSize);
  Graphic.GraphicBold = s.graphicBold;
  platform::ScaleControls(form, s.factor);
  Editor.EditorFontSize = s.editorFontSize;
  for (QWidget* w : {static_cast<QWidget*>(form), static_cast<QWidget*>(form->RichEdit1)}) {
    QFont f = w->font();
    // A font set in pixels reports no positive point size, so it is converted: 24 pixels at 96 per
    // inch are 18 points, which the limit below brings down to 14.
    const double pt = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / m.pixelsPerInch;
    if (pt > 14) {
      f.setPointSize(14);
      w->setFont(f);
    }
  }
  Graphic.GraphFontSize = s.graphFontSize;
  // Keeps the starting size as the standard that GraphFontSizeMessage shows beside the current
  // one.
  Graphic.GraphFontSize0 = Graphic.GraphFontSize;
  QFont gf(QStringLiteral("Arial"));
  gf.setPointSize(Graphic.GraphFontSize +
                  (m.height >= Graphic.LargeScreenHeight ? Graphic.LargeFontBonus : 0));
  form->Image1->setFont(gf);
  platform::Maximise(form);
}

}  // namespace

}  // namespace tedit_u

// Second stage of the setup, after the constructor. The order counts: the geometry is computed
// from the positions of RichEdit1 and RichEdit3, so the controls must be scaled first, and
// InstallGraphicWindow copies sizes and font settings from Graphic, so these must be final before
// it is called.
void TForm2::FormCreate() {
  using namespace tedit_u;
  UseScriptEditor(RichEdit1);
  UseSystemDialogs();
  UseScriptDialogs();
  UseSystemRunHooks();
  SetColour(this, QPalette::Window, QColor(80, 100, 130));
  SetColour(Memo1, QPalette::Base, QColor(230, 250, 240));
  ScaleEditorToScreen(this);
  // On failure the rest is skipped: the graphic panel is not placed, the drawing layer gets no
  // bitmaps from here and the line-drawing font is not installed.
  if (!SetUpDataFolders()) return;
  // Comes before InstallLineDrawFont below, which registers the font from memory when this write
  // succeeded or found the file up to date.
  RefreshLineDrawFontFile();
  Graphic.JpegImage = platform::picture::Bitmap();

  const GraphicGeometry g = ComputeGraphicGeometry(platform::screen::Height(), RichEdit1->x(),
                                                   RichEdit1->width(), RichEdit3->y());
  Graphic.GraphicSize = g.graphicSize;
  Image1->resize(Graphic.GraphicSize, Graphic.GraphicSize);
  if (MirrorToMain && Targets.mirror)
    Targets.mirror->resize(Graphic.GraphicSize, Graphic.GraphicSize);
  Image1->move(4, 4);
  Panel3->setGeometry(g.panelLeft, g.panelTop, g.panelWidth, g.panelHeight);
  Editor.GraphicPanelLeft = Panel3->x();
  Editor.GraphicPanelTop = Panel3->y();
  // The first place of the script dialogs, kept on the screen (below the graphic panel it can
  // fall past the bottom of the screen).
  const QPoint dialog =
      ClampDialogPosition(QPoint(g.dialogLeft, g.dialogTop), platform::screen::Available());
  Editor.DialogLeft = dialog.x();
  Editor.DialogTop = dialog.y();
  // The graphic is square; InstallGraphicWindow hands both sides on to GraphicDraw.
  Graphic.GraphW = Graphic.GraphH = Graphic.GraphicSize;
  InstallGraphicWindow();

  // The attributes are read, changed in size only and written back, so the other defaults stay as
  // they were.
  platform::CharAttributes def = RichEdit1->DefAttributes();
  def.size = Editor.EditorFontSize;
  RichEdit1->SetDefAttributes(def);
  RichEdit1->SetSelFontSize(Editor.EditorFontSize);
  SetColour(RichEdit1, QPalette::Base, QToolTip::palette().color(QPalette::ToolTipBase));
  SetEditorMargins(RichEdit1, EditorMargin);
  // Taken after scaling, font size and margins, so that these values record the editor as it is
  // finally set up.
  Editor.EditorWidth = RichEdit1->width();
  Editor.EditorFont = RichEdit1->font();
  Editor.EditorDefAttributes = RichEdit1->DefAttributes();

  Editor.CurrentFolder = EditorFolderFor(platform::files::CurrentDir());

  SetColour(Panel1, QPalette::Window, QColor(80, 100, 130));
  SetColour(Panel2, QPalette::Window, QColor(160, 190, 160));
  SetColour(Panel3, QPalette::Window, QColor(0, 0, 0));
  // The graphic and the labels paint their own background (not transparent).
  for (QWidget* w : std::initializer_list<QWidget*>{Image1, Label1, Label2, Label6, Label7})
    w->setAutoFillBackground(true);
  InstallLineDrawFont();
}

namespace tedit_u {

// Returns the shared state to its default values. Pictures and Window thereby lose the bitmaps and
// hooks set by InstallGraphicWindow, which has to run again before the graphic can be used.
void ResetUnit() {
  ResetScriptState();
  StartEnv = {};
  Editor = {};
  EditorFile = {};
  Graphic = {};
  GraphicDraw = {};
  Pictures = {};
  Window = {};
}

}  // namespace tedit_u
