/*
 * Turns way-points into a curve and a table of cumulative lengths, then answers distance queries
 * by searching that table and interpolating between two samples. The constructor builds everything
 * once, so lookups only read. An empty table means fewer than two distinct points, and the lookups
 * test for it.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace engine {

TweenPath::TweenPath(PathType type, const std::vector<Vec2>& points, int resolution)
    : type_(type), resolution_(type == PathType::Linear ? 1 : std::max(1, resolution)) {
  // Each point is compared with the last one kept, so a run of tiny steps collapses until it has
  // moved more than 1e-4.
  for (Vec2 p : points)
    if (points_.empty() || (p - points_.back()).Length() > 1e-4f) points_.push_back(p);
  if (points_.size() < 2) return;
  const size_t segments = points_.size() - 1;
  // One entry per sample plus the leading 0: 4 points at resolution 10 give 31.
  lengths_.reserve(segments * resolution_ + 1);
  lengths_.push_back(0);
  Vec2 previous = points_[0];
  for (size_t s = 0; s < segments; ++s)
    for (int k = 1; k <= resolution_; ++k) {
      Vec2 p = Evaluate(s, static_cast<float>(k) / static_cast<float>(resolution_));
      lengths_.push_back(lengths_.back() + (p - previous).Length());
      previous = p;
    }
}

float TweenPath::DistanceOfPoint(size_t index) const {
  if (lengths_.empty()) return 0;
  // Indexes count the points kept, not those passed in; one past the end gives the full length.
  index = std::min(index, points_.size() - 1);
  return lengths_[index * resolution_];
}

Vec2 TweenPath::Evaluate(size_t segment, float u) const {
  if (points_.empty()) return {};
  if (points_.size() == 1) return points_[0];
  segment = std::min(segment, points_.size() - 2);
  const Vec2 p1 = points_[segment];
  const Vec2 p2 = points_[segment + 1];
  // Returning the way-points themselves keeps the joints exact, free of rounding from the
  // polynomial.
  if (u <= 0) return p1;
  if (u >= 1) return p2;
  if (type_ == PathType::Linear) return Vec2::Lerp(p1, p2, u);
  const Vec2 p0 = segment > 0 ? points_[segment - 1] : p1;
  const Vec2 p3 = segment + 2 < points_.size() ? points_[segment + 2] : p2;
  const float u2 = u * u, u3 = u2 * u;
  // At u = 0.5 the weights of p0 to p3 are -1/16, 9/16, 9/16 and -1/16.
  return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
         0.5f;
}

Vec2 TweenPath::PointAtDistance(float distance) const {
  if (points_.empty()) return {};
  if (lengths_.empty()) return points_[0];
  const float total = lengths_.back();
  if (distance <= 0) return points_.front();
  if (distance >= total) return points_.back();
  // First sample at or beyond the distance; the point lies between it and the one before.
  const size_t i = static_cast<size_t>(std::lower_bound(lengths_.begin(), lengths_.end(), distance) - lengths_.begin());
  // Never underflows: the distance is above 0 and lengths_[0] is 0, so i is at least 1.
  const size_t before = i - 1;
  const float span = lengths_[i] - lengths_[before];
  const float f = span > 0 ? (distance - lengths_[before]) / span : 1.0f;
  // With resolution 10, before = 23 and f = 0.5 give segment 2 and u = (3 + 0.5) / 10 = 0.35.
  const size_t segment = before / resolution_;
  const float u = (static_cast<float>(before % resolution_) + f) / static_cast<float>(resolution_);
  return Evaluate(segment, u);
}

}  // namespace engine
