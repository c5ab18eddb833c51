// Routines of concerns not built yet (exercises, chess, media, transitions, page commands, text
// pages) that the start-up, the show control and the page display call. Until those concerns
// fill them in they do nothing, or the least the callers need.
#include "player/korvelan_u.h"

namespace korvelan_u {

void InitAnswerFieldStyle() {}

void InitChessBoardData() {}

}  // namespace korvelan_u

// Media playback: one player for the background sound, page sounds and videos. Until the media
// concern lands, the player only remembers which file it holds.
namespace korvelan_u {

void PlayMedia(const QString& name) { MediaFileName = name; }
void StopMedia() { MediaFileName.clear(); }
bool MediaPlaying() { return !MediaFileName.isEmpty(); }
bool IsMp3Name(const QString& name) {
  PageSoundOn = name.contains(QStringLiteral(".mp3"));
  return PageSoundOn;
}
bool IsWmvName(const QString& name) {
  PageVideoOn = name.contains(QStringLiteral(".wmv"));
  return PageVideoOn;
}

// Page transitions: until they land every effect is a plain cut (the page display copies the
// new picture into Image1 after the effect).
void WipeLeftToRight(ShowImage*, ShowImage*, int) {}
void WipeRightToLeft(ShowImage*, ShowImage*, int) {}
void WipeHorizontalAlternate() {}
void WipeBottomToTop(ShowImage*, ShowImage*, int) {}
void WipeTopToBottom(ShowImage*, ShowImage*, int) {}
void WipeVerticalAlternate() {}
void FadeOutImage(ShowImage*, int) {}
void FadeInImage(ShowImage*, ShowImage*, int, int, int) {}
void CrossFade(int, int, int) {}

// Page commands and page scripts.
void RunPageCommand() {}
void RunPageScript() {}
void LoadSearchSection() {}

// Text pages, info texts and questions.
void ShowTextPage() {}
void ShowAskQuestion() {}
void HideTextPage() { TextPageShown = false; }
void HideInfoText() { InfoTextShown = false; }

// Exercises and the test protocol.
void SetupTextExercise() {}
void WriteTestProtocol() {}

// Chess board.
void ResetChessPosition() {}
void SetChessLabelHints() {}

}  // namespace korvelan_u

// The slide-show tick (turning pages, waiting for sounds) comes with the slide-show concern.
void TForm1::Timer1Timer() {}
