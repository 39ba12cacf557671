#pragma once
// The house shop: a row per house of the configuration, bought and then upgraded for money; the
// total spent on houses; and the house income gathered since it was last collected, which the
// player takes by hand. Closing it lets the money-making screen go on with the story.
#include "UI/Popup/Popup.h"
#include "engine/core/Event.h"

namespace engine {
class Text;
}

class HouseShopUI : public Popup {
 public:
  HouseShopUI();

  // The row template.
  static constexpr const char* ItemPath = "widgets/HouseShopItem";

  engine::Node* itemParent = nullptr;
  engine::Text* costText = nullptr;
  engine::Text* incomeText = nullptr;

  void RefreshTotals();
  void GetAllIncome();
  void Close() override;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void BuildRows();

  engine::SubscriptionBag listeners_;
};
