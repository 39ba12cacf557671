#pragma once
#include <string>

#include "Data/RewardData.h"

// A reward for time played today; claimable once per day.
struct OnlineRewardData {
  std::string id;  // the day's claim flag is stored under id + today's date
  ::RewardData RewardData;
  int OnlineTime = 0;  // seconds of todayOnlineSeconds after which the row can be claimed
  std::string desc;
  bool isVideo = false;  // the claim needs a rewarded video

  bool operator==(const OnlineRewardData&) const = default;
};
