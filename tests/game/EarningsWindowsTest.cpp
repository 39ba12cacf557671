// The offline earnings window (plain, and three or four times over after a video) and the
// online rewards (unlocking, daily claims and what each kind grants).
#include <gtest/gtest.h>

#include <climits>

#include "Data/GameConstants.h"
#include "ServicesTestSupport.h"
#include "UI/OnlineRewardItem.h"
#include "UI/Popup/OfflineEarnUI.h"
#include "UI/Popup/OnlineRewardUI.h"
#include "UI/Popup/RewardUI.h"
#include "engine/template/WindowOpener.h"
#include "engine/ui/Text.h"

namespace servicestest {
namespace {

using engine::Node;
namespace gc = GameConstants;

// Follows rewards from their windows into the player's money, the stall level and the store.
// Offline tests save a quit time and a house income before the game starts, then trace the amount
// through the offline window and a reward window, with the unpaid key holding what is still owed.
// Online tests set today's seconds after the start, open the list and claim rows, and a claim
// counts for one day. This base supplies the texts, the search for open windows and the reads from
// the store.
class EarningsTest : public MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    // Short patterns stand in for the game's wording, so the expected strings are known here: "got
    // {0}" with 3600 gives "got 3600".
    Texts::LoadFiles({{"test.json", kTestTexts},
                      {"earnings.json", R"({"offline.amount": "got {0}", "online.minutes": "{0} min",
                                           "online.levelToast": "stall {0}"})"}});
    UseStandInStartWindow();
  }
  template <typename Window>
  std::vector<Window*> Open() const {
    std::vector<Window*> out;
    // Windows that are closing or being destroyed can still hang under the root, and counting them
    // would make a window just dismissed look open.
    for (Node* child : PopupRoot()->Children())
      if (auto* window = child->GetComponent<Window>())
        if (!child->IsDestroying() && !window->IsClosing()) out.push_back(window);
    return out;
  }
  // Closes every reward window on screen with one tap anywhere, once it has been up a moment.
  void CloseRewardWindows() {
    Run(0.6f);
    Pointer().Press(engine::MousePointerId, {400, 1050});
    Pointer().Release(engine::MousePointerId, {400, 1050});
    // Offline earnings are paid when the reward window closes, so the money may be checked only
    // after this second wait.
    Run(0.6f);
  }
  // A result of -1 means that the key was never written, while 0 means that nothing is owed any
  // more.
  int Unpaid() const { return DataController::Load(std::string(gc::kUnpaidOfflineKey), -1); }
  // Reads the stored record and not the live playerInfo, to show that a payment was saved and not
  // merely added in memory.
  PlayerInfo Saved() const { return DataController::Load(std::string(gc::kPlayerInfoKey), PlayerInfo(-1, 0, 0)); }
};

// ---- Offline earnings ----------------------------------------------------------------------

class OfflineTest : public EarningsTest {
 protected:
  // A game closed an hour ago with houses earning 10 a second: 3600 to collect.
  void Begin() {
    // This and the stall must be stored before StartGame, which loads them. The houses pay a tenth
    // while the player is away: 3600 s x 10 x 0.1 = 3600.
    DataController::Save(std::string(gc::kQuitTimeKey), DataController::FormatUniversalTime(now - std::chrono::hours(1)));
    MakeMoneyInfo stall(1);
    stall.houseAddIncome = 10;
    DataController::Save(std::string(gc::kMakeMoneyInfoKey), stall);
    StartGame();
    Run(1.0f);
    window = dynamic_cast<OfflineEarnUI*>(controller->ShowOfflineEarnings([this] { ++done; }));
    ASSERT_NE(window, nullptr) << Errors();
    // Taken before anything is collected, so the tests can compare the exact difference.
    startMoney = DataController::playerInfo.money;
  }
  Node* Button(const char* name) const { return window->node().FindDescendant(name); }
  OfflineEarnUI* window = nullptr;
  int done = 0;
  double startMoney = 0;
};

TEST_F(OfflineTest, ThePlainEarningsArePaidOnceWhenTheirRewardWindowCloses) {
  Begin();
  EXPECT_EQ(window->text->text, "got 3600");
  EXPECT_EQ(Unpaid(), 3600) << "kept as unpaid until collected";
  ASSERT_TRUE(Pointer().Tap(Button("getButton")));
  Frame();
  ASSERT_EQ(Open<RewardUI>().size(), 1u);
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, startMoney) << "not before the reward window closes";
  // The offline window may be destroyed during the waits below. The Ref then turns false, where
  // the plain pointer could no longer be asked whether it is closing.
  engine::Ref<OfflineEarnUI> offline(window);
  CloseRewardWindows();
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, startMoney + 3600);
  EXPECT_DOUBLE_EQ(Saved().money, startMoney + 3600);
  EXPECT_EQ(Unpaid(), 0);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(!offline || offline->IsClosing());
  EXPECT_EQ(controller->ShowOfflineEarnings({}), nullptr) << "once a run";
}

struct DrawCase {
  int draw;
  double paid;
};
class OfflineVideoTest : public OfflineTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(OfflineVideoTest, AfterTheVideoTheEarningsAreMultiplied) {
  Begin();
  // Replaces the draw with a fixed number, so the multiplier no longer depends on chance.
  window->drawMultiplier = [] { return GetParam().draw; };
  ASSERT_TRUE(Pointer().Tap(Button("videoButton")));
  // Covers the loading and the playing of the simulated video, with a second to spare for the
  // reward window to open.
  Run(services.simulatedVideo.loadSeconds + services.simulatedVideo.videoSeconds + 1.0f);
  auto rewards = Open<RewardUI>();
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0]->rewardText->text, DataController::FormatMoney(GetParam().paid));
  CloseRewardWindows();
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, startMoney + GetParam().paid);
  EXPECT_EQ(Unpaid(), 0);
  EXPECT_EQ(done, 1);
}

// The two draws lie on either side of the border: 4999 still triples, 3600 x 3 = 10800, and 5000
// is the first to give four times, 3600 x 4 = 14400.
INSTANTIATE_TEST_SUITE_P(Draws, OfflineVideoTest, ::testing::Values(DrawCase{4999, 3600 * 3}, DrawCase{5000, 3600 * 4}));

// INT_MAX x 4 is about 8.6e9 and 1000000000 x 3 is 3e9, both above the 32-bit limit of 2147483647,
// so the product has to be taken in double.
TEST(OfflineVideoTotal, ALargeAmountTimesFourNeverWraps) {
  EXPECT_DOUBLE_EQ(OfflineEarnUI::VideoTotal(INT_MAX, 4), 4.0 * INT_MAX);
  EXPECT_DOUBLE_EQ(OfflineEarnUI::VideoTotal(1000000000, 3), 3e9);
}

// A failed video neither pays nor uses up the amount. The callback has to wait as well, since the
// window is still open.
TEST_F(OfflineTest, AVideoThatNeverPaysLeavesTheEarningsUnpaidAndTheWindowOpen) {
  services.simulatedVideo.failPlayback = true;
  ServicesSettings::SetActive(services);
  Begin();
  ASSERT_TRUE(Pointer().Tap(Button("videoButton")));
  Run(10);
  EXPECT_TRUE(Open<RewardUI>().empty());
  EXPECT_FALSE(window->IsClosing());
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, startMoney);
  EXPECT_EQ(Unpaid(), 3600);
  EXPECT_EQ(done, 0);
}

TEST_F(EarningsTest, EarningsThatFindNoWindowAreNotUsedUp) {
  // Redefines the template as a bare node without an OfflineEarnUI, so that no usable window can
  // come from it.
  ASSERT_NE(Library().Define(windows::OfflineEarn.path, R"({"name": "Broken", "active": false})"), nullptr);
  DataController::Save(std::string(gc::kQuitTimeKey), DataController::FormatUniversalTime(now - std::chrono::hours(1)));
  MakeMoneyInfo stall(1);
  stall.houseAddIncome = 10;
  DataController::Save(std::string(gc::kMakeMoneyInfoKey), stall);
  StartGame();
  int continued = 0;
  EXPECT_EQ(controller->ShowOfflineEarnings([&] { ++continued; }), nullptr);
  EXPECT_EQ(continued, 1) << "the caller goes on";
  EXPECT_EQ(Unpaid(), 3600) << "still owed";
  // The amount is normally handed out once a run. Getting 3600 again in the same run shows that
  // the failed opening gave it back.
  EXPECT_EQ(DataController::ComputeOfflineEarnings(), 3600) << "handed out again at the next ask";
}

// ---- Online rewards ------------------------------------------------------------------------

class OnlineTest : public EarningsTest {
 protected:
  void SetUp() override {
    EarningsTest::SetUp();
    GameSettings settings = testsupport::SmallSettings();
    // A row holds its id, its reward with type, name and count, the online seconds it asks for,
    // its description and whether a video comes first. The tests address rows by index, so the
    // order matters.
    settings.onlineRewardDatas = {
        {"level", {RewardType::MakeMoneyLevel, "Levels", "", 5}, 60, "levels", false},
        {"triple", {RewardType::TripleMoneyTime, "Triple", "", 120}, 60, "triple", false},
        {"taps", {RewardType::MakeMoneyCount, "Taps", "", 100}, 60, "taps", true},
        {"late", {RewardType::Money, "Late", "", 1}, 600, "late", false},
    };
    GameSettings::SetActive(settings);
  }
  OnlineRewardUI* OpenList() {
    Node* holder = PopupRoot()->CreateChild("opener");
    auto* opener = holder->AddComponent<engine::WindowOpener>();
    opener->templatePath = "windows/OnlineRewardUI";
    Node* window = opener->OpenWindow();
    Frame();
    return window ? window->GetComponent<OnlineRewardUI>() : nullptr;
  }
  OnlineRewardItem* Row(OnlineRewardUI& ui, size_t index) const {
    auto rows = ui.itemParent->GetComponentsInChildren<OnlineRewardItem>();
    // Gives null for a row that does not exist, so a test can assert on it instead of reading past
    // the end.
    return index < rows.size() ? rows[index] : nullptr;
  }
  static bool Shown(Node* node) { return node && node->ActiveSelf(); }
};

TEST_F(OnlineTest, RowsUnlockOnlyPastTheirTimeAndShowTheirClaimButton) {
  StartGame();
  DataController::todayOnlineSeconds = 60;  // equal to the time: still locked
  OnlineRewardUI* ui = OpenList();
  ASSERT_NE(ui, nullptr) << Errors();
  // Row 3 is the last one, so its presence also vouches for rows 0 to 2.
  ASSERT_NE(Row(*ui, 3), nullptr);
  OnlineRewardItem* first = Row(*ui, 0);
  EXPECT_EQ(first->onlineTimeTxt->text, "1 min");
  EXPECT_EQ(first->descTxt->text, "levels");
  EXPECT_TRUE(Shown(first->lockBtn));
  EXPECT_FALSE(Shown(first->getBtn));
  ui->Close();
  Run(1);

  // One second more is enough, because a row opens when the time online is greater than its own,
  // not when it is equal.
  DataController::todayOnlineSeconds = 61;
  ui = OpenList();
  EXPECT_TRUE(Shown(Row(*ui, 0)->getBtn));
  EXPECT_FALSE(Shown(Row(*ui, 0)->lockBtn));
  EXPECT_TRUE(Shown(Row(*ui, 2)->videoBtn)) << "a video row";
  EXPECT_FALSE(Shown(Row(*ui, 2)->getBtn));
  EXPECT_TRUE(Shown(Row(*ui, 3)->lockBtn)) << "600 s not reached";
}

// The row is configured with a count of 5, so a rise of 20 shows that this kind of reward ignores
// the count. The level is in the store although the test never calls SaveAll.
TEST_F(OnlineTest, AMoneyLevelRowAddsTwentyLevelsWithAToastAndNoRewardWindow) {
  StartGame();
  DataController::todayOnlineSeconds = 100;
  OnlineRewardUI* ui = OpenList();
  ASSERT_NE(ui, nullptr) << Errors();
  const int level = DataController::makeMoneyInfo.level;
  ASSERT_TRUE(Pointer().Tap(Row(*ui, 0)->getBtn));
  Frame();
  EXPECT_EQ(DataController::makeMoneyInfo.level, level + 20) << "always twenty, whatever the count";
  EXPECT_TRUE(Open<RewardUI>().empty());
  EXPECT_NE(PopupRoot()->Find("Toast"), nullptr);
  EXPECT_TRUE(Shown(Row(*ui, 0)->getedBtn));
  EXPECT_FALSE(Shown(Row(*ui, 0)->getBtn));
  EXPECT_EQ(DataController::Load(std::string(gc::kMakeMoneyInfoKey), MakeMoneyInfo(0)).level, level + 20) << "saved";
  // A second claim of a claimed row (a repeated notification) grants nothing.
  Row(*ui, 0)->ClaimOnlineReward();
  EXPECT_EQ(DataController::makeMoneyInfo.level, level + 20);
}

// INT_MAX - 5 + 20 would exceed the largest int by 15, and signed overflow is undefined in C++, so
// the sum must be limited before it is stored.
TEST_F(OnlineTest, AMoneyLevelNearTheIntegerMaximumStopsThereInsteadOfWrapping) {
  StartGame();
  DataController::todayOnlineSeconds = 100;
  OnlineRewardUI* ui = OpenList();
  ASSERT_NE(ui, nullptr) << Errors();
  DataController::makeMoneyInfo.level = INT_MAX - 5;
  Row(*ui, 0)->ClaimOnlineReward();
  EXPECT_EQ(DataController::makeMoneyInfo.level, INT_MAX);
  EXPECT_EQ(DataController::Load(std::string(gc::kMakeMoneyInfoKey), MakeMoneyInfo(0)).level, INT_MAX) << "saved";
}

TEST_F(OnlineTest, TripleMoneySetsTheTimeWhenOffAndAddsToWhatRemains) {
  // Both 0 and -3 mean that triple money is off, so the time becomes 120; adding to -3 would
  // wrongly give 117. With 100 seconds left the result is 220.
  for (int remaining : {0, -3, 100}) {
    StartGame();
    DataController::todayOnlineSeconds = 100;
    OnlineRewardUI* ui = OpenList();
    ASSERT_NE(ui, nullptr) << Errors();
    // Has to come after StartGame, since loading sets the remaining seconds back to 0.
    DataController::tripleMoneySeconds = remaining;
    ASSERT_TRUE(Pointer().Tap(Row(*ui, 1)->getBtn));
    Frame();
    EXPECT_EQ(DataController::tripleMoneySeconds, remaining > 0 ? remaining + 120 : 120) << remaining;
    EXPECT_EQ(Open<RewardUI>().size(), 1u);
    // The next case starts on a new day, so the row can be claimed again.
    today = today == "2024/5/1" ? "2024/5/2" : today == "2024/5/2" ? "2024/5/3" : "2024/5/4";
    // A new scene leaves this round's windows behind. The clock belongs to the scene, so it has to
    // be set again.
    scene = std::make_unique<engine::Scene>();
    scene->SetRealClock([this] { return realNow; });
  }
}

TEST_F(OnlineTest, ATapRowPaysTapMoneyAndLeavesTheConfigurationAsItWas) {
  StartGame();
  Run(1.0f);
  DataController::todayOnlineSeconds = 100;
  OnlineRewardUI* ui = OpenList();
  ASSERT_NE(ui, nullptr) << Errors();
  const double money = DataController::playerInfo.money;
  // The row's count of 100 is a number of taps, each worth what MoneyPerTap gives at this moment,
  // including its bonuses.
  const double expected = static_cast<double>(DataController::MoneyPerTap() * 100.0f);
  ASSERT_TRUE(Pointer().Tap(Row(*ui, 2)->videoBtn));
  Run(services.simulatedVideo.loadSeconds + services.simulatedVideo.videoSeconds + 1.0f);
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, money + expected);
  auto rewards = Open<RewardUI>();
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0]->rewardText->text, DataController::FormatMoney(expected));
  EXPECT_EQ(GameSettings::Active().onlineRewardDatas[2].RewardData.name, "Taps") << "the table is never written";
}

// The claim flag is the row's id followed by the day, so the flag set on 2024/5/1 says nothing
// about 2024/5/2.
TEST_F(OnlineTest, AClaimAfterMidnightCountsForTheNewDay) {
  StartGame();
  DataController::todayOnlineSeconds = 100;
  OnlineRewardUI* ui = OpenList();
  ASSERT_NE(ui, nullptr) << Errors();
  ASSERT_TRUE(Pointer().Tap(Row(*ui, 0)->getBtn));
  Frame();
  // Read after the first claim, so the rise of 20 checked below comes from the second day's claim
  // alone.
  const int level = DataController::makeMoneyInfo.level;
  // The window stays open past midnight: yesterday's claim no longer counts, and a claim now is
  // today's.
  today = "2024/5/2";
  // The window was opened the day before, so this claim succeeds only if the day is looked up when
  // claiming and not remembered from the opening.
  Row(*ui, 0)->ClaimOnlineReward();
  EXPECT_EQ(DataController::makeMoneyInfo.level, level + 20);
  EXPECT_TRUE(DataController::GetFlag("level2024/5/2"));
  Row(*ui, 0)->ClaimOnlineReward();
  EXPECT_EQ(DataController::makeMoneyInfo.level, level + 20) << "once a day";
}

}  // namespace
}  // namespace servicestest
