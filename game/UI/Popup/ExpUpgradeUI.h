#pragma once
// The experience-per-tap upgrade: one level for money, or ten levels for a watched video. Each
// half shows the level it reaches and the experience multiplier now and after it; the money
// half shows the price, and too little money gives the shared toast.
#include "UI/Popup/Popup.h"

namespace engine {
class Text;
}

class ExpUpgradeUI : public Popup {
 public:
  ExpUpgradeUI();

  static constexpr int VideoLevels = 10;
  static constexpr const char* NormalTitleRole = "offer.expUpgrade.normalTitle";  // {0} the level reached
  static constexpr const char* VideoTitleRole = "offer.expUpgrade.videoTitle";    // {0} the level reached
  static constexpr const char* MultiplierRole = "offer.expUpgrade.multiplier";    // {0} now, {1} after
  static constexpr const char* NotEnoughMoneyRole = "shop.notEnoughMoney";

  engine::Text* normalTitleText = nullptr;
  engine::Text* normaMsglText = nullptr;
  engine::Text* upgradeCostText = nullptr;
  engine::Text* videoTitleText = nullptr;
  engine::Text* videoMsglText = nullptr;

  void upgradeNormal();
  void upgradeVideo();
  void OnEnable() override;

  // The multiplier shown for an experience level: 1 + 0.1 per level, in single precision.
  static float ShownMultiplier(int level) { return 1.0f + 0.1f * static_cast<float>(level); }

 private:
  void RefreshExpUpgrade();
  void OnExpUpgradeRewarded();
};
