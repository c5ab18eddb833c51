#pragma once
// Routines of concerns not built yet (exercises, text pages) that the
// start-up, the show control and the page display call; player/korvelan_u_later.cpp holds them
// until those concerns fill them in.

namespace korvelan_u {

void InitAnswerFieldStyle();
void ShowTextPage();
void ShowAskQuestion();
void HideTextPage();
void ShowInfoText();
void HideInfoText();
void SetupTextExercise();
void WriteTestProtocol();

}  // namespace korvelan_u
