#pragma once
// A behaviour attached to a node. Lifecycle, as the game relies on it:
//   Awake      once, the first time the node is active in the hierarchy (inside AddComponent
//              or inside the activation / attachment that makes it active);
//   OnEnable   right after Awake, and each time the node becomes active again (if enabled);
//   Start      once, before the component's first Update (at the start of the next frame);
//   Update, FixedUpdate, LateUpdate  every frame / fixed step while active and enabled;
//   OnDisable  each time the node stops being active in the hierarchy (or enabled = false);
//   OnDestroy  when the object is finally destroyed (end of the frame of Destroy), if it woke.
// Deactivating the node stops the component's routines; its delayed calls keep waiting.
// Routines, delayed calls and tweens of a destroyed component die with it.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class DrawList;
class Node;
class Scene;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  Node* GetNode() const { return node_; }
  Node& node() const { return *node_; }
  Scene* GetScene() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, awake and on a node active in the hierarchy.
  bool IsActiveAndEnabled() const;
  bool IsDestroying() const { return destroying_; }

  // Destroys this component at the end of the frame. Calling it again does nothing.
  void Destroy();

  // Starts a routine owned by this component; its first step runs before this returns.
  // Refused (logged, returns 0) when the node is not active in the hierarchy.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineId id) const;

  // Delayed calls of this component's methods by name. A method is declared once (usually in
  // the constructor or Awake) and can then be invoked after a delay in game time.
  void DefineMethod(const std::string& name, std::function<void()> method);
  void Invoke(const std::string& name, float delaySeconds);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();  // all of this component's delayed calls
  bool IsInvoking(const std::string& name) const;
  bool HasMethod(const std::string& name) const { return methods_.count(name) > 0; }
  void CallMethod(const std::string& name);

  // The component's type name as the template registry knows it ("Image", "Popup", ...).
  const std::string& TypeName() const { return typeName_; }
  void SetTypeName(std::string name) { typeName_ = std::move(name); }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update(float deltaTime) {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate(float deltaTime) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}

  // Drawing: what this component adds to the frame's draw list (see DrawList). Called by the
  // renderer, each drawn frame, for every enabled component of a node active in the hierarchy.
  virtual void AddToDrawList(DrawList& list) const {}

 private:
  friend class Node;
  friend class Scene;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroying_ = false;
  bool destroyed_ = false;
  bool registered_ = false;
  std::string typeName_;
  std::map<std::string, std::function<void()>> methods_;
};

}  // namespace engine
