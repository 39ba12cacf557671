// The quizzes through the real game binary: the idiom quiz won from the minigame list, the
// poetry quiz lost at its first question.
#include <gtest/gtest.h>

#include "Data/StoryIds.h"
#include "HeadlessGame.h"

namespace fs = std::filesystem;
namespace gc = GameConstants;
using e2e::GameRun;

namespace {

class QuizScript : public e2e::HeadlessGame {};

TEST_F(QuizScript, TheIdiomQuizIsWonAndThePoetryQuizLostFromTheMinigameList) {
  SaveAt(7, 1, 186000, {StoryIds::kGateChapter7[0]});
  const fs::path script = Script("quiz.txt", R"(wait 1
tap PopupRoot/GameUI/bottomObj/buttons/minigameButton
wait 1
tap PopupRoot/MinigameListUI/panel/games/idiomButton
wait 2
shot {dir}/idiom.png
tap PopupRoot/MinigameIdiomUI/panel/answerPanel/option2
wait 2.5
tap PopupRoot/MinigameIdiomUI/panel/answerPanel/option3
wait 2.5
tap PopupRoot/MinigameIdiomUI/panel/answerPanel/option1
wait 2.5
tap PopupRoot/MinigameIdiomUI/panel/answerPanel/option2
wait 2.5
tap PopupRoot/MinigameIdiomUI/panel/answerPanel/option3
wait 2.5
tap PopupRoot/MinigameIdiomUI/panel/answerPanel/option1
wait 2.5
tap PopupRoot/MinigameIdiomUI/panel/answerPanel/option2
wait 2.5
tap PopupRoot/MinigameIdiomUI/panel/answerPanel/option3
wait 2.5
shot {dir}/idiom_win.png
tree
tap PopupRoot/MinigameResultUI/panel/leaveButton
wait 1
tap PopupRoot/MinigameListUI/panel/games/poetryButton
wait 2.5
shot {dir}/poetry.png
tap PopupRoot/MinigamePoetryUI/panel/answerPanel/option1
wait 1
shot {dir}/poetry_lose.png
state
quit
)");
  const GameRun run = Play(script);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::string tree;
  for (const std::string& line : run.out)
    if (line.find("\"children\"") != std::string::npos) tree = line;
  EXPECT_NE(tree.find("挑战成功"), std::string::npos) << "the win panel after eight right answers";
  const nlohmann::json state = LastJsonWith(run, std::string(gc::kPlayerInfoKey));
  ASSERT_FALSE(state.is_null());
  EXPECT_DOUBLE_EQ(state[std::string(gc::kPlayerInfoKey)]["money"].get<double>(), 186000) << "quizzes pay nothing";
  if (const char* keep = std::getenv("STORY_SHOTS")) {
    fs::create_directories(keep);
    for (const char* name : {"idiom.png", "idiom_win.png", "poetry.png", "poetry_lose.png"})
      fs::copy_file(Path(name), fs::path(keep) / name, fs::copy_options::overwrite_existing);
  }
}

TEST_F(QuizScript, TheRiddleOpensWithItsCodeAndThePuzzleIsPieced) {
  SaveAt(7, 1, 186000, {StoryIds::kGateChapter7[0]});
  const fs::path script = Script("riddle.txt", R"(wait 1
tap PopupRoot/GameUI/bottomObj/buttons/minigameButton
wait 1
tap PopupRoot/MinigameListUI/panel/games/riddleButton
wait 1
tap PopupRoot/MinigameRiddeUI/panel/keypad/key7
tap PopupRoot/MinigameRiddeUI/panel/keypad/key3
shot {dir}/riddle.png
tap PopupRoot/MinigameRiddeUI/panel/keypad/key9
tap PopupRoot/MinigameRiddeUI/panel/keypad/confirmButton
wait 2
tree
tap PopupRoot/MinigameResultUI/panel/leaveButton
wait 1
tap PopupRoot/MinigameListUI/panel/games/puzzleButton
wait 1
shot {dir}/puzzle.png
drag PopupRoot/MinigamePuzzleUI/panel/board/piece3 360 640
wait 0.3
drag PopupRoot/MinigamePuzzleUI/panel/board/piece2 360 736
wait 0.3
drag PopupRoot/MinigamePuzzleUI/panel/board/piece5 360 448
wait 0.3
drag PopupRoot/MinigamePuzzleUI/panel/board/piece1 360 832
wait 0.3
shot {dir}/puzzle_four.png
drag PopupRoot/MinigamePuzzleUI/panel/board/piece4 360 544
wait 2
tree
quit
)");
  const GameRun run = Play(script);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  int wins = 0;
  for (const std::string& line : run.out)
    if (line.find("\"children\"") != std::string::npos && line.find("挑战成功") != std::string::npos &&
        line.find("\"winObj\"") != std::string::npos)
      ++wins;
  EXPECT_EQ(wins, 2) << "the riddle and the puzzle both end in the win panel";
  if (const char* keep = std::getenv("STORY_SHOTS")) {
    fs::create_directories(keep);
    for (const char* name : {"riddle.png", "puzzle.png", "puzzle_four.png"})
      fs::copy_file(Path(name), fs::path(keep) / name, fs::copy_options::overwrite_existing);
  }
}

}  // namespace
