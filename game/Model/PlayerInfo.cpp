/*
 * Converts the player record to and from JSON by its VisitFields list, and builds a starting
 * record from three given values.
 */
#include "Model/PlayerInfo.h"

// Multipliers must be at least 1 here, since a fallback record is not range-checked.
PlayerInfo::PlayerInfo(double money, int doubleExpLevel, int doubleMoneyLevel)
    : exp(0),
      expLevel(0),
      money(money),
      autoExpLevel(0),
      autoMoneyLevel(0),
      doubleExpLevel(doubleExpLevel),
      doubleMoneyLevel(doubleMoneyLevel),
      sceneAddIncome(0),
      currentPlot(0),
      currentPlotStep(0) {}

nlohmann::ordered_json PlayerInfo::ToJson() const { return RecordReader::Write(*this); }

PlayerInfo PlayerInfo::FromJson(const nlohmann::ordered_json& record, const PlayerInfo& fallback,
                                std::vector<std::string>* problems) {
  return RecordReader::Read(record, fallback, problems);
}
