#include "platform/media/media_player.h"

namespace platform::media {

QString StateName(MediaState state) {
  switch (state) {
    case MediaState::NotOpen:
      return QStringLiteral("not open");
    case MediaState::Stopped:
      return QStringLiteral("stopped");
    case MediaState::Playing:
      return QStringLiteral("playing");
    case MediaState::Paused:
      return QStringLiteral("paused");
  }
  return QString();
}

}  // namespace platform::media
