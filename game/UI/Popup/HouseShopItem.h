#pragma once
// One row of the house shop: a house bought once and then upgraded level by level, each level
// adding to the house income per second. Its button buys or upgrades; a lock cover hides it
// while the stall's level is too low.
#include <string>

#include "Data/HouseData.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

class HouseShopItem : public engine::Component {
 public:
  HouseShopItem();

  // The house's icon by its id.
  static constexpr const char* IconPathFormat = "house/{0}";

  engine::Text* houseNameTxt = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* levelTxt = nullptr;
  engine::Text* incomeTxt = nullptr;
  engine::Text* priceeTxt = nullptr;
  engine::Text* getBtnText = nullptr;
  engine::Node* lockImage = nullptr;
  engine::Text* lockLevelTxt = nullptr;

  void BindHouse(const HouseData& house);
  void RefreshHouseRow();
  void OnHouseGetClick();

  const HouseData& House() const { return currentHouse; }

  // The house's saved level (1 until it is upgraded) and the values shown at that level.
  static std::string LevelKey(const HouseData& house);
  static int Level(const HouseData& house);
  static double Income(const HouseData& house, int level);
  // The next purchase: the house itself, or the upgrade from `level` to the next.
  static double Price(const HouseData& house, bool owned, int level);

 private:
  HouseData currentHouse;
};
