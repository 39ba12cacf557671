// The saved records: stored field names and order, decoding over a fallback, and what happens
// to a stored record that cannot be read.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "Data/GameConstants.h"
#include "game/GameTestSupport.h"

using nlohmann::ordered_json;

namespace {

std::vector<std::string> Keys(const ordered_json& record) {
  std::vector<std::string> keys;
  for (const auto& item : record.items()) keys.push_back(item.key());
  return keys;
}

TEST(RecordsTest, StoredFieldNamesAndOrderAreTheSavedFormat) {
  EXPECT_EQ(Keys(PlayerInfo().ToJson()),
            (std::vector<std::string>{"exp", "expLevel", "money", "autoExpLevel", "autoMoneyLevel", "doubleExpLevel",
                                      "doubleMoneyLevel", "sceneAddIncome", "currentPlot", "currentPlotStep"}));
  EXPECT_EQ(Keys(MakeMoneyInfo().ToJson()),
            (std::vector<std::string>{"currentSetp", "level", "clickCount", "carAddIncome", "houseCost",
                                      "houseAddIncome", "houseAddIncomeAll", "secAddIncome", "secClickIncome",
                                      "challengeIndex", "moneyTreeVideoCount"}));
  EXPECT_EQ(Keys(Setting().ToJson()), (std::vector<std::string>{"isMusicOn", "isAudioOn"}));
  EXPECT_EQ(Keys(AIPrintInfo().ToJson()),
            (std::vector<std::string>{"curAutoPrinterTime", "printerIndex", "pigClick"}));
}

TEST(RecordsTest, ConstructorsSetTheirFieldsAndZeroTheRest) {
  PlayerInfo player(1000.0, 1, 1);
  EXPECT_EQ(player.money, 1000.0);
  EXPECT_EQ(player.doubleExpLevel, 1);
  EXPECT_EQ(player.doubleMoneyLevel, 1);
  EXPECT_EQ(player.exp, 0.0f);
  EXPECT_EQ(player.expLevel, 0);
  EXPECT_EQ(player.currentPlot, 0);
  PlayerInfo other(5.0, 2, 3);
  EXPECT_EQ(other.money, 5.0);
  EXPECT_EQ(other.doubleMoneyLevel, 3);
  MakeMoneyInfo money(7);
  EXPECT_EQ(money.level, 7);
  EXPECT_EQ(money.clickCount, 0);
  EXPECT_EQ(money.houseAddIncome, 0.0);
  Setting setting(false, true);
  EXPECT_FALSE(setting.isMusicOn);
  EXPECT_TRUE(setting.isAudioOn);
}

TEST(RecordsTest, EveryFieldSurvivesARoundTrip) {
  PlayerInfo player{};
  player.exp = 123.25f;
  player.expLevel = 3;
  player.money = 98765.4321;
  player.autoExpLevel = 2;
  player.autoMoneyLevel = 6;
  player.doubleExpLevel = 4;
  player.doubleMoneyLevel = 5;
  player.sceneAddIncome = 0.3f;
  player.currentPlot = 7;
  player.currentPlotStep = 1;
  EXPECT_EQ(PlayerInfo::FromJson(ordered_json::parse(player.ToJson().dump()), PlayerInfo()), player);

  MakeMoneyInfo money(9);
  money.currentSetp = 4;
  money.clickCount = 49;
  money.carAddIncome = 0.1f;
  money.houseCost = 1e12;
  money.houseAddIncome = 12.5;
  money.houseAddIncomeAll = 1e20;
  money.secAddIncome = 3.75;
  money.secClickIncome = 0.05f;
  money.challengeIndex = 2;
  money.moneyTreeVideoCount = 11;
  EXPECT_EQ(MakeMoneyInfo::FromJson(ordered_json::parse(money.ToJson().dump()), MakeMoneyInfo()), money);

  AIPrintInfo printer{-15.0f, -1, 42};
  EXPECT_EQ(AIPrintInfo::FromJson(ordered_json::parse(printer.ToJson().dump()), AIPrintInfo()), printer);
  Setting setting(false, false);
  EXPECT_EQ(Setting::FromJson(ordered_json::parse(setting.ToJson().dump()), Setting()), setting);
}

TEST(RecordsTest, AMissingFieldKeepsTheFallbacksValue) {
  // A record saved before a field existed.
  auto stored = ordered_json::parse(R"({"exp": 50.5, "money": 20.0})");
  PlayerInfo fallback(1000.0, 1, 1);
  fallback.currentPlot = 3;
  auto loaded = PlayerInfo::FromJson(stored, fallback);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->exp, 50.5f);
  EXPECT_EQ(loaded->money, 20.0);
  EXPECT_EQ(loaded->doubleExpLevel, 1);
  EXPECT_EQ(loaded->currentPlot, 3);
}

TEST(RecordsTest, AFieldOfTheWrongTypeMakesTheRecordUnreadable) {
  struct Case {
    const char* json;
    const char* field;
  };
  const Case cases[] = {
      {R"({"exp": "12"})", "exp"},
      {R"({"money": null})", "money"},
      {R"({"expLevel": 1.5})", "expLevel"},
      {R"({"currentPlot": 3000000000})", "currentPlot"},
      {R"({"doubleExpLevel": true})", "doubleExpLevel"},
      {R"({"exp": 1e300})", "exp"},
      {R"({"sceneAddIncome": [1]})", "sceneAddIncome"},
  };
  for (const auto& c : cases) {
    std::string problem;
    auto loaded = PlayerInfo::FromJson(ordered_json::parse(c.json), PlayerInfo(), &problem);
    EXPECT_FALSE(loaded) << c.json;
    EXPECT_NE(problem.find(std::string("field ") + c.field), std::string::npos) << problem;
  }
  std::string problem;
  EXPECT_FALSE(Setting::FromJson(ordered_json::parse(R"({"isMusicOn": 0})"), Setting(), &problem));
  EXPECT_NE(problem.find("isMusicOn"), std::string::npos);
  EXPECT_FALSE(AIPrintInfo::FromJson(ordered_json::parse("[1, 2]"), AIPrintInfo(), &problem));
}

class StoredRecordsTest : public testsupport::GameStateTest {};

TEST_F(StoredRecordsTest, AnUnreadableStoredRecordIsKeptAsideAndTheDefaultUsed) {
  const std::string key(GameConstants::kPlayerInfoKey);
  auto bad = ordered_json::parse(R"({"exp": 10.0, "money": "lots", "currentPlot": 9})");
  store->Save(key, bad);
  // The other records are fine and must load normally.
  MakeMoneyInfo saved(12);
  store->Save(std::string(GameConstants::kMakeMoneyInfoKey), saved.ToJson());

  StartProcess();

  EXPECT_EQ(DataController::playerInfo, PlayerInfo(1000.0, 1, 1));
  EXPECT_EQ(DataController::makeMoneyInfo.level, 12);
  // The message names the record and the field that made it unreadable.
  EXPECT_TRUE(engine::Log::Contains("record PlayerInfo is unreadable (field money"));
}

TEST_F(StoredRecordsTest, AnEndlessAmountStillSavesAReadableRecord) {
  // JSON cannot hold infinity or NaN; written as null they would cost the player the record.
  DataController::playerInfo.money = std::numeric_limits<double>::infinity();
  DataController::playerInfo.exp = std::numeric_limits<float>::quiet_NaN();
  DataController::playerInfo.currentPlot = 9;
  DataController::makeMoneyInfo.houseAddIncomeAll = -std::numeric_limits<double>::infinity();
  DataController::SaveAll();

  StartProcess();
  EXPECT_EQ(DataController::playerInfo.currentPlot, 9);
  EXPECT_EQ(DataController::playerInfo.money, std::numeric_limits<double>::max());
  EXPECT_EQ(DataController::playerInfo.exp, 0.0f);
  EXPECT_EQ(DataController::makeMoneyInfo.houseAddIncomeAll, -std::numeric_limits<double>::max());
}

}  // namespace
