// The recorder: collects what the input delivers in memory and writes it behind a WAV header,
// converted into the wanted format where the input delivered another.
#include "platform/media/audio_recorder.h"

#include "platform/files.h"
#include "platform/media/pcm_convert.h"

namespace platform::media {
namespace {

// A recording stops by itself at this size (more than three hours of the voice format, about
// 23 minutes of 48 kHz stereo float).
constexpr qsizetype kMaxRecordBytes = 256 * 1024 * 1024;

// started_ stays set from a successful Start until Close, recording_ only while the input runs. A
// breakdown of the input clears recording_ alone, so the samples that arrived before it can still
// be saved.
class InputRecorder : public AudioRecorder {
 public:
  explicit InputRecorder(std::unique_ptr<AudioInput> input) : input_(std::move(input)) {
    input_->OnData = [this] { Collect(); };
    input_->OnFailed = [this](const QString& why) {
      recording_ = false;
      error_ = why;
    };
  }
  // The input calls back into this object, and the members declared after input_ are destroyed
  // before it, so delivery has to end here first.
  ~InputRecorder() override { input_->Stop(); }

  bool Start(const WavFormat& wanted) override {
    Close();
    error_.clear();
    if (!IsWritableWavFormat(wanted)) {
      error_ = QStringLiteral("Aufnahmeformat nicht möglich.");
      return false;
    }
    WavFormat delivered = wanted;
    if (!input_->Start(wanted, delivered, error_)) return false;
    if (!IsWritableWavFormat(delivered)) {
      input_->Stop();
      error_ = QStringLiteral("Das Aufnahmegerät liefert kein WAV-Format.");
      return false;
    }
    // Set only once the input runs; after a refused Start both formats still describe the previous
    // recording, whose samples Close has dropped.
    format_ = wanted;
    device_ = delivered;
    started_ = recording_ = true;
    return true;
  }

  void Stop() override {
    if (!recording_) return;
    // Has to come before the input's Stop, which drops the bytes not yet taken.
    Collect();
    input_->Stop();
    recording_ = false;
  }

  bool Save(const QString& path) override {
    Stop();
    if (!started_) return false;
    const QByteArray wav =
        MakeWav(format_, SameWavFormat(device_, format_) ? samples_
                                                         : ConvertPcm(device_, samples_, format_));
    return !wav.isEmpty() && files::WriteBytesAtomic(path, wav);
  }

  void Close() override {
    Stop();
    samples_.clear();
    started_ = false;
  }

  bool Recording() const override { return recording_; }
  // Counts in the device's format, since samples_ holds unconverted bytes: at 48 kHz stereo float,
  // 384000 bytes are 1000 ms. Bytes still waiting in the input are not included.
  qint64 RecordedMs() const override { return WavDurationMs(device_, samples_.size()); }
  WavFormat Format() const override { return format_; }
  WavFormat DeviceFormat() const override { return device_; }
  QString ErrorText() const override { return error_; }

 private:
  void Collect() {
    if (!recording_) return;
    const QByteArray bytes = input_->Take();
    if (samples_.size() + bytes.size() <= kMaxRecordBytes) {
      samples_.append(bytes);
      return;
    }
    // Fills up to the limit exactly: with 268435000 bytes held and 1000 arriving, 456 are kept.
    // This runs inside the input's OnData, so an input must allow Stop from its own callback.
    samples_.append(bytes.left(kMaxRecordBytes - samples_.size()));
    input_->Stop();
    recording_ = false;
    error_ = QStringLiteral("Die Aufnahme ist zu lang.");
  }

  std::unique_ptr<AudioInput> input_;
  WavFormat format_ = kVoiceFormat;
  WavFormat device_ = kVoiceFormat;
  // Raw bytes in device_ format; only Save converts them to format_.
  QByteArray samples_;
  bool started_ = false;
  bool recording_ = false;
  QString error_;
};

}  // namespace

std::unique_ptr<AudioRecorder> MakeRecorder(std::unique_ptr<AudioInput> input) {
  return std::make_unique<InputRecorder>(std::move(input));
}

std::unique_ptr<AudioRecorder> CreateRecorder() { return MakeRecorder(CreateAudioInput()); }

std::unique_ptr<AudioRecorder> MakeQtAudioRecorder() { return MakeRecorder(MakeQtAudioInput()); }

}  // namespace platform::media
