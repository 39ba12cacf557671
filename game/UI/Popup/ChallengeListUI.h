#pragma once
// The challenge list: one row per challenge in the configuration's order, won in that order.
// Opened by the money-making screen's challenge-list button; closing it raises ShopClosed, so
// the money-making screen's story carries on.
#include "UI/Popup/Popup.h"
#include "engine/template/Template.h"

class ChallengeListUI : public Popup {
 public:
  ChallengeListUI();

  static constexpr const char* RowPath = "widgets/ChallengeListItem";

  engine::Node* itemParent = nullptr;

  void Close() override;
  void OnEnable() override;

 private:
  void BuildList();
};
