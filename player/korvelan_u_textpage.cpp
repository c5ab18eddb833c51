// Text pages: the page's own text over its picture, the blank text background, and the text
// tools shared by text pages, exercises and math pages.
#include "player/korvelan_u_textpage.h"

#include "platform/dialogs.h"
#include "platform/screen.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_chess.h"
#include "player/korvelan_u_exercise.h"
#include "player/korvelan_u_fitpicture.h"
#include "player/korvelan_u_infotext.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_startup.h"
#include "player/show/korvelan_u_exercisetext.h"

#include <QLabel>

namespace korvelan_u {

using platform::RichEdit;

namespace {

// Screen updates of a box are held back while it is changed piece by piece.
class UpdatesHeld {
 public:
  explicit UpdatesHeld(QWidget* w) : w_(w), was_(w->updatesEnabled()) {
    w_->setUpdatesEnabled(false);
  }
  ~UpdatesHeld() { w_->setUpdatesEnabled(was_); }
  UpdatesHeld(const UpdatesHeld&) = delete;
  UpdatesHeld& operator=(const UpdatesHeld&) = delete;

 private:
  QWidget* w_;
  bool was_;
};

void SlideShowWaits() {
  if (Show.SlideShowOn) Form1->Timer1->SetEnabled(false);
}

void SlideShowGoesOn() {
  if (Show.SlideShowOn) Form1->Timer1->SetEnabled(true);
}

// Loads a text of the show folder into RichEdit2 over the blank background.
void ShowPageTextFile(const QString& path, bool plain) {
  Form1->Panel5->hide();
  ShowBlankTextBackground();
  RichEdit* box = Form1->RichEdit2;
  box->SetPlainText(plain);
  PlaceTextOverImage(0, 0, 0, 0);
  if (plain) {
    box->SetFontName(QStringLiteral("Arial"));
    box->SetFontSize(14);
    box->SetFontColor(Qt::black);
    box->SetFontStyle({});
  }
  box->LoadFromFile(path);
}

}  // namespace

void ShowBlankTextBackground() {
  SlideShowWaits();
  const TierLayout tier = ComputeTierLayout(platform::screen::Width(), platform::screen::Height());
  BlankPageImage(Form1->Image1, Qt::black, tier.blankPage.width(), tier.blankPage.height());
  RichEdit* box = Form1->RichEdit2;
  box->Clear();
  box->SetPageTextMargins(-RichEditMargin, -RichEditMargin, -RichEditMargin, -RichEditMargin);
  box->SetPageTextMargins(RichEditMargin, RichEditMargin, RichEditMargin, RichEditMargin);
  box->raise();
  box->show();
  Form1->Panel1->raise();
}

void PlaceTextOverImage(int inset, int insetTop, int lessWidth, int lessHeight) {
  const QWidget* image = Form1->Image1;
  const QPoint at = image->mapTo(Form1, QPoint(0, 0));
  Form1->RichEdit2->setGeometry(at.x() + inset, at.y() + insetTop, image->width() - lessWidth,
                                image->height() - lessHeight);
}

void RestorePageImage() {
  SlideShowGoesOn();
  platform::picture::Image* img1 = Form1->Image1;
  const platform::picture::Image* img2 = Form1->Image2;
  img1->SetAutoSize(img2->AutoSize());
  img1->SetStretch(img2->Stretch());
  img1->resize(img2->size());
  img1->SetPicture(img2->Picture());
  const platform::screen::Metrics m = platform::screen::Get();
  img1->move((m.width - img1->width()) / 2, (m.height - img1->height()) / 2);
}

void ShowTextPage() {
  if (!Page.PageTxtName.isEmpty()) {
    if (const auto path = FindInShowFolder(Page.PageTxtName)) {
      ShowPageTextFile(*path, true);
      return;
    }
  }
  if (Page.PageRtfName.isEmpty()) return;
  if (const auto path = FindInShowFolder(Page.PageRtfName)) ShowPageTextFile(*path, false);
}

void HideTextPage() {
  RichEdit* box = Form1->RichEdit2;
  if (box->isHidden()) return;
  RestorePageImage();
  box->Clear();
  box->lower();
  box->hide();
  Form1->Panel1->raise();
  ShowCaptionOverlay(Page.PageFileName, Show.PageParams.value(Show.PageIndex));
  EndTextExercise();
  Show.SidePictureShown = false;
  // A hidden text page takes no keys: F1 .. F11 are the window's again.
  Page.MathPageKeysActive = false;
  Form1->Panel7->hide();
  Form1->Panel7->lower();
}

void ChangeRichTextSize(RichEdit* edit, int delta) {
  if (delta == 0) return;
  edit->ChangeAllFontSizes(delta);
}

void SetCaretScrollTop(RichEdit* edit, int column, int line) {
  const int count = edit->LinesCount();
  const int l = std::clamp(line, 1, std::max(1, count));
  const int start = count > 0 ? std::max(0, edit->LineStart(l - 1)) : 0;
  edit->SetSelStart(start + std::max(0, column - 1));
  edit->ScrollToTop();
}

void CopyRichText(RichEdit* source, RichEdit* target) { target->AssignFrom(*source); }

void ReplaceAllText(RichEdit* edit, const QString& oldText, const QString& newText) {
  const QList<int> hits = FindAllOccurrences(edit->Text(), oldText);
  if (hits.isEmpty()) return;
  UpdatesHeld held(edit);
  // From the last hit back, so the positions of the earlier ones stay where they were found.
  for (auto it = hits.crbegin(); it != hits.crend(); ++it) {
    edit->Select(*it, static_cast<int>(oldText.size()));
    edit->SetSelText(newText);
  }
}

void RemoveEmptyRichLines(RichEdit* edit) {
  for (int i = edit->LinesCount() - 1; i >= 0; --i) {
    const QString line = edit->Line(i);
    const QString trimmed = platform::text::Trim(line);
    if (trimmed.isEmpty())
      edit->DeleteLine(i);
    else if (trimmed != line)
      edit->SetLine(i, trimmed);
  }
}

}  // namespace korvelan_u

using namespace korvelan_u;

namespace {

// [T] outside the chess cases: the page text (with its exercise) and the info text on or off.
void TextPageToggle(TForm1& f) {
  // With a page script or an exercise on this page, [T] only takes the side panel away and back.
  // (Whether the run built an exercise on any page before does not matter here.)
  if (Show.AutoRunPageScript || Show.ExerciseActive) {
    if (!f.Panel7->isHidden()) {
      TextPage.SidePanelPage = Show.PageIndex;
      f.Panel7->hide();
    } else if (TextPage.SidePanelPage == Show.PageIndex) {
      f.Panel7->raise();
      f.Panel7->show();
    }
    return;
  }
  auto& dlg = platform::dialogs::Get();
  if (Show.SlideShowOn) {
    dlg.Message(SlideShowRunningText);
    return;
  }
  if (!Show.NormalMode) {
    dlg.Message(LockedText);
    return;
  }
  if (Page.CommandPending || Page.AnimPending || Page.ExternalDocOpen || Page.NoPicturePage) return;
  Show.TextPageShown = !Show.TextPageShown;
  if (Show.TextPageShown) {
    ShowTextPage();
    SetupTextExercise();
  } else {
    HideTextPage();
  }
  Show.InfoTextShown = !Show.InfoTextShown;
  if (Show.InfoTextPresent) {
    if (Show.InfoTextShown)
      ShowInfoText();
    else
      HideInfoText();
  }
  if (Page.ZoomFactor > 1) ShowPage();
  if (Show.ChessMoveFileLoaded && !Show.ChessRecordMode) ResetChessPosition();
}

}  // namespace

void TForm1::Label12Click() {
  if (!Show.ShowActive || Chess.ChessTextLocked) return;
  if (Show.ChessMode && !Show.ChessModesSwitchable && Show.ChessGameStarted) {
    platform::dialogs::Get().Message(
        QStringLiteral("Zum Inhaltsverzeichnis mit [G] auf Seite 2 springen !"));
    return;
  }
  // In record mode the board stays as it is under the text.
  const bool keepBoard = Show.ChessMode && Show.ChessRecordMode;
  if (keepBoard) Image2->SetPicture(Image1->Picture());
  TextPageToggle(*this);
  if (keepBoard) Image1->SetPicture(Image2->Picture());
}

void TForm1::BuildTextPageControls() {
  Label12 = MakeToolLabel("Label12", "[T]", &TForm1::Label12Click);
  Label12->setToolTip(QStringLiteral("Text ein/aus"));
}
