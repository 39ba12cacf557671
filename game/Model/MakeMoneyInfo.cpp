/*
 * Converts the money-making record to and from JSON by its VisitFields list, and builds the
 * starting record for a given level.
 */
#include "Model/MakeMoneyInfo.h"

// Give a level of at least 1: Read range-checks stored values, not the fallback.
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

nlohmann::ordered_json MakeMoneyInfo::ToJson() const { return RecordReader::Write(*this); }

MakeMoneyInfo MakeMoneyInfo::FromJson(const nlohmann::ordered_json& record, const MakeMoneyInfo& fallback,
                                      std::vector<std::string>* problems) {
  return RecordReader::Read(record, fallback, problems);
}
