#pragma once
// The main scene over a configuration with three challenges, the shipped race, list and result
// windows, and helpers to play a race as a player does: open it, press start, tap the griddle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoryTestSupport.h"
#include "UI/Popup/ChallengeListItem.h"
#include "UI/Popup/ChallengeListUI.h"
#include "UI/Popup/ChallengeResultUI.h"
#include "UI/Popup/ChallengeUI.h"
#include "engine/platform/UIParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace challengetest {

inline const char* kChallengeTexts = R"({
  "challenge.perStep": "step {0}", "challenge.caption": "race", "challenge.passed": "beaten",
  "challengeResult.winTitle": "won", "challengeResult.loseTitle": "lost", "challengeResult.reward": "reward {0}"
})";

// Rival one needs 2 s (four steps of 25 every 0.5 s) to reach 100, ten of the player's taps of
// 10; the others are slower and pay more.
inline std::vector<ChallengeData> ThreeChallenges() {
  return {{"rival1", 0, "Rival One", 25, 0.5f, 100, 500},
          {"rival2", 1, "Rival Two", 20, 0.5f, 1000, 2000},
          {"rival3", 2, "Rival Three", 30, 0.5f, 5000, 8000}};
}

// A stand-in money-making screen: the one button that opens the challenge list, as the real
// screen's button does.
inline const char* kMoneyScreenStandIn = R"({
  "name": "MakeMoneyUI", "active": false, "rect": {"anchor": "stretch"},
  "components": [{"type": "Popup"}, {"type": "FaderGroup", "interactable": false}, {"type": "Animator", "states": "window"}],
  "children": [
    {"name": "background", "rect": {"anchor": "stretch"}, "components": [{"type": "Image"}]},
    {"name": "challengeListButton", "rect": {"pos": [0, -400], "size": [200, 100]},
     "components": [{"type": "Image"}, {"type": "Button"}, {"type": "WindowOpener", "template": "windows/ChallengeListUI"},
                    {"type": "ClickCalls", "onClick": ["OpenWindow"]}]}]})";

class ChallengeTest : public storytest::StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    Texts::LoadFiles({{"test.json", servicestest::kTestTexts},
                      {"story.json", storytest::kStoryTexts},
                      {"challenge.json", kChallengeTexts}});
    GameSettings settings = storytest::StorySettings();
    settings.challengeData = ThreeChallenges();
    GameSettings::SetActive(settings);
  }

  static const ChallengeData& Row(int index) {
    return GameSettings::Active().challengeData[static_cast<size_t>(index)];
  }
  static void SetChallenge(int index, const ChallengeData& row) {
    GameSettings settings = GameSettings::Active();
    settings.challengeData[static_cast<size_t>(index)] = row;
    GameSettings::SetActive(settings);
  }

  // A save at the story pair with challenges won up to (not including) challengeIndex.
  void StartWith(int chapter, int step, int challengeIndex, double money = 1000) {
    MakeMoneyInfo info;
    info.challengeIndex = challengeIndex;
    DataController::Save(std::string(GameConstants::kMakeMoneyInfoKey), info);
    StartAt(chapter, step, money);
  }

  ChallengeUI* OpenRace(int index) {
    auto* race = dynamic_cast<ChallengeUI*>(controller->OpenChallenge(Row(index)));
    EXPECT_NE(race, nullptr) << Errors();
    return race;
  }
  // Opens the race, lets it grow in and presses its start button.
  ChallengeUI* StartRace(int index) {
    ChallengeUI* race = OpenRace(index);
    if (!race) return nullptr;
    Run(0.5f);
    EXPECT_TRUE(Pointer().Tap(race->node().FindDescendant("startButton")));
    Frame();
    EXPECT_TRUE(race->IsRunning());
    return race;
  }
  // One tap on the griddle, delivered in the next frame.
  void TapPad(ChallengeUI* race) {
    ASSERT_TRUE(Pointer().Tap(race->node().FindDescendant("challengePad")));
    Frame();
  }
  void TapPad(ChallengeUI* race, int times) {
    for (int i = 0; i < times; ++i) TapPad(race);
  }

  ChallengeResultUI* Result() const {
    auto results = Open<ChallengeResultUI>();
    return results.size() == 1 ? results.front() : nullptr;
  }
  ChallengeListUI* OpenList() {
    engine::Node* node = Library().Instantiate("windows/ChallengeListUI", PopupRoot());
    if (!node) return nullptr;
    node->SetActive(true);
    auto* list = node->GetComponent<ChallengeListUI>();
    list->Open();
    return list;
  }
  static std::vector<ChallengeListItem*> Rows(ChallengeListUI* list) {
    return list->itemParent->GetComponentsInChildren<ChallengeListItem>(false);
  }
  MakeMoneyInfo SavedMoneyInfo() const {
    return DataController::Load(std::string(GameConstants::kMakeMoneyInfoKey), MakeMoneyInfo());
  }
  // Names of the nodes under the slot that are not being destroyed.
  static int PancakesOn(engine::Node* slot) {
    int count = 0;
    for (engine::Node* child : slot->Children())
      if (!child->IsDestroying()) ++count;
    return count;
  }
};

}  // namespace challengetest
