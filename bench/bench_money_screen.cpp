// One frame of the money-making screen at its busiest: twenty staff at the stall, every
// pancake slot filled, thirty tap numbers rising, the bonus button shaking. Measured: the
// frame's update plus its software draw. Budget: a median under 4 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Controllers/DataController.h"
#include "Data/GameSettings.h"
#include "GameBoot.h"
#include "UI/Popup/MakeMoneyUI.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/FloatingNumber.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SurfacePtr.h"
#include "engine/render/TextRasterizer.h"
#include "engine/template/Assets.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/template/WindowOpener.h"

namespace {

using namespace engine;

constexpr int kStaff = 20;
constexpr size_t kRisingNumbers = 30;
constexpr float kFrame = 1.0f / 60;

struct MoneyScreen {
  FontLibrary fonts;
  TextRasterizer text{fonts};
  SpriteLibrary sprites{text};
  SurfacePtr surface = MakeArgbSurface(720, 1280);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface.get());
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<Scene> scene = std::make_unique<Scene>();
  double real = 0;
  MakeMoneyUI* screen = nullptr;
  std::string error;

  MoneyScreen() {
    Log::SetPlatformSinkEnabled(false);
    sprites.LoadFolder(Assets::PathOf("sprites").string());
    renderer = std::make_unique<Renderer>(sdl, sprites, text);
    renderer->InstallNativeSizeProvider();
    renderer->SetSoftwareTarget(surface.get());
    scene->SetRealClock([this] { return real; });
    if (!GameBoot::Start(*scene, {"", ""}, error)) return;

    // Twenty members, all hired: the shipped eight and twelve more like them.
    GameSettings& settings = GameSettings::Active();
    const std::vector<SecData> shipped = settings.secData;
    for (int i = static_cast<int>(shipped.size()); i < kStaff; ++i) {
      SecData extra = shipped[static_cast<size_t>(i) % shipped.size()];
      extra.id = "bench_staff_" + std::to_string(i);
      settings.secData.push_back(extra);
    }
    for (const SecData& staff : settings.secData) DataController::SetFlag(staff.id);
    DataController::playerInfo.currentPlot = 20;
    DataController::playerInfo.money = 5e7;
    DataController::makeMoneyInfo.level = 320;
    DataController::makeMoneyInfo.secAddIncome = 250000;
    Step();

    Node* button = scene->Root()->FindDescendant("makeMoneyButton");
    Node* window = button ? button->GetComponent<WindowOpener>()->OpenWindow() : nullptr;
    screen = window ? window->GetComponent<MakeMoneyUI>() : nullptr;
    if (!screen) {
      error = "the money screen did not open";
      return;
    }
    // Every slot filled (five taps a pancake), the bonus full and shaking.
    for (size_t i = 0; i < 5 * screen->pancakePoolList.size(); ++i) DataController::MoneyTap.Raise();
    DataController::makeMoneyInfo.clickCount = 60;
    screen->RefreshBonusButton();
    for (int i = 0; i < 60; ++i) Step();
    screen->RebuildStaffIcons();
  }
  ~MoneyScreen() {
    scene.reset();
    GameBoot::Shutdown();
    renderer.reset();
    SDL_DestroyRenderer(sdl);
  }

  size_t RisingNumbers() const {
    size_t count = 0;
    for (const Node* child : screen->rectParent->Children())
      if (!child->IsDestroying() && child->GetComponent<FloatingNumber>()) ++count;
    return count;
  }
  void Step() {
    real += kFrame;
    scene->Step(kFrame);
  }
  // One frame with thirty numbers in the air (spawned as the taps spawn them, so the pancake
  // row stays full).
  void Frame() {
    while (RisingNumbers() < kRisingNumbers)
      FloatingNumber::Spawn(TemplateLibrary::Default(), screen->clickNumber, screen->rectParent, {0, 0}, "+1.28万");
    Step();
    renderer->Draw(*scene);
    SDL_RenderFlush(sdl);
  }
};

void MoneyScreenFrame(benchmark::State& state) {
  MoneyScreen money;
  if (!money.error.empty()) {
    state.SkipWithError(money.error.c_str());
    return;
  }
  for (int i = 0; i < 120; ++i) money.Frame();  // caches filled, numbers at every height
  for (auto _ : state) money.Frame();
  state.counters["staff"] = static_cast<double>(money.screen->secParent->ChildCount());
  state.counters["numbers"] = static_cast<double>(money.RisingNumbers());
  state.counters["pancakes"] = static_cast<double>(money.screen->pancakes.size());
  state.counters["rasterised"] = money.renderer->LastFrame().rasterised;
  state.counters["images"] = money.renderer->LastFrame().images;
  state.counters["texts"] = money.renderer->LastFrame().texts;
}
BENCHMARK(MoneyScreenFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
