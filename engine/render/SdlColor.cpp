/*
 * Converts between SDL's byte colours, the engine's float colours and hex text, and mixes byte
 * colours; results computed in float return to bytes through Channel.
 */
#include "engine/render/SdlColor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {
Uint8 Channel(float value) {
  // Clamping comes before the cast, which would wrap 256 to 0. Halves round away from zero, so
  // 127.5 gives 128.
  return static_cast<Uint8>(std::clamp(std::lround(value), 0L, 255L));
}
}  // namespace

bool ParseHexColor(std::string_view text, SDL_Color* out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  Color color;
  if (!Color::FromHex(text, color)) return false;
  *out = ToSdlColor(color);
  return true;
}

std::string ColorToHex(SDL_Color color) {
  // Nine characters and the terminating zero.
  char buffer[10];
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", color.r, color.g, color.b, color.a);
  return buffer;
}

SDL_Color MixColor(SDL_Color a, SDL_Color b, float t) {
  auto mix = [t](Uint8 x, Uint8 y) { return Channel(x + (y - x) * t); };
  return SDL_Color{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

SDL_Color ShadeColor(SDL_Color color, float amount) {
  // The target borrows the colour's own alpha, so mixing leaves alpha as it was. An amount of -0.5
  // takes a channel of 200 to 100.
  const SDL_Color target = amount >= 0 ? SDL_Color{255, 255, 255, color.a} : SDL_Color{0, 0, 0, color.a};
  return MixColor(color, target, std::fabs(amount));
}

SDL_Color ToSdlColor(const Color& color) {
  return SDL_Color{Channel(std::clamp(color.r, 0.0f, 1.0f) * 255), Channel(std::clamp(color.g, 0.0f, 1.0f) * 255),
                   Channel(std::clamp(color.b, 0.0f, 1.0f) * 255), Channel(std::clamp(color.a, 0.0f, 1.0f) * 255)};
}

Color FromSdlColor(SDL_Color color) {
  return Color(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
}

}  // namespace engine
