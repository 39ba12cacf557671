// The money tree: its level from the saved count of upgrade videos, the money a video pays at
// each level, and the upgrade video.
#include <gtest/gtest.h>

#include "Data/GameConstants.h"
#include "ServicesTestSupport.h"
#include "UI/Popup/MoneyTreeUI.h"
#include "UI/Popup/RewardUI.h"
#include "engine/template/WindowOpener.h"
#include "engine/ui/Text.h"

namespace servicestest {
namespace {

using engine::Node;

// Opens the money tree window in the main scene at chosen counts of upgrade videos and checks its
// level, progress and payment, then plays a money video and an upgrade video to their ends. The
// count lives in DataController's static data and is set before the window opens. After a video
// the tests compare the live data, the saved copy and what the windows show.
class MoneyTreeTest : public MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    Texts::LoadFiles({{"test.json", kTestTexts},
                      {"tree.json", R"({"common.levelLabel": "L", "common.moneyRewardPrefix": "+",
                                       "moneyTree.progress": "{0} of {1}", "moneyTree.money": "pays {0}"})"}});
    UseStandInStartWindow();
  }
  MoneyTreeUI* OpenTree() {
    Node* holder = PopupRoot()->CreateChild("opener");
    auto* opener = holder->AddComponent<engine::WindowOpener>();
    opener->templatePath = "windows/MoneyTreeUI";
    Node* window = opener->OpenWindow();
    Frame();
    return window ? window->GetComponent<MoneyTreeUI>() : nullptr;
  }
  void WatchVideo() { Run(services.simulatedVideo.loadSeconds + services.simulatedVideo.videoSeconds + 1.0f); }
};

struct LevelCase {
  int count;
  int level;
  const char* progress;  // empty at the highest level: the upgrade button is hidden
  int multiple;          // what a money video pays, in money per tap
};

TEST_F(MoneyTreeTest, TheLevelFollowsTheCountOfUpgradeVideos) {
  // The steps between levels are 1, 2, 3 and 5 videos. Count 5 leaves 5 - 1 - 2 = 2 of the three
  // that level three asks for, and count 11 = 1 + 2 + 3 + 5 is the first at level five. The counts
  // just before and at a step, such as 2 and 3 or 5 and 6, catch a limit that is off by one.
  const LevelCase cases[] = {{0, 1, "0 of 1", 300},  {1, 2, "0 of 2", 500}, {2, 2, "1 of 2", 500},
                             {3, 3, "0 of 3", 800},  {5, 3, "2 of 3", 800}, {6, 4, "0 of 5", 1200},
                             {10, 4, "4 of 5", 1200}, {11, 5, "", 2000},    {50, 5, "", 2000}};
  StartGame();
  for (const LevelCase& c : cases) {
    DataController::makeMoneyInfo.moneyTreeVideoCount = c.count;
    MoneyTreeUI* tree = OpenTree();
    ASSERT_NE(tree, nullptr) << Errors();
    EXPECT_EQ(tree->levelText->text, "L" + std::to_string(c.level)) << c.count;
    Node* upgradeButton = tree->upgradeText->node().Parent();
    EXPECT_EQ(upgradeButton->ActiveSelf(), *c.progress != 0) << c.count;
    if (*c.progress) {
      EXPECT_EQ(tree->upgradeText->text, c.progress) << c.count;
    }
    // Taken anew from the current money per tap, so the expected text follows the player's state.
    const float pays = DataController::MoneyPerTap() * static_cast<float>(c.multiple);
    EXPECT_EQ(tree->moneyText->text, "pays " + DataController::FormatMoney(pays)) << c.count;
    tree->Close();
    Run(1);
  }
}

TEST_F(MoneyTreeTest, AMoneyVideoPaysTheLevelsMultipleOfTheMoneyPerTapAndSaves) {
  StartGame();
  // Gives the advert service time to start and load a video before the button asks for one.
  Run(1.0f);
  MoneyTreeUI* tree = OpenTree();
  ASSERT_NE(tree, nullptr) << Errors();
  const double money = DataController::playerInfo.money;
  // 300 is level one's multiple, so this test relies on the count still being zero after
  // StartGame.
  const double pays = static_cast<double>(DataController::MoneyPerTap() * 300.0f);
  ASSERT_TRUE(Pointer().Tap(tree->node().FindDescendant("moneyButton")));
  WatchVideo();
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, money + pays);
  EXPECT_DOUBLE_EQ(DataController::Load(std::string(GameConstants::kPlayerInfoKey), PlayerInfo(0, 0, 0)).money, money + pays);
  bool shown = false;
  // The reward window is found by its component among the popups. Its text is the "+" prefix
  // followed by the formatted amount.
  for (Node* child : PopupRoot()->Children())
    if (auto* reward = child->GetComponent<RewardUI>()) shown = reward->rewardText->text == "+" + DataController::FormatMoney(pays);
  EXPECT_TRUE(shown) << "the reward window shows the amount";
}

TEST_F(MoneyTreeTest, AnUpgradeVideoRaisesTheSavedCountAndTheLevelShown) {
  StartGame();
  Run(1.0f);
  // One video short of level three, so a single reward has to change both the count and the level.
  DataController::makeMoneyInfo.moneyTreeVideoCount = 2;
  MoneyTreeUI* tree = OpenTree();
  ASSERT_NE(tree, nullptr) << Errors();
  const int upgrades = EffectCount("upgrade");
  ASSERT_TRUE(Pointer().Tap(tree->node().FindDescendant("upgradeButton")));
  WatchVideo();
  EXPECT_EQ(DataController::makeMoneyInfo.moneyTreeVideoCount, 3);
  EXPECT_EQ(DataController::Load(std::string(GameConstants::kMakeMoneyInfoKey), MakeMoneyInfo(0)).moneyTreeVideoCount, 3);
  // Read from the window opened before the video, which therefore has to refresh itself when the
  // reward arrives.
  EXPECT_EQ(tree->levelText->text, "L3");
  EXPECT_EQ(EffectCount("upgrade"), upgrades + 1);
}

}  // namespace
}  // namespace servicestest
