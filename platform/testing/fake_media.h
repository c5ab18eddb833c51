#pragma once
// Stand-ins for tests: a media player and a recorder that record every call and let the test
// play the part of the back end (loading, progress, end, failure). While a FakeMediaScope
// lives, CreatePlayer and CreateRecorder make these, and the scope lists them.

#include "platform/media/audio_recorder.h"
#include "platform/media/media_player.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace platform::media {

class FakeMediaScope;

class FakeMediaPlayer : public MediaPlayer {
 public:
  FakeMediaPlayer() = default;
  ~FakeMediaPlayer() override;
  FakeMediaPlayer(const FakeMediaPlayer&) = delete;
  FakeMediaPlayer& operator=(const FakeMediaPlayer&) = delete;

  // One entry per call: "open <path>", "play", "pause", "stop", "close", "position <ms>",
  // "videoWidget". Refused calls are recorded too.
  QStringList calls;

  // What the medium reports once the test fires FireLoaded.
  qint64 length = 0;
  QSize videoSize;  // empty: a medium without picture
  // Open answers false for existing files too (a medium the back end refuses at once).
  bool refuseOpen = false;

  // The back end's side.
  void FireLoaded();                    // Loaded with `length` and `videoSize`, then OnLoaded
  void FireEnded();                     // position := length, Stopped, then OnEnded
  void FireFailed(const QString& why);  // NotOpen, then OnFailed
  void SetPlayingPosition(qint64 ms);   // progress while playing; not recorded

  bool Open(const QString& path) override;
  void Play() override;
  void Pause() override;
  void Stop() override;
  void Close() override;

  MediaState State() const override { return state_; }
  QString FileName() const override { return file_; }
  bool Loaded() const override { return loaded_; }
  qint64 Length() const override { return loaded_ ? length_ : 0; }
  qint64 Position() const override { return position_; }
  void SetPosition(qint64 ms) override;
  bool HasVideo() const override { return loaded_ && !videoSize_.isEmpty(); }
  QSize VideoSize() const override { return loaded_ ? videoSize_ : QSize(); }
  QWidget* VideoWidget() override;

 private:
  friend class FakeMediaScope;
  void Reset();

  FakeMediaScope* scope_ = nullptr;
  MediaState state_ = MediaState::NotOpen;
  QString file_;
  bool loaded_ = false;
  qint64 length_ = 0;
  qint64 position_ = 0;
  QSize videoSize_;
  std::unique_ptr<QWidget> video_;
};

class FakeAudioRecorder : public AudioRecorder {
 public:
  FakeAudioRecorder() = default;
  ~FakeAudioRecorder() override;
  FakeAudioRecorder(const FakeAudioRecorder&) = delete;
  FakeAudioRecorder& operator=(const FakeAudioRecorder&) = delete;

  // One entry per call: "start", "stop", "save <path>", "close".
  QStringList calls;
  // When set, Start fails with this text (as with no input device).
  QString startError;

  // The input's side: bytes as the device would deliver them while recording.
  void Feed(const QByteArray& bytes);

  bool Start(const WavFormat& wanted) override;
  void Stop() override;
  bool Save(const QString& path) override;
  void Close() override;

  bool Recording() const override { return recording_; }
  qint64 RecordedMs() const override { return WavDurationMs(format_, samples_.size()); }
  WavFormat Format() const override { return format_; }
  QString ErrorText() const override { return error_; }

 private:
  friend class FakeMediaScope;
  FakeMediaScope* scope_ = nullptr;
  bool recording_ = false;
  bool started_ = false;
  WavFormat format_ = kVoiceFormat;
  QByteArray samples_;
  QString error_;
};

// Makes CreatePlayer and CreateRecorder hand out fakes for its lifetime; nests.
class FakeMediaScope : public MediaFactory {
 public:
  FakeMediaScope();
  ~FakeMediaScope() override;
  FakeMediaScope(const FakeMediaScope&) = delete;
  FakeMediaScope& operator=(const FakeMediaScope&) = delete;

  // The fakes made under this scope that still exist, oldest first.
  const std::vector<FakeMediaPlayer*>& players() const { return players_; }
  const std::vector<FakeAudioRecorder*>& recorders() const { return recorders_; }
  // The newest of each, or nullptr.
  FakeMediaPlayer* player() const { return players_.empty() ? nullptr : players_.back(); }
  FakeAudioRecorder* recorder() const { return recorders_.empty() ? nullptr : recorders_.back(); }

  // Used by CreatePlayer and CreateRecorder.
  std::unique_ptr<MediaPlayer> MakePlayer() override;
  std::unique_ptr<AudioRecorder> MakeRecorder() override;
  void Forget(FakeMediaPlayer* p);
  void Forget(FakeAudioRecorder* r);

 private:
  MediaFactory* previous_;
  std::vector<FakeMediaPlayer*> players_;
  std::vector<FakeAudioRecorder*> recorders_;
};

}  // namespace platform::media
