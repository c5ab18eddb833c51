// Routines of concerns not built yet (page commands) that the start-up, the show control and the
// page display call. Until those concerns fill them in they do nothing, or the least the callers
// need.
#include "player/korvelan_u_later.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_show.h"

namespace korvelan_u {

// Page commands and page scripts.
void RunPageCommand() {}
void RunPageScript() {}
void LoadSearchSection() {}

}  // namespace korvelan_u

// The slide-show tick (turning pages, waiting for sounds) comes with the slide-show concern.
void TForm1::Timer1Timer() {}
