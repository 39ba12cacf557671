#pragma once
// Shows and hides its own node from a click list, so a template can open and close a panel of a
// window without code: the panel carries the switch and the buttons call it by name, e.g.
//   {"name": "galleryPanel", "active": false, "components": [{"type": "ActiveSwitch"}]},
//   {"name": "galleryButton", "components": [{"type": "Button"},
//     {"type": "ClickCalls", "onClick": [{"target": "galleryPanel", "method": "Show"}]}]}
// The methods work while the node is hidden (that is when "Show" is needed).
#include "engine/core/Component.h"

namespace engine {

class ActiveSwitch : public Component {
 public:
  ActiveSwitch();

  void Show();
  void Hide();
  void Toggle();
};

}  // namespace engine
