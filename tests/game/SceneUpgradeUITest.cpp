// The room-upgrade window: the next item of a part's chain, bought in order for its price, the
// complete chain's maximum mark, the no-money state, and the level-up every close raises.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Model/RoomChain.h"
#include "RoomTestSupport.h"
#include "UI/Popup/SceneUpgradeUI.h"
#include "engine/ui/Image.h"

namespace roomtest {
namespace {

namespace gc = GameConstants;
using engine::Node;

// Three beds (free, 500, 800), a window of one item only, two cupboards and two floors.
GameSettings ChainSettings() {
  // The parts are mixed in the list on purpose of no single block: a part's chain is its own items
  // in list order, such as bed1, bed2, bed3. The numbers are the price and the bonus, where 0.05
  // means 5%.
  GameSettings s = storytest::StorySettings();
  s.sceneData = {{"window1", "Window", 0, SceneType::Window, 0},
                 {"bed1", "Bed", 0, SceneType::Bed, 0},
                 {"cupboard1", "Cupboard", 0, SceneType::Cupboard, 0},
                 {"bed2", "Bed 2", 500, SceneType::Bed, 0.05f},
                 {"cupboard2", "Cupboard 2", 300, SceneType::Cupboard, 0.1f},
                 {"bed3", "Bed 3", 800, SceneType::Bed, 0.1f},
                 {"floor1", "Floor", 0, SceneType::Floor, 0},
                 {"floor2", "Floor 2", 100, SceneType::Floor, 0.02f}};
  return s;
}

// Tests call Begin to start the game with some money, then Show or Buy for one part of the room.
// The window changes the saved item, the player's money and the room's bonus, and signals what it
// did; the fixture writes those signals into events in the order they arrive. Since Show clears
// that list, it covers the time from the latest window's opening.
class SceneUpgradeUITest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // Set before any test calls Begin, so the game starts with these chains.
    GameSettings::SetActive(ChainSettings());
  }
  // Subscribes after StartAt, so signals raised by starting the game are not recorded. The default
  // chapter 20 lies beyond the room gates of chapters 7, 10 and 17.
  void Begin(double money, int chapter = 20) {
    StartAt(chapter, 0, money);
    levelUpCounter = DataController::LevelUp.Subscribe([this] { events.push_back("LevelUp"); });
    moneyCounter = DataController::MoneyChanged.Subscribe([this] { events.push_back("MoneyChanged"); });
    sceneCounter = DataController::SceneChanged.Subscribe([this] { events.push_back("SceneChanged"); });
  }
  SceneUpgradeUI* Show(SceneType part) {
    events.clear();
    return dynamic_cast<SceneUpgradeUI*>(controller->ShowSceneUpgrade(part));
  }
  // "none" means that nothing has been saved for the part, which differs from having its free
  // first item saved.
  std::string SavedItem(SceneType part) const { return DataController::Load(RoomChain::SaveKey(part), std::string("none")); }
  // Buys what the window of the part offers with its buy button, and lets it go.
  void Buy(SceneType part) {
    SceneUpgradeUI* window = Show(part);
    ASSERT_NE(window, nullptr);
    TapNode(window->getBtn);
    // Long enough for the closing window to disappear, so that the next one is opened without it.
    Run(0.6f);
  }

  std::vector<std::string> events;
  // Declared after events and therefore destroyed before it, as the callbacks write into that
  // list.
  engine::Subscription levelUpCounter, moneyCounter, sceneCounter;
};

// With no saved id the free first item counts as owned, so bed2 is next, at 500 and with a bonus
// of 0.05.
TEST_F(SceneUpgradeUITest, WithNothingSavedThePartsSecondItemIsOffered) {
  Begin(1000);
  SceneUpgradeUI* window = Show(SceneType::Bed);
  ASSERT_NE(window, nullptr) << Errors();
  EXPECT_EQ(window->ShownItem().id, "bed2");
  EXPECT_EQ(window->nameText->text, "Bed 2");
  EXPECT_EQ(window->icon->sprite, "scene/bed2_icon");
  EXPECT_EQ(window->costText->text, "500");
  EXPECT_EQ(window->costText1->text, "500");
  EXPECT_EQ(window->incomeText->text, "0%->5%") << "the room's bonus now, then with the next item";
  EXPECT_TRUE(window->getBtn->ActiveSelf());
  EXPECT_FALSE(window->getBtnNoMoney->ActiveSelf());
  EXPECT_FALSE(window->maxBtn->ActiveSelf());
}

TEST_F(SceneUpgradeUITest, BuyingSavesTheItemSpendsAddsTheBonusAndClosesWithTheRoomChanged) {
  Begin(1000);
  SceneUpgradeUI* window = Show(SceneType::Bed);
  // The plain pointer must not be used once the window is gone; the Ref turns false then and can
  // still be asked.
  engine::Ref<SceneUpgradeUI> alive(window);
  // Drops the sounds made so far, so the count of 1 below belongs to the purchase.
  audio.ClearRecords();
  TapNode(window->getBtn);

  EXPECT_TRUE(DataController::GetFlag("bed2"));
  EXPECT_EQ(SavedItem(SceneType::Bed), "bed2");
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 500);
  EXPECT_FLOAT_EQ(DataController::playerInfo.sceneAddIncome, 0.05f);
  EXPECT_DOUBLE_EQ(Saved().money, 500) << "saved at once";
  EXPECT_FLOAT_EQ(Saved().sceneAddIncome, 0.05f);
  EXPECT_EQ(EffectCount("cloth"), 1);
  // Money goes first, then the room changes, and the close comes last with its level-up.
  EXPECT_EQ(events, (std::vector<std::string>{"MoneyChanged", "SceneChanged", "LevelUp"}));
  EXPECT_EQ(MainNode("scene_bed")->GetComponent<engine::Image>()->sprite, "scene/bed2") << "the room shows it";
  EXPECT_TRUE(window->IsClosing());
  Run(0.6f);
  EXPECT_FALSE(alive) << "gone after its close";
  // Counted again after the window has gone, because the end of the closing must not raise a
  // second one.
  EXPECT_EQ(std::count(events.begin(), events.end(), "LevelUp"), 1);
}

TEST_F(SceneUpgradeUITest, TheChainIsBoughtInOrderUpToItsLastItemWhichShowsTheMaximum) {
  Begin(5000);
  Buy(SceneType::Bed);
  SceneUpgradeUI* window = Show(SceneType::Bed);
  // The saved bed2 is now the owned item, so the window moves on to the one after it.
  EXPECT_EQ(window->ShownItem().id, "bed3");
  EXPECT_EQ(window->incomeText->text, "5%->15%") << "bed 2's bonus stays when bed 3 replaces it";
  TapNode(window->getBtn);
  Run(0.6f);
  EXPECT_EQ(SavedItem(SceneType::Bed), "bed3");
  // Each bought item's bonus stays in the sum: 0.05 + 0.1 in single precision.
  EXPECT_FLOAT_EQ(DataController::playerInfo.sceneAddIncome, 0.05f + 0.1f);
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 5000 - 500 - 800);

  window = Show(SceneType::Bed);
  EXPECT_EQ(window->ShownItem().id, "bed3") << "the last item";
  EXPECT_EQ(window->nameText->text, "Bed 3");
  EXPECT_EQ(window->icon->sprite, "scene/bed3_icon");
  // The maximum text gives the last item's own bonus of 0.1, not the 15% that beds 2 and 3 add
  // together.
  EXPECT_EQ(window->incomeText->text, "max 10%");
  EXPECT_TRUE(window->maxBtn->ActiveSelf());
  EXPECT_FALSE(window->getBtn->ActiveSelf());
  EXPECT_FALSE(window->getBtnNoMoney->ActiveSelf());
  // Called directly because the buy button is hidden; the handler itself has to refuse when the
  // chain is complete.
  window->OnGetClick();  // nothing left to sell
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 5000 - 500 - 800);
  EXPECT_FALSE(window->IsClosing());
}

// The 1e9 in money shows that the maximum mark depends on the chain and not on what the player can
// pay.
TEST_F(SceneUpgradeUITest, AChainOfOneItemIsCompleteFromTheStart) {
  Begin(1e9);
  SceneUpgradeUI* window = Show(SceneType::Window);
  EXPECT_EQ(window->ShownItem().id, "window1");
  EXPECT_TRUE(window->maxBtn->ActiveSelf());
  EXPECT_FALSE(window->getBtn->ActiveSelf());
  EXPECT_EQ(window->incomeText->text, "max 0%");
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct MoneyCase {
  const char* name;
  double money;
  bool bought;
};

class SceneUpgradeMoneyTest : public SceneUpgradeUITest, public ::testing::WithParamInterface<MoneyCase> {};

// With 300 the purchase leaves 0; with 299 the money stays, nothing is saved and the toast
// appears.
TEST_P(SceneUpgradeMoneyTest, EqualMoneyBuysLessShowsTheNoMoneyButtonAndItsToast) {
  Begin(GetParam().money);
  SceneUpgradeUI* window = Show(SceneType::Cupboard);  // the next cupboard costs 300
  // Of these two buttons exactly one is shown, so the tap below picks the visible one.
  EXPECT_EQ(window->getBtn->ActiveSelf(), GetParam().bought);
  EXPECT_EQ(window->getBtnNoMoney->ActiveSelf(), !GetParam().bought);
  TapNode(GetParam().bought ? window->getBtn : window->getBtnNoMoney);
  EXPECT_EQ(DataController::GetFlag("cupboard2"), GetParam().bought);
  EXPECT_EQ(SavedItem(SceneType::Cupboard), GetParam().bought ? "cupboard2" : "none");
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, GetParam().bought ? 0 : GetParam().money);
  EXPECT_EQ(window->IsClosing(), GetParam().bought);
  EXPECT_EQ(Toasts(), GetParam().bought ? std::vector<std::string>{} : std::vector<std::string>{"no money"});
}

INSTANTIATE_TEST_SUITE_P(Money, SceneUpgradeMoneyTest,
                         ::testing::Values(MoneyCase{"Equal", 300, true}, MoneyCase{"OneShort", 299, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The window is opened with 299, one short of the price. The extra coin makes 300, yet the buttons
// do not switch while it is open.
TEST_F(SceneUpgradeUITest, TheButtonsKeepTheMoneyOfTheMomentTheWindowWasBound) {
  Begin(299);
  SceneUpgradeUI* window = Show(SceneType::Cupboard);
  DataController::AddMoney(1);
  EXPECT_TRUE(window->getBtnNoMoney->ActiveSelf());
  TapNode(window->getBtnNoMoney);
  EXPECT_FALSE(DataController::GetFlag("cupboard2")) << "the no-money button only says so";
  // Back to 299, so the direct call below has to fail on the current money.
  DataController::SpendMoney(1);
  window->OnGetClick();  // the buy handler itself checks the money of the moment
  EXPECT_FALSE(DataController::GetFlag("cupboard2"));
  // One toast comes from the no-money button and the other from the buy handler.
  EXPECT_EQ(Toasts().size(), 2u);
}

TEST_F(SceneUpgradeUITest, ClosingWithoutBuyingRaisesOneLevelUp) {
  Begin(0);
  SceneUpgradeUI* window = Show(SceneType::Floor);
  TapNode(window->node().FindDescendant("closeButton"));
  // A second close while the first is under way must not raise another level-up.
  window->Close();
  EXPECT_EQ(events, (std::vector<std::string>{"LevelUp"}));
  EXPECT_TRUE(window->IsClosing());
  EXPECT_EQ(SavedItem(SceneType::Floor), "none");
}

// The bonus text is the room's whole tap bonus, over every part, before and after the purchase.
TEST_F(SceneUpgradeUITest, TheBonusTextCountsWhatTheOtherPartsAlreadyAdd) {
  Begin(5000);
  Buy(SceneType::Floor);
  Buy(SceneType::Cupboard);
  // The floor's 0.02 and the cupboard's 0.1 make the 12% that the bed window starts from; bed2
  // adds 5% and bed3 then 10%.
  ASSERT_FLOAT_EQ(DataController::playerInfo.sceneAddIncome, 0.02f + 0.1f);
  SceneUpgradeUI* window = Show(SceneType::Bed);
  EXPECT_EQ(window->incomeText->text, "12%->17%");
  TapNode(window->getBtn);
  Run(0.6f);
  EXPECT_EQ(Show(SceneType::Bed)->incomeText->text, "17%->27%");
}

TEST_F(SceneUpgradeUITest, ASavedIdThatIsNoItemOfThePartCountsAsTheStartingItem) {
  // An item that exists but belongs to another part, which is harder to notice than an unknown id.
  // It is saved before Begin, so it is there when the game starts.
  DataController::Save(RoomChain::SaveKey(SceneType::Bed), std::string("cupboard2"));
  Begin(1000);
  SceneUpgradeUI* window = Show(SceneType::Bed);
  EXPECT_EQ(window->ShownItem().id, "bed2");
  EXPECT_EQ(window->incomeText->text, "0%->5%");
  EXPECT_TRUE(Logged("cupboard2")) << "the stray id is reported";
  TapNode(window->getBtn);
  // The purchase overwrites the stray id, so the save is in order from then on.
  EXPECT_EQ(SavedItem(SceneType::Bed), "bed2");
}

TEST_F(SceneUpgradeUITest, EachPartButtonOfTheMainScreenOpensItsPartsWindow) {
  Begin(1000);
  // The window part has a single item, so its button shows window1 as the complete chain while the
  // others offer their second item.
  const std::vector<std::pair<const char*, const char*>> offered = {
      {"window", "window1"}, {"bed", "bed2"}, {"cupboard", "cupboard2"}, {"floor", "floor2"}};
  for (const auto& [button, item] : offered) {
    TapNode(MainNode(button));
    auto windows = Open<SceneUpgradeUI>();
    ASSERT_EQ(windows.size(), 1u) << button;
    EXPECT_EQ(windows[0]->ShownItem().id, item);
    windows[0]->Close();
    // Lets the closed window go, as the next round expects to find exactly one.
    Run(0.6f);
  }
}

TEST_F(SceneUpgradeUITest, TheRoomGateOfChapterSevenOpensOnceEveryPartHasItsSecondItem) {
  // One item after the free one per part, named as the story's gate names them.
  GameSettings settings = storytest::StorySettings();
  // Relies on the story settings listing each part's free item followed by its second one, in the
  // gate's order of parts: the slots renamed are 1, 3, 5 and 7.
  for (size_t part = 0; part < 4; ++part) settings.sceneData[part * 2 + 1].id = std::string(StoryIds::kGateChapter7[part]);
  GameSettings::SetActive(settings);
  Begin(4000, 7);
  Run(0.5f);
  // The chapter's opening dialogs must be over before the story stands at step 1, where it waits
  // for the room.
  FinishDialogs();
  ASSERT_EQ(Pair(), (std::pair<int, int>{7, 1}));
  // Every close raises a level-up and so gives the story a chance to go on; after three parts it
  // must still wait.
  for (SceneType part : {SceneType::Window, SceneType::Bed, SceneType::Cupboard}) Buy(part);
  EXPECT_EQ(ChapterReward(), nullptr) << "three of four parts leave the gate shut";
  Buy(SceneType::Floor);
  ASSERT_NE(ChapterReward(), nullptr) << "the last part's close runs the main screen's story";
  TakeChapterReward();
  EXPECT_EQ(SavedPair(), (std::pair<int, int>{8, 0}));
}

TEST_F(SceneUpgradeUITest, BuyingUpEachShippedChainFlagsEveryRoomGateItemInTheStorysOrder) {
  // The real settings replace the short chains here, so this test fails when the shipped items and
  // the story's gates stop matching.
  GameSettings::SetActive(GameSettings::LoadFile(GAME_SOURCE_DIR "/assets/settings/GameSettings.json"));
  Begin(1e12);
  std::vector<std::string> bought;
  for (SceneType part : {SceneType::Window, SceneType::Bed, SceneType::Cupboard, SceneType::Floor}) {
    // The limit of 20 ends the loop even if a chain never reported itself complete; normally
    // OffersItem stops it.
    for (int purchase = 0; purchase < 20; ++purchase) {
      SceneUpgradeUI* window = Show(part);
      ASSERT_NE(window, nullptr) << Errors();
      if (!window->OffersItem()) break;
      // Read before the tap, because afterwards the item is bought and the window is closing.
      bought.push_back(window->ShownItem().id);
      TapNode(window->getBtn);
      Run(0.6f);
    }
  }
  for (const auto& gate : {StoryIds::kGateChapter7, StoryIds::kGateChapter10, StoryIds::kGateChapter17})
    for (std::string_view id : gate) {
      EXPECT_TRUE(DataController::GetFlag(std::string(id))) << id;
      // The flag shows that the item was saved as bought, and the list shows that a window really
      // offered it.
      EXPECT_NE(std::find(bought.begin(), bought.end(), std::string(id)), bought.end()) << id;
    }
  // The free items are owned without a purchase, and buying is what sets a flag.
  for (std::string_view id : StoryIds::kDefaultRoomItems) EXPECT_FALSE(DataController::GetFlag(std::string(id))) << id;
  // Within a part the gates come in chapter order: 7's item, then 10's, then 17's.
  for (size_t part = 0; part < 4; ++part) {
    // Gives the item's position in the order of purchase, so a smaller iterator means bought
    // earlier. A missing id gives end(), which the checks above have already reported.
    auto at = [&](std::string_view id) { return std::find(bought.begin(), bought.end(), std::string(id)); };
    EXPECT_LT(at(StoryIds::kGateChapter7[part]), at(StoryIds::kGateChapter10[part]));
    EXPECT_LT(at(StoryIds::kGateChapter10[part]), at(StoryIds::kGateChapter17[part]));
  }
}

}  // namespace
}  // namespace roomtest
