#pragma once
// The room-upgrade window of one room part: the next item of the part's chain with its price
// and a buy button (or the no-money button when the money is short), or, once the chain is
// complete, its last item with the maximum mark. A purchase replaces the part's look, adds the
// item's bonus to the room's share of the tap bonus and closes the window; every close raises
// LevelUp, so the main screen refreshes and its story driver looks at the room gates.
#include "Data/SceneData.h"
#include "Data/SceneType.h"
#include "UI/Popup/Popup.h"
#include "UI/Popup/WindowSetup.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class SceneUpgradeUI : public Popup, public SceneUpgradeSetup {
 public:
  SceneUpgradeUI();

  // Text roles of the window; the not-enough-money toast is the one every purchase shares.
  static constexpr const char* BonusRole = "sceneUpgrade.bonus";
  static constexpr const char* MaxBonusRole = "sceneUpgrade.maxBonus";
  static constexpr const char* NotEnoughMoneyRole = "shop.notEnoughMoney";

  engine::Image* icon = nullptr;
  engine::Text* nameText = nullptr;
  engine::Text* incomeText = nullptr;
  engine::Text* costText = nullptr;
  engine::Text* costText1 = nullptr;
  engine::Node* getBtn = nullptr;
  engine::Node* getBtnNoMoney = nullptr;
  engine::Node* maxBtn = nullptr;

  // Fills the window for the part; called once, before the window wakes.
  void BindScenePart(SceneType type) override;
  void OnGetClick();
  // The no-money button: the purchase is out of reach, which the shared toast says.
  void OnNoMoneyClick();
  void Close() override;

  // The next item, or the last one of a complete chain.
  const SceneData& ShownItem() const { return shownItem_; }
  // Whether the window offers a purchase (the chain is not complete).
  bool OffersItem() const { return offersItem_; }

 private:
  SceneData shownItem_;
  bool offersItem_ = false;
};
