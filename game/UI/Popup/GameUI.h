#pragma once
// The start window until the real main screen replaces it: money, experience and level, kept
// up to date from the change events, the tap pads of the template, and a video button whose
// reward (a hundred taps' money) shows in the reward window.
#include "UI/Popup/Popup.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class Text;
}

class GameUI : public Popup {
 public:
  engine::Text* money = nullptr;
  engine::Text* exp = nullptr;
  engine::Text* level = nullptr;
  engine::Button* videoButton = nullptr;

  static constexpr int VideoRewardTaps = 100;

  void Refresh();
  void OnVideoClick();
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::SubscriptionBag listeners_;
  engine::Subscription videoClick_;
};
