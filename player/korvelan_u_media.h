#pragma once
// Media playback of the player: page sounds, the background sound and videos, the player
// panel Panel3 and the video panel Panel4.

#include <QRect>
#include <QString>

namespace korvelan_u {

// What the open medium is played for.
enum class MediaRoad { None, Sound, Video };

struct MediaPlaybackState {
  QString MediaFileName;  // what the media player holds ("" when closed)
  // The open medium's length in milliseconds and a tenth of it (Step and Back).
  qint64 MediaLength = 0, MediaStep = 0;
  // Background sound allowed (F5).
  bool BackSoundEnabled = true;
  // The player is enabled: a medium was opened by PlayMedia and not yet stopped by StopMedia.
  bool MediaEnabled = false;
  MediaRoad CurrentRoad = MediaRoad::None;
};
inline MediaPlaybackState Media;

void PlayMedia(const QString& name);
void StopMedia();
bool MediaPlaying();
bool IsMp3Name(const QString& name);
bool IsWmvName(const QString& name);
// The size and place of the video panel for a picture of w0 x h0 on a screen (may switch
// VideoSizeMode to 2).
QRect VideoPanelRect(int w0, int h0, int screenW, int screenH);

}  // namespace korvelan_u
