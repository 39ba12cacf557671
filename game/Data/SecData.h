#pragma once
#include <string>

#include "Data/UnlockType.h"

// A staff member: hired, upgraded, starred.
struct SecData {
  std::string id;  // ownership flag key, level and stars key stem, icon name
  std::string name;
  double priceBase = 0;   // hiring price
  double priceAdd = 0;    // price growth per level
  double incomeBase = 0;  // income per second when hired
  double incomeAdd = 0;   // income per second added per upgrade
  UnlockType secType = UnlockType::Video;  // Video: hired by a rewarded video; otherwise with money
  int unlocklevel = 0;                     // tap-money level from which the member can be hired
  float addClickIncome = 0;  // tap-money bonus fraction added once, at level 20

  bool operator==(const SecData&) const = default;
};
