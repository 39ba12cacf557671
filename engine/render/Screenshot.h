#pragma once
// Screenshots: a renderer's current target read back into a surface, and surfaces saved as PNG.
#include <SDL.h>

#include <string>

#include "engine/render/SurfacePtr.h"

namespace engine {

// Writes the surface as a PNG; false (and a logged message naming the path) on failure.
bool SavePng(SDL_Surface* surface, const std::string& path);
// The renderer's current output as an ARGB8888 surface; null on failure.
SurfacePtr CaptureRenderer(SDL_Renderer* renderer);

}  // namespace engine
