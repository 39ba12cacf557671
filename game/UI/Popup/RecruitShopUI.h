#pragma once
// The staff shop: one card per member of the staff table and the two staff totals (income per
// second and the share of the tap bonus). Closing it tells the money screen, whose story steps
// go on from what was hired here.
#include "UI/Popup/Popup.h"
#include "engine/core/Event.h"

namespace engine {
class Text;
}

class RecruitShopUI : public Popup {
 public:
  RecruitShopUI();

  static constexpr const char* CardPath = "widgets/SecItem";

  // Template fields, in declaration order.
  engine::Node* itemParent = nullptr;
  engine::Text* secondIncomeText = nullptr;
  engine::Text* clickIncomeText = nullptr;

  void RefreshTotals();
  void Close() override;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void BuildCards();
  engine::SubscriptionBag listeners_;
  bool built_ = false;
};
