// The saved records: stored field names and order, decoding over a fallback, and what happens
// to a stored record that cannot be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <type_traits>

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

// Every listed field set to a value of its own, inside the field's range and unlike the fresh
// record's, through the record's own field list.
template <typename Record>
Record FilledThroughTheList() {
  Record record{};
  const Record fresh{};
  Record freshCopy = fresh;
  int index = 0;
  VisitFields(record, [&](const char*, auto& field, FieldRange range = {}) {
    using T = std::decay_t<decltype(field)>;
    ++index;
    if constexpr (std::is_same_v<T, bool>) {
      field = !field;
    } else {
      // Fractions for floating fields, so that single precision is exercised too.
      double value = std::is_integral_v<T> ? index + 1 : index + 0.25;
      value = std::clamp(value, range.min, range.max);
      if (static_cast<T>(value) == field) value = value > range.min ? value - 1 : value + 1;
      field = static_cast<T>(value);
    }
  });
  EXPECT_NE(record, freshCopy);
  return record;
}

// The listed fields, placed one after another in list order as the compiler lays out members,
// must fill the record exactly: a member missing from the list leaves a hole, a member listed
// out of declaration order lands elsewhere.
template <typename Record>
void ExpectTheListCoversEveryMember(const char* recordName) {
  Record record{};
  const auto* base = reinterpret_cast<const char*>(&record);
  size_t offset = 0;
  VisitFields(record, [&](const char* name, auto& field, FieldRange = {}) {
    using T = std::decay_t<decltype(field)>;
    offset = (offset + alignof(T) - 1) / alignof(T) * alignof(T);
    EXPECT_EQ(reinterpret_cast<const char*>(&field) - base, static_cast<std::ptrdiff_t>(offset))
        << recordName << "." << name << ": a member before it is not in the list, or the list is out of order";
    offset += sizeof(T);
  });
  offset = (offset + alignof(Record) - 1) / alignof(Record) * alignof(Record);
  EXPECT_EQ(offset, sizeof(Record)) << recordName << ": a member after the last listed one is not in the list";
}

template <typename Record>
void ExpectEveryFieldSurvivesARoundTrip(const char* recordName) {
  ExpectTheListCoversEveryMember<Record>(recordName);
  const Record filled = FilledThroughTheList<Record>();
  std::vector<std::string> problems;
  // Through text, as the store keeps it, and over a fresh record as the fallback.
  EXPECT_EQ(Record::FromJson(ordered_json::parse(filled.ToJson().dump()), Record{}, &problems), filled) << recordName;
  EXPECT_TRUE(problems.empty()) << recordName << ": " << (problems.empty() ? "" : problems.front());
}

TEST(RecordsTest, EveryFieldSurvivesARoundTrip) {
  ExpectEveryFieldSurvivesARoundTrip<PlayerInfo>("PlayerInfo");
  ExpectEveryFieldSurvivesARoundTrip<MakeMoneyInfo>("MakeMoneyInfo");
  ExpectEveryFieldSurvivesARoundTrip<AIPrintInfo>("AIPrintInfo");
  ExpectEveryFieldSurvivesARoundTrip<Setting>("Setting");
  // Values of play that are not small whole numbers.
  PlayerInfo player{};
  player.exp = 123.25f;
  player.money = -98765.4321;  // money may go below zero in play
  player.sceneAddIncome = 0.3f;
  EXPECT_EQ(PlayerInfo::FromJson(ordered_json::parse(player.ToJson().dump()), PlayerInfo(7.0, 2, 2)), player);
  AIPrintInfo printer{-15.0f, -1, 42};
  EXPECT_EQ(AIPrintInfo::FromJson(ordered_json::parse(printer.ToJson().dump()), AIPrintInfo()), printer);
}

TEST(RecordsTest, AMissingFieldKeepsTheFallbacksValue) {
  // A record saved before a field existed.
  auto stored = ordered_json::parse(R"({"exp": 50.5, "money": 20.0})");
  PlayerInfo fallback(1000.0, 1, 1);
  fallback.currentPlot = 3;
  std::vector<std::string> problems;
  PlayerInfo loaded = PlayerInfo::FromJson(stored, fallback, &problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(loaded.exp, 50.5f);
  EXPECT_EQ(loaded.money, 20.0);
  EXPECT_EQ(loaded.doubleExpLevel, 1);
  EXPECT_EQ(loaded.currentPlot, 3);
}

TEST(RecordsTest, AnUnusableFieldTakesTheFallbacksValueAndEveryOtherFieldIsKept) {
  // Every case changes one field of a saved record; the rest of it must come back as saved.
  PlayerInfo saved(-250.5, 3, 4);
  saved.exp = 450;
  saved.expLevel = 2;
  saved.autoExpLevel = 5;
  saved.autoMoneyLevel = 6;
  saved.sceneAddIncome = 0.25f;
  saved.currentPlot = 7;
  saved.currentPlotStep = 2;
  const PlayerInfo fallback(1000.0, 1, 1);
  struct Case {
    const char* field;
    ordered_json value;
    const char* problem;
  };
  const Case cases[] = {
      {"money", "lots", "field money: expected a number, found \"lots\""},
      {"money", nullptr, "field money: expected a number, found null"},
      {"exp", 1e39, "field exp: expected a float, found 1e+39"},
      {"exp", "12", "field exp: expected a float"},
      {"expLevel", 1.5, "field expLevel: expected an integer, found 1.5"},
      {"currentPlot", 99999999999LL, "field currentPlot: expected an integer, found 99999999999"},
      {"currentPlot", -1, "field currentPlot: -1 is below its minimum 0"},
      {"doubleExpLevel", true, "field doubleExpLevel: expected an integer, found true"},
      {"doubleExpLevel", 0, "field doubleExpLevel: 0 is below its minimum 1"},
      {"doubleMoneyLevel", 21, "field doubleMoneyLevel: 21 is above its maximum 20"},
      {"autoExpLevel", 7, "field autoExpLevel: 7 is above its maximum 6"},
      {"autoMoneyLevel", -1, "field autoMoneyLevel: -1 is below its minimum 0"},
      {"sceneAddIncome", -0.5, "field sceneAddIncome: -0.5 is below its minimum 0"},
      {"sceneAddIncome", ordered_json::array({1}), "field sceneAddIncome: expected a float, found [1]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    ordered_json stored = saved.ToJson();
    stored[c.field] = c.value;
    std::vector<std::string> problems;
    const PlayerInfo loaded = PlayerInfo::FromJson(stored, fallback, &problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    // Exactly the bad field differs from the saved record, and it has the fallback's value.
    ordered_json expected = saved.ToJson();
    expected[c.field] = fallback.ToJson()[c.field];
    EXPECT_EQ(loaded.ToJson(), expected);
  }

  // The other records: an income below zero, a cooking step past the last, a printer index
  // below "none left".
  MakeMoneyInfo money(9);
  money.houseAddIncome = 12.5;
  ordered_json stored = money.ToJson();
  stored["secAddIncome"] = -3;
  stored["currentSetp"] = 5;
  std::vector<std::string> problems;
  MakeMoneyInfo loaded = MakeMoneyInfo::FromJson(stored, MakeMoneyInfo(1), &problems);
  EXPECT_EQ(problems.size(), 2u);
  EXPECT_EQ(loaded.level, 9);
  EXPECT_EQ(loaded.houseAddIncome, 12.5);
  EXPECT_EQ(loaded.secAddIncome, 0.0);
  EXPECT_EQ(loaded.currentSetp, 0);
  EXPECT_EQ(AIPrintInfo::FromJson(ordered_json::parse(R"({"printerIndex": -2, "pigClick": 4})"), AIPrintInfo(),
                                  &problems),
            (AIPrintInfo{0, 0, 4}));
  EXPECT_EQ(problems.size(), 1u);
  EXPECT_EQ(Setting::FromJson(ordered_json::parse(R"({"isMusicOn": 0, "isAudioOn": false})"), Setting(), &problems),
            Setting(true, false));
  EXPECT_NE(problems.at(0).find("isMusicOn"), std::string::npos);
}

TEST(RecordsTest, AValueThatIsNotARecordKeepsEveryFallbackValue) {
  std::vector<std::string> problems;
  EXPECT_EQ(AIPrintInfo::FromJson(ordered_json::parse("[1, 2]"), AIPrintInfo{3, 1, 2}, &problems),
            (AIPrintInfo{3, 1, 2}));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "expected a record object, found [1,2]");
}

TEST(RecordsTest, AProblemQuotesAtMostABitOfTheValue) {
  // Huge or deeply nested values are described without being printed whole.
  ordered_json deep = ordered_json::array();
  ordered_json* inner = &deep;
  for (int i = 0; i < 90; ++i) {
    inner->push_back(ordered_json::array());
    inner = &inner->back();
  }
  const ordered_json values[] = {std::string(5'000'000, 'x'), deep, ordered_json::array({std::string(1000, 'y')})};
  for (const ordered_json& value : values) {
    std::vector<std::string> problems;
    PlayerInfo::FromJson(ordered_json{{"money", value}}, PlayerInfo(), &problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_LT(problems[0].size(), 100u) << problems[0].substr(0, 200);
  }
}

class StoredRecordsTest : public testsupport::GameStateTest {};

TEST_F(StoredRecordsTest, ABadFieldIsKeptAsideAndTheRestOfTheRecordSurvivesAPauseAndARestart) {
  const std::string key(GameConstants::kPlayerInfoKey);
  auto bad = ordered_json::parse(
      R"({"exp": 450.0, "expLevel": 3, "money": "lots", "autoExpLevel": 9, "currentPlot": 7, "currentPlotStep": 2})");
  store->Save(key, bad);
  MakeMoneyInfo saved(12);
  store->Save(std::string(GameConstants::kMakeMoneyInfoKey), saved.ToJson());

  StartProcess();
  PlayerInfo expected(1000.0, 1, 1);
  expected.exp = 450;
  expected.expLevel = 3;
  expected.currentPlot = 7;
  expected.currentPlotStep = 2;
  EXPECT_EQ(DataController::playerInfo, expected);
  EXPECT_EQ(DataController::makeMoneyInfo.level, 12);
  // One warning names the record and both fields; the record as saved is kept aside.
  int warnings = 0;
  for (const auto& entry : engine::Log::Recent())
    if (entry.text.find("PlayerInfo") != std::string::npos) {
      ++warnings;
      EXPECT_NE(entry.text.find("field money"), std::string::npos) << entry.text;
      EXPECT_NE(entry.text.find("field autoExpLevel"), std::string::npos) << entry.text;
    }
  EXPECT_EQ(warnings, 1);
  const auto kept = store->KeptAside();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ordered_json::parse(kept[0].value), bad);

  // The pause saves; the next start reads what it saved, without a warning.
  DataController::SaveAll();
  engine::Log::ClearRecent();
  StartProcess();
  EXPECT_EQ(DataController::playerInfo, expected);
  EXPECT_FALSE(engine::Log::Contains("PlayerInfo"));
  EXPECT_EQ(store->KeptAside().size(), 1u);
}

TEST_F(StoredRecordsTest, AnEndlessAmountStillSavesAReadableRecord) {
  // JSON cannot hold infinity or NaN; written as null they would cost the player the record.
  DataController::playerInfo.money = -std::numeric_limits<double>::infinity();
  DataController::playerInfo.exp = std::numeric_limits<float>::quiet_NaN();
  DataController::playerInfo.currentPlot = 9;
  DataController::makeMoneyInfo.houseAddIncomeAll = std::numeric_limits<double>::infinity();
  DataController::SaveAll();

  StartProcess();
  EXPECT_EQ(DataController::playerInfo.currentPlot, 9);
  EXPECT_EQ(DataController::playerInfo.money, -std::numeric_limits<double>::max());
  EXPECT_EQ(DataController::playerInfo.exp, 0.0f);
  EXPECT_EQ(DataController::makeMoneyInfo.houseAddIncomeAll, std::numeric_limits<double>::max());
}

}  // namespace
