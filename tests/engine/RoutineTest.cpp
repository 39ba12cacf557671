// Timed routines and delayed calls.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// Adds nothing: routines and delayed calls come from Component itself.
class Host : public Component {};

// The last entry tells a test which wait was passed. The parameters are references, so what they
// name must outlive the routine.
Routine Sequence(std::vector<std::string>& out, Scene& scene) {
  out.push_back("first");
  co_await NextFrame{};
  out.push_back("frame");
  co_await Seconds{1.0f};
  out.push_back("second");
  co_await NextFixedStep{};
  out.push_back("fixed");
  co_await EndOfFrame{};
  out.push_back("end");
}

TEST(Routine, FirstStepRunsInsideStartThenWaitsInGameTime) {
  Scene scene;
  auto* host = scene.CreateNode("h")->AddComponent<Host>();
  std::vector<std::string> out;
  host->StartRoutine(Sequence(out, scene));
  EXPECT_EQ(out, std::vector<std::string>{"first"});
  scene.Step(0.1f);
  EXPECT_EQ(out.back(), "frame");
  for (int i = 0; i < 9; ++i) scene.Step(0.1f);
  EXPECT_EQ(out.back(), "frame");  // 0.9 s waited
  // The tenth step completes the full second, yet NextFixedStep is not met within that same frame.
  scene.Step(0.1f);
  EXPECT_EQ(out.back(), "second");
  scene.Step(0.02f);
  EXPECT_EQ(out.back(), "end");  // the fixed step and the end of that same frame
  EXPECT_EQ(scene.RunningRoutineCount(), 0u);
}

Routine WaitZero(int& resumed) {
  for (;;) {
    // If a zero wait completed at once, this loop would never hand control back to Step.
    co_await Seconds{0.0f};
    ++resumed;
  }
}

TEST(Routine, ZeroWaitResumesOncePerFrameNeverSpins) {
  Scene scene;
  auto* host = scene.CreateNode("h")->AddComponent<Host>();
  int resumed = 0;
  host->StartRoutine(WaitZero(resumed));
  for (int i = 0; i < 5; ++i) scene.Step(0.016f);
  EXPECT_EQ(resumed, 5);
}

Routine Counter(int& count) {
  for (;;) {
    co_await NextFrame{};
    ++count;
  }
}

TEST(Routine, DiesWithDeactivationAndDestruction) {
  Scene scene;
  Node* node = scene.CreateNode("h");
  auto* host = node->AddComponent<Host>();
  int count = 0;
  RoutineId id = host->StartRoutine(Counter(count));
  scene.Step(0.016f);
  EXPECT_EQ(count, 1);
  node->SetActive(false);
  EXPECT_FALSE(host->IsRoutineRunning(id));
  // Reactivation does not revive the routine, so count stays at 1; a new one has to be started,
  // and its nonzero id shows that it was accepted.
  node->SetActive(true);
  scene.Step(0.016f);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(host->StartRoutine(Counter(count)) != 0, true);
  node->Destroy();
  scene.Step(0.016f);
  scene.Step(0.016f);
  EXPECT_EQ(scene.RunningRoutineCount(), 0u);
}

TEST(Routine, RefusedOnInactiveObject) {
  Scene scene;
  Node* node = scene.CreateNode("h");
  auto* host = node->AddComponent<Host>();
  node->SetActive(false);
  int count = 0;
  // Zero is the id of a refused start.
  EXPECT_EQ(host->StartRoutine(Counter(count)), 0u);
}

Routine StopsItself(Component* self, int& after) {
  co_await NextFrame{};
  // The coroutine's frame has to survive until control leaves it, or the increment below would
  // read a freed reference.
  self->GetNode()->SetActive(false);  // stops this very routine while it runs
  ++after;
}

TEST(Routine, StoppingItselfWhileRunningIsSafe) {
  Scene scene;
  auto* host = scene.CreateNode("h")->AddComponent<Host>();
  int after = 0;
  host->StartRoutine(StopsItself(host, after));
  scene.Step(0.016f);
  scene.Step(0.016f);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(scene.RunningRoutineCount(), 0u);
}

TEST(Invoke, DelayedCallByNameWithCancellation) {
  Scene scene;
  auto* host = scene.CreateNode("h")->AddComponent<Host>();
  int shown = 0;
  host->DefineMethod("ShowReward", [&] { ++shown; });
  host->Invoke("ShowReward", 0.2f);
  EXPECT_TRUE(host->IsInvoking("ShowReward"));
  // Two steps of 0.1 s reach the 0.2 s delay; the call is not yet due after the first.
  scene.Step(0.1f);
  EXPECT_EQ(shown, 0);
  scene.Step(0.1f);
  EXPECT_EQ(shown, 1);
  host->Invoke("ShowReward", 0.2f);
  host->CancelInvoke("ShowReward");
  // Goes well past the 0.2 s delay, so a call that was still pending would have been counted.
  scene.Advance(1.0f);
  EXPECT_EQ(shown, 1);
}

TEST(Invoke, DiesWithItsComponent) {
  Scene scene;
  Node* node = scene.CreateNode("h");
  auto* host = node->AddComponent<Host>();
  int shown = 0;
  host->DefineMethod("ShowReward", [&] { ++shown; });
  host->Invoke("ShowReward", 0.5f);
  // Destroyed before the 0.5 s are up, so the pending call goes with the component.
  node->Destroy();
  scene.Advance(1.0f);
  EXPECT_EQ(shown, 0);
}

}  // namespace
