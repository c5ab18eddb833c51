/*
 * Chooses where new players and inputs come from: the installed factory or, without one, Qt
 * Multimedia. The choice is made at creation, so a later install does not change existing objects.
 */
#include "platform/media/media_player.h"

#include "platform/media/audio_recorder.h"

namespace platform::media {

namespace {
// Not owned: the installer keeps the factory alive until it is replaced.
MediaFactory* g_factory = nullptr;
}  // namespace

MediaFactory* InstallFactory(MediaFactory* factory) {
  MediaFactory* previous = g_factory;
  g_factory = factory;
  return previous;
}

std::unique_ptr<MediaPlayer> CreatePlayer() {
  return g_factory ? g_factory->MakePlayer() : MakeQtMediaPlayer();
}

std::unique_ptr<AudioInput> CreateAudioInput() {
  return g_factory ? g_factory->MakeAudioInput() : MakeQtAudioInput();
}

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
  // Reached only by a value outside the enumeration.
  return QString();
}

}  // namespace platform::media
