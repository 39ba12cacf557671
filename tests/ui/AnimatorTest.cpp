/*
 * Plays keyframed states on UI nodes under a simulated clock and checks the scale, alpha and
 * position they leave behind. MakeWindow prepares an inactive window with the window states
 * loaded, and activating that window starts its "open" state. The badge and light tests load their
 * states from JSON and call Play themselves. The last suite feeds malformed JSON to an animator
 * that has no node and checks the error text.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <tweeny/tweeny.h>
#include <nlohmann/json.hpp>

#include "UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/FaderGroup.h"

using namespace engine;
using namespace uitest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class AnimatorTest : public ::testing::Test, public UiTest {
 protected:
  // A window whose animator uses the window states; added inactive, as templates come in.
  Animator* MakeWindow() {
    Node* window = MakeNode(Root(), "window", {100, 100, 400, 400});
    // The tests rely on SetActive(true) to start "open", so the node stays inactive until the
    // states are loaded.
    window->SetActive(false);
    window->AddComponent<FaderGroup>();
    Animator* animator = window->AddComponent<Animator>();
    std::string error;
    EXPECT_TRUE(animator->LoadStates("window", error)) << error;
    return animator;
  }
};

TEST_F(AnimatorTest, WindowOpensWhenShownAndHoldsItsLastFrame) {
  Animator* animator = MakeWindow();
  Node& window = animator->node();
  FaderGroup* group = window.GetComponent<FaderGroup>();
  window.SetActive(true);
  // The first frame is applied at once, so the window never flashes at full size.
  EXPECT_EQ(animator->CurrentStateName(), "open");
  EXPECT_TRUE(animator->IsPlaying());
  EXPECT_FLOAT_EQ(window.localScale.x, 0.8f);
  EXPECT_FLOAT_EQ(group->alpha, 0);

  bool overshot = false;
  for (int i = 0; i < 15; ++i) {  // 0.25 s
    Frame();
    overshot = overshot || window.localScale.x > 1.0f;
  }
  EXPECT_TRUE(overshot);  // the open state eases out with a little overshoot
  EXPECT_FALSE(animator->IsPlaying());
  EXPECT_EQ(animator->CurrentStateName(), "open");
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1);
  EXPECT_FLOAT_EQ(window.localScale.x, 1);
  EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(AnimatorTest, CloseStateAndProgress) {
  Animator* animator = MakeWindow();
  Node& window = animator->node();
  window.SetActive(true);
  // Half a second outlasts the 0.25 s opening. That state has ended before the listener below is
  // added, so only "close" gets recorded.
  scene.Advance(0.5f);
  std::vector<std::string> finished;
  animator->onStateFinished.Add([&](const std::string& name) { finished.push_back(name); });
  ASSERT_TRUE(animator->Play("close"));
  // Two steps of 0.05 s bring the close state to progress 0.5, which puts its whole length at 0.2
  // s.
  scene.Advance(0.1f, 0.05f);
  EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-4);
  EXPECT_TRUE(animator->IsPlaying());
  // The scale runs from 1 to 0.8 on a quadratic ease-in: 1 - 0.2 * 0.5 * 0.5 = 0.95 at half time,
  // where a linear run would give 0.9.
  float eased = tweeny::easing::quadraticIn.run(0.5f, 1.0f, 0.8f);
  EXPECT_NEAR(window.localScale.x, eased, 1e-4);
  scene.Advance(0.1f, 0.05f);
  EXPECT_EQ(animator->CurrentStateName(), "close");
  EXPECT_FALSE(animator->IsPlaying());
  EXPECT_FLOAT_EQ(window.GetComponent<FaderGroup>()->alpha, 0);
  EXPECT_FLOAT_EQ(window.localScale.y, 0.8f);
  EXPECT_THAT(finished, ElementsAre("close"));
}

TEST_F(AnimatorTest, UnknownStateIsRefusedAndLogged) {
  Animator* animator = MakeWindow();
  animator->node().SetActive(true);
  // Emptied first, so that a match for "wobble" can come only from the Play call below.
  Log::ClearRecent();
  EXPECT_FALSE(animator->Play("wobble"));
  EXPECT_TRUE(Log::Contains("wobble"));
  EXPECT_EQ(animator->CurrentStateName(), "open");
}

TEST_F(AnimatorTest, OffsetTrackKeepsThePositionSetByOthers) {
  Node* n = MakeNode(Root(), "badge", {0, 0, 100, 100});
  Vec2 base = n->anchoredPosition;
  Animator* animator = n->AddComponent<Animator>();
  std::string error;
  ASSERT_TRUE(animator->LoadStates(
      nlohmann::json::parse(R"([{"name": "rise", "duration": 1, "offset": [[0, [0, 0]], [1, [0, 100]]]}])"), error))
      << error;
  animator->Play("rise");
  scene.Advance(0.5f, 0.25f);
  n->anchoredPosition.x += 30;  // a layout or the game moves the node meanwhile
  scene.Advance(0.5f, 0.25f);
  // The 30 put on x halfway survives, so the animator must not write back a remembered position.
  // On y the total is exactly 100, so the offset of a later frame replaces the earlier one instead
  // of adding to it.
  EXPECT_FLOAT_EQ(n->anchoredPosition.x, base.x + 30);
  EXPECT_FLOAT_EQ(n->anchoredPosition.y, base.y + 100);
}

TEST_F(AnimatorTest, LoopingStateCountsRoundsAndAddsAMissingFaderGroup) {
  Node* n = MakeNode(Root(), "light", {0, 0, 100, 100});
  Animator* animator = n->AddComponent<Animator>();
  std::string error;
  ASSERT_TRUE(animator->LoadStates(nlohmann::json::parse(R"(["window",
      {"name": "blink", "duration": 0.5, "loop": true, "alpha": [[0, 1], [0.5, 0], [1, 1]]}])"),
                                   error))
      << error;
  EXPECT_TRUE(animator->HasState("open"));
  animator->Play("blink");
  // 1.25 s of a 0.5 s loop is 2.5 rounds. Progress keeps counting past 1, and its fraction 0.5
  // lands on the key whose alpha is 0.
  scene.Advance(1.25f, 0.125f);
  EXPECT_TRUE(animator->IsPlaying());
  EXPECT_NEAR(animator->NormalizedTime(), 2.5f, 1e-4);
  ASSERT_NE(n->GetComponent<FaderGroup>(), nullptr);
  EXPECT_NEAR(n->GetComponent<FaderGroup>()->alpha, 0, 1e-4);
}

struct BadStates {
  const char* json;
  const char* message;
};

class AnimatorBadStatesTest : public ::testing::TestWithParam<BadStates> {};

TEST_P(AnimatorBadStatesTest, NamesTheProblemAndKeepsTheOldStates) {
  Animator animator;
  animator.states = Animator::WindowDefaults();
  std::string error;
  EXPECT_FALSE(animator.LoadStates(nlohmann::json::parse(GetParam().json), error));
  EXPECT_THAT(error, HasSubstr(GetParam().message));
  // Both defaults are still in the list, so a failed load must not clear it or leave part of the
  // new states in it.
  EXPECT_EQ(animator.states.size(), 2u);
}

// Each message is a fragment that the error must contain, usually the offending word or key. In
// the last case "window" already brings in "open", so the entry after it is a duplicate name.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorBadStatesTest,
    ::testing::Values(BadStates{R"("door")", "door"}, BadStates{R"(5)", "array"},
                      BadStates{R"([{"duration": 1}])", "name"},
                      BadStates{R"([{"name": "a", "easing": "wiggle"}])", "wiggle"},
                      BadStates{R"([{"name": "a", "duration": -1}])", "duration"},
                      BadStates{R"([{"name": "a", "scale": [[1.5, 1]]}])", "0..1"},
                      BadStates{R"([{"name": "a", "offset": [[0, 3]]}])", "[x, y]"},
                      BadStates{R"([{"name": "a", "alpha": [[0, [1, 1]]]}])", "alpha key 0"},
                      BadStates{R"([{"name": "a", "colour": []}])", "colour"},
                      BadStates{R"(["window", {"name": "open"}])", "two states"}));

}  // namespace
