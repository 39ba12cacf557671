// The money-making screen's story driver: every state of its table with its gates, the pot of
// chapter 2, the tap and upgrade hooks, the shops' closing, and the one story window at a time
// shared with the main screen's driver.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "MoneyTestSupport.h"
#include "UI/Popup/MissionTipUI.h"

namespace moneytest {
namespace {

using StatePair = std::pair<int, int>;

// What the player should see straight after entering the screen, before a window is played
// through. Nothing means neither a dialog nor a chapter reward is open and the highlights are the
// ones the main screen had already set.
enum class Action { Nothing, Dialog, Reward, Highlight, PotReveal, StallShown, AuntGone };

// The rows of the table fill this struct by position, so a new field belongs at the end with a
// default, or every longer row shifts. A row that gives no money, owned items or levels runs with
// 1000 money, nothing owned and a level 1 stall.
struct DriverCase {
  const char* name;
  StatePair start;
  Action action;
  std::string detail;     // the dialog's line, or the highlighted button
  StatePair after;        // once every window the run opened has been finished
  double money = 1000;
  std::vector<std::string_view> owned = {};
  int stallLevel = 1;
  int stallLevelAfterOpening = 0;  // set, then the driver runs again (a shop closing)
};

// GoogleTest finds this overload by argument lookup and prints the case's name on a failure
// instead of dumping the struct's bytes.
void PrintTo(const DriverCase& c, std::ostream* out) { *out << c.name; }

class MoneyStoryTest : public MoneyScreenTest {
 protected:
  // Opens the screen as the player does: a tap on the stall button, highlighted or not; the
  // window opener of the button where the overlay leaves no way through.
  MakeMoneyUI* Enter() {
    // The tap is tried only on a button that is really on screen, and it counts only if the screen
    // exists one frame later. In each other case the opener gives the test its screen, so a state
    // whose overlay blocks the button can still be checked.
    engine::Node* button = MainNode(GameUI::MoneyScreenButtonName);
    if (button->ActiveInHierarchy() && Pointer().Tap(button)) {
      Frame();
      if (MakeMoneyUI* ui = Screen()) return ui;
    }
    return OpenScreen();
  }
  // Plays the windows the story opened to their end, as a player would; returns what the
  // chapter rewards paid.
  double PlayWindows() {
    // One window's end may open the next, so each round finishes the dialogs first and then takes
    // at most one reward. Rounds that find nothing open do nothing, and the limit of six keeps a
    // story that reopens its window from looping for ever. The amount is read before the reward is
    // taken, while its window still exists.
    double paid = 0;
    for (int round = 0; round < 6; ++round) {
      if (!Open<DialogUI>().empty()) FinishDialogs();
      if (PlotRewardUI* reward = ChapterReward()) {
        paid += reward->plot.reward;
        TakeChapterReward();
      }
    }
    return paid;
  }
};

class DriverTableTest : public MoneyStoryTest, public ::testing::WithParamInterface<DriverCase> {};

TEST_P(DriverTableTest, TheMoneyScreenDoesWhatTheStateAsksAndMovesTheStoryOn) {
  const DriverCase& c = GetParam();
  // Ownership and the stall's level are in place before the game starts, because the driver reads
  // its gates as soon as the screen opens.
  for (std::string_view id : c.owned) DataController::SetFlag(std::string(id));
  SaveMakeMoney(MakeMoneyInfo(c.stallLevel));
  StartAt(c.start.first, c.start.second, c.money);
  FinishDialogs();  // none is open at these states; a failure here means the main screen acted
  ASSERT_TRUE(Open<PlotRewardUI>().empty());

  // What the main screen pointed at, less the stall button, which the tap into the screen used.
  std::vector<std::string> mainScreens = Highlighted();
  // Without this, the comparisons below would still expect the highlight that entering the screen
  // has used up.
  std::erase(mainScreens, std::string(GameUI::MoneyScreenButtonName));

  MakeMoneyUI* ui = Enter();
  ASSERT_NE(ui, nullptr);
  // The level changes in memory only and after the opening. The main screen's driver also pays
  // chapter 18 at level 500, so a stall saved at 500 could open the reward before this screen
  // exists and trip the check above. Raising ShopClosed makes the money screen's own driver run
  // again with the new level.
  if (c.stallLevelAfterOpening > 0) {
    DataController::makeMoneyInfo.level = c.stallLevelAfterOpening;
    DataController::ShopClosed.Raise();
  }

  switch (c.action) {
    case Action::Nothing:
      EXPECT_TRUE(Open<DialogUI>().empty());
      EXPECT_TRUE(Open<PlotRewardUI>().empty());
      // Highlights left by the main screen are allowed to stay, so this compares with the list
      // taken before entering instead of asking for an empty one.
      EXPECT_EQ(Highlighted(), mainScreens);
      break;
    case Action::Dialog:
      EXPECT_EQ(DialogLine(), c.detail);
      EXPECT_TRUE(Open<PlotRewardUI>().empty());
      break;
    case Action::Reward:
      EXPECT_NE(ChapterReward(), nullptr);
      EXPECT_TRUE(Open<DialogUI>().empty());
      break;
    case Action::Highlight: {
      // The comparison depends on order: the main screen's highlights come first and the one this
      // driver adds comes last.
      std::vector<std::string> expected = mainScreens;
      expected.push_back(c.detail);
      EXPECT_EQ(Highlighted(), expected);
      EXPECT_TRUE(ScreenNode(c.detail)->ActiveInHierarchy()) << "a highlighted button is on screen";
      break;
    }
    case Action::PotReveal:
      EXPECT_TRUE(ui->showPotPanel->ActiveSelf());
      break;
    case Action::StallShown:
      for (engine::Node* part : {ui->pot, ui->pl, ui->profile, ui->clickTip}) EXPECT_TRUE(part->ActiveSelf()) << part->name;
      break;
    case Action::AuntGone:
      EXPECT_FALSE(ui->pancakeAunt->ActiveSelf());
      break;
  }
  // The pot panel belongs to one action alone, so each other row also proves that it stays hidden.
  if (c.action != Action::PotReveal) {
    EXPECT_FALSE(ui->showPotPanel->ActiveSelf());
  }

  // Money is read after the driver has acted and before any window is played. The last check then
  // allows the chapter rewards as the only change, so a step that quietly paid or charged
  // something would fail here.
  const double moneyBefore = DataController::playerInfo.money;
  const double paid = PlayWindows();
  // The pair in memory and the saved pair are compared separately, since a move that was made but
  // not stored would pass the first check and be lost on a restart.
  EXPECT_EQ(Pair(), c.after);
  EXPECT_EQ(SavedPair(), c.after) << "every move of this driver is saved at once";
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, moneyBefore + paid);
}

const std::vector<std::string_view> kCar5 = {StoryIds::kChapter5Car};

// Most gates come as neighbouring rows that differ in one condition: 2999.99 money leaves {5, 1}
// silent while 3000 highlights the car shop, and {8, 2} pays only with the flat owned. The last
// pair is where the run rests after its windows. FirstWinPaid therefore ends at {5, 1}, beyond {5,
// 0}, while VanBought stops at {12, 0}, where nothing more opens by itself.
INSTANTIATE_TEST_SUITE_P(
    States, DriverTableTest,
    ::testing::Values(
        DriverCase{"BeforeTheStall", {1, 0}, Action::Nothing, "", {1, 0}},
        DriverCase{"PotRevealed", {2, 1}, Action::PotReveal, "", {2, 1}},
        DriverCase{"StallShown", {2, 2}, Action::StallShown, "", {2, 2}},
        DriverCase{"ToTheUpgrade", {2, 3}, Action::Highlight, MakeMoneyUI::LevelUpgradeButtonName, {2, 3}},
        DriverCase{"ToTheStaffShop", {2, 4}, Action::Highlight, MakeMoneyUI::RecruitShopButtonName, {2, 4}},
        DriverCase{"RentToSave", {2, 5}, Action::AuntGone, "", {2, 5}},
        DriverCase{"ChapterListIsNotOurs", {3, 0}, Action::Nothing, "", {3, 0}},
        DriverCase{"ToTheChallenges", {4, 1}, Action::Highlight, MakeMoneyUI::ChallengeListButtonName, {4, 1}},
        DriverCase{"RaceRunning", {4, 2}, Action::Nothing, "", {4, 2}},
        DriverCase{"FirstWinPaid", {4, 3}, Action::Reward, "", {5, 1}},
        DriverCase{"AfterTheChallenge", {4, 4}, Action::Nothing, "", {4, 4}},
        DriverCase{"OrdersPourIn", {5, 0}, Action::Dialog, "c5d0", {5, 1}},
        DriverCase{"TricycleNotYetAffordable", {5, 1}, Action::Nothing, "", {5, 1}, 2999.99},
        DriverCase{"TricycleAffordable", {5, 1}, Action::Highlight, MakeMoneyUI::CarShopButtonName, {5, 1}, 3000},
        DriverCase{"TricycleNotBought", {5, 2}, Action::Nothing, "", {5, 2}},
        DriverCase{"TricycleBought", {5, 2}, Action::Dialog, "c5d1", {5, 3}, 1000, kCar5},
        DriverCase{"ToTheStaffUpgrade", {5, 3}, Action::Highlight, MakeMoneyUI::RecruitShopButtonName, {5, 3}},
        DriverCase{"StaffUpgraded", {5, 4}, Action::Reward, "", {5, 5}},
        DriverCase{"AfterChapterFive", {5, 6}, Action::Nothing, "", {5, 6}},
        DriverCase{"AnomaliesAreNotOurs", {6, 0}, Action::Nothing, "", {6, 0}},
        DriverCase{"ToTheHouseShop", {8, 1}, Action::Highlight, MakeMoneyUI::HouseShopButtonName, {8, 1}},
        DriverCase{"FlatNotBought", {8, 2}, Action::Nothing, "", {8, 2}},
        DriverCase{"FlatBought", {8, 2}, Action::Reward, "", {9, 0}, 1000, {StoryIds::kChapter8House}},
        DriverCase{"DressUpIsNotOurs", {9, 1}, Action::Nothing, "", {9, 1}},
        DriverCase{"ToTheCarShop", {11, 1}, Action::Highlight, MakeMoneyUI::CarShopButtonName, {11, 1}},
        DriverCase{"VanNotBought", {11, 2}, Action::Nothing, "", {11, 2}},
        DriverCase{"VanBought", {11, 2}, Action::Reward, "", {12, 0}, 1000, {StoryIds::kChapter11Car}},
        DriverCase{"ToTheHouseShopAgain", {12, 1}, Action::Highlight, MakeMoneyUI::HouseShopButtonName, {12, 1}},
        DriverCase{"GardenHouseNotBought", {12, 2}, Action::Nothing, "", {12, 2}},
        DriverCase{"GardenHouseBought", {12, 2}, Action::Reward, "", {13, 0}, 1000, {StoryIds::kChapter12House}},
        DriverCase{"WoundIsNotOurs", {13, 1}, Action::Nothing, "", {13, 1}},
        DriverCase{"ChefNotHired", {14, 1}, Action::Nothing, "", {14, 1}},
        DriverCase{"ChefHired", {14, 1}, Action::Reward, "", {15, 0}, 1000, {StoryIds::kChapter14Staff}},
        DriverCase{"FoodTruckNotBought", {15, 0}, Action::Nothing, "", {15, 0}},
        DriverCase{"FoodTruckBought", {15, 0}, Action::Reward, "", {16, 0}, 1000, {StoryIds::kChapter15Car}},
        DriverCase{"PrinterNotOwned", {16, 0}, Action::Nothing, "", {16, 0}},
        DriverCase{"PrinterOwned", {16, 0}, Action::Reward, "", {17, 0}, 1000, {StoryIds::kChapter16Printer}},
        DriverCase{"DreamRoomIsNotOurs", {17, 0}, Action::Nothing, "", {17, 0}},
        DriverCase{"QueenAt499", {18, 0}, Action::Nothing, "", {18, 0}, 1000, {}, 1, 499},
        DriverCase{"QueenAt500", {18, 0}, Action::Reward, "", {19, 0}, 1000, {}, 1, 500},
        DriverCase{"VillaNotBought", {19, 0}, Action::Nothing, "", {19, 0}},
        DriverCase{"VillaBought", {19, 0}, Action::Reward, "", {20, 0}, 1000, {StoryIds::kChapter19House}},
        DriverCase{"TheEnd", {20, 0}, Action::Nothing, "", {20, 0}, 1000, {}, 2000}),
    [](const ::testing::TestParamInfo<DriverCase>& info) { return std::string(info.param.name); });

TEST_F(MoneyStoryTest, ThePotComesBackAtEveryOpeningUntilTakenAndPaysNothing) {
  StartAt(2, 1, 1000);
  // The pot is left untouched both times, so the step stays at {2, 1} and the second opening has
  // to show the whole reveal again.
  for (int opening = 0; opening < 2; ++opening) {
    MakeMoneyUI* ui = Enter();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->showPotPanel->ActiveSelf());
    // The tip appears somewhere between 0.4 and 0.7 s after the opening, and by then the pot must
    // rest at PotDropTo. A change to the drop's length or the tip's delay has to stay inside that
    // window.
    Run(0.4f);
    EXPECT_FALSE(ui->showPotTip->node().ActiveSelf()) << "the tip waits for the pot to land";
    Run(0.3f);
    EXPECT_TRUE(ui->showPotTip->node().ActiveSelf());
    EXPECT_FLOAT_EQ(ui->showPotObj->LocalPosition().y, MakeMoneyUI::PotDropTo);
    ui->Close();
    // Time for the closing to finish, so the next Enter makes a new screen and doesn't find the
    // old one.
    Run(0.6f);
  }
  EXPECT_GE(EffectCount("pot"), 2);

  MakeMoneyUI* ui = Enter();
  Run(0.6f);
  // Taking the pot runs in a fixed order: the panel hides, a reward window names the pot, and the
  // dialog is there once that window is closed. Only the end of the dialog moves the step to {2,
  // 2} and shows the stall's parts.
  TapButton("showPotObj");
  EXPECT_FALSE(ui->showPotPanel->ActiveSelf());
  ASSERT_EQ(Open<RewardUI>().size(), 1u);
  EXPECT_EQ(Open<RewardUI>()[0]->rewardText->text, "Pot");
  CloseRewards();
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1000) << "the pot pays nothing";
  EXPECT_EQ(DialogLine(), "c2d1");
  FinishDialogs();
  EXPECT_EQ(SavedPair(), (StatePair{2, 2}));
  for (engine::Node* part : {ui->pot, ui->pl, ui->profile, ui->clickTip}) EXPECT_TRUE(part->ActiveSelf()) << part->name;
}

TEST_F(MoneyStoryTest, BeforeStepTwoThePotAndTheStatsAreHiddenAndTheButtonsUntilStepFive) {
  StartAt(2, 1, 1000);
  MakeMoneyUI* ui = Enter();
  for (engine::Node* part : {ui->pot, ui->pl, ui->profile}) EXPECT_FALSE(part->ActiveSelf()) << part->name;
  for (engine::Node* button : ui->btns) EXPECT_FALSE(button->ActiveSelf()) << button->name;
  // She is still at the stall here; the RentToSave row of the table expects her gone at {2, 5}.
  EXPECT_TRUE(ui->pancakeAunt->ActiveSelf());
}

TEST_F(MoneyStoryTest, TheTenthCountedTapOpensTheSecondDialogAndACountAboveTenWaitsForTheBonus) {
  MakeMoneyInfo info(1);
  // Starting at 12 skips the value 10, and the dialog opens on exactly ten. The 38 taps bring the
  // count to 50, which makes the bonus button usable; pressing it sets the count back to 0. Nine
  // more taps stay silent and the tenth opens the dialog.
  info.clickCount = 12;
  SaveMakeMoney(info);
  StartAt(2, 2, 1000);
  Enter();
  TapPot(50 - 12);
  EXPECT_TRUE(Open<DialogUI>().empty()) << "no tap made the count exactly ten";
  EXPECT_FALSE(Screen()->clickTip->ActiveSelf()) << "the first tap hid the hint";
  TapButton("hb");
  CloseRewards();
  TapPot(9);
  EXPECT_TRUE(Open<DialogUI>().empty());
  TapPot();
  EXPECT_EQ(DialogLine(), "c2d2");
  FinishDialogs();
  EXPECT_EQ(SavedPair(), (StatePair{2, 3}));
  EXPECT_EQ(Highlighted(), std::vector<std::string>{MakeMoneyUI::LevelUpgradeButtonName});
}

class UpgradeHookTest : public MoneyStoryTest, public ::testing::WithParamInterface<int> {};

// A level bought and saved just before the game stopped (the step not yet moved on), or levels
// granted by an online reward, leave the stall above level 1 at step 3: the next level bought
// must still continue the chapter.
TEST_P(UpgradeHookTest, ALevelBoughtAtStepThreeContinuesTheChapterWhateverLevelItReaches) {
  // One million covers the upgrade at each tested level, so money can't be the reason why the
  // chapter stands still.
  SaveMakeMoney(MakeMoneyInfo(GetParam()));
  StartAt(2, 3, 1e6);
  Enter();
  // A stall already at level 2 or 21 must not pass the step merely by being opened. The purchase
  // is what counts, not the level reached.
  EXPECT_TRUE(Open<DialogUI>().empty()) << "the step waits for a level bought";
  TapButton(MakeMoneyUI::LevelUpgradeButtonName);
  EXPECT_EQ(DialogLine(), "c2d3");
  FinishDialogs();
  EXPECT_EQ(SavedPair(), (StatePair{2, 4}));
  EXPECT_EQ(Highlighted(), std::vector<std::string>{MakeMoneyUI::RecruitShopButtonName});
}

// Level 1 is the ordinary path, 2 is a level bought before the step was moved on, and 21 stands
// for a larger grant.
INSTANTIATE_TEST_SUITE_P(SavedLevels, UpgradeHookTest, ::testing::Values(1, 2, 21));

TEST_F(MoneyStoryTest, AfterChapterFivesRewardTheButtonHomeIsPointedOut) {
  StartAt(5, 4, 1000);
  Enter();
  PlayWindows();
  EXPECT_EQ(SavedPair(), (StatePair{5, 5}));
  // The table's row for {5, 4} checks the reward and the resting step; this looks at the highlight
  // that follows once the reward has been taken.
  EXPECT_EQ(Highlighted(), std::vector<std::string>{MakeMoneyUI::BackButtonName});
}

TEST_F(MoneyStoryTest, AtStepFiveEveryTapShowsTheRentSavedAndFromTenThousandPointsHome) {
  SaveMakeMoney(MakeMoneyInfo(1));
  // Each tap at level 1 pays 10, so two taps reach 9990 and the third reaches exactly 10000, where
  // the way home is highlighted. Before the first tap the Rent entry exists but the panel is
  // hidden.
  StartAt(2, 5, 9970);
  Enter();
  engine::SkillProgressPanel* panel = SkillPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->Find("Rent"), nullptr) << "registered when the screen was made";
  EXPECT_FALSE(panel->IsShown());
  TapPot(2);
  EXPECT_TRUE(panel->IsShown());
  EXPECT_FLOAT_EQ(panel->Find("Rent")->value, 9990);
  EXPECT_EQ(panel->valueText->text, "9990/10000");
  EXPECT_TRUE(Highlighted().empty());
  TapPot();
  EXPECT_EQ(Highlighted(), std::vector<std::string>{MakeMoneyUI::BackButtonName});
  EXPECT_TRUE(ScreenNode(MakeMoneyUI::BackButtonName)->ActiveInHierarchy());

  // Home: the main screen takes the rent and ends the chapter.
  TapButton(MakeMoneyUI::BackButtonName);
  // The main screen acts only after the closing has run its course, so the rent dialog is looked
  // for after this wait.
  Run(0.6f);
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_TRUE(Main()->node().ActiveSelf());
  EXPECT_EQ(DialogLine(), "c2d4");
  FinishDialogs();
  TakeChapterReward();
  EXPECT_EQ(SavedPair(), (StatePair{3, 0}));
  // The pointer was taken while the money screen was open and is still read here, so the panel
  // must outlive that screen.
  EXPECT_FLOAT_EQ(panel->Find("Rent")->value, 10000) << "the panel keeps its value after the screen closed";
  EXPECT_FALSE(panel->IsShown()) << "the rent is paid: its progress is not shown over the next chapters' windows";
}

TEST_F(MoneyStoryTest, AtChapterFiveTheFirstTapThatReachesThreeThousandPointsAtTheCarShop) {
  // At 10 a tap the first tap gives 2995, still short, and the second gives 3005. The money steps
  // over 3000 without ever equalling it, so the gate has to ask for at least that much.
  StartAt(5, 1, 2985);
  Enter();
  EXPECT_TRUE(Highlighted().empty());
  TapPot();
  EXPECT_TRUE(Highlighted().empty());
  TapPot();
  EXPECT_EQ(Highlighted(), std::vector<std::string>{MakeMoneyUI::CarShopButtonName});
}

TEST_F(MoneyStoryTest, AClosingShopRunsTheDriverAgain) {
  StartAt(5, 2, 1000);
  Enter();
  EXPECT_TRUE(Open<DialogUI>().empty());
  // Setting the flag runs nothing by itself. The event is what makes the driver look at ownership
  // again and find the car.
  DataController::SetFlag(std::string(StoryIds::kChapter5Car));
  DataController::ShopClosed.Raise();
  EXPECT_EQ(DialogLine(), "c5d1");
}

TEST_F(MoneyStoryTest, WithoutAReRunTheNextChaptersGateWaitsForTheDriversNextRun) {
  // Both gates are open from the start, so only the missing run can hold chapter 15 back.
  // PlayWindows would have taken a second reward as well, and the pair would then have gone past
  // {15, 0}.
  DataController::SetFlag(std::string(StoryIds::kChapter14Staff));
  DataController::SetFlag(std::string(StoryIds::kChapter15Car));
  StartAt(14, 1, 1000);
  Enter();
  PlayWindows();
  EXPECT_EQ(Pair(), (StatePair{15, 0}));
  EXPECT_TRUE(Open<PlotRewardUI>().empty()) << "chapter 15's car is owned, but the driver has not run since";
  DataController::ShopClosed.Raise();
  EXPECT_NE(ChapterReward(), nullptr);
}

TEST_F(MoneyStoryTest, ASecondRunWhileItsWindowIsOpenOpensNothingMore) {
  DataController::SetFlag(std::string(StoryIds::kChapter8House));
  StartAt(8, 2, 1000);
  Enter();
  ASSERT_EQ(Open<PlotRewardUI>().size(), 1u);
  // Two ways into the driver are tried while the reward is still waiting: the event and a direct
  // call. A second window would also show in the paid sum, which must equal one reward.
  DataController::ShopClosed.Raise();
  Screen()->UpdatePlot();
  EXPECT_EQ(Open<PlotRewardUI>().size(), 1u);
  const double before = DataController::playerInfo.money;
  const double paid = PlayWindows();
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, before + paid);
  // The plot table is indexed by the chapter that was finished, so this is entry 8 although the
  // story already stands at chapter 9.
  EXPECT_DOUBLE_EQ(paid, GameSettings::Active().plotData[8].reward);
  EXPECT_EQ(Pair(), (StatePair{9, 0}));
}

TEST_F(MoneyStoryTest, ChapterEighteensRewardIsPaidOnceWhenBothScreensDriversRun) {
  // One level below the gate lets the screen open without a reward. The level is then raised in
  // memory, so the first driver to run is the one this test picks.
  SaveMakeMoney(MakeMoneyInfo(499));
  StartAt(18, 0, 1000);
  MakeMoneyUI* ui = Enter();
  ASSERT_NE(ui, nullptr);
  DataController::makeMoneyInfo.level = 500;
  Main()->UpdatePlot();  // the main screen's driver (a level-up while it is hidden)
  ASSERT_EQ(Open<PlotRewardUI>().size(), 1u);
  DataController::ShopClosed.Raise();  // and the money screen's
  ui->UpdatePlot();
  DataController::LevelUp.Raise();
  EXPECT_EQ(Open<PlotRewardUI>().size(), 1u) << "one story window at a time, whichever driver opened it";

  const double before = DataController::playerInfo.money;
  const double paid = PlayWindows();
  EXPECT_DOUBLE_EQ(paid, GameSettings::Active().plotData[18].reward);
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, before + paid);
  EXPECT_EQ(SavedPair(), (StatePair{19, 0}));
  // With the reward taken, the step is {19, 0} and its house isn't owned, so another run of either
  // driver must leave the screen without a window.
  ui->UpdatePlot();
  Main()->UpdatePlot();
  EXPECT_TRUE(Open<PlotRewardUI>().empty());
}

TEST_F(MoneyStoryTest, TheMissionButtonShowsTheCurrentChaptersMission) {
  StartAt(20, 0, 1000);
  Enter();
  TapButton("missionButton");
  bool shown = false;
  // Tips hang under their own root, not among the popups. A node already being destroyed is
  // skipped, because it can still be listed as a child.
  for (engine::Node* child : controller->tipRoot->Children())
    if (child->GetComponent<MissionTipUI>() && !child->IsDestroying()) shown = true;
  EXPECT_TRUE(shown) << "above the tutorial's dim";
}

}  // namespace
}  // namespace moneytest
