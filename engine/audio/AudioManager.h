#pragma once
// The audio manager: a music channel (named tracks, one current at a time) and an effect
// channel (named effects and named groups of effects). Backends: a null one that records every
// call (tests, no sound card) and an SDL_mixer one. A name the library does not hold plays
// nothing and is logged.
#include <string>
#include <vector>

namespace engine {

class AudioManager {
 public:
  virtual ~AudioManager() = default;

  // Music channel.
  // Plays the named track; nothing changes when it is already the current track. A track
  // started while the channel is paused stays silent until the channel is un-paused, and then
  // starts from its beginning.
  virtual void PlayMusic(const std::string& track) = 0;
  virtual void StopMusic() = 0;            // stops at once; no track is current afterwards
  virtual void RestartMusic() = 0;         // current track from its beginning (stop, start)
  virtual void PauseMusic() = 0;           // the whole channel, where it is
  virtual void ResumeMusic() = 0;          // un-pause the whole channel
  virtual bool IsMusicPaused() const = 0;
  virtual void SetMusicMuted(bool muted) = 0;
  virtual bool IsMusicMuted() const = 0;
  virtual std::string CurrentTrack() const = 0;  // empty when none

  // Effect channel.
  virtual void PlayEffect(const std::string& name) = 0;
  virtual void PlayEffectGroup(const std::string& group) = 0;  // one effect of the group
  virtual void SetEffectsMuted(bool muted) = 0;
  virtual bool IsEffectsMuted() const = 0;

  // Application pause and resume (the game's own pause of the music is separate).
  virtual void OnApplicationPause(bool paused) {}

  // The process-wide manager; a null manager until the application installs another.
  static AudioManager& Get();
  static void Install(AudioManager* manager);  // not owned; nullptr restores the null manager
  // Restores the null manager when `manager` is the installed one (backends call it as they
  // are destroyed, so Get never hands out a dead manager).
  static void Uninstall(AudioManager* manager);
};

}  // namespace engine
