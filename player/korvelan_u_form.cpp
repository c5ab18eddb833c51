// The main window's components at the design size 1024 x 768 (ScaleMainForm fits them to the
// screen, the first activation lays out the start screen).
#include "player/korvelan_u.h"

#include "platform/form_helpers.h"
#include "player/korvelan_u_keys.h"
#include "player/korvelan_u_toolbar.h"
#include "player/korvelan_u_window.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>

// Builds the main window's controls in one constructor, with further groups left to the Build
// methods. Form1 is the global pointer through which the page, grading and info text routines
// reach these controls. The order of construction counts: BuildGradingControls uses Image1,
// Button2, Memo6 and RichEdit2, so these must exist by then, and the key and drag handling is
// installed last.
TForm1* Form1 = nullptr;

namespace {

using platform::Memo;
using platform::RichEdit;
using platform::form_helpers::Make;
using platform::picture::Image;

// A plain child widget does not paint its own background in Qt, so without the auto fill the
// window would show through the panel.
QWidget* MakePanel(QWidget* parent, const char* name, int l, int t, int w, int h) {
  QWidget* p = Make<QWidget>(parent, name, l, t, w, h);
  p->setAutoFillBackground(true);
  return p;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : platform::Form(QStringLiteral("Form1"), parent) {
  setWindowTitle(QStringLiteral("KORVELAN"));
  setAutoFillBackground(true);
  resize(1024, 768);
  // The controls are made with the screen's font, which they show in.
  korvelan_u::ScaleMainFormFont(this);
  BuildShowControls();
  BuildPageCommandControls();
  BuildPopupMenu();

  ScrollBox1 = Make<QScrollArea>(this, "ScrollBox1", 0, 0, 1024, 768);
  ScrollBox1->setFrameShape(QFrame::NoFrame);
  ScrollBox1->setAlignment(Qt::AlignCenter);
  // The page holds the keyboard focus during a show; a click keeps it there.
  ScrollBox1->setFocusPolicy(Qt::StrongFocus);
  Image1 = new Image();
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->resize(960, 720);
  // Image1 is made without a parent because setWidget puts it into the scroll area, which then
  // owns and deletes it.
  ScrollBox1->setWidget(Image1);
  // With a resizable widget the scroll area would override the sizes that the fitting routines
  // give Image1.
  ScrollBox1->setWidgetResizable(false);
  // The page area belongs to a running show; the start screen shows the window's colour.
  ScrollBox1->hide();
  Image2 = Make<Image>(this, "Image2", 0, 0, 960, 720);
  // A child made before its window is shown appears together with it unless it is hidden
  // explicitly, hence the many hide calls here.
  Image2->hide();

  Panel1 = MakePanel(this, "Panel1", 200, 700, 624, 34);
  // Positions count from the parent, so 4, 4 in Panel1 at 200, 700 is 204, 704 in the window.
  Button1 = Make<QPushButton>(Panel1, "Button1", 4, 4, 120, 26);
  Button1->setText(QStringLiteral("Start SHOW"));
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  Label11 = Make<QLabel>(Panel1, "Label11", 132, 8, 80, 18);
  Label1 = Make<QLabel>(Panel1, "Label1", 220, 8, 120, 18);
  Panel2 = MakePanel(this, "Panel2", 10, 10, 240, 90);
  Panel2->hide();
  Panel3 = MakePanel(this, "Panel3", 300, 10, 420, 60);
  Panel3->hide();
  Panel4 = MakePanel(this, "Panel4", 10, 600, 300, 40);
  Panel4->hide();
  Panel5 = MakePanel(this, "Panel5", 10, 650, 600, 30);
  Panel5->hide();
  BuildCaptionLabel();

  Panel6 = MakePanel(this, "Panel6", 10, 10, 140, 720);
  Panel6->hide();
  Label25 = Make<QLabel>(Panel6, "Label25", 10, 15, 120, 140);
  // Its click is connected in BuildGradingControls.
  Button2 = Make<QPushButton>(Panel6, "Button2", 20, 660, 100, 30);
  Button2->setText(QStringLiteral("Bewerten"));
  Memo6 = Make<Memo>(Panel6, "Memo6", 15, 170, 105, 400);

  Panel7 = MakePanel(this, "Panel7", 600, 10, 380, 380);
  Panel7->hide();
  Image5 = Make<Image>(Panel7, "Image5", 10, 10, 360, 360);
  Image5->OnMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
    Image5MouseDown(b, x, y);
  };

  RichEdit1 = Make<RichEdit>(this, "RichEdit1", 10, 100, 768, 500);
  RichEdit1->SetPlainText(true);
  RichEdit1->hide();
  RichEdit1->OnMouseDown = [this](QMouseEvent* e) {
    // buttons() is the set of buttons held down at the press, not just the one that caused it.
    RichEdit1MouseDown(e->buttons(), e->modifiers());
  };
  RichEdit1->OnKeyUp = [this](QKeyEvent*) { RichEdit1KeyUp(); };
  RichEdit2 = Make<RichEdit>(this, "RichEdit2", 40, 40, 944, 640);
  RichEdit2->hide();
  RichEdit7 = Make<RichEdit>(this, "RichEdit7", 40, 80, 200, 500);
  RichEdit7->setReadOnly(true);
  RichEdit7->hide();
  Memo1 = Make<Memo>(this, "Memo1", 10, 100, 820, 400);
  Memo1->hide();
  Memo7 = Make<Memo>(this, "Memo7", 10, 10, 560, 650);
  Memo7->setReadOnly(true);
  Memo7->hide();
  Memo9 = Make<Memo>(this, "Memo9", 0, 0, 300, 200);
  Memo9->hide();

  StringGrid1 = Make<QTableWidget>(this, "StringGrid1", 0, 0, 400, 400);
  StringGrid1->setRowCount(8);
  StringGrid1->setColumnCount(8);
  BuildEffectControls();
  BuildMediaControls();
  BuildChessControls();
  BuildTextPageControls();
  BuildExerciseControls();
  // This wraps the mouse handlers that Image1 and RichEdit2 have by now; a handler assigned later
  // without calling the earlier one would cut off the grading.
  BuildGradingControls();
  BuildMathPageControls();
  // The filter sits on the application, so it also covers controls made later.
  korvelan_u::InstallKeyPreview(this);
  korvelan_u::InstallPanelDrags(this);
}
