/*
 * Opens the place frames are drawn to and answers questions about its size. Open takes one of two
 * routes, a surface in memory or a window, and hands over the display only once its renderer
 * exists; on an early return the half-built object is destroyed and frees what it had made. A
 * missing window is what marks a display as headless, and WindowSize then falls back to
 * OutputSize, so window and output coordinates coincide.
 */
#include "engine/platform/sdl/SdlDisplay.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
constexpr int CanvasWidth = static_cast<int>(Scene::CanvasWidth);
constexpr int CanvasHeight = static_cast<int>(Scene::CanvasHeight);
}  // namespace

SDL_Point SdlDisplay::DefaultWindowSize(const SDL_Rect& usable) {
  SDL_Point size{450, 800};
  // An empty area, such as the zeroed rectangle Open starts from, gets the plain 450 x 800.
  if (usable.w <= 0 || usable.h <= 0) return size;
  // Keep clear of title bars and panels: at most 90 % of the usable height.
  const int tallest = usable.h * 9 / 10;
  // A usable area of 1366 x 728 gives tallest = 655 and a window of 368 x 655.
  if (size.y > tallest) size = {tallest * 9 / 16, tallest};
  // Narrowing comes second because it can only lower the height further, so the 90 % limit still
  // holds.
  if (size.x > usable.w) size = {usable.w, usable.w * 16 / 9};
  size.x = std::max(size.x, 90);
  size.y = std::max(size.y, 160);
  return size;
}

std::unique_ptr<SdlDisplay> SdlDisplay::Open(const Options& options, std::string& error) {
  std::unique_ptr<SdlDisplay> display(new SdlDisplay());
  if (options.headless) {
    display->surface_ = MakeArgbSurface(CanvasWidth, CanvasHeight);
    if (!display->surface_) {
      error = std::string("cannot make the headless picture: ") + SDL_GetError();
      return nullptr;
    }
    // The renderer draws into surface_ without owning it, so the surface has to outlive the
    // renderer.
    display->renderer_ = SDL_CreateSoftwareRenderer(display->surface_.get());
    if (!display->renderer_) {
      error = std::string("cannot make the software renderer: ") + SDL_GetError();
      return nullptr;
    }
    return display;
  }

  SDL_Point size{options.width, options.height};
  // One missing dimension discards both: 600 x 0 gets the default size too.
  if (size.x <= 0 || size.y <= 0) {
    SDL_Rect usable{0, 0, 0, 0};
    SDL_GetDisplayUsableBounds(0, &usable);
    size = DefaultWindowSize(usable);
  }
  display->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                      size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!display->window_) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(display->window_, 90, 160);
  if (!options.forceSoftware) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    display->renderer_ = SDL_CreateRenderer(display->window_, -1, flags);
    if (display->renderer_) display->accelerated_ = true;
    else Log::Warning(std::string("display: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
  }
  // Reached without a renderer either because software was forced or because the accelerated one
  // failed; accelerated_ stays false in both cases.
  if (!display->renderer_) {
    display->renderer_ = SDL_CreateRenderer(display->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!display->renderer_) {
      error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
      return nullptr;
    }
  }
  SDL_RendererInfo info;
  // Vsync is read back from the renderer, since a request for it need not be granted.
  if (SDL_GetRendererInfo(display->renderer_, &info) == 0)
    display->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  return display;
}

SdlDisplay::~SdlDisplay() {
  // The renderer goes before its window, and before surface_, which is freed after this body.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

SDL_Point SdlDisplay::OutputSize() const {
  SDL_Point size{CanvasWidth, CanvasHeight};
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
  return size;
}

SDL_Point SdlDisplay::WindowSize() const {
  if (!window_) return OutputSize();
  SDL_Point size{0, 0};
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

SDL_FPoint SdlDisplay::WindowToOutput(float x, float y) const {
  const SDL_Point window = WindowSize();
  const SDL_Point output = OutputSize();
  if (window.x <= 0 || window.y <= 0) return {x, y};
  // With a 450 x 800 window and 900 x 1600 output, (100, 50) becomes (200, 100).
  return {x * output.x / window.x, y * output.y / window.y};
}

void SdlDisplay::Present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

std::string SdlDisplay::Describe() const {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  const SDL_Point output = OutputSize();
  std::string text = std::string(Headless() ? "headless, " : "window, ") + (info.name ? info.name : "?") +
                     " renderer, " + std::to_string(output.x) + "x" + std::to_string(output.y);
  if (!Headless()) text += vsync_ ? ", vsync" : ", no vsync";
  return text;
}

}  // namespace engine
