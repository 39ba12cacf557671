#pragma once
// The main scene with a quiet start window, for the car and house shops: texts whose filling is
// easy to read, a car and a house table with the story's items in them, and helpers that open a
// shop as its button's window opener does and read what it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoryTestSupport.h"
#include "UI/Popup/RewardUI.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace shoptest {

inline const char* kShopTexts = R"({
  "shop.notEnoughMoney": "not enough", "shop.lockLevel": "from {0}", "shop.percent": "{0}%",
  "common.levelLabel": "Lv", "house.buy": "buy", "house.upgrade": "upgrade", "house.perSecond": "/s",
  "house.bought": "bought {0}"
})";

// Cars and houses: the story's own items (ids of the shipped game, which the story steps test)
// among others, with round prices.
inline GameSettings ShopSettings() {
  GameSettings s = storytest::StorySettings();
  s.carData = {{"car_01", "Tricycle", 3000, 1, 0.1f},
               {"car_02", "Scooter", 8000, 3, 0.25f},
               {"car_03", "Van", 100000, 5, 0.2f}};
  s.houseData = {{"house_01", "Flat", 100, 50, 10, 2, 1},
                 {"house_02", "Cottage", 1000, 100, 40, 5, 3},
                 {"house_03", "Villa", 5000, 500, 90, 10, 5}};
  return s;
}

class ShopTest : public storytest::StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    Texts::LoadFiles({{"test.json", servicestest::kTestTexts},
                      {"story.json", storytest::kStoryTexts},
                      {"shops.json", kShopTexts}});
    GameSettings::SetActive(ShopSettings());
    UseStandInStartWindow();
  }

  // The saved records the next StartGame loads, then the game.
  void StartWith(int chapter, int step, double money, int stallLevel, const std::vector<std::string>& flags = {}) {
    PlayerInfo player;
    player.currentPlot = chapter;
    player.currentPlotStep = step;
    player.money = money;
    SavePlayer(player);
    MakeMoneyInfo info;
    info.level = stallLevel;
    info.carAddIncome = startCarBonus;
    info.houseAddIncome = startHouseIncome;
    info.houseAddIncomeAll = startHouseIncomeAll;
    DataController::Save(std::string(GameConstants::kMakeMoneyInfoKey), info);
    for (const std::string& flag : flags) DataController::SetFlag(flag);
    StartGame();
  }

  // Opens a shop as its button's window opener does, and lets a frame lay it out.
  template <typename Shop>
  Shop* OpenShop(const std::string& path) {
    engine::Node* node = Library().Instantiate(path, PopupRoot());
    if (!node) return nullptr;
    node->SetActive(true);
    auto* shop = node->GetComponent<Shop>();
    if (shop) shop->Open();
    Frame();
    return shop;
  }

  template <typename Row>
  static std::vector<Row*> Rows(engine::Node* parent) {
    std::vector<Row*> rows;
    for (engine::Node* child : parent->Children())
      if (Row* row = child->GetComponent<Row>(); row && !child->IsDestroying()) rows.push_back(row);
    return rows;
  }

  // Texts of the toasts on screen, oldest first.
  std::vector<std::string> Toasts() const {
    std::vector<std::string> texts;
    for (engine::Node* child : PopupRoot()->Children())
      if (child->name == "Toast" && !child->IsDestroying())
        texts.push_back(child->GetComponentInChildren<engine::Text>(true)->text);
    return texts;
  }

  MakeMoneyInfo SavedMakeMoney() const {
    return DataController::Load(std::string(GameConstants::kMakeMoneyInfoKey), MakeMoneyInfo(-1));
  }

  float startCarBonus = 0;
  double startHouseIncome = 0;
  double startHouseIncomeAll = 0;
};

}  // namespace shoptest
