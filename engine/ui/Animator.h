#pragma once
// Plays small named clips on its node: the open and close animations of windows and similar
// effects. A state has a duration, an easing (a tweeny easing name such as "quadraticOut" or
// "backOut"; "linear" when none) and optional tracks of keys at normalized times 0..1:
//   scale   the node's local scale (absolute);
//   alpha   the alpha of the node's FaderGroup (one is added when missing);
//   offset  added to the node's anchored position (only the change is applied, so the
//           position set by the layout or the game is kept).
// The default state is played from its start each time the component is enabled. A state that
// does not loop holds its last frame when it ends and stays the current state.
//
// Templates give "states" as "window" (the two window states below), as an array of state
// objects, or as an array mixing "window" and state objects:
//   {"name": "pulse", "duration": 1, "loop": true, "easing": "sinusoidalInOut",
//    "scale": [[0, 1], [0.5, [1.1, 1.1]], [1, 1]], "alpha": [[0, 1]], "offset": [[0, [0, 0]]]}
// The renderer needs nothing from it: it writes the node's fields.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

struct AnimatorKey {
  float time = 0;  // 0..1 of the state's duration
  Vec2 value;      // scale (x, y), offset (x, y) or alpha (x)
};

struct AnimatorState {
  std::string name;
  float duration = 0.25f;
  bool loop = false;
  std::string easing = "linear";
  std::vector<AnimatorKey> scale;
  std::vector<AnimatorKey> alpha;
  std::vector<AnimatorKey> offset;
};

class Animator : public Component {
 public:
  static constexpr const char* OpenState = "open";
  static constexpr const char* CloseState = "close";

  std::vector<AnimatorState> states;
  std::string defaultState;  // empty: nothing plays when enabled
  float speed = 1;
  // Raised with the state's name when a state that does not loop reaches its end.
  Event<const std::string&> onStateFinished;

  // "open": scale 0.8 -> 1 and alpha 0 -> 1 in 0.25 s (back out); "close": scale 1 -> 0.8 and
  // alpha 1 -> 0 in 0.2 s (quadratic in).
  static std::vector<AnimatorState> WindowDefaults();
  // Reads the "states" value of a template (see above); false with a message naming the
  // problem. Replaces states only on success.
  bool LoadStates(const nlohmann::json& value, std::string& error);

  // Starts a state from its beginning; false (and logged) when there is no such state.
  bool Play(const std::string& stateName);
  bool HasState(const std::string& stateName) const;
  const std::string& CurrentStateName() const { return current_; }
  bool IsPlaying() const { return playing_; }
  // Progress through the current state: 0..1 (a looping state counts its loops: 2.5 = halfway
  // through the third round).
  float NormalizedTime() const { return normalizedTime_; }

  // Easing by name (tweeny's easing functions); false when the name is unknown.
  static bool IsKnownEasing(const std::string& name);
  static float Ease(const std::string& name, float t);

  void OnEnable() override;
  void Update(float deltaTime) override;

 private:
  const AnimatorState* Find(const std::string& name) const;
  void Apply(const AnimatorState& state, float t);

  std::string current_;
  bool playing_ = false;
  float normalizedTime_ = 0;
  Vec2 appliedOffset_;
};

}  // namespace engine
