/*
 * Turns the shared count of watched videos into a tree level, shows it, and pays or advances the
 * tree after a rewarded video. RefreshTree alone derives levelIndex from that count, so it runs
 * when the window is enabled and after an upgrade; the money reward then reads its multiplier at
 * that index.
 */
#include "UI/Popup/minigame/MinigameListUI.h"

#include "Controllers/AdManager.h"
#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/Texts.h"
#include "Data/UpgradeLimits.h"
#include "Model/VideoTreeLevel.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace {
const bool registered = RegisterPopup<MinigameListUI>("MinigameListUI", [](MinigameListUI& ui, engine::FieldBinder& f) {
  f.ComponentRef("levelText", ui.levelText);
  f.ComponentRef("upgradeText", ui.upgradeText);
});

constexpr const char* kLevelRole = "common.levelLabel";
constexpr const char* kProgressRole = "moneyTree.progress";
constexpr const char* kRewardPrefixRole = "common.moneyRewardPrefix";
}  // namespace

MinigameListUI::MinigameListUI() {
  DefineMethod("Money", [this] { Money(); });
  DefineMethod("Upgrade", [this] { Upgrade(); });
  DefineMethod("Close", [this] { Close(); });
}

void MinigameListUI::OnEnable() {
  Popup::OnEnable();
  RefreshTree();
}

void MinigameListUI::RefreshTree() {
  const VideoTreeLevel level =
      VideoTreeLevel::For(DataController::makeMoneyInfo.moneyTreeVideoCount, videoNeeds, levelIndex);
  levelIndex = level.levelIndex;
  if (levelText) levelText->text = Texts::Get(kLevelRole) + std::to_string(levelIndex + 1);
  if (!upgradeText) return;
  // The last level has no next need to show, and videoNeeds[levelIndex + 1] would lie past the
  // end, so the button is hidden instead. With five needs that is index 4.
  if (levelIndex == static_cast<int>(videoNeeds.size()) - 1) {
    if (engine::Node* button = upgradeText->node().Parent()) button->SetActive(false);
  } else {
    upgradeText->text = Texts::Format(kProgressRole, level.rest, videoNeeds[static_cast<size_t>(levelIndex + 1)]);
  }
}

void MinigameListUI::Money() { AdManager::Request(this, "minigame list", [this] { OnTreeMoneyRewarded(); }); }

void MinigameListUI::Upgrade() { AdManager::Request(this, "minigame list", [this] { OnTreeUpgradeRewarded(); }); }

void MinigameListUI::OnTreeMoneyRewarded() {
  // At levelIndex 1 the multiplier is 1000, so a tap worth 2 pays 2000.
  const float amount = DataController::MoneyPerTap() * static_cast<float>(moneyMultipliers[static_cast<size_t>(levelIndex)]);
  DataController::AddMoney(static_cast<double>(amount));
  RewardData reward;
  reward.RewardType = RewardType::Money;
  reward.name = Texts::Get(kRewardPrefixRole) + DataController::FormatMoney(static_cast<double>(amount));
  // The money is already credited here; without a controller only the popup is missing.
  if (GameController* controller = GameController::Instance()) controller->OpenRewardPopup(reward, nullptr);
  DataController::SaveAll();
}

void MinigameListUI::OnTreeUpgradeRewarded() {
  // The refresh has to follow this change, since a higher count can raise levelIndex and with it
  // the next payout.
  DataController::makeMoneyInfo.moneyTreeVideoCount = UpgradeLimits::SaturatingAdd(DataController::makeMoneyInfo.moneyTreeVideoCount, 1);
  DataController::SaveAll();
  RefreshTree();
}
