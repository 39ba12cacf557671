/*
 * Builds the ready-made tweens: each function pairs a getter and a setter with a value core and
 * hands them to the manager of the target's scene. Make is the common route for single tweens, and
 * it falls back to an inert tween when there is no scene, so callers can chain setup calls without
 * checking. Shakes and punches compute their offsets at the call, while the getters are there to
 * read the live value later. The kill and query functions at the end look up an existing manager
 * and never create one.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/KeyframeTweenCore.h"
#include "engine/tween/PathTweenCore.h"
#include "engine/tween/TextTweenCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweenCore.h"

namespace engine {

namespace {

// May create the scene's manager on first use; null means there is no scene at all, and that is
// logged here so callers need not.
TweenManager* ManagerFor(const Object* target) {
  TweenManager* manager = TweenManager::For(target);
  if (!manager) Log::Error("A tween was asked for with no scene to play it in; it does nothing");
  return manager;
}

// The arguments after the duration go straight to the core's constructor, so their order must
// match it. The core is built only once a manager is known to exist.
template <typename Core, typename... Args>
Tween& Make(Object* target, float duration, Args&&... args) {
  TweenManager* manager = ManagerFor(target);
  if (!manager) return Tween::Inert();
  return manager->Create(target, std::make_unique<Core>(std::forward<Args>(args)...), duration);
}

// Rotation: the short way unless asked otherwise, and incremental loops that stay near the
// start so a light spinning for hours keeps full float precision.
class RotationTweenCore : public ValueTweenCore<float> {
 public:
  RotationTweenCore(Getter getter, Setter setter, float end, RotateMode mode)
      : ValueTweenCore<float>(std::move(getter), std::move(setter), end), mode_(mode) {}

 protected:
  // Replaces the end by the equivalent angle nearest the start. From 350 to 10 the difference is
  // -340, whose remainder by 360 is 20, so end_ becomes 370 and the node turns 20 degrees forward
  // instead of 340 back. Relative ends and FastBeyond360 keep their full turns.
  void Resolved(bool relative) override {
    if (relative || mode_ != RotateMode::Fast) return;
    end_ = start_ + std::remainder(end_ - start_, 360.0f);
    final_ = endArgument_;  // the angle asked for, which the short way reaches
  }
  // Whole turns are dropped, as they do not change the angle: a change of 90 after 5 increments is
  // 450, which becomes 90. The product is formed in double because a large loop count would lose
  // the fraction in float.
  float IncrementOffset(const float& change, long long increments) const override {
    return static_cast<float>(std::fmod(static_cast<double>(change) * static_cast<double>(increments), 360.0));
  }

 private:
  RotateMode mode_;
};

// Sums the rotations of the ancestors only, leaving out the node's own; a node without a parent
// gives 0.
float WorldRotationOfParent(const Node& node) {
  float sum = 0;
  for (const Node* n = node.Parent(); n; n = n->Parent()) sum += n->localRotation;
  return sum;
}

// Taking std::function here turns the different lambdas of the callers into one type, so they
// share a single core instantiation.
Tween& FloatTween(Node& node, std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  return Make<ValueTweenCore<float>>(&node, duration, std::move(get), std::move(set), end);
}

Tween& Vec2Tween(Node& node, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
  return Make<ValueTweenCore<Vec2>>(&node, duration, std::move(get), std::move(set), end);
}

Tween& Keyframes(Node& node, float duration, std::function<Vec2()> get, std::function<void(Vec2)> set,
                 std::vector<Vec2> offsets) {
  return Make<KeyframeTweenCore>(&node, duration, std::move(get), std::move(set), std::move(offsets));
}

// Draws from the manager's seeded generator when the shake is created, not when it starts, so the
// order of creation decides which numbers each shake gets. Without a scene it returns no offsets
// and stays silent, since Keyframes then reports the error and returns the inert tween.
std::vector<Vec2> Shake(Node& node, float duration, Vec2 strength, int vibrato, float randomness, bool fadeOut,
                        ShakeRandomness mode, bool oneAxis) {
  TweenManager* manager = TweenManager::For(&node);
  if (!manager) return {};
  return KeyframeTweenCore::ShakeOffsets(manager->Random(), duration, strength, vibrato, randomness, fadeOut, mode,
                                         oneAxis);
}

}  // namespace

// The node tweens capture the node itself: the tween dies with it (Tween::TargetGone), so the
// pointer is never used after the node is marked for destruction.

Tween& DOMove(Node& node, Vec2 world, float duration) {
  Node* n = &node;
  return Vec2Tween(node, [n] { return n->WorldPosition(); }, [n](Vec2 v) { n->SetWorldPosition(v); }, world, duration);
}

// The setter reads the current y at each write instead of remembering it, so a DOMoveY on the same
// node can run alongside without either undoing the other.
Tween& DOMoveX(Node& node, float worldX, float duration) {
  Node* n = &node;
  return FloatTween(
      node, [n] { return n->WorldPosition().x; },
      [n](float x) { n->SetWorldPosition({x, n->WorldPosition().y}); }, worldX, duration);
}

Tween& DOMoveY(Node& node, float worldY, float duration) {
  Node* n = &node;
  return FloatTween(
      node, [n] { return n->WorldPosition().y; },
      [n](float y) { n->SetWorldPosition({n->WorldPosition().x, y}); }, worldY, duration);
}

Tween& DOLocalMove(Node& node, Vec2 local, float duration) {
  Node* n = &node;
  return Vec2Tween(node, [n] { return n->LocalPosition(); }, [n](Vec2 v) { n->SetLocalPosition(v); }, local, duration);
}

// As with the world version, the other axis is read afresh at each write, so X and Y tweens
// combine.
Tween& DOLocalMoveX(Node& node, float localX, float duration) {
  Node* n = &node;
  return FloatTween(
      node, [n] { return n->LocalPosition().x; },
      [n](float x) { n->SetLocalPosition({x, n->LocalPosition().y}); }, localX, duration);
}

Tween& DOLocalMoveY(Node& node, float localY, float duration) {
  Node* n = &node;
  return FloatTween(
      node, [n] { return n->LocalPosition().y; },
      [n](float y) { n->SetLocalPosition({n->LocalPosition().x, y}); }, localY, duration);
}

// Reads and writes the anchoredPosition field directly, whereas the local moves go through
// LocalPosition() and SetLocalPosition().
Tween& DOAnchorPos(Node& node, Vec2 anchored, float duration) {
  Node* n = &node;
  return Vec2Tween(node, [n] { return n->anchoredPosition; }, [n](Vec2 v) { n->anchoredPosition = v; }, anchored,
                   duration);
}

// Touches only the x component, which leaves y free for another tween or for game code.
Tween& DOAnchorPosX(Node& node, float anchoredX, float duration) {
  Node* n = &node;
  return FloatTween(node, [n] { return n->anchoredPosition.x; }, [n](float x) { n->anchoredPosition.x = x; },
                    anchoredX, duration);
}

Tween& DOAnchorPosY(Node& node, float anchoredY, float duration) {
  Node* n = &node;
  return FloatTween(node, [n] { return n->anchoredPosition.y; }, [n](float y) { n->anchoredPosition.y = y; },
                    anchoredY, duration);
}

// Forwards to the Vec2 overload, so both axes end at the same value even if they start apart.
Tween& DOScale(Node& node, float uniform, float duration) { return DOScale(node, Vec2{uniform, uniform}, duration); }

Tween& DOScale(Node& node, Vec2 scale, float duration) {
  Node* n = &node;
  return Vec2Tween(node, [n] { return n->localScale; }, [n](Vec2 v) { n->localScale = v; }, scale, duration);
}

// Only x is written; a DOScaleY can run at the same time with its own ease and duration.
Tween& DOScaleX(Node& node, float x, float duration) {
  Node* n = &node;
  return FloatTween(node, [n] { return n->localScale.x; }, [n](float v) { n->localScale.x = v; }, x, duration);
}

Tween& DOScaleY(Node& node, float y, float duration) {
  Node* n = &node;
  return FloatTween(node, [n] { return n->localScale.y; }, [n](float v) { n->localScale.y = v; }, y, duration);
}

// Uses the rotation core, so the mode decides between the short way and the literal angle; a plain
// float tween from 350 to 10 would swing back through 340 degrees.
Tween& DOLocalRotate(Node& node, float degrees, float duration, RotateMode mode) {
  Node* n = &node;
  return Make<RotationTweenCore>(
      &node, duration, [n] { return n->localRotation; }, [n](float r) { n->localRotation = r; }, degrees, mode);
}

// The parents' rotation is read again at every get and set, so the world angle follows the tween
// even while a parent turns. With parents adding up to 30, a world angle of 90 is stored as a
// local 60.
Tween& DORotate(Node& node, float degrees, float duration, RotateMode mode) {
  Node* n = &node;
  return Make<RotationTweenCore>(
      &node, duration, [n] { return n->localRotation + WorldRotationOfParent(*n); },
      [n](float r) { n->localRotation = r - WorldRotationOfParent(*n); }, degrees, mode);
}

// The keyframe core works on Vec2, so the angle travels in x with y held at 0 and the setter
// ignores y. The final true asks for offsets along one axis only.
Tween& DOShakeRotation(Node& node, float duration, float strength, int vibrato, float randomness, bool fadeOut,
                       ShakeRandomness mode) {
  Node* n = &node;
  return Keyframes(
      node, duration, [n] { return Vec2{n->localRotation, 0}; }, [n](Vec2 v) { n->localRotation = v.x; },
      Shake(node, duration, {strength, 0}, vibrato, randomness, fadeOut, mode, true));
}

// Moves anchoredPosition, not the world or local position, so another tween writing that field at
// the same time would compete with it.
Tween& DOShakePosition(Node& node, float duration, Vec2 strength, int vibrato, float randomness, bool fadeOut,
                       ShakeRandomness mode) {
  Node* n = &node;
  return Keyframes(
      node, duration, [n] { return n->anchoredPosition; }, [n](Vec2 v) { n->anchoredPosition = v; },
      Shake(node, duration, strength, vibrato, randomness, fadeOut, mode, false));
}

// The strength is in units of localScale, so 0.1 means a tenth of the unscaled size and not of the
// current one.
Tween& DOShakeScale(Node& node, float duration, Vec2 strength, int vibrato, float randomness, bool fadeOut,
                    ShakeRandomness mode) {
  Node* n = &node;
  return Keyframes(
      node, duration, [n] { return n->localScale; }, [n](Vec2 v) { n->localScale = v; },
      Shake(node, duration, strength, vibrato, randomness, fadeOut, mode, false));
}

// PunchOffsets is given no generator, so punches leave the random sequence of the shakes
// untouched.
Tween& DOPunchScale(Node& node, Vec2 punch, float duration, int vibrato, float elasticity) {
  Node* n = &node;
  return Keyframes(
      node, duration, [n] { return n->localScale; }, [n](Vec2 v) { n->localScale = v; },
      KeyframeTweenCore::PunchOffsets(duration, punch, vibrato, elasticity));
}

Tween& DOPunchPosition(Node& node, Vec2 punch, float duration, int vibrato, float elasticity) {
  Node* n = &node;
  return Keyframes(
      node, duration, [n] { return n->anchoredPosition; }, [n](Vec2 v) { n->anchoredPosition = v; },
      KeyframeTweenCore::PunchOffsets(duration, punch, vibrato, elasticity));
}

// The angle is carried in x, as in DOShakeRotation, with a y punch of 0.
Tween& DOPunchRotation(Node& node, float degrees, float duration, int vibrato, float elasticity) {
  Node* n = &node;
  return Keyframes(
      node, duration, [n] { return Vec2{n->localRotation, 0}; }, [n](Vec2 v) { n->localRotation = v.x; },
      KeyframeTweenCore::PunchOffsets(duration, {degrees, 0}, vibrato, elasticity));
}

// Getter, setter and way-points must share one space, here the world; DOLocalPath does the same
// with local positions. The way-points are taken by value and moved into the core, so the caller's
// list need not outlive the call.
Tween& DOPath(Node& node, std::vector<Vec2> worldWaypoints, float duration, PathType type, int resolution) {
  Node* n = &node;
  return Make<PathTweenCore>(
      &node, duration, [n] { return n->WorldPosition(); }, [n](Vec2 v) { n->SetWorldPosition(v); },
      std::move(worldWaypoints), type, resolution);
}

Tween& DOLocalPath(Node& node, std::vector<Vec2> localWaypoints, float duration, PathType type, int resolution) {
  Node* n = &node;
  return Make<PathTweenCore>(
      &node, duration, [n] { return n->LocalPosition(); }, [n](Vec2 v) { n->SetLocalPosition(v); },
      std::move(localWaypoints), type, resolution);
}

// The target only selects the scene and bounds the lifetime; the value is reached solely through
// the two functions. With a null target nothing ties the tween to what they capture, so those
// objects must outlast it.
Tween& To(Object* target, std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  return Make<ValueTweenCore<float>>(target, duration, std::move(getter), std::move(setter), end);
}

Tween& To(Object* target, std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration) {
  return Make<ValueTweenCore<Vec2>>(target, duration, std::move(getter), std::move(setter), end);
}

Tween& To(Object* target, std::function<Color()> getter, std::function<void(Color)> setter, Color end,
          float duration) {
  return Make<ValueTweenCore<Color>>(target, duration, std::move(getter), std::move(setter), end);
}

// There is no getter: the starting text is passed in, because a setter alone cannot tell what is
// shown now.
Tween& DOText(Object* target, std::function<void(const std::string&)> setter, std::string fullText, float duration,
              std::string startText) {
  return Make<TextTweenCore>(target, duration, std::move(setter), std::move(fullText), std::move(startText));
}

Sequence& NewSequence(Object* target) {
  TweenManager* manager = ManagerFor(target);
  if (!manager) {
    // A sequence that is over already: its setup does nothing.
    static Sequence* inert = [] {
      // One instance serves all callers and is never deleted, so references to it stay valid. No
      // shared_ptr owns it, so a TweenHandle made from it holds an empty weak pointer and reads as
      // inactive.
      auto* s = new Sequence(nullptr);
      s->Kill();
      return s;
    }();
    return *inert;
  }
  return manager->CreateSequence(target);
}

// A null target stops here; passed on, Find would fall back to the current scene's manager for
// nothing. Without a manager there are no tweens to end, so the answer is 0.
int KillTweensOf(const Object* target, bool complete) {
  TweenManager* manager = target ? TweenManager::Find(target) : nullptr;
  return manager ? manager->KillTweensOf(target, complete) : 0;
}

int CompleteTweensOf(const Object* target) {
  TweenManager* manager = target ? TweenManager::Find(target) : nullptr;
  return manager ? manager->CompleteTweensOf(target) : 0;
}

// False also when the scene has never had a manager, and asking does not create one.
bool IsTweening(const Object* target) {
  TweenManager* manager = target ? TweenManager::Find(target) : nullptr;
  return manager && manager->IsTweening(target);
}

}  // namespace engine
