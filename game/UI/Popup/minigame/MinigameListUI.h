#pragma once
// The minigame list: the buttons that open the quizzes, the riddle and the puzzle, and a video
// money tree of its own multiples that shares its level counter with the money tree window.
#include <array>

#include "UI/Popup/Popup.h"

namespace engine {
class Text;
}

class MinigameListUI : public Popup {
 public:
  MinigameListUI();

  engine::Text* levelText = nullptr;
  engine::Text* upgradeText = nullptr;  // its parent is the upgrade button
  std::array<int, 5> moneyMultipliers{500, 1000, 5000, 10000, 50000};
  std::array<int, 5> videoNeeds{0, 1, 2, 3, 5};
  int levelIndex = 0;

  void RefreshTree();
  void Money();
  void Upgrade();
  void OnTreeMoneyRewarded();
  void OnTreeUpgradeRewarded();

  void OnEnable() override;
};
