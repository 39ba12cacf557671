#pragma once
// What a backend does to the sound it actually makes. The channel state decides when each of
// these happens, so every backend follows the same rules; a backend only carries them out.
#include <string>

namespace engine {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // The music source: at most one track loaded, playing or held where it is.
  virtual void StartTrack(const std::string& track) = 0;  // from its beginning, replacing any
  virtual void HaltTrack() = 0;                           // nothing loaded afterwards
  virtual void HoldTrack() = 0;                           // pause where it is
  virtual void ReleaseTrack() = 0;                        // continue where it was held
  virtual void SetMusicSilenced(bool silenced) = 0;       // volume 0, or back to its level

  virtual void StartEffect(const std::string& effect) = 0;
  virtual void SetEffectsSilenced(bool silenced) = 0;
  virtual void SetEffectsHeld(bool held) = 0;  // effects already sounding, while the app is away
};

}  // namespace engine
