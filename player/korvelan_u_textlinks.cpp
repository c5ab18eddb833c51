// The text page's links: plot links in texts with "§", page links "<n>" of question shows and
// brace links "{name}" playing name.mp3 and showing name.jpg of the show folder; the side
// panel's linked picture and its places.
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_fitpicture.h"
#include "player/korvelan_u_mathpage.h"
#include "player/korvelan_u_media.h"
#include "player/korvelan_u_plot.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_startup.h"
#include "player/show/korvelan_u_plotmath.h"

#include <QEvent>

namespace korvelan_u {

namespace pic = platform::picture;
using platform::text::LowerCase;
using platform::text::Trim;

namespace {

// Keeps the side panel on the screen whenever it is resized or shown: a picture or script
// graphic larger than the box would otherwise run off the right edge at the panel's home.
class PanelOnScreen : public QObject {
 public:
  using QObject::QObject;
  // Moves are not watched, so the correction does not trigger itself again. Returning false lets
  // the panel handle the event as usual, and a parent without a size yet is skipped.
  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (ev->type() == QEvent::Resize || ev->type() == QEvent::Show) {
      auto* w = static_cast<QWidget*>(obj);
      const QWidget* parent = w->parentWidget();
      if (parent && parent->width() > 0 && parent->height() > 0) {
        const QPoint p = PanelPlaceOnScreen(w->pos(), w->size(), parent->size());
        if (p != w->pos()) w->move(p);
      }
    }
    return false;
  }
};

// Links count pages from 1 and PageIndex from 0, so <3> sets index 2. If the page change is
// refused, the old index returns and the jump flags stay untouched.
bool FollowPageLink(int n) {
  const ShowKind kind = Show.AskFilePresent ? ShowKind::Questions : ShowKind::Normal;
  if (!PageLinkAllowed(n, Show.PageCount, kind)) return false;
  const int previous = Show.PageIndex;
  Show.PageIndex = n - 1;
  if (!GoToPageChecked()) {
    Show.PageIndex = previous;
    return false;
  }
  Show.PageLinkJumped = Show.PageLinkFollowed = true;
  return true;
}

// Sound and picture are looked up independently, so either may be missing. RichEdit2MouseDown has
// already flipped SidePictureShown: one click plays and shows, the next stops the sound and hides
// the panel.
void BraceLink(const QString& inside) {
  const std::optional<BraceLinkFiles> names = BraceLinkFileNames(inside);
  if (!names) return;
  TForm1* f = Form1;
  const bool allowed = !Show.ExternalPlayer && !Show.SlideShowOn;
  if (const std::optional<QString> sound = FindInShowFolder(names->sound); sound && allowed) {
    Show.PageSoundOn = Show.SidePictureShown;
    StopMedia();
    if (Show.SidePictureShown) PlayMedia(platform::files::ExtractFileName(*sound));
  }
  if (const std::optional<QString> picture = FindInShowFolder(names->picture); picture && allowed) {
    if (Show.SidePictureShown)
      ShowLinkedPicture(*picture);
    else
      f->Panel7->hide();
  }
}

}  // namespace

// The form is the filter's parent and deletes it. Each call adds another filter, so one call per
// form is enough.
void InstallPanel7Guard(TForm1* form) { form->Panel7->installEventFilter(new PanelOnScreen(form)); }

// The panel returns to its recorded size because the previous picture may have changed it. It is
// hidden before loading, so an unreadable file leaves no old picture on view.
void ShowLinkedPicture(const QString& file) {
  TForm1* f = Form1;
  Page.LinkedPictureName = file;
  f->Panel7->resize(Startup.SidePanelWidth, Startup.SidePanelHeight);
  f->Panel7->hide();
  f->Image5->hide();
  f->Image5->SetAutoSize(true);
  f->Image5->SetStretch(false);
  if (!pic::LoadJpeg(file, Page.PageJpeg)) return;
  f->Image5->SetPicture(Page.PageJpeg);
  const QSize box(Startup.SidePanelWidth, Startup.SidePanelHeight);
  // Only a picture that does not suit the box is fitted; others keep the size that SetAutoSize
  // gives them.
  if (LinkedPictureNeedsFit({Page.PageJpeg.Width(), Page.PageJpeg.Height()}, box))
    FitImageToBox(f->Image5, box.width(), box.height());
  f->Image5->move(10, 10);
  f->Image5->show();
  // Leaves the 10-pixel border around the picture: 400 x 300 gives a panel of 420 x 320. The
  // resize also lets PanelOnScreen correct the place before the panel is shown.
  f->Panel7->resize(f->Image5->width() + 20, f->Image5->height() + 20);
  f->Panel7->raise();
  f->Panel7->show();
}

void CentrePanel7() {
  TForm1* f = Form1;
  f->Panel7->move(
      CentredPanelPlace(platform::screen::Width(), f->Panel7->width(), f->RichEdit2->y()));
}

// Needs LayOutSidePanel to have run, since the recorded place is (0, 0) until then.
void RestorePanel7() { Form1->Panel7->move(Startup.Panel7Left, Startup.Panel7Top); }

}  // namespace korvelan_u

using namespace korvelan_u;

// The flag flips on every click, even on a line without a link. A text containing "§" is treated
// as a plot text only, so page and brace links are not tried there.
void TForm1::RichEdit2MouseDown() {
  Show.SidePictureShown = !Show.SidePictureShown;
  const QString text = RichEdit2->Text();
  const QString line = Trim(RichEdit2->Line(RichEdit2->CaretLine()));
  if (text.contains(QChar(0xA7))) {
    if (const std::optional<QString> inside = AngleLinkInside(line)) {
      // Blanks and letter case are ignored, so " Fun" counts as well. Any other angle link asks
      // for the plot with "?" instead of its own text.
      const bool fun = LowerCase(Trim(*inside)).startsWith(QStringLiteral("fun"));
      ShowFunctionPlot(fun ? *inside : QStringLiteral("?"));
    }
    return;
  }
  Show.PageLinkJumped = false;
  if (Show.AskFilePresent) {
    if (const std::optional<int> n = PageLinkNumber(line)) {
      FollowPageLink(*n);
      // A page link ends the click here even when FollowPageLink refused it; brace links are not
      // tried on that line.
      return;
    }
  }
  if (const std::optional<QString> inside = BraceLinkInside(line)) BraceLink(*inside);
}
