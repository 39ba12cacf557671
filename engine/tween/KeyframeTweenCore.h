#pragma once
// Offsets from the start value at evenly spaced moments, for shakes and punches. The offsets
// begin and end at zero, so the value ends where it started. The ease shapes each swing from
// one offset to the next rather than the whole tween, which keeps the swings crisp.
#include <functional>
#include <random>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class KeyframeTweenCore : public TweenCore {
 public:
  using Getter = std::function<Vec2()>;
  using Setter = std::function<void(Vec2)>;

  // offsets: the moments' offsets; a zero is added at both ends.
  KeyframeTweenCore(Getter getter, Setter setter, std::vector<Vec2> offsets);

  void Start(bool relative) override { base_ = get_(); }
  void Apply(const TweenFrame& frame) override;
  const std::vector<Vec2>& Offsets() const { return offsets_; }

  // Shake offsets: `swings` moments (vibrato x duration, at least 2, the last one zero) with
  // the amplitude strength, falling linearly to zero with fadeOut. `oneAxis` shakes only x
  // (a rotation): the directions then start on the axis, and x is the direction's projection.
  static std::vector<Vec2> ShakeOffsets(std::mt19937& random, float duration, Vec2 strength, int vibrato,
                                        float randomness, bool fadeOut, ShakeRandomness mode, bool oneAxis);
  // Punch offsets: towards punch, then back past the start by elasticity, decaying to zero.
  static std::vector<Vec2> PunchOffsets(float duration, Vec2 punch, int vibrato, float elasticity);
  static int SwingCount(float duration, int vibrato);

 private:
  Getter get_;
  Setter set_;
  std::vector<Vec2> offsets_;
  Vec2 base_;
};

}  // namespace engine
