// The shipped reward windows' layout: each piece where a player can read it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameBoot.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/template/TemplateLibrary.h"

namespace {

using engine::Node;
using engine::Rect;

class RewardLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetPlatformSinkEnabled(false);
    GameBoot::FreshStart();
    library.SetAssetsRoot(std::filesystem::path(GAME_SOURCE_DIR) / "assets");
    canvas = Node::CreateDetached("Canvas");
    canvas->sizeDelta = {720, 1280};
  }
  void TearDown() override {
    canvas.reset();
    GameBoot::FreshStart();
    engine::Log::SetPlatformSinkEnabled(true);
  }
  // The window laid out on a canvas (nothing of it wakes).
  Node* Window(const std::string& path) {
    std::unique_ptr<Node> window = library.InstantiateDetached(path);
    return window ? canvas->AddChild(std::move(window)) : nullptr;
  }
  static bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() && inner.Top() <= outer.Top();
  }

  engine::TemplateLibrary library;
  std::unique_ptr<Node> canvas;
};

// The chapter reward's amount is not cut by the video button beneath it.
TEST_F(RewardLayoutTest, TheChapterRewardsAmountClearsTheButtonsBeneathIt) {
  Node* window = Window("windows/PlotRewardUI");
  ASSERT_NE(window, nullptr);
  const Rect amount = window->FindDescendant("rewardText")->WorldRect();
  for (const char* button : {"videoButton", "getButton"})
    EXPECT_GE(amount.y, window->FindDescendant(button)->WorldRect().Top()) << button;
  EXPECT_GE(window->FindDescendant("icon")->WorldRect().y, amount.Top()) << "nor the icon above it";
}

// The reward window has a panel of its own behind what it shows, so it reads over any window.
TEST_F(RewardLayoutTest, TheRewardWindowShowsEverythingOnItsOwnPanel) {
  Node* window = Window("windows/RewardUI");
  ASSERT_NE(window, nullptr);
  Node* panel = window->FindDescendant("panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Parent(), window);
  EXPECT_EQ(panel->SiblingIndex(), 0) << "drawn first, beneath the rest";
  for (const char* piece : {"title", "lightObj", "rewardIcon", "rewardText", "secAddText", "secDialogBubble"})
    EXPECT_TRUE(Inside(window->FindDescendant(piece)->WorldRect(), panel->WorldRect())) << piece;
}

}  // namespace
