#pragma once
// The game's one entry point for sound, in front of the audio manager.
#include <string>

#include "Data/SfxType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AudioController : public engine::Component {
 public:
  static AudioController* Instance();

  static constexpr const char* MainTrack = "main";
  static constexpr const char* TappingTrack = "tapping";  // also the money tap pad's tag

  void PlaySfx(SfxType type);
  void PlayMainMusic();
  void StopMusic();
  void PauseMusic();
  void ResumeTapMusic(bool restart);

  void Awake() override;

 private:
  static engine::Ref<AudioController> instance;
};

// The tapping-music pattern shared by the money-making screen and the challenge race: the
// tapping track plays while the player keeps tapping. The owner calls OnTap at each tap and
// Step every frame in which its music timers run. A tap within 1 s of the previous one
// un-pauses the track where it stopped; the first tap, or one after a longer gap, restarts it;
// the track is paused 0.3 s after the last tap.
class TapMusic {
 public:
  void OnTap();
  void Step(float deltaTime);
  float pauseTimer = 0;
  float gapTimer = 0;
  // Nothing is paused before the first tap, so that tap finds the channel running and its
  // track sounds at once.
  bool tapped = false;
};
