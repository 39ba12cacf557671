#pragma once
// The money drop: five hundred taps' worth of money for a watched video. The amount shown is
// the one of the moment the window was shown; the amount paid is that of the moment the reward
// arrives (a triple-money period running then triples it). The window closes when the reward
// window that shows the payment is closed.
#include "UI/Popup/Popup.h"

namespace engine {
class Text;
}

class DropMoneyUI : public Popup {
 public:
  DropMoneyUI();

  static constexpr int Taps = 500;

  engine::Text* moenyText = nullptr;

  void OnButtonClick();
  void OnEnable() override;

  // Taps x the money per tap, multiplied in single precision.
  static double Amount();

 private:
  void RefreshDropMoney();
  void OnDropMoneyRewarded();
};
