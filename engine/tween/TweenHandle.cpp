/*
 * Holds a tween weakly and locks it afresh on each call, so a tween that has been dropped or has
 * ended reads as absent.
 */
#include "engine/tween/TweenHandle.h"

namespace engine {

TweenHandle::TweenHandle(Tween& tween) : tween_(tween.weak_from_this()) {}

Tween* TweenHandle::Get() const {
  auto tween = tween_.lock();
  // The lock ends on return, so use the pointer at once and do not store it.
  return tween && tween->IsActive() ? tween.get() : nullptr;
}

bool TweenHandle::IsPlaying() const {
  Tween* t = Get();
  return t && t->IsPlaying();
}

float TweenHandle::Elapsed(bool includeLoops) const {
  Tween* t = Get();
  return t ? t->Elapsed(includeLoops) : 0.0f;
}

// Each operation keeps the tween alive while its callbacks run.
void TweenHandle::Complete() {
  if (auto t = tween_.lock()) t->Complete();
}

void TweenHandle::Kill(bool complete) {
  if (auto t = tween_.lock()) t->Kill(complete);
}

void TweenHandle::Pause() {
  if (auto t = tween_.lock()) t->Pause();
}

void TweenHandle::Play() {
  if (auto t = tween_.lock()) t->Play();
}

WaitUntil TweenHandle::WaitForCompletion() const {
  // The condition captures its own weak copy, so it depends on neither the handle nor the tween
  // staying alive.
  std::weak_ptr<Tween> weak = tween_;
  return WaitUntil{[weak] {
    auto t = weak.lock();
    return !t || !t->IsActive();
  }};
}

}  // namespace engine
