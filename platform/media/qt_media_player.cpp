// The media player on Qt Multimedia: QMediaPlayer with a QAudioOutput on the default output
// and a QVideoWidget for the picture. QMediaPlayer's own states differ from the classic ones
// (its stop rewinds, its "stopped" also means "not started"), so the state reported here is
// kept by this class from the calls made and the end of the medium.
#include "platform/media/qt_media_module.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>
#include <QVideoSink>
#include <QVideoWidget>

#include <algorithm>

namespace platform::media {
namespace {

// Detaches itself from the player while its video sink still exists, so a panel that deletes
// the widget leaves the player with no output rather than a dangling one.
class PlayerVideoWidget : public QVideoWidget {
 public:
  explicit PlayerVideoWidget(QMediaPlayer* player) : player_(player) {}
  ~PlayerVideoWidget() override {
    if (player_ && player_->videoOutput() == this) player_->setVideoOutput(nullptr);
  }

 private:
  QPointer<QMediaPlayer> player_;
};

class QtMediaPlayer : public MediaPlayer {
 public:
  QtMediaPlayer();
  ~QtMediaPlayer() override;

  bool Open(const QString& path) override;
  void Play() override;
  void Pause() override;
  void Stop() override;
  void Close() override;

  MediaState State() const override { return state_; }
  QString FileName() const override { return file_; }
  bool Loaded() const override { return loaded_; }
  qint64 Length() const override { return loaded_ ? player_.duration() : 0; }
  qint64 Position() const override;
  void SetPosition(qint64 ms) override;
  bool HasVideo() const override { return loaded_ && hasVideo_; }
  QSize VideoSize() const override { return loaded_ ? videoSize_ : QSize(); }
  QWidget* VideoWidget() override;

 private:
  void StatusChanged(QMediaPlayer::MediaStatus status);
  void TakeLoadedFacts();
  QSize NativeVideoSize() const;
  void Fail(const QString& text);
  // Runs `call` from the event loop unless the medium changed before then.
  void Notify(std::function<void()> call);

  QAudioOutput audio_;
  QMediaPlayer player_;
  QPointer<PlayerVideoWidget> video_;
  MediaState state_ = MediaState::NotOpen;
  QString file_;
  bool loaded_ = false;
  bool hasVideo_ = false;
  QSize videoSize_;
  quint64 generation_ = 0;  // changes with every Open and Close
  bool opening_ = false;    // inside Open's setSource
};

QtMediaPlayer::QtMediaPlayer() {
  player_.setAudioOutput(&audio_);
  QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &player_,
                   [this](QMediaPlayer::MediaStatus s) { StatusChanged(s); });
  QObject::connect(&player_, &QMediaPlayer::errorOccurred, &player_,
                   [this](QMediaPlayer::Error error, const QString& text) {
                     if (error != QMediaPlayer::NoError) Fail(text);
                   });
}

QtMediaPlayer::~QtMediaPlayer() {
  QObject::disconnect(&player_, nullptr, nullptr, nullptr);
  player_.stop();
  player_.setVideoOutput(nullptr);
  delete video_.data();
}

bool QtMediaPlayer::Open(const QString& path) {
  Close();
  if (!ModuleHost().fileExists(path)) return false;
  file_ = path;
  state_ = MediaState::Stopped;
  // A back end that refuses the source at once fails inside setSource; Open's answer tells it.
  opening_ = true;
  player_.setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
  opening_ = false;
  return state_ != MediaState::NotOpen;
}

void QtMediaPlayer::Play() {
  if (state_ == MediaState::NotOpen) return;
  state_ = MediaState::Playing;
  player_.play();
}

void QtMediaPlayer::Pause() {
  if (state_ != MediaState::Playing) return;
  state_ = MediaState::Paused;
  player_.pause();
}

void QtMediaPlayer::Stop() {
  if (state_ != MediaState::Playing && state_ != MediaState::Paused) return;
  state_ = MediaState::Stopped;
  // Qt's stop would rewind to 0; the classic stop keeps the position.
  if (player_.playbackState() == QMediaPlayer::PlayingState) player_.pause();
}

void QtMediaPlayer::Close() {
  ++generation_;
  const bool hadSource = state_ != MediaState::NotOpen;
  state_ = MediaState::NotOpen;
  file_.clear();
  loaded_ = false;
  hasVideo_ = false;
  videoSize_ = QSize();
  if (hadSource) {
    player_.stop();
    player_.setSource(QUrl());
  }
}

qint64 QtMediaPlayer::Position() const {
  return state_ == MediaState::NotOpen ? 0 : player_.position();
}

void QtMediaPlayer::SetPosition(qint64 ms) {
  if (!loaded_) return;
  player_.setPosition(std::clamp<qint64>(ms, 0, Length()));
}

QWidget* QtMediaPlayer::VideoWidget() {
  if (!video_) {
    video_ = new PlayerVideoWidget(&player_);
    player_.setVideoOutput(video_.data());
    QObject::connect(video_->videoSink(), &QVideoSink::videoSizeChanged, &player_, [this] {
      if (loaded_ && hasVideo_ && videoSize_.isEmpty()) videoSize_ = NativeVideoSize();
    });
  }
  return video_.data();
}

void QtMediaPlayer::StatusChanged(QMediaPlayer::MediaStatus status) {
  if (state_ == MediaState::NotOpen) return;
  switch (status) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
    case QMediaPlayer::StalledMedia:
      TakeLoadedFacts();
      break;
    case QMediaPlayer::EndOfMedia:
      TakeLoadedFacts();
      state_ = MediaState::Stopped;
      Notify([this] {
        if (OnEnded) OnEnded();
      });
      break;
    case QMediaPlayer::InvalidMedia:
      Fail(player_.errorString().isEmpty() ? QStringLiteral("Das Medium ist ungültig.")
                                           : player_.errorString());
      break;
    case QMediaPlayer::NoMedia:
    case QMediaPlayer::LoadingMedia:
      break;
  }
}

// Qt may skip LoadedMedia when playing was asked for early; the first status past loading
// counts as loaded.
void QtMediaPlayer::TakeLoadedFacts() {
  if (loaded_) return;
  loaded_ = true;
  hasVideo_ = player_.hasVideo();
  videoSize_ = hasVideo_ ? NativeVideoSize() : QSize();
  Notify([this] {
    if (OnLoaded) OnLoaded();
  });
}

// The size the stream declares; when it declares none, the size of the frames seen so far.
QSize QtMediaPlayer::NativeVideoSize() const {
  QSize size = player_.metaData().value(QMediaMetaData::Resolution).toSize();
  const auto tracks = player_.videoTracks();
  const int active = player_.activeVideoTrack();
  if (size.isEmpty() && active >= 0 && active < tracks.size())
    size = tracks[active].value(QMediaMetaData::Resolution).toSize();
  if (size.isEmpty() && video_) size = video_->videoSink()->videoSize();
  return size.isEmpty() ? QSize() : size;
}

void QtMediaPlayer::Fail(const QString& text) {
  if (state_ == MediaState::NotOpen) return;
  Close();
  if (opening_) return;
  const QString why = text.isEmpty() ? QStringLiteral("Wiedergabe fehlgeschlagen.") : text;
  Notify([this, why] {
    if (OnFailed) OnFailed(why);
  });
}

void QtMediaPlayer::Notify(std::function<void()> call) {
  const quint64 generation = generation_;
  QMetaObject::invokeMethod(
      &player_,
      [this, generation, call = std::move(call)] {
        if (generation == generation_) call();
      },
      Qt::QueuedConnection);
}

}  // namespace

MediaPlayer* NewQtMediaPlayer() { return new QtMediaPlayer(); }

}  // namespace platform::media
