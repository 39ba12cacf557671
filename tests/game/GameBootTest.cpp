// Start-up of the game from its assets: the configuration, texts and services settings, the
// save store and the main scene; a broken file stops it with one message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "Controllers/DataController.h"
#include "Data/GameSettings.h"
#include "Data/ServicesSettings.h"
#include "Data/Texts.h"
#include "GameBoot.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/save/SaveStore.h"
#include "engine/template/Assets.h"
#include "engine/template/TemplateLibrary.h"

namespace {

namespace fs = std::filesystem;

// The game keeps its state in statics that outlive a test, so each test starts from FreshStart and
// ends with it. The scene belongs to the fixture and every test gets a new, empty one.
class GameBootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetPlatformSinkEnabled(false);
    GameBoot::FreshStart();
    static int counter = 0;
    // The process id keeps test processes running side by side apart, and the static counter does
    // the same for tests within one process, where each test has its own fixture object.
    temp = fs::temp_directory_path() / ("gameboot_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    fs::create_directories(temp);
    shipped = fs::path(GAME_SOURCE_DIR) / "assets";
  }
  void TearDown() override {
    // The scene goes first, while the game's state still exists, then Shutdown saves, and the
    // folder is removed last because the save file may lie in it. A test may have done the first
    // two steps already, so both must bear a repeat.
    scene.reset();
    GameBoot::Shutdown();
    GameBoot::FreshStart();
    engine::Log::SetPlatformSinkEnabled(true);
    std::error_code ignored;
    // The error_code overload reports a failure instead of throwing, so a leftover folder can't
    // fail the test.
    fs::remove_all(temp, ignored);
  }

  // A copy of the shipped settings and texts under temp/assets, with one file replaced.
  fs::path AssetsWith(const std::string& relative, const std::string& contents) {
    fs::path root = temp / "assets";
    fs::create_directories(root / "settings");
    fs::copy(shipped / "settings", root / "settings", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy(shipped / "texts", root / "texts", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Written after the copies, which would otherwise overwrite it. A name that isn't among the
    // shipped files adds a file instead of replacing one. The temporary stream closes at the end
    // of the statement, so the contents are on disk before the path is returned.
    std::ofstream(root / relative) << contents;
    return root;
  }
  // A file that can't be opened gives an empty string, not an error.
  static std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path temp, shipped;
  std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
};

TEST_F(GameBootTest, ShippedAssetsStartTheGameOnAFreshSave) {
  std::string error;
  ASSERT_TRUE(GameBoot::Start(*scene, {shipped.string(), (temp / "save.db").string()}, error)) << error;
  // One step is run before looking for the start window.
  scene->Step(1.0f / 60);
  engine::Node* start = scene->Find("Main/Canvas/PopupRoot/GameUI");
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(start->ActiveInHierarchy());

  nlohmann::json state = GameBoot::StateJson();
  // These are the values of a player without a save, read from the state after the start.
  EXPECT_DOUBLE_EQ(state["PlayerInfo"]["money"].get<double>(), 1000.0);
  EXPECT_EQ(state["PlayerInfo"]["doubleMoneyLevel"], 1);
  EXPECT_EQ(state["MakeMoneyInfo"]["level"], 1);
  EXPECT_EQ(state["Setting"]["isMusicOn"], true);
  EXPECT_EQ(state["AIPrintInfo"]["printerIndex"], 0);
  EXPECT_EQ(state["playerLevel"], 1);
  EXPECT_EQ(state["tripleMoneySeconds"], 0);
  EXPECT_TRUE(state["todayOnlineSeconds"].is_number());
}

TEST_F(GameBootTest, ShutdownSavesToTheFileTheGameStartedWith) {
  const std::string save = (temp / "save.db").string();
  std::string error;
  ASSERT_TRUE(GameBoot::Start(*scene, {shipped.string(), save}, error)) << error;
  // Changed directly with no save asked for, so the test relies on Shutdown to write the value.
  DataController::playerInfo.money = 2468;
  scene.reset();
  GameBoot::Shutdown();
  // The file is opened again only after Shutdown, through a store of its own, so the value read
  // comes from the file and not from the game's memory.
  auto store = engine::SaveStore::OpenFile(save);
  auto record = store->LoadRecord("PlayerInfo");
  ASSERT_TRUE(record.has_value());
  EXPECT_DOUBLE_EQ((*record)["money"].get<double>(), 2468);
}

// A played game, then a fresh start: everything is as in a process that never started the game.
TEST_F(GameBootTest, AFreshStartForgetsEverythingAPlayedGameChanged) {
  // Taken right after the fixture's FreshStart and before any start, this is the reference for the
  // state after the played game.
  const nlohmann::json untouched = GameBoot::StateJson();
  std::string error;
  ASSERT_TRUE(GameBoot::Start(*scene, {shipped.string(), ""}, error)) << error;
  for (int frame = 0; frame < 120; ++frame) scene->Step(1.0f / 60);
  DataController::playerInfo.money = 777;
  DataController::tripleMoneySeconds = 30;
  DataController::isChallengeRunning = true;
  DataController::todayOnlineSeconds = 12;
  // Counts calls from two events and the toast hook. The handlers refer to this local variable, so
  // they must be gone before the test returns.
  int raised = 0;
  DataController::MoneyChanged.Add([&] { ++raised; });
  DataController::ExceptionFound.Add([&](int) { ++raised; });
  DataController::toastHook = [&](const std::string&) { ++raised; };
  DataController::SetClock({[] { return DataController::TimePoint{}; }, [] { return std::string("1999/1/1"); }});
  ASSERT_NE(engine::TemplateLibrary::Default().Define("test/Probe", R"({"name": "Probe"})"), nullptr);
  // Makes sure that the played game really changed the state; without this the comparison after
  // FreshStart could pass while proving nothing.
  ASSERT_NE(GameBoot::StateJson(), untouched);
  scene.reset();

  GameBoot::FreshStart();
  EXPECT_EQ(GameBoot::StateJson(), untouched);
  // Raised after the fresh start: a handler still attached would push the count above 0.
  DataController::MoneyChanged.Raise();
  DataController::ExceptionFound.Raise(0);
  EXPECT_FALSE(DataController::toastHook);
  EXPECT_EQ(raised, 0) << "no handler of the played game is left";
  EXPECT_EQ(DataController::Store(), nullptr);
  EXPECT_NE(DataController::TodayText(), "1999/1/1") << "the device clock is back";
  EXPECT_FALSE(GameSettings::HasActive());
  EXPECT_EQ(engine::TemplateLibrary::Default().Load("test/Probe"), nullptr) << "templates defined by the game are gone";
}

TEST_F(GameBootTest, BrokenConfigurationStopsStartUpNamingFileAndField) {
  // The ordered form keeps the file's key order when it is written back, so the changed price is
  // the only difference in content.
  nlohmann::ordered_json settings = nlohmann::ordered_json::parse(Read(shipped / "settings/GameSettings.json"));
  // Text in place of a number in the first car, which the message must point out as
  // carData[0].price.
  settings["carData"][0]["price"] = "cheap";
  fs::path root = AssetsWith("settings/GameSettings.json", settings.dump());
  std::string error;
  EXPECT_FALSE(GameBoot::Start(*scene, {root.string(), ""}, error));
  EXPECT_NE(error.find("GameSettings.json"), std::string::npos) << error;
  EXPECT_NE(error.find("carData[0].price"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
  // The settings are checked before any node is made, so a failed start leaves the scene as empty
  // as it was.
  EXPECT_EQ(scene->Root()->ChildCount(), 0u) << "no scene is built";
  EXPECT_FALSE(GameSettings::HasActive()) << "nothing of the broken start is kept";
}

TEST_F(GameBootTest, BrokenServicesFileNamesTheFieldAndNeverTheCredential) {
  // The key is an array where a string belongs, so the error falls on a credential field. Both
  // credentials contain SECRET, which lets one search show whether the message quotes either
  // value.
  fs::path root = AssetsWith("settings/services.json", R"({
    "advert": {"appId": "a", "appKey": ["k-SECRET"], "rewardedPlacementId": "p"},
    "store": {"clientId": "c", "clientToken": "t-SECRET"}})");
  std::string error;
  EXPECT_FALSE(GameBoot::Start(*scene, {root.string(), ""}, error));
  EXPECT_NE(error.find("services.json"), std::string::npos) << error;
  EXPECT_NE(error.find("advert.appKey"), std::string::npos) << error;
  EXPECT_EQ(error.find("SECRET"), std::string::npos) << error;
}

TEST_F(GameBootTest, BrokenTextsFileIsNamed) {
  // Adds a file beside the shipped texts that gives toast.levelUp once more; the start must refuse
  // it and name the key.
  fs::path root = AssetsWith("texts/extra.json", R"({"toast.levelUp": "again"})");
  std::string error;
  EXPECT_FALSE(GameBoot::Start(*scene, {root.string(), ""}, error));
  EXPECT_NE(error.find("toast.levelUp"), std::string::npos) << error;
}

}  // namespace

namespace {

// The start looks for each template the code opens by name; one named in code but missing
// from that list would be found missing only when its window opens.
TEST(CodeNamedTemplates, ListEveryTemplateTheSourcesName) {
  const std::vector<std::string> listed = GameBoot::CodeNamedTemplates();
  const std::set<std::string> known(listed.begin(), listed.end());
  // Matches a whole quoted literal that starts with one of the three template folders. Group 1 is
  // the path without its quotes, the same form as the entries in the list.
  const std::regex literal(R"re("((windows|widgets|scenes)/[A-Za-z0-9_]+)")re");
  size_t found = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(GAME_SOURCE_DIR) / "game")) {
    if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      // Skips lines that hold only a comment. The npos check comes first because compare would
      // throw on a blank line; a comment after code on the same line is still searched.
      if (line.find_first_not_of(' ') != std::string::npos && line.compare(line.find_first_not_of(' '), 2, "//") == 0)
        continue;
      for (auto it = std::sregex_iterator(line.begin(), line.end(), literal); it != std::sregex_iterator(); ++it) {
        ++found;
        EXPECT_TRUE(known.count((*it)[1].str())) << entry.path() << " names " << (*it)[1].str();
      }
    }
  }
  // A wrong folder or a pattern that no longer matches would find nothing and let the loop pass,
  // so a minimum number of hits is required.
  EXPECT_GT(found, 20u) << "the sources name their templates as string literals";
  // The other direction: each listed template must exist as a JSON file in the shipped assets.
  for (const std::string& path : listed)
    EXPECT_TRUE(fs::exists(fs::path(GAME_SOURCE_DIR) / "assets" / (path + ".json"))) << path;
}

// The scene folder is not among the template folders that the shipped-templates check walks.
TEST(MainSceneTemplate, ResolvesEveryReference) {
  // A library of its own over the shipped assets, independent of what other tests defined in the
  // default one.
  engine::TemplateLibrary library(std::filesystem::path(GAME_SOURCE_DIR) / "assets");
  std::vector<std::string> problems = library.Validate("scenes/Main");
  std::string report;
  // Joins all the problems, so a single failure shows every broken reference at once.
  for (auto& problem : problems) report += problem + "\n";
  EXPECT_TRUE(problems.empty()) << report;
}

}  // namespace
