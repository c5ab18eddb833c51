// The default input on Qt Multimedia: a QAudioSource in pull mode.
#include "platform/media/qt_media_module.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <QPointer>

namespace platform::media {
namespace {

// Qt has no 24-bit sample format, so 24 bits are requested as Int32. FromQt then reports 32 bits
// as delivered, and the recorder sees the difference and converts.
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
    default:
      break;
  }
  return f;
}

// A non-null source_ is what counts as running. The device in input_ belongs to the source, so it
// is held by a QPointer and never deleted here.
class QtAudioInput : public AudioInput {
 public:
  ~QtAudioInput() override { Stop(); }

  bool Start(const WavFormat& wanted, WavFormat& delivered, QString& error) override {
    Stop();
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) {
      error = kNoInputDeviceText;
      return false;
    }
    QAudioFormat format = ToQt(wanted);
    // The preferred format may differ in rate, channels and sample type at once, so callers must
    // interpret the bytes by `delivered`.
    if (!device.isFormatSupported(format)) format = device.preferredFormat();
    delivered = FromQt(format);
    // Checked before a source exists, so this failure leaves nothing to undo.
    if (!ModuleHost().isWritableWavFormat(delivered)) {
      error = QStringLiteral("Das Aufnahmegerät liefert kein WAV-Format.");
      return false;
    }
    source_ = std::make_unique<QAudioSource>(device, format);
    // Started without a device of ours, the source returns its own to read from, or null when it
    // cannot start.
    input_ = source_->start();
    if (!input_ || source_->error() != QAudio::NoError) {
      source_.reset();
      input_ = nullptr;
      error = QStringLiteral("Das Aufnahmegerät nimmt nicht auf.");
      return false;
    }
    // With the source as context object, the connection ends together with the source.
    QObject::connect(input_.data(), &QIODevice::readyRead, source_.get(), [this] {
      if (OnData) OnData();
    });
    QObject::connect(
        source_.get(), &QAudioSource::stateChanged, source_.get(), [this](QAudio::State state) {
          // Only a stop with an error is a breakdown; going idle or active is normal.
          if (state != QAudio::StoppedState || !source_ || source_->error() == QAudio::NoError)
            return;
          // Stops before reporting, so the handler already finds Running() false.
          Stop();
          if (OnFailed) OnFailed(QStringLiteral("Die Aufnahme ist abgebrochen."));
        });
    return true;
  }

  // Empty after Stop, which is why the recorder takes the remaining bytes first.
  QByteArray Take() override { return input_ ? input_->readAll() : QByteArray(); }

  // Also called from inside the source's own signals: the source is then deleted later.
  void Stop() override {
    if (!source_) return;
    // source_ is emptied first, so a nested Stop returns at once and Running() is already false.
    QAudioSource* source = source_.release();
    // Has to precede stop(), whose state change would otherwise reach the handler above.
    QObject::disconnect(source, nullptr, nullptr, nullptr);
    if (input_) QObject::disconnect(input_.data(), nullptr, nullptr, nullptr);
    input_ = nullptr;
    source->stop();
    // Deleting at once could destroy the source while it is still emitting the signal that led
    // here; deleteLater waits for the event loop.
    source->deleteLater();
  }

  bool Running() const override { return source_ != nullptr; }

 private:
  std::unique_ptr<QAudioSource> source_;
  QPointer<QIODevice> input_;
};

}  // namespace

// Returns an owning raw pointer; the caller must delete it or wrap it.
AudioInput* NewQtAudioInput() { return new QtAudioInput(); }

}  // namespace platform::media
