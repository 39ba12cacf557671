// The dress-up game of chapter 9 through the real game binary, from a save at chapter 9 step 1:
// four right answers and the glove move the story to step 3 and close the game and the chapter
// list; a wrong answer shows the failure line, starts the game over and leaves the story at step 2.
#include <gtest/gtest.h>

#include "HeadlessGame.h"

namespace fs = std::filesystem;
using e2e::GameRun;

namespace {

class ChooseDressScript : public e2e::HeadlessGame {
 protected:
  // Chapter 9 opens at level 6: 1000 experience.
  void SaveAtChapterNine() { SaveAt(9, 1, 50000, {}, 1000); }
};

TEST_F(ChooseDressScript, TheRightOutfitMovesTheStoryToStepThree) {
  SaveAtChapterNine();
  const GameRun run = Play(Shipped("choose_dress_win.txt"));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const auto states = States(run);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0]["currentPlotStep"], 2) << "opening the game saved step 2";
  EXPECT_EQ(states[1]["currentPlot"], 9);
  EXPECT_GE(states[1]["currentPlotStep"], 3) << "the success moved the story on";
  KeepShots({"dress_start.png", "dress_win.png"});
}

TEST_F(ChooseDressScript, AWrongAnswerStartsTheGameOver) {
  SaveAtChapterNine();
  const GameRun run = Play(Shipped("choose_dress_lose.txt"));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const auto states = States(run);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[1]["currentPlot"], 9);
  EXPECT_EQ(states[1]["currentPlotStep"], 2);
  const auto trees = Trees(run);
  ASSERT_FALSE(trees.empty());
  EXPECT_NE(trees.back().find("\"ChooseDressUI\""), std::string::npos) << "the game is still open, from the first question";
  EXPECT_NE(trees.back().find("\"sofa\""), std::string::npos);
  KeepShots({"dress_lose.png"});
}

}  // namespace
