#pragma once
// Stand-ins for tests: a media player and a sound input that record every call and let the test
// play the part of the back end (loading, progress, end, failure; the samples a device
// delivers). While a FakeMediaScope lives, CreatePlayer and CreateAudioInput make these (so a
// recorder from CreateRecorder records from a fake input), and the scope lists them.

#include "platform/media/audio_input.h"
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

// The sound input's stand-in: delivers the bytes the test feeds, in the wanted format or in a
// device format of the test's choosing.
class FakeAudioInput : public AudioInput {
 public:
  FakeAudioInput() = default;
  ~FakeAudioInput() override;
  FakeAudioInput(const FakeAudioInput&) = delete;
  FakeAudioInput& operator=(const FakeAudioInput&) = delete;

  // How the device behaves; a scope gives each new input its `nextInput`.
  struct Device {
    // Start fails with this text when set ("" = the device works).
    QString startError;
    // The format the device delivers whatever is wanted; bitsPerSample 0 = the wanted one.
    WavFormat ownFormat{0, 0, 0, false};
  };
  Device device;

  // One entry per call: "start <rate> <channels> <bits>" (with " float" for float samples) and
  // "stop".
  QStringList calls;

  // The device's side: bytes delivered while running (ignored otherwise), and a breakdown.
  void Feed(const QByteArray& bytes);
  void Fail(const QString& why);

  bool Start(const WavFormat& wanted, WavFormat& delivered, QString& error) override;
  QByteArray Take() override;
  void Stop() override;
  bool Running() const override { return running_; }

 private:
  friend class FakeMediaScope;
  FakeMediaScope* scope_ = nullptr;
  bool running_ = false;
  QByteArray pending_;
};

// Makes CreatePlayer and CreateAudioInput (so CreateRecorder too) hand out fakes for its
// lifetime; nests.
class FakeMediaScope : public MediaFactory {
 public:
  FakeMediaScope();
  ~FakeMediaScope() override;
  FakeMediaScope(const FakeMediaScope&) = delete;
  FakeMediaScope& operator=(const FakeMediaScope&) = delete;

  // The fakes made under this scope that still exist, oldest first.
  const std::vector<FakeMediaPlayer*>& players() const { return players_; }
  const std::vector<FakeAudioInput*>& inputs() const { return inputs_; }
  // The newest of each, or nullptr.
  FakeMediaPlayer* player() const { return players_.empty() ? nullptr : players_.back(); }
  FakeAudioInput* input() const { return inputs_.empty() ? nullptr : inputs_.back(); }

  // The device that inputs made from now on behave as.
  FakeAudioInput::Device nextInput;

  // Used by CreatePlayer and CreateAudioInput.
  std::unique_ptr<MediaPlayer> MakePlayer() override;
  std::unique_ptr<AudioInput> MakeAudioInput() override;
  void Forget(FakeMediaPlayer* p);
  void Forget(FakeAudioInput* r);

 private:
  MediaFactory* previous_;
  std::vector<FakeMediaPlayer*> players_;
  std::vector<FakeAudioInput*> inputs_;
};

}  // namespace platform::media
