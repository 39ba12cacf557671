/*
 * Draws one staff card from saved data and turns its button taps into hires, upgrades and stars.
 * BindStaff copies the member and RefreshStaffRow picks the buttons; a handler that changes the
 * member ends in another refresh. Ownership, level and stars are read back from DataController
 * each time, while the income totals in makeMoneyInfo are running sums the handlers add to, so a
 * purchase has to write both the member's record and the totals. Video rewards arrive later
 * through callbacks and check the saved state again before paying.
 */
#include "UI/Popup/SecItem.h"

#include "Controllers/AdManager.h"
#include "Controllers/AudioController.h"
#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/GameConstants.h"
#include "Data/StoryIds.h"
#include "Data/Texts.h"
#include "Data/UpgradeLimits.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace gc = GameConstants;

namespace {

// The initialiser registers the card type as a side effect. The strings are the field names given
// to the binder, so renaming one here means renaming it in the template too.
const bool registered = engine::ComponentRegistry::Register<SecItem>("SecItem", [](SecItem& item, engine::FieldBinder& f) {
  f.ComponentRef("secNameTxt", item.secNameTxt);
  f.ComponentRef("icon", item.icon);
  f.ComponentRef("levelText", item.levelText);
  f.NodeRef("getBtn", item.getBtn);
  f.NodeRef("upgradeBtn", item.upgradeBtn);
  f.NodeRef("videoBtn", item.videoBtn);
  f.NodeRef("starBtn", item.starBtn);
  f.NodeRef("fullStarBtn", item.fullStarBtn);
  f.ComponentRef("incomeText", item.incomeText);
  f.ComponentRef("priceText", item.priceText);
  f.NodeRefs("stars", item.stars);
  f.NodeRef("lockImage", item.lockImage);
  f.ComponentRef("lockText", item.lockText);
});

constexpr const char* kLevelPrefixRole = "staff.levelPrefix";
constexpr const char* kLockLevelRole = "shop.lockLevel";
constexpr const char* kNotEnoughMoneyRole = "shop.notEnoughMoney";
constexpr const char* kAllStarsRole = "staff.allStars";
constexpr const char* kBonusRole = "staff.bonusFormat";

// Level and stars are saved under the member's id plus a suffix and ownership under the bare id,
// so changing an id leaves the saved progress behind.
std::string LevelKey(const SecData& staff) { return staff.id + std::string(gc::kItemLevelSuffix); }
std::string StarsKey(const SecData& staff) { return staff.id + std::string(gc::kStaffStarsSuffix); }

void SetShown(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

void Toast(const std::string& role) {
  if (GameController* controller = GameController::Instance()) controller->ShowToast(Texts::Get(role));
}

void OpenReward(RewardType type, const std::string& name, const std::string& id) {
  GameController* controller = GameController::Instance();
  if (!controller) return;
  RewardData reward;
  reward.RewardType = type;
  reward.name = name;
  reward.id = id;
  controller->OpenRewardPopup(reward, nullptr);
}

}  // namespace

SecItem::SecItem() {
  DefineMethod("OnGetClick", [this] { OnGetClick(); });
  DefineMethod("OnVideoClick", [this] { OnVideoClick(); });
  DefineMethod("OnUpgradeClick", [this] { OnUpgradeClick(); });
  DefineMethod("OnStarClick", [this] { OnStarClick(); });
  DefineMethod("OnFullStarClick", [this] { OnFullStarClick(); });
}

bool SecItem::Owned(const SecData& staff) { return DataController::GetFlag(staff.id); }
int SecItem::Level(const SecData& staff) { return DataController::Load(LevelKey(staff), 1); }
int SecItem::Stars(const SecData& staff) { return DataController::Load(StarsKey(staff), 0); }

// At level 1 the income is the bare base. With a base of 5 and an addition of 2, level 4 gives 5 +
// 2 * 3 = 11. The hire and upgrade handlers add the same amounts piece by piece to secAddIncome,
// so a change to this formula has to be made there too.
double SecItem::Income(const SecData& staff) {
  return staff.incomeBase + staff.incomeAdd * static_cast<double>(Level(staff) - 1);
}

// An unhired member also reads as level 1, so ownership, not level, separates the hire price from
// the first upgrade. With a base of 100 and an addition of 20, hiring costs 100 and the upgrade
// from level 1 costs 100 + 20 * 1 = 120.
double SecItem::Price(const SecData& staff) {
  return Owned(staff) ? staff.priceBase + staff.priceAdd * static_cast<double>(Level(staff)) : staff.priceBase;
}

bool SecItem::IsTutorialMember() const { return currentStaff_.id == StoryIds::kTutorialStaff; }

void SecItem::BindStaff(const SecData& staff) {
  currentStaff_ = staff;
  const int stallLevel = DataController::makeMoneyInfo.level;
  if (secNameTxt) secNameTxt->text = staff.name;
  if (icon) icon->sprite = StaffIconPrefix + staff.id;
  // The lock is compared with the stall level at binding time and RefreshStaffRow leaves it alone,
  // so a stall that has levelled up shows here only after another BindStaff. A member with unlock
  // level 10 is covered at 9 and open at 10.
  SetShown(lockImage, stallLevel < staff.unlocklevel);
  if (lockText) lockText->text = Texts::Format(kLockLevelRole, staff.unlocklevel);
  RefreshStaffRow();
}

void SecItem::RefreshStaffRow() {
  const SecData& staff = currentStaff_;
  const bool owned = Owned(staff);
  const int level = Level(staff);
  const int starCount = Stars(staff);
  // Ownership is tested before level: an unhired member reads as level 1 and would otherwise be
  // offered an upgrade instead of a hire.
  if (!owned) {
    const bool byVideo = staff.secType == UnlockType::Video;
    SetShown(getBtn, !byVideo);
    SetShown(videoBtn, byVideo);
    SetShown(upgradeBtn, false);
    SetShown(starBtn, false);
  } else if (level < MaxLevel) {
    SetShown(getBtn, false);
    SetShown(videoBtn, false);
    SetShown(upgradeBtn, true);
    SetShown(starBtn, false);
  } else {
    SetShown(getBtn, false);
    SetShown(videoBtn, false);
    SetShown(upgradeBtn, false);
    SetShown(starBtn, starCount < MaxStars);
    SetShown(fullStarBtn, starCount >= MaxStars);
  }
  if (levelText) levelText->text = Texts::Get(kLevelPrefixRole) + std::to_string(level);
  if (incomeText) incomeText->text = DataController::FormatMoney(Income(staff));
  if (priceText) priceText->text = DataController::FormatMoney(Price(staff));
  // Fills the stars from the front of the list: with 3 saved stars, entries 0, 1 and 2 show and
  // the rest hide.
  for (size_t i = 0; i < stars.size(); ++i) SetShown(stars[i], static_cast<int>(i) < starCount);

  // The story points at the hire button at plot 2 step 4 and at the upgrade button at plot 5 step
  // 3. The click handlers test the same pairs to move the story on, so both places have to change
  // together.
  if (!IsTutorialMember()) return;
  GameController* controller = GameController::Instance();
  if (!controller) return;
  const PlayerInfo& player = DataController::playerInfo;
  if (player.currentPlot == 2 && player.currentPlotStep == 4) controller->HighlightButton(getBtn);
  if (player.currentPlot == 5 && player.currentPlotStep == 3) controller->HighlightButton(upgradeBtn);
}

void SecItem::OnGetClick() {
  const SecData& staff = currentStaff_;
  if (!(staff.priceBase <= DataController::playerInfo.money)) {
    Toast(kNotEnoughMoneyRole);
    return;
  }
  // Hired once: a second tap that reached the button before the card changed buys nothing.
  if (Owned(staff)) {
    RefreshStaffRow();
    return;
  }
  PlayerInfo& player = DataController::playerInfo;
  // The story step moves before SaveAll, so the hire and the step it completes are saved together.
  if (player.currentPlot == 2 && player.currentPlotStep == 4 && IsTutorialMember()) player.currentPlotStep += 1;
  DataController::SetFlag(staff.id);
  // A new member starts at level 1, whose income is the bare base. The total changes before the
  // event is raised, so listeners read the new value.
  DataController::makeMoneyInfo.secAddIncome += staff.incomeBase;
  DataController::TapIncomeChanged.Raise();
  DataController::SpendMoney(staff.priceBase);
  DataController::SaveAll();
  DataController::StaffChanged.Raise();
  OpenReward(RewardType::SEC, staff.name, staff.id);
  RefreshStaffRow();
}

void SecItem::OnVideoClick() {
  AdManager* adverts = AdManager::Instance();
  if (!adverts) {
    engine::Log::Error("staff shop: no advert service for " + currentStaff_.id);
    return;
  }
  // The card may be gone by the time the video ends, so the callback holds a Ref and does nothing
  // when it no longer yields the card.
  engine::Ref<SecItem> self(this);
  adverts->ShowRewardedAd(this, [self] {
    if (SecItem* item = self.Get()) item->OnStaffVideoRewarded();
  });
}

void SecItem::OnStaffVideoRewarded() {
  const SecData& staff = currentStaff_;
  // A member is hired once: a second reward (two videos asked for before the first paid) must
  // not add the member's income again.
  if (Owned(staff)) {
    RefreshStaffRow();
    return;
  }
  // No money is checked or spent on this path, and the tutorial step stays where it is.
  DataController::SetFlag(staff.id);
  DataController::makeMoneyInfo.secAddIncome += staff.incomeBase;
  DataController::SaveAll();
  DataController::StaffChanged.Raise();
  OpenReward(RewardType::SEC, staff.name, staff.id);
  RefreshStaffRow();
}

void SecItem::OnUpgradeClick() {
  const SecData& staff = currentStaff_;
  const int level = Level(staff);
  // Matches Price for a hired member, but is taken before the new level is saved and kept for
  // SpendMoney. With a base of 100, an addition of 20 and level 3, the tap costs 160; asking Price
  // after the save would give 180, the cost of the next upgrade.
  const double price = staff.priceBase + staff.priceAdd * static_cast<double>(level);
  PlayerInfo& player = DataController::playerInfo;
  if (player.money < price) {
    Toast(kNotEnoughMoneyRole);
    return;
  }
  if (player.currentPlot == 5 && player.currentPlotStep == 3 && IsTutorialMember()) {
    player.currentPlotStep += 1;
    DataController::SaveAll();
  }
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(SfxType::upgrade);
  DataController::Save(LevelKey(staff), UpgradeLimits::SaturatingAdd(level, 1));
  MakeMoneyInfo& info = DataController::makeMoneyInfo;
  info.secAddIncome += staff.incomeAdd;
  DataController::TapIncomeChanged.Raise();
  // Levels rise one at a time, so a member meets this equality once, on the upgrade from 19 to 20,
  // and the tap bonus is paid a single time.
  if (level + 1 == BonusLevel) {
    info.secClickIncome += staff.addClickIncome;
    DataController::TapIncomeChanged.Raise();
    OpenReward(RewardType::SECUpgrade, Texts::Format(kBonusRole, DataController::FormatPercent(staff.addClickIncome)),
               staff.id);
  }
  DataController::SpendMoney(price);
  DataController::SaveAll();
  RefreshStaffRow();
}

void SecItem::OnStarClick() {
  AdManager* adverts = AdManager::Instance();
  if (!adverts) {
    engine::Log::Error("staff shop: no advert service for " + currentStaff_.id);
    return;
  }
  engine::Ref<SecItem> self(this);
  adverts->ShowRewardedAd(this, [self] {
    if (SecItem* item = self.Get()) item->OnStarVideoRewarded();
  });
}

void SecItem::OnStarVideoRewarded() {
  const SecData& staff = currentStaff_;
  const int starCount = Stars(staff);
  // Five stars at most: a reward that arrives after the fifth (two videos asked for at four
  // stars) adds nothing.
  if (starCount >= MaxStars) {
    RefreshStaffRow();
    return;
  }
  // The step from 4 to 5 is the last that passes the check above; five stars together add 5 * 0.1
  // = 0.5 to secClickIncome.
  DataController::Save(StarsKey(staff), starCount + 1);
  DataController::makeMoneyInfo.secClickIncome += StarBonus;
  DataController::TapIncomeChanged.Raise();
  DataController::SaveAll();
  RefreshStaffRow();
}

void SecItem::OnFullStarClick() { Toast(kAllStarsRole); }
