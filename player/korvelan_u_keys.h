#pragma once
// The keys of the player's main window: TForm1::FormKeyUp looks a released key up in the key
// table of player/korvelan_u_keys.cpp.

class TForm1;

namespace korvelan_u {

// Makes `form` see the key releases of all its controls before they do (FormKeyUp).
void InstallKeyPreview(TForm1* form);

}  // namespace korvelan_u
