// The staff shop: its cards and totals, hiring for money and by video, upgrades to level 100,
// stars, the tutorial steps of chapters 2 and 5, and the shop's closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MoneyTestSupport.h"
#include "engine/ui/Button.h"

namespace moneytest {
namespace {

using engine::Node;

// Tests first write flags, levels and stars to the store and then call OpenAt, so the cards are
// built from that state. Presses follow, and the outcome is read from the live records, the saved
// ones and the cards.
class RecruitShopTest : public MoneyScreenTest {
 protected:
  // The shop over the money screen, past the stall's tutorial.
  RecruitShopUI* OpenAt(int chapter, int step, double money, const MakeMoneyInfo& info = MakeMoneyInfo(1)) {
    // The money record is stored before the game starts, so the start can already find it.
    SaveMakeMoney(info);
    StartAt(chapter, step, money);
    Run(1.0f);  // the advert service starts and loads its first video
    OpenScreen();
    return OpenStaffShop();
  }
  // Writes only the stored level. No money is paid and no income is added, so a member put at
  // level 98 this way still leaves secAddIncome at 0, and a test sees just what its own upgrade
  // adds.
  void SetLevel(const std::string& id, int level) {
    DataController::Save(id + std::string(GameConstants::kItemLevelSuffix), level);
  }
  void SetStars(const std::string& id, int stars) {
    DataController::Save(id + std::string(GameConstants::kStaffStarsSuffix), stars);
  }
  // A member with no stored level counts as level 1, while one with no stored stars has 0.
  int SavedLevel(const std::string& id) const {
    return DataController::Load(id + std::string(GameConstants::kItemLevelSuffix), 1);
  }
  int SavedStars(const std::string& id) const {
    return DataController::Load(id + std::string(GameConstants::kStaffStarsSuffix), 0);
  }
  // Returns names in the fixed order of this list, whatever the layout of the card. ActiveSelf
  // looks at the button alone, so a hidden parent would not change the result. Comparing with a
  // one-name list also proves that the other four are hidden.
  static std::vector<std::string> ShownButtons(const SecItem* card) {
    std::vector<std::string> shown;
    for (Node* button : {card->getBtn, card->videoBtn, card->upgradeBtn, card->starBtn, card->fullStarBtn})
      if (button->ActiveSelf()) shown.push_back(button->name);
    return shown;
  }
  static int ShownStars(const SecItem* card) {
    int shown = 0;
    for (Node* star : card->stars) shown += star->ActiveSelf() ? 1 : 0;
    return shown;
  }
  // Records the order of the three events a purchase raises.
  std::vector<std::string> RecordEvents() {
    // Drops the subscriptions of an earlier recording before starting a new log. Each handler
    // shares ownership of the log, so it stays valid for as long as a handler can run. The
    // recorded names are read through Events().
    events_.Clear();
    auto log = std::make_shared<std::vector<std::string>>();
    events_.Add(DataController::TapIncomeChanged.Subscribe([log] { log->push_back("TapIncome"); }));
    events_.Add(DataController::MoneyChanged.Subscribe([log] { log->push_back("Money"); }));
    events_.Add(DataController::StaffChanged.Subscribe([log] { log->push_back("Staff"); }));
    eventLog_ = log;
    return {};
  }
  std::vector<std::string> Events() const { return eventLog_ ? *eventLog_ : std::vector<std::string>{}; }
  void TearDown() override {
    // The events are static members of DataController and outlast the fixture, so the handlers are
    // removed first and nothing raised by the base teardown is logged.
    events_.Clear();
    MoneyScreenTest::TearDown();
  }
  // The two checks tell a hidden button from one that something else covers. A failed ASSERT
  // leaves only this helper, not the test that called it, so later checks of that test still run.
  // The frame at the end lets the screen react to the tap.
  void Press(Node* button) {
    ASSERT_TRUE(button->ActiveInHierarchy()) << button->name << " is hidden";
    ASSERT_TRUE(Pointer().Tap(button)) << button->name << " is covered";
    Frame();
  }

  engine::SubscriptionBag events_;
  // Null until RecordEvents runs; Events() then gives an empty list.
  std::shared_ptr<std::vector<std::string>> eventLog_;
};

TEST_F(RecruitShopTest, OneCardPerMemberInTableOrderWithNameLevelIncomeAndPrice) {
  RecruitShopUI* shop = OpenAt(20, 0, 1000);
  ASSERT_NE(shop, nullptr);
  std::vector<std::string> ids;
  for (SecItem* card : shop->itemParent->GetComponentsInChildren<SecItem>(true)) ids.push_back(card->Staff().id);
  EXPECT_EQ(ids, (std::vector<std::string>{"sec_01", "sec_02", "sec_03", "sec_04"}));
  const SecItem* card = Card("sec_01");
  EXPECT_EQ(card->secNameTxt->text, "Tutorial");
  EXPECT_EQ(card->icon->sprite, "sec/sec_01");
  EXPECT_EQ(card->levelText->text, "Lv1");
  EXPECT_EQ(card->incomeText->text, "5");
  EXPECT_EQ(card->priceText->text, "500");
  EXPECT_EQ(Card("sec_02")->priceText->text, "5000") << "the price shows for a member hired by video too";
}

TEST_F(RecruitShopTest, ACardIsLockedBelowTheMembersStallLevelAndTheLockCoversItsButtons) {
  // Stall level 9 is one below the 10 that sec_04 needs, and there is money enough, so only the
  // lock can stop the hire. The next test takes level 10 itself, where the card must be open.
  OpenAt(20, 0, 1e6, MakeMoneyInfo(9));
  SecItem* locked = Card("sec_04");
  EXPECT_TRUE(locked->lockImage->ActiveSelf());
  EXPECT_EQ(locked->lockText->text, "lock 10");
  EXPECT_FALSE(Pointer().Tap(locked->getBtn)) << "the lock takes the tap";
  Frame();
  EXPECT_FALSE(DataController::GetFlag("sec_04"));
  EXPECT_FALSE(Card("sec_01")->lockImage->ActiveSelf());
}

TEST_F(RecruitShopTest, AtTheMembersOwnLevelTheCardIsOpen) {
  OpenAt(20, 0, 1e6, MakeMoneyInfo(10));
  EXPECT_FALSE(Card("sec_04")->lockImage->ActiveSelf());
}

// One stored state of a member and the buttons its card must show. The name becomes part of the
// test's name, so GoogleTest needs it unique and made of letters and digits.
struct RowCase {
  const char* name;
  const char* id;
  bool owned;
  int level;
  int stars;
  std::vector<std::string> buttons;
};

// GoogleTest finds this function through the namespace of RowCase, so it has to stay beside the
// type. Failures then print the case's name, not its raw bytes.
void PrintTo(const RowCase& c, std::ostream* out) { *out << c.name; }

class CardStateTest : public RecruitShopTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(CardStateTest, EachStateShowsItsButton) {
  const RowCase& c = GetParam();
  if (c.owned) DataController::SetFlag(c.id);
  // Default values are not written, so the level 1 and no-star cases also show that a card copes
  // with a member that has nothing stored.
  if (c.level > 1) SetLevel(c.id, c.level);
  if (c.stars > 0) SetStars(c.id, c.stars);
  OpenAt(20, 0, 1000);
  const SecItem* card = Card(c.id);
  EXPECT_EQ(ShownButtons(card), c.buttons);
  EXPECT_EQ(ShownStars(card), c.stars);
}

// The pairs around each limit matter most: level 99 still offers the upgrade and level 100 the
// star, four stars still offer the star and five only the full-star button.
INSTANTIATE_TEST_SUITE_P(
    States, CardStateTest,
    ::testing::Values(RowCase{"ForHireByVideo", "sec_02", false, 1, 0, {"videoBtn"}},
                      RowCase{"ForHireForMoney", "sec_01", false, 1, 0, {"getBtn"}},
                      RowCase{"TheStallsOwnForMoney", "sec_03", false, 1, 0, {"getBtn"}},
                      RowCase{"Hired", "sec_02", true, 1, 0, {"upgradeBtn"}},
                      RowCase{"Level99", "sec_01", true, 99, 0, {"upgradeBtn"}},
                      RowCase{"Level100", "sec_01", true, 100, 0, {"starBtn"}},
                      RowCase{"FourStars", "sec_01", true, 100, 4, {"starBtn"}},
                      RowCase{"FiveStars", "sec_01", true, 100, 5, {"fullStarBtn"}}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

TEST_F(RecruitShopTest, HiringForMoneyPaysTheBaseAddsTheIncomeAndShowsTheMember) {
  RecruitShopUI* shop = OpenAt(20, 0, 500);
  // Recording starts once the shop is open, so the list holds only what the hire raises and not
  // the events of starting up.
  RecordEvents();
  Press(Card("sec_01")->getBtn);
  EXPECT_TRUE(DataController::GetFlag("sec_01"));
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 0) << "equal money is enough";
  EXPECT_DOUBLE_EQ(DataController::makeMoneyInfo.secAddIncome, 5);
  EXPECT_EQ(Events(), (std::vector<std::string>{"TapIncome", "Money", "Staff"}));
  EXPECT_DOUBLE_EQ(SavedMakeMoney().secAddIncome, 5);
  EXPECT_DOUBLE_EQ(Saved().money, 0);
  ASSERT_EQ(Open<RewardUI>().size(), 1u);
  EXPECT_EQ(Open<RewardUI>()[0]->rewardIcon->sprite, "sec/sec_01");
  EXPECT_EQ(ShownButtons(Card("sec_01")), std::vector<std::string>{"upgradeBtn"});
  // The price changes its meaning with the hire: it was the base of 500, and is now 500 + 50 * 1 =
  // 550 for the step to level 2.
  EXPECT_EQ(Card("sec_01")->priceText->text, "550") << "now the upgrade from level 1";
  EXPECT_EQ(shop->secondIncomeText->text, "5");
  // The money screen shows the member at the stall.
  bool atStall = false;
  // An icon already marked for destruction can still be among the children, so it is skipped and
  // cannot pass for the new member.
  for (Node* icon : Screen()->secParent->Children())
    if (!icon->IsDestroying() && icon->GetComponent<engine::Image>()->sprite == "sec/sec_01") atStall = true;
  EXPECT_TRUE(atStall);
}

TEST_F(RecruitShopTest, AMemberWithALineOfItsOwnSaysItAndTheOthersOneOfTheSharedLines) {
  OpenAt(20, 0, 1e6);
  Press(Card("sec_03")->getBtn);
  ASSERT_EQ(Open<RewardUI>().size(), 1u);
  EXPECT_EQ(Open<RewardUI>()[0]->secDialogText->text, "staff: mentor line");
  // The first reward has to go before the second hire, or two would be open and the count of one
  // below would fail.
  CloseRewards();
  Press(Card("sec_01")->getBtn);
  ASSERT_EQ(Open<RewardUI>().size(), 1u);
  const RewardUI* reward = Open<RewardUI>()[0];
  const std::string line = reward->secDialogText->text.substr(std::string("staff: ").size());
  // Any line of the shared list will do, so the test strips the "staff: " prefix and checks
  // membership, not one fixed text.
  EXPECT_NE(std::find(reward->secDialog.begin(), reward->secDialog.end(), line), reward->secDialog.end()) << line;
}

TEST_F(RecruitShopTest, TooLittleMoneyForAHireOnlyShowsTheToast) {
  // One hundredth below the price of 500, the counterpart of the hire above that succeeds with
  // exactly 500.
  OpenAt(20, 0, 499.99);
  Press(Card("sec_01")->getBtn);
  EXPECT_FALSE(DataController::GetFlag("sec_01"));
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 499.99);
  EXPECT_DOUBLE_EQ(DataController::makeMoneyInfo.secAddIncome, 0);
  EXPECT_EQ(EffectCount("message"), 1) << "the not-enough-money toast";
  EXPECT_TRUE(Open<RewardUI>().empty());
}

TEST_F(RecruitShopTest, AVideoHiresTheMemberForNothingAndASecondRewardAddsNothing) {
  OpenAt(20, 0, 100);
  SecItem* card = Card("sec_02");
  RecordEvents();
  Press(card->videoBtn);
  EXPECT_FALSE(DataController::GetFlag("sec_02")) << "nothing before the video's reward";
  WatchVideo();
  EXPECT_TRUE(DataController::GetFlag("sec_02"));
  EXPECT_DOUBLE_EQ(DataController::makeMoneyInfo.secAddIncome, 20);
  // Nothing was spent: what came in since is the new member's income of the seconds after.
  const double earned = DataController::playerInfo.money - 100;
  EXPECT_GE(earned, 0);
  // The member earns 20 a second, so after three ticks, for instance, the gain is 60 and the
  // remainder 0. The number of ticks is left open because it depends on how the video's time
  // falls.
  EXPECT_DOUBLE_EQ(std::fmod(earned, 20), 0);
  std::vector<std::string> notMoney = Events();
  // The income of each second raises Money as well, an unknown number of times, so those entries
  // are removed before the order is compared.
  std::erase(notMoney, std::string("Money"));
  EXPECT_EQ(notMoney, std::vector<std::string>{"Staff"}) << "the tap income does not change";
  EXPECT_EQ(ShownButtons(card), std::vector<std::string>{"upgradeBtn"});
  EXPECT_DOUBLE_EQ(SavedMakeMoney().secAddIncome, 20);

  // A second reward for the same card (two videos asked for before the first one paid).
  card->OnStaffVideoRewarded();
  // The member is already hired, so the reward must change nothing. Adding the income again would
  // give 40.
  EXPECT_DOUBLE_EQ(DataController::makeMoneyInfo.secAddIncome, 20);
}

// The level before the upgrade, its price and whether this step reaches level 20, the one that
// brings the tap bonus.
struct UpgradeCase {
  int from;
  double price;
  bool bonus;
};

class UpgradeTest : public RecruitShopTest, public ::testing::WithParamInterface<UpgradeCase> {};

// sec_01: 500 + 50 per level, +2 a second per level, +0.1 of the tap bonus at level 20.
TEST_P(UpgradeTest, AnUpgradeCostsTheBasePlusTheLevelsShareAndOnlyLevelTwentyAddsTheTapBonus) {
  const UpgradeCase& c = GetParam();
  DataController::SetFlag("sec_01");
  SetLevel("sec_01", c.from);
  // The player gets exactly the price, so ending with 0 proves both that equal money is enough and
  // that no other amount was taken. From level 19 that is 500 + 50 * 19 = 1450.
  OpenAt(20, 0, c.price);
  SecItem* card = Card("sec_01");
  EXPECT_EQ(card->priceText->text, DataController::FormatMoney(c.price));
  RecordEvents();
  Press(card->upgradeBtn);
  EXPECT_EQ(SavedLevel("sec_01"), c.from + 1);
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 0);
  EXPECT_DOUBLE_EQ(DataController::makeMoneyInfo.secAddIncome, 2) << "the member's income per level";
  EXPECT_EQ(EffectCount("upgrade"), 1);
  if (c.bonus) {
    EXPECT_FLOAT_EQ(DataController::makeMoneyInfo.secClickIncome, 0.1f);
    // The step to level 20 raises TapIncome twice before Money, and any other tested step raises
    // it once. Staff is absent because nobody new was hired.
    EXPECT_EQ(Events(), (std::vector<std::string>{"TapIncome", "TapIncome", "Money"}));
    ASSERT_EQ(Open<RewardUI>().size(), 1u);
    EXPECT_EQ(Open<RewardUI>()[0]->secAddText->text, "bonus 10%");
  } else {
    EXPECT_FLOAT_EQ(DataController::makeMoneyInfo.secClickIncome, 0);
    EXPECT_EQ(Events(), (std::vector<std::string>{"TapIncome", "Money"}));
    EXPECT_TRUE(Open<RewardUI>().empty());
  }
  EXPECT_EQ(card->levelText->text, "Lv" + std::to_string(c.from + 1));
  EXPECT_DOUBLE_EQ(SavedMakeMoney().secAddIncome, 2);
}

// Levels 18, 19 and 20 surround the bonus: the steps to 19 and 21 must not give it, the step to 20
// must. 98 is the last start whose result is still below 100.
INSTANTIATE_TEST_SUITE_P(Levels, UpgradeTest,
                         ::testing::Values(UpgradeCase{1, 550, false}, UpgradeCase{18, 1400, false},
                                           UpgradeCase{19, 1450, true}, UpgradeCase{20, 1500, false},
                                           UpgradeCase{98, 5400, false}));

TEST_F(RecruitShopTest, TooLittleMoneyForAnUpgradeChangesNothing) {
  DataController::SetFlag("sec_01");
  // One short of the 550 that the step from level 1 costs.
  OpenAt(20, 0, 549);
  Press(Card("sec_01")->upgradeBtn);
  EXPECT_EQ(SavedLevel("sec_01"), 1);
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 549);
  EXPECT_EQ(EffectCount("message"), 1);
}

TEST_F(RecruitShopTest, TheUpgradeToOneHundredBringsTheStarButtonAndThereIsNoLevelAbove) {
  DataController::SetFlag("sec_01");
  SetLevel("sec_01", 99);
  OpenAt(20, 0, 1e6);
  SecItem* card = Card("sec_01");
  Press(card->upgradeBtn);
  EXPECT_EQ(SavedLevel("sec_01"), 100);
  EXPECT_EQ(ShownButtons(card), std::vector<std::string>{"starBtn"});
}

TEST_F(RecruitShopTest, FiveStarVideosAddHalfTheTapBonusThenOnlyTheAllStarsToastIsLeft) {
  DataController::SetFlag("sec_01");
  SetLevel("sec_01", 100);
  // With no money at all, every star must come from its video alone. The tap bonus also starts at
  // 0, since setting level 100 directly never passed through the level 20 bonus.
  OpenAt(20, 0, 0);
  SecItem* card = Card("sec_01");
  for (int star = 1; star <= 5; ++star) {
    Press(card->starBtn);
    WatchVideo();
    EXPECT_EQ(SavedStars("sec_01"), star);
    EXPECT_EQ(ShownStars(card), star);
  }
  // Five stars at 0.1 each. The same value is checked in the saved record below, so a bonus held
  // only in memory would fail.
  EXPECT_FLOAT_EQ(DataController::makeMoneyInfo.secClickIncome, 0.5f);
  EXPECT_EQ(ShownButtons(card), std::vector<std::string>{"fullStarBtn"});
  EXPECT_EQ(StaffShop()->clickIncomeText->text, "50%") << "no float artefacts";
  EXPECT_FLOAT_EQ(SavedMakeMoney().secClickIncome, 0.5f);

  // Called directly, as the star button is hidden by now. Neither the stars nor the bonus may pass
  // their limit, so both are checked.
  card->OnStarVideoRewarded();  // a late reward of a sixth video
  EXPECT_EQ(SavedStars("sec_01"), 5);
  EXPECT_FLOAT_EQ(DataController::makeMoneyInfo.secClickIncome, 0.5f);

  // Counted just before the press, so message sounds from earlier steps do not matter.
  const int toasts = EffectCount("message");
  Press(card->fullStarBtn);
  EXPECT_EQ(EffectCount("message"), toasts + 1);
}

TEST_F(RecruitShopTest, TheTotalsShowTheStaffIncomeAndItsShareOfTheTapBonusAsPlainNumbers) {
  MakeMoneyInfo info(1);
  info.secAddIncome = 12345;
  info.secClickIncome = 0.1f + 0.1f + 0.1f;  // 0.3 in float is 0.30000001...
  RecruitShopUI* shop = OpenAt(20, 0, 0, info);
  EXPECT_EQ(shop->secondIncomeText->text, DataController::FormatMoney(12345));
  EXPECT_EQ(shop->clickIncomeText->text, "30%");
}

TEST_F(RecruitShopTest, AtChapterTwoStepFourHiringTheTutorialMemberMovesTheStoryOnAndSavesIt) {
  RecruitShopUI* shop = OpenAt(2, 4, 1000);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(Highlighted(), std::vector<std::string>{"getBtn"}) << "the shop button's highlight was used to get here";
  Press(Card("sec_01")->getBtn);
  // The story must have moved both in memory and in the store; a step that was not saved would be
  // lost at the next start.
  EXPECT_EQ(Pair(), (std::pair{2, 5}));
  EXPECT_EQ(SavedPair(), (std::pair{2, 5}));
  EXPECT_TRUE(Highlighted().empty());
}

TEST_F(RecruitShopTest, AtChapterTwoStepFourHiringAnotherMemberLeavesTheStep) {
  OpenAt(2, 4, 1e6);
  // The handler is called directly because a tap could not reach this button. The hire is
  // affordable, so only the choice of member can keep the step at 4.
  Card("sec_03")->OnGetClick();  // the highlight leaves only the tutorial member's button to tap
  EXPECT_EQ(SavedPair(), (std::pair{2, 4}));
}

TEST_F(RecruitShopTest, AtChapterFiveStepThreeUpgradingTheTutorialMemberMovesTheStoryOn) {
  DataController::SetFlag("sec_01");
  DataController::SetFlag("sec_02");
  OpenAt(5, 3, 1e6);
  EXPECT_EQ(Highlighted().back(), "upgradeBtn");
  // The other member goes first on purpose. After the tutorial member's upgrade the story would
  // already be at step 4, and this check would prove nothing about sec_02.
  Card("sec_02")->OnUpgradeClick();  // the highlight leaves only the tutorial member's button to tap
  EXPECT_EQ(SavedPair(), (std::pair{5, 3})) << "another member's upgrade";
  Press(Card("sec_01")->upgradeBtn);
  EXPECT_EQ(SavedPair(), (std::pair{5, 4}));
}

TEST_F(RecruitShopTest, ClosingTheShopLetsTheMoneyScreenGoOnWithTheStory) {
  RecruitShopUI* shop = OpenAt(2, 4, 1000);
  Press(Card("sec_01")->getBtn);
  CloseRewards();
  // Hiring has already moved the story to step 5, but the money screen acts on it only when the
  // shop closes, so the aunt is still there under the open shop.
  EXPECT_TRUE(Screen()->pancakeAunt->ActiveSelf()) << "the money screen has not run its step 5 yet";
  int closed = 0;
  auto counting = DataController::ShopClosed.Subscribe([&closed] { ++closed; });
  Press(shop->node().FindDescendant("closeButton"));
  // This has to come before time runs on: the shop still exists right after its first close, but
  // is gone after the 0.6 s below, when the pointer would no longer be valid.
  shop->Close();  // a second close raises nothing more
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Screen()->pancakeAunt->ActiveSelf()) << "step 5: the aunt has handed over the stall";
  Run(0.6f);
  EXPECT_EQ(StaffShop(), nullptr);
}

}  // namespace
}  // namespace moneytest
