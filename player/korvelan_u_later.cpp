// Routines of concerns not built yet (exercises, page commands, text
// pages) that the start-up, the show control and the page display call. Until those concerns
// fill them in they do nothing, or the least the callers need.
#include "player/korvelan_u_later.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_show.h"

namespace korvelan_u {

void InitAnswerFieldStyle() {}

}  // namespace korvelan_u

namespace korvelan_u {

// Page commands and page scripts.
void RunPageCommand() {}
void RunPageScript() {}
void LoadSearchSection() {}

// Text pages, info texts and questions.
void ShowTextPage() {}
void ShowAskQuestion() {}
void HideTextPage() { Show.TextPageShown = false; }
void ShowInfoText() {}
void HideInfoText() { Show.InfoTextShown = false; }

// Exercises and the test protocol.
void SetupTextExercise() {}
void WriteTestProtocol() {}

}  // namespace korvelan_u

// The slide-show tick (turning pages, waiting for sounds) comes with the slide-show concern.
void TForm1::Timer1Timer() {}
