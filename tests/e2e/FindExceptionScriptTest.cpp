// The find-the-anomaly game of chapter 6 through the real game binary, from a save at chapter 6
// step 0: all twelve anomalies found wins the chapter's reward and, once the reward window is
// closed, the story goes on to chapter 7; the countdown running out loses (also after a video the
// player closed, which adds nothing and lets the countdown go on), and leaving the result keeps
// step 1 with the chapter list open.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Data/GameConstants.h"
#include "HeadlessGame.h"

namespace fs = std::filesystem;
namespace gc = GameConstants;
using e2e::GameRun;

namespace {

class FindExceptionScript : public e2e::HeadlessGame {};

TEST_F(FindExceptionScript, TwelveAnomaliesFoundWinTheRewardAndTheStoryGoesOnToChapterSeven) {
  SaveAt(6, 0, 50000);
  const GameRun run = Play(Shipped("find_exception_win.txt"));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const auto states = States(run);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0]["currentPlot"], 6);
  EXPECT_EQ(states[0]["currentPlotStep"], 1) << "the opening saved step 1";
  EXPECT_EQ(states[1]["currentPlot"], 7) << "step 2 saved, and the main screen went on to chapter 7";
  EXPECT_EQ(states[1]["currentPlotStep"], 0);
  EXPECT_EQ(states[1]["money"].get<double>() - states[0]["money"].get<double>(), 40000.0) << "chapter 6's reward";
  KeepShots({"find_start.png", "find_play.png", "find_win.png"});
}

TEST_F(FindExceptionScript, TheCountdownRunningOutLosesAndLeavingKeepsStepOneWithTheListOpen) {
  SaveAt(6, 0, 50000);
  const GameRun run = Play(Shipped("find_exception_lose.txt"));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const auto states = States(run);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[1]["currentPlot"], 6);
  EXPECT_EQ(states[1]["currentPlotStep"], 1);
  EXPECT_EQ(states[1]["money"], states[0]["money"]) << "a loss pays nothing";
  const auto trees = Trees(run);
  ASSERT_EQ(trees.size(), 2u);
  EXPECT_NE(trees[0].find("仔细找找“树上的西瓜”"), std::string::npos) << "the hint names anomaly 4, the lowest missing";
  EXPECT_NE(trees[1].find("\"PlotListUI\""), std::string::npos);
  EXPECT_EQ(trees[1].find("\"FindExceptionUI\""), std::string::npos);
  EXPECT_EQ(trees[1].find("\"FindExecptionResultUI\""), std::string::npos);
  KeepShots({"find_hint.png", "find_lose.png"});
}

TEST_F(FindExceptionScript, LeftByItsCloseButtonNoResultOpensStepOneStaysAndTheListStartsItAfresh) {
  SaveAt(6, 0, 50000);
  const GameRun run = Play(Shipped("find_exception_leave.txt"));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const auto states = StateLines(run);
  ASSERT_EQ(states.size(), 2u);
  const auto& before = states[0][std::string(GameConstants::kPlayerInfoKey)];
  const auto& after = states[1][std::string(GameConstants::kPlayerInfoKey)];
  EXPECT_EQ(after["currentPlot"], 6);
  EXPECT_EQ(after["currentPlotStep"], 1);
  EXPECT_EQ(after["money"], before["money"]);
  EXPECT_EQ(states[1]["music"], "main");
  const auto trees = Trees(run);
  ASSERT_EQ(trees.size(), 2u);
  EXPECT_NE(trees[0].find("\"PlotListUI\""), std::string::npos) << "the chapter list stays open";
  EXPECT_EQ(trees[0].find("\"FindExceptionUI\""), std::string::npos);
  EXPECT_EQ(trees[0].find("\"FindExecptionResultUI\""), std::string::npos) << "no result, not even a loss";
  EXPECT_NE(trees[1].find("\"FindExceptionUI\""), std::string::npos) << "started again from the list";
  KeepShots({"find_again.png"});
}

}  // namespace
