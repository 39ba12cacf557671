// The shipped content of the leave-home and find-the-anomaly games: every text they show, every
// icon they load by a formed name, and the pieces their windows must hold.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Data/Texts.h"
#include "GameBoot.h"
#include "UI/Popup/FindExceptionUI.h"
#include "engine/render/SpriteManifest.h"

namespace {

const std::string kAssets = GAME_SOURCE_DIR "/assets";

nlohmann::json Template(const std::string& path) {
  std::ifstream in(kAssets + "/" + path + ".json");
  return nlohmann::json::parse(in);
}

// Every component of the given type in the template's tree, depth first.
void Components(const nlohmann::json& node, const std::string& type, std::vector<nlohmann::json>& out) {
  if (node.contains("components"))
    for (const auto& component : node["components"])
      if (component.value("type", "") == type) out.push_back(component);
  if (node.contains("children"))
    for (const auto& child : node["children"]) Components(child, type, out);
}

class StoryMinigameContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameBoot::FreshStart();
    Texts::LoadFolder(kAssets + "/texts");
  }
  void TearDown() override { GameBoot::FreshStart(); }
};

TEST_F(StoryMinigameContentTest, EveryTextTheTwoGamesShowIsShippedWithItsPlaceholders) {
  const std::map<std::string, std::vector<std::string>> roles = {
      {"leavehome.tip.place", {}},      {"leavehome.tip.return", {}},     {"leavehome.counter", {"{0}", "{1}"}},
      {"leavehome.comment.1", {}},      {"leavehome.comment.2", {}},      {"leavehome.comment.3", {}},
      {"findexception.countdown", {"{0}"}}, {"findexception.tip", {"{0}"}}, {"findexception.reward", {"{0}"}}};
  for (const auto& [role, placeholders] : roles) {
    ASSERT_TRUE(Texts::Has(role)) << role;
    EXPECT_FALSE(Texts::Get(role).empty()) << role;
    for (const std::string& placeholder : placeholders)
      EXPECT_NE(Texts::Get(role).find(placeholder), std::string::npos) << role << " " << placeholder;
  }
}

TEST_F(StoryMinigameContentTest, EachAnomalyHasANameAnIconAndExactlyOneSpotInThePicture) {
  engine::SpriteManifest manifest;
  ASSERT_TRUE(manifest.LoadFolder(kAssets + "/sprites"));
  std::vector<nlohmann::json> spots;
  const nlohmann::json window = Template("windows/FindExceptionUI");
  Components(window, "FindExceptionImage", spots);
  std::map<int, int> spotsByNumber;
  int covers = 0;
  for (const auto& spot : spots) {
    if (spot.value("isClickHide", false)) {
      ++covers;
      EXPECT_FALSE(spot.value("hideForShow", "").empty()) << "a cover reveals something";
    } else {
      ++spotsByNumber[spot.value("index", 0)];
    }
  }
  ASSERT_EQ(spotsByNumber.size(), static_cast<size_t>(FindExceptionUI::AnomalyCount));
  for (int n = 1; n <= FindExceptionUI::AnomalyCount; ++n) {
    EXPECT_EQ(spotsByNumber[n], 1) << "anomaly " << n;
    const std::string role = "findexception.anomaly." + std::to_string(n);
    ASSERT_TRUE(Texts::Has(role)) << role;
    EXPECT_NE(manifest.Find(FindExceptionUI::IconPrefix + std::to_string(n)), nullptr) << "icon of anomaly " << n;
  }
  EXPECT_GE(covers, 1);

  std::vector<nlohmann::json> game;
  Components(window, "FindExceptionUI", game);
  ASSERT_EQ(game.size(), 1u);
  EXPECT_EQ(game[0]["items"].size(), static_cast<size_t>(FindExceptionUI::AnomalyCount)) << "one slot per anomaly";
}

TEST_F(StoryMinigameContentTest, TheLeaveHomeRoomHasTwoFigurePiecesAndFiveThingsEachWithOnePlace) {
  const nlohmann::json window = Template("windows/LeaveHomeUI");
  std::vector<nlohmann::json> pieces, things;
  Components(window, "LeaveHomeIcon", pieces);
  Components(window, "ReturnItem", things);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_NE(pieces[0].value("index", -1), pieces[1].value("index", -1)) << "the girl's piece and the mother's";
  ASSERT_EQ(things.size(), 5u);
  std::map<int, int> byIndex;
  for (const auto& thing : things) {
    EXPECT_EQ(thing["targets"].size(), 1u);
    ++byIndex[thing.value("index", -1)];
  }
  for (int commented = 1; commented <= 3; ++commented) EXPECT_EQ(byIndex[commented], 1) << "thing " << commented;
  EXPECT_EQ(byIndex[0], 2) << "two are counted at once";
}

}  // namespace
