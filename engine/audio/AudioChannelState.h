#pragma once
// The rules of the two channels, shared by every backend: which track is current, whether the
// channel is paused or muted, and what the output must do on each call. A track started or
// restarted while the channel is held (paused by the game, or the application is away) does not
// sound; it starts from its beginning once the channel is free again. Muting only changes the
// volume: a muted track keeps running, a paused one stays paused.
#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundLibrary.h"

namespace engine {

class AudioChannelState {
 public:
  AudioChannelState(AudioOutput& output, SoundLibrary library, std::uint32_t seed = 20240601u);

  // Replaces the library; the current track, if any, is stopped.
  void SetLibrary(SoundLibrary library);
  const SoundLibrary& Library() const { return library_; }

  void PlayMusic(const std::string& track);
  void StopMusic();
  void RestartMusic();
  void PauseMusic();
  void ResumeMusic();
  void SetMusicMuted(bool muted);
  void PlayEffect(const std::string& name);
  void PlayEffectGroup(const std::string& group);
  void SetEffectsMuted(bool muted);
  void SetApplicationPaused(bool paused);

  const std::string& CurrentTrack() const { return current_; }
  bool IsMusicPaused() const { return paused_; }
  bool IsMusicMuted() const { return musicMuted_; }
  bool IsEffectsMuted() const { return effectsMuted_; }
  bool IsApplicationPaused() const { return applicationPaused_; }
  // The current track is running (its position moves), muted or not.
  bool IsTrackRunning() const { return !current_.empty() && !waitingToStart_ && !Held(); }
  // The current track was started while held and has not sounded yet.
  bool IsTrackWaitingToStart() const { return waitingToStart_; }

 private:
  bool Held() const { return paused_ || applicationPaused_; }
  void Free();  // the channel is no longer held
  // Logs a name the library does not hold, once per kind and name.
  void ReportUnknown(const std::string& kind, const std::string& name);

  AudioOutput& output_;
  SoundLibrary library_;
  std::mt19937 random_;
  std::set<std::string> reported_;

  std::string current_;
  bool waitingToStart_ = false;
  bool paused_ = false;
  bool applicationPaused_ = false;
  bool musicMuted_ = false;
  bool effectsMuted_ = false;
};

}  // namespace engine
