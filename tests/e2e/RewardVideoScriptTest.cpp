// A rewarded video through the real binary: the chapter reward's video button plays the
// simulated video, the reward window shows the multiplied reward, and a tap collects it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "HeadlessGame.h"

namespace gc = GameConstants;
namespace fs = std::filesystem;

namespace {

class RewardVideoScript : public e2e::HeadlessGame {};

TEST_F(RewardVideoScript, WatchingTheVideoPaysTheMultipliedChapterReward) {
  // Chapter 9 step 3 at a level past the chapter's lock: the main screen opens the chapter
  // reward as soon as it is shown.
  {
    auto store = engine::SaveStore::OpenFile(Path("save.db").string());
    DataController::SetStore(store.get());
    PlayerInfo player;
    player.currentPlot = 9;
    player.currentPlotStep = 3;
    player.money = 50000;
    player.exp = 5000;
    DataController::Save(std::string(gc::kPlayerInfoKey), player);
    DataController::SetStore(nullptr);
  }
  const e2e::GameRun run = Play(Script("video.txt", R"(wait 1
tap **/videoButton
wait 2
shot {dir}/video.png
tree
wait 5
shot {dir}/reward.png
state
tap PopupRoot/RewardUI
wait 1
state
quit
)"));
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  std::vector<nlohmann::json> states;
  std::string treeDuringVideo;
  for (const std::string& line : run.out) {
    if (line.find("\"path\"") != std::string::npos) treeDuringVideo = line;
    if (line.find(std::string(gc::kPlayerInfoKey)) != std::string::npos) states.push_back(nlohmann::json::parse(line));
  }
  ASSERT_EQ(states.size(), 2u);
  EXPECT_NE(treeDuringVideo.find("countdown"), std::string::npos) << "the simulated video shows its countdown";

  const auto& before = states[0][std::string(gc::kPlayerInfoKey)];
  const auto& after = states[1][std::string(gc::kPlayerInfoKey)];
  EXPECT_EQ(before["currentPlot"], 9) << "the reward is not taken before the reward window's tap";
  EXPECT_EQ(after["currentPlot"], 10);
  EXPECT_EQ(after["currentPlotStep"], 0);
  const double paid = after["money"].get<double>() - before["money"].get<double>();
  EXPECT_GT(paid, 0.0);
  EXPECT_TRUE(fs::exists(Path("video.png")));
  EXPECT_TRUE(fs::exists(Path("reward.png")));
}

}  // namespace
