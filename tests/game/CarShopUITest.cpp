// The car shop: its rows and their three looks, buying with enough and too little money, the
// total bonus, the story steps of chapters 5 and 11, and what its closing tells the story.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ShopTestSupport.h"
#include "UI/Popup/CarShopItem.h"
#include "UI/Popup/CarShopUI.h"
#include "engine/ui/TutorialOverlay.h"

namespace shoptest {
namespace {

using engine::Node;

// Opens the car shop window with a chosen story position, money, stall level and set of owned
// cars, and then reads its rows or taps their buttons. A purchase is followed from the tap through
// the player's data, the change events and the save, back to the row, the total bonus and the
// reward window. The story tests check that opening the shop can itself move the saved step, and
// that a button is highlighted just when it can be pressed. Settings have to be active before the
// game starts, because the rows are built from them.
constexpr const char* kCarShop = "windows/CarShopUI";

class CarShopUITest : public ShopTest {
 protected:
  CarShopUI* OpenCarShop() { return OpenShop<CarShopUI>(kCarShop); }
  static std::vector<CarShopItem*> CarRows(CarShopUI* shop) { return Rows<CarShopItem>(shop->itemParent); }
  // Null when no row carries the id. Rows are matched by their car's id, so tests do not depend on
  // the order of the table.
  static CarShopItem* Row(CarShopUI* shop, const std::string& id) {
    for (CarShopItem* row : CarRows(shop))
      if (row->Car().id == id) return row;
    return nullptr;
  }
  // The overlay can be missing altogether, which counts as not shown.
  bool OverlayUp() const {
    engine::TutorialOverlay* overlay = controller->Highlight()->Overlay();
    return overlay && overlay->node().ActiveInHierarchy();
  }
};

TEST_F(CarShopUITest, OneRowPerCarInTableOrderWithItsNameIconAndBonus) {
  // The arguments are chapter, step, money, stall level and, optionally, the owned cars. Chapter
  // 20 is used where the story should stay out of the way.
  StartWith(20, 0, 0, 1);
  CarShopUI* shop = OpenCarShop();
  ASSERT_NE(shop, nullptr) << Errors();
  auto rows = CarRows(shop);
  const auto& cars = GameSettings::Active().carData;
  ASSERT_EQ(rows.size(), cars.size());
  const char* bonus[] = {"10%", "25%", "20%"};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]->node().name, cars[i].id);
    EXPECT_EQ(rows[i]->carNameTxt->text, cars[i].name);
    EXPECT_EQ(rows[i]->icon->sprite, "car/" + cars[i].id);
    EXPECT_EQ(rows[i]->descTxt->text, bonus[i]);
  }
  EXPECT_EQ(Errors(), "");
}

struct RowCase {
  const char* name;
  int stallLevel;
  bool owned;
  bool buyShown, lockShown, ownedShown;
};
// GoogleTest finds this function by the type of its argument and prints the case's name in failure
// messages instead of raw bytes.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }


class CarRowLookTest : public CarShopUITest, public ::testing::WithParamInterface<RowCase> {};

// car_02 unlocks at stall level 3.
TEST_P(CarRowLookTest, ARowIsForSaleLockedOrOwned) {
  const RowCase& c = GetParam();
  // The owned car has to be in the starting data, since the row takes its look when the shop
  // opens.
  StartWith(20, 0, 0, c.stallLevel, c.owned ? std::vector<std::string>{"car_02"} : std::vector<std::string>{});
  CarShopItem* row = Row(OpenCarShop(), "car_02");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->getBtn->ActiveSelf(), c.buyShown);
  EXPECT_EQ(row->lockImage->ActiveSelf(), c.lockShown);
  EXPECT_EQ(row->getedTxt->ActiveSelf(), c.ownedShown);
  // Price and unlock level matter while the car is for sale, so owned rows are not checked for
  // them.
  if (c.buyShown) {
    EXPECT_EQ(row->priceTxt->text, DataController::FormatMoney(8000));
    EXPECT_EQ(row->lockLevelTxt->text, "from 3");
  }
}

// A locked row keeps its buy button and lays the lock over it, so both show at level 2. Level 3
// itself already unlocks the car. Ownership comes before the level: an owned car shows no lock
// even at level 2.
INSTANTIATE_TEST_SUITE_P(Looks, CarRowLookTest,
                         ::testing::Values(RowCase{"BelowItsLevel", 2, false, true, true, false},
                                           RowCase{"AtItsLevel", 3, false, true, false, false},
                                           RowCase{"AboveItsLevel", 9, false, true, false, false},
                                           RowCase{"OwnedBelowItsLevel", 2, true, false, false, true},
                                           RowCase{"Owned", 9, true, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarShopUITest, TheLockCoverTakesTheTapMeantForALockedRowsButton) {
  // With a million in hand the price of 8000 cannot be what stops the purchase; the lock at stall
  // level 2 is the remaining reason.
  StartWith(20, 0, 1e6, 2);
  CarShopItem* row = Row(OpenCarShop(), "car_02");
  ASSERT_TRUE(row->lockImage->ActiveSelf());
  // The result of the tap is not checked, because the cover may take it; what counts is that
  // nothing was bought.
  Pointer().Tap(row->getBtn);
  Frame();
  EXPECT_FALSE(DataController::GetFlag("car_02"));
  EXPECT_EQ(DataController::playerInfo.money, 1e6);
  EXPECT_TRUE(Open<RewardUI>().empty());
}

struct BuyCase {
  const char* name;
  double money;
  bool buys;
};
void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.name; }


class CarBuyTest : public CarShopUITest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(CarBuyTest, EnoughMoneyBuysTheCarAndTooLittleShowsTheToast) {
  // A starting bonus of 0.25 shows that a purchase adds to the total and does not replace it: 0.25
  // + 0.10 gives 0.35, shown as 35%.
  startCarBonus = 0.25f;
  StartWith(20, 0, GetParam().money, 1);
  CarShopUI* shop = OpenCarShop();
  CarShopItem* row = Row(shop, "car_01");
  // Both events write to one list, so their order can be checked: the new income is announced
  // before the money changes.
  std::vector<std::string> order;
  auto tapIncome = DataController::TapIncomeChanged.Subscribe([&] { order.push_back("TapIncomeChanged"); });
  auto money = DataController::MoneyChanged.Subscribe([&] { order.push_back("MoneyChanged"); });

  ASSERT_TRUE(Pointer().Tap(row->getBtn));
  Frame();

  if (GetParam().buys) {
    EXPECT_TRUE(DataController::GetFlag("car_01"));
    EXPECT_FLOAT_EQ(DataController::makeMoneyInfo.carAddIncome, 0.35f);
    EXPECT_EQ(DataController::playerInfo.money, GetParam().money - 3000);
    EXPECT_EQ(order, (std::vector<std::string>{"TapIncomeChanged", "MoneyChanged"}));
    // Read back from the save and not from memory, so a purchase that was applied but not stored
    // would fail here.
    EXPECT_EQ(Saved().money, GetParam().money - 3000) << "saved at once";
    EXPECT_FLOAT_EQ(SavedMakeMoney().carAddIncome, 0.35f);
    EXPECT_FALSE(row->getBtn->ActiveSelf());
    EXPECT_TRUE(row->getedTxt->ActiveSelf());
    EXPECT_EQ(shop->incomeText->text, "35%") << "the total follows the purchase";
    auto rewards = Open<RewardUI>();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]->rewardIcon->sprite, "car/car_01");
    EXPECT_EQ(rewards[0]->rewardText->text, "Tricycle");
    EXPECT_TRUE(Toasts().empty());
  } else {
    EXPECT_FALSE(DataController::GetFlag("car_01"));
    EXPECT_FLOAT_EQ(DataController::makeMoneyInfo.carAddIncome, 0.25f);
    EXPECT_EQ(DataController::playerInfo.money, GetParam().money);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(Saved().money, GetParam().money) << "nothing saved";
    EXPECT_TRUE(row->getBtn->ActiveSelf());
    EXPECT_TRUE(Open<RewardUI>().empty());
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"not enough"}));
  }
}

// The price is 3000. Having exactly that much buys the car and leaves 0, while 2999 is refused.
INSTANTIATE_TEST_SUITE_P(Money, CarBuyTest,
                         ::testing::Values(BuyCase{"ExactlyThePrice", 3000, true}, BuyCase{"More", 3500.5, true},
                                           BuyCase{"OneLess", 2999, false}, BuyCase{"None", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarShopUITest, TheTotalIsTheFloatSumOfTheOwnedCarsInPercent) {
  startCarBonus = 0.1f;
  StartWith(20, 0, 10000, 3, {"car_01"});
  CarShopUI* shop = OpenCarShop();
  EXPECT_EQ(shop->incomeText->text, "10%");
  ASSERT_TRUE(Pointer().Tap(Row(shop, "car_02")->getBtn));
  Frame();
  // The expected sum is added in float too, so it can be compared exactly without a tolerance.
  EXPECT_EQ(DataController::makeMoneyInfo.carAddIncome, 0.1f + 0.25f);
  EXPECT_EQ(shop->incomeText->text, "35%");
}

// The chapter and step are where the story stands before the shop opens; stepAfter is where it
// must stand afterwards, in memory and in the save. The highlighted flag covers both the button
// and the dim around it.
struct StoryCase {
  const char* name;
  int chapter, step;
  int stallLevel;
  std::vector<std::string> owned;
  int stepAfter;
  bool highlighted;
};
void PrintTo(const StoryCase& c, std::ostream* os) { *os << c.name; }


class CarStoryTest : public CarShopUITest, public ::testing::WithParamInterface<StoryCase> {};

TEST_P(CarStoryTest, ShowingTheStorysCarMovesTheStepAndPointsOnlyAtAButtonThatCanBePressed) {
  const StoryCase& c = GetParam();
  GameSettings settings = ShopSettings();
  // Raising the first car's level to 2 gives the cases a locked car at stall level 1 and a free
  // one at level 2.
  settings.carData[0].unlocklevel = 2;  // chapter 5's car locked at stall level 1
  GameSettings::SetActive(settings);
  StartWith(c.chapter, c.step, 5000, c.stallLevel, c.owned);
  OpenCarShop();
  EXPECT_EQ(Pair(), std::make_pair(c.chapter, c.stepAfter));
  EXPECT_EQ(SavedPair(), std::make_pair(c.chapter, c.stepAfter)) << "saved at once";
  EXPECT_EQ(Highlighted(), c.highlighted ? std::vector<std::string>{"getBtn"} : std::vector<std::string>{});
  EXPECT_EQ(OverlayUp(), c.highlighted);
}

// In chapter 5, step 1 moves to 2 even if the car is owned or locked, but the button is
// highlighted only when the car is unlocked and not yet owned. Chapter 11 moves its step in the
// same way and highlights nothing. Other steps and chapters stay as they were, for example chapter
// 8 at step 1.
INSTANTIATE_TEST_SUITE_P(
    Steps, CarStoryTest,
    ::testing::Values(StoryCase{"Chapter5Step1", 5, 1, 2, {}, 2, true},
                      StoryCase{"Chapter5Step1CarOwned", 5, 1, 2, {"car_01"}, 2, false},
                      StoryCase{"Chapter5Step1CarLocked", 5, 1, 1, {}, 2, false},
                      StoryCase{"Chapter5Step0", 5, 0, 2, {}, 0, false},
                      StoryCase{"Chapter5Step2", 5, 2, 2, {}, 2, false},
                      StoryCase{"Chapter11Step1", 11, 1, 9, {}, 2, false},
                      StoryCase{"Chapter11Step1CarOwned", 11, 1, 9, {"car_03"}, 2, false},
                      StoryCase{"Chapter11Step2", 11, 2, 9, {}, 2, false},
                      StoryCase{"Chapter8Step1", 8, 1, 9, {}, 1, false},
                      StoryCase{"Chapter12Step1", 12, 1, 9, {}, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarShopUITest, AtChapterFiveTheHighlightedButtonTakesTheTapBuysTheCarAndTheDimGoes) {
  // 3000 is exactly the price of the first car, so the highlighted button can complete the
  // purchase.
  StartWith(5, 1, 3000, 1);
  CarShopUI* shop = OpenCarShop();
  ASSERT_TRUE(OverlayUp());
  CarShopItem* row = Row(shop, "car_01");
  // Asks what lies topmost at the button's centre: it has to be the button itself, although the
  // dim covers the screen around it.
  EXPECT_EQ(Pointer().Raycast(row->getBtn->WorldRect().Center()), row->getBtn)
      << "the dim lets the tap through to the button";
  ASSERT_TRUE(Pointer().Tap(row->getBtn));
  Frame();
  EXPECT_TRUE(DataController::GetFlag("car_01"));
  EXPECT_FALSE(OverlayUp());
  EXPECT_TRUE(Highlighted().empty());
}

TEST_F(CarShopUITest, OpenedAgainAfterChapterFivesStepTheShopDoesNothingMore) {
  // Without money the car stays unbought, so it is the story step alone that keeps the second
  // opening quiet.
  StartWith(5, 1, 0, 1);
  CarShopUI* first = OpenCarShop();
  EXPECT_EQ(Pair(), std::make_pair(5, 2));
  first->Close();
  Run(1);
  // Clears the highlight left by the first opening; otherwise the final check could not tell it
  // from a new one.
  controller->Highlight()->OnHighlightClicked();
  OpenCarShop();
  EXPECT_EQ(Pair(), std::make_pair(5, 2));
  EXPECT_TRUE(Highlighted().empty());
}

TEST_F(CarShopUITest, ClosingRaisesShopClosedOnceAndTheClosedShopListensToNothing) {
  StartWith(20, 0, 0, 1);
  // Taken before the shop opens, so the counts below show just the shop's own listener being added
  // and removed.
  const size_t moneyListeners = DataController::MoneyChanged.Count();
  CarShopUI* shop = OpenCarShop();
  EXPECT_EQ(DataController::MoneyChanged.Count(), moneyListeners + 1);
  int closed = 0;
  auto counting = DataController::ShopClosed.Subscribe([&] { ++closed; });
  ASSERT_TRUE(Pointer().Tap(shop->node().FindDescendant("closeButton")));
  Frame();
  // One frame after the tap the window still exists, so a second Close can be called on it. It
  // must not raise the event again.
  shop->Close();
  EXPECT_EQ(closed, 1);
  Run(1);
  EXPECT_EQ(PopupRoot()->Find("CarShopUI"), nullptr);
  EXPECT_EQ(DataController::MoneyChanged.Count(), moneyListeners);
  DataController::AddMoney(10);  // reaches no destroyed window
}

TEST_F(CarShopUITest, TheShippedCarsMakeTheirRowsWithoutAnError) {
  // GAME_SOURCE_DIR has to be defined by the build as the path of the source tree, since the
  // shipped files are read from there.
  GameSettings::SetActive(GameSettings::LoadFile(std::string(GAME_SOURCE_DIR) + "/assets/settings/GameSettings.json"));
  Texts::LoadFolder(std::string(GAME_SOURCE_DIR) + "/assets/texts");
  StartWith(20, 0, 0, 1);
  CarShopUI* shop = OpenCarShop();
  ASSERT_NE(shop, nullptr);
  // Compared with the loaded table and not with a fixed number, so adding a car to the settings
  // does not break the test.
  EXPECT_EQ(CarRows(shop).size(), GameSettings::Active().carData.size());
  EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace shoptest
