#pragma once
// Info texts: the page's section of the show's info file "infotext.rtf" (held in RichEdit6),
// shown in RichEdit2 over the page. The section rule is player/show/korvelan_u_exercisetext.h's
// InfoSectionRange. The flags are the show's (Show.InfoTextShown, Show.InfoTextPresent).

namespace korvelan_u {

// Shows the section of page index + 1; a missing marker changes nothing.
void ShowInfoText();
// Takes the info text away again (only while RichEdit2 is shown); caption, exercise and side
// panel stay as they are.
void HideInfoText();

}  // namespace korvelan_u
