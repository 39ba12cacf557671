#include "engine/render/ShapePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SdlColor.h"
#include "engine/render/SurfaceOps.h"

namespace engine {
namespace {
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
}  // namespace

float ShapePainter::RoundedBoxDistance(float x, float y, float halfWidth, float halfHeight, float radius) {
  radius = std::clamp(radius, 0.0f, std::min(halfWidth, halfHeight));
  const float qx = std::fabs(x) - (halfWidth - radius);
  const float qy = std::fabs(y) - (halfHeight - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  const float inside = std::min(std::max(qx, qy), 0.0f);
  return outside + inside - radius;
}

void ShapePainter::Paint(SDL_Surface* target, const SDL_Rect& area, const ShapeSpec& spec) {
  if (!target || spec.kind == ShapeKind::None || area.w <= 0 || area.h <= 0) return;
  if (target->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  const float halfWidth = area.w / 2.0f, halfHeight = area.h / 2.0f;
  const float radius = spec.kind == ShapeKind::Plain ? 0.0f
                       : spec.radius >= 0             ? spec.radius
                                                      : DefaultRadius(area.w, area.h);
  const float minHalf = std::min(halfWidth, halfHeight);
  const int x0 = std::max(0, area.x), y0 = std::max(0, area.y);
  const int x1 = std::min(target->w, area.x + area.w), y1 = std::min(target->h, area.y + area.h);
  SDL_LockSurface(target);
  for (int y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + static_cast<size_t>(y) * target->pitch);
    const float py = y + 0.5f - area.y - halfHeight;
    for (int x = x0; x < x1; ++x) {
      const float px = x + 0.5f - area.x - halfWidth;
      float distance;
      float normalisedRadius = 0;  // 0 at the centre, 1 at the rim, for radial gradients
      if (spec.kind == ShapeKind::Circle) {
        normalisedRadius = std::hypot(px / halfWidth, py / halfHeight);
        distance = (normalisedRadius - 1.0f) * minHalf;
      } else {
        distance = RoundedBoxDistance(px, py, halfWidth, halfHeight, radius);
        normalisedRadius = std::clamp(1.0f + distance / minHalf, 0.0f, 1.0f);
      }
      const float coverage = spec.softness > 0 ? Smooth(-distance / spec.softness) : std::clamp(0.5f - distance, 0.0f, 1.0f);
      if (coverage <= 0) continue;
      float t = 0;
      switch (spec.gradient) {
        case GradientKind::None: t = 0; break;
        case GradientKind::Vertical: t = (py + halfHeight) / area.h; break;
        case GradientKind::Horizontal: t = (px + halfWidth) / area.w; break;
        case GradientKind::Radial: t = std::clamp(normalisedRadius, 0.0f, 1.0f); break;
      }
      SDL_Color color = spec.gradient == GradientKind::None ? spec.color : MixColor(spec.color, spec.color2, t);
      if (spec.border > 0) {
        // How much of the pixel lies inside the border ring's inner edge.
        const float inner = std::clamp(0.5f - (distance + spec.border), 0.0f, 1.0f);
        color = MixColor(spec.borderColor, color, inner);
      }
      const Uint32 alpha = static_cast<Uint32>(std::lround(color.a * coverage));
      if (alpha == 0) continue;
      // Over the existing pixel (straight alpha).
      const Uint32 dst = row[x];
      const Uint32 da = dst >> 24;
      if (alpha == 255 || da == 0) {
        row[x] = (alpha << 24) | (Uint32(color.r) << 16) | (Uint32(color.g) << 8) | color.b;
        continue;
      }
      const float sa = alpha / 255.0f, dA = da / 255.0f;
      const float outA = sa + dA * (1 - sa);
      auto mix = [&](Uint32 s, Uint32 d) {
        return static_cast<Uint32>(std::clamp(std::lround((s * sa + d * dA * (1 - sa)) / outA), 0L, 255L));
      };
      row[x] = (static_cast<Uint32>(std::lround(outA * 255)) << 24) | (mix(color.r, (dst >> 16) & 0xFF) << 16) |
               (mix(color.g, (dst >> 8) & 0xFF) << 8) | mix(color.b, dst & 0xFF);
    }
  }
  SDL_UnlockSurface(target);
}

}  // namespace engine
