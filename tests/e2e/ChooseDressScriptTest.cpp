// The dress-up game of chapter 9 through the real game binary, from a save at chapter 9 step 1:
// four right answers and the glove move the story to step 3 and close the game and the chapter
// list; a wrong answer shows the failure line, starts the game over and leaves the story at step 2.
#include <gtest/gtest.h>

#include "Data/GameConstants.h"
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

TEST_F(ChooseDressScript, LeftByItsCloseButtonTheStoryKeepsStepTwoAndTheChapterButtonOpensTheGameAgain) {
  SaveAtChapterNine();
  const GameRun run = Play(Shipped("choose_dress_leave.txt"));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const auto states = StateLines(run);
  ASSERT_EQ(states.size(), 2u);
  const auto& before = states[0][std::string(GameConstants::kPlayerInfoKey)];
  const auto& after = states[1][std::string(GameConstants::kPlayerInfoKey)];
  EXPECT_EQ(after["currentPlot"], 9);
  EXPECT_EQ(after["currentPlotStep"], 2) << "only the opening's step";
  EXPECT_EQ(after["money"], before["money"]);
  EXPECT_EQ(states[1]["music"], states[0]["music"]);
  EXPECT_EQ(states[1]["music"], "main");
  const auto trees = Trees(run);
  ASSERT_EQ(trees.size(), 3u);
  EXPECT_NE(trees[0].find("手套还没戴上"), std::string::npos) << "the tip line says the gloves are missing";
  EXPECT_EQ(trees[1].find("\"ChooseDressUI\""), std::string::npos);
  EXPECT_EQ(trees[1].find("\"PlotListUI\""), std::string::npos) << "the chapter list closed with it";
  EXPECT_NE(trees[2].find("\"ChooseDressUI\""), std::string::npos) << "opened again from the chapter list";
  KeepShots({"dress_gloves.png", "dress_left.png"});
}

}  // namespace
