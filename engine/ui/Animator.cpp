/*
 * Turns JSON clip descriptions into keyframe tracks and writes their values to a node over time.
 * LoadStates parses and checks the states; Play picks one by name and applies its first frame, and
 * Update then advances the normalized time and hands it to Apply. Apply samples the tracks through
 * Evaluate and Ease and writes scale, fader alpha and position. Play and Update share the current
 * state's name, the playing flag and the time, and both raise onStateFinished only after that
 * shared state is settled.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include <tweeny/tweeny.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/FaderGroup.h"

namespace engine {

namespace {

// LoadStates may set defaultState to "open", so "states" is read first and a defaultState from the
// template has the last word. A null "states" skips loading, and a rejected one is reported
// against that field.
const bool registered = ComponentRegistry::Register<Animator>("Animator", [](Animator& a, FieldBinder& f) {
  nlohmann::json states;
  f.Json("states", states);
  if (!states.is_null()) {
    std::string error;
    if (!a.LoadStates(states, error)) f.Fail("states", error);
  }
  f.Field("defaultState", a.defaultState);
  f.Field("speed", a.speed);
});

using EaseFunction = float (*)(float);
struct NamedEasing {
  const char* name;
  EaseFunction function;
};

// The name is stringified from the same token that selects the tweeny function, so the two cannot
// drift apart. Running from 0 to 1 turns each easing into a plain progress curve.
#define ENGINE_EASING(NAME) {#NAME, [](float t) { return tweeny::easing::NAME.run(t, 0.0f, 1.0f); }}
const NamedEasing easings[] = {
    ENGINE_EASING(linear),          ENGINE_EASING(quadraticIn),    ENGINE_EASING(quadraticOut),
    ENGINE_EASING(quadraticInOut),  ENGINE_EASING(cubicIn),        ENGINE_EASING(cubicOut),
    ENGINE_EASING(cubicInOut),      ENGINE_EASING(quarticIn),      ENGINE_EASING(quarticOut),
    ENGINE_EASING(quarticInOut),    ENGINE_EASING(quinticIn),      ENGINE_EASING(quinticOut),
    ENGINE_EASING(quinticInOut),    ENGINE_EASING(sinusoidalIn),   ENGINE_EASING(sinusoidalOut),
    ENGINE_EASING(sinusoidalInOut), ENGINE_EASING(exponentialIn),  ENGINE_EASING(exponentialOut),
    ENGINE_EASING(exponentialInOut), ENGINE_EASING(circularIn),    ENGINE_EASING(circularOut),
    ENGINE_EASING(circularInOut),   ENGINE_EASING(bounceIn),       ENGINE_EASING(bounceOut),
    ENGINE_EASING(bounceInOut),     ENGINE_EASING(elasticIn),      ENGINE_EASING(elasticOut),
    ENGINE_EASING(elasticInOut),    ENGINE_EASING(backIn),         ENGINE_EASING(backOut),
    ENGINE_EASING(backInOut),
};
#undef ENGINE_EASING

EaseFunction FindEasing(const std::string& name) {
  for (const NamedEasing& e : easings)
    if (name == e.name) return e.function;
  return nullptr;
}

// Needs at least one key, sorted by time: front and back are read unchecked, and Apply skips empty
// tracks. Times outside the keys hold the nearest end value.
Vec2 Evaluate(const std::vector<AnimatorKey>& keys, float t, const std::string& easing) {
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    const AnimatorKey& a = keys[i];
    const AnimatorKey& b = keys[i + 1];
    // The first segment whose end is not before t wins. With two keys at 0.5, t = 0.5 still gives
    // the earlier key's value and any later t starts from the second, which makes a step.
    if (t > b.time) continue;
    float span = b.time - a.time;
    float u = span > 0 ? (t - a.time) / span : 1;
    // The easing shapes each pair of keys separately, not the whole state. With linear easing and
    // keys 0 -> 1, 0.5 -> 1.1 and 1 -> 1, t = 0.25 gives u = 0.5 and the value 1.05.
    return Vec2::Lerp(a.value, b.value, Animator::Ease(easing, u));
  }
  return keys.back().value;
}

// One track: [[time, value], ...]; a value is a number (uniform, when allowed) or [x, y].
bool ParseTrack(const nlohmann::json& json, const char* track, bool numberAllowed, bool pairAllowed,
                std::vector<AnimatorKey>& keys, std::string& error) {
  if (!json.is_array()) {
    error = std::string(track) + " must be an array of [time, value] keys";
    return false;
  }
  keys.clear();
  for (size_t i = 0; i < json.size(); ++i) {
    const auto& key = json[i];
    std::string where = std::string(track) + " key " + std::to_string(i);
    if (!key.is_array() || key.size() != 2 || !key[0].is_number()) {
      error = where + " must be [time, value]";
      return false;
    }
    AnimatorKey k;
    k.time = key[0].get<float>();
    if (!(k.time >= 0 && k.time <= 1)) {
      error = where + ": time must lie in 0..1";
      return false;
    }
    const auto& v = key[1];
    if (v.is_number() && numberAllowed) {
      float f = v.get<float>();
      // A single number fills both axes: scale 1.1 becomes (1.1, 1.1). For alpha only x is read
      // later.
      k.value = {f, f};
    } else if (pairAllowed && v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
      k.value = {v[0].get<float>(), v[1].get<float>()};
    } else {
      error = where + ": value must be " +
              (numberAllowed && pairAllowed ? "a number or [x, y]" : numberAllowed ? "a number" : "[x, y]");
      return false;
    }
    keys.push_back(k);
  }
  // Keys may be written in any order, but Evaluate needs them ascending. The sort is stable so
  // keys with equal times keep their written order, which decides the direction of a step.
  std::stable_sort(keys.begin(), keys.end(), [](const AnimatorKey& a, const AnimatorKey& b) { return a.time < b.time; });
  return true;
}

bool ParseState(const nlohmann::json& json, AnimatorState& state, std::string& error) {
  if (!json.is_object()) {
    error = "a state must be an object or \"window\"";
    return false;
  }
  auto name = json.find("name");
  if (name == json.end() || !name->is_string() || name->get<std::string>().empty()) {
    error = "a state needs a \"name\"";
    return false;
  }
  state = AnimatorState{};
  state.name = name->get<std::string>();
  std::string prefix = "state '" + state.name + "': ";
  // Walks the fields present rather than looking up the expected ones, so a misspelt field is an
  // error instead of being silently ignored. Fields left out keep the AnimatorState defaults.
  for (auto it = json.begin(); it != json.end(); ++it) {
    const std::string& field = it.key();
    const auto& v = it.value();
    std::string trackError;
    if (field == "name") continue;
    if (field == "duration") {
      // Zero is accepted: Play finishes such a state at once, or holds its first frame if it
      // loops.
      if (!v.is_number() || v.get<float>() < 0) {
        error = prefix + "duration must be a number of seconds, 0 or more";
        return false;
      }
      state.duration = v.get<float>();
    } else if (field == "loop") {
      if (!v.is_boolean()) {
        error = prefix + "loop must be true or false";
        return false;
      }
      state.loop = v.get<bool>();
    } else if (field == "easing") {
      if (!v.is_string() || !Animator::IsKnownEasing(v.get<std::string>())) {
        error = prefix + "unknown easing " + v.dump();
        return false;
      }
      state.easing = v.get<std::string>();
    } else if (field == "scale") {
      if (!ParseTrack(v, "scale", true, true, state.scale, trackError)) {
        error = prefix + trackError;
        return false;
      }
    } else if (field == "alpha") {
      if (!ParseTrack(v, "alpha", true, false, state.alpha, trackError)) {
        error = prefix + trackError;
        return false;
      }
    } else if (field == "offset") {
      if (!ParseTrack(v, "offset", false, true, state.offset, trackError)) {
        error = prefix + trackError;
        return false;
      }
    } else {
      error = prefix + "unknown field \"" + field + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace

// Each of the two states starts on the values the other ends on, so playing one after the other
// has finished causes no jump.
std::vector<AnimatorState> Animator::WindowDefaults() {
  AnimatorState open;
  open.name = OpenState;
  open.duration = 0.25f;
  open.easing = "backOut";
  open.scale = {{0, {0.8f, 0.8f}}, {1, {1, 1}}};
  open.alpha = {{0, {0, 0}}, {1, {1, 1}}};
  AnimatorState close;
  close.name = CloseState;
  close.duration = 0.2f;
  close.easing = "quadraticIn";
  close.scale = {{0, {1, 1}}, {1, {0.8f, 0.8f}}};
  close.alpha = {{0, {1, 1}}, {1, {0, 0}}};
  return {open, close};
}

// Everything is parsed into a local list first, so a failure at any item leaves the present states
// and defaultState untouched.
bool Animator::LoadStates(const nlohmann::json& value, std::string& error) {
  std::vector<AnimatorState> loaded;
  bool window = false;
  auto addWindow = [&] {
    window = true;
    for (AnimatorState& s : WindowDefaults()) loaded.push_back(std::move(s));
  };
  if (value.is_string()) {
    if (value.get<std::string>() != "window") {
      error = "unknown state set " + value.dump() + " (only \"window\" is known)";
      return false;
    }
    addWindow();
  } else if (value.is_array()) {
    for (const auto& item : value) {
      if (item.is_string() && item.get<std::string>() == "window") {
        addWindow();
        continue;
      }
      AnimatorState state;
      if (!ParseState(item, state, error)) return false;
      loaded.push_back(std::move(state));
    }
  } else {
    error = "states must be \"window\" or an array of states";
    return false;
  }
  // Find returns the first match, so a second state of the same name could never play. This also
  // rejects "window" listed twice, or together with a custom "open" or "close".
  for (size_t i = 0; i < loaded.size(); ++i)
    for (size_t j = i + 1; j < loaded.size(); ++j)
      if (loaded[i].name == loaded[j].name) {
        error = "two states are named '" + loaded[i].name + "'";
        return false;
      }
  states = std::move(loaded);
  if (window && defaultState.empty()) defaultState = OpenState;
  return true;
}

bool Animator::IsKnownEasing(const std::string& name) { return FindEasing(name) != nullptr; }

// Both ends are returned exactly, whatever the curve computes there, so a clip lands on its key
// values. An unknown name falls back to linear progress; templates cannot reach that, but code
// filling states directly can.
float Animator::Ease(const std::string& name, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  EaseFunction f = FindEasing(name);
  return f ? f(t) : t;
}

const AnimatorState* Animator::Find(const std::string& name) const {
  for (const AnimatorState& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

bool Animator::HasState(const std::string& stateName) const { return Find(stateName) != nullptr; }

// An unknown name leaves the state now playing undisturbed. Playing the current state again
// restarts it.
bool Animator::Play(const std::string& stateName) {
  const AnimatorState* state = Find(stateName);
  if (!state) {
    Log::Error("Animator on '" + (GetNode() ? node().Path() : std::string("?")) + "' has no state '" + stateName + "'");
    return false;
  }
  current_ = stateName;
  normalizedTime_ = 0;
  playing_ = true;
  // A state without length shows its last frame and finishes inside this call, so listeners run
  // before Play returns.
  if (state->duration <= 0 && !state->loop) {
    normalizedTime_ = 1;
    playing_ = false;
    Apply(*state, 1);
    std::string finished = current_;  // a listener may play another state
    onStateFinished.Raise(finished);
    return true;
  }
  // The first frame is written now, so the node does not keep its old pose until the next Update.
  Apply(*state, 0);
  return true;
}

void Animator::OnEnable() {
  if (!defaultState.empty()) Play(defaultState);
}

void Animator::Update(float deltaTime) {
  if (!playing_) return;
  // Looked up by name on each update rather than kept as a pointer, because replacing states would
  // leave a pointer dangling. If the name is gone, playback stops.
  const AnimatorState* state = Find(current_);
  if (!state) {
    playing_ = false;
    return;
  }
  if (state->duration <= 0) return;  // a looping state without length stays on its first frame
  // At speed 1 and a duration of 0.25 s, a 0.05 s frame adds 0.2.
  normalizedTime_ += deltaTime * speed / state->duration;
  if (!state->loop && normalizedTime_ >= 1) {
    normalizedTime_ = 1;
    // Cleared before the event is raised, so a listener that calls Play is not stopped afterwards.
    // The name is copied because that Play would overwrite current_ while other listeners still
    // receive it.
    playing_ = false;
    Apply(*state, 1);
    std::string finished = current_;
    onStateFinished.Raise(finished);
    return;
  }
  // A loop keeps only the fraction: 2.5 samples at 0.5, and exactly 3 samples the first frame
  // again.
  float round = state->loop ? normalizedTime_ - std::floor(normalizedTime_) : normalizedTime_;
  Apply(*state, round);
}

void Animator::Apply(const AnimatorState& state, float t) {
  Node& n = node();
  if (!state.scale.empty()) n.localScale = Evaluate(state.scale, t, state.easing);
  if (!state.alpha.empty()) {
    FaderGroup* group = n.GetComponent<FaderGroup>();
    if (!group) {
      group = n.AddComponent<FaderGroup>();
      group->SetTypeName("FaderGroup");
    }
    group->alpha = Evaluate(state.alpha, t, state.easing).x;
  }
  if (!state.offset.empty()) {
    Vec2 offset = Evaluate(state.offset, t, state.easing);
    // Adds only the difference from what was applied before: going from 4 to 10 moves the node by
    // 6, whatever else has moved it meanwhile. The applied offset carries over between states, so
    // a state starting at 0 takes back what the last one left, while one without an offset track
    // leaves it in place.
    n.anchoredPosition += offset - appliedOffset_;
    appliedOffset_ = offset;
  }
}

}  // namespace engine
