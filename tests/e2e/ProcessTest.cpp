// The game as a process among others: one copy writes a save at a time, and the process ends
// when it is asked to (a `quit` while its input stays open, SIGTERM, SIGINT), saved, in every
// mode.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "HeadlessGame.h"
#include "engine/save/SaveStore.h"

namespace e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The girl on the main screen: each tap buys experience, which reaches the save only when the
// game pauses or closes.
const std::string kTapGirl = "tap PopupRoot/GameUI/rectParent/girl";
// The on-screen warning of a save the game may not write.
constexpr const char* kNotSavedNotice = "本次游戏进度不会保存";
// A second or two is what a player waits; this much leaves room for a busy machine and the
// sanitizer build.
constexpr std::chrono::seconds kEndsWithin{15};

std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class Process : public HeadlessGame {
 protected:
  Process() {
    // The windowed cases open their window on SDL's dummy driver: nothing shows on a desktop.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SaveHome();
  }

  // Chapter 6 on the main screen, with money for experience taps and no step waiting for one.
  void SaveHome() { SaveAt(6, 1, 100000); }

  std::string Answer(GameProcess& game, const std::string& command) {
    bool ok = false;
    const std::string answer = game.Send(command, ok);
    EXPECT_TRUE(ok) << command;
    return answer;
  }
  static nlohmann::json Player(const std::string& stateLine) {
    const nlohmann::json state = nlohmann::json::parse(stateLine, nullptr, false);
    return state.is_object() ? state[std::string(gc::kPlayerInfoKey)] : nlohmann::json();
  }
  // The player record in the file now. A copy of the game may hold the save: this store then
  // reads it without writing, as a second copy of the game does.
  nlohmann::json SavedPlayer() {
    auto store = engine::SaveStore::OpenFile(Path("save.db").string());
    const auto record = store ? store->LoadRecord(std::string(gc::kPlayerInfoKey)) : std::nullopt;
    return record ? nlohmann::json::parse(record->dump()) : nlohmann::json();
  }
  static double Exp(const nlohmann::json& player) { return player.value("exp", -1.0); }
  // Taps the girl `taps` times and returns the player's record after them.
  nlohmann::json Play(GameProcess& game, int taps) {
    for (int i = 0; i < taps; ++i) EXPECT_EQ(Answer(game, kTapGirl), "ok");
    return Player(Answer(game, "state"));
  }
};

TEST_F(Process, ASecondCopyOnASaveInUseWarnsAndWritesNothingWhileTheFirstKeepsItsProgress) {
  const double saved = Exp(SavedPlayer());
  std::string error;
  GameProcess first(GAME_BINARY, Path("save.db"), Path("first.log"));
  ASSERT_TRUE(first.Start(error)) << error;
  const nlohmann::json before = Play(first, 3);
  ASSERT_GT(Exp(before), saved) << "a tap earns experience";
  EXPECT_EQ(Answer(first, "pause"), "ok");
  ASSERT_EQ(Exp(SavedPlayer()), Exp(before)) << "the first copy writes the save";
  EXPECT_EQ(Answer(first, "resume"), "ok");

  GameProcess second(GAME_BINARY, Path("save.db"), Path("second.log"));
  ASSERT_TRUE(second.Start(error)) << error;
  EXPECT_THAT(Answer(second, "tree"), HasSubstr(kNotSavedNotice)) << "the player is told on the screen";
  const nlohmann::json secondPlayed = Play(second, 5);
  EXPECT_EQ(Exp(Player(Answer(second, "state"))), Exp(secondPlayed));
  EXPECT_GT(Exp(secondPlayed), Exp(before)) << "the second copy plays on from the saved progress";
  EXPECT_EQ(Answer(second, "pause"), "ok");
  EXPECT_EQ(second.Quit(), 0);
  EXPECT_EQ(Exp(SavedPlayer()), Exp(before)) << "nothing the second copy did reached the file";
  EXPECT_THAT(Read(Path("second.log")), HasSubstr("another copy of the game is writing it"));

  const nlohmann::json after = Play(first, 2);
  EXPECT_EQ(first.Quit(), 0);
  EXPECT_GT(Exp(after), Exp(before));
  EXPECT_EQ(Exp(SavedPlayer()), Exp(after)) << "the first copy keeps its progress";
  EXPECT_THAT(Read(Path("first.log")), Not(HasSubstr("cannot be written")));
}

TEST_F(Process, ACopyKilledOutrightLeavesTheSaveFreeForTheNext) {
  std::string error;
  {
    GameProcess killed(GAME_BINARY, Path("save.db"), Path("killed.log"));
    ASSERT_TRUE(killed.Start(error)) << error;
    Play(killed, 1);
    killed.Kill();
  }
  GameProcess next(GAME_BINARY, Path("save.db"), Path("next.log"));
  ASSERT_TRUE(next.Start(error)) << error;
  EXPECT_THAT(Answer(next, "tree"), Not(HasSubstr(kNotSavedNotice)));
  const nlohmann::json played = Play(next, 2);
  EXPECT_EQ(next.Quit(), 0);
  EXPECT_EQ(Exp(SavedPlayer()), Exp(played)) << "the next copy writes the save";
  EXPECT_THAT(Read(Path("next.log")), Not(HasSubstr("another copy")));
}

TEST_F(Process, QuitAnswersAndEndsTheProcessWhileItsInputStaysOpen) {
  std::string error;
  GameProcess game(GAME_BINARY, Path("save.db"), Path("game.log"));
  ASSERT_TRUE(game.Start(error)) << error;
  const nlohmann::json played = Play(game, 2);
  EXPECT_EQ(Answer(game, "quit"), "ok");
  // The input is not closed: the process must end by itself.
  EXPECT_EQ(game.WaitForExit(kEndsWithin), 0) << Read(Path("game.log"));
  EXPECT_EQ(Exp(SavedPlayer()), Exp(played));
}

TEST_F(Process, SigtermAndSigintSaveTheGameAndEndTheProcessInEveryMode) {
  struct Case {
    const char* name;
    bool script;    // else automation commands on stdin, left open
    bool windowed;  // else headless
    int signal;
  };
  const Case cases[] = {
      {"headless automation, SIGTERM", false, false, SIGTERM},
      {"headless automation, SIGINT", false, false, SIGINT},
      {"headless script in a long wait, SIGTERM", true, false, SIGTERM},
      {"headless script in a long wait, SIGINT", true, false, SIGINT},
      {"window, automation, SIGTERM", false, true, SIGTERM},
      {"window, script in a long wait, SIGINT", true, true, SIGINT},
  };
  const fs::path script = Script("long_wait.txt", kTapGirl + "\n" + kTapGirl + "\nstate\nwait 100000\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(Path("save.db"));
    SaveHome();
    GameProcess game(GAME_BINARY, Path("save.db"), Path("game.log"));
    game.arguments = {"--strict"};
    if (!c.windowed) game.arguments.push_back("--headless");
    if (c.script) {
      game.arguments.insert(game.arguments.end(), {"--script", script.string()});
    } else {
      game.arguments.push_back("--automation");
    }
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    nlohmann::json played;
    if (c.script) {
      bool ok = false;
      for (int i = 0; i < 2; ++i) EXPECT_EQ(game.Receive(ok), "ok");
      played = Player(game.Receive(ok));
    } else {
      played = Play(game, 2);
    }
    ASSERT_GT(Exp(played), 0.0) << Read(Path("game.log"));
    game.Signal(c.signal);
    EXPECT_EQ(game.WaitForExit(kEndsWithin), 128 + c.signal) << "ended by itself, after saving";
    EXPECT_EQ(Exp(SavedPlayer()), Exp(played)) << "the taps before the signal are in the save";
  }
}

}  // namespace
}  // namespace e2e
