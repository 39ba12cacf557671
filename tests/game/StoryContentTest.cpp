// The shipped texts, sprites and templates fit what the main screen and the story windows
// rely on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Data/GameSettings.h"
#include "Data/StoryIds.h"
#include "Data/Texts.h"
#include "GameBoot.h"
#include "UI/Popup/GameUI.h"
#include "engine/render/SpriteManifest.h"

namespace {

const std::string kAssets = GAME_SOURCE_DIR "/assets";

class StoryContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameBoot::FreshStart();
    Texts::LoadFolder(kAssets + "/texts");
  }
  void TearDown() override { GameBoot::FreshStart(); }
};

TEST_F(StoryContentTest, TheMinigameChapterNamesAreTheNamesOfTheirChapters) {
  const GameSettings settings = GameSettings::LoadFile(kAssets + "/settings/GameSettings.json");
  const std::pair<const char*, int> chapters[] = {{"plot.name.leaveHome", 3}, {"plot.name.findException", 6},
                                                  {"plot.name.chooseDress", 9}, {"plot.name.treatWound", 13}};
  for (const auto& [role, index] : chapters) {
    ASSERT_TRUE(Texts::Has(role)) << role;
    EXPECT_EQ(Texts::Get(role), settings.plotData[static_cast<size_t>(index)].name) << role;
  }
}

TEST_F(StoryContentTest, EveryTextTheStoryWindowsFormatIsShipped) {
  for (const char* role : {"gameui.money", "gameui.level", "gameui.exp", "gameui.expTap", "dialog.name.girl",
                           "dialog.name.mother", "dialog.name.pancake", "plotReward.amount",
                           "plotReward.chapter"})
    EXPECT_TRUE(Texts::Has(role)) << role;
  EXPECT_NE(Texts::Get("gameui.exp").find("{1}"), std::string::npos) << "experience and the level's need";
  EXPECT_NE(Texts::Get("gameui.expTap").find("{1}"), std::string::npos) << "what a tap gives and costs";
}

void CollectSprites(const nlohmann::json& value, std::set<std::string>& out) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (it.key() == "sprite" && it.value().is_string() && !it.value().get<std::string>().empty())
        out.insert(it.value().get<std::string>());
      CollectSprites(it.value(), out);
    }
  } else if (value.is_array()) {
    for (const auto& item : value) CollectSprites(item, out);
  }
}

TEST_F(StoryContentTest, EverySpriteOfTheTemplatesAndOfTheMainScreensLookIsInTheManifest) {
  engine::SpriteManifest manifest;
  manifest.LoadFolder(kAssets + "/sprites");
  std::set<std::string> used;
  for (const char* folder : {"windows", "widgets", "scenes"}) {
    const std::filesystem::path root = kAssets + "/" + folder;
    if (!std::filesystem::exists(root)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      CollectSprites(nlohmann::json::parse(in), used);
    }
  }
  used.insert(GameUI::UpgradeMarkedSprite);
  used.insert(GameUI::UpgradePlainSprite);
  used.insert(GameUI::ClothSpritePrefix + std::string(StoryIds::kDefaultCloth));
  for (auto id : StoryIds::kDefaultRoomItems) used.insert(GameUI::SceneSpritePrefix + std::string(id));
  ASSERT_GT(used.size(), 40u);
  for (const std::string& name : used) EXPECT_NE(manifest.Find(name), nullptr) << name;
}

// Chapter 16's gate (the third printer owned) is tested only by the stall screen's story
// driver, while its pictures are printed from the main screen too: a player who prints them
// there waits forever unless the chapter's task sends them back to the stall. The tip must name
// the stall button by the label the player sees on it.
TEST_F(StoryContentTest, TheChapterFinishedOnlyOnTheStallScreenSendsThePlayerThereByTheButtonsLabel) {
  const GameSettings settings = GameSettings::LoadFile(kAssets + "/settings/GameSettings.json");
  std::ifstream in(kAssets + "/sprites/story.json");
  const nlohmann::json sprites = nlohmann::json::parse(in);
  const std::string label = sprites.at("story/btn_money").at("card").at("label").get<std::string>();
  ASSERT_FALSE(label.empty());
  const std::string& tip = settings.plotData.at(16).tip;
  EXPECT_NE(tip.find("“" + label + "”"), std::string::npos) << tip << " does not name the " << label << " button";
}

}  // namespace
