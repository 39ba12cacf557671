#pragma once
// The saved player record. Field names and order are the stored format.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Data/GameConstants.h"
#include "Model/RecordReader.h"

struct PlayerInfo {
  float exp = 0;             // total experience; the player level is derived from it
  int expLevel = 0;          // experience-per-tap upgrade level
  double money = 1000.0;     // may go below 0 in play
  int autoExpLevel = 0;      // automatic experience tapper, 0 = off, at most 6
  int autoMoneyLevel = 0;    // automatic money tapper, 0 = off, at most 6
  int doubleExpLevel = 1;    // multiplier of the experience per tap
  int doubleMoneyLevel = 1;  // multiplier of the money per tap pad tap
  float sceneAddIncome = 0;  // tap-money bonus fraction from room items
  int currentPlot = 0;       // story chapter, index into plotData
  int currentPlotStep = 0;   // step inside the chapter

  // A fresh game's record.
  PlayerInfo() = default;
  // Sets the three fields and zeroes all others (the default built by LoadAll).
  PlayerInfo(double money, int doubleExpLevel, int doubleMoneyLevel);

  nlohmann::ordered_json ToJson() const;
  // The stored record over fallback, field by field (see RecordReader).
  static PlayerInfo FromJson(const nlohmann::ordered_json& record, const PlayerInfo& fallback,
                             std::vector<std::string>* problems = nullptr);

  bool operator==(const PlayerInfo&) const = default;
};

template <typename Visitor>
void VisitFields(PlayerInfo& r, Visitor&& f) {
  namespace gc = GameConstants;
  f("exp", r.exp);
  f("expLevel", r.expLevel, FieldRange::AtLeast(0));
  f("money", r.money);
  f("autoExpLevel", r.autoExpLevel, FieldRange::Between(0, gc::kMaxAutoTapLevel));
  f("autoMoneyLevel", r.autoMoneyLevel, FieldRange::Between(0, gc::kMaxAutoTapLevel));
  f("doubleExpLevel", r.doubleExpLevel, FieldRange::Between(1, gc::kMaxMultiplierLevel));
  f("doubleMoneyLevel", r.doubleMoneyLevel, FieldRange::Between(1, gc::kMaxMultiplierLevel));
  f("sceneAddIncome", r.sceneAddIncome, FieldRange::AtLeast(0));
  f("currentPlot", r.currentPlot, FieldRange::AtLeast(0));
  f("currentPlotStep", r.currentPlotStep, FieldRange::AtLeast(0));
}
