// The shipped content of the leave-home and find-the-anomaly games and of the riddle: every text
// they show, every icon they load by a formed name, the pieces their windows must hold, the
// anomalies' tap spots on their drawing and the riddle's note against its code.
#include <gtest/gtest.h>

#include <cmath>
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

struct PlacedNode {
  float x = 0, y = 0, width = 0, height = 0;  // centre and size in the picture's space
  bool found = false;
};

// The node of that name with its centre in the space of the template's root (each rect's pos
// is its centre's offset from its parent's centre).
PlacedNode Place(const nlohmann::json& node, const std::string& name, float x = 0, float y = 0) {
  const nlohmann::json rect = node.value("rect", nlohmann::json::object());
  const nlohmann::json pos = rect.value("pos", nlohmann::json::array({0, 0}));
  x += pos[0].get<float>();
  y += pos[1].get<float>();
  if (node.value("name", "") == name) {
    const nlohmann::json size = rect.value("size", nlohmann::json::array({0, 0}));
    return {x, y, size[0].get<float>(), size[1].get<float>(), true};
  }
  for (const auto& child : node.value("children", nlohmann::json::array()))
    if (PlacedNode found = Place(child, name, x, y); found.found) return found;
  return {};
}

bool Inside(float x, float y, const PlacedNode& box) {
  return std::abs(x - box.x) <= box.width / 2 && std::abs(y - box.y) <= box.height / 2;
}

// A tap spot is found by a tap on the odd detail its name promises: every drawn part of the
// detail has its centre inside the spot, and the spot's centre lies on the detail.
TEST_F(StoryMinigameContentTest, EveryAnomalysTapSpotLiesOnTheOddDetailItNames) {
  const std::pair<int, std::vector<const char*>> details[] = {
      {1, {"fish"}},        {2, {"secondSun"}},  {3, {"sign"}},      {4, {"watermelon"}},
      {5, {"bananaLamp"}},  {6, {"whale"}},      {7, {"roofCar"}},   {8, {"lightBox"}},
      {9, {"penguin"}},     {10, {"snowman"}},   {11, {"clockPizza"}}, {12, {"dog", "bike"}}};
  const nlohmann::json window = Template("windows/FindExceptionUI");
  ASSERT_EQ(std::size(details), static_cast<size_t>(FindExceptionUI::AnomalyCount));
  for (const auto& [number, parts] : details) {
    const PlacedNode spot = Place(window, "spot" + std::to_string(number));
    ASSERT_TRUE(spot.found) << "spot " << number;
    bool centreOnDetail = false;
    for (const char* part : parts) {
      const PlacedNode drawn = Place(window, part);
      ASSERT_TRUE(drawn.found) << part;
      EXPECT_TRUE(Inside(drawn.x, drawn.y, spot)) << Texts::Get("findexception.anomaly." + std::to_string(number))
                                                  << ": " << part << " lies outside its spot";
      centreOnDetail = centreOnDetail || Inside(spot.x, spot.y, drawn);
    }
    EXPECT_TRUE(centreOnDetail) << "spot " << number << " is centred off its detail";
  }
}

// Every text label of the template's tree under the node path (names joined by '/').
std::string LabelAt(const nlohmann::json& node, const std::string& path) {
  const size_t slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (const auto& child : node.value("children", nlohmann::json::array())) {
    if (child.value("name", "") != head) continue;
    if (slash != std::string::npos) return LabelAt(child, path.substr(slash + 1));
    for (const auto& component : child.value("components", nlohmann::json::array()))
      if (component.value("type", "") == "Text") return component.value("text", "");
  }
  return "";
}

// The riddle is won by the code its note leads to. The note is solved here by hand; a changed
// note or code breaks this test until the two agree again.
TEST_F(StoryMinigameContentTest, TheRiddlesNoteSolvesToTheCodeThatWins) {
  const nlohmann::json window = Template("windows/MinigameRiddeUI");
  const nlohmann::json root = window.contains("root") ? window["root"] : window;
  const std::string note = LabelAt(root, "panel/note/riddleText");
  EXPECT_EQ(note, "奶奶的保险箱上贴着纸条：\n“密码是三位数。百位是一周的天数，十位比百位少四，个位是十位的三倍。”");
  const int hundreds = 7;          // the days of a week
  const int tens = hundreds - 4;   // four less than the hundreds
  const int units = tens * 3;      // three times the tens
  ASSERT_LT(units, 10);
  const std::string solved = std::to_string(hundreds) + std::to_string(tens) + std::to_string(units);
  ASSERT_TRUE(Texts::Has("riddle.code"));
  EXPECT_EQ(Texts::Get("riddle.code"), solved);
  for (char digit : solved)
    EXPECT_EQ(LabelAt(root, std::string("panel/keypad/key") + digit + "/label"), std::string(1, digit))
        << "the keypad types " << digit;
}

}  // namespace
