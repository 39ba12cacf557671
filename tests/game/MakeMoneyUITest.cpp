// The money-making screen: what a tap shows and counts, the pancakes on their slots, the
// counters and the level upgrade, the bonus button, the hint marks, the staff at the stall, the
// per-second number, the triple-money timer, the money bag and the tapping music.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "MoneyTestSupport.h"
#include "engine/audio/AudioManager.h"
#include "engine/platform/FloatingNumber.h"
#include "engine/tween/Tweens.h"

namespace moneytest {
namespace {

using engine::Node;

class MakeMoneyUITest : public MoneyScreenTest {
 protected:
  // A player past the stall's tutorial, so every part of the screen is shown.
  MakeMoneyUI* OpenAt(int chapter, int step, double money = 1000, const MakeMoneyInfo& info = MakeMoneyInfo(1)) {
    // The stall has to be saved before StartAt, as the game takes its values from the save when it
    // starts. The screen is then opened directly, without a tap on the main screen.
    SaveMakeMoney(info);
    StartAt(chapter, step, money);
    return OpenScreen();
  }
  // Gives the index of the one active cooking picture, or -1 if none is active. A second active
  // picture fails the test on the spot, so callers can rely on the number alone.
  int ShownStep() const {
    int shown = -1;
    for (size_t i = 0; i < Screen()->pancakeList.size(); ++i)
      if (Screen()->pancakeList[i]->ActiveSelf()) {
        EXPECT_EQ(shown, -1) << "two cooking steps shown";
        shown = static_cast<int>(i);
      }
    return shown;
  }
  // A slot counts once, however many nodes it holds. Nodes being destroyed are passed over because
  // a cleared slot may still list its old pancake for a moment.
  std::vector<size_t> FilledSlots() const {
    std::vector<size_t> filled;
    const auto& slots = Screen()->pancakePoolList;
    for (size_t i = 0; i < slots.size(); ++i)
      for (Node* child : slots[i]->Children())
        if (!child->IsDestroying()) {
          filled.push_back(i);
          break;
        }
    return filled;
  }
  // Collects the numbers still rising under rectParent, in child order, leaving out those already
  // on their way to destruction.
  std::vector<engine::FloatingNumber*> RisingNumbers() const {
    std::vector<engine::FloatingNumber*> numbers;
    for (Node* child : Screen()->rectParent->Children())
      if (auto* number = child->GetComponent<engine::FloatingNumber>(); number && !child->IsDestroying())
        numbers.push_back(number);
    return numbers;
  }
};

TEST_F(MakeMoneyUITest, FiveTapsCookOnePancakeAndTheFirstFourOnlyMoveTheCookingStep) {
  OpenAt(20, 0);
  EXPECT_EQ(ShownStep(), 0);
  // Taps 1 to 4 show steps 1 to 4 and leave the slots empty. The fifth wraps the step to 0 and
  // puts a pancake on slot 0, while clickCount keeps counting and stands at 5.
  for (int tap = 1; tap <= 4; ++tap) {
    TapPot();
    EXPECT_EQ(ShownStep(), tap);
    EXPECT_TRUE(FilledSlots().empty());
  }
  TapPot();
  EXPECT_EQ(ShownStep(), 0);
  EXPECT_EQ(FilledSlots(), std::vector<size_t>{0});
  EXPECT_EQ(DataController::makeMoneyInfo.currentSetp, 0);
  EXPECT_EQ(DataController::makeMoneyInfo.clickCount, 5);
  // Not saved by the taps: the next save of any kind stores them.
  EXPECT_EQ(SavedMakeMoney().clickCount, 0);
}

TEST_F(MakeMoneyUITest, WhenEverySlotIsFullTheNextPancakeClearsThemAndStartsAgainAtTheFirst) {
  OpenAt(20, 0);
  const size_t slots = Screen()->pancakePoolList.size();
  ASSERT_GE(slots, 3u);
  // Five taps make one pancake, so with three slots 15 taps would fill the row and set poolFull
  // without clearing anything. Taps 16 to 20 cook the pancake that empties the row and lands on
  // slot 0.
  TapPot(static_cast<int>(5 * slots));
  EXPECT_EQ(FilledSlots().size(), slots);
  EXPECT_TRUE(Screen()->poolFull);
  TapPot(5);
  EXPECT_EQ(FilledSlots(), std::vector<size_t>{0});
  // poolSlot is the slot for the next pancake, so it's already 1 when only slot 0 is filled.
  EXPECT_EQ(Screen()->poolSlot, 1);
  EXPECT_FALSE(Screen()->poolFull);
}

TEST_F(MakeMoneyUITest, AFinishedPancakeFliesFromTheGriddleOntoItsSlot) {
  OpenAt(20, 0);
  TapPot(5);
  Node* pancake = Screen()->pancakes.at(0);
  EXPECT_NE(pancake->LocalPosition(), (engine::Vec2{0, 0})) << "it starts where the last cooking step is";
  // Positions are relative to the parent, so (0, 0) means the pancake sits on its slot. The flight
  // has to be over within 0.2 s.
  Run(0.2f);
  EXPECT_EQ(pancake->LocalPosition(), (engine::Vec2{0, 0}));
  EXPECT_EQ(pancake->Parent(), Screen()->pancakePoolList[0]);
}

TEST_F(MakeMoneyUITest, BeforeChapterTwoATapChangesNothingOnTheScreen) {
  OpenAt(1, 0);
  // The event is raised directly, which skips the pot and its button. The refusal therefore has to
  // come from the tap handling itself, not from a hidden button.
  DataController::MoneyTap.Raise();
  Frame();
  EXPECT_EQ(DataController::makeMoneyInfo.currentSetp, 0);
  EXPECT_EQ(DataController::makeMoneyInfo.clickCount, 0);
  EXPECT_TRUE(RisingNumbers().empty());
}

TEST_F(MakeMoneyUITest, TheTapNumberShowsTheDoubledMoneyWhileTheCounterShowsTheMoneyPerTap) {
  PlayerInfo player;
  player.currentPlot = 20;
  player.money = 1000;
  // Level 2 gives 15 a tap and this setting triples it: the rising number reads +45 and the money
  // goes from 1000 to 1045. The counter keeps showing 15, the amount before this multiplier.
  player.doubleMoneyLevel = 3;
  SavePlayer(player);
  SaveMakeMoney(MakeMoneyInfo(2));  // 15 a tap
  StartGame();
  OpenScreen();
  TapPot();
  auto numbers = RisingNumbers();
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(numbers[0]->label->text, "+45");
  EXPECT_EQ(Label(Screen()->clickMoneyCountText), "15");
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1045) << "the game controller paid the tap";
  EXPECT_EQ(Label(Screen()->moneyText), "1045");
}

TEST_F(MakeMoneyUITest, CountersShowTheLevelItsTitleCostBaseMoneyBonusAndStaffIncome) {
  // The base at level 3 is 20, because levels 1 and 2 give 10 and 15. The two bonuses add up to
  // 20%, so a tap is worth 20 x 1.2 = 24. The float sum lies slightly above 0.2, so rounding the
  // percentage up would show 21.
  MakeMoneyInfo info(3);
  info.carAddIncome = 0.1f;
  info.secClickIncome = 0.1f;
  info.secAddIncome = 12;
  OpenAt(20, 0, 5000, info);
  const MakeMoneyUI& ui = *Screen();
  EXPECT_EQ(Label(ui.levelText), "L3");
  EXPECT_EQ(Label(ui.nameText), "T1");
  EXPECT_EQ(Label(ui.upgradeLevelText), "3->4");
  EXPECT_EQ(Label(ui.upgradeCostText), "490");  // 100 + 3 x (100 + 30)
  EXPECT_EQ(Label(ui.clickMoneyText), "base 20");
  EXPECT_EQ(Label(ui.totalAddText), "20%") << "0.1 + 0.1 in float still shows 20";
  EXPECT_EQ(Label(ui.clickMoneyCountText), "24");
  EXPECT_EQ(Label(ui.secondMoneyCountText), "12");
  EXPECT_EQ(Label(ui.moneyText), "5000");
}

struct TitleCase {
  int level;
  const char* title;
};

// Both edges of each range are tested, so a bound that moves by one level fails: 99 is still T1
// and 100 is T2. The last title has no upper end, which level 25000 stands for.
class TitleTest : public MakeMoneyUITest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TitleTest, EachLevelRangeHasItsTitle) {
  OpenAt(20, 0, 1000, MakeMoneyInfo(GetParam().level));
  EXPECT_EQ(Label(Screen()->nameText), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Levels, TitleTest,
                         ::testing::Values(TitleCase{1, "T1"}, TitleCase{99, "T1"}, TitleCase{100, "T2"},
                                           TitleCase{299, "T2"}, TitleCase{300, "T3"}, TitleCase{499, "T3"},
                                           TitleCase{500, "T4"}, TitleCase{799, "T4"}, TitleCase{800, "T5"},
                                           TitleCase{999, "T5"}, TitleCase{1000, "T6"}, TitleCase{25000, "T6"}));

TEST_F(MakeMoneyUITest, TheUpgradeNeedsMoreThanItsCostAndThenBuysOneLevelSavedAtOnce) {
  OpenAt(20, 0, 210);  // the first level costs 210
  TapButton(MakeMoneyUI::LevelUpgradeButtonName);
  // The refusal may show as a log line or as one message effect, and either is accepted. What
  // matters more follows: neither the level nor the money has moved.
  EXPECT_TRUE(Logged("no money") || EffectCount("message") == 1) << "the not-enough-money toast";
  EXPECT_EQ(DataController::makeMoneyInfo.level, 1);
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 210);

  // Having exactly the cost was refused; one more buys the level and leaves 1. The next price is
  // 100 + 2 x (100 + 20) = 340. Both saves are checked, since a level stored without its payment,
  // or the reverse, would survive a restart.
  DataController::AddMoney(1);
  TapButton(MakeMoneyUI::LevelUpgradeButtonName);
  EXPECT_EQ(DataController::makeMoneyInfo.level, 2);
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1);
  EXPECT_EQ(SavedMakeMoney().level, 2);
  EXPECT_DOUBLE_EQ(Saved().money, 1);
  EXPECT_EQ(EffectCount("upgrade"), 1);
  EXPECT_EQ(Label(Screen()->levelText), "L2");
  EXPECT_EQ(Label(Screen()->clickMoneyCountText), "15");
  EXPECT_EQ(Label(Screen()->upgradeCostText), "340");
}

TEST_F(MakeMoneyUITest, TheBonusButtonFillsWithFiftyTapsShakesOnceAndPaysTwentyTapsOfMoney) {
  PlayerInfo player;
  player.currentPlot = 20;
  player.money = 0;
  player.doubleMoneyLevel = 2;  // the bonus does not double
  SavePlayer(player);
  SaveMakeMoney(MakeMoneyInfo(1));
  StartGame();
  OpenScreen();
  engine::Button* hb = Screen()->hb;
  // The fill is the count divided by fifty. The button must stay locked and still at 49, then
  // unlock, fill up and start shaking on the very next tap.
  TapPot(49);
  EXPECT_FALSE(hb->interactable);
  EXPECT_FLOAT_EQ(Screen()->hbProgress->fillAmount, 49.0f / 50);
  EXPECT_FALSE(engine::IsTweening(&hb->node()));

  TapPot();
  EXPECT_TRUE(hb->interactable);
  EXPECT_FLOAT_EQ(Screen()->hbProgress->fillAmount, 1);
  EXPECT_TRUE(engine::IsTweening(&hb->node())) << "it shakes";
  // Further taps raise the count to 53 while the fill stays at 1, so the count may exceed the
  // bar's range.
  TapPot(3);
  EXPECT_EQ(DataController::makeMoneyInfo.clickCount, 53) << "the count goes on above fifty";

  // Read just before the press, so the doubled money of the 53 taps stays out of the sum. The
  // press adds 20 x 10 = 200, resets the count, locks the button, ends the shake and saves both
  // the stall and the player.
  const double before = DataController::playerInfo.money;
  TapButton("hb");
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, before + 200) << "twenty taps of 10, not doubled";
  EXPECT_EQ(DataController::makeMoneyInfo.clickCount, 0);
  EXPECT_FALSE(hb->interactable);
  EXPECT_FALSE(engine::IsTweening(&hb->node()));
  EXPECT_FLOAT_EQ(Screen()->hbProgress->fillAmount, 0);
  ASSERT_EQ(Open<RewardUI>().size(), 1u);
  EXPECT_EQ(Open<RewardUI>()[0]->rewardText->text, "money +200");
  EXPECT_EQ(SavedMakeMoney().clickCount, 0);
  EXPECT_DOUBLE_EQ(Saved().money, before + 200);
}

TEST_F(MakeMoneyUITest, TapsAfterTheBonusButtonIsFullDoNotRestartItsShake) {
  OpenAt(20, 0);
  TapPot(50);
  TapPot(5);
  // KillTweensOf returns how many tweens it stopped. If each tap past the fiftieth started another
  // shake, taps 51 to 55 would bring this to 6.
  EXPECT_EQ(engine::KillTweensOf(&Screen()->hb->node()), 1) << "one shake, however many taps came after";
}

// The three flags are the expected hint marks on the car, house and staff shops.
struct MarkCase {
  const char* name;
  double money;
  int level;
  std::vector<std::string> owned;
  bool carMark, houseMark, staffMark;
};

void PrintTo(const MarkCase& c, std::ostream* out) { *out << c.name; }

class ShopMarkTest : public MakeMoneyUITest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(ShopMarkTest, TheFirstUnownedUnlockedItemOfEachShopDecides) {
  // Each shop goes through its list in order and skips what is owned or locked; the first item
  // left is the only one whose price is compared. With 2999 money at level 5 the car mark stays
  // off, because car_01 at 3000 comes first even though car_02 costs 600. Once car_01 is owned,
  // 700 is enough for car_02, but only from level 5. With nothing left to buy the mark is off.
  // Unlike the level upgrade, having exactly the price is enough.
  const MarkCase& c = GetParam();
  for (const std::string& id : c.owned) DataController::SetFlag(id);
  OpenAt(20, 0, c.money, MakeMoneyInfo(c.level));
  EXPECT_EQ(Screen()->carTip->ActiveSelf(), c.carMark);
  EXPECT_EQ(Screen()->houseTip->ActiveSelf(), c.houseMark);
  EXPECT_EQ(Screen()->secTip->ActiveSelf(), c.staffMark);
}

// Cars: car_01 3000 (level 1), car_02 600 (level 5). House: 20000. Staff: sec_01 500, sec_02
// 5000 (video), sec_03 100000, sec_04 3000 (level 10).
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopMarkTest,
    ::testing::Values(MarkCase{"NothingAffordable", 499, 1, {}, false, false, false},
                      MarkCase{"EqualMoneyShows", 500, 1, {}, false, false, true},
                      MarkCase{"ALaterCheaperCarDoesNotCount", 2999, 5, {}, false, false, true},
                      MarkCase{"OwnedItemsAreSkipped", 700, 5, {"car_01"}, true, false, true},
                      MarkCase{"LockedItemsAreSkipped", 700, 4, {"car_01"}, false, false, true},
                      MarkCase{"EverythingOwned", 1e9, 10, {"car_01", "car_02", "house_01", "sec_01", "sec_02", "sec_03", "sec_04"},
                               false, false, false},
                      MarkCase{"AllAffordable", 20000, 1, {}, true, true, true}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

TEST_F(MakeMoneyUITest, MarksDoNotFollowTheMoneyUntilALevelIsBoughtOrTheScreenReopens) {
  OpenAt(20, 0, 400);
  EXPECT_FALSE(Screen()->secTip->ActiveSelf());
  // The 600 now held would already pay for sec_01 at 500, so a mark that followed the money would
  // appear here.
  DataController::AddMoney(200);
  Frame();
  EXPECT_FALSE(Screen()->secTip->ActiveSelf()) << "money alone does not refresh the marks";
  DataController::AddMoney(300);  // 900: a level (210) leaves 690, enough for sec_01
  TapButton(MakeMoneyUI::LevelUpgradeButtonName);
  EXPECT_TRUE(Screen()->secTip->ActiveSelf());
}

TEST_F(MakeMoneyUITest, HiredStaffAndTheStallsOwnMemberStandAtTheStall) {
  DataController::SetFlag("sec_02");
  OpenAt(20, 0);
  auto sprites = [this] {
    // Nodes being destroyed are left out, because StaffChanged rebuilds the row and the old
    // figures may still be listed when it returns.
    std::vector<std::string> out;
    for (Node* child : Screen()->secParent->Children())
      if (!child->IsDestroying()) out.push_back(child->GetComponent<engine::Image>()->sprite);
    return out;
  };
  // sec_03 stands there without its flag being set: it's the stall's own member. The row follows
  // the staff list, not the order of hiring, so sec_01 comes first below although it joined last.
  EXPECT_EQ(sprites(), (std::vector<std::string>{"sec/sec_02", "sec/sec_03"}));
  DataController::SetFlag("sec_01");
  DataController::StaffChanged.Raise();
  EXPECT_EQ(sprites(), (std::vector<std::string>{"sec/sec_01", "sec/sec_02", "sec/sec_03"}));
}

TEST_F(MakeMoneyUITest, BeforeTheStaffIsHiredInChapterTwoNoStaffStandsThere) {
  OpenAt(2, 4);
  // The event asks for the row to be built again. Even the stall's own member, which needs no flag
  // later on, has to stay away at this step.
  DataController::StaffChanged.Raise();
  EXPECT_EQ(Screen()->secParent->ChildCount(), 0u);
}

TEST_F(MakeMoneyUITest, ThePerSecondNumberRisesOnlyWhenTheStaffEarn) {
  OpenAt(20, 0);
  // Each wait of 1.1 s covers one tick of the per-second income. With no staff income the tick
  // must leave no +0 behind; with an income of 7 it gives exactly one number.
  Run(1.1f);
  EXPECT_TRUE(RisingNumbers().empty());
  DataController::makeMoneyInfo.secAddIncome = 7;
  Run(1.1f);
  auto numbers = RisingNumbers();
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(numbers[0]->label->text, "+7");
}

TEST_F(MakeMoneyUITest, TheTripleMoneyTimerShowsTheRemainingShareOfThreeMinutes) {
  OpenAt(20, 0);
  // The fill is the seconds left divided by 180, so 90 gives 0.5. Values outside the range are
  // clamped: -5 shows an empty ring and 400 a full one.
  for (auto [seconds, fill] : {std::pair{-5, 0.0f}, {90, 0.5f}, {180, 1.0f}, {400, 1.0f}}) {
    DataController::tripleMoneySeconds = seconds;
    Frame();
    EXPECT_FLOAT_EQ(Screen()->tripleMoneyTimer->fillAmount, fill) << seconds;
  }
}

TEST_F(MakeMoneyUITest, TheMoneyBagFliesAfterSixtyOneSecondsAndATapRemovesItForNothing) {
  OpenAt(20, 0);
  Node* bag = Screen()->dropMoneyObj;
  // Nothing flies at 60.5 s and the bag is up at 61.5 s, so the wait has to pass sixty full
  // seconds.
  Run(60.5f);
  EXPECT_FALSE(bag->ActiveSelf());
  Run(1.0f);
  ASSERT_TRUE(bag->ActiveSelf());
  EXPECT_TRUE(Screen()->dropMoneyFlying);
  Run(5);
  EXPECT_NE(bag->WorldPosition(), Screen()->dropPathPoints.front()) << "it is on its way";

  // A tap ends the flight early, clears the flying flag and starts the wait again, but pays
  // nothing by itself. The money is compared to show that.
  const double money = DataController::playerInfo.money;
  TapButton("dropMoneyObj");
  EXPECT_FALSE(bag->ActiveSelf());
  EXPECT_FALSE(Screen()->dropMoneyFlying);
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, money);

  Run(59.5f);
  EXPECT_FALSE(bag->ActiveSelf());
  Run(2.0f);
  EXPECT_TRUE(bag->ActiveSelf()) << "the next one 60 to 61 s later";
}

TEST_F(MakeMoneyUITest, AnUntouchedBagEndsItsPathAndTheCountStandsStillWhileItFlies) {
  OpenAt(20, 0);
  Node* bag = Screen()->dropMoneyObj;
  Run(61.5f);
  ASSERT_TRUE(bag->ActiveSelf());
  // The bag is up by 61.5 s, still flying 19 s later and gone 1.5 s after that, so the whole path
  // takes about 20 s.
  Run(19.0f);
  EXPECT_TRUE(bag->ActiveSelf());
  Run(1.5f);
  EXPECT_FALSE(bag->ActiveSelf());
  EXPECT_FALSE(Screen()->dropMoneyFlying);
  // If those 20 s had counted, the bag would be back after about 40 s. It's still missing after 58
  // s, so the count began anew when the flight ended.
  Run(58.0f);
  EXPECT_FALSE(bag->ActiveSelf()) << "the seconds of the flight did not count";
  Run(3.0f);
  EXPECT_TRUE(bag->ActiveSelf());
}

TEST_F(MakeMoneyUITest, TheTappingTrackPlaysWhileThePlayerTapsAndTheMainTrackComesBack) {
  SaveMakeMoney(MakeMoneyInfo(1));
  StartAt(20, 0);
  EXPECT_EQ(audio.CurrentTrack(), AudioController::MainTrack);
  OpenScreen();
  EXPECT_EQ(audio.CurrentTrack(), "") << "opening the screen stops the main track";
  TapPot();
  EXPECT_EQ(audio.CurrentTrack(), AudioController::TappingTrack);
  EXPECT_FALSE(audio.IsMusicPaused());
  // The track is paused, not stopped: it stays the current one, so the next tap can carry on with
  // it. The wait is a little longer than the 0.3 s pause delay.
  Run(0.4f);
  EXPECT_TRUE(audio.IsMusicPaused()) << "paused 0.3 s after the last tap";
  TapPot();
  EXPECT_FALSE(audio.IsMusicPaused());

  // The music is still playing from the tap above when the screen closes. Leaving has to bring
  // back the main track and also make sure that no pause is carried over to it.
  Screen()->Close();
  Run(0.6f);
  EXPECT_EQ(audio.CurrentTrack(), AudioController::MainTrack);
  EXPECT_FALSE(audio.IsMusicPaused());
}

TEST_F(MakeMoneyUITest, WhileAChallengeRunsTheMusicTimersStandStill) {
  OpenAt(20, 0);
  TapPot();
  DataController::isChallengeRunning = true;
  // One second is well beyond the 0.3 s that normally pauses the track, so only a frozen timer
  // keeps it playing. Once the flag is cleared, the timer goes on and the pause arrives.
  Run(1.0f);
  EXPECT_FALSE(audio.IsMusicPaused());
  DataController::isChallengeRunning = false;
  Run(0.4f);
  EXPECT_TRUE(audio.IsMusicPaused());
}

TEST_F(MakeMoneyUITest, AutomaticTapsCookCountAndPlayLikeFingerTaps) {
  PlayerInfo player;
  player.currentPlot = 20;
  player.money = 0;
  player.autoMoneyLevel = 6;  // one tap a second
  SavePlayer(player);
  SaveMakeMoney(MakeMoneyInfo(1));
  StartGame();
  OpenScreen();
  // The extra 0.05 s makes sure the third automatic tap falls inside the run and the fourth
  // doesn't. Three taps at 10 give 30 money, a count of 3 and cooking step 3.
  Run(3.05f);
  EXPECT_EQ(DataController::makeMoneyInfo.clickCount, 3);
  EXPECT_EQ(ShownStep(), 3);
  EXPECT_EQ(audio.CurrentTrack(), AudioController::TappingTrack);
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 30);
}

// The buttons the shops, the challenges and the offers hang on: each opens its window with the
// plain window opener; a window not made yet only logs when its button is pressed.
TEST_F(MakeMoneyUITest, EachButtonOpensItsWindowAndOneNotMadeYetOnlyLogs) {
  const std::map<std::string, std::string> windows = {
      {"recruitShopButton", "windows/RecruitShopUI"},   {"carShopButton", "windows/CarShopUI"},
      {"houseShopButton", "windows/HouseShopUI"},       {"challengeListButton", "windows/ChallengeListUI"},
      {"autoMoneyButton", "windows/AutoMoneyClickUI"},  {"doubleMoneyButton", "windows/DoubleMoneyClickUI"},
      {"tripleMoneyButton", "windows/TripleMoneyUI"},   {"moneyTreeButton", "windows/MoneyTreeUI"},
      {"dropMoneyObj", "windows/DropMoneyUI"}};
  OpenAt(20, 0);
  std::map<std::string, std::string> found;
  // The argument true includes inactive nodes; without it the money bag, hidden until it flies,
  // would be missing. Whole maps are compared, so an opener added to the screen without an entry
  // here fails too.
  for (engine::WindowOpener* opener : Screen()->node().GetComponentsInChildren<engine::WindowOpener>(true))
    found[opener->node().name] = opener->templatePath;
  EXPECT_EQ(found, windows);

  for (const auto& [button, path] : windows) {
    if (button == "dropMoneyObj") continue;  // flies only now and then
    // Whether a window is expected depends on its template file being on disk, so adding the
    // template moves that button to the stricter branch without an edit here.
    const bool shipped = std::filesystem::exists(Library().AssetsRoot() / (path + ".json"));
    // Cleared for each button, so a line logged for an earlier one can't satisfy the check below.
    engine::Log::ClearRecent();
    TapButton(button);
    Node* window = PopupRoot()->Find(path.substr(std::string("windows/").size()));
    if (shipped) {
      ASSERT_NE(window, nullptr) << path;
      // Each window is closed and given time to go, along with any reward it leaves open, since a
      // window left on top could catch the tap meant for the next button.
      if (auto* popup = window->GetComponent<Popup>()) popup->Close();
      Run(0.6f);
      CloseRewards();
    } else {
      EXPECT_EQ(window, nullptr) << path;
      EXPECT_TRUE(Logged(path.substr(std::string("windows/").size()))) << path;
    }
  }
}

TEST_F(MakeMoneyUITest, RapidTapsKeepTheirNumbersApart) {
  OpenAt(20, 0);
  for (int i = 0; i < 20; ++i) {
    // Twenty taps 0.05 s apart take one second, and at least 15 numbers must still be rising at
    // the end, or the comparison would have too little to compare.
    DataController::MoneyTap.Raise();
    Run(0.05f);
  }
  auto numbers = RisingNumbers();
  ASSERT_GE(numbers.size(), 15u);
  for (size_t a = 0; a < numbers.size(); ++a)
    for (size_t b = a + 1; b < numbers.size(); ++b) {
      const engine::Rect ra = numbers[a]->node().WorldRect(), rb = numbers[b]->node().WorldRect();
      // The shared width runs from the larger left edge to the smaller right edge, and is zero or
      // negative when the two lie apart. Both sides are tested before multiplying, because two
      // negative lengths would give a positive area.
      const float w = std::min(ra.x + ra.w, rb.x + rb.w) - std::max(ra.x, rb.x);
      const float h = std::min(ra.y + ra.h, rb.y + rb.h) - std::max(ra.y, rb.y);
      const float overlap = w > 0 && h > 0 ? w * h : 0;
      // The overlap is measured against the smaller number. For two of 100 x 40, a sideways shift
      // of 80 shares 800 of 4000 and passes, while a shift of 70 shares 1200 and fails.
      EXPECT_LT(overlap, 0.25f * std::min(ra.w * ra.h, rb.w * rb.h)) << "numbers " << a << " and " << b << " pile up";
    }
}

}  // namespace
}  // namespace moneytest
