// The shipped content of the treat-wound game: the texts it shows, the tools and the scene piece
// that make every step playable, their icons, and chapter 13's story around it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Data/Texts.h"
#include "GameBoot.h"
#include "UI/Popup/TreatWoundUI.h"
#include "engine/render/SpriteManifest.h"

namespace {

// Holds the shipped window, texts, sprites and settings against one another without opening the
// window. The JSON files are read directly and walked by Components and NodeAt, while the texts go
// through the real Texts table. A tool, step or text added in one place but not in the others
// fails here.
const std::string kAssets = GAME_SOURCE_DIR "/assets";

nlohmann::json ReadJson(const std::string& path) {
  // A missing file leaves the stream empty, and parse then throws instead of returning an empty
  // document.
  std::ifstream in(kAssets + "/" + path);
  return nlohmann::json::parse(in);
}

// Collects copies of the components of one type, those of a node before those of its children,
// down the whole tree.
void Components(const nlohmann::json& node, const std::string& type, std::vector<nlohmann::json>& out) {
  if (node.contains("components"))
    for (const auto& component : node["components"])
      if (component.value("type", "") == type) out.push_back(component);
  if (node.contains("children"))
    for (const auto& child : node["children"]) Components(child, type, out);
}

// The node at a path of names from the template's root, or null.
const nlohmann::json* NodeAt(const nlohmann::json& root, const std::string& path) {
  const nlohmann::json* node = &root;
  size_t start = 0;
  while (start <= path.size()) {
    // "scene/wound01" takes two rounds: the slash at 5 gives "scene" and moves start to 6, then no
    // slash is found, "wound01" is the last name and the loop ends.
    const size_t slash = path.find('/', start);
    const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Stays null when no child has the name, which ends the search. Among siblings with the same
    // name the last one is taken.
    const nlohmann::json* next = nullptr;
    if (node->contains("children"))
      for (const auto& child : (*node)["children"])
        if (child.value("name", "") == name) next = &child;
    if (!next) return nullptr;
    node = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return node;
}

// The bytes are read as unsigned char because a plain char may be signed and would then never
// reach 0xE4. Continuation bytes run from 80 to BF, so they cannot be taken for a lead byte.
bool HasChinese(const std::string& text) {
  // The CJK block in UTF-8 starts with lead bytes E4 to E9.
  for (unsigned char c : text)
    if (c >= 0xE4 && c <= 0xE9) return true;
  return false;
}

class TreatWoundContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameBoot::FreshStart();
    Texts::LoadFolder(kAssets + "/texts");
  }
  void TearDown() override { GameBoot::FreshStart(); }
  const nlohmann::json window = ReadJson("windows/TreatWoundUI.json");
  // The tools are read from the first component of the window's root, so that component has to
  // stay first in the template.
  const nlohmann::json& Tools() const { return window["components"][0]["tools"]; }
};

TEST_F(TreatWoundContentTest, EveryTextTheGameShowsIsShippedInChinese) {
  // Maps a role to the placeholders its text must contain; an empty list asks just for a Chinese
  // text.
  std::map<std::string, std::vector<std::string>> roles = {
      {"treatwound.countdown", {"{0}"}},  {"treatwound.tipFormat", {"{0}"}}, {"treatwound.line.patient", {}},
      {"treatwound.line.bandaged", {}},   {"treatwound.success", {}},        {"treatwound.failure", {}}};
  for (int step = 0; step < TreatWoundUI::StepCount; ++step) {
    roles["treatwound.tip." + std::to_string(step)] = {};
    roles["treatwound.need." + std::to_string(step)] = {};
  }
  for (const auto& tool : Tools()) roles["treatwound.tool." + tool["id"].get<std::string>()] = {};
  for (const auto& [role, placeholders] : roles) {
    // Checked before Get, because Get answers a missing role with the role's own name.
    ASSERT_TRUE(Texts::Has(role)) << role;
    EXPECT_TRUE(HasChinese(Texts::Get(role))) << role;
    for (const std::string& placeholder : placeholders)
      EXPECT_NE(Texts::Get(role).find(placeholder), std::string::npos) << role << " " << placeholder;
  }
  EXPECT_EQ(Texts::Get("treatwound.countdown"), Texts::Get("findexception.countdown")) << "one countdown wording";
  EXPECT_EQ(Texts::Get("treatwound.tipFormat"), Texts::Get("dress.tipFormat")) << "one tip wording";
}

TEST_F(TreatWoundContentTest, WhatEachStepNeedsIsSaidWithoutNamingTheToolTheTipVideoNames) {
  for (int step = 0; step < TreatWoundUI::StepCount; ++step) {
    const std::string need = Texts::Get("treatwound.need." + std::to_string(step));
    EXPECT_NE(need, Texts::Get("treatwound.tip." + std::to_string(step))) << step;
    for (const auto& tool : Tools()) {
      const std::string name = Texts::Get("treatwound.tool." + tool["id"].get<std::string>());
      EXPECT_EQ(need.find(name), std::string::npos) << "step " << step << " names " << name;
    }
  }
}

TEST_F(TreatWoundContentTest, FourteenToolsWithIconsAndPlacesAndEveryStepHasItsTool) {
  engine::SpriteManifest manifest;
  ASSERT_TRUE(manifest.LoadFolder(kAssets + "/sprites"));
  ASSERT_EQ(Tools().size(), 14u);
  // Tools and scene pieces are counted together. Steps 0 to 13 need one item each, and at least
  // one of them is a scene piece, so at most 13 of the 14 tools belong to a step. The rest must
  // have an index outside 0 to 14, since the last step may have no item either.
  std::map<int, int> itemsByStep;
  std::map<std::string, int> ids;
  for (const auto& tool : Tools()) {
    const std::string id = tool["id"];
    ++ids[id];
    ++itemsByStep[tool["index"].get<int>()];
    EXPECT_NE(manifest.Find(TreatWoundUI::IconPrefix + id), nullptr) << "icon of " << id;
    EXPECT_NE(NodeAt(window, tool["target"]), nullptr) << "place of " << id;
  }
  for (const auto& [id, count] : ids) EXPECT_EQ(count, 1) << id;
  std::vector<nlohmann::json> pieces;
  Components(window, "TreatWoundSceneItem", pieces);
  ASSERT_FALSE(pieces.empty());
  for (const auto& piece : pieces) {
    ++itemsByStep[piece["index"].get<int>()];
    ASSERT_FALSE(piece["targets"].empty());
    // A piece's targets are paths from scene/wound01, unlike a tool's target, which is a path from
    // the window's root.
    for (const auto& target : piece["targets"]) EXPECT_NE(NodeAt(*NodeAt(window, "scene/wound01"), target), nullptr);
  }
  for (int step = 0; step < TreatWoundUI::LastStep; ++step)
    EXPECT_EQ(itemsByStep[step], 1) << "step " << step << " needs exactly one tool or piece";
  EXPECT_EQ(itemsByStep[TreatWoundUI::LastStep], 0) << "the last step only plays out";
}

TEST_F(TreatWoundContentTest, ChapterThirteenTellsOfTheBurnTheGameTreatsInHerOwnWords) {
  const nlohmann::json settings = ReadJson("settings/GameSettings.json");
  // The chapter is found by its position in plotData, so moving chapters about in the settings
  // shows up as a wrong name below.
  const nlohmann::json& chapter = settings["plotData"][TreatWoundUI::Chapter];
  EXPECT_EQ(chapter["name"], Texts::Get("plot.name.treatWound"));
  EXPECT_NE(chapter["tip"].get<std::string>().find("烫伤"), std::string::npos);
  bool burn = false;
  for (const auto& dialog : chapter["dialogs"])
    for (const auto& line : dialog["dialog"]) {
      const std::string text = line;
      // One line anywhere in the chapter is enough; the forbidden words, in contrast, are looked
      // for in each line.
      burn = burn || text.find("烫") != std::string::npos;
      for (const char* word : {"剧情", "打开", "点击", "划", "刀"}) EXPECT_EQ(text.find(word), std::string::npos) << text;
    }
  EXPECT_TRUE(burn);
}

}  // namespace
