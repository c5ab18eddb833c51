// Info texts: the page's section of "infotext.rtf" over the page.
#include "player/korvelan_u_infotext.h"

#include "player/korvelan_u.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_textpage.h"
#include "player/show/korvelan_u_exercisetext.h"

namespace korvelan_u {

using platform::RichEdit;

// Copies the page's section with its formatting from RichEdit6 into RichEdit2, shows it over the
// page and later clears it away, with Show.InfoTextShown set in between.
void ShowInfoText() {
  RichEdit* info = Form1->RichEdit6;
  const std::optional<TextRange> range = InfoSectionRange(info->Text(), Show.PageIndex);
  if (!range) return;
  Show.InfoTextShown = true;
  ShowBlankTextBackground();
  info->Select(range->start, range->length);
  const QTextDocumentFragment section = info->SelectionFragment();
  info->SetSelStart(0);
  RichEdit* box = Form1->RichEdit2;
  box->SetPlainText(false);
  PlaceTextOverImage(20, 40, 40, 80);
  box->SetReadOnly(false);
  // An empty section still opens the box, just without text.
  if (range->length > 0) box->InsertFragment(section);
  box->SetSelStart(0);
  box->SetReadOnly(true);
  box->raise();
  box->show();
  // Raised after the box, so that the panel stays on top of it.
  Form1->Panel1->raise();
}

void HideInfoText() {
  RichEdit* box = Form1->RichEdit2;
  // Returning here leaves the page image untouched when no box is shown.
  if (box->isHidden()) return;
  Show.InfoTextShown = false;
  RestorePageImage();
  box->Clear();
  box->lower();
  box->hide();
}

}  // namespace korvelan_u
