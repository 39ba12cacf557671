#pragma once
// The scene service that plays every tween of a scene: scene.Service<TweenManager>().
//
// It advances its tweens once per frame, in the frame's late phase (after Update, routines and
// delayed calls, before LateUpdate and drawing), by the frame's game time, in creation order.
// A tween made before that point of a frame (in Update, a routine, an input handler) plays its
// first step in the same frame, by that frame's full time; a tween made inside a tween callback
// (an OnComplete chaining the next tween) starts at the next frame's update. So everything is
// deterministic for a given sequence of frame times.
#include <cstdint>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {

class Scene;
class Sequence;
class TweenCore;

class TweenManager {
 public:
  explicit TweenManager(Scene& scene);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The manager of the scene the target lives in; for a target outside any scene (or none),
  // the current scene's. nullptr when there is no scene at all.
  static TweenManager* For(const Object* target);
  // The same, but only a manager that exists already (for kills and queries).
  static TweenManager* Find(const Object* target);

  // A new tween of this core, targeting target (may be nullptr), with the default setup.
  Tween& Create(Object* target, std::unique_ptr<TweenCore> core, float duration);
  Sequence& CreateSequence(Object* target = nullptr);

  // Kill (without completing, unless asked) or complete the tweens whose target is target.
  // Tweens inside sequences are the sequence's business and are left alone. Returns how many.
  int KillTweensOf(const Object* target, bool complete = false);
  int CompleteTweensOf(const Object* target);
  int KillById(std::string_view id, bool complete = false);
  void KillAll(bool complete = false);
  bool IsTweening(const Object* target) const;
  // Tweens neither completed nor killed (those inside sequences not counted).
  size_t ActiveCount() const;

  // The generator behind shakes; seeded with a fixed value so runs repeat.
  std::mt19937& Random() { return random_; }
  void SetRandomSeed(std::uint32_t seed) { random_.seed(seed); }

  // One step of every tween; the scene's late hook calls it.
  void Update(float deltaTime);

  Scene& GetScene() const { return scene_; }

 private:
  Tween& Adopt(std::shared_ptr<Tween> tween);

  Scene& scene_;
  Subscription hook_;
  std::vector<std::shared_ptr<Tween>> tweens_;
  std::vector<std::shared_ptr<Tween>> ended_;
  std::mt19937 random_{0x7E33u};
  bool updating_ = false;
};

}  // namespace engine
