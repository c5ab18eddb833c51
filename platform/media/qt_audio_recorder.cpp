// The recorder on Qt Multimedia: a QAudioSource on the default input in pull mode, its bytes
// collected in memory until Save writes them behind a WAV header.
#include "platform/files.h"
#include "platform/media/audio_recorder.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <QPointer>

namespace platform::media {
namespace {

// A recording stops by itself at this size (more than three hours of the voice format).
constexpr qsizetype kMaxRecordBytes = 256 * 1024 * 1024;

// WAV's 24-bit samples have no case of their own here, so they are asked for as Int32. Start reads
// the format back through FromQt, and the header then states 32 bits.
QAudioFormat ToQt(const WavFormat& f) {
  QAudioFormat q;
  q.setSampleRate(f.sampleRate);
  q.setChannelCount(f.channels);
  if (f.floatSamples)
    q.setSampleFormat(QAudioFormat::Float);
  else if (f.bitsPerSample == 8)
    q.setSampleFormat(QAudioFormat::UInt8);
  else if (f.bitsPerSample == 16)
    q.setSampleFormat(QAudioFormat::Int16);
  else
    q.setSampleFormat(QAudioFormat::Int32);
  return q;
}

// The WAV description of a Qt format; bitsPerSample 0 when WAV cannot hold it.
WavFormat FromQt(const QAudioFormat& q) {
  WavFormat f{q.sampleRate(), q.channelCount(), 0, false};
  switch (q.sampleFormat()) {
    case QAudioFormat::UInt8:
      f.bitsPerSample = 8;
      break;
    case QAudioFormat::Int16:
      f.bitsPerSample = 16;
      break;
    case QAudioFormat::Int32:
      f.bitsPerSample = 32;
      break;
    case QAudioFormat::Float:
      f.bitsPerSample = 32;
      f.floatSamples = true;
      break;
    // An unlisted sample format leaves bitsPerSample at 0, which IsWritableWavFormat rejects, so
    // Start gives up before it creates a source.
    default:
      break;
  }
  return f;
}

class QtAudioRecorder : public AudioRecorder {
 public:
  ~QtAudioRecorder() override { Close(); }

  bool Start(const WavFormat& wanted) override;
  void Stop() override;
  bool Save(const QString& path) override;
  void Close() override;

  // The source doubles as the recording flag: EndWithError and Stop both empty it, while the
  // samples stay for Save.
  bool Recording() const override { return source_ != nullptr; }
  // Counts the bytes collected so far, not elapsed time, so sound still waiting in the device is
  // missing until the next Collect.
  qint64 RecordedMs() const override { return WavDurationMs(format_, samples_.size()); }
  WavFormat Format() const override { return format_; }
  QString ErrorText() const override { return error_; }

 private:
  void Collect();
  void EndWithError(const QString& text);

  std::unique_ptr<QAudioSource> source_;
  QPointer<QIODevice> input_;
  WavFormat format_ = kVoiceFormat;
  QByteArray samples_;
  // Stays true after Stop or EndWithError, so Save can still write what was collected; Close
  // resets it.
  bool started_ = false;
  QString error_;
};

bool QtAudioRecorder::Start(const WavFormat& wanted) {
  // The previous recording is discarded here, even if this Start then fails.
  Close();
  error_.clear();
  if (!IsWritableWavFormat(wanted)) {
    error_ = QStringLiteral("Aufnahmeformat nicht möglich.");
    return false;
  }
  const QAudioDevice device = QMediaDevices::defaultAudioInput();
  if (device.isNull()) {
    error_ = QStringLiteral("Kein Aufnahmegerät vorhanden.");
    return false;
  }
  QAudioFormat format = ToQt(wanted);
  // The device's preferred format replaces one it does not support, so the recording may differ
  // from what was wanted. Callers learn the real format from Format().
  if (!device.isFormatSupported(format)) format = device.preferredFormat();
  const WavFormat actual = FromQt(format);
  if (!IsWritableWavFormat(actual)) {
    error_ = QStringLiteral("Das Aufnahmegerät liefert kein WAV-Format.");
    return false;
  }
  source_ = std::make_unique<QAudioSource>(device, format);
  input_ = source_->start();
  if (!input_ || source_->error() != QAudio::NoError) {
    source_.reset();
    error_ = QStringLiteral("Das Aufnahmegerät nimmt nicht auf.");
    return false;
  }
  format_ = actual;
  started_ = true;
  QObject::connect(input_.data(), &QIODevice::readyRead, source_.get(), [this] { Collect(); });
  // A stop without an error is ignored here; only a source that stopped with an error ends the
  // recording through EndWithError.
  QObject::connect(
      source_.get(), &QAudioSource::stateChanged, source_.get(), [this](QAudio::State state) {
        if (state == QAudio::StoppedState && source_ && source_->error() != QAudio::NoError)
          EndWithError(QStringLiteral("Die Aufnahme ist abgebrochen."));
      });
  return true;
}

void QtAudioRecorder::Collect() {
  if (!input_) return;
  const QByteArray bytes = input_->readAll();
  // Only the part that still fits is kept. With 268435400 bytes held and 100 arriving, 56 are
  // appended, reaching the limit of 268435456, and the recording ends.
  if (samples_.size() + bytes.size() > kMaxRecordBytes) {
    samples_.append(bytes.left(kMaxRecordBytes - samples_.size()));
    EndWithError(QStringLiteral("Die Aufnahme ist zu lang."));
    return;
  }
  samples_.append(bytes);
}

// Stopping from inside a signal of the source: the source is deleted later, not here.
void QtAudioRecorder::EndWithError(const QString& text) {
  error_ = text;
  if (!source_) return;
  // Releasing the source first makes Recording() false at once. The signals are cut before stop(),
  // so the state change it causes cannot call back into this object.
  QAudioSource* source = source_.release();
  QObject::disconnect(source, nullptr, nullptr, nullptr);
  if (input_) QObject::disconnect(input_.data(), nullptr, nullptr, nullptr);
  source->stop();
  source->deleteLater();
  input_ = nullptr;
}

void QtAudioRecorder::Stop() {
  if (!source_) return;
  // Fetches what the device still buffers while the source is open; otherwise the end of the
  // recording would be missing.
  Collect();
  if (!source_) return;  // the last bytes reached the size limit
  QObject::disconnect(source_.get(), nullptr, nullptr, nullptr);
  source_->stop();
  source_.reset();
  input_ = nullptr;
}

// Saving ends a running recording but keeps its samples, so it can be repeated until Close or the
// next Start. A recording that collected nothing still gives a file with just the 44-byte header.
bool QtAudioRecorder::Save(const QString& path) {
  Stop();
  if (!started_) return false;
  const QByteArray wav = MakeWav(format_, samples_);
  return !wav.isEmpty() && files::WriteBytesAtomic(path, wav);
}

void QtAudioRecorder::Close() {
  // Stop has to come before the clearing, because it appends the last bytes to samples_.
  Stop();
  samples_.clear();
  started_ = false;
}

}  // namespace

std::unique_ptr<AudioRecorder> MakeQtAudioRecorder() { return std::make_unique<QtAudioRecorder>(); }

}  // namespace platform::media
