/*
 * Dims an area with one colour while leaving rounded holes clear. Draw shifts the holes into the
 * area's own coordinates, then fetches the mask texture from the cache under CacheKey, with
 * BuildMask as the way to make it. The mask holds only shape, as alpha on white; colour and
 * strength are applied when it is drawn, so changing them needs no new mask. HoleContains uses the
 * same distance function and hole limit, which keeps clicks in step with the picture.
 */
#include "engine/render/DimOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
// Distance from the hole's edge, zero or less inside; the box function wants the point relative to
// the centre, hence the shift.
float HoleDistance(const DimHole& hole, float x, float y) {
  const float halfWidth = hole.rect.w / 2, halfHeight = hole.rect.h / 2;
  return ShapePainter::RoundedBoxDistance(x - (hole.rect.x + halfWidth), y - (hole.rect.y + halfHeight), halfWidth,
                                          halfHeight, hole.cornerRadius);
}
}  // namespace

SurfacePtr DimOverlay::BuildMask(int width, int height, const std::vector<DimHole>& holes, float softness) {
  SurfacePtr mask = MakeArgbSurface(width, height);
  if (!mask) return mask;
  SDL_FillRect(mask.get(), nullptr, 0xFFFFFFFF);
  softness = std::max(0.0f, softness);
  // A hard edge still needs one pixel of margin, as its anti-aliased rim reaches half a pixel
  // outside the hole.
  const float reach = softness > 0 ? softness : 1.0f;
  SDL_LockSurface(mask.get());
  const size_t count = std::min(holes.size(), MaxHoles);
  for (size_t h = 0; h < count; ++h) {
    const DimHole& hole = holes[h];
    if (hole.rect.w <= 0 || hole.rect.h <= 0) continue;
    // Only the hole and its fading rim need work; the rest keeps the full dim.
    const int x0 = std::max(0, static_cast<int>(std::floor(hole.rect.x - reach)));
    const int y0 = std::max(0, static_cast<int>(std::floor(hole.rect.y - reach)));
    const int x1 = std::min(width, static_cast<int>(std::ceil(hole.rect.x + hole.rect.w + reach)));
    const int y1 = std::min(height, static_cast<int>(std::ceil(hole.rect.y + hole.rect.h + reach)));
    for (int y = y0; y < y1; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(mask->pixels) + static_cast<size_t>(y) * mask->pitch);
      for (int x = x0; x < x1; ++x) {
        const float distance = HoleDistance(hole, x + 0.5f, y + 0.5f);
        // With softness 8, a pixel 2 outside the edge gets Smooth(0.25), an alpha of 40. With
        // softness 0 the ramp is one pixel wide and centred on the edge.
        const float dim = softness > 0 ? Smooth(distance / softness) : std::clamp(distance + 0.5f, 0.0f, 1.0f);
        const Uint32 alpha = static_cast<Uint32>(std::lround(dim * 255));
        // Keeping the lower alpha joins overlapping holes whatever their order; plain writing
        // would let one hole's rim darken another's inside.
        if (alpha < (row[x] >> 24)) row[x] = (alpha << 24) | 0xFFFFFF;
      }
    }
  }
  SDL_UnlockSurface(mask.get());
  return mask;
}

// Whatever shapes the mask has to be in the key, or a stale texture would be reused. Values are
// rounded to two decimals, so smaller differences share a mask.
std::string DimOverlay::CacheKey(int width, int height, const std::vector<DimHole>& holes, float softness) {
  std::string key = "dim|" + std::to_string(width) + "x" + std::to_string(height);
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "|s%.2f", softness);
  key += buffer;
  for (size_t h = 0; h < std::min(holes.size(), MaxHoles); ++h) {
    const DimHole& hole = holes[h];
    std::snprintf(buffer, sizeof buffer, "|%.2f,%.2f,%.2f,%.2f,%.2f", hole.rect.x, hole.rect.y, hole.rect.w,
                  hole.rect.h, hole.cornerRadius);
    key += buffer;
  }
  return key;
}

void DimOverlay::Draw(SDL_Renderer* renderer, TextureCache& cache, const SDL_Rect& area,
                      const std::vector<DimHole>& holes, float softness, SDL_Color dim) {
  if (!renderer || area.w <= 0 || area.h <= 0 || dim.a == 0) return;
  if (holes.size() > MaxHoles) {
    static bool reported = false;
    if (!reported) Log::Warning("dim overlay: more than five holes asked; the extra ones are not cut");
    reported = true;
  }
  // Holes relative to the area, which is where the mask's pixels are.
  std::vector<DimHole> local(holes.begin(), holes.begin() + std::min(holes.size(), MaxHoles));
  for (DimHole& hole : local) {
    hole.rect.x -= area.x;
    hole.rect.y -= area.y;
  }
  // Without holes a plain blended fill does the job and no mask is built or cached.
  if (local.empty()) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, dim.r, dim.g, dim.b, dim.a);
    SDL_RenderFillRect(renderer, &area);
    return;
  }
  SDL_Texture* texture = cache.GetOrCreate(CacheKey(area.w, area.h, local, softness),
                                           [&] { return BuildMask(area.w, area.h, local, softness); });
  if (!texture) return;
  // Set on each draw because a cached texture keeps the modulation of its last use, perhaps from
  // another dim colour.
  SDL_SetTextureColorMod(texture, dim.r, dim.g, dim.b);
  SDL_SetTextureAlphaMod(texture, dim.a);
  SDL_RenderCopy(renderer, texture, nullptr, &area);
}

// The fading rim lies outside the hole and does not count as inside. Point and holes must share
// one coordinate system.
bool DimOverlay::HoleContains(const std::vector<DimHole>& holes, float x, float y) {
  for (size_t h = 0; h < std::min(holes.size(), MaxHoles); ++h)
    if (holes[h].rect.w > 0 && holes[h].rect.h > 0 && HoleDistance(holes[h], x, y) <= 0) return true;
  return false;
}

}  // namespace engine
