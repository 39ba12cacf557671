// The car and house shops through the real game binary, from saves at the story's shop steps:
// chapter 5's car and chapter 8's house are bought where the story sends the player, each
// chapter is played on to the next, and the windows are kept as screenshots to look at. The
// shops are opened from the stall's buttons.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Data/StoryIds.h"
#include "HeadlessGame.h"
#include "Model/MakeMoneyInfo.h"

namespace fs = std::filesystem;
namespace gc = GameConstants;
using e2e::GameRun;
using e2e::kScripts;

namespace {

class ShopScript : public e2e::HeadlessGame {
 protected:
  // The money-making record of the save, as the game writes it.
  void SaveMakeMoney(const MakeMoneyInfo& info) {
    auto store = engine::SaveStore::OpenFile(Path("save.db").string());
    ASSERT_NE(store, nullptr);
    DataController::SetStore(store.get());
    DataController::Save(std::string(gc::kMakeMoneyInfoKey), info);
    DataController::SetStore(nullptr);
  }

  // A shipped script with "{dir}" standing for the test's folder.
  GameRun PlayShipped(const std::string& name) {
    std::ifstream file(kScripts / name);
    std::ostringstream text;
    text << file.rdbuf();
    return Play(Script(name, text.str()));
  }

  // The state lines the run printed, in order.
  static std::vector<nlohmann::json> States(const GameRun& run) {
    std::vector<nlohmann::json> states;
    for (const std::string& line : run.out)
      if (!line.empty() && line[0] == '{' && line.find(gc::kPlayerInfoKey) != std::string::npos)
        states.push_back(nlohmann::json::parse(line));
    return states;
  }

  static nlohmann::json Player(const nlohmann::json& state) { return state[std::string(gc::kPlayerInfoKey)]; }

  void KeepShots(std::initializer_list<const char*> names) {
    const char* keep = std::getenv("SHOP_SHOTS");
    if (!keep) return;
    fs::create_directories(keep);
    for (const char* name : names)
      if (fs::exists(Path(name))) fs::copy_file(Path(name), fs::path(keep) / name, fs::copy_options::overwrite_existing);
  }
};

TEST_F(ShopScript, ChapterFivesCarIsBoughtWhereTheStoryPointsAndChapterSixBegins) {
  // The poorest player the car shop is pointed out to: the 3000 of the hint and no more. What the
  // car leaves must pay the boy's upgrade, since the staff step dims the pot.
  SaveAt(5, 1, 3000, {StoryIds::kTutorialStaff});
  MakeMoneyInfo info;
  info.level = 2;
  info.secAddIncome = 5;
  SaveMakeMoney(info);
  const GameRun run = PlayShipped("chapter5_car.txt");
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  std::string shopTree;
  for (const std::string& line : run.out)
    if (line.find("\"CarShopUI\"") != std::string::npos && shopTree.empty()) shopTree = line;
  EXPECT_TRUE(Highlighted(shopTree, "car_01/getBtn")) << "the tutorial points at the tricycle's button";

  const std::vector<nlohmann::json> states = States(run);
  ASSERT_EQ(states.size(), 2u);
  const nlohmann::json& afterCar = states[0];
  EXPECT_EQ(Player(afterCar)["currentPlot"], 5);
  EXPECT_EQ(Player(afterCar)["currentPlotStep"], 3) << "the car bought and its dialog read: on to the staff step";
  EXPECT_LT(Player(afterCar)["money"].get<double>(), 1100.0) << "the car paid for";
  EXPECT_FLOAT_EQ(afterCar[std::string(gc::kMakeMoneyInfoKey)]["carAddIncome"].get<float>(), 0.1f);

  EXPECT_EQ(Player(states[1])["currentPlot"], 6);
  EXPECT_EQ(Player(states[1])["currentPlotStep"], 0);
  KeepShots({"carshop.png", "carreward.png", "carshop_owned.png"});
}

TEST_F(ShopScript, ChapterEightsHouseIsBoughtItsIncomeCollectedAndChapterNineBegins) {
  SaveAt(8, 1, 300000, {StoryIds::kTutorialStaff, std::string_view("car_01")});
  MakeMoneyInfo info;
  info.level = 20;
  info.houseAddIncomeAll = 4200;
  SaveMakeMoney(info);
  const GameRun run = PlayShipped("chapter8_house.txt");
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  const std::vector<nlohmann::json> states = States(run);
  ASSERT_EQ(states.size(), 2u);
  const nlohmann::json& inShop = states[0];
  EXPECT_EQ(Player(inShop)["currentPlotStep"], 2);
  const nlohmann::json& money = inShop[std::string(gc::kMakeMoneyInfoKey)];
  EXPECT_EQ(money["houseCost"], 200000.0) << "the first flat's price";
  EXPECT_GE(money["houseAddIncome"].get<double>(), 1000.0);
  EXPECT_LT(money["houseAddIncomeAll"].get<double>(), 4200.0) << "collected, then gathering again";
  EXPECT_GE(Player(inShop)["money"].get<double>(), 4200.0) << "the flat paid for, the income collected";

  EXPECT_EQ(Player(states[1])["currentPlot"], 9);
  EXPECT_EQ(Player(states[1])["currentPlotStep"], 0);
  KeepShots({"houseshop.png", "houseshop_bought.png", "chapter8_reward.png"});
}

}  // namespace
