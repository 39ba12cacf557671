// Drawing one frame of a busy 720 x 1280 screen with the software renderer: 300 nodes, of
// which 40 labels and 20 sprite cards, the rest solid panels, rows, badges and bars (a shop
// window over the main screen). Budget: a median under 4 ms for a steady frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SurfacePtr.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// Takes the rectangle in screen coordinates, whatever the parent, so the parent must already be
// placed: its world rectangle is read here, once.
Node* Place(Node* parent, const std::string& name, Rect r) {
  Node* n = parent->CreateChild(name);
  n->anchorMin = n->anchorMax = {0, 0};
  n->sizeDelta = {r.w, r.h};
  const Rect p = parent->WorldRect();
  // Both anchors sit at the parent's origin, so the position is the offset from there to the
  // centre of the rectangle. Row 0, {50, 1100, 620, 46} in the window at {30, 80}, gets {330,
  // 1043}.
  n->anchoredPosition = {r.x - p.x + r.w / 2, r.y - p.y + r.h / 2};
  return n;
}

// Leaves the sprite name empty, which is how Count tells a plain panel from a sprite card.
Image* Solid(Node* parent, const std::string& name, Rect r, Color color) {
  auto* image = Place(parent, name, r)->AddComponent<Image>();
  image->color = color;
  return image;
}

Text* Label(Node* parent, const std::string& name, Rect r, const std::string& text, int size) {
  auto* label = Place(parent, name, r)->AddComponent<Text>();
  label->text = text;
  label->fontSize = size;
  label->color = {0.25f, 0.18f, 0.1f, 1};
  return label;
}

// The scene and the whole drawing chain, kept together for all the benchmarks. Member order
// matters: the rasterizer refers to the fonts, the sprites to the rasterizer, and the SDL renderer
// draws into the surface, so each must be built after what it uses.
struct Screen {
  FontLibrary fonts;
  TextRasterizer text{fonts};
  SpriteLibrary sprites{text};
  SurfacePtr surface = MakeArgbSurface(720, 1280);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface.get());
  std::unique_ptr<Renderer> renderer;
  Scene scene;
  Text* money = nullptr;
  int nodes = 0, labels = 0, cards = 0;

  Screen() {
    Log::SetPlatformSinkEnabled(false);
    sprites.LoadFolder(SpriteLibrary::DefaultFolder());
    renderer = std::make_unique<Renderer>(sdl, sprites, text);
    renderer->SetSoftwareTarget(surface.get());
    static const char* icons[] = {"ui/coin", "ui/exp", "ui/video", "ui/close", "ui/button_green"};
    Node* root = scene.Root();
    Solid(root, "background", {0, 0, 720, 1280}, {0.46f, 0.73f, 0.91f, 1});
    Node* window = Place(root, "window", {30, 80, 660, 1080});
    window->AddComponent<FaderGroup>();
    Solid(window, "panel", {30, 80, 660, 1080}, {1, 0.97f, 0.92f, 1});
    for (int row = 0; row < 20; ++row) {
      // Rows are 46 high at a step of 50, from 1100 down to 150, which keeps them all inside the
      // window's 80 to 1160.
      const float y = 1100 - row * 50.0f;
      Node* line = Place(window, "row" + std::to_string(row), {50, y, 620, 46});
      line->AddComponent<Image>()->color = row % 2 ? Color{0.96f, 0.9f, 0.8f, 1} : Color{0.93f, 0.86f, 0.74f, 1};
      Place(line, "icon", {56, y + 3, 40, 40})->AddComponent<Image>()->sprite = icons[row % 5];
      Text* name = Label(line, "name", {104, y, 260, 46}, "第" + std::to_string(row + 1) + "号商品 🎁", 24);
      // Keeps the first row's name label, the one FrameWithACountingLabel rewrites.
      if (!money) money = name;
      Node* button = Place(line, "buy", {540, y + 4, 120, 38});
      button->AddComponent<Image>()->color = {0.26f, 0.71f, 0.28f, 1};
      button->AddComponent<Button>();
      Label(button, "price", {540, y + 4, 120, 38}, std::to_string((row + 1) * 37) + "万", 22);
      // Badges, separators and a progress bar: the solid decoration of a real row.
      for (int badge = 0; badge < 5; ++badge)
        Solid(line, "badge" + std::to_string(badge), {380 + badge * 30.0f, y + 12, 22, 22}, {0.9f, 0.4f, 0.2f, 0.8f});
      Solid(line, "bar", {104, y + 2, 200, 6}, {0.3f, 0.3f, 0.3f, 1});
      Solid(line, "fill", {104, y + 2, 120, 6}, {0.6f, 0.9f, 0.35f, 1});
      Solid(line, "separator", {50, y, 620, 2}, {0.7f, 0.6f, 0.5f, 1});
    }
    // The rest of the screen: a grid of small tiles on top.
    Node* grid = Place(root, "grid", {0, 0, 720, 80});
    for (int i = 0; i < 36; ++i) Solid(grid, "tile" + std::to_string(i), {i * 20.0f, 10, 18, 18}, {1, 1, 1, 0.6f});
    // Each row makes 13 nodes, so 20 rows give 260; background, window, panel, grid and 36 tiles
    // bring the total to 300.
    Count(*root);
  }
  // The members are destroyed only after this body, so both renderers are gone before the surface
  // they draw into.
  ~Screen() {
    renderer.reset();
    SDL_DestroyRenderer(sdl);
  }
  // Counts the descendants only: the node passed in is left out, so the scene's root is not in the
  // total.
  void Count(const Node& node) {
    for (size_t i = 0; i < node.ChildCount(); ++i) {
      const Node& child = *node.Child(i);
      ++nodes;
      if (child.GetComponent<Text>()) ++labels;
      if (auto* image = child.GetComponent<Image>(); image && !image->sprite.empty()) ++cards;
      Count(child);
    }
  }
  void Draw() {
    renderer->Draw(scene);
    // SDL may queue draw commands; flushing makes the software renderer do the work inside the
    // timed call.
    SDL_RenderFlush(sdl);
  }
};

// Built on the first call and then shared, so a change one benchmark makes to the scene is seen by
// those after it.
Screen& TheScreen() {
  static Screen screen;
  return screen;
}

void SteadyFrame(benchmark::State& state) {
  Screen& screen = TheScreen();
  screen.Draw();  // caches filled
  for (auto _ : state) screen.Draw();
  state.counters["nodes"] = screen.nodes;
  state.counters["labels"] = screen.labels;
  state.counters["sprites"] = screen.cards;
  // These two describe the last frame drawn, not a sum over the run.
  state.counters["rasterised"] = screen.renderer->LastFrame().rasterised;
  state.counters["cleared"] = screen.renderer->LastFrame().cleared;
}
BENCHMARK(SteadyFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// One label changes every frame, as the money label does while income ticks.
void FrameWithACountingLabel(benchmark::State& state) {
  Screen& screen = TheScreen();
  int money = 0;
  for (auto _ : state) {
    // Counting up before each draw gives the label a text that differs from the previous frame's:
    // 1万, 2万 and so on.
    screen.money->text = std::to_string(++money) + "万";
    screen.Draw();
  }
}
BENCHMARK(FrameWithACountingLabel)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// A reward window's glow: a large card turning a little every frame over the screen.
void FrameWithATurningGlow(benchmark::State& state) {
  Screen& screen = TheScreen();
  // Centred on x = 360 and wider than the screen, it reaches 87 past either side.
  Node* glow = Place(screen.scene.Root(), "glow", {-87, 283, 894, 894});
  glow->AddComponent<Image>()->sprite = "ui/glow";
  float angle = 0;
  for (auto _ : state) {
    glow->localRotation = angle += 0.7f;
    screen.Draw();
  }
  // The screen is shared, so a glow left behind would add one more card at every repetition.
  // Nothing here steps the scene, hence the explicit flush.
  glow->Destroy();
  screen.scene.FlushDestroyed();
}
BENCHMARK(FrameWithATurningGlow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
