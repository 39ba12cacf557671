/*
 * Plays a list of offsets around a base value that Start reads, and builds the lists for shakes
 * and punches. The constructor frames the given offsets with zeros, so a list of swings - 1
 * entries yields exactly `swings` segments. Apply picks the segment for the frame's progress and
 * writes base plus the blended offset through the setter.
 */
#include "engine/tween/KeyframeTweenCore.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;
}

KeyframeTweenCore::KeyframeTweenCore(Getter getter, Setter setter, std::vector<Vec2> offsets)
    : get_(std::move(getter)), set_(std::move(setter)) {
  offsets_.reserve(offsets.size() + 2);
  offsets_.push_back({0, 0});
  for (Vec2 o : offsets) offsets_.push_back(o);
  offsets_.push_back({0, 0});
}

void KeyframeTweenCore::Apply(const TweenFrame& frame) {
  const size_t segments = offsets_.size() - 1;
  if (frame.t >= 1 || frame.t <= 0) {
    set_(base_);  // both ends are the start value, exactly
    return;
  }
  // With three given offsets there are 4 segments: t = 0.3 gives x = 1.2, so segment 1 at local
  // progress 0.2.
  const float x = frame.t * static_cast<float>(segments);
  const size_t segment = std::min(segments - 1, static_cast<size_t>(x));
  const float eased = EvaluateEase(frame.ease, x - static_cast<float>(segment));
  set_(base_ + Vec2::Lerp(offsets_[segment], offsets_[segment + 1], eased));
}

// At least 2, because the offset builders divide by swings - 1. 0.5 s at vibrato 10 gives 5.
int KeyframeTweenCore::SwingCount(float duration, int vibrato) {
  return std::max(2, static_cast<int>(std::lround(static_cast<float>(std::max(0, vibrato)) * duration)));
}

std::vector<Vec2> KeyframeTweenCore::ShakeOffsets(std::mt19937& random, float duration, Vec2 strength, int vibrato,
                                                  float randomness, bool fadeOut, ShakeRandomness mode,
                                                  bool oneAxis) {
  const int swings = SwingCount(duration, vibrato);
  randomness = std::clamp(randomness, 0.0f, 180.0f);
  std::uniform_real_distribution<float> jitter(-randomness, randomness);
  std::uniform_real_distribution<float> anyAngle(0.0f, 360.0f);
  // A one-axis shake starts straight along its axis, one way or the other; a plane shake in
  // any direction.
  const float first = oneAxis ? (random() % 2 == 0 ? 0.0f : 180.0f) : anyAngle(random);
  std::vector<Vec2> offsets;
  offsets.reserve(swings - 1);
  float angle = first;
  for (int k = 0; k < swings - 1; ++k) {
    if (k > 0) {
      // Full turns from the previous angle, so jitter accumulates; otherwise each angle is
      // measured from the first with half the jitter, so the shake keeps near one line.
      if (mode == ShakeRandomness::Full)
        angle += 180.0f + jitter(random);
      else
        angle = first + 180.0f * static_cast<float>(k) + jitter(random) * 0.5f;
    }
    // Five swings fade as 1, 0.75, 0.5, 0.25; the closing zero comes from the constructor.
    const float amplitude = fadeOut ? static_cast<float>(swings - 1 - k) / static_cast<float>(swings - 1) : 1.0f;
    const float radians = angle * DegreesToRadians;
    Vec2 direction{std::cos(radians), oneAxis ? 0.0f : std::sin(radians)};
    offsets.push_back(direction * strength * amplitude);
  }
  return offsets;
}

std::vector<Vec2> KeyframeTweenCore::PunchOffsets(float duration, Vec2 punch, int vibrato, float elasticity) {
  const int swings = SwingCount(duration, vibrato);
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  std::vector<Vec2> offsets;
  offsets.reserve(swings - 1);
  for (int k = 0; k < swings - 1; ++k) {
    const float decay = static_cast<float>(swings - 1 - k) / static_cast<float>(swings - 1);
    // Five swings at elasticity 0.5 scale the punch by 1, -0.375, 0.5, -0.125.
    offsets.push_back(punch * (k % 2 == 0 ? decay : -elasticity * decay));
  }
  return offsets;
}

}  // namespace engine
