#pragma once
// The saved money-making record. Field names and order are the stored format (currentSetp is
// spelled so in saved data).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Data/GameConstants.h"
#include "Model/RecordReader.h"

struct MakeMoneyInfo {
  int currentSetp = 0;          // cooking step 0 to 4 of the money-making screen
  int level = 1;                // tap-money level
  int clickCount = 0;           // taps toward the bonus button, full at 50
  float carAddIncome = 0;       // tap-money bonus fraction of the owned cars
  double houseCost = 0;         // total money spent on houses
  double houseAddIncome = 0;    // house income per second; also the offline earnings rate
  double houseAddIncomeAll = 0; // house income accrued and not yet collected
  double secAddIncome = 0;      // staff income per second
  float secClickIncome = 0;     // tap-money bonus fraction of the staff
  int challengeIndex = 0;       // first challenge not yet won
  int moneyTreeVideoCount = 0;  // videos toward the money-tree and minigame-list reward levels

  // A fresh game's record.
  MakeMoneyInfo() = default;
  // Sets level and zeroes all others (the default built by LoadAll).
  explicit MakeMoneyInfo(int level);

  nlohmann::ordered_json ToJson() const;
  // The stored record over fallback, field by field (see RecordReader).
  static MakeMoneyInfo FromJson(const nlohmann::ordered_json& record, const MakeMoneyInfo& fallback,
                                std::vector<std::string>* problems = nullptr);

  bool operator==(const MakeMoneyInfo&) const = default;
};

// Incomes, costs and counts never go below zero in play.
template <typename Visitor>
void VisitFields(MakeMoneyInfo& r, Visitor&& f) {
  const FieldRange notNegative = FieldRange::AtLeast(0);
  f("currentSetp", r.currentSetp, FieldRange::Between(0, GameConstants::kLastCookingStep));
  f("level", r.level, FieldRange::AtLeast(1));
  f("clickCount", r.clickCount, notNegative);
  f("carAddIncome", r.carAddIncome, notNegative);
  f("houseCost", r.houseCost, notNegative);
  f("houseAddIncome", r.houseAddIncome, notNegative);
  f("houseAddIncomeAll", r.houseAddIncomeAll, notNegative);
  f("secAddIncome", r.secAddIncome, notNegative);
  f("secClickIncome", r.secClickIncome, notNegative);
  f("challengeIndex", r.challengeIndex, notNegative);
  f("moneyTreeVideoCount", r.moneyTreeVideoCount, notNegative);
}
