#pragma once
// The online rewards: one row per reward of the configuration, each unlocked by today's playing
// time and claimable once a day.
#include "UI/Popup/Popup.h"

class OnlineRewardUI : public Popup {
 public:
  static constexpr const char* RowTemplatePath = "widgets/OnlineRewardItem";

  OnlineRewardUI();

  engine::Node* itemParent = nullptr;

  void OnEnable() override;
};
