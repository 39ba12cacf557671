#pragma once
// The start window until the real main screen replaces it: money, experience and level, kept
// up to date from the change events, and the tap pads of the template.
#include "UI/Popup/Popup.h"
#include "engine/core/Event.h"

namespace engine {
class Text;
}

class GameUI : public Popup {
 public:
  engine::Text* money = nullptr;
  engine::Text* exp = nullptr;
  engine::Text* level = nullptr;

  void Refresh();
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::SubscriptionBag listeners_;
};
