#pragma once
// The interpreter core's boxes shown with the system's dialogs (platform/dialogs).

namespace tedit_u {

// Routes the core's messages and input boxes (tedit_u_boxes.h) to platform::dialogs. The
// editor window's creation calls it.
void UseSystemDialogs();

}  // namespace tedit_u
