#pragma once
// Moves a position along a path that starts where the position is when the tween starts and
// then runs through the way-points. The eased progress is the share of the path's length.
#include <functional>
#include <vector>

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenPath.h"

namespace engine {

class PathTweenCore : public TweenCore {
 public:
  using Getter = std::function<Vec2()>;
  using Setter = std::function<void(Vec2)>;

  PathTweenCore(Getter getter, Setter setter, std::vector<Vec2> waypoints, PathType type, int resolution);

  void Start(bool relative) override;
  void Apply(const TweenFrame& frame) override;
  const TweenPath& Path() const { return path_; }

 private:
  Getter get_;
  Setter set_;
  std::vector<Vec2> waypoints_;
  PathType type_;
  int resolution_;
  TweenPath path_;
};

}  // namespace engine
