#pragma once
// The classic string-driven media commands, for sound recording only: the commands that open a
// new wave recording under an alias, set its format, record, stop, save it as a WAV file and
// close it. Each alias is one recorder of platform/media (audio_recorder.h); the file holds the
// format set by SET, converted from the device's where the device cannot deliver it.
//
// Commands (keywords and aliases without regard to ASCII case; words are separated by blanks, a
// file name may stand in double quotes):
//   OPEN NEW TYPE WAVEAUDIO ALIAS <alias>   a new recording device, 8-bit mono 22050 Hz
//   SET <alias> <items>                     items: TIME FORMAT MS | MILLISECONDS,
//                                           BITSPERSAMPLE n, CHANNELS n, SAMPLESPERSEC n,
//                                           BYTESPERSEC n, ALIGNMENT n, FORMAT TAG PCM
//   RECORD <alias>                          starts a new recording (an earlier one is dropped)
//   STOP <alias>                            ends the recording
//   SAVE <alias> <file>                     writes the recording as a WAV file
//   CLOSE <alias>                           drops the recording and the alias
// BYTESPERSEC and ALIGNMENT follow from the other three and must agree with them. Every failure
// leaves the devices as they were, except that a failed RECORD ends a running recording.

#include <QString>

namespace platform::media {

struct MciResult {
  bool ok = true;
  QString error;  // why it failed, "" on success
};

MciResult MciSendString(const QString& command);

// Closes every open alias (the end of the program, tests).
void MciCloseAll();

}  // namespace platform::media
