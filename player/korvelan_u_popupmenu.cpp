// The popup menu PopupMenu1 of the main window (F3): the settings dialogs and switching the
// slide show on and off, with the topmost switch of the window.
#include "player/korvelan_u.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_slideshow.h"
#include "player/korvelan_u_window.h"

#include <QAction>
#include <QMenu>

namespace korvelan_u {
namespace {

bool Pending() { return Page.CommandPending || Page.AnimPending; }

// The entries in their order; a row without a text is a separator.
struct MenuRow {
  const char* objectName;
  const char* text;
  void (TForm1::*onClick)();
};

const MenuRow kMenuRows[] = {
    {"AlleParameter1", "Alle Parameter", &TForm1::AlleParameter1Click},
    {"Bildformat1", "Bildformat", &TForm1::Bildformat1Click},
    {"Blenden1", "Blenden", &TForm1::Blenden1Click},
    {"Geschwindigkeit1", "Geschwindigkeit", &TForm1::Geschwindigkeit1Click},
    {"N1", nullptr, nullptr},
    {"SlideshowEIN1", "Slideshow EIN", &TForm1::SlideshowEIN1Click},
    {"SlideshowAUS1", "Slideshow AUS", &TForm1::SlideshowAUS1Click},
    {"N2", nullptr, nullptr},
    {"Exit2", "Exit", &TForm1::Exit2Click},
};

}  // namespace
}  // namespace korvelan_u

using namespace korvelan_u;

void TForm1::BuildPopupMenu() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  for (const MenuRow& row : kMenuRows) {
    QAction* a =
        row.text ? PopupMenu1->addAction(QString::fromUtf8(row.text)) : PopupMenu1->addSeparator();
    a->setObjectName(QString::fromLatin1(row.objectName));
    if (row.onClick) connect(a, &QAction::triggered, this, row.onClick);
  }
}

void TForm1::AlleParameter1Click() {
  if (!Pending() && !Show.SlideShowOn) AskAllParameters();
}

void TForm1::Bildformat1Click() {
  if (!Pending() && !Show.SlideShowOn) AskImageFormat();
}

void TForm1::Blenden1Click() {
  if (!Pending() && !Show.SlideShowOn) AskTransition();
}

void TForm1::Geschwindigkeit1Click() {
  if (!Pending()) AskTransitionSpeed();
}

void TForm1::SlideshowEIN1Click() {
  if (Pending() || Show.SlideShowOn) return;
  Show.SlideShowOn = true;
  SetTopmost(false);
  ApplySlideShowState();
}

void TForm1::SlideshowAUS1Click() {
  SetTopmost(true);
  if (Pending() || !Show.SlideShowOn) return;
  Show.SlideShowOn = false;
  ApplySlideShowState();
}

void TForm1::Exit2Click() {}
