/*
 * Pays a multiple of the money per tap for one rewarded video and counts another towards the
 * tree's next level. Both buttons go through AdManager, and the work is done in the two rewarded
 * callbacks. RefreshTree derives levelIndex from the saved video count, and the payout uses that
 * index, so a refresh has to follow each change of the count.
 */
#include "UI/Popup/MoneyTreeUI.h"

#include "Controllers/AdManager.h"
#include "Controllers/AudioController.h"
#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/Texts.h"
#include "Data/UpgradeLimits.h"
#include "Model/VideoTreeLevel.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace {
const bool registered = RegisterPopup<MoneyTreeUI>("MoneyTreeUI", [](MoneyTreeUI& ui, engine::FieldBinder& f) {
  f.ComponentRef("levelText", ui.levelText);
  f.ComponentRef("upgradeText", ui.upgradeText);
  f.ComponentRef("moneyText", ui.moneyText);
});

constexpr const char* kLevelRole = "common.levelLabel";
constexpr const char* kProgressRole = "moneyTree.progress";
constexpr const char* kMoneyRole = "moneyTree.money";
constexpr const char* kRewardPrefixRole = "common.moneyRewardPrefix";
}  // namespace

MoneyTreeUI::MoneyTreeUI() {
  DefineMethod("Money", [this] { Money(); });
  DefineMethod("Upgrade", [this] { Upgrade(); });
  DefineMethod("Close", [this] { Close(); });
}

void MoneyTreeUI::OnEnable() {
  Popup::OnEnable();
  RefreshTree();
}

void MoneyTreeUI::RefreshTree() {
  const VideoTreeLevel level =
      VideoTreeLevel::For(DataController::makeMoneyInfo.moneyTreeVideoCount, videoNeeds, levelIndex);
  levelIndex = level.levelIndex;
  const int rest = level.rest;
  if (levelText) levelText->text = Texts::Get(kLevelRole) + std::to_string(levelIndex + 1);
  // The last level has no next entry in videoNeeds: with five entries, index 4 hides the upgrade
  // button instead of reading index 5.
  const bool highest = levelIndex == static_cast<int>(videoNeeds.size()) - 1;
  if (upgradeText) {
    if (highest) {
      if (engine::Node* button = upgradeText->node().Parent()) button->SetActive(false);
    } else {
      upgradeText->text = Texts::Format(kProgressRole, rest, videoNeeds[static_cast<size_t>(levelIndex + 1)]);
    }
  }
  // At levelIndex 2 the multiplier is 800, so 5 money per tap shows 4000. OnTreeMoneyRewarded
  // repeats this formula; change both together, or the screen will promise a different sum from
  // the one paid.
  const float money = DataController::MoneyPerTap() * static_cast<float>(moneyMultipliers[static_cast<size_t>(levelIndex)]);
  if (moneyText) moneyText->text = Texts::Format(kMoneyRole, DataController::FormatMoney(static_cast<double>(money)));
}

void MoneyTreeUI::Money() { AdManager::Request(this, "money tree", [this] { OnTreeMoneyRewarded(); }); }

void MoneyTreeUI::Upgrade() { AdManager::Request(this, "money tree", [this] { OnTreeUpgradeRewarded(); }); }

void MoneyTreeUI::OnTreeMoneyRewarded() {
  const float amount = DataController::MoneyPerTap() * static_cast<float>(moneyMultipliers[static_cast<size_t>(levelIndex)]);
  DataController::AddMoney(static_cast<double>(amount));
  // The money is added and saved before the reward window opens, so the payout does not depend on
  // that window or on a controller being there; hence the null continuation.
  DataController::SaveAll();
  RewardData reward;
  reward.RewardType = RewardType::Money;
  reward.name = Texts::Get(kRewardPrefixRole) + DataController::FormatMoney(static_cast<double>(amount));
  if (GameController* controller = GameController::Instance()) controller->OpenRewardPopup(reward, nullptr);
}

void MoneyTreeUI::OnTreeUpgradeRewarded() {
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(SfxType::upgrade);
  // Only the count is raised here; the level follows from it in RefreshTree. The addition
  // saturates, so a huge count cannot wrap round.
  DataController::makeMoneyInfo.moneyTreeVideoCount = UpgradeLimits::SaturatingAdd(DataController::makeMoneyInfo.moneyTreeVideoCount, 1);
  DataController::SaveAll();
  RefreshTree();
}
