#pragma once
// Helpers for SDL's byte colours, which the rasterizers work in (the engine's own Color has
// float channels).
#include <SDL.h>

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// "#RRGGBB" or "#RRGGBBAA" (hex digits in either case). False, and out untouched, otherwise.
bool ParseHexColor(std::string_view text, SDL_Color* out);
// "#RRGGBBAA", for messages and cache keys.
std::string ColorToHex(SDL_Color color);
// Linear mix of the colour channels (alpha too); t = 0 gives a, t = 1 gives b.
SDL_Color MixColor(SDL_Color a, SDL_Color b, float t);
// Towards white (amount > 0) or black (amount < 0) by |amount| in 0..1, alpha kept.
SDL_Color ShadeColor(SDL_Color color, float amount);

SDL_Color ToSdlColor(const Color& color);
Color FromSdlColor(SDL_Color color);

inline bool operator==(SDL_Color a, SDL_Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace engine
