// The room, the wardrobe and the experience offers through the real binary, headless: chapter
// 7's gate passed by upgrading each part of the room, a video outfit unlocked and put on, the
// offers bought; and the screenshots of each of their windows and of the dressed-up room.
#include <gtest/gtest.h>

#include "Data/GameSettings.h"
#include "Data/StoryIds.h"
#include "Data/Texts.h"
#include "HeadlessGame.h"
#include "Model/RoomChain.h"

namespace fs = std::filesystem;
namespace gc = GameConstants;
using e2e::GameRun;
using e2e::kScripts;

namespace {

// SaveTexts and SaveBonus change a save that SaveAt has already written, so they run after it and
// before Play. The static helpers read what Play returned: FindNode, SpriteOf and TextOf work on a
// parsed tree, Player on the last state, TreeLine on the raw output.
class RoomScript : public e2e::HeadlessGame {
 protected:
  // Extra saved texts beside the save SaveAt wrote (the room's current items, the outfit worn).
  void SaveTexts(const std::vector<std::pair<std::string, std::string>>& texts) {
    auto store = engine::SaveStore::OpenFile(Path("save.db").string());
    // ASSERT returns from this helper alone: the test body goes on, already marked as failed.
    ASSERT_NE(store, nullptr);
    DataController::SetStore(store.get());
    for (const auto& [key, value] : texts) DataController::Save(key, value);
    // Taken back while the store is still alive: `store` ends with this function, and
    // DataController would be left with a dangling pointer.
    DataController::SetStore(nullptr);
  }
  // The room's tap bonus in the saved player record SaveAt wrote.
  void SaveBonus(float bonus) {
    auto store = engine::SaveStore::OpenFile(Path("save.db").string());
    ASSERT_NE(store, nullptr);
    DataController::SetStore(store.get());
    // Loads the record, changes one field and saves it whole, so the plot, step and money SaveAt
    // wrote stay. Saving a fresh PlayerInfo would lose them.
    PlayerInfo player = DataController::Load(std::string(gc::kPlayerInfoKey), PlayerInfo{});
    player.sceneAddIncome = bonus;
    DataController::Save(std::string(gc::kPlayerInfoKey), player);
    DataController::SetStore(nullptr);
  }
  // The first node of the tree with that name, depth first (null when there is none).
  static nlohmann::json FindNode(const nlohmann::json& node, const std::string& name) {
    // The node must be active as well, and one without that key counts as inactive. An inactive
    // match is passed over, but its children are still searched.
    if (node.is_object() && node.value("name", "") == name && node.value("active", false)) return node;
    if (node.is_object() && node.contains("children"))
      for (const auto& child : node["children"])
        if (nlohmann::json found = FindNode(child, name); !found.is_null()) return found;
    if (node.is_array())
      for (const auto& child : node)
        if (nlohmann::json found = FindNode(child, name); !found.is_null()) return found;
    // Becomes a JSON null, the mark for "not found" that the recursion above and the callers test
    // with is_null().
    return nullptr;
  }
  // Empty for a missing node and for a node without a sprite, so a wrong window fails the
  // comparison instead of throwing.
  static std::string SpriteOf(const nlohmann::json& window, const std::string& name) {
    const nlohmann::json node = FindNode(window, name);
    return node.is_null() ? "" : node.value("sprite", "");
  }
  static std::string TextOf(const nlohmann::json& window, const std::string& name) {
    const nlohmann::json node = FindNode(window, name);
    return node.is_null() ? "" : node.value("text", "");
  }
  static nlohmann::json Player(const GameRun& run) {
    const nlohmann::json state = LastJsonWith(run, std::string(gc::kPlayerInfoKey));
    return state.is_null() ? state : state[std::string(gc::kPlayerInfoKey)];
  }
  // The first tree line, unparsed, or an empty string. Tests search it as text, which ties them to
  // the order in which the game prints the keys.
  static std::string TreeLine(const GameRun& run) {
    for (const std::string& line : run.out)
      if (line.find("\"path\"") != std::string::npos) return line;
    return "";
  }
};

TEST_F(RoomScript, ChapterSevensGateIsPassedByUpgradingEachPartOfTheRoomOnce) {
  // The four second items cost 67万 together; the chapter pays 5万.
  SaveAt(7, 1, 700000);
  const GameRun run = Play(kScripts / "room_chapter7.txt");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const nlohmann::json player = Player(run);
  ASSERT_FALSE(player.is_null()) << "no state line";
  EXPECT_EQ(player["currentPlot"], 8);
  EXPECT_EQ(player["currentPlotStep"], 0);
  // 4 x 0.05 = 0.2, compared with a tolerance because binary fractions cannot hold these values
  // exactly.
  EXPECT_NEAR(player["sceneAddIncome"].get<double>(), 0.2, 1e-6) << "four items of 5 % each";
  // Comes to 80000. The figure is exact, so one more purchase or a tap that earns money in the
  // script would fail it.
  EXPECT_DOUBLE_EQ(player["money"].get<double>(), 700000.0 - 670000.0 + 50000.0);
}

TEST_F(RoomScript, AVideoOutfitIsWatchedOpenAndPutOn) {
  SaveAt(20, 0, 1000);
  const GameRun run = Play(kScripts / "room_wardrobe.txt");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::string tree = TreeLine(run);
  ASSERT_FALSE(tree.empty()) << "no tree line";
  EXPECT_NE(tree.find(R"("name":"girl","active":true)"), std::string::npos);
  // The whole tree is searched for the sprite; the check below, that the wardrobe is gone, rules
  // out a match inside that window.
  EXPECT_NE(tree.find(R"("sprite":"cloth/cloth_04")"), std::string::npos) << "the girl wears the new outfit";
  EXPECT_EQ(tree.find(R"("name":"ClothShopUI")"), std::string::npos) << "the wardrobe closed";
}

TEST_F(RoomScript, TheExperienceOffersAreBoughtByVideoAndForMoney) {
  SaveAt(20, 0, 100000);
  const GameRun run = Play(kScripts / "room_offers.txt");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const nlohmann::json player = Player(run);
  ASSERT_FALSE(player.is_null()) << "no state line";
  EXPECT_EQ(player["autoExpLevel"], 1);
  EXPECT_EQ(player["doubleExpLevel"], 2);
  EXPECT_EQ(player["expLevel"], 11) << "one level for money, ten by video";
  EXPECT_LT(player["money"].get<double>(), 100000.0) << "the money level was paid";
}

TEST_F(RoomScript, TheMoneyOffersOnTheMoneyScreenAreBoughtByVideoAndTheBagPays) {
  SaveAt(20, 0, 1000);
  const GameRun run = Play(kScripts / "room_money_offers.txt");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::vector<nlohmann::json> players;
  // Keeps the records in the order printed: players[0] is from before the bag pays, players[1]
  // from after.
  for (const std::string& line : run.out)
    if (line.find(std::string(gc::kPlayerInfoKey)) != std::string::npos)
      players.push_back(nlohmann::json::parse(line)[std::string(gc::kPlayerInfoKey)]);
  ASSERT_EQ(players.size(), 2u);
  EXPECT_EQ(players[0]["autoMoneyLevel"], 1);
  EXPECT_EQ(players[0]["doubleMoneyLevel"], 2);
  // Five hundred taps' worth, beside the few automatic taps of those seconds.
  EXPECT_GT(players[1]["money"].get<double>() - players[0]["money"].get<double>(), 1000.0);
  const std::string tree = TreeLine(run);
  EXPECT_EQ(tree.find(R"("name":"DropMoneyUI")"), std::string::npos) << "the drop closed with its reward window";
  EXPECT_NE(tree.find(R"("name":"MakeMoneyUI")"), std::string::npos);
}

// Screenshots to look at: each window of the room, the wardrobe and the offers, and the main
// screen with an upgraded room and a new outfit.
TEST_F(RoomScript, ScreenshotsOfTheRoomTheWardrobeTheOffersAndTheDressedUpRoom) {
  SaveAt(20, 0, 2e7, {"scene_window_03", "scene_bed_04", "scene_cupboard_06", "scene_floor_02"});
  // The same four ids go in twice: in SaveAt's list above, and here under each part's own key as
  // the item it stands at. SaveAt comes first, since these are added to its save.
  SaveTexts({{RoomChain::SaveKey(SceneType::Window), "scene_window_03"},
             {RoomChain::SaveKey(SceneType::Bed), "scene_bed_04"},
             {RoomChain::SaveKey(SceneType::Cupboard), "scene_cupboard_06"},
             {RoomChain::SaveKey(SceneType::Floor), "scene_floor_02"},
             {std::string(gc::kCurrentClothKey), "cloth_06"}});
  // Each window is closed before the next button is tapped. The drop is tapped only after a
  // further wait of 62 on the money screen.
  const fs::path script = Script("shots.txt", R"(wait 1
shot {dir}/room_main.png
tap PopupRoot/GameUI/rectParent/upgradeObj/bed
wait 1
shot {dir}/room_upgrade.png
tap PopupRoot/SceneUpgradeUI/panel/closeButton
wait 1
tap PopupRoot/GameUI/rectParent/upgradeObj/cupboard
wait 1
shot {dir}/room_upgrade_max.png
tap PopupRoot/SceneUpgradeUI/panel/closeButton
wait 1
tap PopupRoot/GameUI/bottomObj/buttons/clothButton
wait 1
shot {dir}/wardrobe.png
tap PopupRoot/ClothShopUI/panel/closeButton
wait 1
tap PopupRoot/GameUI/sideLeft/autoClickButton
wait 1
shot {dir}/offer_auto.png
tap PopupRoot/AutoClickUI/panel/closeButton
wait 1
tap PopupRoot/GameUI/sideLeft/doubleClickButton
wait 1
shot {dir}/offer_double.png
tap PopupRoot/DoubleClickUI/panel/closeButton
wait 1
tap PopupRoot/GameUI/sideLeft/expUpgradeButton
wait 1
shot {dir}/offer_exp.png
tap PopupRoot/ExpUpgradeUI/panel/closeButton
wait 1
tap PopupRoot/GameUI/bottomObj/buttons/makeMoneyButton
wait 1
tap **/autoMoneyButton
wait 1
shot {dir}/offer_auto_money.png
tap PopupRoot/AutoMoneyClickUI/panel/closeButton
wait 1
tap **/doubleMoneyButton
wait 1
shot {dir}/offer_double_money.png
tap PopupRoot/DoubleMoneyClickUI/panel/closeButton
wait 62
tap **/dropMoneyObj
wait 1
shot {dir}/offer_drop.png
quit
)");
  const GameRun run = Play(script);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<std::string> shots = {"room_main.png",        "room_upgrade.png",        "room_upgrade_max.png",
                                          "wardrobe.png",         "offer_auto.png",          "offer_double.png",
                                          "offer_exp.png",        "offer_auto_money.png",    "offer_double_money.png",
                                          "offer_drop.png"};
  // file_size throws for a missing file. The floor of 10000 bytes also catches a blank picture,
  // since a PNG of one colour packs down very small.
  for (const std::string& name : shots) EXPECT_GT(fs::file_size(Path(name)), 10000u) << name;
  if (const char* keep = std::getenv("STORY_SHOTS")) {
    fs::create_directories(keep);
    for (const std::string& name : shots)
      fs::copy_file(Path(name), fs::path(keep) / name, fs::copy_options::overwrite_existing);
  }
}

// Every item of every part stands in the room and is offered by its part's window: the window
// shows the item's own icon and the room's whole tap bonus before and after the purchase.
// The screenshots (room_items_N.png, room_items_N_PART.png) are for looking at each picture.
TEST_F(RoomScript, EachRoomItemStandsInTheRoomAndItsWindowShowsTheRoomsBonusBeforeAndAfter) {
  const GameSettings settings = GameSettings::LoadFile(std::string(GAME_SOURCE_DIR) + "/" + std::string(gc::kGameSettingsPath));
  // This order fixes the order of the taps, and with it the index p shared by parts, next and
  // windows below.
  const std::pair<SceneType, const char*> parts[] = {
      {SceneType::Window, "window"}, {SceneType::Bed, "bed"}, {SceneType::Cupboard, "cupboard"}, {SceneType::Floor, "floor"}};
  std::vector<std::string> shots;
  // Runs index 0 to 4. Each round also needs the item after the current one, so the last round
  // reads chain[5] and a chain must hold six rows.
  for (size_t index = 0; index + 1 < 6; ++index) {
    // Each part stands at its chain's item `index`; the room's bonus is what those items added.
    std::vector<std::pair<std::string, std::string>> current;
    float bonus = 0;
    std::vector<const SceneData*> next;
    for (const auto& [part, button] : parts) {
      std::vector<const SceneData*> chain;
      for (const SceneData& row : settings.sceneData)
        if (row.type == part) chain.push_back(&row);
      ASSERT_GT(chain.size(), index + 1) << button;
      // Starts at 1, since the item a part begins with is not counted. At index 2, items 1 and 2
      // of all four chains are added, eight in total: `bonus` starts again each round but not for
      // each part.
      for (size_t i = 1; i <= index; ++i) bonus += chain[i]->addIncome;
      // In the first round no item is saved for a part, so the game has to show the one it starts
      // with by itself.
      if (index > 0) current.emplace_back(RoomChain::SaveKey(part), chain[index]->id);
      next.push_back(chain[index + 1]);
    }
    // The last round's game used this save. The -wal and -shm files must go with it, since SQLite
    // could take a left-over log for part of the new database. fs::remove does not fail on a file
    // that is not there.
    for (const char* file : {"save.db", "save.db-wal", "save.db-shm"}) fs::remove(Path(file));
    SaveAt(20, 0, 1e9);
    SaveBonus(bonus);
    SaveTexts(current);
    std::string text = "wait 1\nshot {dir}/room_items_" + std::to_string(index + 1) + ".png\n";
    shots.push_back("room_items_" + std::to_string(index + 1) + ".png");
    for (const auto& [part, button] : parts) {
      const std::string shot = "room_items_" + std::to_string(index + 1) + "_" + button + ".png";
      // The tree is printed while the window is open, and nothing is bought before it closes, so
      // all four windows are opened on the same bonus.
      text += std::string("tap PopupRoot/GameUI/rectParent/upgradeObj/") + button + "\nwait 1\nshot {dir}/" + shot +
              "\ntree\ntap PopupRoot/SceneUpgradeUI/panel/closeButton\nwait 1\n";
      shots.push_back(shot);
    }
    const GameRun run = Play(Script("items.txt", text + "quit\n"));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::vector<nlohmann::json> windows;
    // A tree without the window adds a null, which keeps the later ones in step with `parts`; the
    // assert in the loop below then names the part.
    for (const std::string& line : run.out)
      if (line.find("\"path\"") != std::string::npos) windows.push_back(FindNode(nlohmann::json::parse(line), "SceneUpgradeUI"));
    ASSERT_EQ(windows.size(), 4u);
    for (size_t p = 0; p < 4; ++p) {
      const nlohmann::json& window = windows[p];
      ASSERT_FALSE(window.is_null()) << parts[p].second;
      EXPECT_EQ(SpriteOf(window, "icon"), "scene/" + next[p]->id + "_icon");
      // The bonus is a fraction and the window shows percent: a bonus of 0.2 gives 20 before
      // formatting, and a next item of 0.05 makes it 25.
      const std::string before = Texts::Decimal(bonus * 100.0f), after = Texts::Decimal((bonus + next[p]->addIncome) * 100.0f);
      EXPECT_EQ(TextOf(window, "incomeText"), "房间点击收益 +" + before + "% → +" + after + "%")
          << parts[p].second << " offering " << next[p]->id;
    }
  }
  for (const std::string& name : shots) EXPECT_GT(fs::file_size(Path(name)), 10000u) << name;
  if (const char* keep = std::getenv("STORY_SHOTS")) {
    fs::create_directories(keep);
    // The prefix is 11 characters long, so the search starts at the round number: room_items_3.png
    // has no further underscore and is copied, room_items_3_bed.png has one and is left out.
    for (const std::string& name : shots)
      if (name.find('_', std::string("room_items_").size()) == std::string::npos)  // the rooms only
        fs::copy_file(Path(name), fs::path(keep) / name, fs::copy_options::overwrite_existing);
  }
}

}  // namespace
