#pragma once
// Owning handle for SDL surfaces. Everything the rasterizers hand out is a straight-alpha
// ARGB8888 surface, the format the software renderer uploads and blends without conversion.
#include <SDL.h>

#include <memory>

namespace engine {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A cleared (fully transparent) ARGB8888 surface; null when the size is not positive or SDL
// cannot allocate it.
inline SurfacePtr MakeArgbSurface(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface) SDL_FillRect(surface, nullptr, 0);
  return SurfacePtr(surface);
}

}  // namespace engine
