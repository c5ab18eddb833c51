#pragma once
// The sound input that recordings come from: the default input device, asked for a format. A
// device that cannot deliver that format delivers one of its own; the recorder converts.

#include "platform/media/wav_file.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace platform::media {

// The message for a machine without any input device.
inline const QString kNoInputDeviceText = QStringLiteral("Kein Aufnahmegerät vorhanden.");

class AudioInput {
 public:
  virtual ~AudioInput() = default;

  // Starts delivering samples. `delivered` receives the format the bytes come in: `wanted` when
  // the device can give it, else the device's own. False, with `error` saying why, when there is
  // no input device or it does not start.
  virtual bool Start(const WavFormat& wanted, WavFormat& delivered, QString& error) = 0;
  // The bytes delivered since the last call.
  virtual QByteArray Take() = 0;
  // Ends delivering; the bytes not yet taken are dropped.
  virtual void Stop() = 0;
  virtual bool Running() const = 0;

  // New bytes can be taken.
  std::function<void()> OnData;
  // The input broke down and is stopped; the text says why.
  std::function<void(const QString&)> OnFailed;
};

// The default input through Qt Multimedia, or a FakeAudioInput while a FakeMediaScope lives.
std::unique_ptr<AudioInput> CreateAudioInput();
std::unique_ptr<AudioInput> MakeQtAudioInput();

}  // namespace platform::media
