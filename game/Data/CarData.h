#pragma once
#include <string>

// A car: bought once, raises the tap-money bonus.
struct CarData {
  std::string id;       // ownership flag key and icon name
  std::string name;     // shown name
  double price = 0;
  int unlocklevel = 0;  // tap-money level from which it can be bought
  float addIncome = 0;  // tap-money bonus fraction added when bought (0.1 = +10 %)

  bool operator==(const CarData&) const = default;
};
