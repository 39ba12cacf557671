#pragma once
// A window that carries a tutorial overlay and its finger; it finds its overlay when created and
// leaves the rest to the overlay and the template.
#include "UI/Popup/Popup.h"

namespace engine {
class TutorialOverlay;
}

class TutorialUI : public Popup {
 public:
  engine::Node* tutorialFinger = nullptr;
  engine::Component* highlight = nullptr;  // kept for the template; nothing reads it
  engine::TutorialOverlay* overlay = nullptr;

  void Awake() override;
};
