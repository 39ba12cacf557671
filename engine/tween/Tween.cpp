/*
 * Runs the life of a tween: setup, delay, start, loops, and completion or kill. Advance drives a
 * free-standing tween by frame time, while GotoInSequence places a nested one at a given time;
 * both set position_, completedLoops_ and atEnd_, which Render turns into a frame for the core.
 * User callbacks may kill the tween, so the code tests Alive() again after steps that can run
 * them.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenCore.h"

namespace engine {

namespace {
// Float time adds up with rounding; a loop counts as done within this much of its end, so a
// 1 s tween stepped ten times by 0.1 s ends at the tenth step, not the eleventh.
constexpr float TimeEpsilon = 1e-5f;
}  // namespace

Tween::Tween(TweenManager* manager, std::unique_ptr<TweenCore> core, float duration)
    : manager_(manager), core_(std::move(core)), duration_(std::max(0.0f, duration)) {}

Tween::~Tween() = default;

Tween& Tween::Inert() {
  static Tween* inert = [] {
    auto* t = new Tween(nullptr, nullptr, 0);
    // Already killed, so setters and controls that test Alive() first leave this shared instance
    // unchanged.
    t->state_ = State::Killed;
    return t;
  }();
  return *inert;
}

Tween& Tween::SetEase(Ease ease) {
  if (Alive()) ease_ = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (!Alive()) return *this;
  // A negative count means forever and is stored as -1; zero becomes one loop.
  if (loops < 0) loops = -1;
  if (loops == 0) loops = 1;
  if (nested_ && loops < 0) {
    Log::Warning("A tween inside a sequence cannot loop forever; it plays once");
    loops = 1;
  }
  loops_ = loops;
  loopType_ = type;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (Alive()) delay_ = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  // The flag is read once, when EnsureStarted starts the core, so later changes are ignored.
  if (Alive() && !started_) relative_ = relative;
  return *this;
}

Tween& Tween::From(bool relative) {
  if (!Alive() || started_ || !core_) return *this;
  if (TargetGone()) {
    DieSilently();
    return *this;
  }
  if (!core_->MakeFrom(relative)) Log::Warning("This kind of tween cannot run From(); it runs as set up");
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  if (!Alive()) return *this;
  target_ = target;
  // Tells a tween that never had a target from one whose target has expired.
  hasTarget_ = target != nullptr;
  life_ = target ? target->LifeToken() : std::weak_ptr<char>();
  targetComponent_ = dynamic_cast<Component*>(target);
  // For a component the node is its owner, so TargetGone also notices when an ancestor is being
  // destroyed.
  targetNode_ = targetComponent_ ? targetComponent_->GetNode() : dynamic_cast<Node*>(target);
  return *this;
}

Tween& Tween::SetId(std::string id) {
  if (Alive()) id_ = std::move(id);
  return *this;
}

Tween& Tween::OnStart(Callback callback) {
  if (Alive()) onStart_ = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(Callback callback) {
  if (Alive()) onUpdate_ = std::move(callback);
  return *this;
}
Tween& Tween::OnStepComplete(Callback callback) {
  if (Alive()) onStepComplete_ = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(Callback callback) {
  if (Alive()) onComplete_ = std::move(callback);
  return *this;
}
Tween& Tween::OnKill(Callback callback) {
  if (Alive()) onKill_ = std::move(callback);
  return *this;
}

bool Tween::IsActive() const { return state_ == State::Active; }
bool Tween::IsPlaying() const { return state_ == State::Active && !paused_; }
bool Tween::IsComplete() const { return state_ == State::Completed; }

float Tween::Elapsed(bool includeLoops) const {
  if (!includeLoops) return atEnd_ ? duration_ : position_;
  // At the end completedLoops_ already counts the last loop, so two finished loops of 1 s give 2,
  // not 3.
  return static_cast<float>(completedLoops_) * duration_ + (atEnd_ ? 0.0f : position_);
}

float Tween::Duration(bool includeLoops) const {
  if (!includeLoops) return duration_;
  if (loops_ < 0) return std::numeric_limits<float>::infinity();
  return duration_ * static_cast<float>(loops_);
}

Object* Tween::Target() const { return hasTarget_ && !life_.expired() ? target_ : nullptr; }

bool Tween::TargetGone() const {
  if (!hasTarget_) return false;
  // The token comes first: once it has expired, the raw pointers below must not be followed.
  if (life_.expired()) return true;
  if (targetComponent_ && targetComponent_->IsDestroying()) return true;
  for (const Node* n = targetNode_; n; n = n->Parent())
    if (n->IsDestroying()) return true;
  return false;
}

void Tween::Pause() {
  if (Alive()) paused_ = true;
}

void Tween::Play() {
  if (Alive()) paused_ = false;
}

void Tween::Complete() {
  if (!Alive()) return;
  if (nested_) {
    Log::Warning("Complete() on a tween inside a sequence does nothing; complete the sequence");
    return;
  }
  if (loops_ < 0) return;  // no end to jump to
  if (TargetGone()) {
    DieSilently();
    return;
  }
  delayElapsed_ = delay_;
  // Completing during the delay still starts the core first, so it has its start value before the
  // end is rendered.
  EnsureStarted();
  if (!Alive()) return;
  completedLoops_ = loops_;
  position_ = duration_;
  atEnd_ = true;
  Render();
  if (!Alive()) return;
  Finish();
}

void Tween::Kill(bool complete) {
  if (!Alive()) return;
  if (complete && loops_ >= 0 && !nested_) {
    Complete();
    // Finish has already run onKill_ by then, so returning here keeps it from running twice.
    if (!Alive()) return;
  }
  // Set before the callback, so a Kill made inside onKill_ returns at once.
  state_ = State::Killed;
  if (onKill_ && !TargetGone()) onKill_();
}

void Tween::EnsureStarted() {
  if (started_) return;
  // Set before the calls below, so a callback that leads back here does not start the tween twice.
  started_ = true;
  if (core_) core_->Start(relative_);
  if (onStart_) onStart_();
}

void Tween::Advance(float deltaTime) {
  if (!Alive() || paused_ || nested_) return;
  if (delayElapsed_ < delay_) {
    delayElapsed_ += deltaTime;
    if (delayElapsed_ + TimeEpsilon < delay_) return;
    // Time beyond the delay is played: a 0.5 s delay at 0.4 s, advanced by 0.2 s, leaves 0.1 s.
    deltaTime = std::max(0.0f, delayElapsed_ - delay_);
    delayElapsed_ = delay_;
  }
  EnsureStarted();
  if (!Alive()) return;
  if (duration_ <= 0) {
    // Nothing to play: it ends at its first update. A zero-length tween cannot loop forever.
    if (loops_ < 0) loops_ = 1;
    completedLoops_ = loops_;
    atEnd_ = true;
    Render();
    if (Alive()) Finish();
    return;
  }
  position_ += deltaTime;
  const bool loopEnds = onStepComplete_ || (core_ && core_->NeedsLoopEnds());
  if (!loopEnds && position_ >= 2 * duration_) {
    // A long frame over a short loop: skip the whole loops nobody needs to hear about, so the
    // cost does not grow with the frame's length.
    long long skip = static_cast<long long>(static_cast<double>(position_) / duration_) - 1;
    // One whole loop is left for the loop below: 0.55 s over 0.1 s loops skips 4 and keeps 0.15 s.
    // The cap never skips the final loop, so the tween still ends through atEnd_.
    if (loops_ >= 0) skip = std::min(skip, std::max(0LL, loops_ - 1 - completedLoops_));
    completedLoops_ += skip;
    position_ = static_cast<float>(static_cast<double>(position_) - static_cast<double>(skip) * duration_);
  }
  while (position_ + TimeEpsilon >= duration_) {
    if (loops_ >= 0 && completedLoops_ + 1 >= loops_) {
      completedLoops_ = loops_;
      position_ = duration_;
      atEnd_ = true;
      break;
    }
    if (loopEnds) {
      // Shows the exact end value before the step callback, even when the frame overshot it.
      RenderLoopEnd(completedLoops_);
      if (!Alive()) return;
      if (onStepComplete_) onStepComplete_();
      if (!Alive()) return;
    }
    // The epsilon can end a loop slightly early, which would make this difference negative.
    position_ = std::max(0.0f, position_ - duration_);
    ++completedLoops_;
  }
  Render();
  if (!Alive()) return;
  if (atEnd_) Finish();
}

void Tween::GotoInSequence(float localTime, bool forward) {
  if (!Alive()) return;
  if (TargetGone()) {
    DieSilently();
    return;
  }
  float time = localTime - delay_;
  if (time < 0) {
    if (!started_) return;  // its turn has not come
    time = 0;
  }
  const int loops = std::max(1, loops_);
  // Clamping makes every time past the end the same value, so the equality test below can
  // recognise a parked child.
  time = std::min(time, duration_ * static_cast<float>(loops));
  if (started_ && time == lastSequenceTime_) return;  // parked before its start or after its end
  EnsureStarted();
  if (!Alive()) return;
  lastSequenceTime_ = time;
  if (duration_ <= 0 || time + TimeEpsilon >= duration_ * static_cast<float>(loops)) {
    atEnd_ = true;
    completedLoops_ = loops;
    position_ = duration_;
  } else {
    atEnd_ = false;
    // With three loops of 0.5 s, time 1.2 gives loop 2 at position 0.2. The cap keeps rounding
    // from yielding an index past the last loop.
    long long loop = std::min<long long>(static_cast<long long>(time / duration_), loops - 1);
    completedLoops_ = loop;
    position_ = time - static_cast<float>(loop) * duration_;
  }
  Render();
  if (!Alive()) return;
  if (!atEnd_) {
    // Moving back inside the tween arms its completion callbacks again. The state stays Active at
    // the end, so the sequence can replay the child.
    nestedCompleteRan_ = false;
  } else if (forward && !nestedCompleteRan_) {
    nestedCompleteRan_ = true;
    if (onStepComplete_) onStepComplete_();
    if (Alive() && onComplete_) onComplete_();
  }
}

void Tween::RewindInSequence() {
  nestedCompleteRan_ = false;
  // Clamped times are never negative, so the next GotoInSequence cannot mistake this for a parked
  // child.
  lastSequenceTime_ = -1;
  if (!Alive() || !started_) return;
  if (TargetGone()) {
    DieSilently();
    return;
  }
  atEnd_ = false;
  completedLoops_ = 0;
  position_ = 0;
  // Goes straight to the core, so a rewind does not run onUpdate_.
  if (core_) core_->Apply(MakeFrame(0, 0));
}

TweenFrame Tween::MakeFrame(long long loopIndex, float t) const {
  // Odd yoyo loops run mirrored: loop 1 at 0.25 is drawn at 0.75.
  if (loopType_ == LoopType::Yoyo && loopIndex % 2 == 1) t = 1 - t;
  TweenFrame frame;
  frame.t = t;
  frame.ease = ease_;
  frame.loopIndex = loopIndex;
  frame.loopType = loopType_;
  return frame;
}

void Tween::Render() {
  // completedLoops_ is one past the last index at the end. Two yoyo loops therefore finish with
  // index 1, back at the start value.
  long long loopIndex = atEnd_ ? std::max(1, loops_) - 1 : completedLoops_;
  float t = duration_ > 0 ? std::clamp(position_ / duration_, 0.0f, 1.0f) : 1.0f;
  if (atEnd_) t = 1;
  if (core_) core_->Apply(MakeFrame(loopIndex, t));
  if (Alive() && onUpdate_) onUpdate_();
}

void Tween::RenderLoopEnd(long long loopIndex) {
  if (core_) core_->Apply(MakeFrame(loopIndex, 1.0f));
}

void Tween::Finish() {
  // The state changes first, so setters and Kill called from these callbacks have no effect.
  state_ = State::Completed;
  if (onStepComplete_) onStepComplete_();
  if (onComplete_) onComplete_();
  if (onKill_) onKill_();
}

}  // namespace engine
