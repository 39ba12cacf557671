#pragma once
#include <string>

#include "Data/RewardType.h"

// A reward to show and pay: built in code by the windows that pay rewards, and by the
// configuration for online rewards.
struct RewardData {
  ::RewardType RewardType = ::RewardType::Money;  // picks the reward window's icon and layout
  std::string name;  // shown reward text (for money rewards the formatted amount)
  std::string id;    // item id for car and staff rewards (their icons)
  int count = 0;     // amount for the online-reward kinds

  bool operator==(const RewardData&) const = default;
};
