/*
 * Writes a playback call down as text, then hands it to the channel state, which calls back into
 * the private output methods here. Those only move flags, a position and the list of sounded
 * effects, so the two records can differ: a muted effect appears among the calls but not among the
 * sounded ones.
 */
#include "engine/audio/NullAudio.h"

namespace engine {
namespace {
const char* Flag(bool value) { return value ? "true" : "false"; }
}  // namespace

// The state only stores the reference to this half-built object; it makes no output call until a
// method is used.
NullAudio::NullAudio(SoundLibrary library, std::uint32_t seed)
    : state_(*this, std::move(library), seed) {}

NullAudio::~NullAudio() { AudioManager::Uninstall(this); }

bool NullAudio::LoadManifest(const std::string& path) {
  auto library = SoundLibrary::TryLoad(path);
  if (!library) return false;
  SetLibrary(std::move(*library));
  return true;
}

void NullAudio::PlayMusic(const std::string& track) {
  Record("PlayMusic " + track);
  state_.PlayMusic(track);
}

void NullAudio::StopMusic() {
  Record("StopMusic");
  state_.StopMusic();
}

void NullAudio::RestartMusic() {
  Record("RestartMusic");
  state_.RestartMusic();
}

void NullAudio::PauseMusic() {
  Record("PauseMusic");
  state_.PauseMusic();
}

void NullAudio::ResumeMusic() {
  Record("ResumeMusic");
  state_.ResumeMusic();
}

void NullAudio::SetMusicMuted(bool muted) {
  Record(std::string("SetMusicMuted ") + Flag(muted));
  state_.SetMusicMuted(muted);
}

void NullAudio::PlayEffect(const std::string& name) {
  Record("PlayEffect " + name);
  state_.PlayEffect(name);
}

void NullAudio::PlayEffectGroup(const std::string& group) {
  Record("PlayEffectGroup " + group);
  state_.PlayEffectGroup(group);
}

void NullAudio::SetEffectsMuted(bool muted) {
  Record(std::string("SetEffectsMuted ") + Flag(muted));
  state_.SetEffectsMuted(muted);
}

void NullAudio::OnApplicationPause(bool paused) {
  Record(std::string("OnApplicationPause ") + Flag(paused));
  state_.SetApplicationPaused(paused);
}

void NullAudio::Advance(double seconds) {
  // Advance(2), PauseMusic, Advance(3), ResumeMusic, Advance(1) leaves a running track at 3
  // seconds: held time does not count, nor do negative steps.
  if (seconds > 0 && IsTrackRunning()) position_ += seconds;
}

// Empties only the two records; the track, its position and the channel state carry on.
void NullAudio::ClearRecords() {
  calls_.clear();
  soundedEffects_.clear();
}

// Like a mixer: starting plays from the beginning even over a held track.
void NullAudio::StartTrack(const std::string&) {
  trackLoaded_ = true;
  trackHeld_ = false;
  position_ = 0.0;
}

void NullAudio::HaltTrack() {
  trackLoaded_ = false;
  trackHeld_ = false;
  position_ = 0.0;
}
void NullAudio::StartEffect(const std::string& effect) { Keep(soundedEffects_, effect); }

}  // namespace engine
