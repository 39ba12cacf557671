#include "engine/render/RenderPrimitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// SDL's software triangle code (2.26) overflows, and crashes, on triangles over about a
// thousand pixels across a texture of that size; so triangles are cut into pieces at most
// this long on each side before they are drawn.
constexpr float MaxTriangleSide = 256;

SDL_Vertex Mix(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float u, float v) {
  const float w = 1 - u - v;
  SDL_Vertex out = a;
  out.position = {a.position.x * w + b.position.x * u + c.position.x * v,
                  a.position.y * w + b.position.y * u + c.position.y * v};
  out.tex_coord = {a.tex_coord.x * w + b.tex_coord.x * u + c.tex_coord.x * v,
                   a.tex_coord.y * w + b.tex_coord.y * u + c.tex_coord.y * v};
  return out;
}

float Distance(SDL_FPoint a, SDL_FPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Appends the triangle, cut into n x n similar pieces when a side is longer than the limit.
void AppendSubdivided(std::vector<SDL_Vertex>& out, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  const float longest = std::max({Distance(a.position, b.position), Distance(b.position, c.position),
                                  Distance(c.position, a.position)});
  const int n = std::max(1, static_cast<int>(std::ceil(longest / MaxTriangleSide)));
  const float step = 1.0f / n;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n - i; ++j) {
      const float u = i * step, v = j * step;
      out.push_back(Mix(a, b, c, u, v));
      out.push_back(Mix(a, b, c, u + step, v));
      out.push_back(Mix(a, b, c, u, v + step));
      if (j < n - i - 1) {
        out.push_back(Mix(a, b, c, u + step, v));
        out.push_back(Mix(a, b, c, u + step, v + step));
        out.push_back(Mix(a, b, c, u, v + step));
      }
    }
}

}  // namespace

void RenderPrimitives::FillRoundedRect(SDL_Renderer* renderer, const SDL_FRect& rect, float radius, SDL_Color color) {
  if (!renderer || color.a == 0) return;
  const int left = static_cast<int>(std::lround(rect.x)), top = static_cast<int>(std::lround(rect.y));
  const int width = static_cast<int>(std::lround(rect.x + rect.w)) - left;
  const int height = static_cast<int>(std::lround(rect.y + rect.h)) - top;
  if (width <= 0 || height <= 0) return;
  // Opaque spans need no blending (the software renderer's plain fill is much faster); the
  // anti-aliased rim pixels always blend.
  const SDL_BlendMode spanMode = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  SDL_SetRenderDrawBlendMode(renderer, spanMode);
  SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
  const float r = std::clamp(radius, 0.0f, std::min(width, height) / 2.0f);
  if (r < 0.5f) {
    const SDL_Rect all{left, top, width, height};
    SDL_RenderFillRect(renderer, &all);
    return;
  }
  const int cornerRows = std::min(static_cast<int>(std::ceil(r)), (height + 1) / 2);
  // The straight middle band in one rectangle.
  const int middleTop = cornerRows, middleBottom = height - cornerRows;
  if (middleBottom > middleTop) {
    const SDL_Rect band{left, top + middleTop, width, middleBottom - middleTop};
    SDL_RenderFillRect(renderer, &band);
  }
  const int cornerColumns = std::min(static_cast<int>(std::ceil(r)), (width + 1) / 2);
  for (int row = 0; row < cornerRows; ++row) {
    const float vertical = std::max(0.0f, r - (row + 0.5f));  // distance below the corner centre line
    // Edge pixels with partial coverage, then the covered span between them.
    int firstFull = cornerColumns;
    for (int column = 0; column < cornerColumns; ++column) {
      const float horizontal = std::max(0.0f, r - (column + 0.5f));
      const float coverage = std::clamp(r - std::hypot(horizontal, vertical) + 0.5f, 0.0f, 1.0f);
      if (coverage >= 1.0f) {
        firstFull = column;
        break;
      }
      if (coverage <= 0.0f) continue;
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, static_cast<Uint8>(std::lround(color.a * coverage)));
      const int rows[2] = {top + row, top + height - 1 - row};
      const int columns[2] = {left + column, left + width - 1 - column};
      const int rowCount = (rows[0] == rows[1]) ? 1 : 2;
      const int columnCount = (columns[0] == columns[1]) ? 1 : 2;
      for (int a = 0; a < rowCount; ++a)
        for (int b = 0; b < columnCount; ++b) SDL_RenderDrawPoint(renderer, columns[b], rows[a]);
    }
    SDL_SetRenderDrawBlendMode(renderer, spanMode);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    const int spanWidth = width - 2 * firstFull;
    if (spanWidth <= 0) continue;
    SDL_Rect span{left + firstFull, top + row, spanWidth, 1};
    SDL_RenderFillRect(renderer, &span);
    if (top + height - 1 - row != top + row) {
      span.y = top + height - 1 - row;
      SDL_RenderFillRect(renderer, &span);
    }
  }
}

namespace {
// The point of the unit square's boundary ([-1, 1] each way, y down) in the direction of an
// angle measured in degrees clockwise from straight up.
SDL_FPoint SquareBoundary(double degrees) {
  const double radians = degrees * M_PI / 180.0;
  const double dx = std::sin(radians), dy = -std::cos(radians);
  const double reach = std::max(std::fabs(dx), std::fabs(dy));
  return SDL_FPoint{static_cast<float>(dx / reach), static_cast<float>(dy / reach)};
}
}  // namespace

void RenderPrimitives::DrawImageFilled(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                                       const SDL_FRect& destination, const ImageFill& fill, SDL_Color tint) {
  if (!renderer || !texture) return;
  const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
  if (amount <= 0.0f || destination.w <= 0 || destination.h <= 0) return;
  int textureWidth = 0, textureHeight = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
  const SDL_Rect whole{0, 0, textureWidth, textureHeight};
  const SDL_Rect src = source ? *source : whole;
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  if (amount >= 1.0f) {
    SDL_RenderCopyF(renderer, texture, &src, &destination);
    return;
  }
  switch (fill.method) {
    case FillMethod::Horizontal: {
      const bool fromRight = fill.origin == FillOrigin::Right;
      const int sourceWidth = std::max(1, static_cast<int>(std::lround(src.w * amount)));
      SDL_Rect part{fromRight ? src.x + src.w - sourceWidth : src.x, src.y, sourceWidth, src.h};
      const float shown = destination.w * sourceWidth / src.w;
      SDL_FRect target{fromRight ? destination.x + destination.w - shown : destination.x, destination.y, shown,
                       destination.h};
      SDL_RenderCopyF(renderer, texture, &part, &target);
      return;
    }
    case FillMethod::Vertical: {
      const bool fromTop = fill.origin == FillOrigin::Top;
      const int sourceHeight = std::max(1, static_cast<int>(std::lround(src.h * amount)));
      SDL_Rect part{src.x, fromTop ? src.y : src.y + src.h - sourceHeight, src.w, sourceHeight};
      const float shown = destination.h * sourceHeight / src.h;
      SDL_FRect target{destination.x, fromTop ? destination.y : destination.y + destination.h - shown, destination.w,
                       shown};
      SDL_RenderCopyF(renderer, texture, &part, &target);
      return;
    }
    case FillMethod::Radial360: {
      double start = 0;  // degrees clockwise from the top
      switch (fill.origin) {
        case FillOrigin::Right: start = 90; break;
        case FillOrigin::Bottom: start = 180; break;
        case FillOrigin::Left: start = 270; break;
        default: start = 0; break;
      }
      const double sweep = 360.0 * amount * (fill.clockwise ? 1 : -1);
      // Boundary points: the start, every corner the sweep passes (corners sit at 45 + 90k
      // degrees in the square the image is mapped to), the end.
      std::vector<SDL_FPoint> boundary{SquareBoundary(start)};
      for (int k = -8; k <= 8; ++k) {
        const double corner = 45.0 + 90.0 * k;
        const bool inside = fill.clockwise ? (corner > start && corner < start + sweep)
                                           : (corner < start && corner > start + sweep);
        if (inside) boundary.push_back(SquareBoundary(corner));
      }
      if (!fill.clockwise) {
        // Corners were gathered in increasing angle; a counter-clockwise sweep meets them the
        // other way round.
        std::reverse(boundary.begin() + 1, boundary.end());
      }
      boundary.push_back(SquareBoundary(start + sweep));
      const float u0 = static_cast<float>(src.x) / textureWidth, v0 = static_cast<float>(src.y) / textureHeight;
      const float us = static_cast<float>(src.w) / textureWidth, vs = static_cast<float>(src.h) / textureHeight;
      auto vertex = [&](SDL_FPoint p) {
        const float nx = (p.x + 1) / 2, ny = (p.y + 1) / 2;
        SDL_Vertex v;
        v.position = SDL_FPoint{destination.x + nx * destination.w, destination.y + ny * destination.h};
        v.color = tint;
        v.tex_coord = SDL_FPoint{u0 + nx * us, v0 + ny * vs};
        return v;
      };
      std::vector<SDL_Vertex> vertices;
      vertices.reserve((boundary.size() - 1) * 3);
      const SDL_Vertex centre = vertex(SDL_FPoint{0, 0});
      for (size_t i = 0; i + 1 < boundary.size(); ++i)
        AppendSubdivided(vertices, centre, vertex(boundary[i]), vertex(boundary[i + 1]));
      // The vertex colours carry the tint; the texture's own modulation stays neutral.
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(texture, 255);
      SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
      return;
    }
  }
}

}  // namespace engine
