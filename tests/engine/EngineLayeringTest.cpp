// The engine's folders depend on each other one way only (the renderer does not reach into the
// platform pieces that draw through it, the pointer router and the user-interface pieces do not
// include each other), and the engine includes nothing of the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(EngineLayering, NoTwoFoldersIncludeEachOtherAndNothingOfTheGameIsIncluded) {
  const fs::path engine = fs::path(GAME_SOURCE_DIR) / "engine";
  const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::map<std::string, std::set<std::string>> uses;  // folder -> folders it includes
  std::vector<std::string> outside;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(engine)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    ++files;
    const std::string folder = fs::relative(entry.path(), engine).begin()->string();
    std::ifstream in(entry.path());
    std::smatch match;
    for (std::string line; std::getline(in, line);) {
      if (!std::regex_search(line, match, include)) continue;
      const std::string target = match[1];
      if (target.rfind("engine/", 0) != 0) {
        outside.push_back(fs::relative(entry.path(), engine).string() + " includes " + target);
        continue;
      }
      const std::string used = fs::path(target.substr(7)).begin()->string();
      if (used != folder) uses[folder].insert(used);
    }
  }
  ASSERT_GT(files, 50) << "the engine's sources are found";
  EXPECT_TRUE(outside.empty()) << outside.front();
  for (const auto& [folder, used] : uses)
    for (const std::string& other : used)
      EXPECT_FALSE(uses[other].count(folder)) << "engine/" << folder << " and engine/" << other << " include each other";
}

}  // namespace
