#include "engine/audio/AudioManager.h"

#include "engine/audio/NullAudio.h"

namespace engine {
namespace {
AudioManager* installed = nullptr;

AudioManager& Fallback() {
  // Empty library: until the application installs its manager, every name is reported once.
  static NullAudio fallback;
  return fallback;
}
}  // namespace

AudioManager& AudioManager::Get() { return installed ? *installed : Fallback(); }

void AudioManager::Install(AudioManager* manager) { installed = manager; }

void AudioManager::Uninstall(AudioManager* manager) {
  if (installed == manager) installed = nullptr;
}

}  // namespace engine
