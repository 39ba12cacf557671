/*
 * Finds a component method by name on a node and calls it; CallByName and MethodCall::Call both go
 * through FindMethodOwner, so they agree on which component answers.
 */
#include "engine/template/MethodCall.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {

Component* FindMethodOwner(const Node* node, const std::string& method) {
  if (!node) return nullptr;
  for (auto& component : node->Components())
    if (!component->IsDestroying() && component->HasMethod(method)) return component.get();
  return nullptr;
}

bool CallByName(Node* node, const std::string& method) {
  Component* owner = FindMethodOwner(node, method);
  if (!owner) return false;
  owner->CallMethod(method);
  return true;
}

bool MethodCall::Call() const {
  // The target may have gone since the call was wired, so it is looked up again each time.
  Node* node = target.Get();
  if (!node) {
    Log::Error("Method call '" + method + "': its target no longer exists");
    return false;
  }
  if (!CallByName(node, method)) {
    Log::Error("Method call '" + method + "': no component of '" + node->Path() + "' defines it");
    return false;
  }
  return true;
}

}  // namespace engine
