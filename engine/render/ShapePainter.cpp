/*
 * Paints a shape by working out, for each pixel of the area that lies on the surface, a signed
 * distance to the outline. That distance gives the coverage at the edge, the border ring and the
 * radial gradient, and the resulting colour is blended over what the surface holds. Surfaces that
 * are not ARGB8888 are left untouched, as pixels are written as packed 32-bit values.
 */
#include "engine/render/ShapePainter.h"

#include <algorithm>
#include <cmath>


namespace engine {
namespace {
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
}  // namespace

float ShapePainter::RoundedBoxDistance(float x, float y, float halfWidth, float halfHeight, float radius) {
  // A radius too large for the box is cut to half its shorter side, which gives a pill.
  radius = std::clamp(radius, 0.0f, std::min(halfWidth, halfHeight));
  const float qx = std::fabs(x) - (halfWidth - radius);
  const float qy = std::fabs(y) - (halfHeight - radius);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  const float outside = std::sqrt(ox * ox + oy * oy);
  const float inside = std::min(std::max(qx, qy), 0.0f);
  // With half size 50 by 20 and radius 10, the point (50, 0) has qx 10 and qy -10, so 10 + 0 - 10
  // = 0, on the edge. The centre gives 0 - 10 - 10 = -20.
  return outside + inside - radius;
}

void ShapePainter::Paint(SDL_Surface* target, const SDL_Rect& area, const ShapeStyle& style) {
  if (!target || style.kind == ShapeKind::None || area.w <= 0 || area.h <= 0) return;
  if (target->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  const float halfWidth = area.w / 2.0f, halfHeight = area.h / 2.0f;
  const float radius = style.kind == ShapeKind::Plain ? 0.0f
                       : style.radius >= 0             ? style.radius
                                                      : DefaultRadius(area.w, area.h);
  const float minHalf = std::min(halfWidth, halfHeight);
  const int x0 = std::max(0, area.x), y0 = std::max(0, area.y);
  const int x1 = std::min(target->w, area.x + area.w), y1 = std::min(target->h, area.y + area.h);
  // Colours as floats once, not per pixel.
  struct Rgba { float r, g, b, a; };
  auto toRgba = [](SDL_Color c) { return Rgba{float(c.r), float(c.g), float(c.b), float(c.a)}; };
  auto mix = [](const Rgba& a, const Rgba& b, float t) {
    return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  };
  const Rgba first = toRgba(style.color), second = toRgba(style.color2), border = toRgba(style.borderColor);
  auto channel = [](float v) { return static_cast<Uint32>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
  SDL_LockSurface(target);
  for (int y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + static_cast<size_t>(y) * target->pitch);
    // Measured at the pixel's centre and from the whole area, not its clipped part, so a shape
    // partly off the surface keeps its form and gradient.
    const float py = y + 0.5f - area.y - halfHeight;
    for (int x = x0; x < x1; ++x) {
      const float px = x + 0.5f - area.x - halfWidth;
      float distance;
      float normalisedRadius;  // 0 at the centre, 1 at the rim, for radial gradients
      if (style.kind == ShapeKind::Circle) {
        const float nx = px / halfWidth, ny = py / halfHeight;
        normalisedRadius = std::sqrt(nx * nx + ny * ny);
        // Scaling by the shorter half turns the ratio into pixels; the early return on empty areas
        // keeps both halves above zero.
        distance = (normalisedRadius - 1.0f) * minHalf;
      } else {
        distance = RoundedBoxDistance(px, py, halfWidth, halfHeight, radius);
        normalisedRadius = std::clamp(1.0f + distance / minHalf, 0.0f, 1.0f);
      }
      // A soft edge fades inwards: nothing at the outline, full at softness pixels inside. A hard
      // edge is half covered on the outline and full half a pixel inside.
      const float coverage = style.softness > 0 ? Smooth(-distance / style.softness) : std::clamp(0.5f - distance, 0.0f, 1.0f);
      if (coverage <= 0) continue;
      float t = 0;
      switch (style.gradient) {
        case GradientKind::None: t = 0; break;
        case GradientKind::Vertical: t = (py + halfHeight) / area.h; break;
        case GradientKind::Horizontal: t = (px + halfWidth) / area.w; break;
        case GradientKind::Radial: t = std::clamp(normalisedRadius, 0.0f, 1.0f); break;
      }
      Rgba color = style.gradient == GradientKind::None ? first : mix(first, second, t);
      if (style.border > 0) {
        // How much of the pixel lies inside the border ring's inner edge.
        const float inner = std::clamp(0.5f - (distance + style.border), 0.0f, 1.0f);
        // With a border of 3, a distance of -1 gives inner 0 (border colour), -3 gives a half and
        // -5 gives 1 (fill).
        color = mix(border, color, inner);
      }
      const float sa = color.a * coverage / 255.0f;
      // Alpha this low would round to 0.
      if (sa <= 0.5f / 255.0f) continue;
      // Over the existing pixel (straight alpha).
      const Uint32 dst = row[x];
      // In both cases the blend below would keep nothing of the old pixel, so it is skipped.
      if ((dst >> 24) == 0 || sa >= 1.0f) {
        row[x] = (channel(sa * 255.0f) << 24) | (channel(color.r) << 16) | (channel(color.g) << 8) | channel(color.b);
        continue;
      }
      const float dA = (dst >> 24) / 255.0f;
      const float outA = sa + dA * (1 - sa);
      // Colours are weighted by their share of the resulting alpha: 0.5 over 0.5 gives outA 0.75,
      // take 2/3 and keep 1/3.
      const float keep = dA * (1 - sa) / outA, take = sa / outA;
      const Uint32 r = channel(color.r * take + ((dst >> 16) & 0xFF) * keep);
      const Uint32 g = channel(color.g * take + ((dst >> 8) & 0xFF) * keep);
      const Uint32 b = channel(color.b * take + (dst & 0xFF) * keep);
      row[x] = (channel(outA * 255.0f) << 24) | (r << 16) | (g << 8) | b;
    }
  }
  SDL_UnlockSurface(target);
}

}  // namespace engine
