#pragma once
// An audio manager that makes no sound but keeps the exact channel rules, for tests and for
// machines without audio. It records the calls in order ("PlayMusic main", "PauseMusic",
// "PlayEffect click") and follows a simulated playback position that moves only by Advance, so
// a test can tell "continues where it stopped" from "starts from its beginning". The records
// keep the latest RecordLimit entries each, so a long run does not grow without end.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/audio/AudioChannelState.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundLibrary.h"

namespace engine {

class NullAudio : public AudioManager, private AudioOutput {
 public:
  explicit NullAudio(SoundLibrary library = {}, std::uint32_t seed = 20240601u);
  NullAudio(const NullAudio&) = delete;
  NullAudio& operator=(const NullAudio&) = delete;

  ~NullAudio() override;

  // Replaces the library; the current track, if any, is stopped.
  void SetLibrary(SoundLibrary library) { state_.SetLibrary(std::move(library)); }
  // Loads a manifest; a broken one is logged (file and field) and leaves the library unchanged.
  bool LoadManifest(const std::string& path);
  const SoundLibrary& Library() const { return state_.Library(); }

  void PlayMusic(const std::string& track) override;
  void StopMusic() override;
  void RestartMusic() override;
  void PauseMusic() override;
  void ResumeMusic() override;
  bool IsMusicPaused() const override { return state_.IsMusicPaused(); }
  void SetMusicMuted(bool muted) override;
  bool IsMusicMuted() const override { return state_.IsMusicMuted(); }
  std::string CurrentTrack() const override { return state_.CurrentTrack(); }

  void PlayEffect(const std::string& name) override;
  void PlayEffectGroup(const std::string& group) override;
  void SetEffectsMuted(bool muted) override;
  bool IsEffectsMuted() const override { return state_.IsEffectsMuted(); }

  void OnApplicationPause(bool paused) override;

  // Moves the simulated playback on, when a track is running.
  void Advance(double seconds);
  // Seconds the current track has played since it last started from its beginning.
  double TrackPosition() const { return position_; }
  // These follow what the output was told to do (start, halt, hold, release, volume), not the
  // channel state, so they show what a real mixer would be doing.
  // A track is loaded and playing (muted or not).
  bool IsTrackRunning() const { return trackLoaded_ && !trackHeld_; }
  // A track is playing at a volume above 0: a listener would hear it.
  bool IsTrackAudible() const { return IsTrackRunning() && !musicSilenced_; }

  static constexpr std::size_t RecordLimit = 4096;
  // The calls of the AudioManager interface, in order (the latest RecordLimit).
  std::vector<std::string> Calls() const { return {calls_.begin(), calls_.end()}; }
  // The effects that actually sounded (a group's pick, not the group), in order (the latest
  // RecordLimit).
  std::vector<std::string> SoundedEffects() const { return {soundedEffects_.begin(), soundedEffects_.end()}; }
  void ClearRecords();

 private:
  void StartTrack(const std::string& track) override;
  void HaltTrack() override;
  void HoldTrack() override { trackHeld_ = true; }
  void ReleaseTrack() override { trackHeld_ = false; }
  void SetMusicSilenced(bool silenced) override { musicSilenced_ = silenced; }
  void StartEffect(const std::string& effect) override;
  void SetEffectsSilenced(bool) override {}
  void SetEffectsHeld(bool) override {}

  static void Keep(std::deque<std::string>& record, std::string entry) {
    if (record.size() == RecordLimit) record.pop_front();
    record.push_back(std::move(entry));
  }
  void Record(std::string call) { Keep(calls_, std::move(call)); }

  AudioChannelState state_;
  bool trackLoaded_ = false;
  bool trackHeld_ = false;
  bool musicSilenced_ = false;
  double position_ = 0.0;
  std::deque<std::string> calls_;
  std::deque<std::string> soundedEffects_;
};

}  // namespace engine
