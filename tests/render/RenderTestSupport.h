#pragma once
// Shared pieces of the render tests: the real fonts (opened once per test process), a
// software renderer drawing into a surface, and log counting.
#include <SDL.h>

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SurfaceOps.h"
#include "engine/render/SurfacePtr.h"
#include "engine/render/TextRasterizer.h"

namespace rendertest {

inline engine::FontLibrary& Fonts() {
  static engine::FontLibrary fonts;
  return fonts;
}

inline engine::TextRasterizer& Text() {
  static engine::TextRasterizer text(Fonts());
  return text;
}

// A software renderer over an ARGB8888 surface, cleared to a colour.
class SoftwareTarget {
 public:
  SoftwareTarget(int width, int height, SDL_Color clear = SDL_Color{40, 120, 200, 255})
      : surface_(engine::MakeArgbSurface(width, height)) {
    renderer_ = SDL_CreateSoftwareRenderer(surface_.get());
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
  }
  ~SoftwareTarget() { SDL_DestroyRenderer(renderer_); }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;

  SDL_Renderer* Renderer() const { return renderer_; }
  SDL_Surface* Surface() const { return surface_.get(); }
  // Flushes queued drawing and reads a pixel of the surface.
  SDL_Color Pixel(int x, int y) {
    SDL_RenderFlush(renderer_);
    return engine::SurfaceOps::PixelAt(surface_.get(), x, y);
  }

 private:
  engine::SurfacePtr surface_;
  SDL_Renderer* renderer_ = nullptr;
};

inline int CountLogLines(std::string_view needle) {
  int count = 0;
  for (const auto& entry : engine::Log::Recent())
    if (entry.text.find(needle) != std::string::npos) ++count;
  return count;
}

inline int Brightness(SDL_Color c) { return c.r + c.g + c.b; }

}  // namespace rendertest
