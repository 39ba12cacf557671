/*
 * Builds the staff cards on the first enable and keeps the two totals in step with the player's
 * money: Awake subscribes to MoneyChanged, and each change rewrites both texts from makeMoneyInfo.
 * Closing raises ShopClosed before the base class starts the closing sequence.
 */
#include "UI/Popup/RecruitShopUI.h"

#include "Controllers/DataController.h"
#include "Data/GameSettings.h"
#include "Data/Texts.h"
#include "UI/Popup/SecItem.h"
#include "engine/core/Log.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Text.h"

namespace {
const bool registered = RegisterPopup<RecruitShopUI>("RecruitShopUI", [](RecruitShopUI& ui, engine::FieldBinder& f) {
  f.NodeRef("itemParent", ui.itemParent);
  f.ComponentRef("secondIncomeText", ui.secondIncomeText);
  f.ComponentRef("clickIncomeText", ui.clickIncomeText);
});

constexpr const char* kPercentSuffixRole = "staff.percentSuffix";
}  // namespace

RecruitShopUI::RecruitShopUI() { DefineMethod("Close", [this] { Close(); }); }

void RecruitShopUI::Awake() {
  listeners_.Add(DataController::MoneyChanged.Subscribe([this] { RefreshTotals(); }));
}

void RecruitShopUI::OnEnable() {
  // Enabling the window again must not add a second set of cards. The flag is set before building,
  // so a build that fails is not retried either.
  if (built_) return;
  built_ = true;
  BuildCards();
  RefreshTotals();
}

void RecruitShopUI::OnDestroy() {
  Popup::OnDestroy();
  // The listener captures this, so the subscription must end with the window; a later money change
  // would otherwise call into a destroyed object.
  listeners_.Clear();
}

void RecruitShopUI::BuildCards() {
  if (!itemParent) {
    engine::Log::Error("staff shop: the window has no place for its cards");
    return;
  }
  engine::TemplateLibrary& library = engine::TemplateLibrary::Default();
  engine::TemplatePtr card = library.Load(CardPath);
  if (!card) return;
  for (const SecData& staff : GameSettings::Active().secData) {
    engine::Node* node = library.Instantiate(card, itemParent);
    // One failed copy ends the build; the cards already made stay.
    if (!node) return;
    if (auto* item = node->GetComponent<SecItem>())
      item->BindStaff(staff);
    else
      engine::Log::Error(std::string("staff shop: ") + CardPath + " has no SecItem on its root");
  }
}

void RecruitShopUI::RefreshTotals() {
  const MakeMoneyInfo& info = DataController::makeMoneyInfo;
  if (secondIncomeText) secondIncomeText->text = DataController::FormatMoney(info.secAddIncome);
  if (clickIncomeText)
    clickIncomeText->text = DataController::FormatPercent(info.secClickIncome) + Texts::Get(kPercentSuffixRole);
}

void RecruitShopUI::Close() {
  // Keeps ShopClosed to one raise per window, however often Close is called.
  if (IsClosing()) return;
  DataController::ShopClosed.Raise();
  Popup::Close();
}
