#include "engine/template/Assets.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"

#ifndef GAME_SOURCE_DIR
#define GAME_SOURCE_DIR "."
#endif

namespace engine {

namespace {
std::optional<std::filesystem::path>& CachedRoot() {
  static std::optional<std::filesystem::path> root;
  return root;
}

std::filesystem::path ExecutableDirectory() {
  // SDL knows the executable's directory on every platform it runs on, without SDL_Init.
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::filesystem::path dir(base);
  SDL_free(base);
  return dir;
}
}  // namespace

std::filesystem::path Assets::FindRoot() {
  namespace fs = std::filesystem;
  std::error_code error;
  if (const char* fromEnvironment = std::getenv(EnvironmentVariable); fromEnvironment && *fromEnvironment) {
    fs::path root(fromEnvironment);
    // An explicit setting wins even when it is wrong, so the mistake shows in the messages.
    if (!fs::is_directory(root, error))
      Log::Warning(std::string(EnvironmentVariable) + " names '" + root.string() + "', which is not a directory");
    return root;
  }
  fs::path exeDir = ExecutableDirectory();
  if (!exeDir.empty()) {
    // Beside the binary (a build folder or an unpacked archive), or where an install puts it.
    for (fs::path candidate : {exeDir / "assets", exeDir / ".." / "assets", exeDir / ".." / "share" / "idletap" / "assets"})
      if (fs::is_directory(candidate, error)) return candidate.lexically_normal();
  }
  return fs::path(GAME_SOURCE_DIR) / "assets";
}

std::filesystem::path Assets::Root() {
  auto& cached = CachedRoot();
  if (!cached) cached = FindRoot();
  return *cached;
}

void Assets::SetRoot(std::filesystem::path root) { CachedRoot() = std::move(root); }

void Assets::ResetRoot() { CachedRoot().reset(); }

std::filesystem::path Assets::PathOf(const std::string& relative) { return Root() / relative; }

}  // namespace engine
