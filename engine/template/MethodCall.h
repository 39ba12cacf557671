#pragma once
// A call of a component method by name on a node, as templates wire them (a button's click
// listeners, for instance). Methods are those a component declared with DefineMethod.
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class Node;

struct MethodCall {
  Ref<Node> target;
  std::string method;

  // Calls the method on the target (see CallByName). False, and logged, when the target is
  // gone or none of its components defines the method.
  bool Call() const;
};

// Calls the method on the first component of the node that defines it. False when the node is
// null or no component of it defines the method (nothing is logged: the caller knows why).
bool CallByName(Node* node, const std::string& method);
// The first component of the node that defines the method, or nullptr.
Component* FindMethodOwner(const Node* node, const std::string& method);

}  // namespace engine
