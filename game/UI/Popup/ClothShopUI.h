#pragma once
// The wardrobe: a row per outfit of the configuration, in table order. Putting an outfit on
// raises ClothChanged, on which the main screen dresses the girl and the wardrobe closes.
#include <string>

#include "UI/Popup/Popup.h"
#include "engine/core/Event.h"

class ClothShopUI : public Popup {
 public:
  ClothShopUI();

  // The row template, instantiated once per outfit.
  static constexpr const char* ItemPath = "widgets/ClothShopItem";

  engine::Node* itemParent = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Subscription clothChanged_;
  bool rowsBuilt_ = false;
};
