#pragma once
// A safe reference to a tween that may already have ended: once it completed or was killed,
// every operation does nothing and the queries answer "not active".
#include <memory>

#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(Tween& tween);  // NOLINT: made from the creation statement on purpose

  // The tween while it is active, else nullptr.
  Tween* Get() const;
  explicit operator bool() const { return Get() != nullptr; }
  bool IsActive() const { return Get() != nullptr; }
  bool IsPlaying() const;
  float Elapsed(bool includeLoops = true) const;
  void Complete();
  void Kill(bool complete = false);
  void Pause();
  void Play();
  void Reset() { tween_.reset(); }

  // co_await handle.WaitForCompletion(); resumes at the first routine phase after the tween ended
  // (completed or killed).
  WaitUntil WaitForCompletion() const;

 private:
  std::weak_ptr<Tween> tween_;
};

}  // namespace engine
