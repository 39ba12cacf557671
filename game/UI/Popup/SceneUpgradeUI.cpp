#include "UI/Popup/SceneUpgradeUI.h"

#include "Controllers/AudioController.h"
#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/Texts.h"
#include "Model/RoomChain.h"
#include "UI/Popup/GameUI.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
const bool registered = RegisterPopup<SceneUpgradeUI>("SceneUpgradeUI", [](SceneUpgradeUI& ui, engine::FieldBinder& f) {
  f.ComponentRef("icon", ui.icon);
  f.ComponentRef("nameText", ui.nameText);
  f.ComponentRef("incomeText", ui.incomeText);
  f.ComponentRef("costText", ui.costText);
  f.ComponentRef("costText1", ui.costText1);
  f.NodeRef("getBtn", ui.getBtn);
  f.NodeRef("getBtnNoMoney", ui.getBtnNoMoney);
  f.NodeRef("maxBtn", ui.maxBtn);
});

void SetShown(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

// A bonus fraction as the percentage the player reads (0.05 is 5), computed in float.
std::string Percent(float fraction) { return Texts::Decimal(fraction * 100.0f); }
}  // namespace

SceneUpgradeUI::SceneUpgradeUI() {
  DefineMethod("OnGetClick", [this] { OnGetClick(); });
  DefineMethod("OnNoMoneyClick", [this] { OnNoMoneyClick(); });
  DefineMethod("Close", [this] { Close(); });
}

void SceneUpgradeUI::BindScenePart(SceneType type) {
  const RoomChain chain(type);
  if (chain.items.empty()) {
    // The configuration check keeps this from shipping; the window still opens and closes.
    engine::Log::Error("room upgrade: the " + std::string(EnumName(type)) + " part has no item in the room table");
    offersItem_ = false;
    SetShown(getBtn, false);
    SetShown(getBtnNoMoney, false);
    SetShown(maxBtn, false);
    return;
  }
  const size_t index = chain.CurrentIndex();
  const SceneData& current = *chain.items[index];
  offersItem_ = index + 1 < chain.items.size();
  if (offersItem_) {
    shownItem_ = *chain.items[index + 1];
    const bool affordable = shownItem_.price <= DataController::playerInfo.money;
    SetShown(getBtn, affordable);
    SetShown(getBtnNoMoney, !affordable);
    SetShown(maxBtn, false);
    const std::string price = DataController::FormatMoney(shownItem_.price);
    if (costText) costText->text = price;
    if (costText1) costText1->text = price;
    // The room's whole tap bonus before and after the purchase: a bought item's bonus stays in
    // the sum, so the replaced item's and the new item's own bonuses side by side would read as
    // no gain where the room gains the new one's.
    const float room = DataController::playerInfo.sceneAddIncome;
    if (incomeText) incomeText->text = Texts::Format(BonusRole, Percent(room), Percent(room + shownItem_.addIncome));
  } else {
    shownItem_ = current;
    SetShown(getBtn, false);
    SetShown(maxBtn, true);
    if (incomeText) incomeText->text = Texts::Format(MaxBonusRole, Percent(shownItem_.addIncome));
  }
  if (icon) icon->sprite = std::string(GameUI::SceneSpritePrefix) + shownItem_.id + GameUI::IconSuffix;
  if (nameText) nameText->text = shownItem_.name;
}

void SceneUpgradeUI::OnGetClick() {
  // A complete chain has nothing to sell, and a window that is closing has sold already.
  if (!offersItem_ || IsClosing()) return;
  if (shownItem_.price > DataController::playerInfo.money) {
    OnNoMoneyClick();
    return;
  }
  DataController::SetFlag(shownItem_.id);
  DataController::Save(RoomChain::SaveKey(shownItem_.type), shownItem_.id);
  DataController::SpendMoney(shownItem_.price);
  DataController::playerInfo.sceneAddIncome += shownItem_.addIncome;
  DataController::SaveAll();
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(SfxType::cloth);
  DataController::SceneChanged.Raise();
  Close();
}

void SceneUpgradeUI::OnNoMoneyClick() {
  if (GameController* controller = GameController::Instance()) controller->ShowToast(Texts::Get(NotEnoughMoneyRole));
}

void SceneUpgradeUI::Close() {
  if (IsClosing()) return;
  DataController::LevelUp.Raise();
  Popup::Close();
}
