/*
 * Fills one car row from the configuration and the saved state, and carries out the purchase when
 * its button is pressed. BindCar keeps a copy of the car, which OnCarGetClick later uses for the
 * price, the bonus and the reward window. Binding also moves the story on at two of its steps, so
 * showing a row can change and save the player's progress.
 */
#include "UI/Popup/CarShopItem.h"

#include <string>

#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/RewardData.h"
#include "Data/StoryIds.h"
#include "Data/Texts.h"
#include "UI/Popup/ShopTexts.h"
#include "engine/core/Node.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
const bool registered =
    engine::ComponentRegistry::Register<CarShopItem>("CarShopItem", [](CarShopItem& item, engine::FieldBinder& f) {
      f.ComponentRef("carNameTxt", item.carNameTxt);
      f.ComponentRef("icon", item.icon);
      f.ComponentRef("descTxt", item.descTxt);
      f.NodeRef("getBtn", item.getBtn);
      f.ComponentRef("priceTxt", item.priceTxt);
      f.NodeRef("getedTxt", item.getedTxt);
      f.NodeRef("lockImage", item.lockImage);
      f.ComponentRef("lockLevelTxt", item.lockLevelTxt);
    });

void Show(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}
}  // namespace

CarShopItem::CarShopItem() {
  DefineMethod("OnCarGetClick", [this] { OnCarGetClick(); });
}

void CarShopItem::BindCar(const CarData& car) {
  currentCar = car;
  const int level = DataController::makeMoneyInfo.level;
  const bool owned = DataController::GetFlag(car.id);

  // All three marks are cleared first, so the branches below need only switch on what applies.
  Show(getBtn, false);
  Show(getedTxt, false);
  Show(lockImage, false);

  if (icon) icon->sprite = Texts::FormatPattern(IconPathFormat, {car.id});
  if (carNameTxt) carNameTxt->text = car.name;
  // addIncome is a fraction: 0.05 is passed on as 5 percent.
  if (descTxt) descTxt->text = ShopTexts::Percent(car.addIncome * 100.0f);

  // Reaching the level is enough: level 5 opens a car with unlocklevel 5, level 4 does not.
  const bool locked = level < car.unlocklevel;
  if (owned) {
    Show(getedTxt, true);
  } else {
    Show(getBtn, true);
    if (priceTxt) priceTxt->text = DataController::FormatMoney(car.price);
    Show(lockImage, locked);
    if (lockLevelTxt) lockLevelTxt->text = Texts::Format(ShopTexts::LockLevelRole, car.unlocklevel);
  }

  PlayerInfo& player = DataController::playerInfo;
  if (player.currentPlot == 5 && player.currentPlotStep == 1 && car.id == StoryIds::kChapter5Car) {
    // Only a button that can be pressed is pointed out: the tutorial's dim lets taps through
    // nowhere but its holes, so a hole around a hidden or covered button would lock the game.
    if (!owned && !locked)
      if (GameController* controller = GameController::Instance()) controller->HighlightButton(getBtn);
    // Advances even when nothing was pointed out, so an owned or locked car cannot hold up the
    // story, and binding the row again does not repeat the step.
    player.currentPlotStep += 1;
    DataController::SaveAll();
  }
  if (player.currentPlot == 11 && player.currentPlotStep == 1 && car.id == StoryIds::kChapter11Car) {
    player.currentPlotStep += 1;
    DataController::SaveAll();
  }
}

void CarShopItem::OnCarGetClick() {
  GameController* controller = GameController::Instance();
  // Money exactly equal to the price is enough.
  if (!(currentCar.price <= DataController::playerInfo.money)) {
    if (controller) controller->ShowToast(Texts::Get(ShopTexts::NotEnoughMoneyRole));
    return;
  }
  DataController::SetFlag(currentCar.id);
  // Added before the event is raised, so that listeners read the new sum.
  DataController::makeMoneyInfo.carAddIncome += currentCar.addIncome;
  DataController::TapIncomeChanged.Raise();
  DataController::SpendMoney(currentCar.price);
  DataController::SaveAll();
  Show(getBtn, false);
  Show(getedTxt, true);

  RewardData reward;
  reward.RewardType = RewardType::Car;
  reward.name = currentCar.name;
  reward.id = currentCar.id;
  // No callback is needed: the purchase is already made and saved, and this window only announces
  // it.
  if (controller) controller->OpenRewardPopup(reward, nullptr);
}
