/*
 * Works out which output call follows from a music or effect call, using the current track, two
 * independent hold flags and a waiting mark. Either flag holds the music; a track requested
 * meanwhile is only marked as waiting. Free, called once neither flag is set, starts that track or
 * releases the one held in place. Effects are never queued: one requested while muted or while the
 * application is away is dropped.
 */
#include "engine/audio/AudioChannelState.h"

#include "engine/core/Log.h"

namespace engine {

AudioChannelState::AudioChannelState(AudioOutput& output, SoundLibrary library,
                                     std::uint32_t seed)
    : output_(output), library_(std::move(library)), random_(seed) {}

void AudioChannelState::SetLibrary(SoundLibrary library) {
  // The current track may not exist in the new library.
  StopMusic();
  library_ = std::move(library);
  reported_.clear();
}

void AudioChannelState::PlayMusic(const std::string& track) {
  if (!library_.HasTrack(track)) {
    // The current track, if any, keeps playing: a typo must not silence the game.
    ReportUnknown("music track", track);
    return;
  }
  if (track == current_) return;
  current_ = track;
  if (Held()) {
    // Unloads the previous, held track; the mark then makes Free start the new one instead of
    // releasing the old.
    output_.HaltTrack();
    waitingToStart_ = true;
  } else {
    output_.StartTrack(track);
    waitingToStart_ = false;
  }
}

void AudioChannelState::StopMusic() {
  if (current_.empty()) return;
  output_.HaltTrack();
  current_.clear();
  waitingToStart_ = false;
}

void AudioChannelState::RestartMusic() {
  if (current_.empty()) return;
  if (Held()) {
    output_.HaltTrack();
    waitingToStart_ = true;
  } else {
    output_.StartTrack(current_);
    waitingToStart_ = false;
  }
}

void AudioChannelState::PauseMusic() {
  if (paused_) return;
  // Read before paused_ is set: IsTrackRunning is false from then on, and HoldTrack would never be
  // called.
  const bool wasRunning = IsTrackRunning();
  paused_ = true;
  if (wasRunning) output_.HoldTrack();
}

void AudioChannelState::ResumeMusic() {
  if (!paused_) return;
  paused_ = false;
  // If the game resumes while the application is away, the music stays held until
  // SetApplicationPaused(false) calls Free.
  if (!applicationPaused_) Free();
}

void AudioChannelState::Free() {
  if (current_.empty()) return;
  if (waitingToStart_) {
    output_.StartTrack(current_);
    waitingToStart_ = false;
  } else {
    output_.ReleaseTrack();
  }
}

void AudioChannelState::SetMusicMuted(bool muted) {
  musicMuted_ = muted;
  output_.SetMusicSilenced(muted);
}

void AudioChannelState::PlayEffect(const std::string& name) {
  if (!library_.HasEffect(name)) {
    ReportUnknown("sound effect", name);
    return;
  }
  // Nobody would hear it; a muted effect must not sound later either.
  if (effectsMuted_ || applicationPaused_) return;
  output_.StartEffect(name);
}

void AudioChannelState::PlayEffectGroup(const std::string& group) {
  const auto& members = library_.GroupMembers(group);
  if (members.empty()) {
    ReportUnknown("sound effect group", group);
    return;
  }
  // Both bounds are inclusive, hence size() - 1; the empty check above keeps that from wrapping
  // round to a huge index.
  std::uniform_int_distribution<size_t> pick(0, members.size() - 1);
  PlayEffect(members[pick(random_)]);
}

void AudioChannelState::SetEffectsMuted(bool muted) {
  effectsMuted_ = muted;
  output_.SetEffectsSilenced(muted);
}

void AudioChannelState::SetApplicationPaused(bool paused) {
  if (paused == applicationPaused_) return;
  if (paused) {
    const bool wasRunning = IsTrackRunning();
    applicationPaused_ = true;
    if (wasRunning) output_.HoldTrack();
    output_.SetEffectsHeld(true);
  } else {
    applicationPaused_ = false;
    output_.SetEffectsHeld(false);
    if (!paused_) Free();
  }
}

void AudioChannelState::ReportUnknown(const std::string& kind, const std::string& name) {
  // insert reports false in second for a pair already present, so a repeated request logs nothing.
  if (!reported_.insert(kind + '\n' + name).second) return;
  Log::Warning("audio: no " + kind + " named '" + name + "' in the sound library; nothing played");
}

}  // namespace engine
