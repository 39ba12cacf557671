#pragma once
// The shared reward display: an icon chosen by the reward's kind, its name, a spinning light
// behind the icon and a blinking hint. The first frame after half a second in which a finger
// (or the mouse button) is down anywhere runs the callback and closes the window.
#include <functional>
#include <string>
#include <vector>

#include "Data/RewardData.h"
#include "UI/Popup/Popup.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class RewardUI : public Popup {
 public:
  RewardUI();

  // Icons by kind (sprite names) and the staff figure's path form.
  static constexpr const char* MoneyIcon = "reward/Money";
  static constexpr const char* ExpLevelIcon = "reward/ExpLevel";
  static constexpr const char* PotIcon = "reward/Pot";
  static constexpr const char* TripleMoneyIcon = "reward/TripleMoneyTime";
  static constexpr const char* CarIconPrefix = "car/";
  static constexpr const char* StaffFigurePrefix = "sec/";
  static constexpr const char* StaffFigureSuffix = "";

  std::vector<std::string> secDialog;
  engine::Node* lightObj = nullptr;
  engine::Image* rewardIcon = nullptr;
  engine::Text* rewardText = nullptr;
  engine::Text* tipText = nullptr;
  engine::Text* secAddText = nullptr;
  engine::Text* secDialogText = nullptr;

  std::function<void()> onClose;
  bool closed = false;
  float closeDelay = 0.5f;
  float elapsed = 0;

  void ShowReward(const RewardData& rewardData, std::function<void()> action);

  void Update(float deltaTime) override;
};
