#pragma once
// Routines of concerns not built yet (exercises, chess, text pages) that the
// start-up, the show control and the page display call; player/korvelan_u_later.cpp holds them
// until those concerns fill them in.

namespace korvelan_u {

void InitAnswerFieldStyle();
void InitChessBoardData();
void ShowTextPage();
void ShowAskQuestion();
void HideTextPage();
void HideInfoText();
void SetupTextExercise();
void WriteTestProtocol();
void ResetChessPosition();
void SetChessLabelHints();

}  // namespace korvelan_u
