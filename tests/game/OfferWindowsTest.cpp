// The six upgrade offers: what each shows at its levels, what a watched video or a payment
// raises, the highest levels where the video button goes, and the buttons that open them.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "RoomTestSupport.h"
#include "UI/Popup/AutoClickUI.h"
#include "UI/Popup/AutoMoneyClickUI.h"
#include "UI/Popup/DoubleClickUI.h"
#include "UI/Popup/DoubleMoneyClickUI.h"
#include "UI/Popup/DropMoneyUI.h"
#include "UI/Popup/ExpUpgradeUI.h"

namespace roomtest {
namespace {

using engine::Node;

// Opens the six upgrade offers in the main scene, taps their video or payment buttons and checks
// the texts, the live player data and the saved copy. Begin comes first because it sets up the
// player and lets the advert service get ready. The test then sets a level, opens the window and
// taps. Offers that come in an experience and a money version share their tests, with a pointer to
// the PlayerInfo field choosing which level is used. Several tests change the player's data while
// a video plays, since a reward has to go by the state at its arrival.
class OfferTest : public RoomTest {
 protected:
  void Begin(double money = 1000) {
    StartAt(20, 0, money);
    Run(1.0f);  // the advert service starts and loads its first video
  }
};

// --- Automatic tappers ---

struct TapperOffer {
  const char* name;
  const char* path;
  // A pointer to the PlayerInfo field this offer raises, which lets one test body serve both
  // offers.
  int PlayerInfo::*level;
};
const TapperOffer kTapperOffers[] = {{"Experience", "windows/AutoClickUI", &PlayerInfo::autoExpLevel},
                                     {"Money", "windows/AutoMoneyClickUI", &PlayerInfo::autoMoneyLevel}};

struct TapperShown {
  int level;
  const char* text;
  bool videoButton;
};

class TapperOfferTest : public OfferTest, public ::testing::WithParamInterface<std::tuple<TapperOffer, TapperShown>> {
 protected:
  // Returns a reference into the live player data, so assigning to Level() changes the player.
  int& Level() const { return DataController::playerInfo.*std::get<0>(GetParam()).level; }
  // The money version is fetched as AutoClickUI as well, so both windows have to offer that type's
  // members.
  AutoClickUI* Show() { return OpenByButton<AutoClickUI>(std::get<0>(GetParam()).path); }
};

TEST_P(TapperOfferTest, ShowsTheWaitNowAndNextOrTheFinishedWaitWithoutTheVideoButton) {
  Begin();
  const TapperShown& shown = std::get<1>(GetParam());
  // Set before the window opens, because its texts are checked right after opening with no further
  // refresh.
  Level() = shown.level;
  AutoClickUI* window = Show();
  ASSERT_NE(window, nullptr) << Errors();
  EXPECT_EQ(window->mgsText->text, shown.text);
  EXPECT_EQ(window->button->ActiveSelf(), shown.videoButton);
}

// Two offers by five levels make ten tests. The wait is 2 seconds at level 1 and drops by 0.2 a
// level: 2 - 4 x 0.2 = 1.2 at level 5 and 1 at level 6, the last. Level 0 shows "0s" for no tapper
// yet, and level 9, past the end, has to look finished too.
INSTANTIATE_TEST_SUITE_P(
    Levels, TapperOfferTest,
    ::testing::Combine(::testing::ValuesIn(kTapperOffers),
                       ::testing::Values(TapperShown{0, "0s->2s", true}, TapperShown{1, "2s->1.8s", true},
                                         TapperShown{5, "1.2s->1s", true}, TapperShown{6, "max 1s", false},
                                         TapperShown{9, "max 1s", false})),
    [](const auto& info) {
      // GoogleTest needs a unique name made of letters and digits for each case, such as
      // "MoneyLevel5".
      return std::string(std::get<0>(info.param).name) + "Level" + std::to_string(std::get<1>(info.param).level);
    });

class TapperVideoTest : public OfferTest, public ::testing::WithParamInterface<TapperOffer> {
 protected:
  int& Level() const { return DataController::playerInfo.*GetParam().level; }
};

TEST_P(TapperVideoTest, AVideoAtLevelFiveReachesTheLastLevelAndTheWindowShowsItFinished) {
  Begin();
  Level() = 5;
  AutoClickUI* window = OpenByButton<AutoClickUI>(GetParam().path);
  TapNode(window->button);
  WatchVideo();
  EXPECT_EQ(Level(), 6);
  // Saved() reads the stored player, so this fails if the reward changes just the live data.
  EXPECT_EQ(Saved().*GetParam().level, 6) << "saved at once";
  EXPECT_FALSE(window->button->ActiveSelf());
  EXPECT_EQ(window->mgsText->text, "max 1s");
  EXPECT_FALSE(window->IsClosing()) << "the window stays open";
}

TEST_P(TapperVideoTest, ARewardArrivingAfterTheLastLevelWasReachedRaisesNothing) {
  Begin();
  Level() = 5;
  AutoClickUI* window = OpenByButton<AutoClickUI>(GetParam().path);
  TapNode(window->button);
  // The video was asked for at level 5, but its reward arrives at level 6. The limit has to be
  // checked again on arrival, as a plain increment would give 7.
  Level() = 6;  // reached meanwhile (another window of the same offer)
  WatchVideo();
  EXPECT_EQ(Level(), 6);
  EXPECT_EQ(window->mgsText->text, "max 1s");
}

TEST_P(TapperVideoTest, AVideoNotWatchedToItsEndRaisesNothing) {
  // The failure has to be in the active settings before Begin, where the advert service starts.
  services.simulatedVideo.failPlayback = true;
  ServicesSettings::SetActive(services);
  Begin();
  Level() = 2;
  AutoClickUI* window = OpenByButton<AutoClickUI>(GetParam().path);
  TapNode(window->button);
  WatchVideo();
  EXPECT_EQ(Level(), 2);
  // Still level 2: 2 - 0.2 = 1.8 seconds now and 1.6 at the next level.
  EXPECT_EQ(window->mgsText->text, "1.8s->1.6s");
}

INSTANTIATE_TEST_SUITE_P(Offers, TapperVideoTest, ::testing::ValuesIn(kTapperOffers),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Multipliers ---

struct MultiplierOffer {
  const char* name;
  const char* path;
  int PlayerInfo::*level;
  const char* nextFormat;  // the offer's own next-level text, with {} for the level
};
// Both windows are read as DoubleClickUI, but their next-level texts differ, so each entry brings
// its own format.
const MultiplierOffer kMultiplierOffers[] = {
    {"Experience", "windows/DoubleClickUI", &PlayerInfo::doubleExpLevel, "exp x{}"},
    {"Money", "windows/DoubleMoneyClickUI", &PlayerInfo::doubleMoneyLevel, "money x{}"}};

class MultiplierOfferTest : public OfferTest, public ::testing::WithParamInterface<MultiplierOffer> {
 protected:
  int& Level() const { return DataController::playerInfo.*GetParam().level; }
  // Puts the level in place of the two characters "{}", so "exp x{}" with 2 becomes "exp x2". A
  // format without the braces makes replace throw, since find then returns npos.
  std::string Next(int level) const {
    std::string text = GetParam().nextFormat;
    return text.replace(text.find("{}"), 2, std::to_string(level));
  }
  DoubleClickUI* Show() { return OpenByButton<DoubleClickUI>(GetParam().path); }
};

TEST_P(MultiplierOfferTest, ShowsTheMultiplierNowAndNext) {
  Begin();
  DoubleClickUI* window = Show();
  ASSERT_NE(window, nullptr) << Errors();
  // No level is set in this test, so these are the starting player's values.
  EXPECT_EQ(window->doubleLevelCurrentText->text, "now x1");
  EXPECT_EQ(window->doubleLevelNextText->text, Next(2));
  EXPECT_TRUE(window->button->ActiveSelf());
}

TEST_P(MultiplierOfferTest, AVideoAtLevelNineteenReachesTheTopAndTheWindowSaysSo) {
  Begin();
  // One below the top of 20, so a single video has to hide the button and switch the next-level
  // text to "top".
  Level() = 19;
  DoubleClickUI* window = Show();
  EXPECT_EQ(window->doubleLevelCurrentText->text, "now x19");
  EXPECT_EQ(window->doubleLevelNextText->text, Next(20));
  TapNode(window->button);
  WatchVideo();
  EXPECT_EQ(Level(), 20);
  EXPECT_EQ(Saved().*GetParam().level, 20) << "saved at once";
  EXPECT_FALSE(window->button->ActiveSelf());
  EXPECT_EQ(window->doubleLevelCurrentText->text, "now x20");
  EXPECT_EQ(window->doubleLevelNextText->text, "top");
}

TEST_P(MultiplierOfferTest, FirstShownAtTheTopItShowsTheFinishedStateNotTheTemplatesTexts) {
  Begin();
  Level() = 20;
  DoubleClickUI* window = Show();
  EXPECT_FALSE(window->button->ActiveSelf());
  EXPECT_EQ(window->doubleLevelCurrentText->text, "now x20");
  EXPECT_EQ(window->doubleLevelNextText->text, "top");
}

TEST_P(MultiplierOfferTest, ALateRewardNeverRaisesTheMultiplierPastTheTop) {
  Begin();
  Level() = 19;
  DoubleClickUI* window = Show();
  TapNode(window->button);
  // The reward now finds the multiplier at its limit, and adding one without a new check would
  // give 21.
  Level() = 20;  // reached meanwhile
  WatchVideo();
  EXPECT_EQ(Level(), 20);
  EXPECT_EQ(window->doubleLevelNextText->text, "top");
}

INSTANTIATE_TEST_SUITE_P(Offers, MultiplierOfferTest, ::testing::ValuesIn(kMultiplierOffers),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Money drop ---

TEST_F(OfferTest, TheMoneyDropPaysFiveHundredTapsAtTheMomentOfTheRewardAndClosesWithItsRewardWindow) {
  Begin(1000);
  // The amount at opening, kept to show that the payment is worked out later and not taken from
  // the window's text.
  const double shownAmount = static_cast<double>(DataController::MoneyPerTap() * 500.0f);
  DropMoneyUI* window = OpenByButton<DropMoneyUI>("windows/DropMoneyUI");
  ASSERT_NE(window, nullptr) << Errors();
  EXPECT_EQ(window->moenyText->text, DataController::FormatMoney(shownAmount));
  // The window may be destroyed once the reward window has gone. The Ref then tests false, and the
  // check near the end stops before using it.
  engine::Ref<DropMoneyUI> alive(window);
  TapNode(window->node().FindDescendant("button"));
  DataController::tripleMoneySeconds = 60;  // a triple-money period starts while the video plays
  WatchVideo();
  // Worked out after the video, while the triple period still has to be running. The 60 seconds
  // leave room for that, and the assertion below stops the test if the amount hasn't risen.
  const double paid = static_cast<double>(DataController::MoneyPerTap() * 500.0f);
  ASSERT_GT(paid, shownAmount);
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1000 + paid);
  EXPECT_DOUBLE_EQ(Saved().money, 1000 + paid) << "saved at once";
  auto rewards = Open<RewardUI>();
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0]->rewardText->text, DataController::FormatMoney(paid));
  EXPECT_FALSE(window->IsClosing()) << "open until the reward window goes";
  TapAnywhere();
  Run(0.6f);
  EXPECT_TRUE(!alive || alive->IsClosing());
  // Compared again after both windows have gone, because closing must not pay a second time.
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1000 + paid) << "paid once";
}

// --- Experience upgrade ---

TEST_F(OfferTest, TheExperienceUpgradeShowsBothHalvesForTheCurrentLevel) {
  Begin();
  // A payment adds one level and a video ten, so level 3 leads to 4 or 13. Each level adds 0.1 to
  // a multiplier of 1: 1.3 now, 1.4 after paying and 2.3 after a video.
  DataController::playerInfo.expLevel = 3;
  ExpUpgradeUI* window = OpenByButton<ExpUpgradeUI>("windows/ExpUpgradeUI");
  ASSERT_NE(window, nullptr) << Errors();
  EXPECT_EQ(window->normalTitleText->text, "to 4");
  EXPECT_EQ(window->videoTitleText->text, "video to 13");
  EXPECT_EQ(window->normaMsglText->text, "1.3->1.4");
  EXPECT_EQ(window->videoMsglText->text, "1.3->2.3");
  EXPECT_EQ(window->upgradeCostText->text, DataController::FormatMoney(DataController::ExpUpgradeCost()));
}

TEST_F(OfferTest, AnExperienceLevelAtTheIntegerMaximumStaysThereWhenBoughtAgain) {
  Begin();
  // Adding one to INT_MAX overflows a signed int, which is undefined in C++, so the level has to
  // be held at the maximum.
  DataController::playerInfo.expLevel = INT_MAX;
  // Twice the price, so the purchase goes through and the drop in money proves it, as the level
  // can't.
  DataController::playerInfo.money = DataController::ExpUpgradeCost() * 2;
  const double money = DataController::playerInfo.money;
  ExpUpgradeUI* window = OpenByButton<ExpUpgradeUI>("windows/ExpUpgradeUI");
  ASSERT_NE(window, nullptr) << Errors();
  TapNode(window->node().FindDescendant("upgradeButton"));
  EXPECT_EQ(DataController::playerInfo.expLevel, INT_MAX);
  EXPECT_LT(DataController::playerInfo.money, money) << "bought";
}

struct PaymentCase {
  const char* name;
  // 0 leaves exactly the price, which is enough to buy. 1 leaves one coin too few, so level and
  // money stay as they were.
  double shortBy;  // money below the price
  bool bought;
};

class ExpUpgradePaymentTest : public OfferTest, public ::testing::WithParamInterface<PaymentCase> {};

TEST_P(ExpUpgradePaymentTest, EqualMoneyBuysOneLevelLessShowsTheToast) {
  Begin();
  // Read before the purchase, because the price depends on the level and changes with it.
  const double cost = DataController::ExpUpgradeCost();
  DataController::playerInfo.money = cost - GetParam().shortBy;
  ExpUpgradeUI* window = OpenByButton<ExpUpgradeUI>("windows/ExpUpgradeUI");
  const int upgrades = EffectCount("upgrade");
  TapNode(window->node().FindDescendant("upgradeButton"));
  EXPECT_EQ(DataController::playerInfo.expLevel, GetParam().bought ? 1 : 0);
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, GetParam().bought ? 0 : cost - GetParam().shortBy);
  EXPECT_EQ(EffectCount("upgrade"), upgrades + (GetParam().bought ? 1 : 0));
  // The toast list has to be empty after a purchase and hold just the one text after a refusal.
  EXPECT_EQ(Toasts(), GetParam().bought ? std::vector<std::string>{} : std::vector<std::string>{"no money"});
  if (GetParam().bought) {
    EXPECT_EQ(Saved().expLevel, 1) << "saved at once";
    EXPECT_EQ(window->normalTitleText->text, "to 2") << "refreshed";
    EXPECT_EQ(window->upgradeCostText->text, DataController::FormatMoney(DataController::ExpUpgradeCost()));
  }
}

INSTANTIATE_TEST_SUITE_P(Money, ExpUpgradePaymentTest,
                         ::testing::Values(PaymentCase{"Equal", 0, true}, PaymentCase{"OneShort", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfferTest, AVideoRaisesTheExperienceLevelByTenWithoutPayment) {
  // Starts with little money, so that a charge made along with the video would show in the
  // unchanged 5 checked below.
  Begin(5);
  ExpUpgradeUI* window = OpenByButton<ExpUpgradeUI>("windows/ExpUpgradeUI");
  TapNode(window->node().FindDescendant("videoButton"));
  WatchVideo();
  // From level 0 a video gives 0 + 10, and the payment half then offers level 11.
  EXPECT_EQ(DataController::playerInfo.expLevel, 10);
  EXPECT_EQ(Saved().expLevel, 10);
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 5);
  EXPECT_EQ(window->normalTitleText->text, "to 11");
  EXPECT_EQ(window->upgradeCostText->text, DataController::FormatMoney(DataController::ExpUpgradeCost()))
      << "the price of the new level";
}

// --- Where they are opened ---

TEST_F(OfferTest, TheMainScreensSideButtonsOpenTheExperienceOffers) {
  Begin();
  // Pairs a button's node name on the main screen with the name its window has under the popup
  // root.
  const std::vector<std::pair<const char*, const char*>> buttons = {
      {"expUpgradeButton", "ExpUpgradeUI"}, {"autoClickButton", "AutoClickUI"}, {"doubleClickButton", "DoubleClickUI"}};
  for (const auto& [button, window] : buttons) {
    TapNode(MainNode(button));
    Node* opened = PopupRoot()->Find(window);
    ASSERT_NE(opened, nullptr) << button;
    auto* popup = opened->GetComponent<Popup>();
    EXPECT_NE(popup->Background(), nullptr) << "opened as a window";
    TapNode(opened->FindDescendant("closeButton"));
    // Lets the closing finish, so the window is gone before the lookup and doesn't cover the next
    // side button.
    Run(0.6f);
    EXPECT_EQ(PopupRoot()->Find(window), nullptr) << "closed by its close button";
  }
}

}  // namespace
}  // namespace roomtest
