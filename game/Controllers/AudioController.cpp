/*
 * Turns the game's sound requests into calls on the engine's audio manager, naming effects by
 * their enum name. TapMusic runs the tapping track on two countdowns that OnTap refills and Step
 * drains; it looks the controller up at each use, so without one the taps are simply silent.
 */
#include "Controllers/AudioController.h"

#include "Controllers/ServiceLookup.h"

#include "Data/GameConstants.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Scene.h"
#include "engine/template/ComponentRegistry.h"

engine::Ref<AudioController> AudioController::instance;

namespace {
const bool registered = engine::ComponentRegistry::Register<AudioController>("AudioController");
}

AudioController* AudioController::Instance() { return service_lookup::Find(instance); }

void AudioController::Awake() { instance = this; }

void AudioController::PlaySfx(SfxType type) {
  engine::AudioManager::Get().PlayEffect(std::string(EnumName(type)));
}

void AudioController::PlayMainMusic() { engine::AudioManager::Get().PlayMusic(MainTrack); }

void AudioController::StopMusic() { engine::AudioManager::Get().StopMusic(); }

void AudioController::PauseMusic() { engine::AudioManager::Get().PauseMusic(); }

void AudioController::ResumeTapMusic(bool restart) {
  engine::AudioManager& audio = engine::AudioManager::Get();
  if (restart) {
    audio.PlayMusic(TappingTrack);
    audio.RestartMusic();
  } else {
    audio.ResumeMusic();
  }
}

void TapMusic::OnTap() {
  // Read before the refill below, gapTimer still measures the previous tap: 0.4 s later it is 0.6
  // and the track resumes, 1.2 s later it is -0.2 and the track restarts.
  if (AudioController* audio = AudioController::Instance()) audio->ResumeTapMusic(!tapped || gapTimer < 0);
  tapped = true;
  pauseTimer = 0.3f;
  gapTimer = 1.0f;
}

void TapMusic::Step(float deltaTime) {
  pauseTimer -= deltaTime;
  gapTimer -= deltaTime;
  // pauseTimer stays negative until the next tap, so the IsMusicPaused test keeps the pause from
  // being requested again each frame.
  if (tapped && pauseTimer < 0 && !engine::AudioManager::Get().IsMusicPaused())
    if (AudioController* audio = AudioController::Instance()) audio->PauseMusic();
}

static_assert(std::string_view(AudioController::TappingTrack) == GameConstants::kMoneyTapTag,
              "the money pad's tag names the tapping track");
