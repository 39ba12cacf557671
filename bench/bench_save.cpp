// The cost of one full save of the game's state: four records and one float in a batch, on a
// file store with a full sync at each commit, as the game does after nearly every change.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

Json PlayerRecord(double money) {
  Json r;
  r["exp"] = 12345.5f;
  r["expLevel"] = 37;
  r["money"] = money;
  r["autoExpLevel"] = 3;
  r["autoMoneyLevel"] = 4;
  r["doubleExpLevel"] = 2;
  r["doubleMoneyLevel"] = 3;
  r["sceneAddIncome"] = 0.35f;
  r["currentPlot"] = 12;
  r["currentPlotStep"] = 3;
  return r;
}

Json MoneyRecord(int clicks) {
  Json r;
  r["currentSetp"] = 5;
  r["level"] = 18;
  r["clickCount"] = clicks;
  r["carAddIncome"] = 0.2f;
  r["houseCost"] = 1.5e9;
  r["houseAddIncome"] = 2.75e6;
  r["houseAddIncomeAll"] = 9.1e7;
  r["secAddIncome"] = 45000.125;
  r["secClickIncome"] = 1.02f;
  r["challengeIndex"] = 6;
  r["moneyTreeVideoCount"] = 2;
  return r;
}

Json SettingRecord() { return Json{{"isMusicOn", true}, {"isAudioOn", false}}; }

Json PrintRecord(int pigClicks) {
  return Json{{"curAutoPrinterTime", 287.25f}, {"printerIndex", 4}, {"pigClick", pigClicks}};
}

class SaveFolder {
 public:
  SaveFolder() : path_(fs::temp_directory_path() / ("bench-save-" + std::to_string(getpid()))) {
    fs::create_directories(path_);
  }
  ~SaveFolder() {
    std::error_code error;
    fs::remove_all(path_, error);
  }
  std::string File() const { return (path_ / "save.db").string(); }

 private:
  fs::path path_;
};

void BM_SaveAllBatch(benchmark::State& state) {
  engine::Log::SetPlatformSinkLevel(engine::LogLevel::Warning);
  SaveFolder folder;
  auto store = engine::SaveStore::OpenFile(folder.File());
  if (!store->IsPersistent()) {
    state.SkipWithError("could not open a file store");
    return;
  }
  int step = 0;
  for (auto _ : state) {
    // Records are rebuilt each time, as the game turns its current state into records at save.
    ++step;
    engine::SaveBatch batch(*store);
    store->Save("PlayerInfo", PlayerRecord(1000.0 + step));
    store->Save("Setting", SettingRecord());
    store->Save("MakeMoneyInfo", MoneyRecord(step));
    store->Save("AIPrintInfo", PrintRecord(step % 100));
    store->Save("onlineSeconds-2026-11-01", 0.02f * static_cast<float>(step));
  }
}
BENCHMARK(BM_SaveAllBatch)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(10)->ReportAggregatesOnly(true);

// One flag saved on its own (its own transaction and sync), as shops do when an item is bought.
void BM_SaveSingleFlag(benchmark::State& state) {
  SaveFolder folder;
  auto store = engine::SaveStore::OpenFile(folder.File());
  int step = 0;
  // The value changes each time: sqlite skips writing a row saved again unchanged.
  for (auto _ : state) {
    ++step;
    store->Save("car_" + std::to_string(step % 50), step % 100 < 50);
  }
}
BENCHMARK(BM_SaveSingleFlag)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
