// Routines of concerns not built yet (exercises, text pages) that the start-up, the show control
// and the page display call. Until those concerns fill them in they do nothing, or the least the
// callers need.
#include "player/korvelan_u_later.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_show.h"

namespace korvelan_u {

void InitAnswerFieldStyle() {}

}  // namespace korvelan_u

namespace korvelan_u {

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
