// The main screen: what each story stage shows, the counters, the girl and the room, the
// upgrade marks, the experience-tap feedback, the idle hint, and its buttons.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ProbeWindow.h"
#include "StoryTestSupport.h"
#include "UI/Popup/MissionTipUI.h"
#include "UI/WindowButton.h"
#include "engine/template/WindowOpener.h"
#include "engine/ui/Image.h"

namespace storytest {
namespace {

using engine::Node;

// An offline-earnings window that keeps its continuation until the test collects the money.
class HeldOfflineEarn : public Popup, public OfflineEarnSetup {
 public:
  // Only stores the continuation, so whatever the caller wants to run after the payment waits
  // until a test calls collect. A second call on the same window replaces the stored one.
  void ShowEarnings(int amount, std::function<void()> then) override {
    shownAmount = amount;
    collect = std::move(then);
  }
  int shownAmount = 0;
  // Empty until ShowEarnings has run; calling an empty std::function throws, so a test checks
  // shownAmount before it collects.
  std::function<void()> collect;
};
// The initialiser runs before main, so the type is known by the time a test loads a template. The
// name has to equal the component type in the template JSON of the offline-earnings test below.
const bool heldOfflineRegistered = RegisterPopup<HeldOfflineEarn>("HeldOfflineEarn");

class GameUITest : public StoryTest {
 protected:
  // Asks each button for its own flag only, so a button under a hidden bottom bar still counts as
  // shown; the tests check bottomObj separately. The names come in btnsObj order, and comparing
  // the whole vector therefore checks the order too.
  std::vector<std::string> ShownButtons() const {
    std::vector<std::string> names;
    for (Node* button : Main()->btnsObj)
      if (button->ActiveSelf()) names.push_back(button->name);
    return names;
  }
  // The named node has to carry the Text itself; children are not searched. The same holds for the
  // Image in Sprite.
  std::string Text(const std::string& name) const { return MainNode(name)->GetComponent<engine::Text>()->text; }
  std::string Sprite(const std::string& name) const { return MainNode(name)->GetComponent<engine::Image>()->sprite; }
  // Looks at direct children of rectParent. A number that is already being destroyed can still be
  // listed there, so it is left out, otherwise a finished number would be counted as visible.
  std::vector<Node*> Numbers() const {
    std::vector<Node*> out;
    for (Node* child : MainNode("rectParent")->Children())
      if (child->name == "ExpTapNumber" && !child->IsDestroying()) out.push_back(child);
    return out;
  }
};

TEST_F(GameUITest, AFreshStartShowsTheRubbishAndHidesTheRest) {
  StartGame();
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(MainNode("rubbish" + std::to_string(i))->ActiveSelf());
  EXPECT_FALSE(MainNode("bottomObj")->ActiveSelf());
  EXPECT_TRUE(ShownButtons().empty());
  EXPECT_FALSE(MainNode("profileObj")->ActiveSelf());
  EXPECT_FALSE(MainNode("upgradeObj")->ActiveSelf());
  EXPECT_FALSE(MainNode("broomObj")->ActiveSelf()) << "until the opening dialog ends";
  EXPECT_FALSE(MainNode("clickTip")->ActiveSelf());
}

TEST_F(GameUITest, AtChapterTwoStepOneOnlyTheMoneyScreenButtonIsShownAndPointedOut) {
  StartAt(2, 1);
  EXPECT_TRUE(MainNode("bottomObj")->ActiveSelf()) << "hidden by the refresh, shown again by the story";
  EXPECT_EQ(ShownButtons(), std::vector<std::string>{"makeMoneyButton"});
  EXPECT_EQ(Highlighted(), std::vector<std::string>{"makeMoneyButton"});
  EXPECT_FALSE(MainNode("rubbish1")->ActiveSelf());
}

TEST_F(GameUITest, FromChapterTwoStepTwoTheBottomBarIsLeftAsTheScreenHasIt) {
  // Step 3 shows the same single button as step 1, so here the bar and its buttons are checked but
  // not the highlight.
  StartAt(2, 3);
  EXPECT_TRUE(MainNode("bottomObj")->ActiveSelf());
  EXPECT_EQ(ShownButtons(), std::vector<std::string>{"makeMoneyButton"});
}

TEST_F(GameUITest, TheUpgradePanelAppearsAfterChapterSevensFirstDialog) {
  StartAt(7, 0);
  EXPECT_FALSE(MainNode("upgradeObj")->ActiveSelf());
  FinishDialogs();
  EXPECT_TRUE(MainNode("upgradeObj")->ActiveSelf());
  // Raising the event by hand causes a refresh without a real level-up. The finished dialog has
  // moved the story on to step 1, so this refresh must not hide the panel again as it did at step
  // 0.
  DataController::LevelUp.Raise();
  EXPECT_TRUE(MainNode("upgradeObj")->ActiveSelf()) << "from step 1 on the refresh leaves it";
}

TEST_F(GameUITest, CountersShowExperienceInsideTheLevelTheLevelAndTheMoney) {
  PlayerInfo player;
  player.currentPlot = 20;
  player.exp = 150;  // level 1 needs 100, level 2 needs 150: 50 into level 2
  player.money = 1234;
  SavePlayer(player);
  StartGame();
  EXPECT_EQ(Text("exp"), "exp 50/150");
  // The bar uses the same pair as the text, 50 of 150 or about a third, and not the total
  // experience of 150 that the player holds.
  EXPECT_FLOAT_EQ(MainNode("expProgressImage")->GetComponent<engine::Image>()->fillAmount, 50.0f / 150.0f);
  EXPECT_EQ(Text("level"), "level 2");
  EXPECT_EQ(Text("money"), "money 1234");

  // No refresh is asked for here: AddMoney itself has to lead to the new text, 1234 + 1000 = 2234.
  DataController::AddMoney(1000);
  EXPECT_EQ(Text("money"), "money 2234") << "refreshed on the money event";
}

TEST_F(GameUITest, TheGirlWearsTheSavedOutfitAndTheRoomShowsEachPartsItem) {
  // Both outfits are added to the table first, because a saved id that the table lacks falls back
  // to the starting outfit and the test would then see the wrong sprite.
  for (const char* id : {"cloth_07", "cloth_02"})
    GameSettings::Active().clothData.push_back({id, id, UnlockType::Unlock, 0});
  DataController::Save(std::string(GameConstants::kCurrentClothKey), std::string("cloth_07"));
  // The save key ends in the part's name with a capital, "Bed", while the node that shows it is
  // the lower-case "scene_bed".
  DataController::Save(std::string(GameConstants::kRoomPartPrefix) + "Bed", std::string("bed2"));
  StartAt(20, 0);
  EXPECT_EQ(Sprite("girl"), "cloth/cloth_07");
  EXPECT_EQ(Sprite("scene_bed"), "scene/bed2");
  EXPECT_EQ(Sprite("scene_window"), "scene/window1") << "nothing saved: the part's first item";
  EXPECT_EQ(Sprite("scene_cupboard"), "scene/cupboard1");
  EXPECT_EQ(Sprite("scene_floor"), "scene/floor1");

  DataController::Save(std::string(GameConstants::kCurrentClothKey), std::string("cloth_02"));
  // The event carries no id, so the screen has to read the outfit from the save again. The save
  // must therefore come before the raise.
  DataController::ClothChanged.Raise();
  EXPECT_EQ(Sprite("girl"), "cloth/cloth_02");
}

TEST_F(GameUITest, ASavedRoomItemOfAnotherPartOrOfNoPartShowsThePartsStartingItem) {
  // Two different kinds of wrong id: window2 is a real item but belongs to the window, and
  // floor_gone is in no part at all. Both fall back to the part's first item; the log is checked
  // for the unknown one.
  DataController::Save(std::string(GameConstants::kRoomPartPrefix) + "Bed", std::string("window2"));
  DataController::Save(std::string(GameConstants::kRoomPartPrefix) + "Floor", std::string("floor_gone"));
  StartAt(20, 0);
  EXPECT_EQ(Sprite("scene_bed"), "scene/bed1");
  EXPECT_EQ(Sprite("scene_floor"), "scene/floor1");
  EXPECT_TRUE(Logged("floor_gone")) << "the unknown id is reported";
}

TEST_F(GameUITest, ASavedOutfitThatIsNoOutfitOfTheTableShowsTheStartingOne) {
  DataController::Save(std::string(GameConstants::kCurrentClothKey), std::string("cloth_gone"));
  StartAt(20, 0);
  EXPECT_EQ(Sprite("girl"), "cloth/" + std::string(StoryIds::kDefaultCloth));
  EXPECT_TRUE(Logged("cloth_gone")) << "the unknown id is reported";
}

TEST_F(GameUITest, WithNothingSavedTheGirlWearsTheDefaultOutfit) {
  StartAt(20, 0);
  EXPECT_EQ(Sprite("girl"), "cloth/" + std::string(StoryIds::kDefaultCloth));
}

// One row of the upgrade-mark test: the saved window item, the money at the start and whether the
// window button should carry the mark.
struct MarkCase {
  const char* name;
  const char* savedWindow;  // nullptr: nothing saved
  double money;
  bool marked;
};

class UpgradeMarkTest : public GameUITest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(UpgradeMarkTest, APartIsMarkedWhenItsNextItemIsAffordable) {
  // With nullptr nothing is written, so the case covers a missing key and not an empty value.
  if (GetParam().savedWindow)
    DataController::Save(std::string(GameConstants::kRoomPartPrefix) + "Window", std::string(GetParam().savedWindow));
  StartAt(20, 0, GetParam().money);
  EXPECT_EQ(Sprite("window"), GetParam().marked ? GameUI::UpgradeMarkedSprite : GameUI::UpgradePlainSprite);
}

// The item after window1 costs 500, so 499 leaves the button plain and 500 marks it. window2 has
// no successor, so even 1e9 does not mark it. window9 is unknown and counts as window1, which
// makes 500 enough. The case with 0 money guards against taking "not found" as the position before
// the first row, which would make the first row the next item.
INSTANTIATE_TEST_SUITE_P(
    Marks, UpgradeMarkTest,
    ::testing::Values(MarkCase{"NextItemTooDear", nullptr, 499, false}, MarkCase{"NextItemExactlyAffordable", nullptr, 500, true},
                      MarkCase{"FirstItemSavedNextAffordable", "window1", 800, true},
                      MarkCase{"LastItemNeverMarked", "window2", 1e9, false},
                      MarkCase{"UnknownItemCountsAsTheStartingItem", "window9", 500, true},
                      MarkCase{"UnknownItemIsNoCheapFirstRow", "window9", 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameUITest, MarksFollowTheMoneyOnlyAtTheNextRefreshOfTheLook) {
  // 100 is too little for the next bed and 1100 is enough. The money event updates the counter but
  // leaves the marks alone; they are worked out again when the look is refreshed, here through
  // SceneChanged.
  StartAt(20, 0, 100);
  ASSERT_EQ(Sprite("bed"), GameUI::UpgradePlainSprite);
  DataController::AddMoney(1000);
  EXPECT_EQ(Sprite("bed"), GameUI::UpgradePlainSprite);
  DataController::SceneChanged.Raise();
  EXPECT_EQ(Sprite("bed"), GameUI::UpgradeMarkedSprite);
}

TEST_F(GameUITest, EachPartButtonOpensTheRoomUpgradeForItsPart) {
  // The probe's log is shared by all its windows, so entries left by an earlier test are cleared
  // before the last arguments are read.
  servicestest::ProbeWindow::Log().clear();
  // Puts the probe template under the path that the part buttons open, so a tap creates a window
  // that records its arguments instead of the real upgrade window.
  ASSERT_NE(Library().Define(windows::SceneUpgrade.path, servicestest::kProbeTemplate), nullptr);
  StartAt(20, 0);
  for (const char* part : {"window", "bed", "cupboard", "floor"}) {
    ASSERT_TRUE(Pointer().Tap(MainNode(part))) << part;
    Frame();
    // The nodes have lower-case names but the window expects the part's name with a capital: "bed"
    // has to arrive as "Bed".
    std::string expected = part;
    expected[0] = static_cast<char>(std::toupper(expected[0]));
    EXPECT_EQ(servicestest::ProbeWindow::LastArguments(), expected);
    // Each probe is closed and given 0.6 s to go, so that the next part button is tapped on a free
    // screen.
    for (Node* child : PopupRoot()->Children())
      if (auto* window = child->GetComponent<servicestest::ProbeWindow>()) window->Close();
    Run(0.6f);
  }
}

TEST_F(GameUITest, AnAcceptedExperienceTapShowsWhatItGaveAndWhatTheNextCosts) {
  PlayerInfo player;
  player.currentPlot = 20;
  player.money = 1000;
  // The tap adds 1 and makes 100.5, past the 100 that level 1 needs. The tap itself is paid at the
  // level 1 price of 10, but the number shows the price of the next one, hence "-12".
  player.exp = 99.5f;  // this tap reaches level 2, where a tap costs 12
  SavePlayer(player);
  StartGame();
  Node* girl = MainNode("girl");
  ASSERT_TRUE(Pointer().Tap(girl));
  Frame();
  auto numbers = Numbers();
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(numbers[0]->GetComponentInChildren<engine::Text>()->text, "+1 exp -12");
  // The girl's centre serves as the tapped point. The tolerance of 40 leaves room for an offset
  // and for the rise the number may already have made.
  EXPECT_LT((numbers[0]->WorldPosition() - girl->WorldRect().Center()).Length(), 40.0f) << "at the finger";
  EXPECT_EQ(EffectCount("exp"), 1);
  EXPECT_GT(MainNode("exp")->localScale.y, 1.0f) << "the experience text pulses";
  // Long enough for both effects to end: the number has to be gone and the text back at its exact
  // scale, so that repeated taps don't make it grow for good.
  Run(1.2f);
  EXPECT_TRUE(Numbers().empty()) << "the number rises, fades and goes";
  EXPECT_FLOAT_EQ(MainNode("exp")->localScale.y, 1.0f);
}

TEST_F(GameUITest, NoFeedbackWhenTheTapLeavesTooLittleForTheNext) {
  // The 10 pays for this tap and leaves 0, which is less than the next tap costs. Feedback depends
  // on the money left after paying, so neither number nor sound appears although the tap counted.
  StartAt(20, 0, 10);  // exactly one tap's cost
  ASSERT_TRUE(Pointer().Tap(MainNode("girl")));
  Frame();
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 0) << "the tap itself was paid";
  EXPECT_TRUE(Numbers().empty());
  EXPECT_EQ(EffectCount("exp"), 0);
}

TEST_F(GameUITest, AnAutomaticTapShowsTheNumberTooInsideTheRoom) {
  StartAt(20, 0, 1000);
  // Moves the last pointer position out of the room, so a number placed blindly at the pointer
  // would fail the check below.
  Pointer().Press(engine::MousePointerId, {700, 1270});  // the pointer last seen far outside the room
  Pointer().Release(engine::MousePointerId, {700, 1270});
  Frame();
  // Raised directly, with no press on the girl, as an automatic tapper would do. No frame runs
  // before the check, so the number has to exist when Raise returns.
  DataController::ExpTap.Raise();
  auto numbers = Numbers();
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_TRUE(MainNode("rectParent")->WorldRect().Contains(numbers[0]->WorldPosition()));
}

TEST_F(GameUITest, FromChapterSixTheTapHintComesBackAfterElevenIdleSeconds) {
  StartAt(20, 0, 1000);
  Node* tip = MainNode("clickTip");
  // 10.5 s is still short of the eleventh one-second tick; another second brings the time to 11.5
  // s and past it.
  Run(10.5f);
  EXPECT_FALSE(tip->ActiveSelf());
  Run(1.0f);
  EXPECT_TRUE(tip->ActiveSelf());

  ASSERT_TRUE(Pointer().Tap(MainNode("girl")));
  Frame();
  EXPECT_FALSE(tip->ActiveSelf()) << "a tap effect hides it";
  // The count goes on in whole seconds: the eleventh tick after the tap shows it again.
  Run(9.9f);
  EXPECT_FALSE(tip->ActiveSelf()) << "and starts the count again";
  // The tap came at about 11.5 s, so the ticks after it fall at 12, 13 and so on up to 22 s for
  // the eleventh. The check above is at about 21.4 s, just before it, and this run ends at about
  // 22.6 s, just after it.
  Run(1.2f);
  EXPECT_TRUE(tip->ActiveSelf());
  DataController::LevelUp.Raise();
  EXPECT_FALSE(tip->ActiveSelf()) << "a level-up hides it";
}

TEST_F(GameUITest, BeforeChapterSixTheIdleHintNeverComes) {
  // Chapter 5 is the last one without the hint, and 12 s is longer than the eleven that would
  // bring it up from chapter 6 on.
  StartAt(5, 2);
  Run(12.0f);
  EXPECT_FALSE(MainNode("clickTip")->ActiveSelf());
}

TEST_F(GameUITest, ComingBackToTheScreenRefreshesItAndRunsTheStory) {
  StartAt(2, 5, 0);
  Node& screen = Main()->node();
  screen.SetActive(false);  // the money-making screen is on top
  Run(3.0f);
  DataController::AddMoney(10000);
  // No frame passes between this line and the check, so the dialog has to be open by the time the
  // activation returns.
  screen.SetActive(true);
  EXPECT_EQ(DialogLine(), "c2d4");

  // The idle hint keeps working after the screen was hidden (its routine was stopped).
  FinishDialogs();
  TakeChapterReward();
  // The hint needs chapter 6 or later, so the chapter is moved on in memory; at chapter 2 the wait
  // below would prove nothing.
  DataController::playerInfo.currentPlot = 20;
  // Hiding the screen stops the counting routine and showing it has to start a new one. 11.2 s
  // then just passes the eleventh tick.
  screen.SetActive(false);
  screen.SetActive(true);
  Run(11.2f);
  EXPECT_TRUE(MainNode("clickTip")->ActiveSelf());
}

TEST_F(GameUITest, TheMoneyScreenButtonHidesTheMainScreenWhileItsWindowIsOpen) {
  ASSERT_NE(Library().Define("windows/MakeMoneyUI", servicestest::kProbeTemplate), nullptr);
  StartAt(20, 0);
  ASSERT_TRUE(Pointer().Tap(MainNode("makeMoneyButton")));
  Frame();
  EXPECT_FALSE(Main()->node().ActiveSelf());
  // The window is closed through its own Close, and the main screen has to return by itself within
  // the 0.6 s; the test never activates it.
  for (Node* child : PopupRoot()->Children())
    if (auto* window = child->GetComponent<servicestest::ProbeWindow>()) window->Close();
  Run(0.6f);
  EXPECT_TRUE(Main()->node().ActiveSelf());
}

// A button whose window exists opens it with the plain window opener; the looked-up-on-click
// button is only for windows not made yet, and pressing one only logs.
TEST_F(GameUITest, ButtonsOpenShippedWindowsPlainlyAndAMissingOneOnlyLogs) {
  StartAt(20, 0);
  // Looks for the JSON file on disk and not in the library, so a template that a test has only
  // defined in memory doesn't count as shipped.
  const auto shipped = [this](const std::string& path) {
    return std::filesystem::exists(Library().AssetsRoot() / (path + ".json"));
  };
  int openers = 0;
  for (engine::WindowOpener* opener : Main()->node().GetComponentsInChildren<engine::WindowOpener>(true)) {
    if (opener->node().GetComponent<WindowButton>()) continue;  // its opener, made on the button
    ++openers;
    EXPECT_TRUE(shipped(opener->templatePath)) << opener->node().name << ": " << opener->templatePath;
  }
  // Without this the loop above would pass with no opener found at all.
  EXPECT_GT(openers, 0);
  engine::Node* missing = nullptr;
  for (WindowButton* button : Main()->node().GetComponentsInChildren<WindowButton>(true)) {
    EXPECT_FALSE(shipped(button->window)) << button->node().name << " opens a shipped window: use the plain opener";
    // Keeps the first button that is visible together with all its parents, since a button under a
    // hidden parent can't be tapped.
    if (!missing && button->node().ActiveInHierarchy()) missing = &button->node();
  }
  // Once each such window has its file there is nothing left to press, and the test ends here with
  // its checks on the openers done.
  if (!missing) return;
  const size_t before = PopupRoot()->ChildCount();
  // Emptied just before the tap, so the window's name found in the log must come from this press
  // and not from loading the screen.
  engine::Log::ClearRecent();
  ASSERT_TRUE(Pointer().Tap(missing));
  Frame();
  EXPECT_TRUE(Logged(missing->GetComponent<WindowButton>()->window));
  EXPECT_EQ(PopupRoot()->ChildCount(), before);
  EXPECT_TRUE(Main()->node().ActiveSelf());
}

TEST_F(GameUITest, TheChapterListButtonOpensTheChapterList) {
  StartAt(20, 0);
  ASSERT_TRUE(Pointer().Tap(MainNode("plotButton")));
  Frame();
  EXPECT_NE(PopupRoot()->Find("PlotListUI"), nullptr);
}

TEST_F(GameUITest, TheMissionButtonShowsTheCurrentChaptersMission) {
  StartAt(20, 0);
  ASSERT_TRUE(Pointer().Tap(MainNode("missionButton")));
  Frame();
  // The mission tip is looked up under the tip root, not the popup root where the windows of the
  // other buttons appear.
  Node* tip = TipRoot()->Find("MissionTipUI");
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->GetComponent<MissionTipUI>()->title->text, "Chapter 20");
}

TEST_F(GameUITest, OfflineEarningsComeBeforeTheStoryAndArePaidOncePerRun) {
  // Defines the held window under the path of the real offline-earnings window, so the game opens
  // this one and the test decides when the money is collected.
  ASSERT_NE(Library().Define(windows::OfflineEarn.path, R"({
    "name": "HeldOfflineEarn", "active": false, "rect": {"anchor": "stretch"},
    "components": [{"type": "HeldOfflineEarn"}, {"type": "FaderGroup"}, {"type": "Animator", "states": "window"}]})"),
            nullptr);
  // The quit time is one hour before the fixture's clock, which doesn't move by itself, so the
  // absence is exactly 3600 s. It has to be saved before the start that reads it.
  DataController::Save(std::string(GameConstants::kQuitTimeKey),
                       DataController::FormatUniversalTime(now - std::chrono::hours(1)));
  MakeMoneyInfo stall;
  // 10 a second for 3600 s is 36000, and a tenth of that gives the 3600 expected below.
  stall.houseAddIncome = 10;
  DataController::Save(std::string(GameConstants::kMakeMoneyInfoKey), stall);
  StartAt(4, 0);
  auto* offline = PopupRoot()->Find("HeldOfflineEarn")->GetComponent<HeldOfflineEarn>();
  ASSERT_NE(offline, nullptr);
  EXPECT_EQ(offline->shownAmount, 3600) << "a tenth of 10 a second for an hour";
  EXPECT_TRUE(Open<DialogUI>().empty()) << "the story waits for the earnings";

  // Runs the stored continuation, which is what lets the story go on to the first dialog of
  // chapter 4.
  offline->collect();
  EXPECT_EQ(DialogLine(), "c4d0");
  FinishDialogs();

  // Later refreshes of the same run find nothing to pay: the story runs at once.
  DataController::playerInfo.currentPlotStep = 0;
  // The step was set back to 0 so that the same dialog can play again. It has to open straight
  // from this refresh, with no second earnings window holding it up.
  DataController::LevelUp.Raise();
  EXPECT_EQ(DialogLine(), "c4d0");
  int offlineWindows = 0;
  // collect doesn't close the window, so the first one is still there. One means that the later
  // refresh paid nothing; a second payment would make it two.
  for (Node* child : PopupRoot()->Children())
    if (child->GetComponent<HeldOfflineEarn>() && !child->IsDestroying()) ++offlineWindows;
  EXPECT_EQ(offlineWindows, 1);
}

TEST_F(GameUITest, AutomaticTapsKeepTheIdleHintAway) {
  GameSettings settings = StorySettings();
  // Has to be active before the start. With so high a need the fifteen taps below never complete a
  // level, so the hint stays away because of the taps alone.
  settings.expdata.LevelExpBase = 1e9f;  // no level-up, whose refresh would hide the hint anyway
  GameSettings::SetActive(settings);
  StartAt(20, 0, 1e6);
  Node* tip = MainNode("clickTip");
  // Each check comes before the next tap, at the end of a 2 s gap. The 30 s in total are far more
  // than eleven, so the hint would show if the taps didn't restart the count.
  for (int i = 0; i < 15; ++i) {  // an automatic tapper every 2 s for half a minute
    Run(2.0f);
    EXPECT_FALSE(tip->ActiveSelf()) << "after " << 2 * (i + 1) << " s";
    DataController::ExpTap.Raise();
  }
  Run(11.2f);
  EXPECT_TRUE(tip->ActiveSelf()) << "idle again, the hint comes back";
}

}  // namespace
}  // namespace storytest
