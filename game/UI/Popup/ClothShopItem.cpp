/*
 * Draws one wardrobe row from the player's progress and handles its three buttons. BindCloth keeps
 * its own copy of the outfit, and RefreshClothRow then picks what to show from the worn outfit,
 * the player's level and the stored video count. A rewarded video raises that count and redraws
 * the row. Putting the outfit on saves its id and raises ClothChanged, without a redraw here.
 */
#include "UI/Popup/ClothShopItem.h"

#include "Controllers/AdManager.h"
#include "Controllers/AudioController.h"
#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/GameConstants.h"
#include "Data/Texts.h"
#include "Data/UpgradeLimits.h"
#include "UI/Popup/GameUI.h"
#include "engine/core/Node.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
const bool registered =
    engine::ComponentRegistry::Register<ClothShopItem>("ClothShopItem", [](ClothShopItem& item, engine::FieldBinder& f) {
      f.ComponentRef("clothNameTxt", item.clothNameTxt);
      f.ComponentRef("icon", item.icon);
      f.NodeRef("changeBtn", item.changeBtn);
      f.NodeRef("videoBtn", item.videoBtn);
      f.ComponentRef("unlockVideoText", item.unlockVideoText);
      f.NodeRef("levelBtn", item.levelBtn);
      f.ComponentRef("unlockLevelText", item.unlockLevelText);
      f.NodeRef("currentTxt", item.currentTxt);
      f.NodeRef("lockImage", item.lockImage);
    });

// Null nodes are skipped, so callers can pass template fields that were not bound.
void SetShown(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}
}  // namespace

ClothShopItem::ClothShopItem() {
  DefineMethod("OnChangeCloth", [this] { OnChangeCloth(); });
  DefineMethod("OnVideoClick", [this] { OnVideoClick(); });
  DefineMethod("OnLevelBtnClick", [this] { OnLevelBtnClick(); });
}

int ClothShopItem::VideoCount() const {
  // The count lives under the outfit's id plus a suffix, apart from the flag under the bare id; an
  // outfit with no stored count reads as 0.
  return DataController::Load(currentCloth_.id + std::string(GameConstants::kClothVideoSuffix), 0);
}

void ClothShopItem::BindCloth(const ClothData& cloth) {
  currentCloth_ = cloth;
  if (clothNameTxt) clothNameTxt->text = cloth.name;
  if (icon) icon->sprite = std::string(GameUI::ClothSpritePrefix) + cloth.id + GameUI::IconSuffix;
  RefreshClothRow();
}

void ClothShopItem::RefreshClothRow() {
  // Everything is hidden first, so each branch below only switches on what it needs and a redraw
  // leaves nothing over from the state before.
  for (engine::Node* node : {changeBtn, videoBtn, levelBtn, currentTxt, lockImage}) SetShown(node, false);
  if (GameUI::CurrentCloth() == currentCloth_.id) {
    // The outfit worn shows only its mark, whatever its kind.
    SetShown(currentTxt, true);
    return;
  }
  switch (currentCloth_.clothType) {
    case UnlockType::Unlock:
      SetShown(changeBtn, true);
      break;
    case UnlockType::Level: {
      // Reaching the level is enough: with unlockValue 5, level 4 shows the lock and level 5 the
      // put-on button.
      const bool locked = DataController::PlayerLevel() < currentCloth_.unlockValue;
      SetShown(levelBtn, locked);
      SetShown(lockImage, locked);
      SetShown(changeBtn, !locked);
      if (unlockLevelText) unlockLevelText->text = Texts::Format(UnlockLevelRole, currentCloth_.unlockValue);
      break;
    }
    case UnlockType::Video: {
      const int watched = VideoCount();
      // The count decides here, not the owned flag. With unlockValue 3, a count of 2 shows the
      // video button with 2 and 3 in its text, and a count of 3 shows the put-on button.
      if (watched < currentCloth_.unlockValue) {
        SetShown(videoBtn, true);
        SetShown(lockImage, true);
        if (unlockVideoText) unlockVideoText->text = Texts::Format(VideoProgressRole, watched, currentCloth_.unlockValue);
      } else {
        SetShown(changeBtn, true);
      }
      break;
    }
    default:
      break;  // a kind the wardrobe does not know: neither mark nor button
  }
}

void ClothShopItem::OnChangeCloth() {
  // Saved before the event is raised, so a listener that loads the worn outfit's id gets the new
  // one.
  DataController::Save(std::string(GameConstants::kCurrentClothKey), currentCloth_.id);
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(SfxType::cloth);
  DataController::ClothChanged.Raise();
}

void ClothShopItem::OnVideoClick() {
  AdManager::Request(this, "wardrobe", [this] { OnClothVideoWatched(); });
}

void ClothShopItem::OnClothVideoWatched() {
  // The count is read again when the reward arrives, and the addition stops at the integer maximum
  // instead of overflowing.
  const int watched = UpgradeLimits::SaturatingAdd(VideoCount(), 1);
  DataController::Save(currentCloth_.id + std::string(GameConstants::kClothVideoSuffix), watched);
  if (watched >= currentCloth_.unlockValue) DataController::SetFlag(currentCloth_.id);
  RefreshClothRow();
}

void ClothShopItem::OnLevelBtnClick() {
  if (GameController* controller = GameController::Instance())
    controller->ShowToast(Texts::Format(UnlockLevelRole, currentCloth_.unlockValue));
}
