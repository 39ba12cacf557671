#pragma once
#include <string>

// A house: bought, then upgraded level by level; earns income per second.
struct HouseData {
  std::string id;  // ownership flag key, level key stem, icon name
  std::string name;
  double priceBase = 0;   // price at the first purchase
  double priceAdd = 0;    // price growth per level
  double incomeBase = 0;  // income per second at level 1
  double incomeAdd = 0;   // income per second added per upgrade
  int unlocklevel = 0;    // tap-money level from which it can be bought

  bool operator==(const HouseData&) const = default;
};
