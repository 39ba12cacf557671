// The main screen's story driver: every state of its table, the gates, the player-level lock,
// and the guard against a second run while the window of the first is still open.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "UI/TutorialHighlight.h"
#include "ProbeWindow.h"
#include "StoryTestSupport.h"
#include "UI/Popup/MissionTipUI.h"

namespace storytest {
namespace {

using StatePair = std::pair<int, int>;

// What the main screen is expected to show right after the start, before a window is finished. The
// switch in the table test turns each value into its checks, so a new value needs a case there, or
// its rows would check only the final state.
enum class Action { Nothing, Dialog, Reward, Highlight, Brooms };

// The rows fill this aggregate by position, so a new field belongs at the end with a default; put
// in the middle, it would shift the values of the rows below.
struct StoryCase {
  const char* name;
  StatePair start;
  Action action;
  // A dialog's line is written as chapter and dialog number: "c2d4" is dialog 4 of chapter 2. It
  // stays empty for the actions that have nothing to name.
  std::string detail;  // the dialog's line, or the highlighted button
  StatePair after;          // once every window the run opened has been finished
  // Differs from `after` where a dialog's step is kept in memory only: NewRoom ends at (7, 1)
  // while the store still holds (7, 0).
  StatePair savedAfter;     // what the store holds then
  // The default lies below the rent of 10000, so only a row that sets its own amount can reach the
  // rent dialog.
  double money = 1000;
  // Counted from the front of the set: 3 leaves out the last item, 4 opens the gate. It has no
  // effect in a chapter for which GateOf gives null.
  int gateItems = 0;   // items of the chapter's gate set owned (chapters 7, 10, 17)
  // Chapter 18 is gated by this instead of by items: 499 keeps it shut, 500 opens it.
  int stallLevel = 1;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StoryCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const StoryCase& c, std::ostream* out) { *out << c.name; }

// Gives the four flag keys whose purchase ends the chapter, or null for a chapter without such a
// set; callers test for null before they index. Chapter 18 is absent because its gate is the
// stall's level, not items.
const std::array<std::string_view, 4>* GateOf(int chapter) {
  if (chapter == 7) return &StoryIds::kGateChapter7;
  if (chapter == 10) return &StoryIds::kGateChapter10;
  if (chapter == 17) return &StoryIds::kGateChapter17;
  return nullptr;
}

class StoryTableTest : public StoryTest, public ::testing::WithParamInterface<StoryCase> {};

// Flags and the stall's record are stored before StartAt, because the driver's first run happens
// during that call: the switch below looks at its result with nothing in between.
TEST_P(StoryTableTest, TheMainScreenDoesWhatTheStateAsksAndMovesTheStoryOn) {
  const StoryCase& c = GetParam();
  // A gateItems above 4 would read past the end of the set.
  if (const auto* gate = GateOf(c.start.first))
    for (int i = 0; i < c.gateItems; ++i) DataController::SetFlag(std::string((*gate)[static_cast<size_t>(i)]));
  MakeMoneyInfo stall(c.stallLevel);
  DataController::Save(std::string(GameConstants::kMakeMoneyInfoKey), stall);
  StartAt(c.start.first, c.start.second, c.money);

  switch (c.action) {
    case Action::Nothing:
      // Each thing the other actions look for has to be absent, so a row that expects nothing
      // fails on a stray window, button highlight or broom alike.
      EXPECT_TRUE(Open<DialogUI>().empty());
      EXPECT_TRUE(Open<PlotRewardUI>().empty());
      EXPECT_TRUE(Highlighted().empty());
      EXPECT_FALSE(MainNode("broomObj")->ActiveSelf());
      break;
    case Action::Dialog:
      // The line can belong to a later chapter than the start: from (6, 2) the story moves to
      // chapter 7 at once, so AnomaliesFound expects "c7d0".
      EXPECT_EQ(DialogLine(), c.detail);
      EXPECT_TRUE(Open<PlotRewardUI>().empty());
      break;
    case Action::Reward:
      EXPECT_NE(ChapterReward(), nullptr);
      EXPECT_TRUE(Open<DialogUI>().empty());
      break;
    case Action::Highlight:
      // Compares the whole list, so a second highlighted button fails the row as well as a wrong
      // one.
      EXPECT_EQ(Highlighted(), std::vector<std::string>{c.detail});
      EXPECT_TRUE(MainNode(c.detail)->ActiveInHierarchy()) << "a highlighted button is on screen";
      break;
    case Action::Brooms:
      EXPECT_TRUE(MainNode("broomObj")->ActiveSelf());
      EXPECT_EQ(Main()->rubbishCount, GameUI::RubbishPieces);
      break;
  }

  // Play the windows the run opened to their end, as a player would.
  const double moneyBefore = DataController::playerInfo.money;
  // Adds up the rewards as the windows name them, so the money check below does not depend on the
  // amounts in the settings.
  double paid = 0;
  // A finished dialog may open a reward, which the same round then takes; a round with nothing
  // open does nothing. The fixed count ends the loop even if windows kept reopening, and the pair
  // check would then report it. NewRoomDone ends at (8, 0), not (8, 1), so the next chapter's
  // dialog is not expected to play in these rounds.
  for (int round = 0; round < 4; ++round) {
    if (!Open<DialogUI>().empty()) FinishDialogs();
    if (PlotRewardUI* reward = ChapterReward()) {
      // Read before the reward is taken, since taking it closes the window.
      paid += reward->plot.reward;
      TakeChapterReward();
    }
  }
  // The pair in memory and the pair in the store are checked apart, because some steps are left
  // for a later save.
  EXPECT_EQ(Pair(), c.after);
  EXPECT_EQ(SavedPair(), c.savedAfter);
  // The action is part of the condition because RentNotYetSaved starts at (2, 5) too but pays
  // nothing. For RentPaid the sum is 10000 - 10000 + 300 = 300.
  const double spent = c.start == StatePair{2, 5} && c.action == Action::Dialog ? GameUI::RentMoney : 0;
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, moneyBefore - spent + paid);
}

// Windows finished: for a dialog, every line read; for a reward, taken as it is.
INSTANTIATE_TEST_SUITE_P(
    States, StoryTableTest,
    ::testing::Values(
        StoryCase{"OpeningDialog", {0, 0}, Action::Dialog, "c0d0", {1, 0}, {1, 0}},
        StoryCase{"Brooms", {1, 0}, Action::Brooms, "", {1, 0}, {1, 0}},
        StoryCase{"PancakeArrives", {2, 0}, Action::Dialog, "c2d0", {2, 1}, {2, 1}},
        StoryCase{"ToTheStall", {2, 1}, Action::Highlight, "makeMoneyButton", {2, 1}, {2, 1}},
        StoryCase{"StallStepsAreNotOurs", {2, 3}, Action::Nothing, "", {2, 3}, {2, 3}},
        StoryCase{"RentNotYetSaved", {2, 5}, Action::Nothing, "", {2, 5}, {2, 5}, 9999.99},
        StoryCase{"RentPaid", {2, 5}, Action::Dialog, "c2d4", {3, 0}, {3, 0}, 10000},
        StoryCase{"ToTheChapterList", {3, 0}, Action::Highlight, "plotButton", {3, 0}, {3, 0}},
        StoryCase{"LeavingHome", {3, 1}, Action::Nothing, "", {3, 1}, {3, 1}},
        StoryCase{"RivalAppears", {4, 0}, Action::Dialog, "c4d0", {4, 1}, {4, 1}},
        StoryCase{"ToTheChallenge", {4, 1}, Action::Highlight, "makeMoneyButton", {4, 1}, {4, 1}},
        StoryCase{"TricycleIsTheStallsStep", {5, 1}, Action::Nothing, "", {5, 1}, {5, 1}},
        StoryCase{"BackFromTheStall", {5, 5}, Action::Highlight, "plotButton", {6, 0}, {6, 0}},
        StoryCase{"ToTheAnomalies", {6, 0}, Action::Highlight, "plotButton", {6, 0}, {6, 0}},
        StoryCase{"AnomaliesRunning", {6, 1}, Action::Nothing, "", {6, 1}, {6, 1}},
        StoryCase{"AnomaliesFound", {6, 2}, Action::Dialog, "c7d0", {7, 1}, {7, 0}},
        StoryCase{"NewRoom", {7, 0}, Action::Dialog, "c7d0", {7, 1}, {7, 0}},
        StoryCase{"NewRoomThreeOfFour", {7, 1}, Action::Nothing, "", {7, 1}, {7, 1}, 1000, 3},
        StoryCase{"NewRoomDone", {7, 1}, Action::Reward, "", {8, 0}, {8, 0}, 1000, 4},
        StoryCase{"MovingOut", {8, 0}, Action::Dialog, "c8d0", {8, 1}, {8, 0}},
        StoryCase{"ToTheHouseShop", {8, 1}, Action::Highlight, "makeMoneyButton", {8, 1}, {8, 1}},
        StoryCase{"Date", {9, 0}, Action::Dialog, "c9d0", {9, 1}, {9, 0}},
        StoryCase{"ToTheDressUp", {9, 1}, Action::Highlight, "plotButton", {9, 1}, {9, 1}},
        StoryCase{"DressingUp", {9, 2}, Action::Nothing, "", {9, 2}, {9, 2}},
        StoryCase{"Dressed", {9, 3}, Action::Reward, "", {10, 0}, {10, 0}},
        StoryCase{"CosyRoom", {10, 0}, Action::Dialog, "c10d0", {10, 1}, {10, 0}},
        StoryCase{"CosyRoomNotYet", {10, 1}, Action::Nothing, "", {10, 1}, {10, 1}},
        StoryCase{"CosyRoomDone", {10, 1}, Action::Reward, "", {11, 0}, {11, 0}, 1000, 4},
        StoryCase{"Van", {11, 0}, Action::Dialog, "c11d0", {11, 1}, {11, 0}},
        StoryCase{"ToTheCarShop", {11, 1}, Action::Highlight, "makeMoneyButton", {11, 1}, {11, 1}},
        StoryCase{"GardenHouse", {12, 0}, Action::Dialog, "c12d0", {12, 1}, {12, 0}},
        StoryCase{"ToTheHouseShopAgain", {12, 1}, Action::Highlight, "makeMoneyButton", {12, 1}, {12, 1}},
        StoryCase{"Kitchen", {13, 0}, Action::Dialog, "c13d0", {13, 1}, {13, 0}},
        StoryCase{"ToTheWound", {13, 1}, Action::Highlight, "plotButton", {13, 1}, {13, 1}},
        StoryCase{"WoundTreated", {13, 3}, Action::Reward, "", {14, 0}, {14, 0}},
        StoryCase{"Chef", {14, 0}, Action::Dialog, "c14d0", {14, 1}, {14, 0}},
        StoryCase{"ChefIsTheStallsStep", {14, 1}, Action::Nothing, "", {14, 1}, {14, 1}},
        StoryCase{"FoodTruck", {15, 0}, Action::Nothing, "", {15, 0}, {15, 0}},
        StoryCase{"Pictures", {16, 0}, Action::Nothing, "", {16, 0}, {16, 0}},
        StoryCase{"DreamRoomNotYet", {17, 0}, Action::Nothing, "", {17, 0}, {17, 0}, 1000, 3},
        StoryCase{"DreamRoom", {17, 0}, Action::Reward, "", {18, 0}, {18, 0}, 1000, 4},
        StoryCase{"QueenAt499", {18, 0}, Action::Nothing, "", {18, 0}, {18, 0}, 1000, 0, 499},
        StoryCase{"QueenAt500", {18, 0}, Action::Reward, "", {19, 0}, {19, 0}, 1000, 0, 500},
        StoryCase{"Villa", {19, 0}, Action::Nothing, "", {19, 0}, {19, 0}},
        StoryCase{"TheEnd", {20, 0}, Action::Nothing, "", {20, 0}, {20, 0}}),
    [](const ::testing::TestParamInfo<StoryCase>& info) { return std::string(info.param.name); });

// The lock is tested twice, before a chapter that opens with a dialog and before one that opens
// with a reward, within a single running game.
TEST_F(StoryTest, ALevelBelowTheChaptersUnlockLevelStopsEveryStepUntilALevelUp) {
  GameSettings settings = StorySettings();
  settings.plotData[8].unlockLevel = 2;
  settings.plotData[18].unlockLevel = 2;
  GameSettings::SetActive(settings);
  // 600 is above the 500 that chapter 18 asks for, so only the level lock can hold its reward back
  // further down.
  DataController::Save(std::string(GameConstants::kMakeMoneyInfoKey), MakeMoneyInfo(600));
  StartAt(8, 0);
  EXPECT_TRUE(Open<DialogUI>().empty());

  DataController::playerInfo.exp = 100;  // the first level's need: level 2
  // Setting the experience alone runs nothing; this event is what makes the driver look at the
  // state again.
  DataController::LevelUp.Raise();
  EXPECT_EQ(DialogLine(), "c8d0");
  FinishDialogs();

  // The gate of chapter 18 is open, but the level lock comes first.
  DataController::playerInfo.exp = 0;
  // The pair is moved in memory without a restart. The experience went back to 0 just before, so
  // the player is at level 1 again and the lock of chapter 18 applies.
  DataController::playerInfo.currentPlot = 18;
  DataController::playerInfo.currentPlotStep = 0;
  DataController::LevelUp.Raise();
  EXPECT_TRUE(Open<PlotRewardUI>().empty());
  DataController::playerInfo.exp = 100;
  DataController::LevelUp.Raise();
  EXPECT_NE(ChapterReward(), nullptr);
}

// An automatic tap that raises the level during a race: the chapter's first dialog waits for the
// race to be over instead of covering it.
TEST_F(StoryTest, ALevelUpDuringARaceRunsTheStoryOnceTheRaceIsOver) {
  // The settings are a copy of the story's own, changed and made active before StartAt, so that
  // the first run of the driver already meets the lock.
  GameSettings settings = StorySettings();
  settings.plotData[8].unlockLevel = 2;
  GameSettings::SetActive(settings);
  StartAt(8, 0);
  ASSERT_TRUE(Open<DialogUI>().empty());
  // Set by hand in place of a real race; the driver only has to see the flag.
  DataController::isChallengeRunning = true;
  DataController::playerInfo.exp = 100;  // level 2
  DataController::LevelUp.Raise();
  DataController::LevelUp.Raise();
  // Lets a second of frames pass with the race still on, so a run that was merely put off by a
  // frame or two would show up here.
  Run(1);
  EXPECT_TRUE(Open<DialogUI>().empty()) << "no dialog over the race";
  DataController::isChallengeRunning = false;
  // No event is raised after the flag falls: the run put off during the race has to start by
  // itself within these frames.
  Run(0.1f);
  EXPECT_EQ(Open<DialogUI>().size(), 1u) << "one dialog, for the two level-ups";
  EXPECT_EQ(DialogLine(), "c8d0");
}

// Follows the order of the rent state: the dialog opens with the money untouched, its end takes
// 10000, the reward opens, and only taking that moves the pair to (3, 0).
TEST_F(StoryTest, TheRentIsTakenWhenItsDialogEndsBeforeTheChapterRewardOpens) {
  StartAt(2, 5, 10000);
  ASSERT_EQ(DialogLine(), "c2d4");
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 10000);
  FinishDialogs();
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 0);
  ASSERT_NE(ChapterReward(), nullptr);
  // The parentheses round the pair keep the preprocessor from taking the comma inside the braces
  // as one between macro arguments.
  EXPECT_EQ(Pair(), (std::pair{2, 5})) << "the chapter ends only with its reward";

  TakeChapterReward();
  EXPECT_EQ(Pair(), (std::pair{3, 0}));
  for (const char* button : {"makeMoneyButton", "plotButton", "missionButton", "settingButton"})
    EXPECT_TRUE(MainNode(button)->ActiveSelf()) << button;
  EXPECT_EQ(Highlighted(), std::vector<std::string>{"plotButton"}) << "the driver runs again at (3, 0)";
}

// The pair stays at (2, 5) until the reward is taken, so the store needs both the lowered money
// and the mark. With the money alone, a restart would ask for the rent a second time; with the
// mark alone, the player would keep the money.
TEST_F(StoryTest, TheRentTakenIsSavedAtOnceWithItsMark) {
  StartAt(2, 5, 10000);
  FinishDialogs();
  ASSERT_NE(ChapterReward(), nullptr);
  EXPECT_DOUBLE_EQ(Saved().money, 0) << "the rent is saved as taken while the reward shows";
  EXPECT_TRUE(DataController::GetFlag(std::string(GameConstants::kRentPaidKey)));
  EXPECT_EQ(SavedPair(), (std::pair{2, 5}));
}

TEST_F(StoryTest, AStartAfterTheRentWasTakenOffersOnlyTheChaptersReward) {
  // The game ended while the reward showed: the rent saved as taken, the pair still (2, 5).
  DataController::SetFlag(std::string(GameConstants::kRentPaidKey));
  // 10300 would still cover the rent, so a driver that ignored the mark would open the dialog
  // again, and the balance would end at 600 instead of 10600.
  StartAt(2, 5, 10300);
  EXPECT_TRUE(Open<DialogUI>().empty()) << "the rent is not asked for again";
  ASSERT_NE(ChapterReward(), nullptr);
  TakeChapterReward();
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 10300 + 300) << "the reward paid once, the rent not again";
  EXPECT_EQ(Pair(), (std::pair{3, 0}));
}

TEST_F(StoryTest, ASecondRunWhileTheRentDialogIsOpenTakesTheRentOnceAndPaysTheRewardOnce) {
  // Enough for two rents, so a second payment would show as 5000 instead of being hidden by a lack
  // of money.
  StartAt(2, 5, 25000);
  ASSERT_EQ(Open<DialogUI>().size(), 1u);
  DataController::LevelUp.Raise();  // a level-up, a return to the screen: the driver runs again
  // Runs the driver by a direct call as well, next to the run through the event.
  Main()->UpdatePlot();
  EXPECT_EQ(Open<DialogUI>().size(), 1u);

  FinishDialogs();
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 15000);
  ASSERT_EQ(Open<PlotRewardUI>().size(), 1u);
  // The 15000 left would still pay a rent and the pair is still (2, 5), so neither the money nor
  // the step keeps the dialog from coming back here.
  DataController::LevelUp.Raise();
  EXPECT_EQ(Open<PlotRewardUI>().size(), 1u);
  EXPECT_TRUE(Open<DialogUI>().empty()) << "the rent's dialog does not come back while its reward is open";

  TakeChapterReward();
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 15000 + 300);
  EXPECT_EQ(Pair(), (std::pair{3, 0}));
  EXPECT_TRUE(Open<PlotRewardUI>().empty());
}

TEST_F(StoryTest, ASecondRunWhileAChapterRewardIsOpenPaysItOnceAndAdvancesOnce) {
  for (std::string_view key : StoryIds::kGateChapter7) DataController::SetFlag(std::string(key));
  // Starting from no money makes the final balance the reward alone: 800 if paid once, 1600 if
  // paid twice.
  StartAt(7, 1, 0);
  ASSERT_EQ(Open<PlotRewardUI>().size(), 1u);
  DataController::LevelUp.Raise();
  DataController::LevelUp.Raise();
  EXPECT_EQ(Open<PlotRewardUI>().size(), 1u);
  TakeChapterReward();
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 800);
  // A second advance would skip chapter 8 and end at (9, 0).
  EXPECT_EQ(Pair(), (std::pair{8, 0}));
  EXPECT_TRUE(Open<PlotRewardUI>().empty());
}

// If both runs had left a step to do at the dialog's end, the pair would be (4, 2) and the
// highlight for (4, 1) would be missed.
TEST_F(StoryTest, ASecondRunWhileAChapterDialogIsOpenAdvancesTheStepOnce) {
  StartAt(4, 0);
  DataController::LevelUp.Raise();
  EXPECT_EQ(Open<DialogUI>().size(), 1u);
  FinishDialogs();
  EXPECT_EQ(Pair(), (std::pair{4, 1}));
  EXPECT_EQ(Highlighted(), std::vector<std::string>{"makeMoneyButton"});
}

TEST_F(StoryTest, BuyingTheLastItemOfTheGateAndClosingAWindowOpensTheChapterReward) {
  // Sets the first three items only, which leaves the gate one short at the start.
  for (size_t i = 0; i < 3; ++i) DataController::SetFlag(std::string(StoryIds::kGateChapter7[i]));
  StartAt(7, 1);
  EXPECT_TRUE(Open<PlotRewardUI>().empty());
  DataController::SetFlag(std::string(StoryIds::kGateChapter7[3]));
  DataController::LevelUp.Raise();  // what the room-upgrade window raises when it closes
  EXPECT_NE(ChapterReward(), nullptr);
}

TEST_F(StoryTest, AButtonAlreadyHighlightedIsNotHighlightedAgain) {
  // A stand-in for the money screen, whose own story step would highlight a button of its own.
  ASSERT_NE(Library().Define("windows/MakeMoneyUI", servicestest::kProbeTemplate), nullptr);
  // At (4, 1) the driver highlights the stall button, which gives the queue its one entry before
  // the further runs.
  StartAt(4, 1);
  ASSERT_EQ(controller->Highlight()->Queue().size(), 1u);
  DataController::LevelUp.Raise();
  Main()->UpdatePlot();
  // Each extra entry would have to be clicked away in turn, so the overlay would outlast the
  // player's first click.
  EXPECT_EQ(controller->Highlight()->Queue().size(), 1u);

  // One click on the button clears the overlay, as the player expects.
  engine::Node* button = MainNode("makeMoneyButton");
  ASSERT_TRUE(Pointer().Tap(button));
  Frame();
  EXPECT_TRUE(controller->Highlight()->Queue().empty());
  EXPECT_FALSE(controller->tutorialBG->ActiveSelf());
}

// Which mission tips a transition shows: each comes after the pair has changed, so it names the
// new chapter; step changes inside a chapter show one only where the story asks for it.
struct TipCase {
  // Filled by position like StoryCase: the money, the gate and the stall's level come last and may
  // be left out.
  const char* name;
  StatePair start;
  // A chapter may appear twice. From (6, 2) the move to (7, 0) shows the tip of chapter 7, and the
  // end of its dialog, which leads to (7, 1), shows it again: {7, 7}. An empty list means that no
  // tip may appear.
  std::vector<int> tips;  // chapters of the tips shown, in order, while the windows are finished
  double money = 1000;
  // True buys all four items of the start chapter's gate.
  bool gate = false;
  int stallLevel = 1;
};

void PrintTo(const TipCase& c, std::ostream* out) { *out << c.name; }

// Gathers the tips across the whole run of a row, since one may already be going away by the time
// the next window is finished.
class MissionTipTransitionTest : public StoryTest, public ::testing::WithParamInterface<TipCase> {
 protected:
  // Titles of the tips that appeared since the last look (each is marked once seen).
  void CollectTips() {
    for (engine::Node* child : TipRoot()->Children()) {
      auto* tip = child->GetComponent<MissionTipUI>();
      // Renaming a node is the mark that it has been counted, so a tip still on screen at the next
      // look is not added twice. A lookup by the tip's original name no longer finds it after
      // that.
      if (!tip || child->IsDestroying() || child->name == "seenTip") continue;
      child->name = "seenTip";
      shown.push_back(tip->title->text);
    }
  }
  // Kept in the order of appearance, with repeats, because the test compares it whole with the
  // expected list.
  std::vector<std::string> shown;
};

TEST_P(MissionTipTransitionTest, TipsNameTheChapterTheStoryHasJustReached) {
  const TipCase& c = GetParam();
  if (c.gate)
    if (const auto* gate = GateOf(c.start.first))
      for (std::string_view key : *gate) DataController::SetFlag(std::string(key));
  DataController::Save(std::string(GameConstants::kMakeMoneyInfoKey), MakeMoneyInfo(c.stallLevel));
  StartAt(c.start.first, c.start.second, c.money);
  // Looks once before any window is finished: at (5, 5) the story moves on during the start
  // itself.
  CollectTips();
  // Looks after each dialog and after each reward, not once at the end, because a tip that is
  // being destroyed is passed over.
  for (int round = 0; round < 4; ++round) {
    if (!Open<DialogUI>().empty()) FinishDialogs();
    CollectTips();
    if (ChapterReward()) TakeChapterReward();
    CollectTips();
  }
  std::vector<std::string> expected;
  // The titles are taken from the active settings, so the rows can name chapters by number and
  // survive a change of the names.
  for (int chapter : c.tips) expected.push_back(GameSettings::Active().plotData[static_cast<size_t>(chapter)].name);
  EXPECT_EQ(shown, expected);
}

// Only the dialogs that open chapters 7 and 10 show a tip for a step inside their chapter; those
// of chapters 2, 4, 8, 11 and 14 are listed with none.
INSTANTIATE_TEST_SUITE_P(
    Transitions, MissionTipTransitionTest,
    ::testing::Values(TipCase{"OpeningDialog", {0, 0}, {1}}, TipCase{"PancakeDialog", {2, 0}, {}},
                      TipCase{"RentPaid", {2, 5}, {3}, 10000}, TipCase{"RivalDialog", {4, 0}, {}},
                      TipCase{"BackFromTheStall", {5, 5}, {6}}, TipCase{"AnomaliesFound", {6, 2}, {7, 7}},
                      TipCase{"NewRoomDialog", {7, 0}, {7}}, TipCase{"NewRoomDone", {7, 1}, {8}, 1000, true},
                      TipCase{"MovingOutDialog", {8, 0}, {}}, TipCase{"Dressed", {9, 3}, {10}},
                      TipCase{"CosyRoomDialog", {10, 0}, {10}}, TipCase{"CosyRoomDone", {10, 1}, {11}, 1000, true},
                      TipCase{"VanDialog", {11, 0}, {}}, TipCase{"WoundTreated", {13, 3}, {14}},
                      TipCase{"ChefDialog", {14, 0}, {}}, TipCase{"DreamRoom", {17, 0}, {18}, 1000, true},
                      TipCase{"Queen", {18, 0}, {19}, 1000, false, 500}),
    [](const ::testing::TestParamInfo<TipCase>& info) { return std::string(info.param.name); });

// (5, 5) and (6, 2) move on to the next chapter at once; what that chapter does waits for its
// level.
struct ImmediateMoveCase {
  // A pair whose step is over as soon as the driver sees it.
  StatePair start;
  // The chapter reached, which also selects the checks below and names the test, so two rows may
  // not share it.
  int next;
};

class ImmediateMoveTest : public StoryTest, public ::testing::WithParamInterface<ImmediateMoveCase> {};

TEST_P(ImmediateMoveTest, TheNextChapterWaitsForItsLevel) {
  const ImmediateMoveCase& c = GetParam();
  GameSettings settings = StorySettings();
  // Only the chapter being entered is locked, so the move itself stays free and what is tested is
  // the wait after it.
  settings.plotData[static_cast<size_t>(c.next)].unlockLevel = 2;
  GameSettings::SetActive(settings);
  StartAt(c.start.first, c.start.second);
  // The move is saved even though the new chapter is still locked, so a restart would not repeat
  // it.
  EXPECT_EQ(SavedPair(), (std::pair{c.next, 0}));
  if (c.next == 6) {
    EXPECT_TRUE(MainNode("clickTip")->ActiveSelf()) << "the tap hint comes with chapter six";
  }
  EXPECT_TRUE(Highlighted().empty());
  EXPECT_TRUE(Open<DialogUI>().empty()) << "chapter " << c.next << " is not open at level 1";

  DataController::playerInfo.exp = 100;  // level 2
  DataController::LevelUp.Raise();
  // The two chapters open differently: chapter 6 points at the chapter list, chapter 7 plays its
  // dialog.
  if (c.next == 6)
    EXPECT_EQ(Highlighted(), std::vector<std::string>{"plotButton"});
  else
    EXPECT_EQ(DialogLine(), "c7d0");
}

INSTANTIATE_TEST_SUITE_P(Moves, ImmediateMoveTest,
                         ::testing::Values(ImmediateMoveCase{{5, 5}, 6}, ImmediateMoveCase{{6, 2}, 7}),
                         [](const auto& info) { return "ToChapter" + std::to_string(info.param.next); });

// Acts out a process that dies: the scene and the data in memory are thrown away while the
// fixture's store lives on, and a new scene starts from that store.
TEST_F(StoryTest, AGameClosedAfterAnUnsavedDialogStepPlaysTheDialogAgain) {
  StartAt(9, 0);
  FinishDialogs();
  ASSERT_EQ(Pair(), (std::pair{9, 1}));
  ASSERT_EQ(SavedPair(), (std::pair{9, 0})) << "the step after the dialog waits for the next save";

  // The process ends without a save; the next start reads the store as it was.
  scene.reset();
  // Drops the values held in memory; otherwise the new game could go on from (9, 1) and the test
  // would prove nothing about the store.
  DataController::ResetForTests();
  // The same store as before, still holding (9, 0). It and the clocks are set again after the
  // reset and before StartGame, which reads the saved state.
  DataController::SetStore(store.get());
  DataController::SetClock({[this] { return now; }, [this] { return today; }});
  scene = std::make_unique<engine::Scene>();
  scene->SetRealClock([this] { return realNow; });
  // StartGame instead of StartAt, because the pair has to come from the store and not from the
  // test.
  StartGame();
  EXPECT_EQ(Pair(), (std::pair{9, 0}));
  EXPECT_EQ(DialogLine(), "c9d0");
}

// A gate opens only with all four of its items: any one missing keeps it shut; and an open gate
// (or the stall's level) does nothing at a step it does not belong to.
struct ClosedGateCase {
  StatePair at;
  // With -1 no index matches in the loop below, so all four flags are set.
  int missing;  // index of the gate item not bought; -1: all bought
};

class ClosedGateTest : public StoryTest, public ::testing::WithParamInterface<ClosedGateCase> {};

TEST_P(ClosedGateTest, NoChapterRewardOpens) {
  const ClosedGateCase& c = GetParam();
  // Chapter 18 has no item set and skips this; its open gate is the stall level stored next.
  if (const auto* gate = GateOf(c.at.first))
    for (int i = 0; i < 4; ++i)
      if (i != c.missing) DataController::SetFlag(std::string((*gate)[static_cast<size_t>(i)]));
  // Stored for each row, although it matters to chapter 18 alone: 600 meets the 500 it needs, so
  // at (18, 1) only the step can keep the reward shut.
  DataController::Save(std::string(GameConstants::kMakeMoneyInfoKey), MakeMoneyInfo(600));
  StartAt(c.at.first, c.at.second);
  EXPECT_TRUE(Open<PlotRewardUI>().empty());
  EXPECT_TRUE(Open<DialogUI>().empty());
  EXPECT_EQ(Pair(), c.at);
}

// Twelve rows leave out each item of each of the three sets in turn at the step that tests the
// gate; the last four have the gate open but stand one step past it.
INSTANTIATE_TEST_SUITE_P(
    Gates, ClosedGateTest,
    ::testing::Values(ClosedGateCase{{7, 1}, 0}, ClosedGateCase{{7, 1}, 1}, ClosedGateCase{{7, 1}, 2},
                      ClosedGateCase{{7, 1}, 3}, ClosedGateCase{{10, 1}, 0}, ClosedGateCase{{10, 1}, 1},
                      ClosedGateCase{{10, 1}, 2}, ClosedGateCase{{10, 1}, 3}, ClosedGateCase{{17, 0}, 0},
                      ClosedGateCase{{17, 0}, 1}, ClosedGateCase{{17, 0}, 2}, ClosedGateCase{{17, 0}, 3},
                      ClosedGateCase{{7, 2}, -1}, ClosedGateCase{{10, 2}, -1}, ClosedGateCase{{17, 1}, -1},
                      ClosedGateCase{{18, 1}, -1}),
    [](const ::testing::TestParamInfo<ClosedGateCase>& info) {
      // Builds names such as Chapter7Step1Missing0 and Chapter18Step1AllBought. The -1 is spelled
      // out because GoogleTest takes only letters, digits and underscores in a name, and each name
      // has to be unique.
      const ClosedGateCase& c = info.param;
      return "Chapter" + std::to_string(c.at.first) + "Step" + std::to_string(c.at.second) +
             (c.missing < 0 ? std::string("AllBought") : "Missing" + std::to_string(c.missing));
    });

class OutsideTheTableTest : public StoryTest, public ::testing::WithParamInterface<int> {};

// The driver is run twice, at the start and by the event, since a chapter number that indexes the
// table has to be checked on each run.
TEST_P(OutsideTheTableTest, AChapterOutsideTheTableIsLoggedAndLeavesEverythingAsItIs) {
  StartAt(GetParam(), 0);
  EXPECT_TRUE(Logged("is not in the chapter table"));
  EXPECT_TRUE(Open<DialogUI>().empty());
  EXPECT_TRUE(Open<PlotRewardUI>().empty());
  EXPECT_EQ(Pair(), (std::pair{GetParam(), 0}));
  DataController::LevelUp.Raise();
  EXPECT_EQ(Pair(), (std::pair{GetParam(), 0}));
}

// Past the end of the table; a chapter below zero never gets this far, the save's reader refuses
// it (RecordsTest).
INSTANTIATE_TEST_SUITE_P(Chapters, OutsideTheTableTest, ::testing::Values(21, 99));

TEST_F(StoryTest, AChapterWithoutTheDialogItsStepPlaysStopsWithAnError) {
  GameSettings settings = StorySettings();
  // Leaves dialogs 0 to 3, so the index 4 is the first one missing.
  settings.plotData[2].dialogs.resize(4);  // dialog 4 is the rent's
  GameSettings::SetActive(settings);
  // More than the rent, so the driver gets as far as asking for the dialog. The money has to stay
  // at 20000, because the rent is taken only when that dialog ends.
  StartAt(2, 5, 20000);
  EXPECT_TRUE(Logged("has no dialog 4"));
  EXPECT_TRUE(Open<DialogUI>().empty());
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 20000);
  EXPECT_EQ(Pair(), (std::pair{2, 5}));
}

// No record is written first, so this also covers the values a new player begins with. The rubbish
// is there from the start, but the broom waits for the dialog's end.
TEST_F(StoryTest, FromAFreshSaveTheOpeningDialogLeadsToTheBroomsAndTheMissionTip) {
  StartGame();
  EXPECT_EQ(DialogLine(), "c0d0");
  EXPECT_TRUE(MainNode("rubbish1")->ActiveSelf());
  EXPECT_FALSE(MainNode("broomObj")->ActiveSelf());
  FinishDialogs();
  // Unlike the step after chapter 9's first dialog, this one is in the store as soon as the dialog
  // ends.
  EXPECT_EQ(SavedPair(), (std::pair{1, 0}));
  EXPECT_TRUE(MainNode("broomObj")->ActiveSelf());
  EXPECT_NE(TipRoot()->Find("MissionTipUI"), nullptr);
}

}  // namespace
}  // namespace storytest
