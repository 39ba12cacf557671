#pragma once
// The main scene with the shipped main screen and story windows over a small configuration
// whose dialogs tell which chapter and which dialog they are ("c7d0" is chapter 7's dialog 0),
// with a second item for every room part, and helpers to play the story as a player does:
// taps anywhere, taps on buttons, dialogs read to their end, chapter rewards taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/TutorialHighlight.h"
#include "Controllers/GameController.h"
#include "Data/GameConstants.h"
#include "Data/StoryIds.h"
#include "ServicesTestSupport.h"
#include "UI/Popup/DialogUI.h"
#include "UI/Popup/GameUI.h"
#include "UI/Popup/PlotRewardUI.h"
#include "UI/Popup/RewardUI.h"
#include "engine/ui/HighlightMarker.h"
#include "engine/ui/Text.h"

namespace storytest {

inline const char* kStoryTexts = R"({
  "gameui.expTap": "+{0} exp -{1}",
  "dialog.name.girl": "Girl", "dialog.name.mother": "Mother", "dialog.name.pancake": "Pancake",
  "plot.name.leaveHome": "Leave home", "plot.name.findException": "Find the anomaly",
  "plot.name.chooseDress": "Dress up", "plot.name.treatWound": "Treat the wound",
  "plotReward.amount": "+{0}", "plotReward.chapter": "{0} done"
})";

// Dialog k of chapter c has the one line "c<c>d<k>"; chapters 3, 6, 9 and 13 carry the
// minigame names; every room part has a free first item and a second one for 500.
inline GameSettings StorySettings() {
  GameSettings s = testsupport::SmallSettings();
  for (PlotData& chapter : s.plotData) {
    for (size_t k = 0; k < chapter.dialogs.size(); ++k)
      chapter.dialogs[k].dialog = {"c" + std::to_string(chapter.index) + "d" + std::to_string(k)};
    chapter.reward = 100 * (chapter.index + 1);
  }
  s.plotData[3].name = "Leave home";
  s.plotData[6].name = "Find the anomaly";
  s.plotData[9].name = "Dress up";
  s.plotData[13].name = "Treat the wound";
  s.sceneData = {{"window1", "Window", 0, SceneType::Window, 0}, {"window2", "Window 2", 500, SceneType::Window, 0.1f},
                 {"bed1", "Bed", 0, SceneType::Bed, 0},          {"bed2", "Bed 2", 500, SceneType::Bed, 0.1f},
                 {"cupboard1", "Cupboard", 0, SceneType::Cupboard, 0},
                 {"cupboard2", "Cupboard 2", 500, SceneType::Cupboard, 0.1f},
                 {"floor1", "Floor", 0, SceneType::Floor, 0},    {"floor2", "Floor 2", 500, SceneType::Floor, 0.1f}};
  return s;
}

class StoryTest : public servicestest::MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    Texts::LoadFiles({{"test.json", servicestest::kTestTexts}, {"story.json", kStoryTexts}});
    GameSettings::SetActive(StorySettings());
  }

  // The saved record the next StartGame loads.
  void SavePlayer(const PlayerInfo& player) {
    DataController::Save(std::string(GameConstants::kPlayerInfoKey), player);
  }
  void StartAt(int chapter, int step, double money = 1000) {
    PlayerInfo player;
    player.currentPlot = chapter;
    player.currentPlotStep = step;
    player.money = money;
    SavePlayer(player);
    StartGame();
  }
  PlayerInfo Saved() const {
    return DataController::Load(std::string(GameConstants::kPlayerInfoKey), PlayerInfo(-1, 0, 0));
  }
  std::pair<int, int> Pair() const {
    return {DataController::playerInfo.currentPlot, DataController::playerInfo.currentPlotStep};
  }
  std::pair<int, int> SavedPair() const {
    const PlayerInfo saved = Saved();
    return {saved.currentPlot, saved.currentPlotStep};
  }

  GameUI* Main() const {
    engine::Node* node = PopupRoot() ? PopupRoot()->Find("GameUI") : nullptr;
    return node ? node->GetComponent<GameUI>() : nullptr;
  }
  engine::Node* MainNode(const std::string& name) const { return Main()->node().FindDescendant(name); }

  // Windows of a kind that are open (not closing).
  template <typename Window>
  std::vector<Window*> Open() const {
    std::vector<Window*> out;
    for (engine::Node* child : PopupRoot()->Children())
      if (auto* window = child->GetComponent<Window>())
        if (!child->IsDestroying() && !window->IsClosing()) out.push_back(window);
    return out;
  }
  DialogUI* Dialog() const {
    auto dialogs = Open<DialogUI>();
    return dialogs.size() == 1 ? dialogs.front() : nullptr;
  }
  // The line of the one open dialog ("" when none or several).
  std::string DialogLine() const {
    DialogUI* dialog = Dialog();
    return dialog && !dialog->lines.empty() ? dialog->lines.front() : "";
  }
  PlotRewardUI* ChapterReward() const {
    auto rewards = Open<PlotRewardUI>();
    return rewards.size() == 1 ? rewards.front() : nullptr;
  }

  // A tap on the wall of the main screen, where no button lies (or on the backdrop of the
  // window on top).
  void TapAnywhere() {
    Pointer().Press(engine::MousePointerId, {400, 1050});
    Pointer().Release(engine::MousePointerId, {400, 1050});
    Frame();
  }
  // Taps through every line of the open dialogs until none is left.
  void FinishDialogs() {
    for (int i = 0; i < 40 && !Open<DialogUI>().empty(); ++i) TapAnywhere();
    ASSERT_TRUE(Open<DialogUI>().empty()) << "a dialog did not end";
    Run(0.6f);
  }
  // Takes the open chapter reward as it is: its button, then the tap that closes the reward
  // window half a second later.
  void TakeChapterReward() {
    PlotRewardUI* reward = ChapterReward();
    ASSERT_NE(reward, nullptr);
    ASSERT_TRUE(Pointer().Tap(reward->node().FindDescendant("getButton")));
    Frame();
    ASSERT_EQ(Open<RewardUI>().size(), 1u);
    Run(0.6f);
    TapAnywhere();
    Run(0.6f);
  }
  // Names of the highlighted nodes whose markers are on, oldest first.
  std::vector<std::string> Highlighted() const {
    std::vector<std::string> names;
    for (const auto& marker : controller->Highlight()->Queue())
      if (marker && marker->Enabled()) names.push_back(marker->node().name);
    return names;
  }
};

}  // namespace storytest
