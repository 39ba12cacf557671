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

TEST(ShippedContent, EveryItemHasASprite) {
  GameSettings settings = GameSettings::LoadFile(kAssets + "/settings/GameSettings.json");
  std::ifstream in(kAssets + "/sprites/content.json");
  ASSERT_TRUE(in);
  nlohmann::json sprites = nlohmann::json::parse(in);
  auto expect = [&](const std::string& name) { EXPECT_TRUE(sprites.contains(name)) << name; };
  for (const auto& row : settings.carData) expect("car/" + row.id);
  for (const auto& row : settings.houseData) expect("house/" + row.id);
  for (const auto& row : settings.secData) expect("sec/" + row.id);
  for (const auto& row : settings.clothData) expect("cloth/" + row.id);
  for (const auto& row : settings.sceneData) expect("scene/" + row.id);
  for (const auto& row : settings.printData) expect("printer/" + row.printerID);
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
