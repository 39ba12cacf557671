// The user-interface particle effect: how many particles it throws out, that they fall, fade
// and go at the end of their lives, and that a hidden effect does nothing.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/UIParticleEffect.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

class UIParticleEffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    node = scene.Root()->CreateChild("confetti");
    node->SetSize({200, 20});
    effect = node->AddComponent<UIParticleEffect>();
    // A fixed seed and no lifetime spread give each particle a life of one second, so the tests
    // can state exact counts.
    effect->seed = 7;
    effect->rate = 10;
    effect->burst = 5;
    effect->lifetime = 1.0f;
    effect->lifetimeSpread = 0;
    effect->colors = {"#FF0000", "#00FF00"};
  }
  void Run(float seconds) {
    // A step of 1/64 second is exact in binary, so no rounding error builds up over a run. Adding
    // 0.5 picks the nearest whole number of steps: Run(0.9f) makes 58 steps, about 0.906 s.
    for (int i = 0; i < static_cast<int>(seconds * 64 + 0.5f); ++i) scene.Step(1.0f / 64);
  }
  Scene scene;
  Node* node = nullptr;
  UIParticleEffect* effect = nullptr;
};

TEST_F(UIParticleEffectTest, NothingIsThrownBeforePlay) {
  Run(1);
  EXPECT_EQ(effect->EmittedCount(), 0);
  EXPECT_EQ(node->ChildCount(), 0u);
}

TEST_F(UIParticleEffectTest, PlayThrowsTheBurstAtOnceThenTheRateEachSecond) {
  effect->Play();
  EXPECT_EQ(effect->EmittedCount(), 5);
  Run(0.5f);
  EXPECT_EQ(effect->EmittedCount(), 10);
  Run(0.5f);
  EXPECT_EQ(effect->EmittedCount(), 15);
  // A life of one second: the burst has gone, the ones of the last second fly on.
  EXPECT_EQ(effect->AliveCount(), 10);
}

TEST_F(UIParticleEffectTest, ParticlesFallFadeAndGoWhenStopped) {
  // With no rate only the burst of 5 is ever thrown, which is why the count is still 5 at the end.
  effect->rate = 0;
  effect->angle = 0;
  effect->angleSpread = 0;
  effect->gravity = -400;
  effect->Play();
  Node* first = node->Child(0);
  ASSERT_NE(first, nullptr);
  const float startY = first->anchoredPosition.y;
  // The handle turns false once the node is destroyed, so it can be asked later whether the
  // particle still exists; the raw pointer could not tell.
  Ref<Node> particle(first);
  Run(0.9f);
  ASSERT_TRUE(particle);
  EXPECT_LT(particle->anchoredPosition.y, startY - 100) << "gravity pulls it down";
  EXPECT_LT(particle->GetComponent<Image>()->color.a, 0.5f) << "fading at the end of its life";
  const Color color = particle->GetComponent<Image>()->color;
  EXPECT_TRUE((color.r == 1 && color.g == 0) || (color.r == 0 && color.g == 1)) << "one of the given colours";
  effect->Stop();
  // 19 more steps bring the age to 77/64 s, past the life of one second.
  Run(0.3f);
  EXPECT_FALSE(particle) << "gone after its life";
  EXPECT_EQ(effect->AliveCount(), 0);
  EXPECT_EQ(effect->EmittedCount(), 5);
}

TEST_F(UIParticleEffectTest, PlayedWhileHiddenItThrowsItsBurstWhenShown) {
  node->SetActive(false);
  effect->Play();
  Run(1);
  EXPECT_EQ(effect->EmittedCount(), 0);
  // No step runs before the check, so the waiting burst has to come with the activation itself.
  node->SetActive(true);
  EXPECT_EQ(effect->EmittedCount(), 5);
}

TEST_F(UIParticleEffectTest, NoMoreThanTheLimitAreAliveAtOnce) {
  effect->maxParticles = 8;
  effect->rate = 100;
  effect->Play();
  // Half a second asks for 5 + 50 particles and none is old enough to die, so only the limit can
  // hold the number at 8.
  Run(0.5f);
  EXPECT_EQ(effect->AliveCount(), 8);
}

}  // namespace
