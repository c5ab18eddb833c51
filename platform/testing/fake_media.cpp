/*
 * Simulates a player and a sound input purely as state: the code under test makes calls, which are
 * logged, and the test fires the back end's events. Opening checks only that the file exists;
 * length, picture size and position stay empty until the test reports the medium as loaded. The
 * scope installs itself as the factory and keeps plain pointers to fakes owned by their callers.
 * Fake and scope therefore unlink from each other on destruction, whichever goes first.
 */
#include "platform/testing/fake_media.h"

#include "platform/files.h"

#include <QWidget>

#include <algorithm>

namespace platform::media {

// --- player ---

FakeMediaPlayer::~FakeMediaPlayer() {
  if (scope_) scope_->Forget(this);
}

// Clears only what belongs to the open medium. The test's settings (length, videoSize, refuseOpen)
// and the call log survive, so they also apply to the next Open.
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
  // Resetting before the checks means a refused Open still closes the previous medium and leaves
  // NotOpen.
  Reset();
  if (refuseOpen || !files::FileExists(path)) return false;
  file_ = path;
  state_ = MediaState::Stopped;
  return true;
}

void FakeMediaPlayer::Play() {
  calls << QStringLiteral("play");
  // Playing is accepted before the medium has loaded; FireLoaded later leaves that state as it is.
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
  // With a length of 5000, 7000 becomes 5000 and -1 becomes 0. Before loading, the position stays
  // 0.
  if (loaded_) position_ = std::clamp<qint64>(ms, 0, length_);
}

QWidget* FakeMediaPlayer::VideoWidget() {
  calls << QStringLiteral("videoWidget");
  // Made on first request and kept across Open and Close, so the pointer holds until the player is
  // destroyed.
  if (!video_) video_ = std::make_unique<QWidget>();
  return video_.get();
}

void FakeMediaPlayer::FireLoaded() {
  // Loading is reported once per Open; a repeated call does nothing.
  if (state_ == MediaState::NotOpen || loaded_) return;
  loaded_ = true;
  // A negative length would give the clamp in SetPlayingPosition an upper bound below its lower
  // one.
  length_ = std::max<qint64>(length, 0);
  videoSize_ = videoSize.isEmpty() ? QSize() : videoSize;
  position_ = 0;
  // The handler runs last, so it sees the loaded state complete.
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

// --- sound input ---

FakeAudioInput::~FakeAudioInput() {
  if (scope_) scope_->Forget(this);
}

bool FakeAudioInput::Start(const WavFormat& wanted, WavFormat& delivered, QString& error) {
  // Set before the error check, so delivered is filled in even when Start fails.
  delivered = device.ownFormat.bitsPerSample == 0 ? wanted : device.ownFormat;
  calls << QStringLiteral("start %1 %2 %3%4")
               .arg(wanted.sampleRate)
               .arg(wanted.channels)
               .arg(wanted.bitsPerSample)
               .arg(wanted.floatSamples ? QStringLiteral(" float") : QString());
  // A new start drops bytes not yet taken, even if it then fails.
  running_ = false;
  pending_.clear();
  if (!device.startError.isEmpty()) {
    error = device.startError;
    return false;
  }
  running_ = true;
  return true;
}

void FakeAudioInput::Feed(const QByteArray& bytes) {
  if (!running_) return;
  // Bytes pile up until Take: feeding 4 and then 6 without a Take between them yields 10 at once.
  pending_.append(bytes);
  if (OnData) OnData();
}

void FakeAudioInput::Fail(const QString& why) {
  if (!running_) return;
  running_ = false;
  // Untaken bytes are gone before OnFailed runs, so a Take in the handler returns nothing.
  pending_.clear();
  if (OnFailed) OnFailed(why);
}

QByteArray FakeAudioInput::Take() {
  QByteArray bytes;
  bytes.swap(pending_);
  return bytes;
}

void FakeAudioInput::Stop() {
  calls << QStringLiteral("stop");
  running_ = false;
  pending_.clear();
}

// --- scope: the factory CreatePlayer and CreateAudioInput ask while it lives ---

FakeMediaScope::FakeMediaScope() : previous_(InstallFactory(this)) {}

FakeMediaScope::~FakeMediaScope() {
  // Fakes may outlive the scope; without this their destructors would call Forget on a destroyed
  // object.
  for (FakeMediaPlayer* p : players_) p->scope_ = nullptr;
  for (FakeAudioInput* r : inputs_) r->scope_ = nullptr;
  InstallFactory(previous_);
}

std::unique_ptr<MediaPlayer> FakeMediaScope::MakePlayer() {
  auto p = std::make_unique<FakeMediaPlayer>();
  p->scope_ = this;
  players_.push_back(p.get());
  return p;
}

std::unique_ptr<AudioInput> FakeMediaScope::MakeAudioInput() {
  auto r = std::make_unique<FakeAudioInput>();
  r->scope_ = this;
  // The device is copied, so later changes to nextInput affect only inputs made afterwards.
  r->device = nextInput;
  inputs_.push_back(r.get());
  return r;
}

void FakeMediaScope::Forget(FakeMediaPlayer* p) {
  // Removal keeps the order of the rest, so player() still gives the newest one left.
  players_.erase(std::remove(players_.begin(), players_.end(), p), players_.end());
}

void FakeMediaScope::Forget(FakeAudioInput* r) {
  inputs_.erase(std::remove(inputs_.begin(), inputs_.end(), r), inputs_.end());
}

}  // namespace platform::media
