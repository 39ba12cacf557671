/*
 * Starts an endless scale tween on its own node one frame-end after creation, at a randomly drawn
 * pace, and removes it on destruction.
 */
#include "UI/HumanEffect.h"

#include <cmath>
#include <random>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<HumanEffect>("HumanEffect");
}

void HumanEffect::Awake() { StartRoutine(RunPulse()); }

void HumanEffect::OnDestroy() { engine::KillTweensOf(&node()); }

engine::Routine HumanEffect::RunPulse() {
  // The layout has placed and scaled the character by the end of the frame.
  co_await engine::EndOfFrame{};
  // Must come before the scale is read, or a running tween's halfway value would become the base
  // size.
  engine::KillTweensOf(&node());
  const engine::Vec2 start = node().localScale;
  // Both ends inclusive.
  std::uniform_real_distribution<float> pace(MinSeconds, std::nextafter(MaxSeconds, 2.0f));
  pulseSeconds_ = pace(GetScene()->Service<engine::TweenManager>().Random());
  // A character at scale 2 swings between 2 and 2.01; pulseSeconds_ is the time of one direction,
  // not of the whole breath.
  engine::DOScale(node(), engine::Vec2{start.x * PulseScale, start.y * PulseScale}, pulseSeconds_)
      .SetLoops(-1, engine::LoopType::Yoyo);
}
