/*
 * Sells tapper levels for watched videos: a click requests the advert, its reward raises and saves
 * the level, and the text and button are redrawn from the stored value. Every step reaches the
 * level through the virtual Level(), so a derived window can run the same flow on another counter.
 */
#include "UI/Popup/AutoClickUI.h"

#include "Controllers/AdManager.h"
#include "Controllers/DataController.h"
#include "Data/Texts.h"
#include "Data/UpgradeLimits.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace {
const bool registered = RegisterPopup<AutoClickUI>("AutoClickUI", [](AutoClickUI& ui, engine::FieldBinder& f) {
  f.ComponentRef("titleText", ui.titleText);
  f.ComponentRef("mgsText", ui.mgsText);
  f.NodeRef("button", ui.button);
});

std::string Seconds(int level) { return Texts::Decimal(UpgradeLimits::AutoTapSeconds(level)); }
}  // namespace

AutoClickUI::AutoClickUI() {
  DefineMethod("OnButtonClick", [this] { OnButtonClick(); });
  DefineMethod("Close", [this] { Close(); });
}

// Returns a reference into playerInfo, so the increment in OnAutoClickRewarded changes the stored
// level directly.
int& AutoClickUI::Level() const { return DataController::playerInfo.autoExpLevel; }

void AutoClickUI::OnEnable() { RefreshAutoClick(); }

void AutoClickUI::RefreshAutoClick() {
  const int level = Level();
  const bool finished = level >= UpgradeLimits::kMaxAutoTapLevel;
  if (button) button->SetActive(!finished);
  if (!mgsText) return;
  // The next level's wait is asked for only below the maximum, where a next level exists.
  mgsText->text = finished ? Texts::Format(MaxRole, Seconds(level)) : Texts::Format(IntervalRole, Seconds(level), Seconds(level + 1));
}

void AutoClickUI::OnButtonClick() {
  if (Level() >= UpgradeLimits::kMaxAutoTapLevel) return;
  AdManager::Request(this, "automatic tapper offer", [this] { OnAutoClickRewarded(); });
}

void AutoClickUI::OnAutoClickRewarded() {
  // A second reward that arrives after the last level was bought raises nothing: the tapper's
  // wait stops at its shortest.
  if (Level() >= UpgradeLimits::kMaxAutoTapLevel) {
    engine::Log::Warning("automatic tapper offer: already at level " + std::to_string(Level()) + "; the reward raises nothing");
  } else {
    Level() += 1;
    DataController::SaveAll();
  }
  RefreshAutoClick();
}
