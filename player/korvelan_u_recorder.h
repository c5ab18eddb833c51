#pragma once
// [V] outside chess shows: the player opens the sound recorder window.

namespace korvelan_u {

// Nothing while the picture is zoomed or a page command or animation is busy; refused with the
// slide-show message while the slide show runs; else the recorder window opens modally.
void OpenSoundRecorder();

}  // namespace korvelan_u
