// The configuration asset: its stored form, the loader's one-line errors, the active holder and
// the validator of what the game needs of the values.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "Data/GameSettingsValidation.h"
#include "Data/SfxType.h"
#include "game/GameTestSupport.h"

using nlohmann::ordered_json;

namespace {

// Drives the configuration loader and the validator from a known-good configuration,
// testsupport::SmallSettings(), whose fresh copies the two large case tables damage one spot at a
// time. JSON text goes through FromJsonText into a GameSettings, and ToJson leads back. A wrong
// structure or type makes loading throw a GameSettingsError, while values that load but break a
// rule of the game come back from ValidateGameSettings as a list of texts, empty when there is no
// problem. The path below only labels error messages, since FromJsonText is handed the text
// itself. The active settings outlive a test, so the test that sets them clears them again.
const std::string kFile = "assets/settings/GameSettings.json";

// One row of every table, every field named as the asset names it, in declaration order.
const char* const kEveryTable = R"({
  "plotData": [{"id": "plot0", "index": 0, "name": "开始", "tip": "打扫房间", "unlockLevel": 1, "reward": 500.5,
                "dialogs": [{"type": "mother", "dialog": ["第一句", "第二句"]}, {"type": "girl2", "dialog": []}]}],
  "expdata": {"LevelExpBase": 100, "LevelExpAdd": 50, "ClickAddExpBase": 1, "ClickAddExpAdd": 0.5,
              "ClickCostBase": 10, "ClickCostAdd": 2, "ExpUpgradeBase": 1000, "ExpUpgradeAdd": 100},
  "sceneData": [{"id": "bed1", "name": "床", "price": 300, "type": "Bed", "addIncome": 0.25}],
  "makeMoneyData": {"ClickMoneyBase": 10, "ClickMoneyAdd": 5, "LevelCostBase": 100, "LevelCostAdd": 10},
  "onlineRewardDatas": [{"id": "online1", "RewardData": {"RewardType": "MakeMoneyLevel", "name": "升级", "id": "",
                         "count": 20}, "OnlineTime": 600, "desc": "在线10分钟", "isVideo": true}],
  "clothData": [{"id": "cloth1", "name": "裙子", "clothType": "Level", "unlockValue": 3}],
  "carData": [{"id": "car1", "name": "小车", "price": 5000, "unlocklevel": 2, "addIncome": 0.5}],
  "houseData": [{"id": "house1", "name": "小屋", "priceBase": 10000, "priceAdd": 1000, "incomeBase": 10,
                 "incomeAdd": 5, "unlocklevel": 3}],
  "secData": [{"id": "sec1", "name": "店员", "priceBase": 2000, "priceAdd": 200, "incomeBase": 1, "incomeAdd": 1,
               "secType": "Unlock", "unlocklevel": 2, "addClickIncome": 0.125}],
  "challengeData": [{"id": "rival1", "index": 0, "name": "对手", "capacity": 1.5, "clickDelay": 0.5,
                     "endTarget": 100, "reward": 500}],
  "printData": [{"printerID": "printerA", "printerName": "打印机", "printPicCount": 2, "printerPicLength": 3,
                 "printerTime": 45, "printerReward": 10}],
  "pigData": {"pigFullClick": 500, "pigReward": 20000, "pigVideoReward": 80000.5}
})";

// The fractions in the table (0.25, 0.5, 0.125, 1.5, 500.5, 80000.5) are exact in binary, so plain
// equality works for float and double fields alike. A value such as 0.1 held in a float would no
// longer equal the 0.1 parsed as a double in the final document comparison. That comparison also
// checks member order, because ordered_json keeps its members in a sequence. Whole numbers may sit
// in float fields, as the JSON library treats 100 and 100.0 as equal.
TEST(GameSettingsTest, ReadsEveryTableByTheAssetsFieldNames) {
  GameSettings s = GameSettings::FromJsonText(kEveryTable, kFile);
  // Fatal on purpose: the lines below index row 0, and indexing an empty vector is undefined
  // behaviour rather than a test failure.
  ASSERT_EQ(s.plotData.size(), 1u);
  EXPECT_EQ(s.plotData[0].tip, "打扫房间");
  EXPECT_EQ(s.plotData[0].reward, 500.5);
  ASSERT_EQ(s.plotData[0].dialogs.size(), 2u);
  EXPECT_EQ(s.plotData[0].dialogs[0].type, PlotDialogType::mother);
  EXPECT_EQ(s.plotData[0].dialogs[0].dialog, (std::vector<std::string>{"第一句", "第二句"}));
  EXPECT_EQ(s.plotData[0].dialogs[1].type, PlotDialogType::girl2);
  // The expected values are positional and follow the member order of the struct. Swapping
  // ClickCostBase and ClickCostAdd there would make this line compare 10 with 2, even though
  // loading goes by name.
  EXPECT_EQ(s.expdata, (ExpData{100, 50, 1, 0.5f, 10, 2, 1000, 100}));
  EXPECT_EQ(s.sceneData[0].type, SceneType::Bed);
  EXPECT_EQ(s.makeMoneyData, (MakeMoneyData{10, 5, 100, 10}));
  EXPECT_EQ(s.onlineRewardDatas[0].RewardData.RewardType, RewardType::MakeMoneyLevel);
  EXPECT_EQ(s.onlineRewardDatas[0].RewardData.count, 20);
  EXPECT_TRUE(s.onlineRewardDatas[0].isVideo);
  EXPECT_EQ(s.clothData[0].clothType, UnlockType::Level);
  EXPECT_EQ(s.carData[0].unlocklevel, 2);
  EXPECT_EQ(s.houseData[0].incomeAdd, 5.0);
  EXPECT_EQ(s.secData[0].secType, UnlockType::Unlock);
  EXPECT_EQ(s.secData[0].addClickIncome, 0.125f);
  EXPECT_EQ(s.challengeData[0].clickDelay, 0.5f);
  EXPECT_EQ(s.printData[0].printerTime, 45.0f);
  EXPECT_EQ(s.pigData, (PigData{500, 20000, 80000.5}));
  // Writing gives back the same document, in the same order.
  EXPECT_EQ(s.ToJson(), ordered_json::parse(kEveryTable));
}

// Runs the opposite way to the test above, from struct to text and back. Going through dump()
// means the numbers and texts must survive real printing and parsing, not just conversion to a
// JSON tree.
TEST(GameSettingsTest, WritingAndReadingKeepsEveryValue) {
  GameSettings s = testsupport::SmallSettings();
  EXPECT_EQ(GameSettings::FromJsonText(s.ToJson().dump(), kFile), s);
}

TEST(GameSettingsTest, EnumerationMembersAreInDeclarationOrder) {
  EXPECT_EQ(EnumMemberList<RewardType>(),
            "Money, ExpLevel, Car, House, SEC, SECUpgrade, Pot, MakeMoneyCount, TripleMoneyTime, MakeMoneyLevel, "
            "Printer, PrinterPic");
  // Together with the list above this pins the numbering: twelve names counted from 0 end at 11. A
  // member inserted earlier would shift the numeric value of those after it, so both checks have
  // to change together.
  EXPECT_EQ(static_cast<int>(RewardType::PrinterPic), 11);
  EXPECT_EQ(EnumMemberList<SfxType>(),
            "click, reward, cloth, message, exp, close, challenge, clean, upgrade, pot, challengeResult, printer");
  EXPECT_EQ(static_cast<int>(SfxType::printer), 11);
  EXPECT_EQ(EnumMemberList<UnlockType>(), "Video, Level, Unlock");
  EXPECT_EQ(EnumMemberList<SceneType>(), "Window, Bed, Cupboard, Floor");
  EXPECT_EQ(EnumMemberList<PlotDialogType>(), "girl, mother, pancake, girl2");
  EXPECT_EQ(EnumName(SceneType::Cupboard), "Cupboard");
  EXPECT_EQ(ParseEnum<SfxType>("challengeResult"), SfxType::challengeResult);
  // Matching is case-sensitive. The result is empty for an unknown name instead of falling back to
  // member 0, which would be impossible to tell from a real match, since click is itself member 0.
  EXPECT_FALSE(ParseEnum<SfxType>("Click"));
}

// Every case starts from a document that loads, so the single edit is the only possible cause of
// the error and the message must point at exactly that spot.
TEST(GameSettingsTest, ABrokenTableStopsLoadingWithOneLineNamingFileAndField) {
  struct Case {
    const char* pointer;  // JSON pointer into the small configuration
    // The optional keeps two faults apart. An initialiser of nullptr gives a present value holding
    // JSON null, reported as "expected a text, found null", while nullopt deletes the member and
    // is reported as "missing field".
    std::optional<ordered_json> value;  // nullopt: remove the member
    std::string message;
  };
  const std::string f = kFile + ": ";
  // Several cases guard against conversions the JSON library would otherwise do silently: 1.5
  // would be cut to 1 and true would become 1 for an integer field. 3000000000 lies above the
  // largest 32-bit int, 2147483647, and 1e39 is a valid double but lies beyond the float range of
  // about 3.4e38. The number 2 is refused for a SceneType although Cupboard has that value,
  // because enumerations are stored by name. The paths rely on rows SmallSettings() has, such as a
  // second dialog in chapter 2.
  const Case cases[] = {
      {"/carData/0/price", "abc", f + "carData[0].price: expected a number, found \"abc\""},
      {"/plotData", std::nullopt, f + "plotData: missing table"},
      {"/houseData/0/incomeAdd", std::nullopt, f + "houseData[0].incomeAdd: missing field"},
      {"/plotData/0/dialogs/0/type", std::nullopt, f + "plotData[0].dialogs[0].type: missing field"},
      {"/secData/0/secType", "Vidoe",
       f + "secData[0].secType: unknown UnlockType member \"Vidoe\" (expected one of Video, Level, Unlock)"},
      {"/sceneData/0/type", 2, f + "sceneData[0].type: expected a SceneType member name, found 2"},
      {"/onlineRewardDatas/0/RewardData/RewardType", "Gold",
       f + "onlineRewardDatas[0].RewardData.RewardType: unknown RewardType member \"Gold\" (expected one of "
           "Money, ExpLevel, Car, House, SEC, SECUpgrade, Pot, MakeMoneyCount, TripleMoneyTime, MakeMoneyLevel, "
           "Printer, PrinterPic)"},
      {"/printData/1/printPicCount", 1.5, f + "printData[1].printPicCount: expected an integer, found 1.5"},
      {"/printData/1/printPicCount", true, f + "printData[1].printPicCount: expected an integer, found true"},
      {"/makeMoneyData/LevelCostAdd", 3000000000LL, f + "makeMoneyData.LevelCostAdd: integer out of range: 3000000000"},
      {"/expdata/LevelExpBase", 1e39, f + "expdata.LevelExpBase: number too large for a float: 1e+39"},
      {"/plotData/2/dialogs/1/dialog/0", 5, f + "plotData[2].dialogs[1].dialog[0]: expected a text, found 5"},
      {"/onlineRewardDatas/0/isVideo", "false", f + "onlineRewardDatas[0].isVideo: expected true or false, found \"false\""},
      {"/carData", ordered_json::object(), f + "carData: expected a list, found an object"},
      {"/expdata", ordered_json::array(), f + "expdata: expected an object, found a list"},
      {"/clothData/0", "cloth", f + "clothData[0]: expected an object, found \"cloth\""},
      {"/challengeData/0/name", nullptr, f + "challengeData[0].name: expected a text, found null"},
      {"/pigData", std::nullopt, f + "pigData: missing table"},
      {"/pigData/pigFullClick", 0.5, f + "pigData.pigFullClick: expected an integer, found 0.5"},
  };
  for (const Case& c : cases) {
    // Rebuilt for each case so that edits do not pile up; a leftover fault from an earlier case
    // could be reported first and hide the one being tested.
    ordered_json document = testsupport::SmallSettings().ToJson();
    ordered_json::json_pointer pointer(c.pointer);
    // Writing through a JSON pointer creates whatever is missing on the way, so a mistyped path
    // would add a stray member instead of breaking a real one. Deleting needs the container and
    // the key: "/plotData/0/dialogs/0/type" erases "type" from the object at
    // "/plotData/0/dialogs/0", and for "/plotData" the parent is the document itself.
    if (c.value)
      document[pointer] = *c.value;
    else
      document[pointer.parent_pointer()].erase(pointer.back());
    // A try block rather than EXPECT_THROW, because the message has to be examined as well.
    // ADD_FAILURE does not end the test, so the remaining cases still run.
    try {
      GameSettings::FromJsonText(document.dump(), kFile);
      ADD_FAILURE() << c.pointer << ": loaded";
    } catch (const GameSettingsError& e) {
      // The whole text is compared, not a part of it, so any change of wording in the loader has
      // to be repeated in the table above.
      EXPECT_EQ(e.what(), c.message);
      EXPECT_EQ(e.File(), kFile);
    }
  }
}

TEST(GameSettingsTest, AFileThatIsNoTableObjectIsRefused) {
  struct Case {
    const char* text;
    std::vector<std::string> parts;  // pieces the message must hold
  };
  // The brackets balance, so the syntax is valid and only the depth, far past 100 levels, gives a
  // reason to refuse it. The string needs a name of its own: the case below stores just its
  // c_str() pointer, which would dangle if it came from a temporary.
  const std::string deep = "{\"plotData\": " + std::string(70000, '[') + std::string(70000, ']') + "}";
  const Case cases[] = {
      {"", {kFile + ": invalid JSON: parse error at line 1"}},
      {deep.c_str(), {kFile + ": nested deeper than 100 levels"}},
      {"{\n  \"plotData\": [],\n}", {kFile + ": invalid JSON: parse error at line 3"}},
      {"[1, 2]", {kFile + ": expected an object of tables, found a list"}},
      {"\"settings\"", {kFile + ": expected an object of tables, found \"settings\""}},
  };
  for (const Case& c : cases) {
    try {
      GameSettings::FromJsonText(c.text, kFile);
      ADD_FAILURE() << c.text << ": loaded";
    } catch (const GameSettingsError& e) {
      const std::string message = e.what();
      for (const auto& part : c.parts) EXPECT_NE(message.find(part), std::string::npos) << message;
      // The search for pieces would also succeed inside a message of several lines, so the
      // one-line rule needs its own check.
      EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
    }
  }
}

TEST(GameSettingsTest, LoadFileReadsTheFileAndNamesAMissingOne) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time from writing to, or deleting,
  // each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("settings-test-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path file = folder / "GameSettings.json";
  // The stream is a temporary, destroyed at the end of this statement, which flushes and closes
  // the file. A named stream could still hold the text in its buffer when LoadFile reads the file
  // on the next line.
  std::ofstream(file) << testsupport::SmallSettings().ToJson().dump(2);
  EXPECT_EQ(GameSettings::LoadFile(file.string()), testsupport::SmallSettings());
  // Serves as clean-up and also prepares the second half: the path that just loaded now names a
  // missing file.
  fs::remove_all(folder);

  try {
    GameSettings::LoadFile(file.string());
    ADD_FAILURE() << "loaded a missing file";
  } catch (const GameSettingsError& e) {
    EXPECT_EQ(std::string(e.what()), file.string() + ": cannot open file");
  }
}

TEST(GameSettingsTest, TheActiveAssetIsSharedAndEmptyUntilSet) {
  // The active settings are shared by the whole process, so an earlier test may have left some
  // behind. Without this call the two checks below would depend on test order.
  GameSettings::ClearActive();
  EXPECT_FALSE(GameSettings::HasActive());
  // With nothing set, Active() still yields a usable object with empty tables, so callers have to
  // expect a table without rows.
  EXPECT_TRUE(GameSettings::Active().printData.empty());
  GameSettings::SetActive(testsupport::SmallSettings());
  EXPECT_TRUE(GameSettings::HasActive());
  // Windows change a row in place (an online reward's shown name) and others see it.
  GameSettings::Active().onlineRewardDatas[0].RewardData.name = "30";
  // Asks for the active settings afresh. Had Active() returned a copy, the name written above
  // would be lost by now.
  EXPECT_EQ(GameSettings::Active().onlineRewardDatas[0].RewardData.name, "30");
  GameSettings::ClearActive();
}

// The baseline for the tests that follow: if SmallSettings() had a problem of its own, the exact
// comparisons further down would fail for reasons unrelated to their cases. The second argument
// lists item ids the story waits for, and ids that exist add no problem.
TEST(GameSettingsValidationTest, TheSmallConfigurationNeedsNothing) {
  EXPECT_EQ(ValidateGameSettings(testsupport::SmallSettings()), std::vector<std::string>());
  EXPECT_EQ(ValidateGameSettings(testsupport::SmallSettings(), {"car1", "bed1"}), std::vector<std::string>());
}

TEST(GameSettingsValidationTest, EachConstraintIsReportedWithItsField) {
  struct Case {
    std::function<void(GameSettings&)> breakIt;
    // Compared as the beginning of a reported text, so a case may leave out the tail, such as the
    // value found. As the text starts with the field's path, a match also proves that the right
    // row was blamed.
    std::string problem;
  };
  // Sizes count from zero: resizing to 4 dialogs leaves 0 to 3, so a story that plays dialog 4
  // needs five. Item ids share one key space with the save data, which is why they may equal
  // neither a fixed key nor one built from another id, such as "printerA" plus "_printed" or
  // "sec1" plus "_stars". The limit cases use the bound plus one, but their texts spell the
  // numbers out (33 against 32, 201 against 200), so changing a bound means changing the text too.
  const Case cases[] = {
      {[](GameSettings& s) { s.plotData.resize(20); }, "plotData: has 20 chapters; the story needs chapters 0 to 20"},
      {[](GameSettings& s) { s.plotData[3].index = 4; }, "plotData[3].index: is 4, must equal the row's position 3"},
      {[](GameSettings& s) { s.plotData[2].dialogs.resize(4); },
       "plotData[2].dialogs: has 4 dialogs; the chapter's story plays dialog 4"},
      {[](GameSettings& s) { s.plotData[3].dialogs.resize(3); },
       "plotData[3].dialogs: has 3 dialogs; the chapter's story plays dialog 3"},
      {[](GameSettings& s) { s.plotData[5].dialogs.resize(1); },
       "plotData[5].dialogs: has 1 dialogs; the chapter's story plays dialog 1"},
      {[](GameSettings& s) { s.plotData[14].dialogs.clear(); },
       "plotData[14].dialogs: has 0 dialogs; the chapter's story plays dialog 0"},
      {[](GameSettings& s) { s.plotData[5].dialogs[0].dialog.clear(); }, "plotData[5].dialogs[0].dialog: has no lines"},
      {[](GameSettings& s) { s.plotData[0].unlockLevel = 2; },
       "plotData[0].unlockLevel: is 2, so the chapter can never unlock: up to chapter 5 the player stays at level 1"},
      {[](GameSettings& s) { s.plotData[5].unlockLevel = 3; }, "plotData[5].unlockLevel: is 3, so the chapter can never"},
      {[](GameSettings& s) { s.expdata.LevelExpBase = 0; }, "expdata.LevelExpBase: must be above 0, is 0"},
      {[](GameSettings& s) { s.expdata.LevelExpAdd = -1; }, "expdata.LevelExpAdd: must not be negative, is -1"},
      {[](GameSettings& s) { s.expdata.ClickAddExpBase = 0; }, "expdata.ClickAddExpBase: must be above 0, is 0"},
      {[](GameSettings& s) { s.makeMoneyData.ClickMoneyBase = 0; }, "makeMoneyData.ClickMoneyBase: must be above 0"},
      {[](GameSettings& s) { s.makeMoneyData.LevelCostAdd = -2; }, "makeMoneyData.LevelCostAdd: must not be negative"},
      {[](GameSettings& s) { s.printData.clear(); }, "printData: needs at least one printer"},
      {[](GameSettings& s) { s.printData[1].printerPicLength = 0; }, "printData[1].printerPicLength: must be above 0"},
      {[](GameSettings& s) { s.printData[1].printPicCount = 0; }, "printData[1].printPicCount: must be above 0"},
      {[](GameSettings& s) { s.printData[2].printerTime = 0; }, "printData[2].printerTime: must be above 0"},
      {[](GameSettings& s) { s.challengeData[0].endTarget = 0; }, "challengeData[0].endTarget: must be above 0"},
      {[](GameSettings& s) { s.challengeData[0].endTarget = -5; }, "challengeData[0].endTarget: must be above 0, is -5"},
      {[](GameSettings& s) { s.carData[0].price = -1; }, "carData[0].price: must not be negative"},
      {[](GameSettings& s) { s.houseData[0].incomeBase = -1; }, "houseData[0].incomeBase: must not be negative"},
      {[](GameSettings& s) { s.sceneData.pop_back(); }, "sceneData: no item of type Floor"},
      {[](GameSettings& s) { s.onlineRewardDatas[0].RewardData.count = 0; },
       "onlineRewardDatas[0].RewardData.count: must be above 0 for TripleMoneyTime, is 0"},
      {[](GameSettings& s) { s.challengeData.push_back({"rival2", 0, "Rival 2", 1, 0.5f, 100, 500}); },
       "challengeData[1].index: 0 is also the index of challengeData[0]"},
      {[](GameSettings& s) { s.houseData[0].id = "car1"; }, "houseData[0].id: \"car1\" is also the id of carData[0].id"},
      {[](GameSettings& s) { s.secData[0].id = "plot3"; }, "secData[0].id: \"plot3\" is also the id of plotData[3].id"},
      {[](GameSettings& s) { s.sceneData[0].id = ""; }, "sceneData[0].id: empty id"},
      {[](GameSettings& s) { s.carData[0].id = "PlayerInfo"; }, "carData[0].id: \"PlayerInfo\" is a fixed save key"},
      {[](GameSettings& s) { s.clothData[0].id = "RoomPart_Bed"; }, "clothData[0].id: \"RoomPart_Bed\" is a fixed save key"},
      {[](GameSettings& s) { s.carData[0].id = "OnlineSeconds_car"; },
       "carData[0].id: \"OnlineSeconds_car\" starts with the save-key prefix \"OnlineSeconds_\""},
      {[](GameSettings& s) { s.carData[0].id = "printerA_printed"; },
       "printData[0].printerID: its finished-picture counter key \"printerA_printed\" is the id of carData[0].id"},
      {[](GameSettings& s) { s.carData[0].id = "sec1_stars"; },
       "secData[0].id: its stars key \"sec1_stars\" is the id of carData[0].id"},
      {[](GameSettings& s) { s.carData[0].id = "online12024/5/1"; },
       "carData[0].id: \"online12024/5/1\" looks like a daily claim key of onlineRewardDatas[0].id"},
      // Values that size memory or work: a picture side of 10000 cells would need gigabytes.
      {[](GameSettings& s) { s.printData[1].printerPicLength = 10000; },
       "printData[1].printerPicLength: is 10000, at most 32 is allowed"},
      {[](GameSettings& s) { s.printData[0].printerPicLength = SettingsBounds::kMaxPictureSide + 1; },
       "printData[0].printerPicLength: is 33, at most 32 is allowed"},
      {[](GameSettings& s) { s.printData[0].printPicCount = SettingsBounds::kMaxPicturesPerPrinter + 1; },
       "printData[0].printPicCount: is 101, at most 100 is allowed"},
      {[](GameSettings& s) { s.carData.resize(SettingsBounds::kMaxRowsPerTable + 1, s.carData[0]); },
       "carData: has 201 rows, at most 200 are allowed"},
      {[](GameSettings& s) { s.sceneData.resize(SettingsBounds::kMaxRowsPerTable + 1, s.sceneData[0]); },
       "sceneData: has 201 rows, at most 200 are allowed"},
      {[](GameSettings& s) { s.plotData[2].dialogs.resize(SettingsBounds::kMaxDialogsPerChapter + 1, s.plotData[2].dialogs[0]); },
       "plotData[2].dialogs: has 51 dialogs, at most 50 are allowed"},
      {[](GameSettings& s) { s.plotData[2].dialogs[1].dialog.resize(SettingsBounds::kMaxLinesPerDialog + 1, "line"); },
       "plotData[2].dialogs[1].dialog: has 101 lines, at most 100 are allowed"},
  };
  for (const Case& c : cases) {
    GameSettings s = testsupport::SmallSettings();
    c.breakIt(s);
    const auto problems = ValidateGameSettings(s);
    bool found = false;
    // One edit can break several rules at once: filling carData with 201 copies of a row also
    // repeats its id. The expected problem may therefore stand anywhere in the list, and others
    // beside it are accepted.
    for (const auto& p : problems) found = found || p.starts_with(c.problem);
    EXPECT_TRUE(found) << "expected: " << c.problem << "\n got: " << ::testing::PrintToString(problems);
  }
}

// The counterpart of the bound-plus-one cases above, showing that the limits are inclusive: a
// picture side of 32 passes where 33 is refused.
TEST(GameSettingsValidationTest, ValuesAtTheirUpperBoundsPass) {
  GameSettings s = testsupport::SmallSettings();
  for (PrintData& printer : s.printData) {
    printer.printerPicLength = SettingsBounds::kMaxPictureSide;
    printer.printPicCount = SettingsBounds::kMaxPicturesPerPrinter;
  }
  // Done before the lines are filled, so the added dialogs copy the short dialog 0 and just that
  // one grows to the maximum number of lines.
  s.plotData[2].dialogs.resize(SettingsBounds::kMaxDialogsPerChapter, s.plotData[2].dialogs[0]);
  s.plotData[2].dialogs[0].dialog.resize(SettingsBounds::kMaxLinesPerDialog, "line");
  EXPECT_EQ(ValidateGameSettings(s), std::vector<std::string>());
}

TEST(GameSettingsValidationTest, IdsTheStoryWaitsForMustExist) {
  const auto problems = ValidateGameSettings(testsupport::SmallSettings(), {"bed1", "bed9"});
  // Comparing the full list shows both halves: "bed9" is reported once and "bed1", which exists,
  // adds nothing. The text starts with "story" instead of a table field because the id came from
  // the caller's list.
  EXPECT_EQ(problems, (std::vector<std::string>{"story: waits for item \"bed9\", which no table has"}));
}

}  // namespace
