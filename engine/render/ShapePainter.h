#pragma once
// Paints anti-aliased shapes (rounded rectangle, ellipse, plain rectangle) with gradients,
// borders and soft edges into surfaces, at whatever pixel size is asked: the shapes are
// described by distances, not bitmaps, so they stay crisp at every size.
#include <SDL.h>

namespace engine {

enum class ShapeKind { Rounded, Circle, Plain, None };
enum class GradientKind { None, Vertical, Horizontal, Radial };

struct ShapeStyle {
  ShapeKind kind = ShapeKind::Rounded;
  SDL_Color color{255, 255, 255, 255};   // top, left or centre of the gradient
  SDL_Color color2{255, 255, 255, 255};  // bottom, right or rim
  GradientKind gradient = GradientKind::None;
  float radius = -1;                     // corner radius in pixels; negative: a default
  float border = 0;                      // pixels
  SDL_Color borderColor{0, 0, 0, 0};
  float softness = 0;                    // width of the edge fade in pixels (0: 1 px anti-aliasing)
};

class ShapePainter {
 public:
  // The corner radius used when the shape names none.
  static float DefaultRadius(int width, int height) { return 0.18f * (width < height ? width : height); }
  // Draws the shape over what the surface holds, filling the area.
  static void Paint(SDL_Surface* target, const SDL_Rect& area, const ShapeStyle& style);
  // Signed distance (pixels; negative inside) from a point to a rounded box centred on the
  // origin with the half size and corner radius.
  static float RoundedBoxDistance(float x, float y, float halfWidth, float halfHeight, float radius);
};

}  // namespace engine
