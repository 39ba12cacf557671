// The shipped texts, configuration and templates fit what the money screen and the staff shop
// rely on.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "Data/GameSettings.h"
#include "Data/StoryIds.h"
#include "Data/Texts.h"
#include "GameBoot.h"
#include "UI/Popup/MakeMoneyUI.h"

namespace {

// Loads the shipped texts, settings and money window template from the source tree and checks that
// they contain the names and ids the game looks up. No scene is started and no window opened.
// Texts go into a shared store, so the fixture resets the game's state before and after each test,
// while settings and the window's JSON are read into locals by the tests that need them.
const std::string kAssets = GAME_SOURCE_DIR "/assets";

class MoneyContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameBoot::FreshStart();
    Texts::LoadFolder(kAssets + "/texts");
  }
  void TearDown() override { GameBoot::FreshStart(); }
};

TEST_F(MoneyContentTest, EveryTextTheMoneyScreenAndTheStaffShopShowIsShipped) {
  for (const char* role : {"common.levelLabel", "shop.notEnoughMoney", "shop.lockLevel", "common.moneyRewardPrefix", "money.title.1",
                           "money.title.2", "money.title.3", "money.title.4", "money.title.5", "money.title.6",
                           "money.upgradeLevels", "money.baseTapMoney", "money.totalBonus", "money.floatingNumber",
                           "money.potReward", "money.skillTitle", "money.skillDescription", "staff.levelPrefix",
                           "staff.allStars", "staff.bonusFormat", "staff.percentSuffix"})
    EXPECT_TRUE(Texts::Has(role)) << role;
  // Has would still accept a text that had lost its second placeholder.
  EXPECT_NE(Texts::Get("money.upgradeLevels").find("{1}"), std::string::npos) << "the level and the next";
  std::set<std::string> titles;
  for (int i = 1; i <= 6; ++i) titles.insert(Texts::Get("money.title." + std::to_string(i)));
  EXPECT_EQ(titles.size(), 6u) << "six different titles";
}

TEST_F(MoneyContentTest, EveryStaffMemberSaysALineOfItsOwnWhenHired) {
  const GameSettings settings = GameSettings::LoadFile(kAssets + "/settings/GameSettings.json");
  // The key is built from the id, so sec_03 needs "staff.line.sec_03". A staff member added to the
  // settings needs a text along with it.
  for (const SecData& staff : settings.secData) EXPECT_TRUE(Texts::Has("staff.line." + staff.id)) << staff.id;
}

// Money is 金币 everywhere: no amount in the story is counted in 元 or 块.
TEST_F(MoneyContentTest, TheStoryCountsMoneyInTheGamesOneWord) {
  const GameSettings settings = GameSettings::LoadFile(kAssets + "/settings/GameSettings.json");
  // A match needs something from the bracket before 元 or 块, with nothing but spaces between, as in
  // "3000块". The unit characters also occur in ordinary words, so they don't count by themselves.
  const std::regex otherWord("[0-9零一二两三四五六七八九十百千万几]+ *(元|块)");
  // The story checks below all expect no match, and a pattern that never matched would pass them.
  // These samples first prove that it finds amounts in digits and in Chinese numerals.
  for (const char* counted : {"攒够3000块", "一万块，攒够啦", "只剩一千块", "攒够10000元交房租"})
    ASSERT_TRUE(std::regex_search(std::string(counted), otherWord)) << counted;
  EXPECT_FALSE(std::regex_search(std::string("元气运动装"), otherWord));
  for (const PlotData& chapter : settings.plotData) {
    EXPECT_FALSE(std::regex_search(chapter.tip, otherWord)) << chapter.id << ": " << chapter.tip;
    for (const PlotDialogData& dialog : chapter.dialogs)
      for (const std::string& line : dialog.dialog) EXPECT_FALSE(std::regex_search(line, otherWord)) << chapter.id << ": " << line;
  }
}

TEST_F(MoneyContentTest, TheScreenListsEveryButtonTheStoryLooksUp) {
  std::ifstream in(kAssets + "/windows/MakeMoneyUI.json");
  // If the file can't be opened, parse throws on the empty input and the test fails here.
  const nlohmann::json window = nlohmann::json::parse(in);
  std::set<std::string> listed;
  for (const auto& component : window["components"])
    if (component["type"] == "MakeMoneyUI")
      for (const auto& name : component["btns"]) listed.insert(name.get<std::string>());
  for (const char* name : {MakeMoneyUI::LevelUpgradeButtonName, MakeMoneyUI::RecruitShopButtonName,
                           MakeMoneyUI::CarShopButtonName, MakeMoneyUI::HouseShopButtonName,
                           MakeMoneyUI::ChallengeListButtonName, MakeMoneyUI::BackButtonName})
    EXPECT_TRUE(listed.count(name)) << name;
}

TEST_F(MoneyContentTest, TheTutorialStaffMemberIsHiredForMoneyFromTheFirstLevel) {
  const GameSettings settings = GameSettings::LoadFile(kAssets + "/settings/GameSettings.json");
  // Points into settings.secData, so settings has to stay alive and the loop has to go by
  // reference.
  const SecData* tutorial = nullptr;
  for (const SecData& staff : settings.secData)
    if (staff.id == StoryIds::kTutorialStaff) tutorial = &staff;
  ASSERT_NE(tutorial, nullptr);
  EXPECT_NE(tutorial->secType, UnlockType::Video);
  EXPECT_LE(tutorial->unlocklevel, 2) << "hired at chapter 2 step 4, after one level bought";
}

}  // namespace
