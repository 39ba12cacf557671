// The whole story through the real game binary, as a player led by the screen plays it: from a
// fresh save to the end of the last chapter under the strict option. The first run measures the
// game time each chapter takes against the pacing plan of docs/pacing.md and writes the measured
// table there; the second is killed at random moments, started again on the same save and plays
// on, and the story never goes back behind what was saved.
//
// Until every window the story needs is shipped, a run stops where the first missing one is
// needed and reports itself skipped with the chapter it reached; a fault of the game fails it.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <map>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <regex>
#include <sstream>

#include "GameProcess.h"
#include "ScreenPlayer.h"
#include "StoryPlayer.h"

#ifndef GAME_BINARY
#error "GAME_BINARY names the game executable"
#endif

namespace fs = std::filesystem;
using namespace e2e;

namespace {

const fs::path kPacingDoc = fs::path(GAME_SOURCE_DIR) / "docs/pacing.md";
// The last chapter has nothing to do: the player reads its task and the run ends.
constexpr double kLastChapterSeconds = 6;
// A chapter that has not ended after this much play is stuck (the plan's longest is under half).
constexpr double kChapterLimitSeconds = 60 * 60;
constexpr const char* kTableBegin = "<!-- measured by tests/e2e/PlaythroughTest.cpp: begin -->";
constexpr const char* kTableEnd = "<!-- measured by tests/e2e/PlaythroughTest.cpp: end -->";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The last lines of the game's log, for a failure message.
std::string LogTail(const fs::path& log, size_t lines = 25) {
  std::vector<std::string> all;
  std::istringstream text(ReadFile(log));
  for (std::string line; std::getline(text, line);) all.push_back(line);
  std::string tail;
  for (size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i) tail += all[i] + "\n";
  return tail;
}

// The local date, as the game keys today's online seconds.
std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

// The plan's minutes per chapter: the "Intended time per chapter" table of docs/pacing.md.
std::map<int, double> PlannedMinutes() {
  std::map<int, double> plan;
  std::istringstream doc(ReadFile(kPacingDoc));
  const std::regex row(R"(^\|\s*(\d+)\s*\|[^|]*\|[^|]*\|\s*([0-9.]+)\s*\|\s*([0-9.]+)\s*\|\s*$)");
  bool inPlan = false;
  for (std::string line; std::getline(doc, line);) {
    if (line.rfind("## ", 0) == 0) inPlan = line.find("Intended time per chapter") != std::string::npos;
    std::smatch match;
    if (inPlan && std::regex_match(line, match, row)) plan[std::stoi(match[1])] = std::stod(match[2]);
  }
  return plan;
}

std::string Amount(double value) {
  char text[32];
  if (value >= 1e8)
    std::snprintf(text, sizeof text, "%.1f亿", value / 1e8);
  else if (value >= 1e4)
    std::snprintf(text, sizeof text, "%.1f万", value / 1e4);
  else
    std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

struct Measured {
  int chapter;
  double start, minutes;  // minutes
  bool ended;             // the chapter was played to its end
  double money;
  int stallLevel, playerLevel;
};

std::vector<Measured> MeasuredChapters(const std::vector<ChapterStart>& starts, double endSeconds, bool storyEnded) {
  std::vector<Measured> rows;
  for (size_t i = 0; i < starts.size(); ++i) {
    const bool ended = i + 1 < starts.size() || storyEnded;
    const double until = i + 1 < starts.size() ? starts[i + 1].seconds : endSeconds;
    rows.push_back({starts[i].chapter, starts[i].seconds / 60, (until - starts[i].seconds) / 60, ended, starts[i].money,
                    starts[i].stallLevel, starts[i].playerLevel});
  }
  return rows;
}

std::string MeasuredTable(const std::vector<Measured>& rows, const std::map<int, double>& plan, const std::string& stoppedAt) {
  std::ostringstream out;
  out << "| ch | begins (min) | played (min) | plan (min) | against plan | money at start | stall level | player level |\n"
      << "|---|---|---|---|---|---|---|---|\n";
  char line[256];
  for (const Measured& row : rows) {
    const auto planned = plan.find(row.chapter);
    std::string against = "-";
    if (row.ended && planned != plan.end() && planned->second > 0) {
      char percent[32];
      std::snprintf(percent, sizeof percent, "%+.0f %%", 100 * (row.minutes / planned->second - 1));
      against = percent;
    }
    char played[32] = "(stopped)", planned_[32] = "-";
    if (row.ended) std::snprintf(played, sizeof played, "%.1f", row.minutes);
    if (planned != plan.end()) std::snprintf(planned_, sizeof planned_, "%.1f", planned->second);
    std::snprintf(line, sizeof line, "| %d | %.1f | %s | %s | %s | %s | %d | %d |\n", row.chapter, row.start, played,
                  planned_, against.c_str(), Amount(row.money).c_str(), row.stallLevel, row.playerLevel);
    out << line;
  }
  if (!stoppedAt.empty()) out << "\nThe run stopped in chapter " << rows.back().chapter << ": " << stoppedAt << ".\n";
  return out.str();
}

// The measured table replaces the one between the markers of docs/pacing.md (written only when
// it changed, so a run that measures the same leaves the file alone).
void WriteIntoPacingDoc(const std::string& table) {
  std::string doc = ReadFile(kPacingDoc);
  const size_t begin = doc.find(kTableBegin), end = doc.find(kTableEnd);
  if (begin == std::string::npos || end == std::string::npos || end < begin) return;
  const std::string updated =
      doc.substr(0, begin + std::strlen(kTableBegin)) + "\n" + table + doc.substr(end);
  if (updated != doc) std::ofstream(kPacingDoc, std::ios::binary) << updated;
}

// The story pair of the save file as it lies on disk (read only; the test writes no save).
std::optional<std::pair<int, int>> SavedPair(const fs::path& save) {
  sqlite3* db = nullptr;
  std::optional<std::pair<int, int>> pair;
  if (sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM save_values WHERE key = 'PlayerInfo'", -1, &query, nullptr) == SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW) {
      const nlohmann::json player =
          nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)), nullptr, false);
      if (player.is_object()) pair = {player.value("currentPlot", 0), player.value("currentPlotStep", 0)};
    }
    sqlite3_finalize(query);
  }
  sqlite3_close(db);
  return pair;
}

class Playthrough : public ::testing::Test {
 protected:
  // Two and a half hours of play take about a minute in the plain build and several times that
  // under the sanitizers, past a test's time limit; the sanitizer pass leaves the whole-story runs
  // to the plain one (every window they open is exercised there by its own scripts).
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the whole story is played in the plain build";
#endif
  }
  Playthrough() {
    dir_ = fs::temp_directory_path() / ("game_playthrough_" + std::to_string(static_cast<long>(getpid())) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~Playthrough() override {
    if (!HasFailure()) fs::remove_all(dir_);
  }

  // What the screen showed when play failed, kept in the test's folder (left in place on failure).
  void KeepTheScreen(GameProcess& game, ScreenPlayer& hands) {
    std::ofstream(dir_ / "last_tree.json") << hands.Seen().Tree().dump(1);
    bool ok = false;
    game.Send("shot " + (dir_ / "last_screen.png").string(), ok);
    std::cout << "the last screen: " << (dir_ / "last_screen.png").string() << "\n";
  }

  fs::path Save() const { return dir_ / "save.db"; }
  fs::path Log() const { return dir_ / "game.log"; }

  fs::path dir_;
};

TEST_F(Playthrough, AFreshSavePlayedToTheEndOfTheStoryKeepsToThePacingPlan) {
  const std::string startDay = Today();
  GameProcess game(GAME_BINARY, Save(), Log());
  std::string error;
  ASSERT_TRUE(game.Start(error)) << error;
  ScreenPlayer hands(game);
  std::ofstream trace;
  if (const char* path = std::getenv("PLAYTHROUGH_TRACE")) trace.open(path), hands.trace = &trace;
  StoryPlayer player(hands);
  std::string stoppedAt, faulted;
  try {
    player.PlayToTheEnd(kLastChapterSeconds, kChapterLimitSeconds);
  } catch (const StoryBlocked& blocked) {
    stoppedAt = blocked.what();
  } catch (const GameFault& fault) {
    KeepTheScreen(game, hands);
    faulted = "chapter " + std::to_string(player.Chapter()) + " step " + std::to_string(player.Step()) + " at " +
              std::to_string(hands.Seconds() / 60) + " minutes: " + fault.what() + "\nthe game's log ends:\n" + LogTail(Log());
    stoppedAt = "a fault";
  }
  const bool ended = stoppedAt.empty();
  const std::map<int, double> plan = PlannedMinutes();
  ASSERT_FALSE(plan.empty()) << "no plan in " << kPacingDoc;
  const std::vector<Measured> rows = MeasuredChapters(player.Chapters(), hands.Seconds(), ended);
  const std::string table = MeasuredTable(rows, plan, stoppedAt);
  std::cout << table;
  std::ofstream(fs::path(GAME_BINARY).parent_path() / "playthrough_pacing.md") << table;
  ASSERT_TRUE(faulted.empty()) << faulted;
  WriteIntoPacingDoc(table);

  // The player's clock is the game's: the ticker counted the same time online (today's: a run
  // across midnight starts a new day's count).
  const double online = hands.State()["todayOnlineSeconds"].get<double>();
  if (Today() == startDay) {
    EXPECT_NEAR(online, hands.Seconds(), 0.01 * hands.Seconds() + 1) << "the game's online seconds against the player's clock";
  }
  // The whole story keeps to the plan's length.
  if (ended) {
    double planned = 0, played = 0;
    for (const Measured& row : rows) {
      played += row.minutes;
      if (const auto it = plan.find(row.chapter); it != plan.end()) planned += it->second;
    }
    EXPECT_NEAR(played, planned, 0.2 * planned) << "the story took " << played << " minutes of play; the plan says " << planned;
    // And so does each chapter (the last one's length is this test's: it ends the run).
    for (const Measured& row : rows) {
      const auto it = plan.find(row.chapter);
      if (row.chapter == StoryPlayer::LastChapter || it == plan.end()) continue;
      EXPECT_NEAR(row.minutes, it->second, 0.2 * it->second)
          << "chapter " << row.chapter << " took " << row.minutes << " minutes of play; the plan says " << it->second;
    }
  }
  EXPECT_EQ(game.Quit(), 0) << LogTail(Log());
  if (!ended) GTEST_SKIP() << "reached chapter " << player.Chapter() << ": " << stoppedAt;
}

// The same player, but the game is killed (SIGKILL, as a phone ends an app) at random moments
// of game time and started again on the same save; the player plays on from what the new
// screen shows. The story never goes back behind what was saved, and it still reaches its end.
TEST_F(Playthrough, KilledAtRandomMomentsItPlaysOnFromTheLastSaveToTheEnd) {
  std::random_device entropy;
  const unsigned seed = std::getenv("PLAYTHROUGH_SEED") ? static_cast<unsigned>(std::stoul(std::getenv("PLAYTHROUGH_SEED")))
                                                        : entropy();
  std::mt19937 random(seed);
  RecordProperty("seed", std::to_string(seed));
  // A kill in each stretch of the story (minutes of game time), the first ones early.
  std::vector<double> moments;
  for (const auto& [from, to] : std::vector<std::pair<double, double>>{{0.2, 3}, {3, 6}, {6, 30}, {30, 80}, {80, 140}})
    moments.push_back(60 * std::uniform_real_distribution<double>(from, to)(random));

  GameProcess game(GAME_BINARY, Save(), Log());
  std::string error;
  ASSERT_TRUE(game.Start(error)) << error;
  ScreenPlayer hands(game);
  StoryPlayer player(hands);
  size_t next = 0;
  std::vector<std::string> kills;
  hands.beforeTime = [&] {
    if (next >= moments.size() || hands.Seconds() < moments[next]) return;
    ++next;
    const int chapterSeen = player.Chapter();
    game.Kill();
    const std::optional<std::pair<int, int>> saved = SavedPair(Save());
    std::string restartError;
    if (!game.Start(restartError)) throw GameFault("the game does not start again after a kill: " + restartError);
    const nlohmann::json& state = hands.State();
    const std::pair<int, int> now{state["PlayerInfo"]["currentPlot"].get<int>(), state["PlayerInfo"]["currentPlotStep"].get<int>()};
    char note[160];
    std::snprintf(note, sizeof note, "killed at %.1f min in chapter %d; saved (%d, %d); started again at (%d, %d)",
                  hands.Seconds() / 60, chapterSeen, saved ? saved->first : -1, saved ? saved->second : -1, now.first,
                  now.second);
    kills.push_back(note);
    // A new chapter is saved the moment it begins (a game killed in its opening chapter may have
    // saved nothing yet), and the game starts from what was saved.
    if (saved) {
      EXPECT_GE(saved->first, chapterSeen) << note;
      EXPECT_GE(now, *saved) << note;
    } else {
      EXPECT_EQ(chapterSeen, 0) << note;
      EXPECT_EQ(now, std::make_pair(0, 0)) << note;
    }
    throw GameRestarted{};
  };

  std::string stoppedAt;
  try {
    player.PlayToTheEnd(kLastChapterSeconds, kChapterLimitSeconds);
  } catch (const StoryBlocked& blocked) {
    stoppedAt = blocked.what();
  } catch (const GameFault& fault) {
    KeepTheScreen(game, hands);
    FAIL() << "seed " << seed << ", chapter " << player.Chapter() << " step " << player.Step() << " at "
           << hands.Seconds() / 60 << " minutes: " << fault.what() << "\nthe game's log ends:\n"
           << LogTail(Log());
  }
  for (const std::string& kill : kills) std::cout << kill << "\n";
  EXPECT_FALSE(kills.empty()) << "the run ended before the first kill";
  EXPECT_EQ(game.Quit(), 0) << LogTail(Log());
  if (!stoppedAt.empty()) GTEST_SKIP() << "seed " << seed << ": reached chapter " << player.Chapter() << ": " << stoppedAt;
}

}  // namespace
