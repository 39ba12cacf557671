// The house shop: its rows before and after buying, the growing prices and income of the
// upgrades, too little money, the lock, collecting the house income by hand, the totals that
// follow the second ticker, the story steps of chapters 8 and 12 and its closing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ShopTestSupport.h"
#include "UI/Popup/HouseShopItem.h"
#include "UI/Popup/HouseShopUI.h"

namespace shoptest {
namespace {

using engine::Node;

// The library path of the window's template; the opened node is found by its last part,
// "HouseShopUI".
constexpr const char* kHouseShop = "windows/HouseShopUI";

class HouseShopUITest : public ShopTest {
 protected:
  HouseShopUI* OpenHouseShop() { return OpenShop<HouseShopUI>(kHouseShop); }
  // Compares the id of the house the row holds, not the node's name, and gives nullptr when no row
  // has it. The row belongs to the open shop, so the pointer is of use only while that window
  // lives.
  static HouseShopItem* Row(HouseShopUI* shop, const std::string& id) {
    for (HouseShopItem* row : Rows<HouseShopItem>(shop->itemParent))
      if (row->House().id == id) return row;
    return nullptr;
  }
  // All rows use the same button name, so the search starts at the row's own node.
  static Node* Button(HouseShopItem* row) { return row->node().FindDescendant("getBtn"); }
  // Gives 0 when no level was ever saved. A bought house has at least 1, so 0 also shows that a
  // refused purchase wrote nothing, even for a house that is owned.
  int Level(const std::string& id) const { return DataController::Load(id + "_level", 0); }
};

TEST_F(HouseShopUITest, OneRowPerHouseInTableOrderShowingANewHouse) {
  // The arguments are chapter, step, money and stall level. Level 9 is above the 5 that house_03
  // needs, and with no money the rows still have to show their prices.
  StartWith(20, 0, 0, 9);
  HouseShopUI* shop = OpenHouseShop();
  ASSERT_NE(shop, nullptr) << Errors();
  auto rows = Rows<HouseShopItem>(shop->itemParent);
  const auto& houses = GameSettings::Active().houseData;
  // Stops the test on a mismatch, because the loop uses one index for both lists.
  ASSERT_EQ(rows.size(), houses.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const HouseData& house = houses[i];
    EXPECT_EQ(rows[i]->node().name, house.id);
    EXPECT_EQ(rows[i]->houseNameTxt->text, house.name);
    EXPECT_EQ(rows[i]->icon->sprite, "house/" + house.id);
    // A house not yet bought already shows level 1 with its base income, which is what the
    // purchase will give; only the price and the word "buy" differ from an owned one.
    EXPECT_EQ(rows[i]->levelTxt->text, "Lv1");
    EXPECT_EQ(rows[i]->incomeTxt->text, DataController::FormatMoney(house.incomeBase) + "/s");
    EXPECT_EQ(rows[i]->priceeTxt->text, DataController::FormatMoney(house.priceBase));
    EXPECT_EQ(rows[i]->getBtnText->text, "buy");
  }
  EXPECT_EQ(Errors(), "");
}

TEST_F(HouseShopUITest, BuyingThenUpgradingCostsMoreEachTimeAndRaisesTheIncome) {
  // house_01: price 100 + 50 per level, income 10 + 2 per level.
  StartWith(20, 0, 10000, 1);
  HouseShopUI* shop = OpenHouseShop();
  HouseShopItem* row = Row(shop, "house_01");
  // The first purchase brings the house to level 1, so the level and income shown stay as they
  // were. From then on an upgrade at level n costs 100 + 50 x n: the fourth purchase is made at
  // level 3 and costs 250. It leads to level 4, with an income of 10 + 2 x 3 = 16 and a next price
  // of 300.
  const double prices[] = {100, 150, 200, 250};
  const char* shownIncome[] = {"10/s", "12/s", "14/s", "16/s"};
  const char* shownLevel[] = {"Lv1", "Lv2", "Lv3", "Lv4"};
  const char* nextPrice[] = {"150", "200", "250", "300"};
  double money = 10000;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("purchase " + std::to_string(i + 1));
    ASSERT_TRUE(Pointer().Tap(Button(row)));
    Frame();
    // The amount is kept by the test itself from the price list, so a wrong charge shows up at the
    // purchase where it happens.
    money -= prices[i];
    EXPECT_EQ(DataController::playerInfo.money, money);
    EXPECT_EQ(Saved().money, money) << "saved at once";
    EXPECT_EQ(Level("house_01"), i + 1);
    EXPECT_EQ(row->levelTxt->text, shownLevel[i]);
    EXPECT_EQ(row->incomeTxt->text, shownIncome[i]);
    EXPECT_EQ(row->priceeTxt->text, nextPrice[i]);
    EXPECT_EQ(row->getBtnText->text, "upgrade");
  }
  EXPECT_TRUE(DataController::GetFlag("house_01"));
  // The cost adds up all four payments, 100 + 150 + 200 + 250 = 700. The income gains 10 from the
  // purchase and 2 from each of three upgrades, which makes 16, and not the sum of the incomes
  // shown on the way.
  EXPECT_EQ(DataController::makeMoneyInfo.houseCost, 700);
  EXPECT_EQ(DataController::makeMoneyInfo.houseAddIncome, 16);
  EXPECT_EQ(SavedMakeMoney().houseCost, 700);
  EXPECT_EQ(SavedMakeMoney().houseAddIncome, 16);
  EXPECT_EQ(shop->costText->text, "700");
  EXPECT_EQ(EffectCount("upgrade"), 4);
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"bought Flat"})) << "only the purchase is announced";
  EXPECT_TRUE(Open<RewardUI>().empty()) << "no reward window for a house";
}

TEST_F(HouseShopUITest, AnOwnedHouseOpensAtItsSavedLevel) {
  StartWith(20, 0, 0, 1, {"house_02"});
  // Ownership and level are separate records: the list given to StartWith marks the house as
  // owned, and the level is stored under the id with "_level" added.
  DataController::Save("house_02_level", 3);
  HouseShopItem* row = Row(OpenHouseShop(), "house_02");
  EXPECT_EQ(row->levelTxt->text, "Lv3");
  EXPECT_EQ(row->incomeTxt->text, "50/s");    // 40 + 5 x 2
  EXPECT_EQ(row->priceeTxt->text, "1300");    // 1000 + 100 x 3
  EXPECT_EQ(row->getBtnText->text, "upgrade");
}

// One row of the money test: whether house_02 is already owned, the money at the start and whether
// the tap should go through.
struct MoneyCase {
  const char* name;
  bool owned;
  double money;
  bool buys;
};
// GoogleTest finds this overload through the argument's namespace and prints the name for a
// failing case instead of the raw bytes of the struct.
void PrintTo(const MoneyCase& c, std::ostream* os) { *os << c.name; }

class HouseMoneyTest : public HouseShopUITest, public ::testing::WithParamInterface<MoneyCase> {};

// house_02: bought for 1000; owned at level 1, its upgrade costs 1100.
TEST_P(HouseMoneyTest, AnEqualAmountBuysAndOneLessShowsTheToastAndSavesNothing) {
  const MoneyCase& c = GetParam();
  // Stall level 9 keeps the lock out of the way, so the money alone decides. An owned house is
  // given without a saved level, which the shop takes as level 1.
  StartWith(20, 0, c.money, 9, c.owned ? std::vector<std::string>{"house_02"} : std::vector<std::string>{});
  HouseShopItem* row = Row(OpenHouseShop(), "house_02");
  ASSERT_TRUE(Pointer().Tap(Button(row)));
  Frame();
  const double price = c.owned ? 1100 : 1000;
  if (c.buys) {
    EXPECT_EQ(DataController::playerInfo.money, c.money - price);
    // The fixture starts with no cost recorded, even for an owned house, so the total is just this
    // one payment.
    EXPECT_EQ(SavedMakeMoney().houseCost, price);
    EXPECT_EQ(Level("house_02"), c.owned ? 2 : 1);
    // An upgrade adds only its step of 5 to the total income and not the house's new income of 45.
    // A purchase adds the full base of 40.
    EXPECT_EQ(DataController::makeMoneyInfo.houseAddIncome, c.owned ? 5 : 40);
  } else {
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"not enough"}));
    EXPECT_EQ(DataController::playerInfo.money, c.money);
    EXPECT_EQ(Saved().money, c.money) << "nothing saved";
    EXPECT_EQ(SavedMakeMoney().houseCost, 0);
    EXPECT_EQ(DataController::GetFlag("house_02"), c.owned);
    EXPECT_EQ(Level("house_02"), 0) << "no level saved";
    EXPECT_EQ(DataController::makeMoneyInfo.houseAddIncome, 0);
    EXPECT_EQ(EffectCount("upgrade"), 0);
  }
}

// Each price is tried exactly and one short, so a comparison that asks for more money than the
// price fails the exact cases.
INSTANTIATE_TEST_SUITE_P(Money, HouseMoneyTest,
                         ::testing::Values(MoneyCase{"BuyWithThePrice", false, 1000, true},
                                           MoneyCase{"BuyWithOneLess", false, 999, false},
                                           MoneyCase{"UpgradeWithThePrice", true, 1100, true},
                                           MoneyCase{"UpgradeWithOneLess", true, 1099, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// One row of the lock test: the stall level and whether house_03 should still be covered at it.
struct LockCase {
  const char* name;
  int stallLevel;
  bool locked;
};
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class HouseLockTest : public HouseShopUITest, public ::testing::WithParamInterface<LockCase> {};

// house_03 unlocks at stall level 5.
TEST_P(HouseLockTest, ALockedRowIsCoveredAndItsButtonCannotBeTapped) {
  // The money is far above any price here, so a purchase that doesn't happen can only be due to
  // the lock.
  StartWith(20, 0, 1e6, GetParam().stallLevel);
  HouseShopItem* row = Row(OpenHouseShop(), "house_03");
  EXPECT_EQ(row->lockImage->ActiveSelf(), GetParam().locked);
  // Checked in all cases: the text is filled in even when the cover is hidden.
  EXPECT_EQ(row->lockLevelTxt->text, "from 5");
  // The result of the tap is left unchecked because it differs between the cases; whether the
  // house is owned afterwards decides.
  Pointer().Tap(Button(row));
  Frame();
  EXPECT_EQ(DataController::GetFlag("house_03"), !GetParam().locked);
}

// One below, equal and one above the unlock level of 5; the equal case already unlocks.
INSTANTIATE_TEST_SUITE_P(Levels, HouseLockTest,
                         ::testing::Values(LockCase{"Below", 4, true}, LockCase{"Equal", 5, false},
                                           LockCase{"Above", 6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HouseShopUITest, CollectingNothingOpensNothingAndSavesNothing) {
  StartWith(20, 0, 50, 1);
  HouseShopUI* shop = OpenHouseShop();
  // The memory now holds 77 and the store 50. Any save during the tap would write the 77, so
  // finding 50 afterwards shows that none took place.
  DataController::playerInfo.money = 77;  // not yet saved
  ASSERT_TRUE(Pointer().Tap(shop->node().FindDescendant("collectButton")));
  Frame();
  EXPECT_TRUE(Open<RewardUI>().empty());
  EXPECT_EQ(DataController::playerInfo.money, 77);
  EXPECT_EQ(Saved().money, 50) << "nothing saved";
}

TEST_F(HouseShopUITest, CollectingPaysTheGatheredIncomeShowsItAndEmptiesIt) {
  // Set before StartWith, so that the gathered income is already there when the shop opens and
  // shows it.
  startHouseIncomeAll = 123;
  StartWith(20, 0, 50, 1);
  HouseShopUI* shop = OpenHouseShop();
  EXPECT_EQ(shop->incomeText->text, "123");
  ASSERT_TRUE(Pointer().Tap(shop->node().FindDescendant("collectButton")));
  Frame();
  // 50 at the start plus the 123 gathered. The gathered amount has to be emptied in memory and in
  // the store, otherwise the same income could be collected again.
  EXPECT_EQ(DataController::playerInfo.money, 173);
  EXPECT_EQ(DataController::makeMoneyInfo.houseAddIncomeAll, 0);
  EXPECT_EQ(Saved().money, 173);
  EXPECT_EQ(SavedMakeMoney().houseAddIncomeAll, 0);
  auto rewards = Open<RewardUI>();
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0]->rewardText->text, DataController::FormatMoney(123));
  EXPECT_EQ(rewards[0]->rewardIcon->sprite, RewardUI::MoneyIcon);
  EXPECT_EQ(shop->incomeText->text, "0");
}

TEST_F(HouseShopUITest, TheGatheredIncomeOnScreenGrowsWithEachSecondTick) {
  startHouseIncome = 7;
  StartWith(20, 0, 0, 1);
  HouseShopUI* shop = OpenHouseShop();
  double shown = 0;
  // Waits for the total to change instead of for a fixed time, so each pass sees exactly one tick:
  // 7, 14, then 21. In the frame in which the total grows the text has to have followed.
  for (int tick = 1; tick <= 3; ++tick) {
    while (DataController::makeMoneyInfo.houseAddIncomeAll == shown) Frame();
    shown = DataController::makeMoneyInfo.houseAddIncomeAll;
    EXPECT_EQ(shown, 7.0 * tick);
    EXPECT_EQ(shop->incomeText->text, DataController::FormatMoney(shown));
  }
}

// One row of the story test. A stepAfter equal to step means that opening the shop must leave the
// story where it is.
struct StoryCase {
  const char* name;
  int chapter, step;
  int stepAfter;
};
void PrintTo(const StoryCase& c, std::ostream* os) { *os << c.name; }

class HouseStoryTest : public HouseShopUITest, public ::testing::WithParamInterface<StoryCase> {};

TEST_P(HouseStoryTest, ShowingTheStorysHouseMovesTheStepWithoutAHighlight) {
  const StoryCase& c = GetParam();
  StartWith(c.chapter, c.step, 0, 1);
  OpenHouseShop();
  // Compares memory first and then the store, so a step that moved but was not saved is told apart
  // from one that never moved.
  EXPECT_EQ(Pair(), std::make_pair(c.chapter, c.stepAfter));
  EXPECT_EQ(SavedPair(), std::make_pair(c.chapter, c.stepAfter)) << "saved at once";
  EXPECT_TRUE(Highlighted().empty());
}

// Step 1 of chapters 8 and 12 moves on to step 2. The other rows are neighbours that must stay: an
// earlier step, a step already reached, so that opening the shop again doesn't advance twice, and
// step 1 of other chapters.
INSTANTIATE_TEST_SUITE_P(Steps, HouseStoryTest,
                         ::testing::Values(StoryCase{"Chapter8Step1", 8, 1, 2}, StoryCase{"Chapter12Step1", 12, 1, 2},
                                           StoryCase{"Chapter8Step0", 8, 0, 0}, StoryCase{"Chapter8Step2", 8, 2, 2},
                                           StoryCase{"Chapter12Step2", 12, 2, 2},
                                           StoryCase{"Chapter5Step1", 5, 1, 1},
                                           StoryCase{"Chapter11Step1", 11, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HouseShopUITest, WithoutChapterEightsHouseInTheTableTheStepStays) {
  GameSettings settings = ShopSettings();
  // The step moves because the story's house is shown, not merely because the shop opens, so
  // without its row chapter 8 has to stay at step 1.
  settings.houseData.erase(settings.houseData.begin());  // no house_01
  GameSettings::SetActive(settings);
  StartWith(8, 1, 0, 1);
  OpenHouseShop();
  EXPECT_EQ(Pair(), std::make_pair(8, 1));
}

TEST_F(HouseShopUITest, ClosingRaisesShopClosedOnceAndTheClosedShopListensToNothing) {
  StartWith(20, 0, 0, 1);
  // Counted after the start, since other listeners may already be there. The shop as a whole may
  // add one to each event, so a row that subscribed on its own would break the count.
  const size_t moneyListeners = DataController::MoneyChanged.Count();
  const size_t tickListeners = DataController::SecondTick.Count();
  HouseShopUI* shop = OpenHouseShop();
  EXPECT_EQ(DataController::MoneyChanged.Count(), moneyListeners + 1);
  EXPECT_EQ(DataController::SecondTick.Count(), tickListeners + 1);
  int closed = 0;
  auto counting = DataController::ShopClosed.Subscribe([&] { ++closed; });
  ASSERT_TRUE(Pointer().Tap(shop->node().FindDescendant("closeButton")));
  Frame();
  // Called again while the window is still closing; the second call must not raise the event once
  // more. It has to come before the long run below, after which the window is gone.
  shop->Close();
  EXPECT_EQ(closed, 1);
  // Long enough for the window to disappear and for a second tick to pass with the shop closed.
  // Both counts then have to be back at the numbers from before it opened.
  Run(1.5f);
  EXPECT_EQ(PopupRoot()->Find("HouseShopUI"), nullptr);
  EXPECT_EQ(DataController::MoneyChanged.Count(), moneyListeners);
  EXPECT_EQ(DataController::SecondTick.Count(), tickListeners);
}

TEST_F(HouseShopUITest, TheShippedHousesMakeTheirRowsWithoutAnError) {
  // Replaces the small test table and texts with the real ones before the start, so that the rows
  // are built from them.
  GameSettings::SetActive(GameSettings::LoadFile(std::string(GAME_SOURCE_DIR) + "/assets/settings/GameSettings.json"));
  Texts::LoadFolder(std::string(GAME_SOURCE_DIR) + "/assets/texts");
  StartWith(20, 0, 0, 1);
  HouseShopUI* shop = OpenHouseShop();
  ASSERT_NE(shop, nullptr);
  // Compared with the table's own size, so adding or removing a house in the settings needs no
  // change here.
  EXPECT_EQ(Rows<HouseShopItem>(shop->itemParent).size(), GameSettings::Active().houseData.size());
  EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace shoptest
