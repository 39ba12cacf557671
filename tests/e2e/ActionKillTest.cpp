// Every player action is saved whole. Each action of the table is played through the real game
// binary from a save of its own, and killed (SIGKILL, as a phone kills an app) right after the
// save store's first commit, then after its second, and so on, until a run ends without a kill.
// After every kill the save must hold each step of the action whole or not at all: the money
// taken or paid agrees with what the save says was bought or collected (a ledger), and the
// flags, levels and bonuses of a purchase go together. The game is then started again on that
// save and played on (whatever it offers again is collected); the ledger must still hold, so
// nothing is paid twice and nothing paid is lost.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "Data/GameSettings.h"
#include "Data/StoryIds.h"
#include "HeadlessGame.h"
#include "Model/MakeMoneyInfo.h"

namespace fs = std::filesystem;
namespace gc = GameConstants;
using e2e::GameRun;
using nlohmann::json;

namespace {

// Every value of a save file, read straight from its table (no game code between).
class Saved {
 public:
  explicit Saved(const fs::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* rows = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT key, value FROM save_values", -1, &rows, nullptr) == SQLITE_OK)
        while (sqlite3_step(rows) == SQLITE_ROW) {
          const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
          const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
          values_[key ? key : ""] = value ? value : "";
        }
      sqlite3_finalize(rows);
    }
    sqlite3_close(db);
  }

  json Record(std::string_view key) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return json::object();
    json record = json::parse(it->second, nullptr, false);
    return record.is_object() ? record : json::object();
  }
  json Player() const { return Record(gc::kPlayerInfoKey); }
  json MakeMoney() const { return Record(gc::kMakeMoneyInfoKey); }
  double Money() const { return Player().value("money", 0.0); }
  // The story's place as one number: chapter * 100 + step.
  int StoryPlace() const { return Player().value("currentPlot", 0) * 100 + Player().value("currentPlotStep", 0); }
  bool Flag(std::string_view key) const {
    auto it = values_.find(std::string(key));
    return it != values_.end() && it->second == "true";
  }
  long Integer(std::string_view key, long fallback) const {
    auto it = values_.find(std::string(key));
    return it == values_.end() ? fallback : std::atol(it->second.c_str());
  }

 private:
  std::map<std::string, std::string> values_;
};

// One step of an action that changes money: when the save says it happened, its money must have
// been taken or paid, once.
struct Step {
  std::string name;
  std::function<bool(const Saved&)> happened;
  double money;  // added to the balance when the step happened (a price is negative)
};

struct Action {
  std::string name;
  std::function<void(e2e::HeadlessGame&)> save;  // the save the action starts from
  std::string script;                            // a script of tests/e2e/scripts
  double startMoney;
  std::vector<Step> steps;
  // What else must go together (a flag and the bonus it brings); "" when all is well.
  std::function<std::string(const Saved&)> together;
  // Money that time may add while the script runs (staff income): the ledger's slack. Smaller
  // than any step's amount, so a step paid twice or never is always seen.
  double slack = 1;
  // Commands for the restart after a kill: whatever the game offers again is collected. Run
  // under --automation, where a tap on a window that is not there only answers an error.
  std::string playOn = "wait 3\n";
};

std::ostream& operator<<(std::ostream& out, const Action& action) { return out << action.name; }

const GameSettings& Shipped() {
  static const GameSettings settings =
      GameSettings::LoadFile((fs::path(GAME_SOURCE_DIR) / gc::kGameSettingsPath).string());
  return settings;
}
double ChapterReward(int chapter) { return Shipped().plotData.at(static_cast<size_t>(chapter)).reward; }
double CarPrice(std::string_view id) {
  for (const auto& car : Shipped().carData)
    if (car.id == id) return car.price;
  ADD_FAILURE() << "no car " << id;
  return 0;
}
const SecData& Staff(std::string_view id) {
  for (const auto& staff : Shipped().secData)
    if (staff.id == id) return staff;
  throw std::runtime_error("no staff " + std::string(id));
}
std::string Key(std::string_view id, std::string_view suffix) { return std::string(id) + std::string(suffix); }

// The ledger: the balance is the start plus every step that happened, within the slack.
std::string LedgerProblem(const Action& action, const Saved& saved) {
  double expected = action.startMoney;
  std::string happened;
  for (const Step& step : action.steps)
    if (step.happened(saved)) {
      expected += step.money;
      happened += " " + step.name;
    }
  const double money = saved.Money();
  if (std::fabs(money - expected) <= action.slack) return "";
  std::ostringstream text;
  text << "money " << std::fixed << money << ", but the save says" << (happened.empty() ? " nothing" : happened)
       << " happened, which leaves " << expected << " (story place " << saved.StoryPlace() << ")";
  return text.str();
}

std::vector<Action> Actions() {
  std::vector<Action> actions;

  {
    // Chapter 5: the tricycle bought, the neighbour's boy upgraded, the chapter's reward taken.
    const SecData& boy = Staff(StoryIds::kTutorialStaff);
    const double upgrade = boy.priceBase + boy.priceAdd * 1;
    const std::string carId(StoryIds::kChapter5Car);
    const std::string boyLevel = Key(StoryIds::kTutorialStaff, gc::kItemLevelSuffix);
    Action a;
    a.name = "CarStaffUpgradeAndChapterReward";
    a.startMoney = 4000;
    a.save = [](e2e::HeadlessGame& game) {
      game.SaveAt(5, 1, 4000, {StoryIds::kTutorialStaff});
      MakeMoneyInfo info;
      info.level = 2;
      info.secAddIncome = 5;
      game.SaveRecord(gc::kMakeMoneyInfoKey, info.ToJson());
    };
    a.script = "chapter5_car.txt";
    a.steps = {{"car", [carId](const Saved& s) { return s.Flag(carId); }, -CarPrice(carId)},
               {"staff upgrade", [boyLevel](const Saved& s) { return s.Integer(boyLevel, 1) >= 2; }, -upgrade},
               {"chapter reward", [](const Saved& s) { return s.StoryPlace() >= 505; }, ChapterReward(5)}};
    a.together = [carId, boyLevel, boy](const Saved& s) -> std::string {
      const json info = s.MakeMoney();
      const bool bonus = info.value("carAddIncome", 0.0) > 0.05;
      if (s.Flag(carId) != bonus) return "the car's ownership and its tap bonus were saved apart";
      const bool raised = info.value("secAddIncome", 0.0) >= 5 + boy.incomeAdd - 0.01;
      if ((s.Integer(boyLevel, 1) >= 2) != raised) return "the staff level and its income were saved apart";
      return "";
    };
    a.slack = 300;  // 5 to 7 a second of staff income over the run
    actions.push_back(a);
  }
  {
    // Chapter 6: find-the-anomaly won; its reward and the story step it uses up go together.
    Action a;
    a.name = "FindTheAnomalyReward";
    a.startMoney = 50000;
    a.save = [](e2e::HeadlessGame& game) { game.SaveAt(6, 0, 50000); };
    a.script = "find_exception_win.txt";
    a.steps = {{"find reward", [](const Saved& s) { return s.StoryPlace() >= 602; }, ChapterReward(6)}};
    actions.push_back(a);
  }
  return actions;
}

class ActionKill : public e2e::HeadlessGame, public ::testing::WithParamInterface<Action> {
 protected:
  // Plays the action on a fresh copy of its save, killed after the n-th commit (0: never).
  // True when the run was killed.
  bool PlayKilledAfter(const Action& action, long n, GameRun& run) {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(Path(std::string("save.db") + suffix));
    action.save(*this);
    run = Play(Shipped(action.script), n == 0, n > 0 ? "GAME_KILL_AFTER_COMMIT=" + std::to_string(n) : "");
    return run.errors.find("killed after the commit asked for") != std::string::npos;
  }

  // Starts the game on the save again and plays on with the action's commands.
  GameRun PlayOn(const Action& action) {
    const fs::path commands = Script("play_on.txt", action.playOn + "quit\n");
    return PlayInteractive(commands);
  }
};

TEST_P(ActionKill, EveryCommitOfTheActionLeavesItWholeOrAbsent) {
  const Action& action = GetParam();
  GameRun run;
  // The table itself: the action played through without a kill does every step.
  ASSERT_FALSE(PlayKilledAfter(action, 0, run));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  {
    const Saved saved(Path("save.db"));
    for (const Step& step : action.steps) EXPECT_TRUE(step.happened(saved)) << step.name << " did not happen";
    EXPECT_EQ(LedgerProblem(action, saved), "");
    if (action.together) EXPECT_EQ(action.together(saved), "");
  }

  long kills = 0;
  for (long n = 1; n < 200; ++n) {
    if (!PlayKilledAfter(action, n, run)) {
      EXPECT_EQ(run.exitCode, 0) << "after commit " << n << ": " << run.errors;
      break;
    }
    ++kills;
    {
      const Saved saved(Path("save.db"));
      EXPECT_EQ(LedgerProblem(action, saved), "") << "killed after commit " << n;
      if (action.together) EXPECT_EQ(action.together(saved), "") << "killed after commit " << n;
    }
    const GameRun resumed = PlayOn(action);
    EXPECT_EQ(resumed.exitCode, 0) << "played on after commit " << n << ": " << resumed.errors;
    const Saved saved(Path("save.db"));
    EXPECT_EQ(LedgerProblem(action, saved), "") << "played on after a kill after commit " << n;
    if (action.together) EXPECT_EQ(action.together(saved), "") << "played on after a kill after commit " << n;
  }
  EXPECT_GT(kills, 0) << "the action made no commit";
}

INSTANTIATE_TEST_SUITE_P(Table, ActionKill, ::testing::ValuesIn(Actions()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
