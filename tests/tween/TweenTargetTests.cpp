// Targets and handles: kill and complete by target, tweens dying with their target, handles
// that outlive their tween.
#include <gmock/gmock.h>

#include <memory>

#include "TweenFixture.h"
#include "engine/core/Routine.h"

namespace engine::testing {
namespace {

// Anything with a colour and a fill, as an image is.
struct FakeImage : Component {
  Color color{1, 1, 1, 1};
  float fillAmount = 0;
};

// Counts the setter calls of a tween; lives outside the target, so it can be read after the
// target is gone.
struct SetterLog {
  int calls = 0;
  float last = 0;
};

void ExpectColorNear(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f);
  EXPECT_NEAR(actual.g, expected.g, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

Tween& CountedTween(Object* target, std::shared_ptr<SetterLog> log, float duration = 1) {
  return To(target, std::function<float()>([log] { return log->last; }),
            std::function<void(float)>([log](float v) {
              ++log->calls;
              log->last = v;
            }),
            1.0f, duration);
}

TEST_F(TweenTest, KillTweensOfStopsOnlyThatTargetWithoutCompleting) {
  Node* other = scene->CreateNode("Other");
  auto mine = std::make_shared<SetterLog>();
  auto theirs = std::make_shared<SetterLog>();
  int completions = 0;
  CountedTween(node, mine).OnComplete([&] { ++completions; });
  DOScale(*node, 2, 1).OnComplete([&] { ++completions; });
  CountedTween(other, theirs);
  Steps(2);
  EXPECT_TRUE(IsTweening(node));
  EXPECT_EQ(KillTweensOf(node), 2);
  const int callsAtKill = mine->calls;
  const Vec2 scaleAtKill = node->localScale;
  Steps(20);
  EXPECT_EQ(mine->calls, callsAtKill);
  EXPECT_EQ(node->localScale, scaleAtKill);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(IsTweening(node));
  EXPECT_EQ(theirs->last, 1.0f);  // the other target's tween ran to its end
}

TEST_F(TweenTest, CompleteTweensOfFinishesFiniteTweensAndLeavesEndlessOnes) {
  node->anchoredPosition = {0, 0};
  int completions = 0;
  DOAnchorPosX(*node, 40, 1).OnComplete([&] { ++completions; });
  DOLocalRotate(*node, 180, 1).SetLoops(-1, LoopType::Incremental);
  Steps(1);
  EXPECT_EQ(CompleteTweensOf(node), 1);
  EXPECT_EQ(node->anchoredPosition.x, 40);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(IsTweening(node));
}

TEST_F(TweenTest, KillFromInsideACallbackOfAnotherTween) {
  auto log = std::make_shared<SetterLog>();
  float value = 0;
  CountedTween(node, log, 1);
  ValueTween(value, 1, 0.2f).OnComplete([&] { KillTweensOf(node); });
  Steps(2);
  const int calls = log->calls;
  Steps(10);
  EXPECT_EQ(log->calls, calls);
  EXPECT_EQ(Manager().ActiveCount(), 0u);
}

// A target marked for destruction, itself or through a node above it: the tween dies before
// the next write and runs no callback.
enum class Doomed { Node, Parent, Component, ComponentNode };

std::string DoomedName(const ::testing::TestParamInfo<Doomed>& info) {
  static const char* const names[] = {"node", "parent", "component", "component_node"};
  return names[static_cast<int>(info.param)];
}

class DestroyedTarget : public TweenTest, public ::testing::WithParamInterface<Doomed> {};

TEST_P(DestroyedTarget, KillsItsTweensWithoutTouchingIt) {
  Node* parent = scene->CreateNode("Parent");
  Node* child = scene->CreateNode("Child", parent);
  FakeImage* image = child->AddComponent<FakeImage>();
  auto log = std::make_shared<SetterLog>();
  auto callbacks = std::make_shared<int>(0);
  const bool componentTarget = GetParam() == Doomed::Component || GetParam() == Doomed::ComponentNode;
  Object* target = componentTarget ? static_cast<Object*>(image) : static_cast<Object*>(child);
  TweenHandle handle = CountedTween(target, log, 1)
                           .SetLoops(-1, LoopType::Yoyo)
                           .OnUpdate([callbacks] { ++*callbacks; })
                           .OnComplete([callbacks] { ++*callbacks; })
                           .OnKill([callbacks] { ++*callbacks; });
  Steps(3);
  const int calls = log->calls;
  const int callbackCount = *callbacks;
  switch (GetParam()) {
    case Doomed::Node: child->Destroy(); break;
    case Doomed::Parent: parent->Destroy(); break;
    case Doomed::Component: image->Destroy(); break;
    case Doomed::ComponentNode: child->Destroy(); break;
  }
  // The frame of the destruction still has the object in memory, but the tween must already
  // leave it alone; the next frames run after it was freed.
  Steps(3);
  EXPECT_EQ(log->calls, calls);
  EXPECT_EQ(*callbacks, callbackCount);
  EXPECT_FALSE(handle.IsActive());
  handle.Complete();
  handle.Kill(true);
  EXPECT_EQ(log->calls, calls);
  EXPECT_EQ(*callbacks, callbackCount);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DestroyedTarget,
                         ::testing::Values(Doomed::Node, Doomed::Parent, Doomed::Component, Doomed::ComponentNode),
                         DoomedName);

TEST_F(TweenTest, NodeTweensOfADestroyedNodeNeverWriteIt) {
  Node* doomed = scene->CreateNode("Doomed");
  TweenHandle scale = DOScale(*doomed, 2, 1);
  TweenHandle shake = DOShakeRotation(*doomed, 1, 20);
  TweenHandle path = DOPath(*doomed, {{10, 10}, {20, 0}}, 1);
  scene->Step(0.1f);
  doomed->Destroy();
  scene->Step(0.1f);  // freed at the end of this frame
  scene->Step(0.1f);  // would write freed memory if the tweens still ran (address sanitizer)
  EXPECT_FALSE(scale.IsActive());
  EXPECT_FALSE(shake.IsActive());
  EXPECT_FALSE(path.IsActive());
}

TEST_F(TweenTest, GraphicTweensWorkOnAnyColourAndFill) {
  FakeImage* image = node->AddComponent<FakeImage>();
  image->color = {1, 0.5f, 0, 1};
  DOFade(*image, 0, 1).SetEase(Ease::Linear);
  DOFillAmount(*image, 1, 1).SetEase(Ease::Linear);
  Steps(5);
  EXPECT_NEAR(image->color.a, 0.5f, 1e-5f);
  EXPECT_EQ(image->color.g, 0.5f);  // a fade leaves the other channels alone
  EXPECT_NEAR(image->fillAmount, 0.5f, 1e-5f);
  Steps(5);
  EXPECT_EQ(image->color, Color(1, 0.5f, 0, 0));
  EXPECT_EQ(image->fillAmount, 1);

  DOColor(*image, Color(0.5f, 0.5f, 0.5f, 1), 1).SetLoops(2, LoopType::Yoyo);
  Steps(10);
  ExpectColorNear(image->color, Color(0.5f, 0.5f, 0.5f, 1));
  Steps(10);
  ExpectColorNear(image->color, Color(1, 0.5f, 0, 0));
  // A field of the target, by reference.
  To(image, image->fillAmount, 0.25f, 1).SetEase(Ease::Linear);
  Steps(5);
  EXPECT_NEAR(image->fillAmount, 0.625f, 1e-5f);
  Steps(5);
  EXPECT_EQ(image->fillAmount, 0.25f);
  // The node's tweens and the image's are apart: killing one leaves the other.
  DOColor(*image, Color::Black(), 1);
  EXPECT_EQ(KillTweensOf(node), 0);
  EXPECT_TRUE(IsTweening(image));
}

TEST_F(TweenTest, HandlesOutliveTheirTween) {
  float value = 0;
  TweenHandle handle = ValueTween(value, 1, 0.2f);
  TweenHandle empty;
  EXPECT_TRUE(handle.IsPlaying());
  Steps(2);
  EXPECT_FALSE(handle.IsActive());
  EXPECT_EQ(handle.Get(), nullptr);
  Steps(1);  // the manager has dropped it by now
  handle.Kill();
  handle.Complete();
  handle.Pause();
  handle.Play();
  EXPECT_EQ(handle.Elapsed(), 0);
  EXPECT_FALSE(empty.IsPlaying());
  empty.Kill();
}

TEST_F(TweenTest, HandleKeepsWorkingAfterTheSceneIsGone) {
  float value = 0;
  TweenHandle handle = ValueTween(value, 1, 1);
  scene.reset();
  EXPECT_FALSE(handle.IsActive());
  handle.Complete();
  handle.Kill();
}

TEST(TweenWithoutScene, AskingForATweenWithNoSceneGivesAnInertOne) {
  Log::SetPlatformSinkEnabled(false);
  auto detached = Node::CreateDetached("Loose");
  Tween& tween = DOScale(*detached, 2, 1).SetEase(Ease::Linear).OnComplete([] { FAIL(); });
  EXPECT_FALSE(tween.IsActive());
  tween.Complete();
  EXPECT_EQ(detached->localScale, Vec2(1, 1));
  EXPECT_EQ(KillTweensOf(detached.get()), 0);
  Log::SetPlatformSinkEnabled(true);
}

TEST_F(TweenTest, RoutineCanWaitForATween) {
  struct Waiter : Component {
    bool resumed = false;
    TweenHandle tween;
    Routine Run() {
      co_await tween.WaitForCompletion();
      resumed = true;
    }
  };
  Waiter* waiter = node->AddComponent<Waiter>();
  waiter->tween = DOScale(*node, 2, 0.3f);
  waiter->StartRoutine(waiter->Run());
  Steps(3);
  EXPECT_FALSE(waiter->resumed);  // the tween ends in the late phase, after routines
  Steps(1);
  EXPECT_TRUE(waiter->resumed);
}

TEST_F(TweenTest, KillByIdReachesOnlyThatId) {
  float a = 0, b = 0;
  ValueTween(a, 1, 1).SetId("toast");
  ValueTween(b, 1, 1).SetId("other");
  EXPECT_EQ(Manager().KillById("toast"), 1);
  Steps(10);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

}  // namespace
}  // namespace engine::testing
