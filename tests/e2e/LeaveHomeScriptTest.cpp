// The leave-home game of chapter 3 through the real game binary, from a save at chapter 3 step 0:
// played to its end it pays the chapter's reward and moves the story to chapter 4; left by its
// close button it keeps step 1 and the chapter list stays open.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "HeadlessGame.h"

namespace fs = std::filesystem;
namespace gc = GameConstants;
using e2e::GameRun;

namespace {

class LeaveHomeScript : public e2e::HeadlessGame {};

TEST_F(LeaveHomeScript, PlayedToTheEndItPaysTheChapterRewardAndMovesTheStoryToChapterFour) {
  SaveAt(3, 0, 50000);
  const GameRun run = Play(Shipped("leave_home_win.txt"));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const auto states = States(run);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0]["currentPlot"], 3) << "in the return phase";
  EXPECT_EQ(states[0]["currentPlotStep"], 1) << "the start saved step 1";
  EXPECT_EQ(states[1]["currentPlot"], 4);
  EXPECT_EQ(states[1]["currentPlotStep"], 0);
  EXPECT_EQ(states[1]["money"].get<double>() - states[0]["money"].get<double>(), 20000.0) << "chapter 3's reward";
  KeepShots({"leave_place.png", "leave_return.png", "leave_comment.png", "leave_reward.png", "leave_after.png"});
}

TEST_F(LeaveHomeScript, LeftByItsCloseButtonItKeepsStepOneAndTheChapterListStaysOpen) {
  SaveAt(3, 0, 50000);
  const GameRun run = Play(Shipped("leave_home_leave.txt"));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const auto states = States(run);
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0]["currentPlot"], 3);
  EXPECT_EQ(states[0]["currentPlotStep"], 1);
  EXPECT_EQ(states[0]["money"].get<double>(), 50000.0);
  std::string tree;
  for (const std::string& line : run.out)
    if (line.find("\"children\"") != std::string::npos) tree = line;
  EXPECT_NE(tree.find("\"PlotListUI\""), std::string::npos) << "the chapter list is still open";
  EXPECT_EQ(tree.find("\"LeaveHomeUI\""), std::string::npos) << "the game is gone";
  KeepShots({"leave_left.png"});
}

}  // namespace
