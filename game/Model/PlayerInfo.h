#pragma once
// The saved player record. Field names and order are the stored format.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

struct PlayerInfo {
  float exp = 0;             // total experience; the player level is derived from it
  int expLevel = 0;          // experience-per-tap upgrade level
  double money = 1000.0;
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
  // The stored record over fallback; nullopt when a field has the wrong type (*problem says which).
  static std::optional<PlayerInfo> FromJson(const nlohmann::ordered_json& record, const PlayerInfo& fallback,
                                            std::string* problem = nullptr);

  bool operator==(const PlayerInfo&) const = default;
};
