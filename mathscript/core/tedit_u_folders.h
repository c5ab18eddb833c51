#pragma once
// The start-up folders, shared by the editor window, the player and the interpreter: the
// temporary and show folders found at start and the folder of text files, first read from
// "averz.stm" at start, then updated by the player's text dialogs. The xy list files of the
// scripts (WXY, RXY) lie in LastTextFolder.

#include <QString>

namespace tedit_u {

struct StartEnvState {
  QString TempFolder;      // the temporary folder without a final separator, or ""
  QString StartFolder;     // the show folder, then the current folder at the editor's creation
  QString LastTextFolder;  // the folder of text files, first from "averz.stm"
};
inline StartEnvState StartEnv;

}  // namespace tedit_u
