#pragma once
// Start-up of the game inside a scene: configuration, texts, services settings, the save store,
// then the main scene (whose game controller wakes and loads the saved state).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
class SaveStore;
}  // namespace engine

struct GameBootOptions {
  std::string assetsRoot;  // empty: the default assets root
  std::string savePath;    // empty: an in-memory store (tests)
};

class GameBoot {
 public:
  // Builds the game in the scene. On a broken configuration or a save file that is another
  // program's database, returns false with one line naming the file and the field in `error`
  // (the app prints it and exits non-zero); nothing is saved.
  static bool Start(engine::Scene& scene, const GameBootOptions& options, std::string& error);
  // Saves and releases the store (the app calls it after the final pause, before exit).
  static void Shutdown();
  // Puts all of the game's process-wide state back as a new process has it: the records,
  // events and clock of DataController, the active configuration and services settings, the
  // texts, the installed audio manager, the assets root, the loaded templates and the recent
  // log; a store that Start opened is released without saving. Test fixtures call it before
  // and after every test, so none of that state leaks from one test into the next.
  static void FreshStart();
  // Resource paths of every template the code opens by name (the launch table's windows, the
  // main scene, the rows and pieces windows instantiate), sorted; each must exist at the start.
  static std::vector<std::string> CodeNamedTemplates();
  // The game's saved records and run-time values as one object (automation `state`).
  static nlohmann::json StateJson();
};
