#include "Model/PlayerInfo.h"

#include "Model/RecordReader.h"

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

nlohmann::ordered_json PlayerInfo::ToJson() const {
  nlohmann::ordered_json j;
  j["exp"] = RecordReader::Storable(exp);
  j["expLevel"] = expLevel;
  j["money"] = RecordReader::Storable(money);
  j["autoExpLevel"] = autoExpLevel;
  j["autoMoneyLevel"] = autoMoneyLevel;
  j["doubleExpLevel"] = doubleExpLevel;
  j["doubleMoneyLevel"] = doubleMoneyLevel;
  j["sceneAddIncome"] = RecordReader::Storable(sceneAddIncome);
  j["currentPlot"] = currentPlot;
  j["currentPlotStep"] = currentPlotStep;
  return j;
}

std::optional<PlayerInfo> PlayerInfo::FromJson(const nlohmann::ordered_json& record, const PlayerInfo& fallback,
                                               std::string* problem) {
  PlayerInfo r = fallback;
  RecordReader reader(record);
  reader.Field("exp", r.exp);
  reader.Field("expLevel", r.expLevel);
  reader.Field("money", r.money);
  reader.Field("autoExpLevel", r.autoExpLevel);
  reader.Field("autoMoneyLevel", r.autoMoneyLevel);
  reader.Field("doubleExpLevel", r.doubleExpLevel);
  reader.Field("doubleMoneyLevel", r.doubleMoneyLevel);
  reader.Field("sceneAddIncome", r.sceneAddIncome);
  reader.Field("currentPlot", r.currentPlot);
  reader.Field("currentPlotStep", r.currentPlotStep);
  if (reader.Ok()) return r;
  if (problem) *problem = reader.Problem();
  return std::nullopt;
}
