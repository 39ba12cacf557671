/*
 * Lists the configured houses as rows and shows two totals, the money spent on houses and the
 * income waiting to be collected. The rows are rebuilt whenever the popup is enabled and do their
 * own buying, writing to DataController::makeMoneyInfo, which RefreshTotals reads on money changes
 * and second ticks. GetAllIncome moves the waiting income into the player's money.
 */
#include "UI/Popup/HouseShopUI.h"

#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/GameSettings.h"
#include "Data/RewardData.h"
#include "UI/Popup/HouseShopItem.h"
#include "engine/core/Log.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Text.h"

namespace {
const bool registered = RegisterPopup<HouseShopUI>("HouseShopUI", [](HouseShopUI& ui, engine::FieldBinder& f) {
  f.NodeRef("itemParent", ui.itemParent);
  f.ComponentRef("costText", ui.costText);
  f.ComponentRef("incomeText", ui.incomeText);
});
}  // namespace

HouseShopUI::HouseShopUI() {
  DefineMethod("Close", [this] { Close(); });
  DefineMethod("GetAllIncome", [this] { GetAllIncome(); });
}

void HouseShopUI::Awake() {
  // The handlers capture a bare this, so OnDestroy has to clear the bag or a later event would
  // reach a destroyed popup.
  listeners_.Add(DataController::MoneyChanged.Subscribe([this] { RefreshTotals(); }));
  listeners_.Add(DataController::SecondTick.Subscribe([this] { RefreshTotals(); }));
}

void HouseShopUI::OnEnable() {
  BuildRows();
  RefreshTotals();
}

void HouseShopUI::OnDestroy() {
  listeners_.Clear();
  Popup::OnDestroy();
}

void HouseShopUI::BuildRows() {
  if (!itemParent) return;
  // Shown again: the rows are made anew from the saved state.
  for (engine::Node* old : itemParent->Children()) old->Destroy();
  engine::TemplateLibrary& library = engine::TemplateLibrary::Default();
  engine::TemplatePtr row = library.Load(ItemPath);
  if (!row) {
    engine::Log::Error(std::string("house shop: the row template ") + ItemPath + " cannot be loaded");
    return;
  }
  for (const HouseData& house : GameSettings::Active().houseData) {
    engine::Node* node = library.Instantiate(row, itemParent);
    HouseShopItem* item = node ? node->GetComponent<HouseShopItem>() : nullptr;
    if (!item) {
      engine::Log::Error(std::string("house shop: the row template ") + ItemPath +
                         " has no HouseShopItem on its root");
      // All rows come from the same template, so the loop ends at the first bad one instead of
      // logging the same error for every house.
      if (node) node->Destroy();
      return;
    }
    node->name = house.id;  // scripts and tests find a row by its item
    item->BindHouse(house);
  }
}

void HouseShopUI::RefreshTotals() {
  if (costText) costText->text = DataController::FormatMoney(DataController::makeMoneyInfo.houseCost);
  if (incomeText) incomeText->text = DataController::FormatMoney(DataController::makeMoneyInfo.houseAddIncomeAll);
}

void HouseShopUI::GetAllIncome() {
  // Kept as a copy, because the reward text needs the amount and the stored value is zeroed
  // further down.
  const double amount = DataController::makeMoneyInfo.houseAddIncomeAll;
  if (amount == 0) return;
  DataController::AddMoney(amount);
  RewardData reward;
  reward.RewardType = RewardType::Money;
  reward.name = DataController::FormatMoney(amount);
  if (GameController* controller = GameController::Instance()) controller->OpenRewardPopup(reward, nullptr);
  // Emptied before SaveAll, so that the saved state does not offer the same income again.
  DataController::makeMoneyInfo.houseAddIncomeAll = 0;
  DataController::SaveAll();
  RefreshTotals();
}

void HouseShopUI::Close() {
  // Closed once: each ShopClosed runs the money-making screen's story steps again.
  if (IsClosing()) return;
  DataController::ShopClosed.Raise();
  Popup::Close();
}
