// Offline earnings through the real game binary: a game closed thirteen hours ago with house
// income pays twelve hours' worth once, through its window, and nothing more at the next start.
#include <gtest/gtest.h>

#include <chrono>

#include "Data/StoryIds.h"
#include "HeadlessGame.h"
#include "Model/MakeMoneyInfo.h"

namespace fs = std::filesystem;
namespace gc = GameConstants;
using e2e::GameRun;

namespace {

class OfflineEarningsScript : public e2e::HeadlessGame {
 protected:
  // The house income and the quit time of a game that was closed `hoursAgo` hours ago.
  void ClosedHoursAgo(double houseIncome, int hoursAgo) {
    auto store = engine::SaveStore::OpenFile(Path("save.db").string());
    ASSERT_NE(store, nullptr);
    DataController::SetStore(store.get());
    MakeMoneyInfo stall(1);
    stall.houseAddIncome = houseIncome;
    DataController::Save(std::string(gc::kMakeMoneyInfoKey), stall);
    const auto quit = std::chrono::system_clock::now() - std::chrono::hours(hoursAgo);
    DataController::Save(std::string(gc::kQuitTimeKey), DataController::FormatUniversalTime(quit));
    DataController::SetStore(nullptr);
  }
  static double Money(const GameRun& run) {
    const nlohmann::json state = LastJsonWith(run, std::string(gc::kPlayerInfoKey));
    return state.is_null() ? -1 : state[std::string(gc::kPlayerInfoKey)]["money"].get<double>();
  }
};

TEST_F(OfflineEarningsScript, ThirteenHoursAwayPayTwelveHoursOnceThroughTheWindow) {
  SaveAt(7, 1, 1000, {StoryIds::kGateChapter7[0]});
  // An income of 1 a second: the few seconds between the two runs below earn nothing.
  ClosedHoursAgo(1, 13);
  const fs::path collect = Script("collect.txt", R"(wait 1
state
shot {dir}/offline.png
tap PopupRoot/OfflineEarnUI/panel/getButton
wait 1
tap PopupRoot/RewardUI
wait 1.5
state
quit
)");
  const GameRun run = Play(collect);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_GE(run.out.size(), 2u);
  // Twelve hours at a tenth of 1 a second: 4320, paid once when the reward window closes.
  EXPECT_DOUBLE_EQ(Money(run), 1000 + 4320);
  EXPECT_GT(fs::file_size(Path("offline.png")), 10000u);

  const fs::path again = Script("again.txt", R"(wait 1
tree
state
quit
)");
  const GameRun second = Play(again);
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  EXPECT_DOUBLE_EQ(Money(second), 1000 + 4320) << "nothing is paid twice";
  for (const std::string& line : second.out)
    EXPECT_EQ(line.find("\"OfflineEarnUI\""), std::string::npos) << "no second window";
  if (const char* keep = std::getenv("STORY_SHOTS")) {
    fs::create_directories(keep);
    fs::copy_file(Path("offline.png"), fs::path(keep) / "offline.png", fs::copy_options::overwrite_existing);
  }
}

TEST_F(OfflineEarningsScript, EarningsLeftUncollectedArePaidAtTheNextStart) {
  SaveAt(7, 1, 1000, {StoryIds::kGateChapter7[0]});
  ClosedHoursAgo(1, 10);
  // The player quits with the window still up.
  const GameRun first = Play(Script("leave.txt", "wait 1\nquit\n"));
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  const GameRun second = Play(Script("collect.txt", R"(wait 1
tap PopupRoot/OfflineEarnUI/panel/getButton
wait 1
tap PopupRoot/RewardUI
wait 1.5
state
quit
)"));
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  EXPECT_NEAR(Money(second), 1000 + 3600, 2) << "the ten hours' earnings, once";
}

}  // namespace
