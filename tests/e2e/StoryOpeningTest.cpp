// The opening of the story through the real game binary, headless: a fresh save played from the
// first dialog through the brooms to the stall's button; and the screenshots of the main screen,
// a dialog and the chapter list.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Controllers/DataController.h"
#include "Data/GameConstants.h"
#include "Data/StoryIds.h"
#include "Model/PlayerInfo.h"
#include "engine/save/SaveStore.h"

#ifndef GAME_BINARY
#error "GAME_BINARY names the game executable"
#endif

namespace fs = std::filesystem;
namespace gc = GameConstants;

namespace {

const fs::path kScripts = fs::path(GAME_SOURCE_DIR) / "tests/e2e/scripts";

struct GameRun {
  int exitCode = -1;
  std::vector<std::string> out;
  std::string errors;
};

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

class StoryOpening : public ::testing::Test {
 protected:
  StoryOpening() {
    dir_ = fs::temp_directory_path() / ("story_e2e_" + std::to_string(static_cast<long>(getpid())) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~StoryOpening() override { fs::remove_all(dir_); }

  fs::path Path(const std::string& name) const { return dir_ / name; }

  GameRun Play(const fs::path& script) {
    const fs::path out = Path("out.txt"), err = Path("err.txt");
    const std::string command = Quote(GAME_BINARY) + " --headless --save " + Quote(Path("save.db").string()) +
                                " --script " + Quote(script.string()) + " > " + Quote(out.string()) + " 2> " +
                                Quote(err.string());
    GameRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream outFile(out);
    for (std::string line; std::getline(outFile, line);) run.out.push_back(line);
    std::ifstream errFile(err);
    std::ostringstream text;
    text << errFile.rdbuf();
    run.errors = text.str();
    return run;
  }

  // A script file in the test's folder; "{dir}" stands for that folder.
  fs::path Script(const std::string& name, std::string text) {
    for (size_t at; (at = text.find("{dir}")) != std::string::npos;) text.replace(at, 5, dir_.string());
    const fs::path path = Path(name);
    std::ofstream(path) << text;
    return path;
  }

  // A save at a point of the story, written as the game writes it.
  void SaveAt(int chapter, int step, double money, const std::vector<std::string_view>& flags = {}) {
    auto store = engine::SaveStore::OpenFile(Path("save.db").string());
    ASSERT_NE(store, nullptr);
    DataController::SetStore(store.get());
    PlayerInfo player;
    player.currentPlot = chapter;
    player.currentPlotStep = step;
    player.money = money;
    player.exp = 450;
    DataController::Save(std::string(gc::kPlayerInfoKey), player);
    for (std::string_view flag : flags) DataController::SetFlag(std::string(flag));
    DataController::SetStore(nullptr);
  }

  static nlohmann::json LastJsonWith(const GameRun& run, const std::string& key) {
    for (auto it = run.out.rbegin(); it != run.out.rend(); ++it)
      if (!it->empty() && (*it)[0] == '{') {
        nlohmann::json value = nlohmann::json::parse(*it, nullptr, false);
        if (!value.is_discarded() && value.contains(key)) return value;
      }
    return {};
  }

  fs::path dir_;
};

TEST_F(StoryOpening, AFreshSaveReachesTheStallsButtonAtChapterTwoStepOne) {
  const GameRun run = Play(kScripts / "story_opening.txt");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const nlohmann::json state = LastJsonWith(run, std::string(gc::kPlayerInfoKey));
  ASSERT_FALSE(state.is_null()) << "no state line";
  EXPECT_EQ(state[std::string(gc::kPlayerInfoKey)]["currentPlot"], 2);
  EXPECT_EQ(state[std::string(gc::kPlayerInfoKey)]["currentPlotStep"], 1);

  // The tree: the tutorial overlay is up, its finger on the stall's button, the only button shown.
  std::string tree;
  for (const std::string& line : run.out)
    if (line.find("\"path\"") != std::string::npos) tree = line;
  ASSERT_FALSE(tree.empty()) << "no tree line";
  EXPECT_NE(tree.find("makeMoneyButton/TutorialFinger"), std::string::npos) << "the finger sits on the button";
  EXPECT_EQ(tree.find("\"plotButton\""), std::string::npos) << "the other buttons are hidden";
}

// Screenshots to look at: the main screen in the middle of the story, a dialog, the chapter list.
TEST_F(StoryOpening, ScreenshotsOfTheMainScreenADialogAndTheChapterList) {
  SaveAt(7, 1, 186000, {StoryIds::kGateChapter7[0]});
  const fs::path script = Script("shots.txt", R"(wait 1
shot {dir}/main.png
tap PopupRoot/GameUI/bottomObj/buttons/plotButton
wait 1
shot {dir}/plotlist.png
quit
)");
  const GameRun run = Play(script);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_GT(fs::file_size(Path("main.png")), 10000u);
  EXPECT_GT(fs::file_size(Path("plotlist.png")), 10000u);

  fs::remove(Path("save.db"));
  const fs::path dialog = Script("dialog.txt", R"(wait 2.5
shot {dir}/dialog.png
quit
)");
  const GameRun second = Play(dialog);
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  EXPECT_GT(fs::file_size(Path("dialog.png")), 10000u);

  // Kept where a person can look at them (and the main screen for the README).
  if (const char* keep = std::getenv("STORY_SHOTS")) {
    fs::create_directories(keep);
    for (const char* name : {"main.png", "plotlist.png", "dialog.png"})
      fs::copy_file(Path(name), fs::path(keep) / name, fs::copy_options::overwrite_existing);
  }
}

}  // namespace
