/*
 * Keeps the flags that decide which lifecycle callbacks run on a component, and hands its timed
 * work (starts, routines, delayed calls, destruction) to the scene of its node. Without a node or
 * a scene there is nowhere to queue that work: most requests then do nothing, and starting a
 * routine is refused with a logged error. Named methods live in a map on the component, and a
 * delayed call passes the scene only the name and the delay.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {

Component::~Component() = default;

Scene* Component::GetScene() const { return node_ ? node_->GetScene() : nullptr; }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && awoken_ && !destroyed_ && node_ && node_->ActiveInHierarchy();
}

// The flag is stored even when no callback can run yet; Node::ActivateComponents reads it once the
// node becomes active.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!node_ || !node_->ActiveInHierarchy() || !awoken_ || destroyed_) return;
  if (enabled) {
    if (!enabledCalled_) {
      // Set before the callback, so an OnEnable that disables its own component still gets the
      // matching OnDisable.
      enabledCalled_ = true;
      OnEnable();
    }
    if (!started_ && GetScene()) GetScene()->QueueStart(this);
  } else if (enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

void Component::Destroy() {
  if (destroying_ || destroyed_) return;
  destroying_ = true;
  if (Scene* scene = GetScene()) scene->QueueDestroy(this);
}

RoutineId Component::StartRoutine(Routine routine) {
  Scene* scene = GetScene();
  // A non-null scene implies a non-null node_, so the dereference after it is reached only with a
  // node.
  if (!scene || !node_->ActiveInHierarchy() || destroyed_) {
    Log::Error("Routine not started: the object '" + (node_ ? node_->name : std::string("?")) +
               "' is not active");
    return 0;
  }
  return scene->StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
  if (Scene* scene = GetScene()) scene->StopRoutine(id);
}

void Component::StopAllRoutines() {
  if (Scene* scene = GetScene()) scene->StopRoutinesOf(this);
}

bool Component::IsRoutineRunning(RoutineId id) const {
  Scene* scene = GetScene();
  return scene && scene->IsRoutineRunning(id);
}

void Component::DefineMethod(const std::string& name, std::function<void()> method) {
  methods_[name] = std::move(method);
}

void Component::Invoke(const std::string& name, float delaySeconds) {
  if (!HasMethod(name)) {
    Log::Error("Invoke: no method named '" + name + "' on '" + (node_ ? node_->name : std::string("?")) + "'");
    return;
  }
  if (Scene* scene = GetScene()) scene->ScheduleInvoke(this, name, delaySeconds);
}

void Component::CancelInvoke(const std::string& name) {
  if (Scene* scene = GetScene()) scene->CancelInvoke(this, &name);
}

void Component::CancelInvoke() {
  if (Scene* scene = GetScene()) scene->CancelInvoke(this, nullptr);
}

bool Component::IsInvoking(const std::string& name) const {
  Scene* scene = GetScene();
  return scene && scene->IsInvoking(this, name);
}

void Component::CallMethod(const std::string& name) {
  auto it = methods_.find(name);
  if (it == methods_.end()) {
    Log::Error("No method named '" + name + "'");
    return;
  }
  auto method = it->second;  // the method may redefine itself
  method();
}

}  // namespace engine
