/*
 * Owns the tweens of one scene and steps them from a late frame hook. Creation appends to a shared
 * list; the kill and complete calls only change a tween's state, and the next update takes ended
 * tweens out. Callbacks run in the middle of these loops and may append to the list or call back
 * in, so the loops fix their size beforehand and removal is left to one place, the end of Update.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenCore.h"

namespace engine {

TweenManager::TweenManager(Scene& scene) : scene_(scene) {
  hook_ = scene.AddFrameHook(FramePhase::Late, [this](float deltaTime) { Update(deltaTime); });
}

// Tweens still running when the scene goes are dropped without callbacks: the objects those
// callbacks belong to are gone already.
TweenManager::~TweenManager() = default;

namespace {
Scene* SceneOf(const Object* target) {
  Scene* scene = nullptr;
  if (auto* node = dynamic_cast<const Node*>(target))
    scene = node->GetScene();
  else if (auto* component = dynamic_cast<const Component*>(target))
    scene = component->GetScene();
  // A target that is neither a node nor a component, is null, or has no scene falls back to the
  // current scene.
  return scene ? scene : Scene::Current();
}
}  // namespace

TweenManager* TweenManager::For(const Object* target) {
  Scene* scene = SceneOf(target);
  return scene ? &scene->Service<TweenManager>() : nullptr;
}

TweenManager* TweenManager::Find(const Object* target) {
  Scene* scene = SceneOf(target);
  return scene ? scene->FindService<TweenManager>() : nullptr;
}

// The reference survives later growth of the list, because reallocation moves the shared pointers
// and not the tweens.
Tween& TweenManager::Adopt(std::shared_ptr<Tween> tween) {
  Tween& ref = *tween;
  tweens_.push_back(std::move(tween));
  return ref;
}

Tween& TweenManager::Create(Object* target, std::unique_ptr<TweenCore> core, float duration) {
  Tween& tween = Adopt(std::make_shared<Tween>(this, std::move(core), duration));
  tween.SetTarget(target);
  return tween;
}

Sequence& TweenManager::CreateSequence(Object* target) {
  auto sequence = std::make_shared<Sequence>(this);
  // Taken before the move below, which leaves the local pointer empty.
  Sequence& ref = *sequence;
  Adopt(std::move(sequence));
  ref.SetTarget(target);
  return ref;
}

int TweenManager::KillTweensOf(const Object* target, bool complete) {
  if (!target) return 0;
  int count = 0;
  // Callbacks may add tweens; only those present now are looked at.
  const size_t size = tweens_.size();
  // The second bound keeps the index in range should a callback run an update that shrinks the
  // list.
  for (size_t i = 0; i < size && i < tweens_.size(); ++i) {
    // A copy of the pointer, not a reference into the list: a callback that appends may reallocate
    // the list while Kill is still running.
    std::shared_ptr<Tween> tween = tweens_[i];
    if (!tween->IsActive() || tween->nested_ || !tween->HasTarget(target)) continue;
    tween->Kill(complete);
    ++count;
  }
  return count;
}

int TweenManager::CompleteTweensOf(const Object* target) {
  if (!target) return 0;
  int count = 0;
  const size_t size = tweens_.size();
  for (size_t i = 0; i < size && i < tweens_.size(); ++i) {
    std::shared_ptr<Tween> tween = tweens_[i];
    // Endless tweens are skipped because Complete() would leave them running, and the count would
    // then be wrong.
    if (!tween->IsActive() || tween->nested_ || !tween->HasTarget(target) || tween->Loops() < 0) continue;
    tween->Complete();
    ++count;
  }
  return count;
}

int TweenManager::KillById(std::string_view id, bool complete) {
  int count = 0;
  const size_t size = tweens_.size();
  for (size_t i = 0; i < size && i < tweens_.size(); ++i) {
    std::shared_ptr<Tween> tween = tweens_[i];
    if (!tween->IsActive() || tween->nested_ || tween->Id() != id) continue;
    tween->Kill(complete);
    ++count;
  }
  return count;
}

void TweenManager::KillAll(bool complete) {
  const size_t size = tweens_.size();
  for (size_t i = 0; i < size && i < tweens_.size(); ++i) {
    std::shared_ptr<Tween> tween = tweens_[i];
    if (tween->IsActive() && !tween->nested_) tween->Kill(complete);
  }
}

bool TweenManager::IsTweening(const Object* target) const {
  if (!target) return false;
  // A tween whose target is marked for destruction stays active until the next update notices, so
  // TargetGone is asked here too.
  for (auto& tween : tweens_)
    if (tween->IsActive() && !tween->nested_ && tween->HasTarget(target) && !tween->TargetGone()) return true;
  return false;
}

size_t TweenManager::ActiveCount() const {
  size_t n = 0;
  for (auto& tween : tweens_)
    if (tween->IsActive() && !tween->nested_) ++n;
  return n;
}

void TweenManager::Update(float deltaTime) {
  // A callback that calls Update gets nothing: a nested compaction would shift the entries the
  // outer loop is still walking.
  if (updating_) return;
  updating_ = true;
  // Index loop: callbacks may append tweens (they wait for the next frame) and never remove
  // any, so the pointers stay valid until the compaction below.
  const size_t size = tweens_.size();
  for (size_t i = 0; i < size; ++i) {
    Tween* tween = tweens_[i].get();
    if (!tween->Alive() || tween->nested_) continue;
    if (tween->TargetGone()) {
      tween->DieSilently();
      continue;
    }
    tween->Advance(deltaTime);
  }
  // Ended tweens are freed only once the list is consistent again: freeing their callbacks may
  // run destructors that call back into the manager.
  size_t kept = 0;
  // The size is read again so that tweens appended by callbacks are kept. Survivors slide down in
  // creation order: with A, C and E alive out of A B C D E, C moves to slot 1, E to slot 2, and
  // the list shrinks to 3. Tweens now inside a sequence leave the list as well.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    if (tweens_[i]->Alive() && !tweens_[i]->nested_) {
      if (kept != i) tweens_[kept] = std::move(tweens_[i]);
      ++kept;
    } else
      ended_.push_back(std::move(tweens_[i]));
  }
  tweens_.resize(kept);
  updating_ = false;
  ended_.clear();
}

}  // namespace engine
