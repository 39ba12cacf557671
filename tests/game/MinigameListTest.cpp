// The minigame list's video money tree (sharing its counter with the money tree window) and the
// shared minigame result window.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Data/GameConstants.h"
#include "ProbeWindow.h"
#include "ServicesTestSupport.h"
#include "UI/Popup/RewardUI.h"
#include "UI/Popup/minigame/MinigameListUI.h"
#include "UI/Popup/minigame/MinigameResultUI.h"
#include "engine/template/WindowOpener.h"
#include "engine/ui/Text.h"

namespace servicestest {
namespace {

using engine::Node;

// Opens the minigame list, the four games and the result window inside the main scene, taps their
// buttons through the simulated pointer and compares what they show and pay. A test starts the
// game, sets or notes DataController's static state, opens a window and then lets scene time run.
// The order matters: the video count is set before the list opens, and money is noted before the
// tap that may change it. Payments and upgrades are checked twice, in the live data and in the
// saved copy. The result window is opened straight from the controller with a game window for it
// to close.
class MinigameListTest : public MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    // Short texts keep the expected strings easy to build: the label "L" and level 3 give "L3",
    // and "{0} of {1}" filled with 1 and 3 gives "1 of 3".
    Texts::LoadFiles({{"test.json", kTestTexts},
                      {"tree.json", R"({"common.levelLabel": "L", "common.moneyRewardPrefix": "+",
                                       "moneyTree.progress": "{0} of {1}"})"}});
    UseStandInStartWindow();
  }
  // Opens a window through a WindowOpener on a new node, so templatePath has to be set before
  // OpenWindow. The frame that follows lets the new window take its first update before a test
  // reads it.
  Node* OpenWindow(const char* path) {
    Node* holder = PopupRoot()->CreateChild("opener");
    auto* opener = holder->AddComponent<engine::WindowOpener>();
    opener->templatePath = path;
    Node* window = opener->OpenWindow();
    Frame();
    return window;
  }
  MinigameListUI* OpenList() {
    Node* window = OpenWindow("windows/MinigameListUI");
    return window ? window->GetComponent<MinigameListUI>() : nullptr;
  }
  // Load time plus playing time, with a second to spare, so the reward has arrived when this
  // returns. The lengths come from the settings and follow any change there.
  void WatchVideo() { Run(services.simulatedVideo.loadSeconds + services.simulatedVideo.videoSeconds + 1.0f); }
};

TEST_F(MinigameListTest, TheLevelComesFromTheSharedCounter) {
  struct Case {
    int count;
    const char* level;
    const char* progress;  // empty: the upgrade button is hidden
  };
  // The levels take 1, 2, 3 and 5 videos, so they begin at counts 0, 1, 3, 6 and 11. Count 4 has
  // used up 1 + 2 and is one video into level three, hence "1 of 3". Count 40 lies far past the
  // last step and has to stay at level five.
  const Case cases[] = {{0, "L1", "0 of 1"}, {1, "L2", "0 of 2"}, {4, "L3", "1 of 3"}, {11, "L5", ""}, {40, "L5", ""}};
  StartGame();
  for (const Case& c : cases) {
    DataController::makeMoneyInfo.moneyTreeVideoCount = c.count;
    MinigameListUI* list = OpenList();
    ASSERT_NE(list, nullptr) << Errors();
    EXPECT_EQ(list->levelText->text, c.level) << c.count;
    // The text sits directly under its button, so the parent is the node that gets hidden.
    // ActiveSelf reads that node's own flag.
    EXPECT_EQ(list->upgradeText->node().Parent()->ActiveSelf(), *c.progress != 0) << c.count;
    if (*c.progress) {
      EXPECT_EQ(list->upgradeText->text, c.progress) << c.count;
    }
    list->Close();
    Run(1);
  }
}

TEST_F(MinigameListTest, AMoneyVideoAtLevelThreePaysFiveThousandTapsAndAnUpgradeVideoCountsForBoth) {
  StartGame();
  Run(1.0f);
  // Three videos are exactly the 1 + 2 that lead to level three, with no progress yet towards
  // level four.
  DataController::makeMoneyInfo.moneyTreeVideoCount = 3;
  MinigameListUI* list = OpenList();
  ASSERT_NE(list, nullptr) << Errors();
  const double money = DataController::playerInfo.money;
  // The product is formed first and widened afterwards, so the expected sum carries that product's
  // rounding into a comparison that tolerates almost none.
  const double pays = static_cast<double>(DataController::MoneyPerTap() * 5000.0f);
  ASSERT_TRUE(Pointer().Tap(list->node().FindDescendant("moneyButton")));
  WatchVideo();
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, money + pays);
  EXPECT_DOUBLE_EQ(DataController::Load(std::string(GameConstants::kPlayerInfoKey), PlayerInfo(0, 0, 0)).money, money + pays);

  // The reward window goes with a tap anywhere.
  Run(0.6f);
  // The wait before this press gets past the delay in which the reward window ignores taps. The
  // wait after the release lets the window go, so that it no longer covers the upgrade button.
  Pointer().Press(engine::MousePointerId, {400, 1050});
  Pointer().Release(engine::MousePointerId, {400, 1050});
  Run(0.6f);
  // Counted after the money video, so that a difference later can come only from the upgrade. The
  // money tree window does play this sound for the same upgrade.
  const int upgradeSounds = EffectCount("upgrade");
  ASSERT_TRUE(Pointer().Tap(list->node().FindDescendant("upgradeButton")));
  WatchVideo();
  EXPECT_EQ(DataController::makeMoneyInfo.moneyTreeVideoCount, 4);
  EXPECT_EQ(DataController::Load(std::string(GameConstants::kMakeMoneyInfoKey), MakeMoneyInfo(0)).moneyTreeVideoCount, 4);
  EXPECT_EQ(list->upgradeText->text, "1 of 3");
  EXPECT_EQ(EffectCount("upgrade"), upgradeSounds) << "the list plays no sound here";
}

TEST_F(MinigameListTest, ALossShowsTheLosePanelAtOnceAndLeavingClosesTheGameToo) {
  // The probe template is registered under a window path of its own, so a plain popup can play the
  // part of the game that the result window closes.
  ASSERT_NE(Library().Define("windows/test/Game", kProbeTemplate), nullptr);
  StartGame();
  auto* game = OpenWindow("windows/test/Game")->GetComponent<Popup>();
  ASSERT_NE(game, nullptr);
  // The first argument tells whether the game was won, the second is the game window to close on
  // leaving. No time runs before the checks below, so the lose panel has to be up from the start.
  auto* result = dynamic_cast<MinigameResultUI*>(controller->OpenMinigameResult(false, game));
  ASSERT_NE(result, nullptr) << Errors();
  EXPECT_TRUE(result->bgObj->ActiveSelf());
  EXPECT_TRUE(result->loseObj->ActiveSelf());
  EXPECT_FALSE(result->winObj->ActiveSelf());
  EXPECT_FALSE(result->winEffectObj->ActiveSelf());
  const double money = DataController::playerInfo.money;
  ASSERT_TRUE(Pointer().Tap(result->node().FindDescendant("leaveButton")));
  Frame();
  EXPECT_TRUE(game->IsClosing());
  EXPECT_TRUE(result->IsClosing());
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, money);
}

TEST_F(MinigameListTest, AWinShowsTheEffectAloneForASecondThenTheWinPanel) {
  ASSERT_NE(Library().Define("windows/test/Game", kProbeTemplate), nullptr);
  StartGame();
  auto* game = OpenWindow("windows/test/Game")->GetComponent<Popup>();
  auto* result = dynamic_cast<MinigameResultUI*>(controller->OpenMinigameResult(true, game));
  ASSERT_NE(result, nullptr) << Errors();
  EXPECT_FALSE(result->bgObj->ActiveSelf());
  EXPECT_TRUE(result->winEffectObj->ActiveSelf());
  EXPECT_FALSE(result->winObj->ActiveSelf());
  Node* leave = result->node().FindDescendant("leaveButton");
  ASSERT_NE(leave, nullptr);
  // ActiveInHierarchy also looks at the parents. The button's own flag may be on while the panel
  // that holds it is hidden.
  EXPECT_FALSE(leave->ActiveInHierarchy()) << "the leave button waits for its panel";
  Run(0.5f);
  EXPECT_FALSE(result->winObj->ActiveSelf()) << "still the effect";
  EXPECT_FALSE(leave->ActiveInHierarchy());
  // The effect's second child slides towards SlideToX from larger x values, so halfway through it
  // still has to be on that side.
  EXPECT_GT(result->winEffectObj->Child(1)->LocalPosition().x, MinigameResultUI::SlideToX);
  // Together with the first half second this makes 1.1 seconds, just past the effect's one second.
  Run(0.6f);
  EXPECT_TRUE(result->bgObj->ActiveSelf());
  EXPECT_TRUE(result->winObj->ActiveSelf());
  EXPECT_FALSE(result->loseObj->ActiveSelf());
  EXPECT_FALSE(result->winEffectObj->ActiveSelf());
  EXPECT_TRUE(leave->ActiveInHierarchy());
  ASSERT_TRUE(Pointer().Tap(leave));
  Frame();
  EXPECT_TRUE(result->IsClosing());
}

// The list's buttons for the four games, and the windows they open.
struct ListGameCase {
  const char* button;
  const char* window;
};
// The window name serves three times: as the template's name under "windows/", as the node's name
// under the popup root, and as the name of that game's line in the win panel. All three have to
// keep the same spelling.
const ListGameCase kListGames[] = {{"idiomButton", "MinigameIdiomUI"},
                                   {"poetryButton", "MinigamePoetryUI"},
                                   {"riddleButton", "MinigameRiddeUI"},
                                   {"puzzleButton", "MinigamePuzzleUI"}};

TEST_F(MinigameListTest, EveryGameOfTheListIsLeftByItsCloseButtonWithNoResultAndTheListStaysOpen) {
  StartGame();
  MinigameListUI* list = OpenList();
  ASSERT_NE(list, nullptr) << Errors();
  // Noted once before the loop, so a payment by any of the four games shows up in the checks.
  const double money = DataController::playerInfo.money;
  for (const ListGameCase& c : kListGames) {
    ASSERT_TRUE(Pointer().Tap(list->node().FindDescendant(c.button))) << c.button;
    Run(0.6f);
    Node* game = PopupRoot()->Find(c.window);
    ASSERT_NE(game, nullptr) << c.window << Errors();
    Node* close = game->FindDescendant("closeButton");
    ASSERT_NE(close, nullptr) << c.window;
    ASSERT_TRUE(Pointer().Tap(close)) << c.window;
    Frame();
    EXPECT_TRUE(game->GetComponent<Popup>()->IsClosing()) << c.window;
    // A countdown that kept going after its window closed would end within this time and open a
    // result window.
    Run(130.0f);  // past the quizzes' countdown
    EXPECT_EQ(PopupRoot()->Find(c.window), nullptr) << c.window;
    EXPECT_EQ(PopupRoot()->Find("MinigameResultUI"), nullptr) << c.window << ": no result, not even a loss";
    EXPECT_FALSE(list->IsClosing()) << c.window;
    EXPECT_DOUBLE_EQ(DataController::playerInfo.money, money) << c.window;
  }
}

TEST_F(MinigameListTest, EachGamesWinPanelShowsTheLineWrittenForThatGame) {
  StartGame();
  std::set<std::string> lines;
  for (const ListGameCase& c : kListGames) {
    auto* game = OpenWindow((std::string("windows/") + c.window).c_str())->GetComponent<Popup>();
    ASSERT_NE(game, nullptr) << c.window;
    auto* result = dynamic_cast<MinigameResultUI*>(controller->OpenMinigameResult(true, game));
    ASSERT_NE(result, nullptr) << Errors();
    Run(1.1f);
    ASSERT_TRUE(result->winObj->ActiveInHierarchy());
    std::vector<Node*> shown;
    // The win panel holds several line nodes and shows the one named after the game's window, so
    // exactly one may be active.
    for (Node* line : result->winTexts)
      if (line->ActiveInHierarchy()) shown.push_back(line);
    ASSERT_EQ(shown.size(), 1u) << c.window;
    EXPECT_EQ(shown.front()->name, c.window);
    lines.insert(shown.front()->GetComponent<engine::Text>()->text);
    result->Leave();
    Run(1.0f);
  }
  // The set merges equal texts, so it reaches four only when no two games share a line.
  EXPECT_EQ(lines.size(), 4u) << "four games, four lines";
}

}  // namespace
}  // namespace servicestest
