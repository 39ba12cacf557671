/*
 * Offers one more multiplier level for a rewarded video and shows the present and next level.
 * Reads and writes of the level go through the virtual Level(), so a subclass can run the same
 * flow on another field by overriding it and NextRole(). The click only requests the video; the
 * level rises, is saved and is redrawn when the reward arrives.
 */
#include "UI/Popup/DoubleClickUI.h"

#include "Controllers/AdManager.h"
#include "Controllers/DataController.h"
#include "Data/Texts.h"
#include "Data/UpgradeLimits.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace {
const bool registered = RegisterPopup<DoubleClickUI>("DoubleClickUI", [](DoubleClickUI& ui, engine::FieldBinder& f) {
  f.NodeRef("button", ui.button);
  f.ComponentRef("doubleLevelCurrentText", ui.doubleLevelCurrentText);
  f.ComponentRef("doubleLevelNextText", ui.doubleLevelNextText);
});
}  // namespace

DoubleClickUI::DoubleClickUI() {
  DefineMethod("OnButtonClick", [this] { OnButtonClick(); });
  DefineMethod("Close", [this] { Close(); });
}

// A reference to the live player field, so the increment in OnDoubleClickRewarded changes the data
// that SaveAll then stores.
int& DoubleClickUI::Level() const { return DataController::playerInfo.doubleExpLevel; }

void DoubleClickUI::OnEnable() { RefreshDoubleClick(); }

void DoubleClickUI::RefreshDoubleClick() {
  const int level = Level();
  const bool finished = level >= UpgradeLimits::kMaxMultiplierLevel;
  if (button) button->SetActive(!finished);
  if (doubleLevelCurrentText) doubleLevelCurrentText->text = Texts::Format(CurrentRole, level);
  // At the top there is no next level to name: the window says so rather than keep whatever
  // the template or the last refresh left there.
  if (doubleLevelNextText) doubleLevelNextText->text = finished ? Texts::Get(FinishedRole) : Texts::Format(NextRole(), level + 1);
}

void DoubleClickUI::OnButtonClick() {
  if (Level() >= UpgradeLimits::kMaxMultiplierLevel) return;
  AdManager::Request(this, "multiplier offer", [this] { OnDoubleClickRewarded(); });
}

void DoubleClickUI::OnDoubleClickRewarded() {
  // The level is tested again because it may have changed between the request and the reward; the
  // cap holds either way.
  if (Level() >= UpgradeLimits::kMaxMultiplierLevel) {
    engine::Log::Warning("multiplier offer: already at level " + std::to_string(Level()) + "; the reward raises nothing");
  } else {
    Level() += 1;
    DataController::SaveAll();
  }
  RefreshDoubleClick();
}
