// The chapter reward (plain, and five or seven times over after a video) and the mission tip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "StoryTestSupport.h"
#include "UI/Popup/MissionTipUI.h"

namespace storytest {
namespace {

using engine::Node;

// Each test calls Begin to open one chapter reward, takes it through a button or a direct call,
// and then closes the reward windows that this opened. Money moves only at that last step, so the
// tests compare the player's money, the saved money and the callback count before and after
// CloseRewardWindows.
class ChapterRewardTest : public StoryTest {
 protected:
  // Returns void because the ASSERT_ macros leave the function they stand in with a plain return.
  void Begin() {
    StartAt(20, 0, 1000);  // a chapter whose steps open nothing; its reward is 2100
    Run(1.0f);             // the advert service starts and loads its first video
    // The callback handed over here counts how often the chapter reports its reward as taken, so a
    // test can tell one payment from two.
    reward = dynamic_cast<PlotRewardUI*>(controller->OpenPlotReward([this] { ++taken; }));
    ASSERT_NE(reward, nullptr);
  }
  Node* Button(const char* name) const { return reward->node().FindDescendant(name); }
  // Closes every reward window on screen with one tap, half a second after it opened.
  void CloseRewardWindows() {
    // The second wait gives the windows time to finish closing, so the money and the callback
    // count can be read right after this call.
    Run(0.6f);
    TapAnywhere();
    Run(0.6f);
  }

  // A plain pointer that can dangle once the reward has closed. A test that looks at the window
  // afterwards wraps it in an engine::Ref first.
  PlotRewardUI* reward = nullptr;
  int taken = 0;
};

TEST_F(ChapterRewardTest, ThePlainRewardIsPaidWhenItsRewardWindowIsClosed) {
  Begin();
  EXPECT_EQ(reward->rewardText->text, "+2100");
  ASSERT_NE(reward->chapterText, nullptr);
  EXPECT_EQ(reward->chapterText->text, GameSettings::Active().plotData[20].name + " done") << "the chapter it ends";
  ASSERT_TRUE(Pointer().Tap(Button("getButton")));
  // The tap is handled within a frame, so the reward window is looked for only after this one.
  Frame();
  auto windows = Open<RewardUI>();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0]->rewardText->text, "2100");
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1000) << "not paid before the window closes";
  EXPECT_EQ(taken, 0);

  // Taken before the windows close, while the pointer is still good; the handle turns false if the
  // window is destroyed.
  engine::Ref<PlotRewardUI> chapterReward(reward);
  CloseRewardWindows();
  // 1000 at the start plus the 2100 reward.
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 3100);
  EXPECT_DOUBLE_EQ(Saved().money, 3100) << "saved at once";
  EXPECT_EQ(taken, 1);
  // The chapter reward closed with it: closing, or already destroyed after its delay.
  EXPECT_TRUE(!chapterReward || chapterReward->IsClosing());
}

TEST_F(ChapterRewardTest, TheLightBehindTheRewardTurnsHalfARoundEverySecond) {
  Begin();
  const float start = reward->lightObj->localRotation;
  // A steady turn: each loop carries on from where the last one ended (angles seen modulo 360).
  for (int quarter = 1; quarter <= 7; ++quarter) {
    Run(0.25f);
    // Adding 720 keeps the fmod argument positive when the angle has wrapped. With a start of 350
    // and a rotation now of 35, the difference is -315, the sum 405 and the result 45.
    const float turned = std::fmod(reward->lightObj->localRotation - start + 720.0f, 360.0f);
    const float expected = std::fmod(45.0f * static_cast<float>(quarter), 360.0f);
    const float off = std::fabs(turned - expected);
    // Takes the shorter way round the circle, so 1 degree against an expected 315 counts as 46 off
    // and not 314. The margin of 4 degrees allows for frames that don't land exactly on the
    // quarter second.
    EXPECT_LT(std::min(off, 360.0f - off), 4.0f) << "after " << 0.25f * quarter << " s: " << turned;
  }
}

TEST(ChapterRewardDraw, DrawsBelowHalfGiveFiveTheOthersSeven) {
  // The checks sit on both sides of the border and near the ends: 4999 is the last draw that gives
  // five, 5000 the first that gives seven.
  EXPECT_EQ(PlotRewardUI::MultiplierForDraw(0), 5);
  EXPECT_EQ(PlotRewardUI::MultiplierForDraw(4999), 5);
  EXPECT_EQ(PlotRewardUI::MultiplierForDraw(5000), 7);
  EXPECT_EQ(PlotRewardUI::MultiplierForDraw(9999), 7);
}

TEST(ChapterRewardDraw, TheDefaultDrawGivesBothMultipliersEquallyOften) {
  PlotRewardUI ui;
  int fives = 0;
  const int trials = 20000;
  for (int i = 0; i < trials; ++i) {
    const int draw = ui.drawMultiplier();
    // ASSERT and not EXPECT, so the first draw out of range ends the test instead of failing again
    // on later rounds.
    ASSERT_GE(draw, 0);
    ASSERT_LT(draw, PlotRewardUI::DrawRange);
    if (PlotRewardUI::MultiplierForDraw(draw) == 5) ++fives;
  }
  // Fair odds give 10000 +- 71; this bound is more than ten of those from the middle.
  EXPECT_NEAR(fives, trials / 2, 800);
}

// One forced draw and the money it must pay on top of the starting 1000.
struct VideoCase {
  int draw;
  double paid;
};

// Joins the fixture's helpers with a test parameter, so each case runs Begin on a fresh fixture.
class VideoRewardTest : public ChapterRewardTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoRewardTest, AfterTheVideoTheRewardIsMultiplied) {
  Begin();
  // Replaces the random draw before the video is started, which makes the multiplier certain.
  // GetParam is static, so the lambda captures nothing.
  reward->drawMultiplier = [] { return GetParam().draw; };
  ASSERT_TRUE(Pointer().Tap(Button("videoButton")));
  Frame();
  EXPECT_TRUE(Open<RewardUI>().empty());
  // Long enough for a video that must first load and then play to its end, with a second to spare
  // for the window to open.
  Run(services.simulatedVideo.loadSeconds + services.simulatedVideo.videoSeconds + 1.0f);
  auto windows = Open<RewardUI>();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0]->rewardText->text, DataController::FormatMoney(GetParam().paid)) << "the multiplied amount";
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1000);
  engine::Ref<PlotRewardUI> chapterReward(reward);
  CloseRewardWindows();
  // Draw 4999 ends at 1000 + 10500 = 11500, draw 5000 at 1000 + 14700 = 15700.
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1000 + GetParam().paid);
  EXPECT_DOUBLE_EQ(Saved().money, 1000 + GetParam().paid) << "saved at once";
  EXPECT_EQ(taken, 1);
  // The chapter reward closed with it: closing, or already destroyed after its delay.
  EXPECT_TRUE(!chapterReward || chapterReward->IsClosing());
}

INSTANTIATE_TEST_SUITE_P(Draws, VideoRewardTest, ::testing::Values(VideoCase{4999, 2100 * 5}, VideoCase{5000, 2100 * 7}));

TEST_F(ChapterRewardTest, AVideoThatNeverPaysLeavesTheWindowOpenWithItsButtonsLive) {
  services.simulatedVideo.failPlayback = true;
  // Must come before Begin, which starts the advert service; the failing playback has to be in the
  // active settings by then.
  ServicesSettings::SetActive(services);
  Begin();
  ASSERT_TRUE(Pointer().Tap(Button("videoButton")));
  Run(10);
  EXPECT_TRUE(Open<RewardUI>().empty());
  EXPECT_FALSE(reward->IsClosing());
  // The failed video must not have used up the reward: the plain button still works and pays 2100
  // once.
  ASSERT_TRUE(Pointer().Tap(Button("getButton")));
  Frame();
  CloseRewardWindows();
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 3100);
}

TEST_F(ChapterRewardTest, WhenBothRewardsReachTheirWindowsTheChapterPaysOnce) {
  Begin();
  // Draw 9999 makes the video reward 14700, far enough from 2100 to show in the final sum which
  // one was paid.
  reward->drawMultiplier = [] { return 9999; };
  reward->GetVideoReward();
  reward->GetNormalReward();  // the plain reward taken while the video still plays
  Run(services.simulatedVideo.loadSeconds + services.simulatedVideo.videoSeconds + 1.0f);
  EXPECT_EQ(Open<RewardUI>().size(), 2u);
  // One tap closes both windows, so both closings report back, yet only one may pay. Paying the
  // video instead would give 15700, paying both 17800.
  CloseRewardWindows();
  EXPECT_TRUE(Open<RewardUI>().empty());
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 3100) << "the first reward closed is the one paid";
  EXPECT_EQ(taken, 1);
}

class MissionTipTest : public StoryTest {
 protected:
  // Gives null both when the controller shows no tip and when the node lacks the component.
  MissionTipUI* ShowTip() {
    Node* node = controller->ShowMissionTip();
    return node ? node->GetComponent<MissionTipUI>() : nullptr;
  }
};

TEST_F(MissionTipTest, TheTipShowsTheCurrentChapterAndGoesAfterThreeSeconds) {
  StartAt(20, 0);
  const int clicks = EffectCount("click");
  MissionTipUI* tip = ShowTip();
  ASSERT_NE(tip, nullptr);
  // The tip destroys its own node, so the test holds a handle that can be asked later whether the
  // node still exists.
  engine::Ref<Node> node(&tip->node());
  EXPECT_EQ(tip->title->text, "Chapter 20");
  EXPECT_EQ(tip->tip->text, "tip");
  EXPECT_EQ(EffectCount("click"), clicks + 1);
  // The growing and shrinking is done on the title's parent, so its scale is the one to watch.
  Node* panel = tip->title->node().Parent();
  Run(0.3f);
  EXPECT_FLOAT_EQ(panel->localScale.x, 1.0f) << "grown in";
  // 3.1 seconds in all: just past the three-second close, but before the shrinking has ended. The
  // next 0.3 seconds finish it.
  Run(2.8f);
  EXPECT_TRUE(node);
  EXPECT_LT(panel->localScale.x, 1.0f) << "shrinking from three seconds on";
  Run(0.3f);
  EXPECT_FALSE(node);
}

TEST_F(MissionTipTest, ClosedEarlyTheTipShrinksAtOnceAndItsDelayedCloseNeverRuns) {
  StartAt(20, 0);
  MissionTipUI* tip = ShowTip();
  engine::Ref<Node> node(&tip->node());
  Run(1.0f);
  tip->Close();
  // Closing by hand must cancel the pending call, or it would still come due at three seconds.
  EXPECT_FALSE(tip->IsInvoking(MissionTipUI::CloseMethod));
  Run(0.25f);
  EXPECT_FALSE(node);
}

TEST_F(MissionTipTest, TheTipTakesNoTaps) {
  StartAt(20, 0);
  MissionTipUI* tip = ShowTip();
  // Lets the panel grow to full size first, so the rectangle measured next is the final one.
  Run(0.3f);
  const engine::Vec2 middle = tip->title->node().WorldRect().Center();
  Node* hit = Pointer().Raycast(middle);
  // Something behind the tip may well be hit; only the tip's own nodes must not be.
  EXPECT_TRUE(hit == nullptr || !hit->IsChildOf(&tip->node()));
}

}  // namespace
}  // namespace storytest
