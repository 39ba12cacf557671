#pragma once
// A tween made of other tweens and callbacks laid out on one time line. The tweens added to a
// sequence stop playing on their own; the sequence puts each at its point of the time line.
//
//   auto& s = NewSequence(node);
//   s.Append(DOLocalMoveX(node, 0, 0.2f)).AppendInterval(1).Append(DOScale(node, 0, 0.2f));
//   s.SetLoops(2).OnComplete(...);
//
// Rules:
// - Add tweens and callbacks before the sequence's first update; a tween must not have started
//   and must not loop forever (it plays once then). Set a tween up before adding it.
// - A sequence eases its whole time line, Linear unless set otherwise.
// - Callbacks run once per loop, when the time line passes them going forward (not on the way
//   back of a yoyo). Restart and incremental loops both replay the children from their starts.
// - KillTweensOf does not reach into sequences; give the sequence a target or an id.
// - A child whose target is destroyed dies; the rest of the sequence plays on.
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class SequenceCore;

class Sequence : public Tween {
 public:
  explicit Sequence(TweenManager* manager);
  ~Sequence() override;

  // At the end of the time line.
  Sequence& Append(Tween& tween);
  // At the start of the last appended, joined or inserted tween.
  Sequence& Join(Tween& tween);
  Sequence& Insert(float atTime, Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(Callback callback);
  Sequence& InsertCallback(float atTime, Callback callback);

  // The setup of Tween, returning the sequence.
  Sequence& SetEase(Ease ease) { Tween::SetEase(ease); return *this; }
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
  Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
  Sequence& SetTarget(Object* target) { Tween::SetTarget(target); return *this; }
  Sequence& SetId(std::string id) { Tween::SetId(std::move(id)); return *this; }
  Sequence& OnStart(Callback c) { Tween::OnStart(std::move(c)); return *this; }
  Sequence& OnUpdate(Callback c) { Tween::OnUpdate(std::move(c)); return *this; }
  Sequence& OnStepComplete(Callback c) { Tween::OnStepComplete(std::move(c)); return *this; }
  Sequence& OnComplete(Callback c) { Tween::OnComplete(std::move(c)); return *this; }
  Sequence& OnKill(Callback c) { Tween::OnKill(std::move(c)); return *this; }

 private:
  bool CanAdd(Tween& tween, const char* operation);
  void Place(float atTime, Tween& tween);
  void Grow(float end);

  SequenceCore* items_;  // owned by the base as its core
  float length_ = 0;
  float lastStart_ = 0;
};

}  // namespace engine
