#pragma once
// The folder of text files shared by the player and the interpreter: first read from
// "averz.stm" at start, then updated by the player's text dialogs. The xy list files of the
// scripts (WXY, RXY) lie there.

#include <QString>

namespace tedit_u {

inline QString LastTextFolder;

}  // namespace tedit_u
