// The wardrobe: its rows in table order, the three ways an outfit becomes available, the video
// counter, putting an outfit on, and the button that opens it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoomTestSupport.h"
#include "UI/Popup/ClothShopItem.h"
#include "UI/Popup/ClothShopUI.h"
#include "engine/ui/Image.h"

namespace roomtest {
namespace {

namespace gc = GameConstants;
using engine::Node;

// One outfit for each way the wardrobe can treat a row. The last number is the level needed or the
// number of videos, depending on the kind; "free" asks for zero videos, and "odd" has a kind that
// no rule of the wardrobe covers. The tests count on this order and on the first entry being the
// default outfit.
GameSettings WardrobeSettings() {
  GameSettings s = storytest::StorySettings();
  s.clothData = {{std::string(StoryIds::kDefaultCloth), "Tee", UnlockType::Unlock, 0},
                 {"apron", "Apron", UnlockType::Unlock, 0},
                 {"dress", "Dress", UnlockType::Level, 5},
                 {"gown", "Gown", UnlockType::Video, 3},
                 {"free", "Free", UnlockType::Video, 0},
                 {"odd", "Odd", static_cast<UnlockType>(7), 0}};
  return s;
}

// Experience that puts the player at a level of the test curve (100, then 50 more per level).
float ExpForLevel(int level) {
  float exp = 0;
  // Sums the cost of the levels already passed: level 1 needs 0, level 4 needs 100 + 150 + 200 =
  // 450, and level 5 needs 250 more, so 700.
  for (int k = 0; k < level - 1; ++k) exp += 100.0f + 50.0f * static_cast<float>(k);
  return exp;
}

// Tests save what they need, call Begin, open the wardrobe and then compare the names that Shown
// returns for a row. Those names stand for the row's whole state, so a mark or button too many
// fails as surely as a missing one.
class ClothShopUITest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    GameSettings::SetActive(WardrobeSettings());
  }
  // The player is saved before the game starts, because the game takes its player from the save.
  // The level check then confirms that the experience worked out above fits the curve in use.
  void Begin(int level = 1) {
    PlayerInfo player;
    player.currentPlot = 20;
    player.exp = ExpForLevel(level);
    SavePlayer(player);
    StartGame();
    ASSERT_EQ(DataController::PlayerLevel(), level);
    Run(1.0f);  // the advert service starts and loads its first video
  }
  ClothShopUI* OpenWardrobe() { return OpenByButton<ClothShopUI>("windows/ClothShopUI"); }
  static std::vector<ClothShopItem*> Rows(ClothShopUI* wardrobe) {
    return wardrobe->itemParent->GetComponentsInChildren<ClothShopItem>(true);
  }
  // Gives null when no row has that outfit.
  static ClothShopItem* Row(ClothShopUI* wardrobe, const std::string& id) {
    for (ClothShopItem* row : Rows(wardrobe))
      if (row->CurrentCloth().id == id) return row;
    return nullptr;
  }
  // What the row shows: the names of its shown marks and buttons, in field order.
  static std::vector<std::string> Shown(const ClothShopItem* row) {
    std::vector<std::string> names;
    // The order of this list is the order of the result, so expected lists must follow it: a
    // locked video row is videoBtn, then lockImage. ActiveSelf looks at the node's own switch, not
    // at its parents.
    for (Node* node : {row->changeBtn, row->videoBtn, row->levelBtn, row->currentTxt, row->lockImage})
      if (node->ActiveSelf()) names.push_back(node->name);
    return names;
  }
  using Names = std::vector<std::string>;
};

TEST_F(ClothShopUITest, ARowPerOutfitInTableOrderAndWithNothingSavedTheDefaultIsWorn) {
  Begin();
  ClothShopUI* wardrobe = OpenWardrobe();
  ASSERT_NE(wardrobe, nullptr) << Errors();
  auto rows = Rows(wardrobe);
  const auto& outfits = GameSettings::Active().clothData;
  ASSERT_EQ(rows.size(), outfits.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]->clothNameTxt->text, outfits[i].name);
    // The icon and the picture on the girl share the outfit's id: "cloth/apron_icon" in the row,
    // "cloth/apron" on her.
    EXPECT_EQ(rows[i]->icon->sprite, "cloth/" + outfits[i].id + "_icon");
    EXPECT_EQ(rows[i]->node().name, outfits[i].id) << "a row is found by its outfit";
  }
  EXPECT_EQ(Shown(rows[0]), Names{"currentTxt"});
  EXPECT_EQ(Shown(rows[1]), Names{"changeBtn"}) << "an Unlock outfit is there at once";
  EXPECT_EQ(MainNode("girl")->GetComponent<engine::Image>()->sprite, "cloth/" + std::string(StoryIds::kDefaultCloth));
}

// A player level and whether the outfit that needs level 5 must still be locked there.
struct LevelCase {
  int level;
  bool locked;
};

class LevelOutfitTest : public ClothShopUITest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelOutfitTest, ALevelOutfitOpensAtItsLevel) {
  Begin(GetParam().level);
  ClothShopItem* dress = Row(OpenWardrobe(), "dress");
  // The extra parentheses keep the commas inside the braces from being read as further macro
  // arguments.
  EXPECT_EQ(Shown(dress), (GetParam().locked ? Names{"levelBtn", "lockImage"} : Names{"changeBtn"}));
  EXPECT_EQ(dress->unlockLevelText->text, "level 5");
  // What follows needs the lock and the level button, which an open row does not show.
  if (!GetParam().locked) return;
  // The lock covers the row: a tap on the outfit's picture reaches the cover, not the row.
  Node* hit = Pointer().Raycast(dress->icon->node().WorldRect().Center());
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit == dress->lockImage || hit->IsChildOf(dress->lockImage)) << hit->Path();
  // The button stays reachable although the cover lies over the rest of the row; it only tells the
  // level needed.
  TapNode(dress->levelBtn);
  EXPECT_EQ(Toasts(), Names{"level 5"});
  // Getting the fallback "none" back shows that the tap put nothing on: no outfit was ever saved.
  EXPECT_EQ(DataController::Load(std::string(gc::kCurrentClothKey), std::string("none")), "none");
}

// The levels just below and exactly at the limit, so reaching level 5 is enough. The last argument
// names the cases Level4 and Level5.
INSTANTIATE_TEST_SUITE_P(Levels, LevelOutfitTest, ::testing::Values(LevelCase{4, true}, LevelCase{5, false}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(ClothShopUITest, AVideoOutfitCountsItsVideosAndOpensAtTheThirdWithItsOwnedFlag) {
  Begin();
  ClothShopItem* gown = Row(OpenWardrobe(), "gown");
  EXPECT_EQ(Shown(gown), (Names{"videoBtn", "lockImage"}));
  EXPECT_EQ(gown->unlockVideoText->text, "video 0/3");
  const int clothSounds = EffectCount("cloth");
  // The row and the saved count are checked after every video. After the first it reads "video
  // 1/3", after the second "video 2/3"; the third takes away the counter and the lock.
  for (int watched = 1; watched <= 3; ++watched) {
    TapNode(gown->videoBtn);
    WatchVideo();
    EXPECT_EQ(DataController::Load("gown" + std::string(gc::kClothVideoSuffix), 0), watched) << "saved at once";
    if (watched < 3) {
      EXPECT_EQ(Shown(gown), (Names{"videoBtn", "lockImage"}));
      EXPECT_EQ(gown->unlockVideoText->text, "video " + std::to_string(watched) + "/3");
      // The owned flag is stored under the bare outfit id, apart from the count with its suffix,
      // and must stay unset until the last video.
      EXPECT_FALSE(DataController::GetFlag("gown"));
    }
  }
  EXPECT_EQ(Shown(gown), Names{"changeBtn"});
  EXPECT_TRUE(DataController::GetFlag("gown"));
  EXPECT_EQ(EffectCount("cloth"), clothSounds) << "unlocking makes no sound";
  EXPECT_TRUE(Toasts().empty());
}

TEST_F(ClothShopUITest, AVideoOutfitThatNeedsNoVideoIsThereAtOnce) {
  Begin();
  // Zero videos watched already meets a need of zero, so the row never shows a lock or a counter.
  EXPECT_EQ(Shown(Row(OpenWardrobe(), "free")), Names{"changeBtn"});
}

TEST_F(ClothShopUITest, AnOutfitOfAnUnknownKindShowsNeitherMarkNorButton) {
  Begin();
  EXPECT_TRUE(Shown(Row(OpenWardrobe(), "odd")).empty());
}

TEST_F(ClothShopUITest, PuttingAnOutfitOnSavesItDressesTheGirlAndClosesTheWardrobe) {
  Begin();
  ClothShopUI* wardrobe = OpenWardrobe();
  // The wardrobe is still there, closing, right after the tap but destroyed 0.6 seconds later,
  // which only a handle can show.
  engine::Ref<ClothShopUI> alive(wardrobe);
  const int clothSounds = EffectCount("cloth");
  TapNode(Row(wardrobe, "apron")->changeBtn);
  EXPECT_EQ(DataController::Load(std::string(gc::kCurrentClothKey), std::string("none")), "apron");
  EXPECT_EQ(EffectCount("cloth"), clothSounds + 1);
  EXPECT_EQ(MainNode("girl")->GetComponent<engine::Image>()->sprite, "cloth/apron");
  EXPECT_TRUE(wardrobe->IsClosing());
  Run(0.6f);
  EXPECT_FALSE(alive);

  ClothShopUI* again = OpenWardrobe();
  EXPECT_EQ(Shown(Row(again, "apron")), Names{"currentTxt"});
  // The default outfit gave up its mark when the apron was put on, and can be chosen again.
  EXPECT_EQ(Shown(Row(again, std::string(StoryIds::kDefaultCloth))), Names{"changeBtn"});
}

TEST_F(ClothShopUITest, TheWornOutfitShowsOnlyItsMarkWhateverItsKind) {
  // Saved before the game starts and without a single video watched, so by its kind alone the row
  // would be locked. Being worn comes first and hides the lock and the counter.
  DataController::Save(std::string(gc::kCurrentClothKey), std::string("gown"));
  Begin();
  EXPECT_EQ(Shown(Row(OpenWardrobe(), "gown")), Names{"currentTxt"});
}

TEST_F(ClothShopUITest, TheMainScreensWardrobeButtonOpensIt) {
  Begin();
  // Taps the button on the main screen itself, then looks for the wardrobe among the open windows.
  TapNode(MainNode("clothButton"));
  auto wardrobes = Open<ClothShopUI>();
  ASSERT_EQ(wardrobes.size(), 1u);
  EXPECT_NE(wardrobes[0]->Background(), nullptr);
  EXPECT_EQ(Rows(wardrobes[0]).size(), GameSettings::Active().clothData.size());
  TapNode(wardrobes[0]->node().FindDescendant("closeButton"));
  EXPECT_TRUE(wardrobes[0]->IsClosing());
}

}  // namespace
}  // namespace roomtest
