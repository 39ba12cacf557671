#pragma once
// The tap-money curve (one row of the configuration).
struct MakeMoneyData {
  int ClickMoneyBase = 0;  // base money per tap at tap-money level 1
  int ClickMoneyAdd = 0;   // extra base money per further level
  int LevelCostBase = 0;   // base of the tap-money level-up price
  int LevelCostAdd = 0;    // growth of the level-up price with the level

  bool operator==(const MakeMoneyData&) const = default;
};
