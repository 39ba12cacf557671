#pragma once
// The car shop: a row per car of the configuration, bought once each for money, and the sum of
// the tap-money bonuses of the cars owned. Closing it lets the money-making screen go on with
// the story.
#include "UI/Popup/Popup.h"
#include "engine/core/Event.h"

namespace engine {
class Text;
}

class CarShopUI : public Popup {
 public:
  CarShopUI();

  // The row template.
  static constexpr const char* ItemPath = "widgets/CarShopItem";

  engine::Node* itemParent = nullptr;
  engine::Text* incomeText = nullptr;

  void RefreshIncome();
  void Close() override;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void BuildRows();

  engine::Subscription moneyChanged_;
};
