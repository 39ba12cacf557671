// The treat-wound game of chapter 13 through the real game binary, from a save at chapter 13 at
// level 14: played through its fifteen steps it saves step 3, closes with the chapter list, and
// the main screen gives the chapter's reward and goes on to chapter 14; the countdown running out
// (also after a video the player closed, which adds nothing and lets the countdown go on) closes
// the game alone and keeps step 2 with the chapter list open.
#include <gtest/gtest.h>

#include "Data/GameConstants.h"
#include "HeadlessGame.h"

using e2e::GameRun;

namespace {

constexpr float kLevelFourteen = 5500;  // experience of a player at level 14, chapter 13's level

class TreatWoundScript : public e2e::HeadlessGame {};

TEST_F(TreatWoundScript, TheFifteenStepsWinAndTheStoryGoesOnThroughTheChapterRewardToChapterFourteen) {
  SaveAt(13, 0, 50000, {}, kLevelFourteen);
  const GameRun run = Play(Shipped("treat_wound_win.txt"));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const auto states = States(run);
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[0]["currentPlot"], 13);
  EXPECT_EQ(states[0]["currentPlotStep"], 2) << "the opening saved step 2";
  EXPECT_EQ(states[1]["currentPlot"], 13);
  EXPECT_EQ(states[1]["currentPlotStep"], 3) << "the success saved step 3";
  EXPECT_EQ(states[1]["money"], states[0]["money"]) << "the game itself pays nothing";
  EXPECT_EQ(states[2]["currentPlot"], 14);
  EXPECT_EQ(states[2]["currentPlotStep"], 0);
  EXPECT_EQ(states[2]["money"].get<double>() - states[1]["money"].get<double>(), 1000000.0) << "chapter 13's reward";
  KeepShots({"wound_start.png", "wound_play.png", "wound_last.png", "wound_win.png"});
}

TEST_F(TreatWoundScript, TheCountdownRunningOutLosesAndKeepsStepTwoWithTheListOpen) {
  SaveAt(13, 1, 50000, {}, kLevelFourteen);
  const GameRun run = Play(Shipped("treat_wound_lose.txt"));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const auto states = States(run);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0]["currentPlotStep"], 2);
  EXPECT_EQ(states[1]["currentPlot"], 13);
  EXPECT_EQ(states[1]["currentPlotStep"], 2);
  EXPECT_EQ(states[1]["money"], states[0]["money"]);
  const auto trees = Trees(run);
  ASSERT_EQ(trees.size(), 2u);
  EXPECT_NE(trees[0].find("提示：把输液袋挂到床头的输液架上。"), std::string::npos) << "the tip of step 2";
  EXPECT_NE(trees[1].find("\"PlotListUI\""), std::string::npos);
  EXPECT_EQ(trees[1].find("\"TreatWoundUI\""), std::string::npos);
  EXPECT_EQ(trees[1].find("\"DialogUI\""), std::string::npos);
  KeepShots({"wound_tip.png", "wound_lose.png"});
}

TEST_F(TreatWoundScript, LeftByItsCloseButtonNothingEndsItStepTwoStaysAndTheListStartsItAfresh) {
  SaveAt(13, 1, 50000, {}, kLevelFourteen);
  const GameRun run = Play(Shipped("treat_wound_leave.txt"));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const auto states = StateLines(run);
  ASSERT_EQ(states.size(), 2u);
  const auto& before = states[0][std::string(GameConstants::kPlayerInfoKey)];
  const auto& after = states[1][std::string(GameConstants::kPlayerInfoKey)];
  EXPECT_EQ(before["currentPlotStep"], 2);
  EXPECT_EQ(after["currentPlot"], 13);
  EXPECT_EQ(after["currentPlotStep"], 2);
  EXPECT_EQ(after["money"], before["money"]);
  EXPECT_EQ(states[1]["music"], "main");
  const auto trees = Trees(run);
  ASSERT_EQ(trees.size(), 3u);
  EXPECT_NE(trees[0].find("喘不上气"), std::string::npos) << "the scene says what step 1 needs";
  EXPECT_NE(trees[1].find("\"PlotListUI\""), std::string::npos) << "the chapter list stays open";
  EXPECT_EQ(trees[1].find("\"TreatWoundUI\""), std::string::npos);
  EXPECT_EQ(trees[1].find("\"DialogUI\""), std::string::npos) << "no ending is told";
  EXPECT_NE(trees[2].find("\"TreatWoundUI\""), std::string::npos) << "started again from the list";
  KeepShots({"wound_need.png"});
}

}  // namespace
