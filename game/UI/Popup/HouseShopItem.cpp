/*
 * Fills one house row from saved state and carries out its purchase. BindHouse takes a copy of the
 * house, fills what depends on the stall level and calls RefreshHouseRow for what a purchase
 * changes. OnHouseGetClick works out the price from the owned flag and the saved level, writes
 * both back, adds to the shared totals in DataController::makeMoneyInfo and repaints the row.
 * BindHouse has to come first, since the other two work on currentHouse.
 */
#include "UI/Popup/HouseShopItem.h"

#include "Controllers/AudioController.h"
#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/GameConstants.h"
#include "Data/StoryIds.h"
#include "Data/Texts.h"
#include "Data/UpgradeLimits.h"
#include "UI/Popup/ShopTexts.h"
#include "engine/core/Node.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
const bool registered =
    engine::ComponentRegistry::Register<HouseShopItem>("HouseShopItem", [](HouseShopItem& item, engine::FieldBinder& f) {
      f.ComponentRef("houseNameTxt", item.houseNameTxt);
      f.ComponentRef("icon", item.icon);
      f.ComponentRef("levelTxt", item.levelTxt);
      f.ComponentRef("incomeTxt", item.incomeTxt);
      f.ComponentRef("priceeTxt", item.priceeTxt);
      f.ComponentRef("getBtnText", item.getBtnText);
      f.NodeRef("lockImage", item.lockImage);
      f.ComponentRef("lockLevelTxt", item.lockLevelTxt);
    });

constexpr const char* kBuyCaptionRole = "house.buy";
constexpr const char* kUpgradeCaptionRole = "house.upgrade";
constexpr const char* kLevelPrefixRole = "common.levelLabel";  // the stall's level label too
constexpr const char* kPerSecondSuffixRole = "house.perSecond";
constexpr const char* kBoughtToastRole = "house.bought";  // {0}: the house's name
}  // namespace

HouseShopItem::HouseShopItem() {
  DefineMethod("OnHouseGetClick", [this] { OnHouseGetClick(); });
}

std::string HouseShopItem::LevelKey(const HouseData& house) {
  return house.id + std::string(GameConstants::kItemLevelSuffix);
}

int HouseShopItem::Level(const HouseData& house) { return DataController::Load(LevelKey(house), 1); }

// Linear in the level: with a base of 10 and an add of 4, level 3 earns 10 + 4 * 2 = 18. The click
// handler adds the same steps to houseAddIncome, so the two must change together.
double HouseShopItem::Income(const HouseData& house, int level) {
  return house.incomeBase + house.incomeAdd * (level - 1);
}

// With a base of 100 and an add of 50, buying costs 100, the upgrade from level 1 costs 150 and
// the one from level 2 costs 200.
double HouseShopItem::Price(const HouseData& house, bool owned, int level) {
  return owned ? house.priceBase + house.priceAdd * level : house.priceBase;
}

void HouseShopItem::BindHouse(const HouseData& house) {
  currentHouse = house;
  const int level = DataController::makeMoneyInfo.level;
  if (houseNameTxt) houseNameTxt->text = house.name;
  if (icon) icon->sprite = Texts::FormatPattern(IconPathFormat, {house.id});
  if (lockImage) lockImage->SetActive(level < house.unlocklevel);
  if (lockLevelTxt) lockLevelTxt->text = Texts::Format(ShopTexts::LockLevelRole, house.unlocklevel);
  RefreshHouseRow();

  PlayerInfo& player = DataController::playerInfo;
  const bool chapter8 = player.currentPlot == 8 && house.id == StoryIds::kChapter8House;
  const bool chapter12 = player.currentPlot == 12 && house.id == StoryIds::kChapter12House;
  // Listing the chapter's house is what completes step 1. A later rebuild of the rows finds step 2
  // and leaves the story alone.
  if ((chapter8 || chapter12) && player.currentPlotStep == 1) {
    player.currentPlotStep += 1;
    DataController::SaveAll();
  }
}

void HouseShopItem::RefreshHouseRow() {
  const bool owned = DataController::GetFlag(currentHouse.id);
  const int level = Level(currentHouse);
  if (getBtnText) getBtnText->text = Texts::Get(owned ? kUpgradeCaptionRole : kBuyCaptionRole);
  if (levelTxt) levelTxt->text = Texts::Get(kLevelPrefixRole) + std::to_string(level);
  if (incomeTxt)
    incomeTxt->text = DataController::FormatMoney(Income(currentHouse, level)) + Texts::Get(kPerSecondSuffixRole);
  if (priceeTxt) priceeTxt->text = DataController::FormatMoney(Price(currentHouse, owned, level));
}

void HouseShopItem::OnHouseGetClick() {
  GameController* controller = GameController::Instance();
  const int level = Level(currentHouse);
  const bool owned = DataController::GetFlag(currentHouse.id);
  const double price = Price(currentHouse, owned, level);
  // Money equal to the price is enough. Nothing has been changed yet, so the early return leaves
  // the saved state as it was.
  if (price > DataController::playerInfo.money) {
    if (controller) controller->ShowToast(Texts::Get(ShopTexts::NotEnoughMoneyRole));
    return;
  }
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(SfxType::upgrade);
  MakeMoneyInfo& info = DataController::makeMoneyInfo;
  if (owned) {
    DataController::Save(LevelKey(currentHouse), UpgradeLimits::SaturatingAdd(level, 1));
    info.houseAddIncome += currentHouse.incomeAdd;
  } else {
    DataController::SetFlag(currentHouse.id);
    DataController::Save(LevelKey(currentHouse), 1);
    info.houseAddIncome += currentHouse.incomeBase;
    if (controller) controller->ShowToast(Texts::Format(kBoughtToastRole, currentHouse.name));
  }
  // The price was worked out before the flag and level changed; computing it again here would
  // charge for the next level.
  info.houseCost += price;
  DataController::SpendMoney(price);
  DataController::SaveAll();
  RefreshHouseRow();
}
