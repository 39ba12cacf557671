// One hour of game time, headless and undrawn, with both automatic tappers at level 6 and the
// automatic printer running the whole time: the game's clock must run far faster than real
// time (the target is a median under 1 s, over 3,600 times real time).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Controllers/DataController.h"
#include "GameBoot.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

void GameHour(benchmark::State& state) {
  engine::Log::SetPlatformSinkEnabled(false);
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<engine::Scene>();
    double real = 0;
    scene->SetRealClock([&real] { return real; });
    std::string error;
    if (!GameBoot::Start(*scene, {"", ""}, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    scene->Step(1.0f / 60);
    DataController::playerInfo.autoExpLevel = 6;
    DataController::playerInfo.autoMoneyLevel = 6;
    DataController::playerInfo.currentPlot = 6;  // experience and money taps both pay
    DataController::playerInfo.money = 1e12;
    DataController::makeMoneyInfo.secAddIncome = 50;
    DataController::printInfo.curAutoPrinterTime = 1e7f;
    state.ResumeTiming();

    for (int frame = 0; frame < 3600 * 60; ++frame) {
      real += 1.0 / 60;
      scene->Step(1.0f / 60);
    }

    state.PauseTiming();
    benchmark::DoNotOptimize(DataController::playerInfo.exp);
    scene.reset();
    GameBoot::Shutdown();
    state.ResumeTiming();
  }
}

BENCHMARK(GameHour)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
