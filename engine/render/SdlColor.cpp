#include "engine/render/SdlColor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
Uint8 Channel(float value) {
  return static_cast<Uint8>(std::clamp(std::lround(value), 0L, 255L));
}
}  // namespace

bool ParseHexColor(std::string_view text, SDL_Color* out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  Uint8 channels[4] = {0, 0, 0, 255};
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    const int high = HexDigit(text[i + 1]);
    const int low = HexDigit(text[i + 2]);
    if (high < 0 || low < 0) return false;
    channels[i / 2] = static_cast<Uint8>(high * 16 + low);
  }
  *out = SDL_Color{channels[0], channels[1], channels[2], channels[3]};
  return true;
}

std::string ColorToHex(SDL_Color color) {
  char buffer[10];
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", color.r, color.g, color.b, color.a);
  return buffer;
}

SDL_Color MixColor(SDL_Color a, SDL_Color b, float t) {
  auto mix = [t](Uint8 x, Uint8 y) { return Channel(x + (y - x) * t); };
  return SDL_Color{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

SDL_Color ShadeColor(SDL_Color color, float amount) {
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
