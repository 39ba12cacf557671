#include "engine/render/Screenshot.h"

#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine {

bool SavePng(SDL_Surface* surface, const std::string& path) {
  if (!surface) {
    Log::Error("screenshot: nothing to save to '" + path + "'");
    return false;
  }
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
  if (!file) {
    Log::Error("screenshot: cannot write '" + path + "': " + SDL_GetError());
    return false;
  }
  const bool encoded = IMG_SavePNG_RW(surface, file, 0) == 0;
  const std::string encodeError = encoded ? "" : IMG_GetError();
  // The last bytes reach the disk only when the file closes, so a full disk shows only here;
  // saving the picture with the file left open would report success without a picture.
  const bool closed = SDL_RWclose(file) == 0;
  if (!encoded || !closed) {
    Log::Error("screenshot: cannot write '" + path + "': " + (encoded ? SDL_GetError() : encodeError));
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
