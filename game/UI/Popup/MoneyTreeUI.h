#pragma once
// The money tree: a rewarded video pays a multiple of the money per tap, and upgrade videos
// raise the tree's level (five levels), which raises the multiple. The level is not stored: it is
// worked out at every refresh from the saved count of upgrade videos, which the minigame list's
// upgrade videos raise too.
#include <array>

#include "UI/Popup/Popup.h"

namespace engine {
class Text;
}

class MoneyTreeUI : public Popup {
 public:
  MoneyTreeUI();

  engine::Text* levelText = nullptr;
  engine::Text* upgradeText = nullptr;  // its parent is the upgrade button
  engine::Text* moneyText = nullptr;
  // Money of level k+1 in units of the money per tap, and the videos level k+1 needs after k.
  std::array<int, 5> moneyMultipliers{300, 500, 800, 1200, 2000};
  std::array<int, 5> videoNeeds{0, 1, 2, 3, 5};
  int levelIndex = 0;

  void Money();
  void Upgrade();
  void OnTreeMoneyRewarded();
  void OnTreeUpgradeRewarded();

  void OnEnable() override;

 private:
  void RefreshTree();
};
