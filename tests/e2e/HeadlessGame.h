#pragma once
// Runs the real game binary headless on a script and a save file of the test's own, and reads
// what it printed; also writes saves as the game writes them, to start a run at a point of play.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Controllers/DataController.h"
#include "Data/GameConstants.h"
#include "Model/PlayerInfo.h"
#include "engine/save/SaveStore.h"

#ifndef GAME_BINARY
#error "GAME_BINARY names the game executable"
#endif

namespace e2e {

namespace fs = std::filesystem;
namespace gc = GameConstants;

inline const fs::path kScripts = fs::path(GAME_SOURCE_DIR) / "tests/e2e/scripts";

struct GameRun {
  int exitCode = -1;
  std::vector<std::string> out;
  std::string errors;
};

inline std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

class HeadlessGame : public ::testing::Test {
 public:
  HeadlessGame() {
    dir_ = fs::temp_directory_path() / ("game_e2e_" + std::to_string(static_cast<long>(getpid())) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~HeadlessGame() override { fs::remove_all(dir_); }

  fs::path Path(const std::string& name) const { return dir_ / name; }

  // Scripts run strict: any error the game logs fails the run (exit 3). `environment` is put
  // before the command ("NAME=value").
  GameRun Play(const fs::path& script, bool strict = true, const std::string& environment = "") {
    return Run("--script " + Quote(script.string()) + (strict ? " --strict" : ""), environment);
  }
  // The commands of the file fed to --automation: a command that cannot run only answers an
  // error, and the next one runs.
  GameRun PlayInteractive(const fs::path& commands) {
    return Run("--automation < " + Quote(commands.string()), "");
  }

  GameRun Run(const std::string& arguments, const std::string& environment) {
    const fs::path out = Path("out.txt"), err = Path("err.txt");
    const std::string command = (environment.empty() ? "" : "env " + environment + " ") + Quote(GAME_BINARY) +
                                " --headless --save " + Quote(Path("save.db").string()) + " " + arguments + " > " +
                                Quote(out.string()) + " 2> " + Quote(err.string());
    GameRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream outFile(out);
    for (std::string line; std::getline(outFile, line);) run.out.push_back(line);
    std::ifstream errFile(err);
    std::ostringstream text;
    text << errFile.rdbuf();
    run.errors = text.str();
    return run;
  }

  // A script file in the test's folder; "{dir}" stands for that folder.
  fs::path Script(const std::string& name, std::string text) {
    for (size_t at; (at = text.find("{dir}")) != std::string::npos;) text.replace(at, 5, dir_.string());
    const fs::path path = Path(name);
    std::ofstream(path) << text;
    return path;
  }

  // A save at a point of the story, written as the game writes it.
  void SaveAt(int chapter, int step, double money, const std::vector<std::string_view>& flags = {}, float exp = 450) {
    auto store = engine::SaveStore::OpenFile(Path("save.db").string());
    ASSERT_NE(store, nullptr);
    DataController::SetStore(store.get());
    PlayerInfo player;
    player.currentPlot = chapter;
    player.currentPlotStep = step;
    player.money = money;
    player.exp = exp;
    DataController::Save(std::string(gc::kPlayerInfoKey), player);
    for (std::string_view flag : flags) DataController::SetFlag(std::string(flag));
    DataController::SetStore(nullptr);
  }

  // One record of the save, as the game writes it.
  void SaveRecord(std::string_view key, const nlohmann::ordered_json& record) {
    auto store = engine::SaveStore::OpenFile(Path("save.db").string());
    ASSERT_NE(store, nullptr);
    store->Save(std::string(key), record);
  }

  // A script of tests/e2e/scripts with its {dir} pointing at the test's folder.
  fs::path Shipped(const std::string& name) {
    std::ifstream in(kScripts / name);
    std::ostringstream text;
    text << in.rdbuf();
    return Script(name, text.str());
  }
  // The player record of every `state` line, in order.
  static std::vector<nlohmann::json> States(const GameRun& run) {
    std::vector<nlohmann::json> states;
    for (const std::string& line : run.out)
      if (line.rfind("{\"AIPrintInfo\"", 0) == 0) states.push_back(nlohmann::json::parse(line)[std::string(gc::kPlayerInfoKey)]);
    return states;
  }
  // Every `state` line whole (the saved records and the run-time values), in order.
  static std::vector<nlohmann::json> StateLines(const GameRun& run) {
    std::vector<nlohmann::json> states;
    for (const std::string& line : run.out)
      if (line.rfind("{\"AIPrintInfo\"", 0) == 0) states.push_back(nlohmann::json::parse(line));
    return states;
  }
  // Every `tree` line, in order.
  static std::vector<std::string> Trees(const GameRun& run) {
    std::vector<std::string> trees;
    for (const std::string& line : run.out)
      if (line.find("\"children\"") != std::string::npos) trees.push_back(line);
    return trees;
  }
  // Screenshots of the test: each must show something; copied to $MINIGAME_SHOTS when set, so a
  // person can look at them.
  void KeepShots(const std::vector<const char*>& names) {
    for (const char* name : names) EXPECT_GT(fs::file_size(Path(name)), 10000u) << name;
    if (const char* keep = std::getenv("MINIGAME_SHOTS")) {
      fs::create_directories(keep);
      for (const char* name : names) fs::copy_file(Path(name), fs::path(keep) / name, fs::copy_options::overwrite_existing);
    }
  }

  // Whether the tree line marks the node whose path ends with `ending` as the one the tutorial
  // points at.
  static bool Highlighted(const std::string& treeLine, const std::string& ending) {
    const nlohmann::json tree = nlohmann::json::parse(treeLine, nullptr, false);
    std::function<bool(const nlohmann::json&)> visit = [&](const nlohmann::json& node) {
      if (!node.is_object()) return false;
      const std::string path = node.value("path", "");
      if (path.size() >= ending.size() && path.compare(path.size() - ending.size(), ending.size(), ending) == 0 &&
          node.value("highlighted", false))
        return true;
      if (node.contains("children"))
        for (const auto& child : node["children"])
          if (visit(child)) return true;
      return false;
    };
    return visit(tree);
  }

  static nlohmann::json LastJsonWith(const GameRun& run, const std::string& key) {
    for (auto it = run.out.rbegin(); it != run.out.rend(); ++it)
      if (!it->empty() && (*it)[0] == '{') {
        nlohmann::json value = nlohmann::json::parse(*it, nullptr, false);
        if (!value.is_discarded() && value.contains(key)) return value;
      }
    return {};
  }

  fs::path dir_;
};

}  // namespace e2e
