#pragma once
// Sound recording from the default input (platform/media/audio_input.h) into memory, saved as a
// WAV file (platform/media/wav_file.h) in the format that Start asked for. The input is asked for
// that format; an input that cannot deliver it records in its own, and Save converts the samples
// (platform/media/pcm_convert.h), so the file always holds the wanted format.

#include "platform/media/audio_input.h"
#include "platform/media/wav_file.h"

#include <QString>

#include <memory>

namespace platform::media {

// 8-bit mono at 22050 samples per second, the recorder window's format.
inline constexpr WavFormat kVoiceFormat{22050, 1, 8, false};

class AudioRecorder {
 public:
  virtual ~AudioRecorder() = default;

  // Starts a new recording (an earlier one is dropped). False, with ErrorText saying why, when
  // there is no input device or it refuses to record.
  virtual bool Start(const WavFormat& wanted = kVoiceFormat) = 0;
  // Ends the recording and keeps what was recorded.
  virtual void Stop() = 0;
  // Stops and writes the recording as a WAV file in the wanted format. False, and no file
  // written, when nothing was started since the last Close or the file cannot be written.
  virtual bool Save(const QString& path) = 0;
  // Stops and drops the recording.
  virtual void Close() = 0;

  virtual bool Recording() const = 0;
  // Length of what was recorded so far.
  virtual qint64 RecordedMs() const = 0;
  // The format of the file (the one Start asked for).
  virtual WavFormat Format() const = 0;
  // The format the input delivers (or last delivered).
  virtual WavFormat DeviceFormat() const = 0;
  // Why the last Start or recording failed; "" when nothing failed.
  virtual QString ErrorText() const = 0;
};

// A recorder on the input that CreateAudioInput gives (the installed media factory's, see
// media_player.h, or the Qt Multimedia one), on the Qt Multimedia input, or on the given input.
std::unique_ptr<AudioRecorder> CreateRecorder();
std::unique_ptr<AudioRecorder> MakeQtAudioRecorder();
std::unique_ptr<AudioRecorder> MakeRecorder(std::unique_ptr<AudioInput> input);

}  // namespace platform::media
