// The game core through the real binary: a fresh save's defaults, and the second ticker paying
// staff income while the game runs.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "HeadlessGame.h"
#include "Model/MakeMoneyInfo.h"

namespace gc = GameConstants;

namespace {

// Plays short scripts through the game and reads back the JSON lines that its state command
// prints. One test starts without seeding a save; the other first writes a record into save.db, so
// the run begins with staff income already set. The fixture adds nothing to HeadlessGame.
class EconomyScript : public e2e::HeadlessGame {};

TEST_F(EconomyScript, AFreshSaveStartsWithTheDefaults) {
  const e2e::GameRun run = Play(Script("state.txt", "frames 2\nstate\nquit\n"));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const nlohmann::json state = LastJsonWith(run, std::string(gc::kPlayerInfoKey));
  ASSERT_FALSE(state.is_null()) << "no state line";
  const auto& player = state[std::string(gc::kPlayerInfoKey)];
  EXPECT_EQ(player["money"], 1000.0);
  EXPECT_EQ(player["doubleExpLevel"], 1);
  EXPECT_EQ(player["doubleMoneyLevel"], 1);
  EXPECT_EQ(player["currentPlot"], 0);
  EXPECT_EQ(player["exp"], 0.0);
  EXPECT_EQ(state[std::string(gc::kMakeMoneyInfoKey)]["level"], 1);
  EXPECT_EQ(state[std::string(gc::kSettingKey)]["isMusicOn"], true);
  EXPECT_EQ(state[std::string(gc::kSettingKey)]["isAudioOn"], true);
  EXPECT_EQ(state[std::string(gc::kPrintInfoKey)]["printerIndex"], 0);
  EXPECT_EQ(state["tripleMoneySeconds"], 0);
  EXPECT_EQ(state["playerLevel"], 1);
}

TEST_F(EconomyScript, TheSecondTickerPaysStaffIncomeEverySecond) {
  {
    // The inner block destroys the store at its closing brace, before Play starts the game on the
    // save. DataController gets a bare pointer, so it is reset to null while the store still
    // exists.
    auto store = engine::SaveStore::OpenFile(Path("save.db").string());
    DataController::SetStore(store.get());
    MakeMoneyInfo money(1);
    money.secAddIncome = 25;
    DataController::Save(std::string(gc::kMakeMoneyInfoKey), money);
    DataController::SetStore(nullptr);
  }
  const e2e::GameRun run = Play(Script("tick.txt", "frames 1\nstate\nwait 10\nstate\nquit\n"));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::vector<nlohmann::json> states;
  for (const std::string& line : run.out)
    if (line.find(std::string(gc::kPlayerInfoKey)) != std::string::npos) states.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(states.size(), 2u);
  const double before = states[0][std::string(gc::kPlayerInfoKey)]["money"];
  const double after = states[1][std::string(gc::kPlayerInfoKey)]["money"];
  // A tick every 51 fixed steps (1.02 s): nine or ten ticks in ten seconds, 25 each.
  const double ticks = (after - before) / 25.0;
  // Ten seconds are 500 fixed steps, and 500 / 51 is about 9.8. Nine payments fit for certain, and
  // a tenth lands when the ticker was already part way at the first state.
  EXPECT_GE(ticks, 9.0);
  EXPECT_LE(ticks, 10.0);
  // Income has to come in whole payments: a gain of 240 would be 9.6 ticks, inside the range above
  // but refused here.
  EXPECT_DOUBLE_EQ(ticks, static_cast<int>(ticks));
  const float online = states[1]["todayOnlineSeconds"];
  EXPECT_NEAR(online, 10.0f, 0.1f);
}

}  // namespace
