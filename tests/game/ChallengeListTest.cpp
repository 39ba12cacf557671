// The challenge list (rows in table order, won in order, locks that cannot be pressed, rows that
// follow a win at once, ShopClosed on closing) and the challenge result (a first win paid plainly
// or multiplied by a video, a win again, a loss, and the chapter 4 steps they move).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChallengeTestSupport.h"

namespace challengetest {
namespace {

using engine::Node;

// Drives the challenge list and the result window through the main scene, mostly with real taps,
// and checks the money, the challenge index and the story pair both in memory and in the save. A
// test first writes a save with StartWith, then opens the list or starts a race, and plays it
// until a result window opens. WinRace and LoseRace return that window once its tap shield has run
// out, so the next tap on a button counts. Some tests call the window's handlers directly instead,
// to show that the handlers themselves refuse what the buttons would not offer. The parameterised
// suites below build on this fixture and vary the save, the multiplier draw or the story pair.
class ChallengeListTest : public ChallengeTest {
 protected:
  // Plays race `index` to a win with taps on the griddle; returns its result window.
  ChallengeResultUI* WinRace(int index) { return PlayToWin(StartRace(index)); }
  // Taps the started race's griddle until its result opens.
  ChallengeResultUI* PlayToWin(ChallengeUI* race) {
    // A race that failed to open has already been reported by OpenRace, so null is passed on for
    // the caller's ASSERT_NE to stop the test.
    if (!race) return nullptr;
    // The limit keeps a race that never ends from hanging the test. At 10 a tap the longest target
    // here, 5000, needs 500 taps, well inside 1000.
    for (int i = 0; i < 1000 && !Result(); ++i) TapPad(race);
    // Without this wait the caller's first tap on a result button would fall within the shield and
    // do nothing.
    Run(ChallengeResultUI::TapShieldSeconds + 0.1f);
    return Result();
  }
  // Loses by not tapping at all: the frames simply run until the rival reaches the target. Rival
  // one needs four steps of 0.5 s, which is 128 frames of 1/64 s, so the limit of 10000 leaves
  // ample room.
  ChallengeResultUI* LoseRace(int index) {
    ChallengeUI* race = StartRace(index);
    if (!race) return nullptr;
    for (int i = 0; i < 10000 && !Result(); ++i) Frame();
    Run(ChallengeResultUI::TapShieldSeconds + 0.1f);
    return Result();
  }
  // The path starts below the window's own node and names the panel as well, because winAgain and
  // loseObj both have a child called leaveButton.
  static Node* Button(Popup* window, const char* path) { return window->node().Find(path); }
  // The waits on both sides of the tap give the reward window time to open before it is tapped and
  // to go away before the test looks at what lies beneath.
  void CloseRewardWindow() {
    Run(0.6f);
    TapAnywhere();
    Run(0.6f);
  }
};

// One saved challengeIndex and what the three rows should then show. Both vectors are indexed by
// row, so they need three entries each.
struct RowsCase {
  int challengeIndex;
  std::vector<bool> locked;
  std::vector<std::string> captions;
};

class ChallengeRowsTest : public ChallengeListTest, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(ChallengeRowsTest, RowsFollowTheTableAndAreWonInOrder) {
  // Chapter 20 keeps the chapter 4 story steps out of the tests that are not about them. The save
  // has to be written before the list opens, as the rows are drawn from it.
  StartWith(20, 0, GetParam().challengeIndex);
  ChallengeListUI* list = OpenList();
  ASSERT_NE(list, nullptr) << Errors();
  auto rows = Rows(list);
  // The loop below indexes the case's vectors by row, so a wrong count has to stop the test here.
  ASSERT_EQ(rows.size(), 3u);
  for (size_t i = 0; i < rows.size(); ++i) {
    const ChallengeData& row = Row(static_cast<int>(i));
    EXPECT_EQ(rows[i]->nameTxt->text, row.name);
    EXPECT_EQ(rows[i]->icon->sprite, "challenge/" + row.id);
    EXPECT_EQ(rows[i]->capacityText->text, "step " + DataController::FormatMoney(row.capacity));
    // A row is locked when its index is above challengeIndex and beaten when it is below. With
    // index 1, row 0 reads "beaten", row 1 is open and still reads "race", and row 2 is locked.
    EXPECT_EQ(rows[i]->lockImage->ActiveSelf(), GetParam().locked[i]) << "row " << i;
    EXPECT_EQ(rows[i]->challengeBtnText->text, GetParam().captions[i]) << "row " << i;
  }
}

// Index 2 is not listed. Index 3 is one past the last row, the state once the whole table is won,
// where no row is left to unlock.
INSTANTIATE_TEST_SUITE_P(
    Reached, ChallengeRowsTest,
    ::testing::Values(RowsCase{0, {false, true, true}, {"race", "race", "race"}},
                      RowsCase{1, {false, false, true}, {"beaten", "race", "race"}},
                      RowsCase{3, {false, false, false}, {"beaten", "beaten", "beaten"}}));

TEST_F(ChallengeListTest, ALockedRowCannotBePressed) {
  StartWith(20, 0, 0);
  ChallengeListUI* list = OpenList();
  Run(0.5f);
  auto rows = Rows(list);
  // The tap's return value is not checked, since a button that is not interactable may refuse it;
  // what counts is that no race opens.
  Pointer().Tap(rows[1]->challengeBtn);
  Frame();
  rows[2]->OnChallengeClick();  // even when its handler is called some other way
  Run(0.5f);
  EXPECT_TRUE(Open<ChallengeUI>().empty());
  EXPECT_FALSE(rows[1]->challengeBtn->GetComponent<engine::Button>()->interactable);

  // The same tap on the open row does open a race, which shows that the empty result above comes
  // from the lock and not from a tap that missed.
  ASSERT_TRUE(Pointer().Tap(rows[0]->challengeBtn));
  Frame();
  auto races = Open<ChallengeUI>();
  ASSERT_EQ(races.size(), 1u);
  EXPECT_EQ(races[0]->currentChallenge, Row(0));
  EXPECT_FALSE(list->IsClosing()) << "the list stays open under the race";
}

// The result opens under a finger still tapping the griddle: for its first moment taps on its
// buttons do nothing; then they work.
TEST_F(ChallengeListTest, TheResultTakesNoTapsForItsFirstMoment) {
  StartWith(20, 0, 0, 1000);
  ChallengeUI* race = StartRace(0);
  ASSERT_NE(race, nullptr);
  // The loop is written out here because WinRace would wait until the shield is over, and the
  // shield is what this test is about.
  for (int i = 0; i < 1000 && !Result(); ++i) TapPad(race);
  ChallengeResultUI* result = Result();
  ASSERT_NE(result, nullptr);
  Node* get = Button(result, "panel/winObj/getButton");
  for (int i = 0; i < 3; ++i) {
    Pointer().Tap(get);
    Frame();
  }
  // The three taps took three frames, about 0.05 s, so the next tap lands roughly 0.15 s before
  // the shield ends. The 0.3 s run after it then carries the clock past the end.
  Run(ChallengeResultUI::TapShieldSeconds - 0.2f);
  Pointer().Tap(get);
  Frame();
  EXPECT_FALSE(result->Paid()) << "taps in the first moment take nothing";
  EXPECT_FALSE(result->IsClosing());
  Run(0.3f);
  ASSERT_TRUE(Pointer().Tap(get));
  Frame();
  EXPECT_TRUE(result->Paid());
}

TEST_F(ChallengeListTest, AWinUnlocksTheNextRowOfTheOpenListAtOnce) {
  StartWith(20, 0, 0, 1000);
  ChallengeListUI* list = OpenList();
  Run(0.5f);
  ASSERT_TRUE(Pointer().Tap(Rows(list)[0]->challengeBtn));
  Frame();
  ChallengeResultUI* result = WinRace(0);
  ASSERT_NE(result, nullptr);
  ASSERT_TRUE(Pointer().Tap(Button(result, "panel/winObj/getButton")));
  Frame();
  // The rows are fetched again after the win, so the checks hold whether the list updates its
  // items or builds new ones. The list itself is not reopened.
  auto rows = Rows(list);
  EXPECT_EQ(rows[0]->challengeBtnText->text, "beaten");
  EXPECT_FALSE(rows[1]->lockImage->ActiveSelf());
  EXPECT_TRUE(rows[1]->challengeBtn->GetComponent<engine::Button>()->interactable);
  EXPECT_TRUE(rows[2]->lockImage->ActiveSelf());
}

TEST_F(ChallengeListTest, ClosingTheListRaisesShopClosedOnceBeforeItStartsToClose) {
  StartWith(20, 0, 0);
  ChallengeListUI* list = OpenList();
  // One entry per raise, holding whether the list was closing at that moment. A single false
  // therefore checks the count and the order together: a second raise would add an entry, and a
  // late one would read true.
  std::vector<bool> closingWhenRaised;
  auto listener = DataController::ShopClosed.Subscribe([&] { closingWhenRaised.push_back(list->IsClosing()); });
  ASSERT_TRUE(Pointer().Tap(list->node().FindDescendant("closeButton")));
  Frame();
  // Closing a list that is already closing must not raise the event again.
  list->Close();
  EXPECT_EQ(closingWhenRaised, std::vector<bool>{false});
  EXPECT_TRUE(list->IsClosing());
}

class ChallengeHighlightTest : public ChallengeListTest, public ::testing::WithParamInterface<int> {};

TEST_P(ChallengeHighlightTest, OnlyAtChapterFourStepOneTheFirstRowsButtonIsPointedOut) {
  const int step = GetParam();
  StartWith(4, step, 0);
  // The main scene may point out something of its own at this step, so the list's share is
  // measured as the difference from this count.
  const size_t before = Highlighted().size();
  ChallengeListUI* list = OpenList();
  auto names = Highlighted();
  if (step != 1) {
    EXPECT_EQ(names.size(), before);
    return;
  }
  ASSERT_EQ(names.size(), before + 1);
  EXPECT_EQ(names.back(), "challengeBtn");
  // The name alone does not tell the rows apart, as each row has its own challengeBtn, so the node
  // is compared with that of the first row.
  EXPECT_EQ(controller->Highlight()->Queue().back()->GetNode(), Rows(list)[0]->challengeBtn);
}

INSTANTIATE_TEST_SUITE_P(Steps, ChallengeHighlightTest, ::testing::Values(0, 1, 2, 3));

// --- The result ---

TEST_F(ChallengeListTest, AFirstWinPaysItsRewardPlainlyRaisesTheIndexAndClosesWithTheRace) {
  StartWith(20, 0, 0, 1000);
  int finished = 0;
  auto listener = DataController::ChallengeFinished.Subscribe([&] { ++finished; });
  ChallengeResultUI* result = WinRace(0);
  ASSERT_NE(result, nullptr);
  // Taken before the button is pressed, because that press starts closing the race together with
  // its result.
  ChallengeUI* race = Open<ChallengeUI>().front();
  EXPECT_EQ(result->rewardText->text, "reward 500");
  EXPECT_FALSE(result->winAgain->ActiveSelf());
  EXPECT_FALSE(result->loseObj->ActiveSelf());

  ASSERT_TRUE(Pointer().Tap(Button(result, "panel/winObj/getButton")));
  Frame();
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1500);
  EXPECT_EQ(DataController::makeMoneyInfo.challengeIndex, 1);
  // Read back from the save rather than from memory: a reward that was only held in memory would
  // be lost if the game stopped here.
  EXPECT_DOUBLE_EQ(Saved().money, 1500) << "saved at once";
  EXPECT_EQ(SavedMoneyInfo().challengeIndex, 1);
  EXPECT_EQ(finished, 1);
  auto rewards = Open<RewardUI>();
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0]->rewardText->text, DataController::FormatMoney(500));
  EXPECT_TRUE(result->IsClosing());
  EXPECT_TRUE(race->IsClosing());
  // The reward window only shows the sum, which was paid before it opened. If closing it paid too,
  // the money would be 2000.
  CloseRewardWindow();
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1500) << "the reward window pays nothing more";
}

// A forced draw and the multiplier it should give. The cases sit on both sides of the boundary:
// 4999 still gives 5, and 5000 is the first draw to give 7.
struct VideoCase {
  int draw;
  int multiplier;
};

class ChallengeVideoTest : public ChallengeListTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(ChallengeVideoTest, AfterTheVideoAFirstWinPaysFiveOrSevenTimesItsReward) {
  StartWith(20, 0, 0, 1000);
  Run(1.0f);  // the advert service starts
  ChallengeResultUI* result = WinRace(0);
  ASSERT_NE(result, nullptr);
  // Replaces the random draw with the case's number. It has to be set before the video button is
  // pressed, so that it is in place when the reward is worked out.
  result->drawMultiplier = [] { return GetParam().draw; };
  ASSERT_TRUE(Pointer().Tap(Button(result, "panel/winObj/videoButton")));
  Frame();
  EXPECT_FALSE(result->IsClosing()) << "nothing happens until the video pays";
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1000);
  // Lets the simulated video load and play to its end, with a second to spare for the report and
  // for the windows to close.
  Run(services.simulatedVideo.loadSeconds + services.simulatedVideo.videoSeconds + 1.0f);
  // A draw of 5000 gives 500 * 7 = 3500, so the money goes from 1000 to 4500.
  const double paid = 500.0 * GetParam().multiplier;
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1000 + paid);
  EXPECT_DOUBLE_EQ(Saved().money, 1000 + paid);
  EXPECT_EQ(SavedMoneyInfo().challengeIndex, 1);
  auto rewards = Open<RewardUI>();
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0]->rewardText->text, DataController::FormatMoney(paid));
  EXPECT_TRUE(Open<ChallengeResultUI>().empty());
  EXPECT_TRUE(Open<ChallengeUI>().empty());
}

INSTANTIATE_TEST_SUITE_P(Draws, ChallengeVideoTest,
                         ::testing::Values(VideoCase{0, 5}, VideoCase{4999, 5}, VideoCase{5000, 7}, VideoCase{9999, 7}));

TEST_F(ChallengeListTest, AVideoThatNeverPaysLeavesTheResultOpenAndItsButtonsLive) {
  // The failing video has to be in force before StartWith and the wait that lets the advert
  // service start.
  services.simulatedVideo.failPlayback = true;
  ServicesSettings::SetActive(services);
  StartWith(20, 0, 0, 1000);
  Run(1.0f);
  ChallengeResultUI* result = WinRace(0);
  ASSERT_NE(result, nullptr);
  ASSERT_TRUE(Pointer().Tap(Button(result, "panel/winObj/videoButton")));
  Run(10);
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1000);
  // A video that fails must not use up the first win: the index stays 0, and the plain button
  // below still pays its 500.
  EXPECT_EQ(DataController::makeMoneyInfo.challengeIndex, 0);
  EXPECT_FALSE(result->IsClosing());
  ASSERT_TRUE(Pointer().Tap(Button(result, "panel/winObj/getButton")));
  Frame();
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1500);
}

TEST_F(ChallengeListTest, AVideoThatReportsAfterThePlainRewardPaysNothingMore) {
  StartWith(20, 0, 0, 1000);
  Run(1.0f);
  ChallengeResultUI* result = WinRace(0);
  ASSERT_NE(result, nullptr);
  // The plain reward starts closing the window, so the raw pointer may no longer be valid
  // afterwards; the Ref turns false once the window is gone.
  engine::Ref<ChallengeResultUI> kept(result);
  result->GetVideoReward();
  result->GetNormalReward();
  if (kept) kept->OnResultVideoReward();  // as a late report would, while it closes
  Run(services.simulatedVideo.loadSeconds + services.simulatedVideo.videoSeconds + 1.0f);
  // One plain reward gives 1000 + 500. A late video paid on top would add at least 5 * 500 and end
  // at 4000 or more.
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1500);
  EXPECT_EQ(Open<RewardUI>().size(), 1u);
}

TEST_F(ChallengeListTest, AWinOverARivalBeatenBeforePaysNothing) {
  StartWith(20, 0, 2, 1000);
  ChallengeResultUI* result = WinRace(0);
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->winAgain->ActiveSelf());
  EXPECT_FALSE(result->winObj->ActiveSelf());
  EXPECT_EQ(result->titleText->text, "won");
  // The handler is called although its button's panel is hidden, so the refusal has to come from
  // the handler itself.
  result->GetNormalReward();  // not on this panel; nothing pays from it
  Frame();
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1000);
  ASSERT_TRUE(Pointer().Tap(Button(result, "panel/winAgain/leaveButton")));
  Frame();
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1000);
  // The index must not fall back. Setting it to the row's index plus one would give 1 here and
  // lock the third row again.
  EXPECT_EQ(DataController::makeMoneyInfo.challengeIndex, 2);
  EXPECT_TRUE(Open<ChallengeUI>().empty());
  EXPECT_TRUE(Open<RewardUI>().empty());
}

TEST_F(ChallengeListTest, ALostRaceSavesNothing) {
  StartWith(20, 0, 0, 1000);
  ChallengeResultUI* result = LoseRace(0);
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->loseObj->ActiveSelf());
  ASSERT_TRUE(Pointer().Tap(Button(result, "panel/loseObj/leaveButton")));
  Frame();
  EXPECT_EQ(DataController::makeMoneyInfo.challengeIndex, 0);
  EXPECT_EQ(SavedMoneyInfo().challengeIndex, 0);
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1000);
  EXPECT_TRUE(Open<ChallengeUI>().empty());
  EXPECT_TRUE(Open<ChallengeResultUI>().empty());
}

TEST_F(ChallengeListTest, AFirstWinOnARowFurtherOnSetsTheIndexPastThatRow) {
  StartWith(20, 0, 0, 1000);
  // The race is opened through the controller, so the list's locks do not stand in the way of the
  // third row. The index must become 2 + 1 = 3, where merely adding one to the saved 0 would give
  // 1.
  ChallengeResultUI* result = WinRace(2);
  ASSERT_NE(result, nullptr);
  ASSERT_TRUE(result->winObj->ActiveSelf());
  result->GetNormalReward();
  EXPECT_EQ(DataController::makeMoneyInfo.challengeIndex, 3);
}

// How a race ends at chapter 4 step 2, and where the story stands after leaving its result.
struct StoryCase {
  // Becomes part of the test's name through the generator below, so it must be unique and made of
  // letters, digits or underscores.
  const char* name;
  int challengeIndex;
  bool win;
  const char* button;  // the result's button that is pressed
  int stepAfter;
};

class ChallengeStoryTest : public ChallengeListTest, public ::testing::WithParamInterface<StoryCase> {};

TEST_P(ChallengeStoryTest, LeavingTheResultOfAWonRaceAtChapterFourStepTwoMovesTheStoryOn) {
  const StoryCase& c = GetParam();
  StartWith(4, 2, c.challengeIndex, 1000);
  // The race is always against row 0, so the saved index decides the panel: 0 makes it a first
  // win, while 1 or 3 makes it a win again.
  ChallengeResultUI* result = c.win ? WinRace(0) : LoseRace(0);
  ASSERT_NE(result, nullptr);
  ASSERT_TRUE(Pointer().Tap(Button(result, c.button)));
  Frame();
  EXPECT_EQ(Pair(), std::make_pair(4, c.stepAfter));
  EXPECT_EQ(SavedPair(), std::make_pair(4, c.stepAfter));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ChallengeStoryTest,
    ::testing::Values(StoryCase{"PlainReward", 0, true, "panel/winObj/getButton", 3},
                      // Every challenge won already: the win-again panel moves it on, or the chapter could never end.
                      StoryCase{"EveryChallengeWonBefore", 3, true, "panel/winAgain/leaveButton", 3},
                      StoryCase{"FirstChallengeWonBefore", 1, true, "panel/winAgain/leaveButton", 3},
                      StoryCase{"Lost", 0, false, "panel/loseObj/leaveButton", 2}),
    [](const ::testing::TestParamInfo<StoryCase>& info) { return std::string(info.param.name); });

TEST_F(ChallengeListTest, LeavingAFirstWinWithoutItsRewardStillMovesChapterFourOn) {
  StartWith(4, 2, 0, 1000);
  ChallengeResultUI* result = WinRace(0);
  ASSERT_NE(result, nullptr);
  // Leaving without a reward moves the story but not the index, so the same rival can still be
  // beaten for its first reward later.
  result->Leave();
  EXPECT_EQ(SavedPair(), std::make_pair(4, 3));
  EXPECT_EQ(DataController::makeMoneyInfo.challengeIndex, 0);
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1000);
}

class ChallengeOtherPairTest : public ChallengeListTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ChallengeOtherPairTest, AFirstWinElsewhereInTheStoryLeavesItAlone) {
  StartWith(GetParam().first, GetParam().second, 0, 1000);
  ChallengeResultUI* result = WinRace(0);
  ASSERT_NE(result, nullptr);
  result->GetNormalReward();
  EXPECT_EQ(Pair(), GetParam());
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1500);
}

// Each pair misses the condition in another way: the right chapter with a later step, the right
// step in the chapter after or before, and neither. The reward is paid in each case, as it does
// not depend on the story.
INSTANTIATE_TEST_SUITE_P(Pairs, ChallengeOtherPairTest,
                         ::testing::Values(std::make_pair(4, 3), std::make_pair(5, 2), std::make_pair(3, 2),
                                           std::make_pair(20, 0)));

// Chapter 4 as a player plays it, from the money-making screen's button to the list's closing,
// where the money-making screen's story takes over (a stand-in screen here).
TEST_F(ChallengeListTest, ChapterFourFromTheMoneyScreenToAWonAndPaidRace) {
  // Defined before the game starts, so that the main screen's button finds a window under this
  // template name.
  ASSERT_NE(Library().Define("windows/MakeMoneyUI", kMoneyScreenStandIn), nullptr);
  StartWith(4, 1, 0, 1000);
  Run(0.5f);
  ASSERT_EQ(Highlighted(), std::vector<std::string>{"makeMoneyButton"});
  ASSERT_TRUE(Pointer().Tap(MainNode("makeMoneyButton")));
  Run(0.5f);
  ASSERT_TRUE(Pointer().Tap(PopupRoot()->Find("MakeMoneyUI/challengeListButton")));
  Run(0.5f);
  auto lists = Open<ChallengeListUI>();
  ASSERT_EQ(lists.size(), 1u);
  ASSERT_EQ(Highlighted(), std::vector<std::string>{"challengeBtn"});
  ASSERT_TRUE(Pointer().Tap(Rows(lists[0])[0]->challengeBtn));
  Frame();
  // Opening the race takes the highlight away and moves the story from step 1 to step 2.
  EXPECT_TRUE(Highlighted().empty());
  EXPECT_EQ(SavedPair(), std::make_pair(4, 2)) << "the race opened";

  auto races = Open<ChallengeUI>();
  ASSERT_EQ(races.size(), 1u);
  Run(0.5f);
  // Start is pressed by hand because the race was opened from the list; StartRace would open
  // another one.
  ASSERT_TRUE(Pointer().Tap(races[0]->node().FindDescendant("startButton")));
  Frame();
  ChallengeResultUI* result = PlayToWin(races[0]);
  ASSERT_NE(result, nullptr);
  ASSERT_TRUE(Pointer().Tap(Button(result, "panel/winObj/getButton")));
  Frame();
  EXPECT_EQ(SavedPair(), std::make_pair(4, 3));
  CloseRewardWindow();
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1500);

  // Subscribed only now, so that it records just the closing of the list. A listener that reads
  // the story pair at that moment must already find step 3.
  std::vector<std::pair<int, int>> pairsWhenClosed;
  auto listener = DataController::ShopClosed.Subscribe([&] { pairsWhenClosed.push_back(Pair()); });
  ASSERT_TRUE(Pointer().Tap(lists[0]->node().FindDescendant("closeButton")));
  Frame();
  EXPECT_EQ(pairsWhenClosed, (std::vector<std::pair<int, int>>{{4, 3}}));
}

}  // namespace
}  // namespace challengetest
