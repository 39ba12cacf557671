#pragma once
// The game's main scene in a test: the shipped main scene, start window and service windows
// over a small configuration, an in-memory save store, a fixed wall clock, a real-time clock the
// test moves with the frames, and an audio manager that records every call.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Controllers/AdManager.h"
#include "Controllers/AudioController.h"
#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/GameSettings.h"
#include "Data/ServicesSettings.h"
#include "Data/Texts.h"
#include "GameBoot.h"
#include "GameTestSupport.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerRouter.h"
#include "engine/save/SaveStore.h"
#include "engine/template/TemplateLibrary.h"

namespace servicestest {

inline const char* kTestTexts = R"({
  "money.unit.1e4": "U0", "money.unit.1e8": "U1", "money.unit.1e12": "U2", "money.unit.1e16": "U3",
  "money.unit.1e20": "U4", "money.unit.1e24": "U5", "money.unit.1e28": "U6", "money.unit.1e32": "U7",
  "money.unit.1e36": "U8", "money.suffix": "", "toast.levelUp": "level {0}!", "text.blank": "-",
  "advert.countdown": "ad {0}", "reward.staffSpeechPrefix": "staff: ",
  "gameui.money": "money {0}", "gameui.exp": "exp {0}/{1}", "gameui.level": "level {0}"
})";

inline ServicesSettings TestServices() {
  ServicesSettings s;
  s.advertAppId = "APP-ID-7f3a";
  s.advertAppKey = "APP-KEY-SECRET-91c2";
  s.rewardedPlacementId = "PLACEMENT-55d0";
  s.storeClientId = "CLIENT-ID-b7e1";
  s.storeClientToken = "CLIENT-TOKEN-SECRET-0a9f";
  s.simulatedVideo.videoSeconds = 6;
  s.simulatedVideo.loadSeconds = 0.5f;
  return s;
}

class MainSceneTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 64;  // exact in binary, so sums of frames are exact

  void SetUp() override {
    engine::Log::SetPlatformSinkEnabled(false);
    GameBoot::FreshStart();
    Texts::LoadFiles({{"test.json", kTestTexts}});
    GameSettings::SetActive(testsupport::SmallSettings());
    ServicesSettings::SetActive(services);
    ASSERT_TRUE(audio.LoadManifest(std::string(GAME_SOURCE_DIR) + "/assets/sounds/sounds.json"));
    engine::AudioManager::Install(&audio);
    store = engine::SaveStore::InMemory();
    DataController::SetStore(store.get());
    DataController::SetClock({[this] { return now; }, [this] { return today; }});
    Library().SetAssetsRoot(std::filesystem::path(GAME_SOURCE_DIR) / "assets");
    scene = std::make_unique<engine::Scene>();
    scene->SetRealClock([this] { return realNow; });
  }

  void TearDown() override {
    scene.reset();
    GameBoot::FreshStart();
    engine::Log::SetPlatformSinkEnabled(true);
  }

  static engine::TemplateLibrary& Library() { return engine::TemplateLibrary::Default(); }

  // A quiet start window in place of the main screen, for tests of the services: a plain
  // window with an experience pad and a money pad, which opens nothing of its own (the main
  // screen runs the story, whose first step opens a dialog and asks for the offline earnings).
  static void UseStandInStartWindow() {
    ASSERT_NE(Library().Define(windows::Start.path, R"({
      "name": "GameUI", "active": false, "rect": {"anchor": "stretch"},
      "components": [{"type": "Popup"}, {"type": "FaderGroup"}, {"type": "Animator", "states": "window"}],
      "children": [
        {"name": "background", "rect": {"anchor": "stretch"}, "components": [{"type": "Image"}]},
        {"name": "expPad", "tag": "exp", "rect": {"pos": [0, 60], "size": [360, 360]},
         "components": [{"type": "Image"}, {"type": "ImageClickDetector"}]},
        {"name": "moneyPad", "tag": "tapping", "rect": {"pos": [0, -380], "size": [240, 240]},
         "components": [{"type": "Image"}, {"type": "ImageClickDetector"}]}]})"),
              nullptr);
  }

  // Builds the main scene (the controller wakes and loads the records) and, unless told not
  // to, runs the first frame (start window, music, the advert service's start).
  void StartGame(bool firstFrame = true) {
    main = Library().Instantiate("scenes/Main", scene->Root());
    ASSERT_NE(main, nullptr) << Errors();
    controller = GameController::Instance();
    ASSERT_NE(controller, nullptr);
    if (firstFrame) Frame();
  }

  // One frame; the real clock moves with the game clock unless told otherwise.
  void Frame(float dt = kFrame, float realDt = -1) {
    realNow += realDt < 0 ? dt : realDt;
    scene->Step(dt);
  }
  void Run(float seconds, float dt = kFrame) {
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) Frame(dt);
  }

  engine::PointerRouter& Pointer() { return scene->Service<engine::PointerRouter>(); }
  engine::Node* PopupRoot() const { return controller ? controller->popupRoot : nullptr; }
  // Where the mission tip opens: above the tutorial's dim.
  engine::Node* TipRoot() const { return controller ? controller->tipRoot : nullptr; }
  engine::Node* Find(const std::string& path) const { return scene->Find(path); }

  // Effects played so far, in order.
  std::vector<std::string> Effects() const {
    std::vector<std::string> out;
    for (const std::string& call : audio.Calls())
      if (call.rfind("PlayEffect ", 0) == 0) out.push_back(call.substr(11));
    return out;
  }
  int EffectCount(const std::string& name) const {
    auto effects = Effects();
    return static_cast<int>(std::count(effects.begin(), effects.end(), name));
  }

  static std::string Errors() {
    std::string text;
    for (const auto& entry : engine::Log::Recent())
      if (entry.level == engine::LogLevel::Error) text += entry.text + "\n";
    return text;
  }
  static bool Logged(const std::string& part) { return engine::Log::Contains(part); }

  // Children of the pop-up root by name, in sibling order.
  std::vector<std::string> PopupChildren() const {
    std::vector<std::string> names;
    for (engine::Node* child : PopupRoot()->Children())
      if (!child->IsDestroying()) names.push_back(child->name);
    return names;
  }

  ServicesSettings services = TestServices();
  DataController::TimePoint now = testsupport::Utc(2024, 5, 1, 12);
  std::string today = "2024/5/1";
  double realNow = 100.0;
  engine::NullAudio audio;
  std::unique_ptr<engine::SaveStore> store;
  std::unique_ptr<engine::Scene> scene;
  engine::Node* main = nullptr;
  GameController* controller = nullptr;
};

}  // namespace servicestest
