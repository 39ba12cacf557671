#pragma once
// One row of the car shop: the car's icon, name and tap-money bonus, and either its buy button
// with the price (under a lock cover while the stall's level is too low) or the owned mark.
// Showing the row at the story's car steps points the player at the buy button.
#include "Data/CarData.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

class CarShopItem : public engine::Component {
 public:
  CarShopItem();

  // The car's icon by its id.
  static constexpr const char* IconPathFormat = "car/{0}";

  engine::Text* carNameTxt = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* descTxt = nullptr;
  engine::Node* getBtn = nullptr;
  engine::Text* priceTxt = nullptr;
  engine::Node* getedTxt = nullptr;
  engine::Node* lockImage = nullptr;
  engine::Text* lockLevelTxt = nullptr;

  void BindCar(const CarData& car);
  void OnCarGetClick();

  const CarData& Car() const { return currentCar; }

 private:
  CarData currentCar;
};
