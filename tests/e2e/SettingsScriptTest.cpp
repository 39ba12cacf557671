// The settings and triple-money windows through the real game binary: the switches are saved
// across a restart and the console gesture shows the debug console's button.
#include <gtest/gtest.h>

#include "Data/StoryIds.h"
#include "HeadlessGame.h"

namespace fs = std::filesystem;
namespace gc = GameConstants;
using e2e::GameRun;

namespace {

// Adds nothing to its base; it gives the tests below their suite name.
class SettingsScript : public e2e::HeadlessGame {};

// The last tree the run printed.
nlohmann::json LastTree(const GameRun& run) {
  // Searched from the end, so a script that prints several trees is judged by its final one. A
  // line that does not parse yields a discarded value instead of an exception.
  for (auto it = run.out.rbegin(); it != run.out.rend(); ++it)
    if (it->find("\"children\"") != std::string::npos) return nlohmann::json::parse(*it, nullptr, false);
  return nullptr;
}

// The first node of the tree with the name (depth first), or null.
const nlohmann::json* FindNamed(const nlohmann::json& node, const std::string& name) {
  // A null or discarded tree is not an object, so a run without a usable tree ends as a null
  // pointer that the tests' assertions catch, where value() would throw.
  if (!node.is_object()) return nullptr;
  if (node.value("name", "") == name) return &node;
  if (node.contains("children"))
    for (const auto& child : node["children"])
      if (const nlohmann::json* found = FindNamed(child, name)) return found;
  return nullptr;
}

TEST_F(SettingsScript, MusicOffIsSavedAndTheConsoleGestureShowsTheConsoleButton) {
  SaveAt(7, 1, 186000, {StoryIds::kGateChapter7[0]});
  // The tree is printed while the settings window is still open, because the checks below read its
  // switch text and the console button. The state comes last, after the online reward has been
  // claimed and its window tapped.
  const fs::path script = Script("settings.txt", R"(wait 1
tap PopupRoot/GameUI/sideRight/settingButton
wait 1
tap PopupRoot/SettingUI/panel/musicRow/switch
wait 0.5
shot {dir}/setting.png
tap PopupRoot/SettingUI/panel/title
tap PopupRoot/SettingUI/panel/title
tap PopupRoot/SettingUI/panel/title
tap PopupRoot/SettingUI/panel/title
wait 0.2
tree
tap PopupRoot/SettingUI/panel/closeButton
wait 1
tap PopupRoot/GameUI/sideRight/tripleMoneyButton
wait 1
shot {dir}/triple.png
tap PopupRoot/TripleMoneyUI/panel/closeButton
wait 100
tap PopupRoot/GameUI/sideRight/onlineRewardButton
wait 1
shot {dir}/online.png
tap PopupRoot/OnlineRewardUI/panel/scroll/content/OnlineRewardItem/getBtn
wait 1
tap PopupRoot/RewardUI
wait 1
state
quit
)");
  const GameRun run = Play(script);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const nlohmann::json tree = LastTree(run);
  EXPECT_NE(FindNamed(tree, "consoleButton"), nullptr) << "the fourth tap shows the console's button";
  const nlohmann::json* musicText = FindNamed(tree, "musicText");
  ASSERT_NE(musicText, nullptr);
  EXPECT_EQ(musicText->value("text", ""), "关") << "the music switch reads off";

  // A hundred seconds of play unlock the first online reward (100 taps' money), claimed once.
  const nlohmann::json state = LastJsonWith(run, std::string(gc::kPlayerInfoKey));
  ASSERT_FALSE(state.is_null());
  // 186000 is the money the save started with, so this proves that some was added during the run,
  // not how much the reward paid.
  EXPECT_GT(state[std::string(gc::kPlayerInfoKey)]["money"].get<double>(), 186000);

  // The setting was saved: a new run starts with the music switch off.
  const fs::path again = Script("again.txt", R"(wait 1
tap PopupRoot/GameUI/sideRight/settingButton
wait 1
tree
quit
)");
  const GameRun second = Play(again);
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  const nlohmann::json secondTree = LastTree(second);
  const nlohmann::json* savedMusic = FindNamed(secondTree, "musicText");
  ASSERT_NE(savedMusic, nullptr);
  EXPECT_EQ(savedMusic->value("text", ""), "关") << "music stays off after a restart";
  const nlohmann::json* savedAudio = FindNamed(secondTree, "audioText");
  ASSERT_NE(savedAudio, nullptr);
  // The first run left the sound switch alone, so it must still read on; this catches a save that
  // mixes up the two settings.
  EXPECT_EQ(savedAudio->value("text", ""), "开");
  // The pictures are copied only when STORY_SHOTS names a folder, and only if no ASSERT above
  // failed, since a failed one returns from the test.
  if (const char* keep = std::getenv("STORY_SHOTS")) {
    fs::create_directories(keep);
    for (const char* name : {"setting.png", "triple.png", "online.png"}) fs::copy_file(Path(name), fs::path(keep) / name, fs::copy_options::overwrite_existing);
  }
}

TEST_F(SettingsScript, TheMoneyTreeGrowsWithAnUpgradeVideo) {
  SaveAt(7, 1, 186000, {StoryIds::kGateChapter7[0]});
  // The wait of 10 after the upgrade button gives the video time to finish before the tree and the
  // state are printed.
  const fs::path script = Script("tree.txt", R"(wait 1
tap PopupRoot/GameUI/sideRight/moneyTreeButton
wait 1
shot {dir}/moneytree.png
tap PopupRoot/MoneyTreeUI/panel/upgradeButton
wait 10
tree
state
quit
)");
  const GameRun run = Play(script);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const nlohmann::json state = LastJsonWith(run, std::string(gc::kMakeMoneyInfoKey));
  ASSERT_FALSE(state.is_null());
  // One video watched gives a count of 1, and the window then shows level 2, so the caption
  // checked below runs one ahead of the saved count.
  EXPECT_EQ(state[std::string(gc::kMakeMoneyInfoKey)]["moneyTreeVideoCount"], 1);
  const nlohmann::json tree = LastTree(run);
  // The lookup goes by name alone and takes the first match in depth-first order, so the window
  // whose level is meant has to be open when the tree is printed.
  const nlohmann::json* level = FindNamed(tree, "levelText");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->value("text", ""), "等级2");
  if (const char* keep = std::getenv("STORY_SHOTS")) {
    fs::create_directories(keep);
    fs::copy_file(Path("moneytree.png"), fs::path(keep) / "moneytree.png", fs::copy_options::overwrite_existing);
  }
}

TEST_F(SettingsScript, TheMinigameListSharesTheMoneyTreesLevel) {
  SaveAt(7, 1, 186000, {StoryIds::kGateChapter7[0]});
  // The upgrade is tapped in the list alone; the list is then closed and the money tree's own
  // window opened before the tree is printed. Level 2 there therefore shows that both windows use
  // the same count.
  const fs::path script = Script("list.txt", R"(wait 1
tap PopupRoot/GameUI/bottomObj/buttons/minigameButton
wait 1
shot {dir}/minigamelist.png
tap PopupRoot/MinigameListUI/panel/treeRow/upgradeButton
wait 10
tap PopupRoot/MinigameListUI/panel/closeButton
wait 1
tap PopupRoot/GameUI/sideRight/moneyTreeButton
wait 1
tree
quit
)");
  const GameRun run = Play(script);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const nlohmann::json tree = LastTree(run);
  const nlohmann::json* level = FindNamed(tree, "levelText");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->value("text", ""), "等级2") << "the list's upgrade video counts in the tree";
  if (const char* keep = std::getenv("STORY_SHOTS")) {
    fs::create_directories(keep);
    fs::copy_file(Path("minigamelist.png"), fs::path(keep) / "minigamelist.png", fs::copy_options::overwrite_existing);
  }
}

}  // namespace
