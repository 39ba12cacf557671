// The money-making screen through the real game binary, headless and strict: a fresh save played
// through the whole of chapter 2 to chapter 3; and the screenshots of the stall at chapter 2,
// with five staff hired, of a burst of taps, and of the staff shop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Data/StoryIds.h"
#include "HeadlessGame.h"
#include "Model/MakeMoneyInfo.h"

namespace fs = std::filesystem;
namespace gc = GameConstants;
using e2e::GameRun;
using e2e::kScripts;

namespace {

class MoneyScreenScript : public e2e::HeadlessGame {
 protected:
  // The stall's record of a save made with SaveAt.
  void SaveStall(const MakeMoneyInfo& info) {
    auto store = engine::SaveStore::OpenFile(Path("save.db").string());
    ASSERT_NE(store, nullptr);
    DataController::SetStore(store.get());
    DataController::Save(std::string(gc::kMakeMoneyInfoKey), info);
    DataController::SetStore(nullptr);
  }
  static std::string TreeLine(const GameRun& run) {
    std::string tree;
    for (const std::string& line : run.out)
      if (line.find("\"path\"") != std::string::npos) tree = line;
    return tree;
  }
  void Keep(const std::vector<std::string>& names) {
    const char* keep = std::getenv("MONEY_SHOTS");
    if (!keep) return;
    fs::create_directories(keep);
    for (const std::string& name : names)
      fs::copy_file(Path(name), fs::path(keep) / name, fs::copy_options::overwrite_existing);
  }
};

TEST_F(MoneyScreenScript, AFreshSavePlaysChapterTwoOnTheStallToChapterThree) {
  const GameRun run = Play(kScripts / "money_chapter2.txt");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const nlohmann::json state = LastJsonWith(run, std::string(gc::kPlayerInfoKey));
  ASSERT_FALSE(state.is_null()) << "no state line";
  const auto& player = state[std::string(gc::kPlayerInfoKey)];
  EXPECT_EQ(player["currentPlot"], 3);
  EXPECT_EQ(player["currentPlotStep"], 0);
  const auto& stall = state[std::string(gc::kMakeMoneyInfoKey)];
  EXPECT_EQ(stall["level"], 2) << "the level bought at step 3";
  EXPECT_EQ(stall["secAddIncome"], 5.0) << "the neighbour's boy hired at step 4";
  EXPECT_LT(player["money"].get<double>(), 10000) << "the rent was paid";

  // Back on the main screen with every button shown and the chapter list pointed out.
  const std::string tree = TreeLine(run);
  ASSERT_FALSE(tree.empty()) << "no tree line";
  EXPECT_TRUE(Highlighted(tree, "/plotButton")) << "the chapter list's button is pointed out";
  EXPECT_EQ(tree.find("\"MakeMoneyUI\""), std::string::npos) << "the money screen is closed";
}

// Screenshots to look at: the pot at chapter 2 step 1, the stall at step 2, a burst of taps and
// five staff at the stall, the staff shop.
TEST_F(MoneyScreenScript, ScreenshotsOfTheStallAndTheStaffShop) {
  SaveAt(2, 1, 1000);
  const GameRun pot = Play(Script("pot.txt", R"(wait 0.5
tap PopupRoot/GameUI/bottomObj/buttons/makeMoneyButton
wait 1.5
shot {dir}/money_pot.png
quit
)"));
  ASSERT_EQ(pot.exitCode, 0) << pot.errors;

  fs::remove(Path("save.db"));
  SaveAt(2, 2, 1000);
  const GameRun chapter2 = Play(Script("chapter2.txt", R"(wait 0.5
tap PopupRoot/GameUI/bottomObj/buttons/makeMoneyButton
wait 1
tap PopupRoot/MakeMoneyUI/pot
tap PopupRoot/MakeMoneyUI/pot
tap PopupRoot/MakeMoneyUI/pot
frames 20
shot {dir}/money_chapter2.png
quit
)"));
  ASSERT_EQ(chapter2.exitCode, 0) << chapter2.errors;

  fs::remove(Path("save.db"));
  SaveAt(20, 0, 2.6e6, {"sec_01", "sec_02", "sec_04", "sec_05"});
  MakeMoneyInfo stall(160);
  stall.secAddIncome = 38000;
  stall.carAddIncome = 0.25f;
  stall.secClickIncome = 0.3f;
  stall.clickCount = 35;
  SaveStall(stall);
  std::string burst = "wait 0.5\ntap PopupRoot/GameUI/bottomObj/buttons/makeMoneyButton\nwait 1\n";
  for (int i = 0; i < 16; ++i) burst += "tap PopupRoot/MakeMoneyUI/pot\nframes 2\n";
  burst += "shot {dir}/money_staff.png\nwait 1\ntap PopupRoot/MakeMoneyUI/bottomBar/buttons/recruitShopButton\nwait 1\n"
           "shot {dir}/staff_shop.png\nquit\n";
  const GameRun staff = Play(Script("staff.txt", burst));
  ASSERT_EQ(staff.exitCode, 0) << staff.errors;

  for (const char* name : {"money_pot.png", "money_chapter2.png", "money_staff.png", "staff_shop.png"})
    EXPECT_GT(fs::file_size(Path(name)), 10000u) << name;
  Keep({"money_pot.png", "money_chapter2.png", "money_staff.png", "staff_shop.png"});
}

}  // namespace
