#pragma once
// One animation over time: a value core (what is written) driven by a clock (delay, loops,
// easing) with callbacks. Tweens are made by the functions of Tweens.h or a TweenManager and
// are set up fluently right after creation:
//
//   DOLocalMoveX(toast, 0, 0.2f).SetEase(Ease::Linear).OnComplete([...] { ... });
//
// The returned reference is only good for that statement; keep a TweenHandle to reach the
// tween later. A tween plays in game time from the first tween update after its creation (see
// TweenManager), ends by completing or by being killed, and is then dropped by its manager.
//
// Rules the game relies on:
// - Default ease: OutQuad. Default loops: 1. Loops of -1 run forever.
// - Start values are read when the tween starts playing, i.e. at its first update after the
//   delay, not when it is created (From() is the exception: it applies its start at once).
// - Every update writes the value, then runs OnUpdate; a finishing update then runs
//   OnStepComplete, OnComplete and OnKill, in that order. Each loop's end runs OnStepComplete.
// - Complete() jumps to the end of the last loop and runs OnUpdate, OnStepComplete,
//   OnComplete and OnKill once. A tween that loops forever has no end: Complete() leaves it
//   running (and Kill(true) just kills it).
// - Kill() stops the tween where it is, without completing it; only OnKill runs.
// - A tween with a target dies, silently and without writing anything, as soon as its target
//   (or, for a node or a component, any node above it) is marked for destruction; no callback
//   runs, since they usually belong to the dying object.
// - After the tween ended, every call on it does nothing.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Component;
class Node;
class TweenCore;
class TweenManager;
struct TweenFrame;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Callback = std::function<void()>;

  Tween(TweenManager* manager, std::unique_ptr<TweenCore> core, float duration);
  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // A tween that is already over: what creation returns when there is no scene to play in.
  static Tween& Inert();

  // Setup. Meant for the statement that creates the tween; SetRelative and From act on the
  // start, so they must come before the tween's first update.
  Tween& SetEase(Ease ease);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetDelay(float seconds);
  // The end argument is added to the start value instead of being the end value.
  Tween& SetRelative(bool relative = true);
  // Runs from the end argument to the current value instead; the value jumps there now.
  Tween& From(bool relative = false);
  // The object whose lifetime bounds the tween (node tweens target their node already).
  Tween& SetTarget(Object* target);
  Tween& SetId(std::string id);
  Tween& OnStart(Callback callback);
  Tween& OnUpdate(Callback callback);
  Tween& OnStepComplete(Callback callback);
  Tween& OnComplete(Callback callback);
  Tween& OnKill(Callback callback);

  // Control.
  void Complete();
  void Kill(bool complete = false);
  void Pause();
  void Play();

  // State.
  bool IsActive() const;   // neither completed nor killed
  bool IsPlaying() const;  // active and not paused (a tween waiting out its delay is playing)
  bool IsComplete() const;
  bool HasStarted() const { return started_; }
  // Seconds played, delay excluded; with includeLoops, the loops already done count too.
  float Elapsed(bool includeLoops = true) const;
  // One loop's length, or all loops' (infinity when it loops forever).
  float Duration(bool includeLoops = true) const;
  int CompletedLoops() const { return static_cast<int>(completedLoops_); }
  int Loops() const { return loops_; }
  LoopType GetLoopType() const { return loopType_; }
  Ease GetEase() const { return ease_; }
  float Delay() const { return delay_; }
  bool IsRelative() const { return relative_; }
  const std::string& Id() const { return id_; }
  // The target while it exists, else nullptr.
  Object* Target() const;
  bool HasTarget(const Object* target) const { return hasTarget_ && target_ == target && !life_.expired(); }
  bool InSequence() const { return nested_; }

 protected:
  bool Alive() const { return state_ == State::Active; }
  void SetDuration(float duration) { duration_ = duration; }
  TweenManager* Manager() const { return manager_; }

 private:
  friend class TweenManager;
  friend class Sequence;
  friend class SequenceCore;
  enum class State { Active, Completed, Killed };

  // True once the target is gone or being destroyed.
  bool TargetGone() const;
  void DieSilently() { state_ = State::Killed; }
  void EnsureStarted();
  // The manager's per-frame step.
  void Advance(float deltaTime);
  // Puts a tween that belongs to a sequence at this point of its own time line.
  void GotoInSequence(float localTime, bool forward);
  // Back to its start for the next loop of its sequence, without callbacks.
  void RewindInSequence();
  void Render();
  void RenderLoopEnd(long long loopIndex);
  void Finish();
  TweenFrame MakeFrame(long long loopIndex, float t) const;

  TweenManager* manager_;
  std::unique_ptr<TweenCore> core_;
  State state_ = State::Active;
  float duration_;
  float delay_ = 0;
  float delayElapsed_ = 0;
  float position_ = 0;            // seconds into the current loop
  long long completedLoops_ = 0;  // loops done; equals loops_ once finished
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = DefaultEase;
  bool relative_ = false;
  bool started_ = false;
  bool paused_ = false;
  bool atEnd_ = false;
  bool nested_ = false;
  bool nestedCompleteRan_ = false;
  float lastSequenceTime_ = -1;
  // Target.
  bool hasTarget_ = false;
  Object* target_ = nullptr;
  std::weak_ptr<char> life_;
  Node* targetNode_ = nullptr;            // the target, or the node of a component target
  Component* targetComponent_ = nullptr;  // set for a component target
  std::string id_;
  Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

}  // namespace engine
