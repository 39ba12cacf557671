#pragma once
// One row of the online rewards: locked until today's playing time passes the row's time, then
// claimable once a day (free or after a video), then marked as claimed until the next day.
#include <string>

#include "Data/OnlineRewardData.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class OnlineRewardItem : public engine::Component {
 public:
  OnlineRewardItem();

  engine::Image* icon = nullptr;
  engine::Text* onlineTimeTxt = nullptr;
  engine::Text* descTxt = nullptr;
  engine::Node* getBtn = nullptr;
  engine::Node* lockBtn = nullptr;
  engine::Node* videoBtn = nullptr;
  engine::Node* getedBtn = nullptr;
  // The row's own copy of its configuration: what a claim writes into it (the shown amount)
  // never reaches the configuration table.
  OnlineRewardData data;
  // Today's claimed flag: the row's id followed by the date of the moment it is read, so a
  // claim after midnight counts for the new day.
  std::string claimKey;

  void BindOnlineReward(const OnlineRewardData& row);
  void RefreshOnlineRow();
  void GetReward();
  void GetVideoReward();
  void ClaimOnlineReward();

  // The levels a money-level row adds, whatever its count.
  static constexpr int MoneyLevelsPerClaim = 20;

 private:
  void UpdateClaimKey();
};
