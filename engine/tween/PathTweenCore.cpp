/*
 * Builds the path at Start from the current position and the way-points, then writes the point for
 * each frame's eased progress.
 */
#include "engine/tween/PathTweenCore.h"

namespace engine {

PathTweenCore::PathTweenCore(Getter getter, Setter setter, std::vector<Vec2> waypoints, PathType type, int resolution)
    : get_(std::move(getter)), set_(std::move(setter)), waypoints_(std::move(waypoints)), type_(type), resolution_(resolution) {}

void PathTweenCore::Start(bool relative) {
  const Vec2 start = get_();
  std::vector<Vec2> points{start};
  // Relative way-points all count from the start, not from one another.
  for (Vec2 w : waypoints_) points.push_back(relative ? start + w : w);
  path_ = TweenPath(type_, points, resolution_);
}

void PathTweenCore::Apply(const TweenFrame& frame) {
  Vec2 p = path_.PointAtPercent(EvaluateEase(frame.ease, frame.t));
  // Each increment shifts by the path's end-to-end displacement: (10, 0) with n = 2 adds (20, 0).
  if (long long n = frame.Increments(); n != 0 && !path_.Points().empty())
    p += (path_.Points().back() - path_.Points().front()) * static_cast<float>(n);
  set_(p);
}

}  // namespace engine
