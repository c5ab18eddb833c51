#pragma once
// Routines of concerns not built yet (page commands) that the start-up, the show control and
// the page display call; player/korvelan_u_later.cpp holds them until those concerns fill them
// in.

namespace korvelan_u {

void RunPageCommand();
void RunPageScript();
void LoadSearchSection();

}  // namespace korvelan_u
