#include "engine/render/Screenshot.h"

#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine {

bool SavePng(SDL_Surface* surface, const std::string& path) {
  if (!surface) {
    Log::Error("screenshot: nothing to save to '" + path + "'");
    return false;
  }
  if (IMG_SavePNG(surface, path.c_str()) != 0) {
    Log::Error("screenshot: cannot write '" + path + "': " + IMG_GetError());
    return false;
  }
  return true;
}

SurfacePtr CaptureRenderer(SDL_Renderer* renderer) {
  if (!renderer) return nullptr;
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
    Log::Error(std::string("screenshot: no output size: ") + SDL_GetError());
    return nullptr;
  }
  SurfacePtr surface = MakeArgbSurface(width, height);
  if (!surface) return nullptr;
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) != 0) {
    Log::Error(std::string("screenshot: cannot read the frame: ") + SDL_GetError());
    return nullptr;
  }
  return surface;
}

}  // namespace engine
