/*
 * Sells experience levels in two ways, for money or for a video, and redraws both offers after
 * either. The money path checks the price, spends it and raises the level at once, while the video
 * path changes nothing until its reward arrives. Both work directly on playerInfo.expLevel and
 * save before the redraw.
 */
#include "UI/Popup/ExpUpgradeUI.h"

#include "Controllers/AdManager.h"
#include "Controllers/AudioController.h"
#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/Texts.h"
#include "Data/UpgradeLimits.h"
#include "engine/ui/Text.h"

namespace {
const bool registered = RegisterPopup<ExpUpgradeUI>("ExpUpgradeUI", [](ExpUpgradeUI& ui, engine::FieldBinder& f) {
  f.ComponentRef("normalTitleText", ui.normalTitleText);
  f.ComponentRef("normaMsglText", ui.normaMsglText);
  f.ComponentRef("upgradeCostText", ui.upgradeCostText);
  f.ComponentRef("videoTitleText", ui.videoTitleText);
  f.ComponentRef("videoMsglText", ui.videoMsglText);
});

// Level 12 gives 1 + 0.1 x 12 = 2.2, turned into text.
std::string Multiplier(int level) { return Texts::Decimal(ExpUpgradeUI::ShownMultiplier(level)); }
}  // namespace

ExpUpgradeUI::ExpUpgradeUI() {
  DefineMethod("upgradeNormal", [this] { upgradeNormal(); });
  DefineMethod("upgradeVideo", [this] { upgradeVideo(); });
  DefineMethod("Close", [this] { Close(); });
}

void ExpUpgradeUI::OnEnable() { RefreshExpUpgrade(); }

void ExpUpgradeUI::RefreshExpUpgrade() {
  const int level = DataController::playerInfo.expLevel;
  // What the offers bring, as they add it: stopping at the integer maximum.
  const int next = UpgradeLimits::SaturatingAdd(level, 1);
  // From level 5 the money half names level 6 with 1.5 and 1.6, and the video half level 15 with
  // 1.5 and 2.5.
  const int afterVideo = UpgradeLimits::SaturatingAdd(level, VideoLevels);
  if (normalTitleText) normalTitleText->text = Texts::Format(NormalTitleRole, next);
  if (videoTitleText) videoTitleText->text = Texts::Format(VideoTitleRole, afterVideo);
  if (normaMsglText) normaMsglText->text = Texts::Format(MultiplierRole, Multiplier(level), Multiplier(next));
  if (videoMsglText) videoMsglText->text = Texts::Format(MultiplierRole, Multiplier(level), Multiplier(afterVideo));
  if (upgradeCostText) upgradeCostText->text = DataController::FormatMoney(DataController::ExpUpgradeCost());
}

void ExpUpgradeUI::upgradeNormal() {
  // The price is read once, before the level changes, so the sum checked is the sum spent.
  const double cost = DataController::ExpUpgradeCost();
  // Having exactly the price is enough: a cost of 100 with 100 money goes through.
  if (cost > DataController::playerInfo.money) {
    if (GameController* controller = GameController::Instance()) controller->ShowToast(Texts::Get(NotEnoughMoneyRole));
    return;
  }
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(SfxType::upgrade);
  DataController::SpendMoney(cost);
  DataController::playerInfo.expLevel = UpgradeLimits::SaturatingAdd(DataController::playerInfo.expLevel, 1);
  // One save after both changes, so the payment and the level it bought are stored together.
  DataController::SaveAll();
  RefreshExpUpgrade();
}

void ExpUpgradeUI::upgradeVideo() {
  AdManager::Request(this, "experience upgrade", [this] { OnExpUpgradeRewarded(); });
}

void ExpUpgradeUI::OnExpUpgradeRewarded() {
  // The ten levels are added to the level at the time of the reward, which may be higher than the
  // one on show when the video was requested.
  DataController::playerInfo.expLevel = UpgradeLimits::SaturatingAdd(DataController::playerInfo.expLevel, VideoLevels);
  DataController::SaveAll();
  RefreshExpUpgrade();
}
