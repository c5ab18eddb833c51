// The module's entry: keeps the host and hands out the makers of the Qt player and input.
#include "platform/media/qt_media_module.h"

namespace platform::media {
namespace {
const QtMediaHost* g_host = nullptr;
const QtMediaEntries kEntries{&NewQtMediaPlayer, &NewQtAudioInput};
}  // namespace

const QtMediaHost& ModuleHost() { return *g_host; }

}  // namespace platform::media

extern "C" __attribute__((visibility("default"))) const platform::media::QtMediaEntries*
korvelan_qtmedia_entries(const platform::media::QtMediaHost* host) {
  if (!host || !host->fileExists || !host->isWritableWavFormat) return nullptr;
  platform::media::g_host = host;
  return &platform::media::kEntries;
}
