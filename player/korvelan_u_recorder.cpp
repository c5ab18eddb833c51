// [V] outside chess shows: the player opens the sound recorder window.

#include "player/korvelan_u_recorder.h"

#include "platform/dialogs.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/zunsound1_u.h"

namespace korvelan_u {

void OpenSoundRecorder() {
  if (Page.ZoomFactor > 1.0) return;
  if (Show.SlideShowOn) {
    platform::dialogs::Get().Message(SlideShowRunningText);
    return;
  }
  if (Page.CommandPending || Page.AnimPending) return;
  Form30->ShowModal();
}

}  // namespace korvelan_u
