#include "engine/platform/ApplicationPause.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Scene.h"

namespace engine {

bool ApplicationPause::Set(Reason reason, bool holds) {
  const bool was = Paused();
  reasons_ = holds ? (reasons_ | reason) : (reasons_ & ~static_cast<std::uint32_t>(reason));
  if (was == Paused()) return false;
  // The game saves in its pause handlers, so they run before the sound stops.
  if (Paused()) {
    scene_.SetApplicationPaused(true);
    AudioManager::Get().OnApplicationPause(true);
  } else {
    AudioManager::Get().OnApplicationPause(false);
    scene_.SetApplicationPaused(false);
  }
  return true;
}

}  // namespace engine
