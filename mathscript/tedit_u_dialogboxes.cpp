/*
 * Fills the two callbacks in Boxes with lambdas that fetch platform::dialogs::Get() at each call
 * instead of keeping the object.
 */
#include "mathscript/tedit_u_dialogboxes.h"

#include "mathscript/core/tedit_u_boxes.h"
#include "platform/dialogs.h"

namespace tedit_u {

void UseSystemDialogs() {
  Boxes.Message = [](const QString& text) { platform::dialogs::Get().Message(text); };
  Boxes.Input = [](const QString& title, const QString& prompt, const QString& def) {
    return platform::dialogs::Get().Input(title, prompt, def);
  };
}

}  // namespace tedit_u
