#pragma once
// Shared fixtures of the game tests: a small valid configuration built in code, an in-memory
// save store, a fixed clock and an audio manager that records what it was asked to play.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Controllers/DataController.h"
#include "Data/GameSettings.h"
#include "Data/Texts.h"
#include "GameBoot.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"

namespace testsupport {

// 21 chapters with the dialogs the story plays, one item per room part, three printers.
inline GameSettings SmallSettings() {
  GameSettings s;
  for (int i = 0; i <= 20; ++i) {
    PlotData chapter;
    chapter.id = "plot" + std::to_string(i);
    chapter.index = i;
    chapter.name = "Chapter " + std::to_string(i);
    chapter.tip = "tip";
    chapter.unlockLevel = 1;
    chapter.reward = 100;
    for (int d = 0; d < 5; ++d) chapter.dialogs.push_back({PlotDialogType::girl, {"line"}});
    s.plotData.push_back(chapter);
  }
  s.expdata = {100, 50, 1, 0.5f, 10, 2, 1000, 100};
  s.makeMoneyData = {10, 5, 100, 10};
  s.sceneData = {{"window1", "Window", 100, SceneType::Window, 0.1f},
                 {"bed1", "Bed", 100, SceneType::Bed, 0.1f},
                 {"cupboard1", "Cupboard", 100, SceneType::Cupboard, 0.1f},
                 {"floor1", "Floor", 100, SceneType::Floor, 0.1f}};
  s.onlineRewardDatas = {{"online1", {RewardType::TripleMoneyTime, "Triple", "", 60}, 300, "desc", false}};
  s.clothData = {{"cloth1", "Dress", UnlockType::Unlock, 0}};
  s.carData = {{"car1", "Car", 5000, 2, 0.1f}};
  s.houseData = {{"house1", "House", 10000, 1000, 10, 5, 3}};
  s.secData = {{"sec1", "Staff", 2000, 200, 1, 1, UnlockType::Level, 2, 0.05f}};
  s.challengeData = {{"rival1", 0, "Rival", 1, 0.5f, 100, 500}};
  s.printData = {{"printerA", "A", 2, 3, 45, 10}, {"printerB", "B", 1, 3, 30, 10}, {"printerC", "C", 1, 4, 20, 10}};
  return s;
}

// Units U0..U8, empty suffix and a level-up format whose filling is easy to check.
inline void LoadTestTexts() {
  Texts::LoadFiles({{"test.json", R"({
    "money.unit.1e4": "U0", "money.unit.1e8": "U1", "money.unit.1e12": "U2", "money.unit.1e16": "U3",
    "money.unit.1e20": "U4", "money.unit.1e24": "U5", "money.unit.1e28": "U6", "money.unit.1e32": "U7",
    "money.unit.1e36": "U8", "money.suffix": "", "toast.levelUp": "level {0}!", "text.blank": ""
  })"}});
}

class RecordingAudio : public engine::AudioManager {
 public:
  std::vector<std::string> groups;
  std::vector<std::string> effects;
  void PlayMusic(const std::string&) override {}
  void StopMusic() override {}
  void RestartMusic() override {}
  void PauseMusic() override {}
  void ResumeMusic() override {}
  bool IsMusicPaused() const override { return false; }
  void SetMusicMuted(bool) override {}
  bool IsMusicMuted() const override { return false; }
  std::string CurrentTrack() const override { return {}; }
  void PlayEffect(const std::string& name) override { effects.push_back(name); }
  void PlayEffectGroup(const std::string& group) override { groups.push_back(group); }
  void SetEffectsMuted(bool) override {}
  bool IsEffectsMuted() const override { return false; }
};

inline DataController::TimePoint Utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
  using namespace std::chrono;
  return sys_days(year_month_day{year(y), month(mo), day(d)}) + hours(h) + minutes(mi) + seconds(s);
}

// DataController on a fresh in-memory store, the small configuration, a fixed clock
// (2024-05-01 12:00 UTC, local date "2024/5/1") and a recording audio manager.
class GameStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetPlatformSinkEnabled(false);
    GameBoot::FreshStart();
    LoadTestTexts();
    GameSettings::SetActive(SmallSettings());
    engine::AudioManager::Install(&audio);
    store = engine::SaveStore::InMemory();
    StartProcess();
  }

  void TearDown() override {
    GameBoot::FreshStart();
    engine::Log::SetPlatformSinkEnabled(true);
  }

  // A new start of the game on the same store: everything in memory is gone (a kill, or the
  // next launch), then the records are loaded again.
  void StartProcess() {
    DataController::ResetForTests();
    DataController::SetStore(store.get());
    DataController::SetClock({[this] { return now; }, [this] { return today; }});
    DataController::LoadAll();
  }

  DataController::TimePoint now = Utc(2024, 5, 1, 12);
  std::string today = "2024/5/1";
  std::unique_ptr<engine::SaveStore> store;
  RecordingAudio audio;
};

}  // namespace testsupport
