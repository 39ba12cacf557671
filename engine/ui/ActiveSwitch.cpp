/*
 * Registers a component that binds no template fields; its constructor publishes three methods by
 * name, and each sets the active flag of its own node.
 */
#include "engine/ui/ActiveSwitch.h"

#include "engine/core/Node.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

namespace {
const bool registered = ComponentRegistry::Register<ActiveSwitch>("ActiveSwitch", [](ActiveSwitch&, FieldBinder&) {});
}

ActiveSwitch::ActiveSwitch() {
  DefineMethod("Show", [this] { Show(); });
  DefineMethod("Hide", [this] { Hide(); });
  DefineMethod("Toggle", [this] { Toggle(); });
}

void ActiveSwitch::Show() {
  if (GetNode()) GetNode()->SetActive(true);
}

void ActiveSwitch::Hide() {
  if (GetNode()) GetNode()->SetActive(false);
}

void ActiveSwitch::Toggle() {
  // Without a node this does nothing, as in Show and Hide.
  if (GetNode()) GetNode()->SetActive(!GetNode()->ActiveSelf());
}

}  // namespace engine
