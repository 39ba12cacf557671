// The opening of the story through the real game binary, headless: a fresh save played from the
// first dialog through the brooms to the stall's button; and the screenshots of the main screen,
// a dialog and the chapter list.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Data/StoryIds.h"
#include "HeadlessGame.h"

namespace fs = std::filesystem;
namespace gc = GameConstants;
using e2e::GameRun;
using e2e::kScripts;

namespace {

class StoryOpening : public e2e::HeadlessGame {};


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
  EXPECT_TRUE(Highlighted(tree, "/makeMoneyButton")) << "the tutorial points at the stall's button";
  EXPECT_EQ(tree.find("\"plotButton\""), std::string::npos) << "the other buttons are hidden";
  EXPECT_TRUE(Highlighted(tree, "/makeMoneyButton")) << "the tree names the button pointed at";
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
