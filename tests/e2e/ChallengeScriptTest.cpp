// Chapter 4 through the real game binary, headless: from a save at chapter 4 step 1 the player
// opens the challenge list from the money screen, races and beats the first rival, takes the
// reward and reaches chapter 5; with screenshots of the list and of the race in progress.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include "Data/GameSettings.h"
#include "HeadlessGame.h"
#include "Model/MakeMoneyInfo.h"

namespace fs = std::filesystem;
namespace gc = GameConstants;
using e2e::GameRun;

namespace {

constexpr int kStallLevel = 20;
constexpr int kScriptedTaps = 94;

class ChallengeScript : public e2e::HeadlessGame {
 protected:
  // The save a player has at chapter 4 step 1: the stall at level 20, the rent paid.
  void SaveAtChapterFour() {
    SaveAt(4, 1, 25000);
    auto store = engine::SaveStore::OpenFile(Path("save.db").string());
    ASSERT_NE(store, nullptr);
    DataController::SetStore(store.get());
    MakeMoneyInfo money(kStallLevel);
    DataController::Save(std::string(gc::kMakeMoneyInfoKey), money);
    DataController::SetStore(nullptr);
  }
};

TEST_F(ChallengeScript, TheScriptsTapsWinTheFirstRaceAtTheSavesStallLevel) {
  // The script taps a fixed number of times: exactly the taps that pass the first target.
  const GameSettings settings = GameSettings::LoadFile(std::string(GAME_SOURCE_DIR) + "/" + std::string(gc::kGameSettingsPath));
  ASSERT_FALSE(settings.challengeData.empty());
  const double perTap = settings.makeMoneyData.ClickMoneyBase + settings.makeMoneyData.ClickMoneyAdd * (kStallLevel - 1);
  EXPECT_EQ(static_cast<int>(std::ceil(settings.challengeData[0].endTarget / perTap)), kScriptedTaps);
  std::ifstream script(e2e::kScripts / "challenge_chapter4.txt");
  int padTaps = 0;
  for (std::string line; std::getline(script, line);)
    if (line.rfind("tap ", 0) == 0 && line.find("challengePad") != std::string::npos) ++padTaps;
  EXPECT_EQ(padTaps, kScriptedTaps);
}

TEST_F(ChallengeScript, FromChapterFourStepOneTheWonRaceLeadsToChapterFive) {
  SaveAtChapterFour();
  const GameRun run = Play(Shipped("challenge_chapter4.txt"));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const nlohmann::json state = LastJsonWith(run, std::string(gc::kPlayerInfoKey));
  ASSERT_FALSE(state.is_null()) << "no state line";
  const auto& player = state[std::string(gc::kPlayerInfoKey)];
  EXPECT_EQ(player["currentPlot"], 5);
  EXPECT_EQ(state[std::string(gc::kMakeMoneyInfoKey)]["challengeIndex"], 1) << "the first rival is beaten";
  EXPECT_EQ(state["isChallengeRunning"], false);

  KeepShots({"challenge_list.png", "challenge_race.png"});
}

// A player still tapping the griddle when the race ends: the taps land on the result, which
// takes none for its first moment, so the win is seen and its reward still waits to be chosen.
TEST_F(ChallengeScript, TapsOnTheGriddleRightAfterTheEndDoNotDismissTheResult) {
  SaveAtChapterFour();
  std::string script = R"(wait 1
tap PopupRoot/GameUI/bottomObj/buttons/makeMoneyButton
wait 1
tap **/challengeListButton
wait 1
tap **/ChallengeListItem/challengeBtn
wait 1
tap **/ChallengeUI/lockImage/coverPanel/startButton
frames 2
)";
  // The winning tap, then three more over the next 0.6 s, as a finger that has not stopped yet.
  for (int i = 0; i < kScriptedTaps; ++i) script += "tap **/ChallengeUI/player/challengePad\n";
  for (int i = 0; i < 3; ++i) script += "wait 0.2\ntap **/ChallengeUI/player/challengePad\n";
  script += "tree\nstate\nwait 1\ntap **/ChallengeResultUI/panel/winObj/getButton\nwait 1\nstate\nquit\n";
  const GameRun run = Play(Script("late_taps.txt", script));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<std::string> trees = Trees(run);
  ASSERT_EQ(trees.size(), 1u);
  const nlohmann::json tree = nlohmann::json::parse(trees[0]);
  bool resultShown = false, winShown = false;
  std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& node) {
    const std::string path = node.value("path", "");
    if (path.size() >= 17 && path.compare(path.size() - 17, 17, "ChallengeResultUI") == 0) resultShown = true;
    if (path.find("ChallengeResultUI/panel/winObj/getButton") != std::string::npos) winShown = true;
    if (node.contains("children"))
      for (const auto& child : node["children"]) visit(child);
  };
  visit(tree);
  EXPECT_TRUE(resultShown) << "the result is still open";
  EXPECT_TRUE(winShown) << "with its win panel";
  std::vector<nlohmann::json> money;
  for (const std::string& line : run.out)
    if (line.rfind("{\"AIPrintInfo\"", 0) == 0) money.push_back(nlohmann::json::parse(line)[std::string(gc::kMakeMoneyInfoKey)]);
  ASSERT_EQ(money.size(), 2u);
  EXPECT_EQ(money[0]["challengeIndex"], 0) << "no reward taken by the late taps";
  EXPECT_EQ(money[1]["challengeIndex"], 1) << "the reward button works once the moment has passed";
}

}  // namespace
