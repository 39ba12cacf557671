#pragma once
// Making tweens. Each function creates a tween in the target's scene (see TweenManager::For),
// targeting the object it animates, so the tween dies with it; set it up fluently:
//
//   DOLocalMoveX(toast, 0, 0.2f).OnComplete([...] { DOLocalMoveY(toast, 200, 2); });
//   DOLocalRotate(light, 180, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear)
//       .SetLoops(-1, LoopType::Incremental);
//
// Node tweens work on the rectangle transform: "world" is canvas space, "local" is the pivot in
// the parent's space (Node::LocalPosition), "anchor" is anchoredPosition. Rotations are
// degrees, counter-clockwise.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Node;

// --- Node: position ---
Tween& DOMove(Node& node, Vec2 world, float duration);
Tween& DOMoveX(Node& node, float worldX, float duration);
Tween& DOMoveY(Node& node, float worldY, float duration);
Tween& DOLocalMove(Node& node, Vec2 local, float duration);
Tween& DOLocalMoveX(Node& node, float localX, float duration);
Tween& DOLocalMoveY(Node& node, float localY, float duration);
Tween& DOAnchorPos(Node& node, Vec2 anchored, float duration);
Tween& DOAnchorPosX(Node& node, float anchoredX, float duration);
Tween& DOAnchorPosY(Node& node, float anchoredY, float duration);

// --- Node: scale and rotation ---
Tween& DOScale(Node& node, float uniform, float duration);
Tween& DOScale(Node& node, Vec2 scale, float duration);
Tween& DOScaleX(Node& node, float x, float duration);
Tween& DOScaleY(Node& node, float y, float duration);
// Local rotation. Fast turns the short way (at most half a turn); FastBeyond360 goes exactly to
// the end angle. With incremental loops each loop adds the same turn again, so
//   DOLocalRotate(n, 180, 1, ...).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental)
// spins at 180 degrees per second for ever (the angle is kept within a turn or so of the start).
Tween& DOLocalRotate(Node& node, float degrees, float duration, RotateMode mode = RotateMode::Fast);
// The same for the rotation in world space (the parents' rotations taken into account).
Tween& DORotate(Node& node, float degrees, float duration, RotateMode mode = RotateMode::Fast);

// --- Node: shakes and punches (they end where they started) ---
// `vibrato` swings per second; each swing's direction turns back from the previous one by
// 180 degrees +- `randomness` degrees (see ShakeRandomness); with fadeOut the amplitude falls
// to 0 over the shake. The rotation shake stays within +-strength degrees of the start.
Tween& DOShakeRotation(Node& node, float duration, float strength, int vibrato = 10, float randomness = 90,
                       bool fadeOut = true, ShakeRandomness mode = ShakeRandomness::Full);
// Shakes the anchored position (canvas units per axis).
Tween& DOShakePosition(Node& node, float duration, Vec2 strength, int vibrato = 10, float randomness = 90,
                       bool fadeOut = true, ShakeRandomness mode = ShakeRandomness::Full);
Tween& DOShakeScale(Node& node, float duration, Vec2 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true, ShakeRandomness mode = ShakeRandomness::Full);
// A punch goes towards start + punch, swings back past the start by `elasticity` (0..1) of
// that, and settles, `vibrato` swings per second.
Tween& DOPunchScale(Node& node, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween& DOPunchPosition(Node& node, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween& DOPunchRotation(Node& node, float degrees, float duration, int vibrato = 10, float elasticity = 1);

// --- Node: paths ---
// Moves the node from where it is when the tween starts through the way-points (world space),
// at constant speed along the path (the ease shapes the progress along it). `resolution` is
// the number of length samples per segment of the curve.
Tween& DOPath(Node& node, std::vector<Vec2> worldWaypoints, float duration, PathType type = PathType::CatmullRom,
              int resolution = 10);
Tween& DOLocalPath(Node& node, std::vector<Vec2> localWaypoints, float duration,
                   PathType type = PathType::CatmullRom, int resolution = 10);

// --- Any value ---
// The tween dies with target (which may be nullptr for a tween bound to nothing: then the
// getter and setter must stay valid for as long as it runs).
Tween& To(Object* target, std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween& To(Object* target, std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
Tween& To(Object* target, std::function<Color()> getter, std::function<void(Color)> setter, Color end,
          float duration);
// A field of the target itself (`To(&image, image.fillAmount, 1.0f, 2)`).
template <typename T>
Tween& To(Object* target, T& field, T end, float duration) {
  T* address = &field;
  return To(target, std::function<T()>([address] { return *address; }),
            std::function<void(T)>([address](T v) { *address = v; }), end, duration);
}

// Types fullText character by character (UTF-8 code points) over duration: the setter gets the
// first n characters followed by the rest of startText beyond n characters (the blank text the
// label starts from), n following the eased progress; the last update shows fullText.
Tween& DOText(Object* target, std::function<void(const std::string&)> setter, std::string fullText,
              float duration, std::string startText = "");

// --- Graphics: any Object-derived type with a public `color` (Color) member ---
template <typename Graphic>
Tween& DOColor(Graphic& graphic, Color end, float duration) {
  Graphic* g = &graphic;
  return To(static_cast<Object*>(g), std::function<Color()>([g] { return g->color; }),
            std::function<void(Color)>([g](Color c) { g->color = c; }), end, duration);
}
// The alpha of `color` alone; the other channels are left as they are at each step.
template <typename Graphic>
Tween& DOFade(Graphic& graphic, float alpha, float duration) {
  Graphic* g = &graphic;
  return To(static_cast<Object*>(g), std::function<float()>([g] { return g->color.a; }),
            std::function<void(float)>([g](float a) { g->color.a = a; }), alpha, duration);
}
// Any Object-derived type with a public `fillAmount` (float) member.
template <typename Image>
Tween& DOFillAmount(Image& image, float end, float duration) {
  Image* i = &image;
  return To(static_cast<Object*>(i), std::function<float()>([i] { return i->fillAmount; }),
            std::function<void(float)>([i](float f) { i->fillAmount = f; }), end, duration);
}

// --- Sequences ---
Sequence& NewSequence(Object* target = nullptr);

// --- By target ---
// Kills the target's tweens without completing them (unless complete); returns how many.
int KillTweensOf(const Object* target, bool complete = false);
// Completes the target's tweens (those that loop forever are left running).
int CompleteTweensOf(const Object* target);
bool IsTweening(const Object* target);

}  // namespace engine
