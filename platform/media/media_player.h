#pragma once
// One media player: opens a sound or video file, plays, pauses, positions in milliseconds and
// reports its native video size. Loading is asynchronous: after Open the length and the video
// size are 0 until the medium is loaded (OnLoaded follows). The states follow the classic player
// modes: a medium that is open but does not play is "stopped", whatever its position; Stop keeps
// the position (it is a pause that reports Stopped), and only Close releases the medium.
//
// Notifications run from the event loop, never inside a call of the caller, and never for a
// medium that was closed or replaced in the meantime, so a handler may Close or Open at will.

#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace platform::media {

enum class MediaState { NotOpen, Stopped, Playing, Paused };

// Text for messages and test output: "not open", "stopped", "playing", "paused".
QString StateName(MediaState state);

class MediaPlayer {
 public:
  virtual ~MediaPlayer() = default;

  // Starts loading a file; any open medium is closed first. False (and NotOpen, no
  // notification) when the file does not exist or the back end refuses it at once. Otherwise
  // loading ends in OnLoaded or OnFailed.
  virtual bool Open(const QString& path) = 0;
  // Plays from the current position. Called before OnLoaded, playing starts once loaded; the
  // state is Playing at once. Nothing happens when no medium is open.
  virtual void Play() = 0;
  // Playing -> Paused; otherwise nothing.
  virtual void Pause() = 0;
  // Playing or Paused -> Stopped, the position stays.
  virtual void Stop() = 0;
  // Releases the medium: NotOpen, length, position and video size 0.
  virtual void Close() = 0;

  virtual MediaState State() const = 0;
  // The file of the open medium ("" when none).
  virtual QString FileName() const = 0;
  // True between OnLoaded and Close / the next Open.
  virtual bool Loaded() const = 0;
  // Length in milliseconds, 0 until loaded.
  virtual qint64 Length() const = 0;
  virtual qint64 Position() const = 0;
  // Moves to `ms`, held within 0..Length(). Ignored until the medium is loaded.
  virtual void SetPosition(qint64 ms) = 0;
  // True when the loaded medium has a picture.
  virtual bool HasVideo() const = 0;
  // The picture's own size; an empty size for sound (and before loading).
  virtual QSize VideoSize() const = 0;
  // The widget that shows the picture. The player keeps it; callers lay it into a panel (it may
  // be reparented) and resize it. Created on first use.
  virtual QWidget* VideoWidget() = 0;

  // The medium is loaded: Length, HasVideo and VideoSize hold their values.
  std::function<void()> OnLoaded;
  // Playing reached the end: the state is Stopped.
  std::function<void()> OnEnded;
  // The medium could not be loaded or played: the player is NotOpen. The text says why.
  std::function<void(const QString&)> OnFailed;
};

class AudioInput;

// Where CreatePlayer and CreateAudioInput (and so CreateRecorder) get their media from while
// installed (tests install one that hands out fakes); without one they make the Qt Multimedia
// ones.
class MediaFactory {
 public:
  virtual ~MediaFactory() = default;
  virtual std::unique_ptr<MediaPlayer> MakePlayer() = 0;
  virtual std::unique_ptr<AudioInput> MakeAudioInput() = 0;
};
// Installs `factory` (nullptr: the Qt media again); returns the one installed before.
MediaFactory* InstallFactory(MediaFactory* factory);

// Makes a player: the installed factory's, or the Qt Multimedia one.
std::unique_ptr<MediaPlayer> CreatePlayer();
std::unique_ptr<MediaPlayer> MakeQtMediaPlayer();

}  // namespace platform::media
