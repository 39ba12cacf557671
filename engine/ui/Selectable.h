#pragma once
// Base of the controls that the player operates (button, toggle, slider): they react only when
// interactable themselves and not switched off by a fader group above them.
#include "engine/core/Component.h"

namespace engine {

class Selectable : public Component {
 public:
  bool interactable = true;

  // interactable, active and enabled, and every fader group above allows interaction.
  bool IsInteractable() const;
};

}  // namespace engine
