/*
 * Combines a control's own flag, its component state and its fader groups.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/FaderGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && FaderGroup::IsInteractable(GetNode());
}

}  // namespace engine
