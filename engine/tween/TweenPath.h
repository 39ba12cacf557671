#pragma once
// A path through way-points, walked at constant speed: straight lines, or a uniform
// Catmull-Rom curve that passes through every way-point (the ends use themselves as their
// outer control points). Speed is made constant from a length table of `resolution` samples
// per segment. Repeated consecutive way-points are dropped (they would add nothing but a stop).
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class TweenPath {
 public:
  TweenPath() = default;
  TweenPath(PathType type, const std::vector<Vec2>& points, int resolution = 10);

  const std::vector<Vec2>& Points() const { return points_; }
  float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
  // Distance along the path at which point index is reached.
  float DistanceOfPoint(size_t index) const;
  Vec2 PointAtDistance(float distance) const;
  Vec2 PointAtPercent(float percent) const { return PointAtDistance(percent * Length()); }
  // The curve itself: segment from point s to point s + 1, u from 0 to 1 (not speed-corrected).
  Vec2 Evaluate(size_t segment, float u) const;

 private:
  PathType type_ = PathType::Linear;
  int resolution_ = 1;
  std::vector<Vec2> points_;
  std::vector<float> lengths_;  // cumulative length at each sample; resolution_ per segment
};

}  // namespace engine
