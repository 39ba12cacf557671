// Saves that a player's disk, another program or a hostile edit may hand the real game binary:
// a record nested too deeply to print, a record with one bad field, a file the game may not
// write, another program's database. None may crash the game, start a fresh game over saved
// progress, or change what it cannot use.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "HeadlessGame.h"
#include "engine/UnwritablePaths.h"

namespace fs = std::filesystem;
namespace gc = GameConstants;
using ::testing::HasSubstr;

namespace {

// Outside the test's folder, which some tests make read-only.
const fs::path kStateThenQuit = fs::path(GAME_SOURCE_DIR) / "tests/e2e/scripts/state_then_quit.txt";

class BadSave : public e2e::HeadlessGame {
 protected:
  std::string SavePath() const { return Path("save.db").string(); }

  // Runs SQL on a file as another program would.
  static void RunSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    const std::string error = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << error;
  }

  // A record's text stored under key as it is, bypassing every writer of ours.
  void PutRecordText(const std::string& key, const std::string& text) {
    { engine::SaveStore::OpenFile(SavePath()); }  // the game's tables
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(SavePath().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO save_values(key, type, value) VALUES(?1, 'record', ?2)",
                                 -1, &statement, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
    sqlite3_finalize(statement);
    sqlite3_close(db);
  }

  std::vector<engine::SaveStore::KeptAsideValue> KeptAside() {
    return engine::SaveStore::OpenFile(SavePath())->KeptAside();
  }

  static std::vector<std::string> LinesWith(const std::string& text, const std::string& needle) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
      if (line.find(needle) != std::string::npos) found.push_back(line);
    return found;
  }

  static std::string Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  nlohmann::json StateOf(const e2e::GameRun& run) { return LastJsonWith(run, std::string(gc::kPlayerInfoKey)); }
};

TEST_F(BadSave, ARecordNestedTooDeeplyIsKeptAsideAndTheGameStartsEveryTime) {
  const std::string deep = std::string(70000, '[') + std::string(70000, ']');
  PutRecordText(std::string(gc::kPlayerInfoKey), deep);
  const fs::path script = Script("state.txt", "state\nquit\n");
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    const e2e::GameRun run = Play(script);
    ASSERT_EQ(run.exitCode, 0) << run.errors.substr(0, 2000);
    EXPECT_EQ(StateOf(run)["PlayerInfo"]["money"], 1000.0) << "a fresh player record";
    // The log names the key and says why, in a line or two, never the value.
    EXPECT_LT(run.errors.size(), 4000u);
    if (start == 1) {
      EXPECT_THAT(run.errors, HasSubstr("'PlayerInfo'"));
      EXPECT_THAT(run.errors, HasSubstr("nested deeper than"));
    }
  }
  const auto kept = KeptAside();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].value, deep) << "the stored value is kept whole";
}

TEST_F(BadSave, ABadFieldTakesItsDefaultAndEveryOtherFieldSurvivesAPauseAndARestart) {
  const std::string stored =
      R"({"exp":450.0,"expLevel":3,"money":"lots","autoExpLevel":2,"autoMoneyLevel":1,"doubleExpLevel":4,)"
      R"("doubleMoneyLevel":5,"sceneAddIncome":0.25,"currentPlot":7,"currentPlotStep":99999999999})";
  PutRecordText(std::string(gc::kPlayerInfoKey), stored);
  nlohmann::json expected = nlohmann::json::parse(stored);
  expected["money"] = 1000.0;
  expected["currentPlotStep"] = 0;

  const e2e::GameRun first = Play(Script("pause.txt", "state\npause\nresume\nquit\n"));
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  nlohmann::json player = StateOf(first)["PlayerInfo"];
  for (const auto& [field, value] : expected.items()) EXPECT_EQ(player[field], value) << field;
  // One warning, naming the record and both fields.
  const std::vector<std::string> warnings = LinesWith(first.errors, "PlayerInfo");
  ASSERT_EQ(warnings.size(), 1u) << first.errors;
  EXPECT_THAT(warnings[0], HasSubstr("field money"));
  EXPECT_THAT(warnings[0], HasSubstr("field currentPlotStep"));

  const e2e::GameRun second = Play(Script("state.txt", "state\nquit\n"));
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  player = StateOf(second)["PlayerInfo"];
  for (const auto& [field, value] : expected.items()) EXPECT_EQ(player[field], value) << field;
  EXPECT_THAT(second.errors, ::testing::Not(HasSubstr("field money"))) << "the saved record is whole again";
  const auto kept = KeptAside();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(kept[0].value), nlohmann::json::parse(stored));
}

// A number too large for any number type fails only its field, not the record: the story keeps
// its chapter.
TEST_F(BadSave, ANumberBeyondEveryRangeResetsOnlyItsField) {
  const std::string stored =
      R"({"exp":1e309,"expLevel":3,"money":2500.0,"autoExpLevel":2,"autoMoneyLevel":1,"doubleExpLevel":4,)"
      R"("doubleMoneyLevel":5,"sceneAddIncome":0.25,"currentPlot":7,"currentPlotStep":1})";
  PutRecordText(std::string(gc::kPlayerInfoKey), stored);
  const e2e::GameRun run = Play(Script("state.txt", "state\nquit\n"));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const nlohmann::json player = StateOf(run)["PlayerInfo"];
  EXPECT_EQ(player["exp"], 0.0) << "the field's default";
  EXPECT_EQ(player["currentPlot"], 7) << "the story stays where it was";
  EXPECT_EQ(player["money"], 2500.0);
  EXPECT_EQ(player["doubleMoneyLevel"], 5);
  const std::vector<std::string> warnings = LinesWith(run.errors, "PlayerInfo");
  ASSERT_EQ(warnings.size(), 1u) << run.errors;
  EXPECT_THAT(warnings[0], HasSubstr("field exp"));
  const auto kept = KeptAside();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].value, stored) << "the record as saved";
}

TEST_F(BadSave, ASaveTheGameMayNotWriteIsPlayedOnWithAWarningAndLeftAsItWas) {
  for (const bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "read-only folder" : "read-only file");
    fs::remove(Path("save.db"));
    SaveAt(7, 2, 186000);
    const std::string before = Read(Path("save.db"));
    // The run's output goes to files in the folder: they must exist before it is locked.
    std::ofstream(Path("out.txt")).flush();
    std::ofstream(Path("err.txt")).flush();
    const fs::path script = Script("state_tree.txt", "state\ntree\nquit\n");
    testsupport::UnwritablePaths locks;
    // As root on a file system without immutable files nothing can stop the game writing.
    if (!locks.Make(folder ? dir_ : Path("save.db"))) GTEST_SKIP() << "cannot make the save unwritable here";
    const e2e::GameRun run = Play(script);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const nlohmann::json player = StateOf(run)["PlayerInfo"];
    EXPECT_EQ(player["currentPlot"], 7) << "the saved progress, not a fresh game";
    EXPECT_EQ(player["money"], 186000.0);
    EXPECT_THAT(run.errors, HasSubstr("cannot be written"));
    EXPECT_THAT(run.errors, HasSubstr("nothing of this run will be saved"));
    EXPECT_THAT(run.errors, ::testing::Not(HasSubstr("could not save"))) << "one warning at the start, not one per save";
    // The player is told as well: the screen shows it.
    bool toldOnScreen = false, aboveTheWindows = false;
    for (const std::string& line : run.out) {
      toldOnScreen = toldOnScreen || line.find("本次游戏进度不会保存") != std::string::npos;
      aboveTheWindows = aboveTheWindows || line.find(R"("path":"TipRoot/Toast/text")") != std::string::npos;
    }
    EXPECT_TRUE(toldOnScreen) << "the warning is on the screen, not only in the log";
    EXPECT_TRUE(aboveTheWindows) << "above the windows the start opens (the opening dialog would hide it)";
    EXPECT_EQ(Read(Path("save.db")), before);
  }
}

TEST_F(BadSave, AnotherProgramsDatabaseStopsTheStartAndIsLeftUntouched) {
  RunSql(Path("save.db"), "CREATE TABLE contacts(name TEXT); INSERT INTO contacts VALUES('keep me')");
  const std::string before = Read(Path("save.db"));
  const e2e::GameRun run = Play(Script("state.txt", "state\nquit\n"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.errors, HasSubstr("'" + SavePath() + "' is not a save of this game"));
  EXPECT_THAT(run.errors, HasSubstr("table 'contacts'"));
  EXPECT_TRUE(run.out.empty()) << "no command ran";
  EXPECT_EQ(Read(Path("save.db")), before);
  for (const char* suffix : {"-wal", "-shm", "-journal"}) EXPECT_FALSE(fs::exists(SavePath() + suffix)) << suffix;
}

}  // namespace
