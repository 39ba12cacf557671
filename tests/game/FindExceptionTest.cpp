// The find-the-anomaly game of chapter 6 over the shipped window: the story gate, the spots and
// the cover, the slots filling in the order anomalies are found, the countdown, the videos for
// time and a hint (and the countdown going on when a video brings nothing), and the result
// window's win, loss, rewards and leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoryTestSupport.h"
#include "UI/FindExceptionImage.h"
#include "UI/FindExceptionItem.h"
#include "UI/Popup/FindExceptionUI.h"
#include "UI/Popup/FindExecptionResultUI.h"
#include "UI/Popup/PlotListUI.h"
#include "engine/platform/AdvertSdk.h"
#include "engine/ui/Image.h"

namespace storytest {
namespace {

using engine::Node;

// Each anomaly's text is "a" plus its number, so a slot label or a toast tells which anomaly was
// meant. The countdown text is the bare argument, which lets TimerValue parse the label as a whole
// number.
const char* kFindTexts = R"({
  "findexception.countdown": "{0}", "findexception.tip": "look for {0}", "findexception.reward": "+{0}",
  "findexception.anomaly.1": "a1", "findexception.anomaly.2": "a2", "findexception.anomaly.3": "a3",
  "findexception.anomaly.4": "a4", "findexception.anomaly.5": "a5", "findexception.anomaly.6": "a6",
  "findexception.anomaly.7": "a7", "findexception.anomaly.8": "a8", "findexception.anomaly.9": "a9",
  "findexception.anomaly.10": "a10", "findexception.anomaly.11": "a11", "findexception.anomaly.12": "a12"
})";

// Chapter 6's reward in the story settings.
constexpr double kReward = 700;

// Plays the game through pointer taps and reads the outcome from the open windows and the save.
// Helpers that assert return void, because gtest's fatal assertions need that, so what they find
// goes into the list and game members instead.
class FindExceptionTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    Texts::LoadFiles({{"test.json", servicestest::kTestTexts}, {"story.json", kStoryTexts}, {"find.json", kFindTexts}});
  }

  // From the chapter list's go button; the countdown starts with the window.
  void OpenGame(int chapter, int step) {
    // The position has to be set before the windows open, since opening the game at step 0 of
    // chapter 6 already moves the saved step.
    StartAt(chapter, step);
    Run(1.0f);  // the advert service starts and loads its video
    // The main screen's chapter button, then the list's go button (both pointed out at step 0).
    ASSERT_TRUE(Pointer().Tap(MainNode("plotButton")));
    Frame();
    auto lists = Open<PlotListUI>();
    ASSERT_EQ(lists.size(), 1u);
    list = lists.front();
    Run(0.5f);
    ASSERT_TRUE(Pointer().Tap(list->goPlotBtn));
    Frame();
    OpenedGame();
    // Leaves the countdown half a second into its first second, so later checks fall between ticks
    // and not on them. The label still reads 120 here; a further second makes it 119.
    Run(0.5f);
  }
  // Also called on its own after a second attempt is started from the list, because the game
  // pointer of the first attempt refers to a window that has closed.
  void OpenedGame() {
    auto games = Open<FindExceptionUI>();
    ASSERT_EQ(games.size(), 1u) << Errors();
    game = games.front();
  }
  // Finds a spot by name even while it is inactive, as spot 6 is behind the curtain; callers check
  // ActiveInHierarchy for themselves.
  Node* Spot(int n) const { return game->node().FindDescendant("spot" + std::to_string(n)); }
  void Tap(Node* node) {
    // When the tap fails, the message names the node that a raycast at the target's centre hits,
    // which shows what covers it.
    ASSERT_TRUE(Pointer().Tap(node)) << node->Path() << " under " << (Pointer().Raycast(node->WorldRect().Center()) ? Pointer().Raycast(node->WorldRect().Center())->Path() : "nothing");
    Frame();
  }
  void Find(int n) {
    // Spot 6 can't take a tap until the curtain is gone. The curtain is tapped only while the spot
    // is still hidden, so finding 6 after the curtain was opened by hand works too.
    if (n == 6 && !Spot(6)->ActiveInHierarchy()) Tap(game->node().FindDescendant("curtain"));
    Tap(Spot(n));
  }
  void FindAll(const std::vector<int>& numbers) {
    for (int n : numbers) Find(n);
  }
  // Lists the anomalies 1 to 12 in ascending order without the given one. A number outside that
  // range skips nothing, so AllBut(0) gives all twelve, while AllBut(9) leaves exactly one to
  // find.
  static std::vector<int> AllBut(int skipped) {
    std::vector<int> out;
    for (int n = 1; n <= 12; ++n)
      if (n != skipped) out.push_back(n);
    return out;
  }
  // Slots count from 1 by their place in the row, not by anomaly: if 5 is found first, it is
  // Slot(1) that holds it.
  FindExceptionItem* Slot(int i) const {
    return game->node().FindDescendant("slot" + std::to_string(i))->GetComponent<FindExceptionItem>();
  }
  std::string Timer() const { return game->timerText->text; }
  int TimerValue() const { return std::stoi(Timer()); }
  // Gives null both when no result is open and when more than one is, so a non-null check also
  // proves that the game ended just once.
  FindExecptionResultUI* Result() const {
    auto results = Open<FindExecptionResultUI>();
    return results.size() == 1 ? results.front() : nullptr;
  }
  std::vector<std::string> Toasts() const {
    std::vector<std::string> texts;
    // Toasts are direct children of the popup root. Those already being destroyed are left out,
    // and the rest come in child order.
    for (Node* child : PopupRoot()->Children())
      if (child->name == "Toast" && !child->IsDestroying())
        texts.push_back(child->GetComponentInChildren<engine::Text>()->text);
    return texts;
  }
  // Looks only inside the game window; the buttons of the result window are searched from that
  // window's own node.
  Node* Button(const std::string& name) const { return game->node().FindDescendant(name); }
  // Closes the reward window the result opened, as the player does.
  void CloseRewardWindow() {
    ASSERT_EQ(Open<RewardUI>().size(), 1u);
    Run(0.6f);
    TapAnywhere();
    // Gives the closing time to finish, because callers check right afterwards which windows are
    // left and where the story stands.
    Run(0.6f);
  }

  // Both pointers are borrowed from the scene and hold only while their window is open. The list
  // outlives a lost or abandoned game, so it can be tapped again for the next attempt.
  PlotListUI* list = nullptr;
  FindExceptionUI* game = nullptr;
};

// Pairs are chapter and step: the position before the game opens, and the one expected in the save
// once it is open.
struct GateCase {
  const char* name;
  std::pair<int, int> at, after;
};

class FindExceptionGateTest : public FindExceptionTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(FindExceptionGateTest, OpeningAtChapterSixStepZeroSavesStepOneAtOnce) {
  OpenGame(GetParam().at.first, GetParam().at.second);
  EXPECT_EQ(SavedPair(), GetParam().after);
  EXPECT_EQ(Timer(), "120");
  EXPECT_EQ(game->remainingAnomalies.size(), 12u);
}

// Only step 0 is moved on. Step 1 stays for a later attempt, and step 3 shows that opening doesn't
// pull the story back to step 1.
INSTANTIATE_TEST_SUITE_P(Positions, FindExceptionGateTest,
                         ::testing::Values(GateCase{"FirstAttempt", {6, 0}, {6, 1}}, GateCase{"LaterAttempt", {6, 1}, {6, 1}},
                                           GateCase{"OddStep", {6, 3}, {6, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FindExceptionTest, AnAnomalyShowsItsMarkAndFillsTheNextSlotInTheOrderFound) {
  OpenGame(6, 0);
  auto* mark = Spot(5)->GetComponent<engine::Image>();
  // The mark is hidden by zero alpha and not by an inactive node, so the spot can still be tapped.
  EXPECT_EQ(mark->color.a, 0) << "unmarked until found";
  Find(5);
  EXPECT_EQ(mark->color, (engine::Color{1, 1, 1, 1}));
  Find(2);
  EXPECT_TRUE(Slot(1)->Filled());
  EXPECT_EQ(Slot(1)->tipText->text, "a5");
  EXPECT_EQ(Slot(1)->icon->sprite, "findexception/icon_5");
  EXPECT_EQ(Slot(2)->tipText->text, "a2");
  EXPECT_EQ(Slot(2)->icon->sprite, "findexception/icon_2");
  EXPECT_FALSE(Slot(3)->Filled());
  EXPECT_EQ(EffectCount("clean"), 2);
  // The found numbers 5 and 2 are gone and the rest keep their ascending order, which is what lets
  // the hint take the lowest one from the front.
  EXPECT_EQ(game->remainingAnomalies, (std::vector<int>{1, 3, 4, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(FindExceptionTest, TheSameAnomalyTwiceFillsOneSlotAndSoundsOnce) {
  OpenGame(6, 0);
  Find(3);
  // The second tap must still land, since Tap asserts it; what is checked is that the repeat has
  // no effect.
  Find(3);
  EXPECT_EQ(EffectCount("clean"), 1);
  EXPECT_TRUE(Slot(1)->Filled());
  EXPECT_FALSE(Slot(2)->Filled());
}

TEST_F(FindExceptionTest, TheCurtainRevealsTheWindowBehindItAndFillsNoSlot) {
  OpenGame(6, 0);
  Node* curtain = game->node().FindDescendant("curtain");
  ASSERT_TRUE(curtain->GetComponent<FindExceptionImage>()->isClickHide);
  EXPECT_FALSE(Spot(6)->ActiveInHierarchy());
  // The curtain is tapped directly instead of through Find(6), so that the state between
  // uncovering the spot and finding it can be checked.
  Tap(curtain);
  EXPECT_FALSE(curtain->ActiveSelf());
  EXPECT_TRUE(Spot(6)->ActiveInHierarchy());
  EXPECT_FALSE(Slot(1)->Filled());
  EXPECT_EQ(EffectCount("clean"), 0);
  Tap(Spot(6));
  EXPECT_EQ(Slot(1)->tipText->text, "a6");
}

TEST_F(FindExceptionTest, AnEventForANumberThatIsNoAnomalyChangesNothing) {
  OpenGame(6, 0);
  // Raises the event directly, as no spot carries these numbers. 0 and 13 lie just outside the
  // valid range of 1 to 12.
  for (int n : {0, 13, -1}) DataController::ExceptionFound.Raise(n);
  EXPECT_FALSE(Slot(1)->Filled());
  EXPECT_EQ(game->remainingAnomalies.size(), 12u);
}

TEST_F(FindExceptionTest, TheCountdownShowsZeroForASecondThenTheGameIsLost) {
  OpenGame(6, 0);
  EXPECT_EQ(Timer(), "120");
  Run(1.0f);
  EXPECT_EQ(Timer(), "119");
  // With the half second from OpenGame, 120.5 seconds have now passed: the label has reached 0,
  // but the loss comes only with the tick after it, at 121.
  Run(119.0f);
  EXPECT_EQ(Timer(), "0");
  EXPECT_EQ(Result(), nullptr);
  Run(1.0f);
  ASSERT_NE(Result(), nullptr);
  EXPECT_TRUE(Result()->loseObj->ActiveSelf());
  EXPECT_FALSE(Result()->winObj->ActiveSelf());
  EXPECT_EQ(Timer(), "0");
  EXPECT_FALSE(game->IsClosing()) << "the game stays under its result";
  // Further ticks after the end must not open a second result.
  Run(5.0f);
  EXPECT_EQ(Open<FindExecptionResultUI>().size(), 1u) << "lost once";
}

TEST_F(FindExceptionTest, TheTwelfthFoundWhileTheLabelShowsZeroStillWinsAndNothingEndsItAgain) {
  OpenGame(6, 0);
  FindAll(AllBut(9));
  // Goes frame by frame to stop as soon as the label turns 0, which leaves nearly the whole last
  // second for the final tap. The limit of 8320 frames ends the loop should the label never get
  // there.
  for (int frame = 0; frame < 130 * 64 && Timer() != "0"; ++frame) Frame();
  ASSERT_EQ(Timer(), "0");
  EXPECT_EQ(Result(), nullptr);
  Find(9);
  ASSERT_NE(Result(), nullptr);
  EXPECT_TRUE(Result()->winObj->ActiveSelf());
  EXPECT_EQ(Result()->rewardText->text, "+700");
  // Runs well past the tick that would have lost the game, to show that a win stops it from
  // counting.
  Run(10.0f);
  EXPECT_EQ(Open<FindExecptionResultUI>().size(), 1u);
  EXPECT_TRUE(Result()->winObj->ActiveSelf());
  EXPECT_EQ(Timer(), "0");
}

TEST_F(FindExceptionTest, TheTimeVideoStopsTheCountdownWhileItPlaysThenAddsTwoMinutes) {
  OpenGame(6, 0);
  Tap(Button("addTimeButton"));
  Run(3.0f);
  EXPECT_EQ(Timer(), "120") << "standing while the video plays";
  Run(4.0f);
  // 120 left plus 120 added, less the one second that ran after the video. The second video
  // follows the same sum: 239 + 120 - 1 = 358.
  EXPECT_EQ(Timer(), "239");
  Tap(Button("addTimeButton"));
  Run(7.0f);
  EXPECT_EQ(Timer(), "358") << "no limit on repeats";
}

TEST_F(FindExceptionTest, TheHintNamesTheLowestAnomalyStillMissingWithoutMarkingIt) {
  OpenGame(6, 0);
  // Finding 2 first shows that the hint goes by the lowest number still missing, not by the last
  // one found.
  Find(2);
  Tap(Button("tipButton"));
  Run(7.0f);
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"look for a1"}));
  EXPECT_EQ(Spot(1)->GetComponent<engine::Image>()->color.a, 0);
  EXPECT_EQ(game->remainingAnomalies.front(), 1);
  const int running = TimerValue();
  Run(2.0f);
  EXPECT_EQ(TimerValue(), running - 2) << "the countdown goes on";

  Find(1);
  Run(5.0f);
  Tap(Button("tipButton"));
  Run(7.0f);
  // With 1 and 2 found, 3 is now the lowest. The last toast is read, so an earlier one still on
  // screen would not matter.
  EXPECT_EQ(Toasts().back(), "look for a3");
}

// One way for a video to end without a reward, tried on one of the two video buttons. A 4 second
// video is too short for its reward to count, while 6 seconds is long enough.
struct FailedVideoCase {
  const char* name;
  const char* button;
  bool failPlayback;
  float videoSeconds;
  bool closedByThePlayer;
};

class FailedVideoTest : public FindExceptionTest, public ::testing::WithParamInterface<FailedVideoCase> {};

TEST_P(FailedVideoTest, AVideoThatBringsNothingLetsTheCountdownGoOn) {
  services.simulatedVideo.failPlayback = GetParam().failPlayback;
  services.simulatedVideo.videoSeconds = GetParam().videoSeconds;
  // The settings must be active before OpenGame, because the advert service starts and loads its
  // video in there.
  ServicesSettings::SetActive(services);
  OpenGame(6, 0);
  Tap(Button(GetParam().button));
  if (GetParam().closedByThePlayer) {
    Run(1.0f);
    Node* panel = scene->Find(engine::AdvertSdk::PanelName);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Pointer().Tap(panel->Find(engine::AdvertSdk::CloseName)));
  }
  // At most about eleven seconds can have been counted by the end, so the label stays above 100. A
  // countdown still standing would read about 120, and added time would take it well over 200.
  Run(10.0f);
  EXPECT_FALSE(game->timerPaused);
  EXPECT_LT(TimerValue(), 116) << "counting again";
  EXPECT_GT(TimerValue(), 100) << "no time was added";
  EXPECT_TRUE(Toasts().empty()) << "no hint was given";
}

// Each of the three failures is tried on both buttons, since time and hint each have to resume the
// countdown.
INSTANTIATE_TEST_SUITE_P(
    Videos, FailedVideoTest,
    ::testing::Values(FailedVideoCase{"TimePlaybackFails", "addTimeButton", true, 6, false},
                      FailedVideoCase{"TimeRewardTooSoon", "addTimeButton", false, 4, false},
                      FailedVideoCase{"TimeVideoClosed", "addTimeButton", false, 6, true},
                      FailedVideoCase{"HintPlaybackFails", "tipButton", true, 6, false},
                      FailedVideoCase{"HintRewardTooSoon", "tipButton", false, 4, false},
                      FailedVideoCase{"HintVideoClosed", "tipButton", false, 6, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FindExceptionTest, WinningAtStepOneAndTakingTheRewardMovesTheStoryOnAndClosesAllThree) {
  OpenGame(6, 0);
  const double money = DataController::playerInfo.money;
  FindAll(AllBut(0));
  ASSERT_NE(Result(), nullptr);
  Tap(Result()->node().FindDescendant("getButton"));
  EXPECT_EQ(DataController::playerInfo.money, money + kReward);
  EXPECT_EQ(Saved().money, money + kReward) << "paid and saved";
  ASSERT_EQ(Open<RewardUI>().size(), 1u);
  EXPECT_EQ(Open<RewardUI>().front()->rewardText->text, DataController::FormatMoney(kReward));
  // Checked while the reward window is still open: the step is saved with the payment and doesn't
  // wait for the player to close that window.
  EXPECT_EQ(SavedPair(), (std::pair{6, 2})) << "the reward and the story step it uses up are saved together";
  EXPECT_EQ(Open<FindExceptionUI>().size(), 1u) << "the game stays under the reward window";
  CloseRewardWindow();
  EXPECT_TRUE(Open<FindExceptionUI>().empty());
  EXPECT_TRUE(Open<FindExecptionResultUI>().empty());
  EXPECT_TRUE(Open<PlotListUI>().empty());
  // Step 2 is saved; the main screen's driver then goes straight on to chapter 7.
  EXPECT_EQ(SavedPair(), (std::pair{7, 0}));
  EXPECT_EQ(DialogLine(), "c7d0");
}

TEST_F(FindExceptionTest, WinningWithTheStoryElsewherePaysButLeavesTheStoryAndTheList) {
  // Step 3 is a position that neither opening nor winning the game may change.
  OpenGame(6, 3);
  FindAll(AllBut(0));
  Tap(Result()->node().FindDescendant("getButton"));
  // Also proves that a reward window opened, as the helper asserts that there is exactly one.
  CloseRewardWindow();
  EXPECT_EQ(Pair(), (std::pair{6, 3}));
  EXPECT_TRUE(Open<FindExceptionUI>().empty());
  EXPECT_EQ(Open<PlotListUI>().size(), 1u);
}

// The draw decides the multiplier: below 5000 it is 5, which pays 3500 on a reward of 700, and
// from 5000 up it is 7, which pays 4900.
struct VideoRewardCase {
  const char* name;
  int draw;
  int multiplier;
};

class FindVideoRewardTest : public FindExceptionTest, public ::testing::WithParamInterface<VideoRewardCase> {};

TEST_P(FindVideoRewardTest, TheVideoPaysFiveOrSevenTimesAndTheRewardWindowShowsWhatWasPaid) {
  OpenGame(6, 1);
  const double money = DataController::playerInfo.money;
  FindAll(AllBut(0));
  FindExecptionResultUI* result = Result();
  ASSERT_NE(result, nullptr);
  const int draw = GetParam().draw;
  // The fixed draw has to be in place before the video is started. It is captured by value, so the
  // window's function doesn't depend on this test's local variable.
  result->drawMultiplier = [draw] { return draw; };
  Tap(result->node().FindDescendant("videoButton"));
  Run(7.0f);
  const double paid = kReward * GetParam().multiplier;
  EXPECT_EQ(DataController::playerInfo.money, money + paid);
  EXPECT_EQ(Saved().money, money + paid);
  ASSERT_EQ(Open<RewardUI>().size(), 1u);
  EXPECT_EQ(Open<RewardUI>().front()->rewardText->text, DataController::FormatMoney(paid));
  // A late plain reward after the video pays nothing more.
  result->GetNormalReward();
  EXPECT_EQ(DataController::playerInfo.money, money + paid);
  CloseRewardWindow();
  // The video reward moves the story on just as the plain one does.
  EXPECT_EQ(SavedPair(), (std::pair{7, 0}));
}

INSTANTIATE_TEST_SUITE_P(Draws, FindVideoRewardTest,
                         ::testing::Values(VideoRewardCase{"Low", 0, 5}, VideoRewardCase{"JustLow", 4999, 5},
                                           VideoRewardCase{"JustHigh", 5000, 7}, VideoRewardCase{"High", 9999, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FindExceptionTest, AFailedResultVideoGrantsNothingAndThePlainRewardStillPays) {
  services.simulatedVideo.failPlayback = true;
  ServicesSettings::SetActive(services);
  OpenGame(6, 1);
  const double money = DataController::playerInfo.money;
  FindAll(AllBut(0));
  Tap(Result()->node().FindDescendant("videoButton"));
  Run(8.0f);
  EXPECT_EQ(DataController::playerInfo.money, money);
  EXPECT_TRUE(Open<RewardUI>().empty());
  // A failed video must not use up the result, so the plain button is still able to pay the single
  // 700.
  Tap(Result()->node().FindDescendant("getButton"));
  EXPECT_EQ(DataController::playerInfo.money, money + kReward);
}

TEST_F(FindExceptionTest, LosingClosesTheGameAndItsResultOnlyAndTheNextAttemptStartsAfresh) {
  OpenGame(6, 0);
  FindAll({1, 2, 3});
  // Passes the loss at 121 seconds; the three anomalies already found neither stop nor stretch the
  // countdown.
  Run(122.0f);
  ASSERT_NE(Result(), nullptr);
  EXPECT_EQ(Result()->reward, 0);
  const double money = DataController::playerInfo.money;
  Tap(Result()->node().FindDescendant("leaveButton"));
  Run(1.0f);
  EXPECT_TRUE(Open<FindExceptionUI>().empty());
  EXPECT_TRUE(Open<FindExecptionResultUI>().empty());
  ASSERT_EQ(Open<PlotListUI>().size(), 1u);
  // A loss leaves the step that the opening saved, so the next attempt starts from step 1.
  EXPECT_EQ(SavedPair(), (std::pair{6, 1}));
  EXPECT_EQ(DataController::playerInfo.money, money);

  ASSERT_TRUE(Pointer().Tap(list->goPlotBtn));
  Frame();
  OpenedGame();
  EXPECT_EQ(Timer(), "120");
  EXPECT_EQ(game->remainingAnomalies.size(), 12u);
  EXPECT_FALSE(Slot(1)->Filled());
  // Anomaly 1 was found in the lost attempt, so a hidden mark here shows that the new window
  // carries nothing over.
  EXPECT_EQ(Spot(1)->GetComponent<engine::Image>()->color.a, 0);
}

TEST_F(FindExceptionTest, TheCloseButtonLeavesWithoutAResultAndTheListStartsANewAttempt) {
  OpenGame(6, 0);
  FindAll({1, 2});
  const double money = DataController::playerInfo.money;
  Tap(Button("closeButton"));
  EXPECT_TRUE(game->IsClosing());
  // The countdown stops as soon as closing begins, so it can't run out and open a loss while the
  // window is still going away.
  EXPECT_TRUE(game->timerPaused);
  Run(130.0f);  // long past the countdown's end
  EXPECT_TRUE(Open<FindExceptionUI>().empty());
  EXPECT_TRUE(Open<FindExecptionResultUI>().empty()) << "no result, not even a loss";
  ASSERT_EQ(Open<PlotListUI>().size(), 1u) << "the chapter list stays open";
  EXPECT_EQ(SavedPair(), (std::pair{6, 1})) << "only the opening's step";
  EXPECT_EQ(DataController::playerInfo.money, money);

  ASSERT_TRUE(Pointer().Tap(list->goPlotBtn));
  Frame();
  OpenedGame();
  EXPECT_EQ(Timer(), "120");
  EXPECT_EQ(game->remainingAnomalies.size(), 12u);
}

}  // namespace
}  // namespace storytest
