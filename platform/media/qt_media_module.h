#pragma once
// The Qt Multimedia back end of the media layer (the Qt player and sound input) is a module of its
// own, libkorvelan_qtmedia.so, loaded when the first Qt player or input is made: starting the
// program then maps neither Qt Multimedia nor the sound, codec and network libraries behind it.
// The module reaches the program only through the host's table it is given when loaded.

#include "platform/media/audio_input.h"
#include "platform/media/media_player.h"

namespace platform::media {

// What the module uses of the program.
struct QtMediaHost {
  bool (*fileExists)(const QString& path) = nullptr;
  bool (*isWritableWavFormat)(const WavFormat& format) = nullptr;
};

// What the module offers: new objects that the caller owns.
struct QtMediaEntries {
  MediaPlayer* (*makePlayer)() = nullptr;
  AudioInput* (*makeAudioInput)() = nullptr;
};

inline constexpr char kQtMediaModuleName[] = "libkorvelan_qtmedia.so";
// The module's one exported function: takes the host (kept for the program's life) and returns
// the entries.
inline constexpr char kQtMediaEntryName[] = "korvelan_qtmedia_entries";
using QtMediaEntryFunction = const QtMediaEntries* (*)(const QtMediaHost* host);

// In the program: the module is loaded (loading it on the first call).
bool QtMediaAvailable();

// Inside the module: the host it was given, and its makers.
const QtMediaHost& ModuleHost();
MediaPlayer* NewQtMediaPlayer();
AudioInput* NewQtAudioInput();

}  // namespace platform::media
