#pragma once
// A tween of one value through a getter and a setter: float, Vec2 or Color.
#include <functional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine {

namespace tween_math {
inline float Add(float a, float b) { return a + b; }
inline float Sub(float a, float b) { return a - b; }
inline float Scale(float a, float s) { return a * s; }
inline Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
inline Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
inline Vec2 Scale(Vec2 a, float s) { return a * s; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color Scale(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
}  // namespace tween_math

template <typename T>
class ValueTweenCore : public TweenCore {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  ValueTweenCore(Getter getter, Setter setter, T endArgument)
      : endArgument_(endArgument), get_(std::move(getter)), set_(std::move(setter)) {}

  void Start(bool relative) override {
    if (fromApplied_) return;
    start_ = get_();
    end_ = relative ? tween_math::Add(start_, endArgument_) : endArgument_;
    final_ = end_;
    Resolved(relative);
  }

  bool MakeFrom(bool relative) override {
    T current = get_();
    start_ = relative ? tween_math::Add(current, endArgument_) : endArgument_;
    end_ = current;
    final_ = end_;
    fromApplied_ = true;
    set_(start_);
    return true;
  }

  void Apply(const TweenFrame& frame) override {
    const T change = tween_math::Sub(end_, start_);
    const float eased = EvaluateEase(frame.ease, frame.t);
    const T base = tween_math::Add(start_, IncrementOffset(change, frame.Increments()));
    // The end point is written as it is, not as start + change, so it is exact.
    if (eased == 1 && frame.Increments() == 0)
      set_(final_);
    else
      set_(tween_math::Add(base, tween_math::Scale(change, eased)));
  }

  const T& StartValue() const { return start_; }
  const T& EndValue() const { return end_; }

 protected:
  // Hook for the kinds that adjust their end once the start is known (shortest rotation).
  virtual void Resolved(bool relative) {}
  virtual T IncrementOffset(const T& change, long long increments) const {
    return tween_math::Scale(change, static_cast<float>(increments));
  }
  T start_{};
  T end_{};
  T final_{};  // what the end writes: end_, or an equivalent of it
  T endArgument_;

 private:
  Getter get_;
  Setter set_;
  bool fromApplied_ = false;
};

}  // namespace engine
