#pragma once
// The experience curve (one row of the configuration).
struct ExpData {
  float LevelExpBase = 0;     // experience needed to leave level 1
  float LevelExpAdd = 0;      // extra experience needed per further level
  float ClickAddExpBase = 0;  // experience per experience tap at expLevel 0
  float ClickAddExpAdd = 0;   // extra experience per tap per expLevel
  float ClickCostBase = 0;    // money cost of an experience tap at player level 1
  float ClickCostAdd = 0;     // extra cost per player level
  float ExpUpgradeBase = 0;   // price of the experience-per-tap upgrade at expLevel 0
  float ExpUpgradeAdd = 0;    // extra price per expLevel

  bool operator==(const ExpData&) const = default;
};
