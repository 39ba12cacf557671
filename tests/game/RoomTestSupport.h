#pragma once
// The main scene of the story tests with the texts of the room, wardrobe and offer windows in
// short forms a test can read, and helpers to open a window as its button does, to watch a
// rewarded video to its end and to read the toasts on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoryTestSupport.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Text.h"

namespace roomtest {

inline const char* kRoomTexts = R"({
  "shop.notEnoughMoney": "no money",
  "sceneUpgrade.bonus": "{0}%->{1}%", "sceneUpgrade.maxBonus": "max {0}%",
  "clothShop.unlockLevel": "level {0}", "clothShop.videoProgress": "video {0}/{1}",
  "offer.autoClick.interval": "{0}s->{1}s", "offer.autoClick.max": "max {0}s",
  "offer.double.current": "now x{0}", "offer.doubleExp.next": "exp x{0}", "offer.doubleMoney.next": "money x{0}",
  "offer.double.max": "top",
  "offer.expUpgrade.normalTitle": "to {0}", "offer.expUpgrade.videoTitle": "video to {0}",
  "offer.expUpgrade.multiplier": "{0}->{1}"
})";

class RoomTest : public storytest::StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    Texts::LoadFiles({{"test.json", servicestest::kTestTexts},
                      {"story.json", storytest::kStoryTexts},
                      {"room.json", kRoomTexts}});
  }

  // Opens a window template as a button's window opener does, on top of the pop-up root.
  template <typename Window>
  Window* OpenByButton(const std::string& path) {
    engine::Node* node = engine::TemplateLibrary::Default().Instantiate(path, PopupRoot());
    if (!node) return nullptr;
    node->SetActive(true);
    auto* window = node->GetComponent<Window>();
    if (window) window->Open();
    return window;
  }

  // Runs the game until a video asked for now has been watched and its reward has arrived.
  void WatchVideo() { Run(services.simulatedVideo.loadSeconds + services.simulatedVideo.videoSeconds + 1.0f); }

  // Texts of the toasts on screen, oldest first.
  std::vector<std::string> Toasts() const {
    std::vector<std::string> texts;
    for (engine::Node* child : PopupRoot()->Children())
      if (child->name == "Toast" && !child->IsDestroying())
        if (auto* text = child->GetComponentInChildren<engine::Text>(true)) texts.push_back(text->text);
    return texts;
  }

  // Taps a node of a window and runs one frame.
  void TapNode(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->ActiveInHierarchy()) << node->Path() << " is hidden";
    ASSERT_TRUE(Pointer().Tap(node)) << node->Path();
    Frame();
  }
};

}  // namespace roomtest
