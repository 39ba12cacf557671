#include "GameBoot.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Controllers/WindowTable.h"
#include "Data/GameConstants.h"
#include "Data/GameSettings.h"
#include "Data/GameSettingsValidation.h"
#include "Data/QuizBank.h"
#include "Data/ServicesSettings.h"
#include "Data/Texts.h"
#include "UI/Popup/CarShopUI.h"
#include "UI/Popup/ChallengeListUI.h"
#include "UI/Popup/ChallengeUI.h"
#include "UI/Popup/ClothShopUI.h"
#include "UI/Popup/FindExceptionUI.h"
#include "UI/Popup/HouseShopUI.h"
#include "UI/Popup/MakeMoneyUI.h"
#include "UI/Popup/OnlineRewardUI.h"
#include "UI/Popup/RecruitShopUI.h"
#include "UI/Popup/TreatWoundUI.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/save/SaveStore.h"
#include "engine/template/Assets.h"
#include "engine/template/CheckStamp.h"
#include "engine/template/TemplateLibrary.h"

namespace gc = GameConstants;
namespace fs = std::filesystem;

namespace {

std::unique_ptr<engine::SaveStore>& OwnedStore() {
  static std::unique_ptr<engine::SaveStore> store;
  return store;
}

// Every frame is one save transaction: whatever a frame changes (a tap's purchase, a routine's
// reward, an advert's payment, the story step it moves) commits together at the frame's end,
// so a kill leaves a player action whole or absent, whichever window it came from.
struct FrameTransaction {
  engine::SaveStore* open = nullptr;  // the store whose batch this frame opened
  engine::Subscription begin, end;
};
FrameTransaction& Frames() {
  static FrameTransaction frames;
  return frames;
}

void CloseFrameTransaction() {
  FrameTransaction& frames = Frames();
  if (frames.open && frames.open == OwnedStore().get()) frames.open->CommitBatch();
  frames.open = nullptr;
}

void InstallFrameTransaction(engine::Scene& scene) {
  FrameTransaction& frames = Frames();
  frames.begin = scene.AddFrameHook(engine::FramePhase::FrameBegin, [](float) {
    CloseFrameTransaction();
    if (engine::SaveStore* store = OwnedStore().get()) {
      store->BeginBatch();
      Frames().open = store;
    }
  });
  frames.end = scene.AddFrameHook(engine::FramePhase::FrameEnd, [](float) { CloseFrameTransaction(); });
}

void RemoveFrameTransaction() {
  CloseFrameTransaction();
  Frames().begin.Reset();
  Frames().end.Reset();
}

// Crash tests ask the store to kill the process after its N-th commit.
long KillAfterCommitFromEnvironment() {
  const char* text = std::getenv("GAME_KILL_AFTER_COMMIT");
  if (!text || !*text) return 0;
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  return (*end == '\0' && n > 0) ? n : 0;
}

// The constants name files from the source tree ("assets/settings/..."); the game reads them
// under whatever folder holds its assets.
fs::path UnderAssets(const fs::path& assetsRoot, std::string_view fromSourceTree) {
  std::string relative(fromSourceTree);
  const std::string prefix = "assets/";
  if (relative.rfind(prefix, 0) == 0) relative.erase(0, prefix.size());
  return assetsRoot / relative;
}

// Beside the save: the key of the last program and assets whose templates all built.
constexpr const char* kCheckStamp = "assets-checked";
constexpr const char* kNotSavedRole = "save.notSaved";

nlohmann::json Plain(const nlohmann::ordered_json& record) { return nlohmann::json::parse(record.dump()); }

// A template the code opens by name is not reached by the trial builds when its file is gone
// (no other template names it), so each is looked for on every start: a few file lookups.
bool TemplateIsThere(const fs::path& assetsRoot, const std::string& path, const std::string& namedBy,
                     std::string& error) {
  const fs::path file = assetsRoot / (path + ".json");
  std::error_code failure;
  const bool regular = fs::is_regular_file(file, failure);
  const uintmax_t size = regular ? fs::file_size(file, failure) : 0;
  if (!regular || failure) {
    error = engine::TemplateLibrary::DisplayPath(path) + ": no such template (" + namedBy + ")";
    return false;
  }
  if (size == 0) {
    error = engine::TemplateLibrary::DisplayPath(path) + ": the file is empty (" + namedBy + ")";
    return false;
  }
  return true;
}

bool CheckNamedTemplates(const fs::path& assetsRoot, std::string& error) {
  for (const std::string& path : GameBoot::CodeNamedTemplates())
    if (!TemplateIsThere(assetsRoot, path, "the game opens it by name", error)) return false;
  return true;
}

// The windows a template's buttons open (window openers and window buttons look their window
// up only when clicked, so a trial build does not load them).
void OpenedWindows(const nlohmann::json& node, std::vector<std::string>& out) {
  if (!node.is_object()) return;
  if (auto components = node.find("components"); components != node.end() && components->is_array())
    for (const nlohmann::json& component : *components) {
      if (!component.is_object()) continue;
      const auto type = component.find("type");
      if (type == component.end() || !type->is_string()) continue;
      const char* field = *type == "WindowOpener" ? "template" : *type == "WindowButton" ? "window" : nullptr;
      if (!field) continue;
      if (auto path = component.find(field); path != component.end() && path->is_string() && !path->get<std::string>().empty())
        out.push_back(path->get<std::string>());
    }
  if (auto children = node.find("children"); children != node.end() && children->is_array())
    for (const nlohmann::json& child : *children) OpenedWindows(child, out);
}

// Run with the trial builds: every template has just been parsed and checked.
bool CheckOpenedWindows(engine::TemplateLibrary& templates, const fs::path& assetsRoot, std::string& error) {
  for (const std::string& referrer : templates.TemplatePaths()) {
    const engine::TemplatePtr tpl = templates.Load(referrer);
    if (!tpl) continue;
    std::vector<std::string> opened;
    OpenedWindows(tpl->Json(), opened);
    for (const std::string& path : opened)
      if (!TemplateIsThere(assetsRoot, path, "a button of " + engine::TemplateLibrary::DisplayPath(referrer) + " opens it",
                           error))
        return false;
  }
  return true;
}

// The quizzes open long after the start; a question file they cannot use stops the start
// instead of leaving a quiz without questions.
bool CheckQuizzes(const fs::path& assetsRoot, std::string& error) {
  const fs::path file = assetsRoot / QuizBank::File;
  std::string problem;
  if (QuizBank::CheckFile(file, problem)) return true;
  error = file.string() + ": " + problem;
  return false;
}

}  // namespace

std::vector<std::string> GameBoot::CodeNamedTemplates() {
  std::vector<std::string> paths = {std::string(gc::kMainScenePath)};
  for (const WindowDescription* window : windows::All) paths.push_back(window->path);
  for (const char* path : {FindExceptionUI::ResultPath, ChallengeUI::PancakePath, ChallengeUI::ResultPath,
                           MakeMoneyUI::PancakePath, MakeMoneyUI::StaffIconPath, HouseShopUI::ItemPath,
                           ClothShopUI::ItemPath, RecruitShopUI::CardPath, ChallengeListUI::RowPath,
                           OnlineRewardUI::RowTemplatePath, TreatWoundUI::ItemTemplatePath, CarShopUI::ItemPath})
    paths.emplace_back(path);
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  return paths;
}

bool GameBoot::Start(engine::Scene& scene, const GameBootOptions& options, std::string& error) {
  const fs::path assetsRoot = options.assetsRoot.empty() ? engine::Assets::Root() : fs::path(options.assetsRoot);
  engine::Assets::SetRoot(assetsRoot);
  engine::TemplateLibrary::Default().ClearCache();
  // The templates are all checked below; their files are read and parsed meanwhile.
  engine::TemplateLibrary::Default().ParseAllInBackground();

  // Everything is read before anything is replaced, so a broken file changes nothing.
  const fs::path settingsFile = UnderAssets(assetsRoot, gc::kGameSettingsPath);
  GameSettings settings;
  ServicesSettings services;
  try {
    settings = GameSettings::LoadFile(settingsFile.string());
    std::vector<std::string> problems = ValidateGameSettings(settings);
    if (!problems.empty()) {
      error = settingsFile.string() + ": " + problems.front();
      if (problems.size() > 1) error += " (and " + std::to_string(problems.size() - 1) + " more)";
      return false;
    }
    Texts::LoadFolder(UnderAssets(assetsRoot, gc::kTextsFolder).string());
    services = ServicesSettings::LoadFile((assetsRoot / gc::kServicesSettingsPath).string());
  } catch (const GameSettingsError& e) {
    error = e.what();
    return false;
  } catch (const TextsError& e) {
    error = e.what();
    return false;
  }
  if (!CheckNamedTemplates(assetsRoot, error) || !CheckQuizzes(assetsRoot, error)) return false;
  // Every shipped template is built once on trial, so a broken window stops the start here
  // instead of leaving a black or stuck screen when it is first opened. The main scene's build
  // is its own trial.
  engine::TemplateLibrary& templates = engine::TemplateLibrary::Default();
  const std::string mainScene(gc::kMainScenePath);
  std::vector<std::string> problems;
  std::unique_ptr<engine::Node> sceneRoot = templates.BuildChecked(mainScene, problems);
  // A start with the same program and the same assets as one that passed skips the trial builds;
  // the stamp lives beside the save.
  const fs::path stamp = options.savePath.empty() ? fs::path() : fs::path(options.savePath).parent_path() / kCheckStamp;
  const std::string stampKey = stamp.empty() ? std::string() : engine::CheckStamp::Key(assetsRoot);
  if (problems.empty()) {
    if (engine::CheckStamp::Matches(stamp, stampKey)) {
      engine::Log::Info("templates: unchanged since they last all built, not built on trial");
    } else {
      problems = templates.ValidateAll();
      if (problems.empty() && !CheckOpenedWindows(templates, assetsRoot, error)) return false;
      if (problems.empty() && !stampKey.empty()) engine::CheckStamp::Write(stamp, stampKey);
    }
  }
  if (!problems.empty()) {
    error = problems.front();
    if (problems.size() > 1) error += " (and " + std::to_string(problems.size() - 1) + " more)";
    return false;
  }
  // Without its controller nothing would load, step the story or save.
  if (!sceneRoot->GetComponentInChildren<GameController>(true)) {
    error = engine::TemplateLibrary::DisplayPath(mainScene) + ": no node has the GameController component";
    return false;
  }

  GameSettings::SetActive(std::move(settings));
  ServicesSettings::SetActive(std::move(services));

  auto& store = OwnedStore();
  DataController::SetStore(nullptr);
  std::string refusal;
  engine::SaveStoreOptions storeOptions;
  storeOptions.killAfterCommit = KillAfterCommitFromEnvironment();
  store = options.savePath.empty() ? engine::SaveStore::InMemory()
                                   : engine::SaveStore::OpenFile(options.savePath, storeOptions, &refusal);
  if (!store) {
    // Another program's database: starting on it would write our tables into that program's data.
    error = refusal + "; give the game a save file of its own";
    return false;
  }
  DataController::SetStore(store.get());
  InstallFrameTransaction(scene);

  // The game controller wakes in here and loads the saved state.
  scene.Root()->AddChild(std::move(sceneRoot));
  // A save file that cannot be written is played on from a copy (the log says why): the player
  // is told too, before any progress is made that will not be kept.
  if (!options.savePath.empty() && !store->IsPersistent())
    if (GameController* controller = GameController::Instance()) controller->ShowNotice(Texts::Get(kNotSavedRole));
  return true;
}

void GameBoot::Shutdown() {
  RemoveFrameTransaction();
  auto& store = OwnedStore();
  if (!store) return;
  DataController::SaveAll();
  DataController::SetStore(nullptr);
  store.reset();
}

void GameBoot::FreshStart() {
  RemoveFrameTransaction();
  DataController::SetStore(nullptr);
  OwnedStore().reset();
  engine::AudioManager::Install(nullptr);
  engine::Assets::ResetRoot();
  engine::TemplateLibrary::Default().ClearCache();
  GameSettings::ClearActive();
  ServicesSettings::ClearActive();
  Texts::Clear();
  engine::Log::ClearRecent();
  // Last: it reads the money units from the texts.
  DataController::ResetForTests();
}

nlohmann::json GameBoot::StateJson() {
  nlohmann::json state;
  state[std::string(gc::kPlayerInfoKey)] = Plain(DataController::playerInfo.ToJson());
  state[std::string(gc::kSettingKey)] = Plain(DataController::setting.ToJson());
  state[std::string(gc::kMakeMoneyInfoKey)] = Plain(DataController::makeMoneyInfo.ToJson());
  state[std::string(gc::kPrintInfoKey)] = Plain(DataController::printInfo.ToJson());
  state["todayOnlineSeconds"] = DataController::todayOnlineSeconds;
  state["tripleMoneySeconds"] = DataController::tripleMoneySeconds;
  state["isChallengeRunning"] = DataController::isChallengeRunning;
  state["playerLevel"] = DataController::PlayerLevel();
  // The music track playing now ("" for none), so a script can tell that a window gave it back.
  state["music"] = engine::AudioManager::Get().CurrentTrack();
  return state;
}
