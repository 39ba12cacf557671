// Rasterization costs: a label rasterised from scratch, and a cached card drawn through the
// software renderer (the per-frame cost of a sprite once it is cached).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/FontLibrary.h"
#include "engine/render/RenderPrimitives.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

FontLibrary& Fonts() {
  static FontLibrary fonts;
  return fonts;
}

TextRasterizer& Text() {
  // Asking Fonts() here finishes the font library first, and statics are destroyed in reverse
  // order, so the fonts outlive the rasterizer built on them.
  static TextRasterizer text(Fonts());
  return text;
}

const char* Label20 = "今天的任务是把小镇上所有的房子都升级一遍";  // 20 characters

void BM_RasterizeCjkLabel(benchmark::State& state) {
  TextStyle style;
  style.fontSize = 32;
  style.outline = static_cast<int>(state.range(0));
  for (auto _ : state) {
    RasterizedText out = Text().Rasterize(Label20, style);
    benchmark::DoNotOptimize(out.surface.get());
  }
}
BENCHMARK(BM_RasterizeCjkLabel)->Arg(0)->Arg(2)->ArgName("outline")->Unit(benchmark::kMicrosecond);

void BM_RasterizeWrappedRichLabel(benchmark::State& state) {
  TextStyle style;
  style.fontSize = 28;
  style.wrapWidth = 300;
  // A full-width character is about one font size wide, so the 20 characters alone take about 20 x
  // 28 = 560 against a wrap width of 300: the text must break into lines.
  const std::string text = std::string("获得<color=#FFD700>金币</color>💰！") + Label20;
  for (auto _ : state) {
    RasterizedText out = Text().Rasterize(text, style);
    benchmark::DoNotOptimize(out.surface.get());
  }
}
BENCHMARK(BM_RasterizeWrappedRichLabel)->Unit(benchmark::kMicrosecond);

void BM_RasterizeCard(benchmark::State& state) {
  SpriteLibrary sprites(Text());
  sprites.Manifest().LoadText(R"({"car": {"card": {"emoji": "🚗", "color": "#3D8BFD", "label": "小汽车"}}})",
                              "bench.json", ".");
  const int size = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // Calls the library directly, with no TextureCache between, so no texture is reused from one
    // iteration to the next.
    SurfacePtr card = sprites.Rasterize("car", size, size);
    benchmark::DoNotOptimize(card.get());
  }
}
BENCHMARK(BM_RasterizeCard)->Arg(128)->Arg(256)->ArgName("px")->Unit(benchmark::kMicrosecond);

// A cached 128 px card copied into a 720 x 1280 software target each iteration.
void BM_DrawCachedCard(benchmark::State& state) {
  SurfacePtr screen = MakeArgbSurface(720, 1280);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen.get());
  {
    // The inner block ends the cache before SDL_DestroyRenderer, which frees the renderer's
    // textures itself; a cache outliving it would hold dangling pointers.
    TextureCache cache(renderer);
    SpriteLibrary sprites(Text());
    sprites.Manifest().LoadText(R"({"car": {"card": {"emoji": "🚗", "color": "#3D8BFD", "label": "小汽车"}}})",
                                "bench.json", ".");
    int x = 0;
    for (auto _ : state) {
      SDL_Texture* texture = cache.GetOrCreate(SpriteLibrary::CacheKey("car", 128, 128),
                                               [&] { return sprites.Rasterize("car", 128, 128); });
      const SDL_Rect rect{x, 300, 128, 128};
      SDL_RenderCopy(renderer, texture, nullptr, &rect);
      // SDL may queue draw commands; the flush makes the copy happen inside the timed iteration.
      SDL_RenderFlush(renderer);
      // Steps through 16 positions, 0, 37 and so on to 555, then 592 % 592 = 0. As 592 = 720 -
      // 128, the card stays wholly on the surface.
      x = (x + 37) % 592;
    }
  }
  SDL_DestroyRenderer(renderer);
}
BENCHMARK(BM_DrawCachedCard)->Unit(benchmark::kMicrosecond);

void BM_FillRoundedRect(benchmark::State& state) {
  SurfacePtr screen = MakeArgbSurface(720, 1280);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen.get());
  for (auto _ : state) {
    // Radius 24 is under half the height of 90, so the corners do not meet: 90 - 48 leaves 42 px
    // of straight side.
    RenderPrimitives::FillRoundedRect(renderer, SDL_FRect{100, 300, 300, 90}, 24, SDL_Color{60, 170, 80, 255});
    SDL_RenderFlush(renderer);
  }
  SDL_DestroyRenderer(renderer);
}
BENCHMARK(BM_FillRoundedRect)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
