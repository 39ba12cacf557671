#pragma once
// Where the game's content lives. The assets root is, in order of preference: the directory
// named by the GAME_ASSETS environment variable; "assets" next to the executable or one level
// above it; share/idletap/assets beside the executable's folder (an installed game); the source
// tree's assets folder (compiled in). Everything under it is addressed by
// paths relative to it.
#include <filesystem>
#include <string>

namespace engine {

class Assets {
 public:
  static constexpr const char* EnvironmentVariable = "GAME_ASSETS";

  // The assets root, found once and then kept (SetRoot replaces it).
  static std::filesystem::path Root();
  static void SetRoot(std::filesystem::path root);
  // Forgets a root set with SetRoot or found earlier; the next Root() searches again.
  static void ResetRoot();
  // A path under the assets root.
  static std::filesystem::path PathOf(const std::string& relative);
  // The search itself, without caching.
  static std::filesystem::path FindRoot();
};

}  // namespace engine
