// [V] of the toolbar: the player opens the sound recorder window.

#include "platform/dialogs.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/zunsound1_u.h"

using namespace korvelan_u;

void TForm1::Label7Click() {
  // In chess shows [V] sets the replay delay or saves the recorded moves instead.
  if (Show.ChessMode) return;
  if (Page.ZoomFactor > 1.0) return;
  if (Show.SlideShowOn) {
    platform::dialogs::Get().Message(SlideShowRunningText);
    return;
  }
  if (Page.CommandPending || Page.AnimPending) return;
  Form30->ShowModal();
}
