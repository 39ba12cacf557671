/*
 * Makes a row for each configured car whenever the window is enabled and shows the summed bonus of
 * the owned ones. The rows do the buying themselves; this window subscribes to MoneyChanged and
 * rereads carAddIncome when it comes. Closing announces ShopClosed once, ahead of the popup's own
 * closing.
 */
#include "UI/Popup/CarShopUI.h"

#include "Controllers/DataController.h"
#include "Data/GameSettings.h"
#include "UI/Popup/CarShopItem.h"
#include "UI/Popup/ShopTexts.h"
#include "engine/core/Log.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Text.h"

namespace {
const bool registered = RegisterPopup<CarShopUI>("CarShopUI", [](CarShopUI& ui, engine::FieldBinder& f) {
  f.NodeRef("itemParent", ui.itemParent);
  f.ComponentRef("incomeText", ui.incomeText);
});
}  // namespace

CarShopUI::CarShopUI() {
  DefineMethod("Close", [this] { Close(); });
}

void CarShopUI::Awake() {
  moneyChanged_ = DataController::MoneyChanged.Subscribe([this] { RefreshIncome(); });
}

void CarShopUI::OnEnable() {
  BuildRows();
  RefreshIncome();
}

void CarShopUI::OnDestroy() {
  // The handler captures a bare this, so it must not outlive the window.
  moneyChanged_.Reset();
  Popup::OnDestroy();
}

void CarShopUI::BuildRows() {
  if (!itemParent) return;
  // Shown again: the rows are made anew from the saved state.
  for (engine::Node* old : itemParent->Children()) old->Destroy();
  engine::TemplateLibrary& library = engine::TemplateLibrary::Default();
  engine::TemplatePtr row = library.Load(ItemPath);
  if (!row) {
    engine::Log::Error(std::string("car shop: the row template ") + ItemPath + " cannot be loaded");
    return;
  }
  for (const CarData& car : GameSettings::Active().carData) {
    engine::Node* node = library.Instantiate(row, itemParent);
    CarShopItem* item = node ? node->GetComponent<CarShopItem>() : nullptr;
    if (!item) {
      engine::Log::Error(std::string("car shop: the row template ") + ItemPath + " has no CarShopItem on its root");
      if (node) node->Destroy();
      // All rows come from the same template, so one without the component means the rest would
      // fail too; the loop stops instead of logging the error per car.
      return;
    }
    node->name = car.id;  // scripts and tests find a row by its item
    item->BindCar(car);
  }
}

void CarShopUI::RefreshIncome() {
  // The stored sum is a fraction: bonuses of 0.05 and 0.1 are passed on as 15 percent.
  if (incomeText) incomeText->text = ShopTexts::Percent(DataController::makeMoneyInfo.carAddIncome * 100.0f);
}

void CarShopUI::Close() {
  // Closed once: each ShopClosed runs the money-making screen's story steps again.
  if (IsClosing()) return;
  DataController::ShopClosed.Raise();
  Popup::Close();
}
