// The program's side of the Qt media module: loads libkorvelan_qtmedia.so on the first Qt player
// or input, from beside the program, else from the build's program folder (the build's tests and
// benchmarks), and makes its objects. Without the module a player opens nothing and an input
// finds no device.
#include "platform/files.h"
#include "platform/media/audio_recorder.h"
#include "platform/media/qt_media_module.h"

#include <QCoreApplication>
#include <QFile>
#include <QWidget>

#include <dlfcn.h>

namespace platform::media {
namespace {

const QtMediaHost kHost{&files::FileExists, &IsWritableWavFormat};

void* OpenModule(const QString& dir) {
  if (dir.isEmpty()) return nullptr;
  const QString path = files::JoinPath(dir, QString::fromLatin1(kQtMediaModuleName));
  return dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
}

const QtMediaEntries* LoadModule() {
  void* handle =
      OpenModule(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString());
  if (!handle) handle = OpenModule(QString::fromLocal8Bit(KORVELAN_QTMEDIA_BUILD_DIR));
  if (!handle) {
    const char* why = dlerror();
    qWarning("The media module %s could not be loaded: %s", kQtMediaModuleName, why ? why : "");
    return nullptr;
  }
  // The module stays loaded for the program's life: its objects may live until the end.
  const auto entry = reinterpret_cast<QtMediaEntryFunction>(dlsym(handle, kQtMediaEntryName));
  return entry ? entry(&kHost) : nullptr;
}

const QtMediaEntries* Module() {
  static const QtMediaEntries* const entries = LoadModule();
  return entries;
}

// Stand-ins while the module cannot be loaded.
class NoMediaPlayer : public MediaPlayer {
 public:
  bool Open(const QString&) override { return false; }
  void Play() override {}
  void Pause() override {}
  void Stop() override {}
  void Close() override {}
  MediaState State() const override { return MediaState::NotOpen; }
  QString FileName() const override { return QString(); }
  bool Loaded() const override { return false; }
  qint64 Length() const override { return 0; }
  qint64 Position() const override { return 0; }
  void SetPosition(qint64) override {}
  bool HasVideo() const override { return false; }
  QSize VideoSize() const override { return QSize(); }
  QWidget* VideoWidget() override {
    if (!video_) video_ = std::make_unique<QWidget>();
    return video_.get();
  }

 private:
  std::unique_ptr<QWidget> video_;
};

class NoAudioInput : public AudioInput {
 public:
  bool Start(const WavFormat&, WavFormat&, QString& error) override {
    error = kNoInputDeviceText;
    return false;
  }
  QByteArray Take() override { return QByteArray(); }
  void Stop() override {}
  bool Running() const override { return false; }
};

}  // namespace

bool QtMediaAvailable() { return Module() != nullptr; }

std::unique_ptr<MediaPlayer> MakeQtMediaPlayer() {
  if (const QtMediaEntries* m = Module()) return std::unique_ptr<MediaPlayer>(m->makePlayer());
  return std::make_unique<NoMediaPlayer>();
}

std::unique_ptr<AudioInput> MakeQtAudioInput() {
  if (const QtMediaEntries* m = Module()) return std::unique_ptr<AudioInput>(m->makeAudioInput());
  return std::make_unique<NoAudioInput>();
}

}  // namespace platform::media
