// Clock of a tween: easing, loops, delay, relative and from values, callbacks, completion.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "TweenFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::FloatNear;
using ::testing::Pointwise;

// --- Easing ---

struct EasePoint {
  Ease ease;
  float t;
  float expected;
};

class EaseValues : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseValues, MatchTheStandardCurves) {
  const EasePoint p = GetParam();
  EXPECT_NEAR(EvaluateEase(p.ease, p.t), p.expected, 1e-4f) << EaseName(p.ease) << " at " << p.t;
}

// The expected numbers follow from the usual formulas. InOutQuad at 0.25 is 2 * 0.25 * 0.25 =
// 0.125, and at 0.75 its mirror image, 1 - 0.125. OutBack at 0.5 is one minus InBack at 0.5, so
// the two values add up to 1.
INSTANTIATE_TEST_SUITE_P(Curves, EaseValues,
                         ::testing::Values(EasePoint{Ease::Linear, 0.25f, 0.25f}, EasePoint{Ease::InQuad, 0.5f, 0.25f},
                                           EasePoint{Ease::OutQuad, 0.5f, 0.75f},
                                           EasePoint{Ease::InOutQuad, 0.25f, 0.125f},
                                           EasePoint{Ease::InOutQuad, 0.75f, 0.875f},
                                           EasePoint{Ease::InCubic, 0.5f, 0.125f},
                                           EasePoint{Ease::OutCubic, 0.5f, 0.875f},
                                           EasePoint{Ease::InSine, 0.5f, 1 - 0.70710678f},
                                           EasePoint{Ease::OutSine, 0.5f, 0.70710678f},
                                           EasePoint{Ease::InOutSine, 0.5f, 0.5f},
                                           // Back dips below 0 / overshoots 1 by about 10 %.
                                           EasePoint{Ease::InBack, 0.5f, -0.0876975f},
                                           EasePoint{Ease::OutBack, 0.5f, 1.0876975f},
                                           EasePoint{Ease::OutBounce, 0.5f, 0.765625f}));

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  // Walks the enum by number, which relies on Linear being the first curve, InOutBounce the last,
  // and no gaps between them. A curve added after InOutBounce would not be covered here or in the
  // next test.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    Ease ease = static_cast<Ease>(e);
    EXPECT_EQ(EvaluateEase(ease, 0), 0.0f) << EaseName(ease);
    // Exact on purpose: sines and powers of floats can miss 1 by a rounding error, and a tween
    // would then stop just beside its end value.
    EXPECT_EQ(EvaluateEase(ease, 1), 1.0f) << EaseName(ease);
  }
}

TEST_F(TweenTest, EveryEaseLandsExactlyOnTheEndValue) {
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    // The tween's setter holds a reference to this variable, so the three steps below must finish
    // the tween before the variable goes out of scope.
    float value = 3;
    ValueTween(value, 17.25f, 0.3f).SetEase(static_cast<Ease>(e));
    Steps(3);
    EXPECT_EQ(value, 17.25f) << EaseName(static_cast<Ease>(e));
  }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  float value = 0;
  Tween& tween = ValueTween(value, 100, 1);
  EXPECT_EQ(tween.GetEase(), Ease::OutQuad);
  Steps(5);
  EXPECT_NEAR(value, 75, 1e-3);  // OutQuad(0.5) = 0.75
}

// --- Loops ---

struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  // Needs two entries per loop, so that the last entry is the moment the tween ends.
  std::vector<float> values;  // after each 0.5 s step of a 1 s linear tween from 0 to 10
};

class LoopValues : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopValues, FollowTheLoopType) {
  const LoopCase& c = GetParam();
  float value = 0;
  int steps = 0, completions = 0;
  TweenHandle handle = ValueTween(value, 10, 1)
                           .SetEase(Ease::Linear)
                           .SetLoops(c.loops, c.type)
                           .OnStepComplete([&] { ++steps; })
                           .OnComplete([&] { ++completions; });
  std::vector<float> seen;
  for (size_t i = 0; i < c.values.size(); ++i) {
    scene->Step(0.5f);
    seen.push_back(value);
  }
  EXPECT_THAT(seen, Pointwise(FloatNear(1e-4f), c.values));
  // The last loop counts as a step too, so the two callbacks both run at the end.
  EXPECT_EQ(steps, c.loops);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(handle.IsActive());
  Steps(5);
  EXPECT_NEAR(value, c.values.back(), 1e-4f);  // nothing moves after the end
}

// A loop boundary already belongs to the next loop: restart shows 0 after 1 s, and only the very
// last loop leaves 10 standing. Yoyo ends at 0 after an even number of loops and at 10 after an
// odd one. Incremental adds 10 per loop, hence 30 after three.
INSTANTIATE_TEST_SUITE_P(
    Types, LoopValues,
    ::testing::Values(LoopCase{"restart", 2, LoopType::Restart, {5, 0, 5, 10}},
                      LoopCase{"yoyo_even", 2, LoopType::Yoyo, {5, 10, 5, 0}},
                      LoopCase{"yoyo_odd", 3, LoopType::Yoyo, {5, 10, 5, 0, 5, 10}},
                      LoopCase{"incremental", 3, LoopType::Incremental, {5, 10, 15, 20, 25, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, YoyoPlaysTheEaseBackwardsInTime) {
  float value = 0;
  ValueTween(value, 100, 1).SetLoops(2, LoopType::Yoyo);  // default OutQuad
  // 1.5 s is half way through the second loop. Easing the way back afresh would give 100 - 75 = 25
  // instead of the 75 expected here.
  Steps(15);
  // Half way back: the value of the forward curve at the same moment, 0.75.
  EXPECT_NEAR(value, 75, 1e-3);
}

TEST_F(TweenTest, InfiniteLoopsRunUntilKilledAndCompleteLeavesThemRunning) {
  float value = 0;
  int completions = 0, kills = 0;
  TweenHandle handle = ValueTween(value, 1, 0.5f)
                           .SetLoops(-1, LoopType::Yoyo)
                           .OnComplete([&] { ++completions; })
                           .OnKill([&] { ++kills; });
  // 100 s at 0.5 s per loop gives the 200 loops checked below; both step and loop length are exact
  // in binary, so no rounding shifts the count.
  Steps(800, 0.125f);
  EXPECT_TRUE(handle.IsPlaying());
  EXPECT_EQ(handle.Get()->CompletedLoops(), 200);
  handle.Complete();  // a loop that never ends has no end to jump to
  EXPECT_TRUE(handle.IsActive());
  EXPECT_EQ(completions, 0);
  handle.Kill();
  EXPECT_FALSE(handle.IsActive());
  EXPECT_EQ(completions, 0);
  // Only the explicit Kill reports here, as the Complete before it had no effect.
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, LargeFramesCrossSeveralLoopsAtOnce) {
  float value = 0;
  int steps = 0;
  ValueTween(value, 10, 0.1f).SetEase(Ease::Linear).SetLoops(5, LoopType::Incremental).OnStepComplete([&] { ++steps; });
  // Three whole loops and half of the fourth: 3 * 10 + 5 = 35, with the step callback run once for
  // each loop crossed.
  scene->Step(0.35f);
  EXPECT_NEAR(value, 35, 1e-3);
  EXPECT_EQ(steps, 3);
  // The clock would reach 1.35 s, but the tween stops at its fifth loop: 50, and two more step
  // callbacks, not ten.
  scene->Step(1.0f);
  EXPECT_EQ(value, 50);
  EXPECT_EQ(steps, 5);
}

TEST_F(TweenTest, AVeryLongFrameOverAnEndlessLoopLandsOnTheRightLoop) {
  float value = 0;
  Tween& tween = ValueTween(value, 10, 0.125f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  // 1000.0625 / 0.125 = 8000.5. An even number of finished loops means the current one runs
  // forwards, and its half way point is 5. Both numbers are exact as floats.
  scene->Step(1000.0625f);
  EXPECT_EQ(tween.CompletedLoops(), 8000);
  EXPECT_NEAR(value, 5, 1e-3f);  // half way into a forward loop
  // The animated value this time, not a count of callbacks.
  float steps = 0;
  ValueTween(steps, 10, 0.125f).SetEase(Ease::Linear).SetLoops(7, LoopType::Incremental);
  // Time for 8000 loops, yet only the seven asked for may add their 10.
  scene->Step(1000);
  EXPECT_EQ(steps, 70);
}

// --- Delay, relative, from ---

TEST_F(TweenTest, DelayWaitsAndReadsTheStartWhenItEnds) {
  float value = 0;
  Tween& tween = ValueTween(value, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  scene->Step(0.4f);
  EXPECT_EQ(value, 0);
  // A tween waiting out its delay already counts as playing.
  EXPECT_TRUE(tween.IsPlaying());
  value = 4;  // changed during the delay: the tween starts from here
  scene->Step(0.3f);  // the 0.2 s beyond the delay carry into the tween
  // 0.7 s less the delay of 0.5 s is a fifth of the tween, so 4 + 6 * 0.2 = 5.2. A start read at
  // creation would give 2.
  EXPECT_NEAR(value, 4 + 6 * 0.2f, 1e-4f);
  // The elapsed time leaves the delay out.
  EXPECT_NEAR(tween.Elapsed(), 0.2f, 1e-5f);
  Steps(8);
  EXPECT_EQ(value, 10);
}

TEST_F(TweenTest, RelativeAddsTheEndToTheStart) {
  node->anchoredPosition = {100, 20};
  DOAnchorPosX(*node, 50, 1).SetRelative();
  // Each axis adds its own amount to a scale of 1: 1 + 0.5 and 1 + 1.
  DOScale(*node, Vec2{0.5f, 1}, 1).SetRelative();
  Steps(10);
  EXPECT_EQ(node->anchoredPosition.x, 150);
  EXPECT_EQ(node->anchoredPosition.y, 20);
  EXPECT_EQ(node->localScale, Vec2(1.5f, 2));
}

TEST_F(TweenTest, FromJumpsToTheGivenValueAndReturnsToTheCurrentOne) {
  node->localScale = {1, 1};
  // From swaps the ends: the given 0 becomes the start and the current scale of 1 the goal.
  DOScale(*node, 0, 1).SetEase(Ease::Linear).From();
  EXPECT_EQ(node->localScale, Vec2(0, 0));  // at once, before any frame
  Steps(5);
  EXPECT_NEAR(node->localScale.x, 0.5f, 1e-5f);
  Steps(5);
  EXPECT_EQ(node->localScale, Vec2(1, 1));
}

// --- Callbacks and completion ---

TEST_F(TweenTest, CallbacksRunInOrder) {
  float value = 0;
  std::vector<std::string> calls;
  ValueTween(value, 1, 0.2f)
      .SetLoops(2)
      .OnStart([&] { calls.push_back("start"); })
      .OnUpdate([&] { calls.push_back("update"); })
      .OnStepComplete([&] { calls.push_back("step"); })
      .OnComplete([&] { calls.push_back("complete"); })
      .OnKill([&] { calls.push_back("kill"); });
  // Four frames play the two loops of 0.2 s; the two extra ones must add nothing.
  Steps(6);
  // Frame by frame: start and update; step and update; update; update, step, complete and kill. A
  // loop end in the middle is reported before that frame's update, because the value already
  // belongs to the next loop, while at the final end the update comes first.
  EXPECT_THAT(calls,
              ElementsAre("start", "update", "step", "update", "update", "update", "step", "complete", "kill"));
}

TEST_F(TweenTest, UpdateCallbackSeesTheValueAlreadyWritten) {
  float value = 0;
  std::vector<float> seen;
  ValueTween(value, 10, 0.3f).SetEase(Ease::Linear).OnUpdate([&] { seen.push_back(value); });
  Steps(3);
  // An update called before the write would record 0 first and never see 10.
  EXPECT_THAT(seen, Pointwise(FloatNear(1e-4f), std::vector<float>{10.0f / 3, 20.0f / 3, 10}));
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndRunsEachCallbackOnce) {
  float value = 0;
  int updates = 0, completions = 0, kills = 0;
  TweenHandle handle = ValueTween(value, 10, 1)
                           .SetLoops(3, LoopType::Yoyo)
                           .OnUpdate([&] { ++updates; })
                           .OnComplete([&] { ++completions; })
                           .OnKill([&] { ++kills; });
  Steps(2);
  const int updatesBefore = updates;
  handle.Complete();
  EXPECT_EQ(value, 10);  // the end of the third loop, which runs forwards
  // One update for the whole jump, however many loops it skips.
  EXPECT_EQ(updates, updatesBefore + 1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(kills, 1);
  // From here on the handle refers to an ended tween, and neither call may run a callback a second
  // time.
  handle.Complete();
  handle.Kill(true);
  Steps(20);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(updates, updatesBefore + 1);
}

TEST_F(TweenTest, CompleteBeforeTheFirstFrameStillReadsTheStart) {
  node->anchoredPosition = {0, 7};
  Tween& tween = DOAnchorPosX(*node, 30, 1).SetDelay(2);
  // The delay has not passed, so no start has been read yet. Completing has to read it first, or y
  // could lose its 7.
  tween.Complete();
  EXPECT_EQ(node->anchoredPosition, Vec2(30, 7));
  EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenTest, EvenYoyoCompletesBackAtTheStart) {
  node->localScale = {1, 1};
  Tween& tween = DOScaleY(*node, 1.4f, 0.1f).SetLoops(2, LoopType::Yoyo);
  scene->Step(0.05f);
  EXPECT_GT(node->localScale.y, 1.0f);
  // The end of an even yoyo is its start, so completing from the middle goes to 1 and not to 1.4.
  tween.Complete();
  EXPECT_EQ(node->localScale.y, 1.0f);
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCompleting) {
  float value = 0;
  int completions = 0, kills = 0, sets = 0;
  // Written out with its own setter to count the writes. A killed tween that went on writing the
  // same value would escape a check of the value alone.
  Tween& tween = To(node, std::function<float()>([&] { return value; }),
                    std::function<void(float)>([&](float v) {
                      value = v;
                      ++sets;
                    }),
                    10.0f, 1.0f)
                     .SetEase(Ease::Linear)
                     .OnComplete([&] { ++completions; })
                     .OnKill([&] { ++kills; });
  TweenHandle handle = tween;
  Steps(3);
  handle.Kill();
  const int setsAtKill = sets;
  Steps(20);
  EXPECT_NEAR(value, 3, 1e-4f);
  EXPECT_EQ(sets, setsAtKill);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, ZeroDurationCompletesAtTheFirstUpdate) {
  float value = 0;
  int completions = 0;
  ValueTween(value, 5, 0).OnComplete([&] { ++completions; });
  EXPECT_EQ(completions, 0);  // never inside the creating call: callbacks are set up after it
  // Any frame length will do, since a zero duration is already over.
  scene->Step(0.016f);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, PauseHoldsTheTweenUntilPlay) {
  float value = 0;
  Tween& tween = ValueTween(value, 10, 1).SetEase(Ease::Linear);
  Steps(2);
  tween.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_TRUE(tween.IsActive());
  // Longer than half of the tween, yet none of it may count: after Play, 0.8 s more completes the
  // 1 s.
  Steps(5);
  EXPECT_NEAR(value, 2, 1e-4f);
  tween.Play();
  Steps(8);
  EXPECT_EQ(value, 10);
}

// --- Frame boundaries ---

TEST_F(TweenTest, TweenMadeInACompletionCallbackStartsNextFrameAndLosesNoTime) {
  // A toast: slide in for 0.2 s, then rise for 2 s.
  node->SetLocalPosition({-1000, 0});
  bool risen = false;
  DOLocalMoveX(*node, 0, 0.2f).OnComplete([&] {
    DOLocalMoveY(*node, 200, 2).OnComplete([&] { risen = true; });
  });
  // The slide ends in the second frame, and its completion creates the rise inside that frame.
  Steps(2);
  EXPECT_FLOAT_EQ(node->LocalPosition().x, 0);
  EXPECT_FLOAT_EQ(node->LocalPosition().y, 0);  // the rise has not moved yet in this frame
  scene->Step(0.1f);
  EXPECT_GT(node->LocalPosition().y, 0);
  // Nineteen frames of the rise so far, 1.9 s of its 2 s. The next one must finish it; a rise that
  // had lost a frame would still be short.
  Steps(18);
  EXPECT_FALSE(risen);
  scene->Step(0.1f);  // 2.2 s after the start
  EXPECT_TRUE(risen);
  EXPECT_FLOAT_EQ(node->LocalPosition().y, 200);
}

TEST_F(TweenTest, TweenMadeDuringUpdatePlaysInTheSameFrame) {
  struct Starter : Component {
    float* value = nullptr;
    bool done = false;
    void Update(float) override {
      // Update runs every frame, so without this flag each frame would start another tween on the
      // same value.
      if (done) return;
      done = true;
      // The lambdas copy the pointer itself and so do not depend on the component to reach the
      // value.
      To(this, std::function<float()>([v = value] { return *v; }), std::function<void(float)>([v = value](float x) { *v = x; }),
         1.0f, 1.0f)
          .SetEase(Ease::Linear);
    }
  };
  float value = 0;
  // The pointer has to be set before the first step, because the tween made in Update reads
  // through it.
  node->AddComponent<Starter>()->value = &value;
  scene->Step(0.1f);  // Update makes the tween; the late phase of the same frame plays it
  EXPECT_NEAR(value, 0.1f, 1e-5f);
}

TEST_F(TweenTest, SameFramesGiveTheSameValues) {
  // Each run has a scene of its own, so any random choice in the shakes has to come out the same
  // for a fresh scene with the same calls in the same order.
  auto run = [] {
    Scene s;
    Node* n = s.CreateNode("n");
    std::vector<float> out;
    DOShakeRotation(*n, 1, 30);
    DOShakePosition(*n, 1, {10, 10});
    // Twelve steps of 0.09 s make 1.08 s, so the samples cover the whole shake and the frame that
    // runs past its end.
    for (int i = 0; i < 12; ++i) {
      s.Step(0.09f);
      out.push_back(n->localRotation);
      out.push_back(n->anchoredPosition.x);
    }
    return out;
  };
  // Compared exactly, float by float, as a repeatable run may not differ even by rounding.
  EXPECT_THAT(run(), ElementsAreArray(run()));
}

}  // namespace
}  // namespace engine::testing
