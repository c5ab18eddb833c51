#include "platform/testing/fake_media.h"

#include "platform/files.h"

#include <QWidget>

#include <algorithm>

namespace platform::media {

// --- player ---

FakeMediaPlayer::~FakeMediaPlayer() {
  if (scope_) scope_->Forget(this);
}

void FakeMediaPlayer::Reset() {
  state_ = MediaState::NotOpen;
  file_.clear();
  loaded_ = false;
  length_ = 0;
  position_ = 0;
  videoSize_ = QSize();
}

bool FakeMediaPlayer::Open(const QString& path) {
  calls << QStringLiteral("open ") + path;
  Reset();
  if (refuseOpen || !files::FileExists(path)) return false;
  file_ = path;
  state_ = MediaState::Stopped;
  return true;
}

void FakeMediaPlayer::Play() {
  calls << QStringLiteral("play");
  if (state_ != MediaState::NotOpen) state_ = MediaState::Playing;
}

void FakeMediaPlayer::Pause() {
  calls << QStringLiteral("pause");
  if (state_ == MediaState::Playing) state_ = MediaState::Paused;
}

void FakeMediaPlayer::Stop() {
  calls << QStringLiteral("stop");
  if (state_ == MediaState::Playing || state_ == MediaState::Paused) state_ = MediaState::Stopped;
}

void FakeMediaPlayer::Close() {
  calls << QStringLiteral("close");
  Reset();
}

void FakeMediaPlayer::SetPosition(qint64 ms) {
  calls << QStringLiteral("position %1").arg(ms);
  SetPlayingPosition(ms);
}

void FakeMediaPlayer::SetPlayingPosition(qint64 ms) {
  if (loaded_) position_ = std::clamp<qint64>(ms, 0, length_);
}

QWidget* FakeMediaPlayer::VideoWidget() {
  calls << QStringLiteral("videoWidget");
  if (!video_) video_ = std::make_unique<QWidget>();
  return video_.get();
}

void FakeMediaPlayer::FireLoaded() {
  if (state_ == MediaState::NotOpen || loaded_) return;
  loaded_ = true;
  length_ = std::max<qint64>(length, 0);
  videoSize_ = videoSize.isEmpty() ? QSize() : videoSize;
  position_ = 0;
  if (OnLoaded) OnLoaded();
}

void FakeMediaPlayer::FireEnded() {
  if (!loaded_) return;
  position_ = length_;
  state_ = MediaState::Stopped;
  if (OnEnded) OnEnded();
}

void FakeMediaPlayer::FireFailed(const QString& why) {
  if (state_ == MediaState::NotOpen) return;
  Reset();
  if (OnFailed) OnFailed(why);
}

// --- recorder ---

FakeAudioRecorder::~FakeAudioRecorder() {
  if (scope_) scope_->Forget(this);
}

bool FakeAudioRecorder::Start(const WavFormat& wanted) {
  calls << QStringLiteral("start");
  recording_ = false;
  started_ = false;
  samples_.clear();
  error_.clear();
  if (!startError.isEmpty()) {
    error_ = startError;
    return false;
  }
  if (!IsWritableWavFormat(wanted)) {
    error_ = QStringLiteral("Aufnahmeformat nicht möglich.");
    return false;
  }
  format_ = wanted;
  recording_ = true;
  started_ = true;
  return true;
}

void FakeAudioRecorder::Feed(const QByteArray& bytes) {
  if (recording_) samples_.append(bytes);
}

void FakeAudioRecorder::Stop() {
  calls << QStringLiteral("stop");
  recording_ = false;
}

bool FakeAudioRecorder::Save(const QString& path) {
  calls << QStringLiteral("save ") + path;
  recording_ = false;
  if (!started_) return false;
  const QByteArray wav = MakeWav(format_, samples_);
  return !wav.isEmpty() && files::WriteBytesAtomic(path, wav);
}

void FakeAudioRecorder::Close() {
  calls << QStringLiteral("close");
  recording_ = false;
  started_ = false;
  samples_.clear();
}

// --- scope: the factory CreatePlayer and CreateRecorder ask while it lives ---

FakeMediaScope::FakeMediaScope() : previous_(InstallFactory(this)) {}

FakeMediaScope::~FakeMediaScope() {
  for (FakeMediaPlayer* p : players_) p->scope_ = nullptr;
  for (FakeAudioRecorder* r : recorders_) r->scope_ = nullptr;
  InstallFactory(previous_);
}

std::unique_ptr<MediaPlayer> FakeMediaScope::MakePlayer() {
  auto p = std::make_unique<FakeMediaPlayer>();
  p->scope_ = this;
  players_.push_back(p.get());
  return p;
}

std::unique_ptr<AudioRecorder> FakeMediaScope::MakeRecorder() {
  auto r = std::make_unique<FakeAudioRecorder>();
  r->scope_ = this;
  recorders_.push_back(r.get());
  return r;
}

void FakeMediaScope::Forget(FakeMediaPlayer* p) {
  players_.erase(std::remove(players_.begin(), players_.end(), p), players_.end());
}

void FakeMediaScope::Forget(FakeAudioRecorder* r) {
  recorders_.erase(std::remove(recorders_.begin(), recorders_.end(), r), recorders_.end());
}

}  // namespace platform::media
