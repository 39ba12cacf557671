/*
 * Shows one online reward row and pays it out. BindOnlineReward copies the configuration and draws
 * the row; RefreshOnlineRow then derives the visible button from today's playing time and the
 * claimed flag. Both the free button and the video button end in ClaimOnlineReward, which sets the
 * flag, grants the reward, saves and refreshes. The flag's key contains the date, so it is rebuilt
 * before each use.
 */
#include "UI/OnlineRewardItem.h"

#include "Controllers/AdManager.h"
#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/Texts.h"
#include "Data/UpgradeLimits.h"
#include "engine/core/Log.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<OnlineRewardItem>(
    "OnlineRewardItem", [](OnlineRewardItem& item, engine::FieldBinder& f) {
      f.ComponentRef("icon", item.icon);
      f.ComponentRef("onlineTimeTxt", item.onlineTimeTxt);
      f.ComponentRef("descTxt", item.descTxt);
      f.NodeRef("getBtn", item.getBtn);
      f.NodeRef("lockBtn", item.lockBtn);
      f.NodeRef("videoBtn", item.videoBtn);
      f.NodeRef("getedBtn", item.getedBtn);
    });

constexpr const char* kMinutesRole = "online.minutes";
constexpr const char* kLevelToastRole = "online.levelToast";

void SetShown(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}
}  // namespace

OnlineRewardItem::OnlineRewardItem() {
  DefineMethod("GetReward", [this] { GetReward(); });
  DefineMethod("GetVideoReward", [this] { GetVideoReward(); });
}

void OnlineRewardItem::UpdateClaimKey() { claimKey = data.id + DataController::TodayText(); }

void OnlineRewardItem::BindOnlineReward(const OnlineRewardData& row) {
  data = row;
  UpdateClaimKey();
  if (icon) {
    switch (data.RewardData.RewardType) {
      case RewardType::MakeMoneyLevel: icon->sprite = "reward/MakeMoneyLevel"; break;
      case RewardType::TripleMoneyTime: icon->sprite = "reward/TripleMoneyTime"; break;
      case RewardType::MakeMoneyCount: icon->sprite = "reward/Money"; break;
      default: break;
    }
  }
  // OnlineTime is in seconds: 300 is shown as 5 minutes.
  if (onlineTimeTxt) onlineTimeTxt->text = Texts::Format(kMinutesRole, data.OnlineTime / 60);
  if (descTxt) descTxt->text = data.desc;
  RefreshOnlineRow();
}

void OnlineRewardItem::RefreshOnlineRow() {
  // A row that stays on screen past midnight would otherwise go on reading yesterday's flag.
  UpdateClaimKey();
  // The comparison is strict: with a time of 300, exactly 300 seconds played still leaves the row
  // locked.
  const bool unlocked = DataController::todayOnlineSeconds > static_cast<float>(data.OnlineTime);
  const bool claimed = DataController::GetFlag(claimKey);
  const bool claimable = unlocked && !claimed;
  SetShown(videoBtn, claimable && data.isVideo);
  SetShown(getBtn, claimable && !data.isVideo);
  // Claimed wins over locked, so exactly one of the four states applies: video, free, locked or
  // claimed.
  SetShown(lockBtn, !unlocked && !claimed);
  SetShown(getedBtn, claimed);
}

void OnlineRewardItem::GetReward() { ClaimOnlineReward(); }

void OnlineRewardItem::GetVideoReward() {
  // The claim is handed over as a callback and may run later, which is why it rebuilds the key and
  // tests the flag itself.
  AdManager::Request(this, "online reward", [this] { ClaimOnlineReward(); });
}

void OnlineRewardItem::ClaimOnlineReward() {
  UpdateClaimKey();
  if (DataController::GetFlag(claimKey)) return;
  // The flag first: a second run of the claim (a repeated video notification) grants nothing.
  DataController::SetFlag(claimKey);
  GameController* controller = GameController::Instance();
  RewardData& reward = data.RewardData;
  bool showWindow = true;
  switch (reward.RewardType) {
    case RewardType::MakeMoneyLevel:
      DataController::makeMoneyInfo.level = UpgradeLimits::SaturatingAdd(DataController::makeMoneyInfo.level, MoneyLevelsPerClaim);
      if (controller) controller->ShowToast(Texts::Format(kLevelToastRole, DataController::makeMoneyInfo.level));
      // The toast above already tells the player the new level, so no reward window follows.
      showWindow = false;
      break;
    case RewardType::TripleMoneyTime:
      // A remainder at or below zero is replaced, not added to: with -5 left and a count of 600
      // the result is 600, not 595. A positive remainder is extended.
      if (DataController::tripleMoneySeconds <= 0)
        DataController::tripleMoneySeconds = reward.count;
      else
        DataController::tripleMoneySeconds = UpgradeLimits::SaturatingAdd(DataController::tripleMoneySeconds, reward.count);
      break;
    case RewardType::MakeMoneyCount: {
      const float amount = DataController::MoneyPerTap() * static_cast<float>(reward.count);
      // The reward window opened below receives this text with the reward, so it has to be set
      // first. At 2 money per tap and a count of 100 the amount is 200.
      reward.name = DataController::FormatMoney(static_cast<double>(amount));
      DataController::AddMoney(static_cast<double>(amount));
      break;
    }
    default: break;
  }
  if (showWindow && controller) controller->OpenRewardPopup(reward, nullptr);
  // Saved after both the flag and the grant are in place, so the two are stored together.
  DataController::SaveAll();
  RefreshOnlineRow();
}
