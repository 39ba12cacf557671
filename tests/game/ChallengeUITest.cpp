// The challenge race: the start cover, the two ways a race ends, totals compared in double
// precision, the cooking stacks, the rival's pace, the tapping music, the story gate of its
// opening, and a race left before its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChallengeTestSupport.h"

namespace challengetest {
namespace {

using engine::Node;

// Runs the race window frame by frame and checks both sides' totals, the progress bars, the
// cooking stacks and the music calls. StartRace opens the window and presses start; after that
// TapPad adds the player's 10 a tap and costs one frame, while elapsed time alone moves the rival.
// Tests that must not end early raise the target to 1e9 with SetChallenge, which has to come
// before the race is opened. DataController::isChallengeRunning is shared by all race windows and
// outlives them, so several tests check who sets and clears it.
class ChallengeUITest : public ChallengeTest {
 protected:
  // Builds node names such as "playerFrame0" or "matchFrame4". It would hide the base fixture's
  // Frame, which the using declaration below brings back; the arguments decide which one a call
  // means.
  static Node* Frame(ChallengeUI* race, const char* side, int index) {
    return race->node().FindDescendant(std::string(side) + "Frame" + std::to_string(index));
  }
  // Returns the index of the cooking frame that is shown, or -1 if there is none. A second visible
  // frame fails the test instead of being passed over.
  static int ShownFrame(ChallengeUI* race, const char* side) {
    int shown = -1;
    for (int i = 0; i < ChallengeUI::CookFrames; ++i)
      if (Frame(race, side, i)->ActiveSelf()) {
        EXPECT_EQ(shown, -1) << "one frame at a time";
        shown = i;
      }
    return shown;
  }
  using ChallengeTest::Frame;
  // Keeps the order of the calls but drops other sounds, so that tests can compare the music with
  // an exact list.
  std::vector<std::string> MusicCalls() const {
    std::vector<std::string> out;
    for (const std::string& call : audio.Calls())
      if (call.find("Music") != std::string::npos) out.push_back(call);
    return out;
  }
};

TEST_F(ChallengeUITest, SetUpTheRaceShowsBothPacesAndIgnoresTapsUntilTheStart) {
  StartWith(20, 0, 0);
  ChallengeUI* race = OpenRace(0);
  ASSERT_NE(race, nullptr);
  EXPECT_EQ(race->capacityTextPlayer->text, "step " + DataController::FormatMoney(DataController::MoneyPerTap()));
  EXPECT_EQ(race->capacityTextMatch->text, "step 25");
  EXPECT_EQ(race->matchImage->sprite, "challenge/rival1_figure");
  EXPECT_EQ(race->progressIconMatch->GetComponent<engine::Image>()->sprite, "challenge/rival1");
  // The markers start at opposite ends of a track 240 wide, the player's at -120 and the rival's
  // at 120, and move towards each other's start.
  EXPECT_FLOAT_EQ(race->progressIconPlayer->LocalPosition().x, -120);
  EXPECT_FLOAT_EQ(race->progressIconMatch->LocalPosition().x, 120);
  Run(0.5f);
  // Clears what opening the window recorded, so that the checks below count just the start.
  audio.ClearRecords();

  // The cover lies over the griddle; a tap event (as from anywhere else) is ignored as well.
  EXPECT_TRUE(race->lockImage->ActiveSelf());
  // The result is not checked, as the cover takes this tap; the event raised below gets past the
  // cover and tests the race's own guard.
  Pointer().Tap(race->node().FindDescendant("challengePad"));
  Frame();
  DataController::ChallengeTap.Raise();
  // Rival one wins in 2 s, so 3 s would show a rival that had started too early.
  Run(3);
  EXPECT_EQ(race->playerTotal, 0);
  EXPECT_EQ(race->matchTotal, 0) << "the rival waits for the start too";
  EXPECT_EQ(ShownFrame(race, "player"), 0);
  EXPECT_TRUE(MusicCalls().empty());
  EXPECT_FALSE(DataController::isChallengeRunning);

  ASSERT_TRUE(Pointer().Tap(race->node().FindDescendant("startButton")));
  Frame();
  EXPECT_TRUE(DataController::isChallengeRunning);
  EXPECT_FALSE(race->lockImage->ActiveSelf());
  EXPECT_EQ(EffectCount("challenge"), 1);
  EXPECT_TRUE(race->particleEffect->IsPlaying());
}

TEST_F(ChallengeUITest, ThePlayerWinsOnTheTapThatReachesTheTargetAndTheBarStaysWhereItWas) {
  StartWith(20, 0, 0, 1000);
  // The tap counts in these tests rest on 10 a tap, so a changed configuration should stop the
  // test here and not fail further down.
  ASSERT_FLOAT_EQ(DataController::MoneyPerTap(), 10) << "the small configuration's first stall level";
  ChallengeUI* race = StartRace(0);
  TapPad(race, 9);
  EXPECT_DOUBLE_EQ(race->playerTotal, 90);
  EXPECT_FLOAT_EQ(race->progressImagePlayer->fillAmount, 0.9f);
  // The track is 240 wide, so a share of 0.9 puts the marker at -120 + 0.9 * 240 = 96.
  EXPECT_NEAR(race->progressIconPlayer->LocalPosition().x, 96, 1e-3);
  EXPECT_EQ(Result(), nullptr);

  TapPad(race);  // exactly the target: at least, not above, wins
  ChallengeResultUI* result = Result();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->winObj->ActiveSelf());
  EXPECT_EQ(result->titleText->text, "won");
  EXPECT_FALSE(DataController::isChallengeRunning);
  EXPECT_FALSE(race->IsRunning());
  // The step that reaches the target ends the race before the bar is redrawn, so it still shows 90
  // of 100.
  EXPECT_FLOAT_EQ(race->progressImagePlayer->fillAmount, 0.9f) << "the bar is not moved by the winning tap";
  EXPECT_TRUE(race->particleEffect->node().ActiveSelf()) << "the celebration shows";
  EXPECT_EQ(EffectCount("challengeResult"), 1);
  EXPECT_FALSE(race->IsClosing()) << "the race stays under its result";
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1000) << "race taps pay nothing";

  // Nothing moves any more: neither the rival's steps nor taps.
  const double rival = race->matchTotal;
  DataController::ChallengeTap.Raise();
  // Two seconds would be four more steps for a rival that was still running.
  Run(2);
  EXPECT_DOUBLE_EQ(race->matchTotal, rival);
  EXPECT_DOUBLE_EQ(race->playerTotal, 100);
  EXPECT_EQ(Open<ChallengeResultUI>().size(), 1u) << "one result per race";
  // Pressing start again on a finished window must not revive it, or the same race could end
  // twice.
  race->StartChallenge();
  EXPECT_FALSE(race->IsRunning()) << "one race per window";
  EXPECT_FALSE(DataController::isChallengeRunning);
}

TEST_F(ChallengeUITest, TheRivalWinsWhenItsTotalReachesTheTargetFirst) {
  StartWith(20, 0, 0);
  ChallengeUI* race = StartRace(0);
  TapPad(race, 2);
  // 0.5 s is 32 frames of 1/64 s: the rival steps at 0.5, 1.0, 1.5 and 2.0 s after the start.
  Run(1.6f - 3 * kFrame);
  // The press on start and the two taps took the three frames subtracted above, so 1.6 s have
  // passed since the start: three steps of 25 are done and the fourth, at 2.0 s, is still to come.
  EXPECT_DOUBLE_EQ(race->matchTotal, 75);
  EXPECT_FLOAT_EQ(race->progressImageMatch->fillAmount, 0.75f);
  // The rival's share is subtracted from its start: 120 - 0.75 * 240 = -60.
  EXPECT_NEAR(race->progressIconMatch->LocalPosition().x, -60, 1e-3) << "the rival's marker runs right to left";
  EXPECT_EQ(Result(), nullptr);
  Run(0.5f);
  ChallengeResultUI* result = Result();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->loseObj->ActiveSelf());
  EXPECT_FALSE(result->winObj->ActiveSelf());
  EXPECT_FALSE(result->winAgain->ActiveSelf());
  EXPECT_EQ(result->titleText->text, "lost");
  // As with the player's win, the deciding step does not move the bar.
  EXPECT_FLOAT_EQ(race->progressImageMatch->fillAmount, 0.75f);
  EXPECT_FALSE(race->particleEffect->node().ActiveSelf()) << "no celebration for a loss";
  EXPECT_FALSE(DataController::isChallengeRunning);
  DataController::ChallengeTap.Raise();
  EXPECT_DOUBLE_EQ(race->playerTotal, 20) << "taps after the end are ignored";
}

// A target and the number of 10-point taps that should just reach it.
struct TargetCase {
  double endTarget;
  int tapsToWin;
};

class ChallengeTargetTest : public ChallengeUITest, public ::testing::WithParamInterface<TargetCase> {};

// A total a hair below the target is below it, though its share of the target rounds to 1 in
// single precision.
TEST_P(ChallengeTargetTest, TotalsAreComparedWithTheTargetInDoublePrecision) {
  ChallengeData row = ThreeChallenges()[0];
  row.endTarget = GetParam().endTarget;
  // Slows the rival to 0.001 a step, so that it plays no part in the result.
  row.capacity = 0.001;
  SetChallenge(0, row);
  StartWith(20, 0, 0);
  ChallengeUI* race = StartRace(0);
  // With a target of 100.000001, ten taps give 100, whose share of the target rounds to 1 as a
  // float. Comparing the shares would end the race here, one tap too soon.
  TapPad(race, GetParam().tapsToWin - 1);
  EXPECT_EQ(Result(), nullptr) << race->playerTotal << " of " << row.endTarget;
  // The bar may already look full at this point, but it must not go beyond full.
  EXPECT_LE(race->progressImagePlayer->fillAmount, 1.0f);
  TapPad(race);
  ASSERT_NE(Result(), nullptr);
  EXPECT_TRUE(Result()->winObj->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Targets, ChallengeTargetTest,
                         ::testing::Values(TargetCase{100, 10}, TargetCase{100.000001, 11}, TargetCase{99.9999, 10}));

TEST_F(ChallengeUITest, EveryFifthStepFinishesAPancakeOntoTheNextPlateAndAFullRowIsCleared) {
  ChallengeData row = ThreeChallenges()[0];
  row.endTarget = 1e9;
  // With 1000 s between its steps the rival stands still for the whole test.
  row.clickDelay = 1000;
  SetChallenge(0, row);
  StartWith(20, 0, 0);
  ChallengeUI* race = StartRace(0);
  ASSERT_EQ(race->pancakePoolListPlayer.size(), 5u);
  // Four taps bring up the last cooking frame; the fifth wraps round to frame 0 and hands over a
  // finished pancake.
  TapPad(race, 4);
  EXPECT_EQ(ShownFrame(race, "player"), 4);
  EXPECT_EQ(PancakesOn(race->pancakePoolListPlayer[0]), 0);

  TapPad(race);
  EXPECT_EQ(ShownFrame(race, "player"), 0);
  ASSERT_EQ(PancakesOn(race->pancakePoolListPlayer[0]), 1);
  Node* first = race->pancakePoolListPlayer[0]->Child(0);
  EXPECT_FLOAT_EQ(first->localScale.x, ChallengeUI::PlayerPancakeScale);
  // The pancake starts away from its plate and flies there. Its position is relative to the plate,
  // so zero means it has landed.
  Run(0.2f);
  EXPECT_NEAR(first->LocalPosition().x, 0, 1e-3) << "flown onto its plate";
  EXPECT_NEAR(first->LocalPosition().y, 0, 1e-3);

  TapPad(race, 20);  // pancakes 2 to 5
  for (Node* slot : race->pancakePoolListPlayer) EXPECT_EQ(PancakesOn(slot), 1);
  // The fifth pancake only marks the row as full. Clearing waits for the next finished pancake, so
  // the player gets to see the full row.
  EXPECT_TRUE(race->playerPoolFull);
  TapPad(race, 5);  // the sixth clears the five and lands on the first plate
  Run(0.2f);
  EXPECT_EQ(PancakesOn(race->pancakePoolListPlayer[0]), 1);
  for (size_t i = 1; i < 5; ++i) EXPECT_EQ(PancakesOn(race->pancakePoolListPlayer[i]), 0) << "plate " << i;
  EXPECT_EQ(race->playerPancakes.size(), 1u);
  EXPECT_FALSE(race->playerPoolFull);
  // The sixth pancake took plate 0, so the next one goes to plate 1.
  EXPECT_EQ(race->playerPoolSlot, 1);
}

TEST_F(ChallengeUITest, TheRivalCooksOnItsOwnSmallerPlates) {
  ChallengeData row = ThreeChallenges()[0];
  row.endTarget = 1e9;
  SetChallenge(0, row);
  StartWith(20, 0, 0);
  ChallengeUI* race = StartRace(0);
  // StartRace has already run one frame of the race, so this brings the time to 2.5 s, the moment
  // of the fifth step at 0.5 s each.
  Run(2.5f - kFrame);  // five steps
  EXPECT_EQ(ShownFrame(race, "match"), 0);
  ASSERT_EQ(PancakesOn(race->pancakePoolListMatch[0]), 1);
  EXPECT_FLOAT_EQ(race->pancakePoolListMatch[0]->Child(0)->localScale.x, ChallengeUI::RivalPancakeScale);
  EXPECT_EQ(ShownFrame(race, "player"), 0) << "the player's stack did not move";
}

struct PaceCase {
  float frameSeconds;
  int frames;
  int steps;
};

class ChallengePaceTest : public ChallengeUITest, public ::testing::WithParamInterface<PaceCase> {};

// The time over the delay is dropped, so the rival makes at most one step a frame.
TEST_P(ChallengePaceTest, TheRivalStepsAtMostOnceAFrame) {
  ChallengeData row = ThreeChallenges()[0];
  row.endTarget = 1e9;
  SetChallenge(0, row);
  StartWith(20, 0, 0);
  ChallengeUI* race = StartRace(0);
  // Measured after the start, so that only steps made in the frames below are counted.
  const double before = race->matchTotal;
  for (int i = 0; i < GetParam().frames; ++i) Frame(GetParam().frameSeconds);
  EXPECT_DOUBLE_EQ(race->matchTotal - before, 25.0 * GetParam().steps);
}

// At 0.3 s a frame the delay is passed on each second frame and the rest is dropped: 5 steps in 3
// s, not 6. At 0.75 s each frame gives one step, so 4 in 3 s. At 0.125 s four frames make up one
// delay, so eight give 2.
INSTANTIATE_TEST_SUITE_P(Frames, ChallengePaceTest,
                         ::testing::Values(PaceCase{0.3f, 10, 5}, PaceCase{0.75f, 4, 4}, PaceCase{0.125f, 8, 2}));

TEST_F(ChallengeUITest, TheTappingTrackPlaysWhileThePlayerKeepsTapping) {
  ChallengeData row = ThreeChallenges()[0];
  row.endTarget = 1e9;
  SetChallenge(0, row);
  StartWith(20, 0, 0);
  ChallengeUI* race = StartRace(0);
  Run(0.5f);
  audio.ClearRecords();
  TapPad(race);
  EXPECT_EQ(MusicCalls(), (std::vector<std::string>{"PlayMusic tapping", "RestartMusic"})) << "the first tap starts it";
  audio.ClearRecords();
  // These waits follow two limits counted from the last tap. Here the gap is about 0.25 s, under
  // both. Later, 0.25 s plus 0.1 s passes the 0.3 s pause limit, and a further 1.0 s passes the
  // one second within which a tap resumes the track.
  Run(0.25f);
  TapPad(race);
  EXPECT_EQ(MusicCalls(), (std::vector<std::string>{"ResumeMusic"})) << "a tap within a second goes on";
  audio.ClearRecords();
  Run(0.25f);
  EXPECT_TRUE(MusicCalls().empty());
  Run(0.1f);
  EXPECT_EQ(MusicCalls(), (std::vector<std::string>{"PauseMusic"})) << "paused 0.3 s after the last tap";
  audio.ClearRecords();
  Run(1.0f);
  TapPad(race);
  EXPECT_EQ(MusicCalls(), (std::vector<std::string>{"PlayMusic tapping", "RestartMusic"})) << "after a long gap it starts again";
}

TEST_F(ChallengeUITest, ALaterChangeOfTheMoneyPerTapCountsForLaterTapsButNotForThePaceText) {
  ChallengeData row = ThreeChallenges()[0];
  row.endTarget = 1e9;
  SetChallenge(0, row);
  StartWith(20, 0, 0);
  ChallengeUI* race = StartRace(0);
  const std::string pace = race->capacityTextPlayer->text;
  TapPad(race);
  // Triples the money per tap while the race runs. The tap value is read at each tap, giving 10 +
  // 30, while the pace text keeps what was written when the window opened.
  DataController::tripleMoneySeconds = 100;
  TapPad(race);
  EXPECT_DOUBLE_EQ(race->playerTotal, 10 + 30);
  EXPECT_EQ(race->capacityTextPlayer->text, pace);
}

// A story pair and the step expected once the race has opened; the chapter is expected to stay as
// it was.
struct GateCase {
  int chapter, step;
  int expectedStep;
};

class ChallengeGateTest : public ChallengeUITest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ChallengeGateTest, OpeningTheRaceAtChapterFourStepOneMovesTheStoryOn) {
  StartWith(GetParam().chapter, GetParam().step, 0);
  // The race is opened but not started, so it is the opening itself that moves the story and saves
  // it.
  OpenRace(0);
  const std::pair<int, int> expected{GetParam().chapter, GetParam().expectedStep};
  EXPECT_EQ(Pair(), expected);
  EXPECT_EQ(SavedPair(), expected);
}

// Just chapter 4 step 1 moves. The other pairs differ from it in the step or in the chapter, so a
// check on one of the two alone would fail.
INSTANTIATE_TEST_SUITE_P(Pairs, ChallengeGateTest,
                         ::testing::Values(GateCase{4, 1, 2}, GateCase{4, 2, 2}, GateCase{4, 3, 3}, GateCase{3, 1, 1},
                                           GateCase{5, 1, 1}));

enum class WayOut { CloseButton, Destroyed, GameQuit };

class ChallengeLeaveTest : public ChallengeUITest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(ChallengeLeaveTest, ARaceLeftBeforeItsEndIsOverAndTheNextRaceRuns) {
  StartWith(20, 0, 0);
  ChallengeUI* race = StartRace(0);
  TapPad(race, 3);
  // Turns false once the window is destroyed, whichever way it went, so it can be tested where the
  // raw pointer could not.
  engine::Ref<ChallengeUI> left(race);
  switch (GetParam()) {
    case WayOut::CloseButton:
      ASSERT_TRUE(Pointer().Tap(race->node().FindDescendant("closeButton")));
      Frame();
      break;
    case WayOut::Destroyed:
      // Removes the node without going through the close button, so the race has to clear the
      // running flag on destruction as well.
      race->node().Destroy();
      Frame();
      break;
    case WayOut::GameQuit:
      // Takes the whole scene down in mid-race. No scene is left to run frames in, so this case
      // checks the flag and returns.
      scene.reset();
      EXPECT_FALSE(DataController::isChallengeRunning);
      return;
  }
  EXPECT_FALSE(DataController::isChallengeRunning);
  // Longer than the 2 s rival one needs, so a race that went on after being left would have opened
  // its result by now.
  Run(3);
  EXPECT_EQ(Open<ChallengeResultUI>().size(), 0u) << "a race left opens no result";
  EXPECT_FALSE(left);

  ChallengeUI* next = StartRace(0);
  ASSERT_NE(next, nullptr);
  TapPad(next, 2);
  // Two taps give 20. A total of 50 would mean that the three taps of the abandoned race had been
  // carried over.
  EXPECT_DOUBLE_EQ(next->playerTotal, 20);
}

INSTANTIATE_TEST_SUITE_P(Ways, ChallengeLeaveTest,
                         ::testing::Values(WayOut::CloseButton, WayOut::Destroyed, WayOut::GameQuit));

TEST_F(ChallengeUITest, AnOldRaceWindowGoingDoesNotStopTheRaceThatRunsNow) {
  StartWith(20, 0, 0);
  ChallengeUI* first = OpenRace(0);  // opened and never started
  engine::Ref<ChallengeUI> old(first);
  ChallengeUI* second = StartRace(1);
  // The first window never set the running flag, so its end must not clear it for the second one.
  first->node().Destroy();
  Frame();
  EXPECT_FALSE(old);
  EXPECT_TRUE(DataController::isChallengeRunning);
  // A tap still reaches the running race and counts once: were the flag cleared or the tap
  // listener lost, the total would stay 0.
  TapPad(second);
  EXPECT_DOUBLE_EQ(second->playerTotal, 10);
}

}  // namespace
}  // namespace challengetest
