#pragma once
// A scene stepped by exact frame times, with one node to animate.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine::testing {

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetPlatformSinkEnabled(false);
    scene = std::make_unique<Scene>();
    node = scene->CreateNode("Node");
  }
  void TearDown() override {
    scene.reset();
    Log::SetPlatformSinkEnabled(true);
  }

  void Steps(int count, float frame = 0.1f) {
    for (int i = 0; i < count; ++i) scene->Step(frame);
  }
  TweenManager& Manager() { return scene->Service<TweenManager>(); }

  // A float tween on a plain value, targeting the node; returns the tween.
  Tween& ValueTween(float& value, float end, float duration) {
    return To(node, std::function<float()>([&value] { return value; }),
              std::function<void(float)>([&value](float v) { value = v; }), end, duration);
  }

  std::unique_ptr<Scene> scene;
  Node* node = nullptr;
};

}  // namespace engine::testing
