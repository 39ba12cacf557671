#pragma once
// The tutorial overlay's picture: the whole area dimmed except up to five rounded holes,
// whose edges fade over a softness distance outward from the hole. The mask is built once per
// set of holes and kept in the texture cache, so a steady overlay is one texture copy a frame.
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/render/SurfacePtr.h"

namespace engine {

class TextureCache;

struct DimHole {
  SDL_FRect rect{0, 0, 0, 0};
  float cornerRadius = 0;
};

class DimOverlay {
 public:
  static constexpr size_t MaxHoles = 5;

  // White, with alpha 255 where fully dimmed and 0 inside the holes; hole rectangles are in
  // the mask's pixels. Holes past MaxHoles are left out.
  static SurfacePtr BuildMask(int width, int height, const std::vector<DimHole>& holes, float softness);
  static std::string CacheKey(int width, int height, const std::vector<DimHole>& holes, float softness);
  // Dims the area (renderer coordinates, as are the holes) with the colour; its alpha is how
  // dark the dim is.
  static void Draw(SDL_Renderer* renderer, TextureCache& cache, const SDL_Rect& area,
                   const std::vector<DimHole>& holes, float softness, SDL_Color dim);
  // Whether a point falls inside one of the holes (where clicks pass through).
  static bool HoleContains(const std::vector<DimHole>& holes, float x, float y);
};

}  // namespace engine
