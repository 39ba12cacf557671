#pragma once
// Makes a character image breathe: an endless, barely visible scale pulse whose pace each
// character draws for itself, so several characters never breathe in step.
#include "engine/core/Component.h"

class HumanEffect : public engine::Component {
 public:
  static constexpr float PulseScale = 1.005f;
  static constexpr float MinSeconds = 0.8f;
  static constexpr float MaxSeconds = 1.2f;

  void Awake() override;
  void OnDestroy() override;
  engine::Routine RunPulse();

  // The pace drawn for this character (0 until the pulse starts).
  float PulseSeconds() const { return pulseSeconds_; }

 private:
  float pulseSeconds_ = 0;
};
