#include "Model/MakeMoneyInfo.h"

#include "Model/RecordReader.h"

MakeMoneyInfo::MakeMoneyInfo(int level)
    : currentSetp(0),
      level(level),
      clickCount(0),
      carAddIncome(0),
      houseCost(0),
      houseAddIncome(0),
      houseAddIncomeAll(0),
      secAddIncome(0),
      secClickIncome(0),
      challengeIndex(0),
      moneyTreeVideoCount(0) {}

nlohmann::ordered_json MakeMoneyInfo::ToJson() const {
  nlohmann::ordered_json j;
  j["currentSetp"] = currentSetp;
  j["level"] = level;
  j["clickCount"] = clickCount;
  j["carAddIncome"] = RecordReader::Storable(carAddIncome);
  j["houseCost"] = RecordReader::Storable(houseCost);
  j["houseAddIncome"] = RecordReader::Storable(houseAddIncome);
  j["houseAddIncomeAll"] = RecordReader::Storable(houseAddIncomeAll);
  j["secAddIncome"] = RecordReader::Storable(secAddIncome);
  j["secClickIncome"] = RecordReader::Storable(secClickIncome);
  j["challengeIndex"] = challengeIndex;
  j["moneyTreeVideoCount"] = moneyTreeVideoCount;
  return j;
}

std::optional<MakeMoneyInfo> MakeMoneyInfo::FromJson(const nlohmann::ordered_json& record,
                                                     const MakeMoneyInfo& fallback, std::string* problem) {
  MakeMoneyInfo r = fallback;
  RecordReader reader(record);
  reader.Field("currentSetp", r.currentSetp);
  reader.Field("level", r.level);
  reader.Field("clickCount", r.clickCount);
  reader.Field("carAddIncome", r.carAddIncome);
  reader.Field("houseCost", r.houseCost);
  reader.Field("houseAddIncome", r.houseAddIncome);
  reader.Field("houseAddIncomeAll", r.houseAddIncomeAll);
  reader.Field("secAddIncome", r.secAddIncome);
  reader.Field("secClickIncome", r.secClickIncome);
  reader.Field("challengeIndex", r.challengeIndex);
  reader.Field("moneyTreeVideoCount", r.moneyTreeVideoCount);
  if (reader.Ok()) return r;
  if (problem) *problem = reader.Problem();
  return std::nullopt;
}
