// The configuration, texts and sprites that ship with the game satisfy everything the code
// relies on.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Data/GameSettings.h"
#include "Data/GameSettingsValidation.h"
#include "Data/StoryIds.h"
#include "UI/Popup/GameUI.h"
#include "engine/render/SpriteManifest.h"

namespace {

const std::string kAssets = GAME_SOURCE_DIR "/assets";

std::vector<std::string> StoryItemIds() {
  std::vector<std::string> ids;
  for (auto id : {StoryIds::kTutorialStaff, StoryIds::kChapter5Car, StoryIds::kChapter11Car,
                  StoryIds::kChapter8House, StoryIds::kChapter12House, StoryIds::kChapter14Staff,
                  StoryIds::kChapter15Car, StoryIds::kChapter16Printer, StoryIds::kChapter19House,
                  StoryIds::kDefaultCloth})
    ids.emplace_back(id);
  for (const auto& set : {StoryIds::kGateChapter7, StoryIds::kGateChapter10, StoryIds::kGateChapter17,
                          StoryIds::kDefaultRoomItems})
    for (auto id : set) ids.emplace_back(id);
  return ids;
}

TEST(ShippedContent, ConfigurationLoadsAndMeetsEveryConstraint) {
  GameSettings settings = GameSettings::LoadFile(kAssets + "/settings/GameSettings.json");
  std::vector<std::string> problems = ValidateGameSettings(settings, StoryItemIds());
  for (const auto& p : problems) ADD_FAILURE() << p;
  EXPECT_EQ(settings.plotData.size(), 21u);
}

TEST(ShippedContent, StoryDialogCountsCoverTheSteps) {
  GameSettings settings = GameSettings::LoadFile(kAssets + "/settings/GameSettings.json");
  const std::vector<std::pair<int, size_t>> atLeast = {{2, 5}, {3, 4}, {5, 2}};
  for (auto [chapter, count] : atLeast) EXPECT_GE(settings.plotData[chapter].dialogs.size(), count) << chapter;
  for (size_t i = 0; i < settings.plotData.size(); ++i) EXPECT_GE(settings.plotData[i].dialogs.size(), 1u) << i;
}

TEST(ShippedContent, GateItemsArePartsOfTheRoomAndNotDefaults) {
  GameSettings settings = GameSettings::LoadFile(kAssets + "/settings/GameSettings.json");
  const SceneType parts[4] = {SceneType::Window, SceneType::Bed, SceneType::Cupboard, SceneType::Floor};
  for (const auto& set : {StoryIds::kGateChapter7, StoryIds::kGateChapter10, StoryIds::kGateChapter17}) {
    for (int part = 0; part < 4; ++part) {
      std::vector<std::string> itemsOfPart;
      for (const auto& row : settings.sceneData)
        if (row.type == parts[part]) itemsOfPart.push_back(row.id);
      ASSERT_FALSE(itemsOfPart.empty());
      EXPECT_EQ(itemsOfPart.front(), std::string(StoryIds::kDefaultRoomItems[part]));
      auto it = std::find(itemsOfPart.begin(), itemsOfPart.end(), std::string(set[part]));
      ASSERT_NE(it, itemsOfPart.end()) << set[part];
      EXPECT_NE(it, itemsOfPart.begin()) << set[part] << " must be a later item than the free default";
    }
  }
}

// Why a window sets the owned flag under this id, or "" when no window ever does: a car, house,
// staff member or printer once it is bought, hired or granted; a room item once it is bought,
// which the free first item of its part never is; an outfit only when videos unlock it.
std::string WhoSetsTheFlag(const GameSettings& settings, const std::string& id) {
  for (const auto& row : settings.carData)
    if (row.id == id) return "car shop";
  for (const auto& row : settings.houseData)
    if (row.id == id) return "house shop";
  for (const auto& row : settings.secData)
    if (row.id == id) return "staff shop";
  for (const auto& row : settings.printData)
    if (row.printerID == id) return "printer";
  for (const auto& row : settings.clothData)
    if (row.id == id) return row.clothType == UnlockType::Video ? "wardrobe video" : "";
  for (const auto& row : settings.sceneData) {
    if (row.id != id) continue;
    for (const auto& first : settings.sceneData)
      if (first.type == row.type) return first.id == id ? "" : "room upgrade";
  }
  return "";
}

TEST(ShippedContent, EveryStoryGateWaitsForAnItemThatSomeWindowFlagsAsOwned) {
  GameSettings settings = GameSettings::LoadFile(kAssets + "/settings/GameSettings.json");
  std::vector<std::pair<int, std::string_view>> gates = {
      {2, StoryIds::kTutorialStaff},    {5, StoryIds::kChapter5Car},       {8, StoryIds::kChapter8House},
      {11, StoryIds::kChapter11Car},    {12, StoryIds::kChapter12House},   {14, StoryIds::kChapter14Staff},
      {15, StoryIds::kChapter15Car},    {16, StoryIds::kChapter16Printer}, {19, StoryIds::kChapter19House}};
  for (auto id : StoryIds::kGateChapter7) gates.emplace_back(7, id);
  for (auto id : StoryIds::kGateChapter10) gates.emplace_back(10, id);
  for (auto id : StoryIds::kGateChapter17) gates.emplace_back(17, id);
  for (const auto& [chapter, id] : gates)
    EXPECT_NE(WhoSetsTheFlag(settings, std::string(id)), "") << "chapter " << chapter << " waits for " << id
                                                             << ", whose owned flag nothing sets";
}

TEST(ShippedContent, OnlyBoughtRoomItemsAndVideoOutfitsCountAsFlaggable) {
  // The rule above on a configuration of its own, so a wrong rule cannot pass the shipped one.
  GameSettings settings;
  settings.sceneData = {{"w1", "W1", 0, SceneType::Window, 0}, {"w2", "W2", 10, SceneType::Window, 0.1f},
                        {"b1", "B1", 0, SceneType::Bed, 0}};
  settings.clothData = {{"c1", "C1", UnlockType::Unlock, 0}, {"c2", "C2", UnlockType::Level, 3},
                        {"c3", "C3", UnlockType::Video, 2}};
  settings.carData = {{"car", "Car", 5, 1, 0.1f}};
  EXPECT_EQ(WhoSetsTheFlag(settings, "w1"), "");
  EXPECT_EQ(WhoSetsTheFlag(settings, "b1"), "");
  EXPECT_EQ(WhoSetsTheFlag(settings, "w2"), "room upgrade");
  EXPECT_EQ(WhoSetsTheFlag(settings, "c1"), "");
  EXPECT_EQ(WhoSetsTheFlag(settings, "c2"), "");
  EXPECT_EQ(WhoSetsTheFlag(settings, "c3"), "wardrobe video");
  EXPECT_EQ(WhoSetsTheFlag(settings, "car"), "car shop");
  EXPECT_EQ(WhoSetsTheFlag(settings, "nothing"), "");
}

TEST(ShippedContent, EveryItemHasASprite) {
  GameSettings settings = GameSettings::LoadFile(kAssets + "/settings/GameSettings.json");
  std::ifstream in(kAssets + "/sprites/content.json");
  ASSERT_TRUE(in);
  nlohmann::json sprites = nlohmann::json::parse(in);
  auto expect = [&](const std::string& name) { EXPECT_TRUE(sprites.contains(name)) << name; };
  for (const auto& row : settings.carData) expect("car/" + row.id);
  for (const auto& row : settings.houseData) expect("house/" + row.id);
  for (const auto& row : settings.secData) expect("sec/" + row.id);
  // Outfits and room items: the picture on the girl or in the room, and the shops' icon.
  for (const auto& row : settings.clothData) {
    expect(GameUI::ClothSpritePrefix + row.id);
    expect(GameUI::ClothSpritePrefix + row.id + GameUI::IconSuffix);
  }
  for (const auto& row : settings.sceneData) {
    expect(GameUI::SceneSpritePrefix + row.id);
    expect(GameUI::SceneSpritePrefix + row.id + GameUI::IconSuffix);
  }
  for (const auto& row : settings.printData) expect("printer/" + row.printerID);
}

TEST(ShippedContent, TheWardrobesNameIsNeverTheRoomsCupboards) {
  // 衣柜 is the wardrobe of outfits; the room's cupboard is 柜子, in its items and in the story.
  GameSettings settings = GameSettings::LoadFile(kAssets + "/settings/GameSettings.json");
  const std::string wardrobe = "衣柜";
  for (const auto& row : settings.sceneData) EXPECT_EQ(row.name.find(wardrobe), std::string::npos) << row.id;
  bool cupboardNamed = false;
  for (const auto& chapter : settings.plotData) {
    EXPECT_EQ(chapter.tip.find(wardrobe), std::string::npos) << chapter.id;
    cupboardNamed |= chapter.tip.find("柜子") != std::string::npos;
    for (const auto& dialog : chapter.dialogs)
      for (const std::string& line : dialog.dialog) EXPECT_EQ(line.find(wardrobe), std::string::npos) << chapter.id << ": " << line;
  }
  EXPECT_TRUE(cupboardNamed) << "the room missions name the cupboard";
}

TEST(ShippedContent, EachRoomPurchaseVisiblyChangesThePartsPicture) {
  GameSettings settings = GameSettings::LoadFile(kAssets + "/settings/GameSettings.json");
  std::ifstream in(kAssets + "/sprites/content.json");
  ASSERT_TRUE(in);
  nlohmann::json sprites = nlohmann::json::parse(in);
  for (SceneType part : {SceneType::Window, SceneType::Bed, SceneType::Cupboard, SceneType::Floor}) {
    std::set<std::string> pictures;
    for (const auto& row : settings.sceneData) {
      if (row.type != part) continue;
      const auto& entry = sprites[GameUI::SceneSpritePrefix + row.id];
      // In the room without a card's frame: a composed picture, or the emoji alone.
      const bool frameless = entry.contains("picture") || entry["card"].value("shape", "") == "none";
      EXPECT_TRUE(frameless) << row.id << " stands in the room without a card's frame";
      EXPECT_TRUE(pictures.insert(entry.dump()).second) << row.id << " looks like an earlier item of its part";
    }
  }
}

// The room-upgrade window's icon of a composed room item is the item's own picture on the icon's
// card: no single emoji stands for a sliding-door cupboard or a concrete floor.
TEST(ShippedContent, AComposedRoomItemsIconIsItsOwnPicture) {
  GameSettings settings = GameSettings::LoadFile(kAssets + "/settings/GameSettings.json");
  std::ifstream in(kAssets + "/sprites/content.json");
  ASSERT_TRUE(in);
  nlohmann::json sprites = nlohmann::json::parse(in);
  int composed = 0;
  for (const auto& row : settings.sceneData) {
    const auto& room = sprites[GameUI::SceneSpritePrefix + row.id];
    if (!room.contains("picture")) continue;
    ++composed;
    const auto& icon = sprites[GameUI::SceneSpritePrefix + row.id + GameUI::IconSuffix];
    ASSERT_TRUE(icon.contains("picture")) << row.id;
    const auto& roomLayers = room["picture"]["layers"];
    const auto& iconLayers = icon["picture"]["layers"];
    ASSERT_EQ(iconLayers.size(), roomLayers.size() + 1) << row.id << ": the card, then the item";
    for (size_t i = 0; i < roomLayers.size(); ++i) EXPECT_EQ(iconLayers[i + 1], roomLayers[i]) << row.id << " layer " << i;
  }
  EXPECT_GE(composed, 12);
}

// The printer screen shows a filling piggy bank as 100 a printed cell and pays a full one a flat
// 100000, or 500000 after a video: the shipped piggy bank holds those amounts.
TEST(ShippedContent, ThePiggyBankPaysItsFlatAmountsWhenAThousandCellsFillIt) {
  GameSettings settings = GameSettings::LoadFile(kAssets + "/settings/GameSettings.json");
  EXPECT_EQ(settings.pigData.pigFullClick, 1000);
  EXPECT_DOUBLE_EQ(settings.pigData.pigReward, 100000.0);
  EXPECT_DOUBLE_EQ(settings.pigData.pigVideoReward, 500000.0);
}

// Every picture a printer prints is a composed scene of its own: printerPic/<printerID>_<n> for
// n = 1 .. printPicCount, and no two printers or pictures share one.
TEST(ShippedContent, EveryPrinterPictureIsADistinctComposedScene) {
  GameSettings settings = GameSettings::LoadFile(kAssets + "/settings/GameSettings.json");
  engine::SpriteManifest manifest;
  ASSERT_TRUE(manifest.LoadFolder(kAssets + "/sprites"));
  std::set<std::string> scenes;
  size_t pictures = 0;
  for (const auto& row : settings.printData) {
    for (int n = 1; n <= row.printPicCount; ++n) {
      const std::string name = "printerPic/" + row.printerID + "_" + std::to_string(n);
      const engine::SpriteEntry* entry = manifest.Find(name);
      ASSERT_NE(entry, nullptr) << name;
      EXPECT_EQ(entry->kind, engine::SpriteKind::Picture) << name;
      EXPECT_GE(entry->layers.size(), 3u) << name;
      std::string scene;
      for (const auto& layer : entry->layers)
        scene += layer.emoji + "|" + std::to_string(layer.rect.x) + "," + std::to_string(layer.rect.y) + ";";
      scenes.insert(scene);
      ++pictures;
    }
  }
  EXPECT_EQ(scenes.size(), pictures) << "two pictures are the same scene";
}

}  // namespace
