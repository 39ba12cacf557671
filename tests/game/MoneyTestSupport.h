#pragma once
// The money-making screen and the staff shop in the main scene, over the story test's small
// configuration with a few cars, houses and staff members, texts whose filling is easy to check,
// and helpers to open the screen as its button does and to tap it as a player does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/GameConstants.h"
#include "StoryTestSupport.h"
#include "UI/Popup/MakeMoneyUI.h"
#include "UI/Popup/RecruitShopUI.h"
#include "UI/Popup/SecItem.h"
#include "engine/platform/SkillProgressPanel.h"
#include "engine/template/WindowOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace moneytest {

inline const char* kMoneyTexts = R"({
  "common.levelLabel": "L", "shop.notEnoughMoney": "no money", "shop.lockLevel": "lock {0}", "common.moneyRewardPrefix": "money +",
  "money.title.1": "T1", "money.title.2": "T2", "money.title.3": "T3", "money.title.4": "T4", "money.title.5": "T5",
  "money.title.6": "T6", "money.upgradeLevels": "{0}->{1}", "money.baseTapMoney": "base {0}", "money.totalBonus": "{0}%",
  "money.floatingNumber": "+{0}", "money.potReward": "Pot", "money.skillTitle": "Rent", "money.skillDescription": "rent",
  "staff.levelPrefix": "Lv", "staff.allStars": "all stars", "staff.bonusFormat": "bonus {0}%", "staff.percentSuffix": "%",
  "staff.line.sec_03": "mentor line"
})";

// Tap money 10 + 5 per level; a level costs 100 + L x (100 + 10 L). Staff: the tutorial member
// (hired for money), one by video, one that stands at the stall before hiring, one locked until
// stall level 10. Cars and houses for the hint marks.
inline GameSettings MoneySettings() {
  GameSettings s = storytest::StorySettings();
  s.makeMoneyData = {10, 5, 100, 10};
  s.secData = {{"sec_01", "Tutorial", 500, 50, 5, 2, UnlockType::Level, 1, 0.1f},
               {"sec_02", "Video", 5000, 250, 20, 6, UnlockType::Video, 1, 0.1f},
               {"sec_03", "Mentor", 100000, 5000, 350, 100, UnlockType::Unlock, 1, 0.15f},
               {"sec_04", "Locked", 3000, 150, 85, 25, UnlockType::Level, 10, 0.15f}};
  s.carData = {{"car_01", "Tricycle", 3000, 1, 0.1f}, {"car_02", "Scooter", 600, 5, 0.15f}};
  s.houseData = {{"house_01", "Flat", 20000, 2000, 10, 5, 1}};
  return s;
}

class MoneyScreenTest : public storytest::StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    Texts::LoadFiles({{"test.json", servicestest::kTestTexts},
                      {"story.json", storytest::kStoryTexts},
                      {"money.json", kMoneyTexts}});
    GameSettings::SetActive(MoneySettings());
  }

  void SaveMakeMoney(const MakeMoneyInfo& info) {
    DataController::Save(std::string(GameConstants::kMakeMoneyInfoKey), info);
  }
  MakeMoneyInfo SavedMakeMoney() const {
    return DataController::Load(std::string(GameConstants::kMakeMoneyInfoKey), MakeMoneyInfo(-1));
  }

  // Opens the money screen as the main screen's stall button does (its window opener), then
  // lets the frame pass.
  MakeMoneyUI* OpenScreen() {
    engine::Node* button = MainNode(GameUI::MoneyScreenButtonName);
    if (!button) return nullptr;
    engine::Node* window = button->GetComponent<engine::WindowOpener>()->OpenWindow();
    Frame();
    return window ? window->GetComponent<MakeMoneyUI>() : nullptr;
  }
  MakeMoneyUI* Screen() const {
    for (engine::Node* child : PopupRoot()->Children())
      if (auto* ui = child->GetComponent<MakeMoneyUI>(); ui && !child->IsDestroying()) return ui;
    return nullptr;
  }
  engine::Node* ScreenNode(const std::string& name) const { return Screen()->node().FindDescendant(name); }

  // A tap on the griddle as a finger makes it (the frame runs).
  void TapPot(int times = 1) {
    for (int i = 0; i < times; ++i) {
      ASSERT_TRUE(Pointer().Tap(Screen()->pot)) << "the griddle is covered";
      Frame();
    }
  }
  void TapButton(const std::string& name) {
    ASSERT_TRUE(Pointer().Tap(ScreenNode(name))) << name << " is covered";
    Frame();
  }
  std::string Label(const engine::Text* text) const { return text ? text->text : "(none)"; }

  engine::SkillProgressPanel* SkillPanel() const { return engine::SkillProgressPanel::Of(*scene); }

  // The staff shop as its button opens it: a tap where the button is on screen and can be
  // reached, its window opener otherwise.
  RecruitShopUI* OpenStaffShop() {
    engine::Node* button = Screen()->FindButton(MakeMoneyUI::RecruitShopButtonName);
    if (button->ActiveInHierarchy() && Pointer().Tap(button)) {
      Frame();
      if (RecruitShopUI* shop = StaffShop()) return shop;
    }
    engine::Node* window = button->GetComponent<engine::WindowOpener>()->OpenWindow();
    Frame();
    return window ? window->GetComponent<RecruitShopUI>() : nullptr;
  }
  RecruitShopUI* StaffShop() const {
    for (engine::Node* child : PopupRoot()->Children())
      if (auto* ui = child->GetComponent<RecruitShopUI>(); ui && !child->IsDestroying() && !ui->IsClosing()) return ui;
    return nullptr;
  }
  SecItem* Card(const std::string& id) const {
    for (SecItem* item : StaffShop()->itemParent->GetComponentsInChildren<SecItem>(true))
      if (item->Staff().id == id) return item;
    return nullptr;
  }
  // Runs the simulated video to its reward.
  void WatchVideo() { Run(services.simulatedVideo.loadSeconds + services.simulatedVideo.videoSeconds + 1.0f); }
  // Closes every open reward window with a tap anywhere after its delay.
  void CloseRewards() {
    Run(0.6f);
    for (int i = 0; i < 4 && !Open<RewardUI>().empty(); ++i) {
      TapAnywhere();
      Run(0.6f);
    }
  }
};

}  // namespace moneytest
