#pragma once
#include <string>

#include "Data/UnlockType.h"

// An outfit.
struct ClothData {
  std::string id;  // current-outfit value, unlock flag key, video counter key stem, sprite name
  std::string name;
  // Video: unlocked after unlockValue videos; Level: from player level unlockValue; Unlock: from the start.
  UnlockType clothType = UnlockType::Video;
  int unlockValue = 0;

  bool operator==(const ClothData&) const = default;
};
