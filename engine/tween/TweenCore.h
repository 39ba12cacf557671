#pragma once
// The value part of a tween: what it reads when it starts and what it writes at a given point
// of a loop. The Tween owns the timing (delay, loops, yoyo, callbacks) and calls these.
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

struct TweenFrame {
  float t = 0;              // linear progress in the loop, 0..1, already reversed on a yoyo's way back
  Ease ease = DefaultEase;
  long long loopIndex = 0;  // the loop being played, from 0
  LoopType loopType = LoopType::Restart;
  // How many times the change has been added before this loop (incremental loops only).
  long long Increments() const { return loopType == LoopType::Incremental ? loopIndex : 0; }
};

class TweenCore {
 public:
  virtual ~TweenCore() = default;
  // The tween starts playing (its delay is over): capture start values, resolve relative ends.
  virtual void Start(bool relative) = 0;
  // Writes the value for this point of the tween.
  virtual void Apply(const TweenFrame& frame) = 0;
  // Turns the tween around: it will run from its end argument to the current value, and the
  // value jumps to that start at once. False when the kind of tween has no such reading.
  virtual bool MakeFrom(bool relative) { return false; }
  // Whether each loop's end must be written before the next loop begins, even when a frame
  // jumps over it (a sequence, whose callbacks and children finish there).
  virtual bool NeedsLoopEnds() const { return false; }
};

}  // namespace engine
