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
  // The save has to be in place before Play starts the game. Its 186000 is the figure the money
  // check at the end expects back.
  SaveAt(7, 1, 186000, {StoryIds::kGateChapter7[0]});
  // Eight taps answer the idiom quiz, and the pause after the last is split, 0.6 + 1.9 = 2.5, to
  // fit a shot between. The one `tree` is printed while the win panel is up, before leaveButton;
  // `state` comes last, so it covers both the won and the lost quiz.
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
wait 0.6
shot {dir}/idiom_win_effect.png
wait 1.9
shot {dir}/idiom_win.png
tree
tap PopupRoot/MinigameResultUI/panel/bgObj/leaveButton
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
  // Keeps the last tree line. With none printed, `tree` stays empty and the search below fails the
  // test.
  for (const std::string& line : run.out)
    if (line.find("\"children\"") != std::string::npos) tree = line;
  EXPECT_NE(tree.find("挑战成功"), std::string::npos) << "the win panel after eight right answers";
  const nlohmann::json state = LastJsonWith(run, std::string(gc::kPlayerInfoKey));
  // Has to stop the test: the line below indexes the document, and nlohmann throws on a string key
  // into a const null.
  ASSERT_FALSE(state.is_null());
  EXPECT_DOUBLE_EQ(state[std::string(gc::kPlayerInfoKey)]["money"].get<double>(), 186000) << "quizzes pay nothing";
  // The pictures are copied out only when STORY_SHOTS is set. copy_file throws when its source is
  // absent, so with the variable set a shot the script did not take fails the test as well.
  if (const char* keep = std::getenv("STORY_SHOTS")) {
    fs::create_directories(keep);
    for (const char* name : {"idiom.png", "idiom_win_effect.png", "idiom_win.png", "poetry.png", "poetry_lose.png"})
      fs::copy_file(Path(name), fs::path(keep) / name, fs::copy_options::overwrite_existing);
  }
}

TEST_F(QuizScript, TheRiddleOpensWithItsCodeAndThePuzzleIsPieced) {
  SaveAt(7, 1, 186000, {StoryIds::kGateChapter7[0]});
  // The keys enter 739 before confirmButton. The puzzle's slots lie 96 apart at x 360: y 448, 544,
  // 640, 736 and 832 take pieces 5, 4, 3, 2 and 1. Four are placed before the puzzle_four shot,
  // and piece4 fills the gap left at 544. Both games print their tree after the win, the riddle's
  // before leaveButton is tapped.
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
wait 0.6
shot {dir}/riddle_win_effect.png
wait 1.4
shot {dir}/riddle_win.png
tree
tap PopupRoot/MinigameResultUI/panel/bgObj/leaveButton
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
wait 0.6
shot {dir}/puzzle_win_effect.png
wait 1.4
shot {dir}/puzzle_win.png
tree
quit
)");
  const GameRun run = Play(script);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  int wins = 0;
  // A tree is one output line, so all three texts must be found on the same line, and a tree adds
  // at most one win.
  for (const std::string& line : run.out)
    if (line.find("\"children\"") != std::string::npos && line.find("挑战成功") != std::string::npos &&
        line.find("\"winObj\"") != std::string::npos)
      ++wins;
  EXPECT_EQ(wins, 2) << "the riddle and the puzzle both end in the win panel";
  std::vector<std::string> trees;
  // Collected whatever they show, since the order tells the games apart: trees[0] is the riddle's,
  // trees[1] the puzzle's.
  for (const std::string& line : run.out)
    if (line.find("\"children\"") != std::string::npos) trees.push_back(line);
  ASSERT_EQ(trees.size(), 2u);
  EXPECT_NE(trees[0].find("密码正确"), std::string::npos) << "the riddle's own win line";
  EXPECT_NE(trees[1].find("拼好了"), std::string::npos) << "the puzzle's own win line";
  EXPECT_EQ(trees[0].find("全部答对"), std::string::npos) << "not the quizzes' line";
  if (const char* keep = std::getenv("STORY_SHOTS")) {
    fs::create_directories(keep);
    for (const char* name : {"riddle.png", "puzzle.png", "puzzle_four.png", "riddle_win_effect.png", "riddle_win.png",
                             "puzzle_win_effect.png", "puzzle_win.png"})
      fs::copy_file(Path(name), fs::path(keep) / name, fs::copy_options::overwrite_existing);
  }
}

TEST_F(QuizScript, EveryGameOfTheListIsLeftByItsCloseButtonPayingNothingWithTheMusicPlayingOn) {
  SaveAt(7, 1, 186000, {StoryIds::kGateChapter7[0]});
  // The first `state` is taken with the list open and no game started, the second after all four
  // were opened and closed. The long wait stands before the last `tree` and `state`, so whatever a
  // closed game still set off within it would show there.
  const fs::path script = Script("leave.txt", R"(wait 1
tap PopupRoot/GameUI/bottomObj/buttons/minigameButton
wait 1
state
tap PopupRoot/MinigameListUI/panel/games/idiomButton
wait 2
shot {dir}/idiom_close.png
tap PopupRoot/MinigameIdiomUI/panel/closeButton
wait 1
tap PopupRoot/MinigameListUI/panel/games/poetryButton
wait 1
tap PopupRoot/MinigamePoetryUI/panel/closeButton
wait 1
tap PopupRoot/MinigameListUI/panel/games/riddleButton
wait 1
shot {dir}/riddle_close.png
tap PopupRoot/MinigameRiddeUI/panel/closeButton
wait 1
tap PopupRoot/MinigameListUI/panel/games/puzzleButton
wait 1
shot {dir}/puzzle_close.png
tap PopupRoot/MinigamePuzzleUI/panel/closeButton
wait 125
tree
state
quit
)");
  const GameRun run = Play(script);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::vector<nlohmann::json> states;
  std::string tree;
  for (const std::string& line : run.out) {
    // rfind from position 0 matches at the start of the line alone, so a line that merely contains
    // this key further on is not taken for a state.
    if (line.rfind("{\"AIPrintInfo\"", 0) == 0) states.push_back(nlohmann::json::parse(line));
    if (line.find("\"children\"") != std::string::npos) tree = line;
  }
  ASSERT_EQ(states.size(), 2u);
  const std::string player(gc::kPlayerInfoKey);
  EXPECT_EQ(states[1][player]["money"], states[0][player]["money"]) << "leaving pays nothing";
  EXPECT_EQ(states[1][player]["currentPlot"], states[0][player]["currentPlot"]);
  EXPECT_EQ(states[1][player]["currentPlotStep"], states[0][player]["currentPlotStep"]);
  EXPECT_EQ(states[1]["music"], "main");
  // The quotes are part of the search, so a longer name that contains this one does not match.
  EXPECT_NE(tree.find("\"MinigameListUI\""), std::string::npos) << "the list stays open";
  EXPECT_EQ(tree.find("\"MinigameResultUI\""), std::string::npos) << "no result after leaving, not even a loss";
  for (const char* game : {"MinigameIdiomUI", "MinigamePoetryUI", "MinigameRiddeUI", "MinigamePuzzleUI"})
    EXPECT_EQ(tree.find(std::string("\"") + game + "\""), std::string::npos) << game;
  if (const char* keep = std::getenv("STORY_SHOTS")) {
    fs::create_directories(keep);
    for (const char* name : {"idiom_close.png", "riddle_close.png", "puzzle_close.png"})
      fs::copy_file(Path(name), fs::path(keep) / name, fs::copy_options::overwrite_existing);
  }
}

}  // namespace
