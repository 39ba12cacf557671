#pragma once
// Drawing helpers for any SDL_Renderer: anti-aliased filled rounded rectangles from
// horizontal spans (the software renderer draws those about twice as fast as triangles) and
// images drawn partly filled (a bar filling left to right, a radial countdown).
#include <SDL.h>

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where the fill starts. Default: the left edge for horizontal, the bottom for vertical and
// the top (12 o'clock) for radial fills.
enum class FillOrigin { Default, Left, Right, Bottom, Top };

struct ImageFill {
  FillMethod method = FillMethod::Horizontal;
  float amount = 1.0f;  // 0..1
  FillOrigin origin = FillOrigin::Default;
  bool clockwise = true;  // radial only
};

class RenderPrimitives {
 public:
  static void FillRoundedRect(SDL_Renderer* renderer, const SDL_FRect& rect, float radius, SDL_Color color);
  // The part of the texture (source, or all of it when null) that the fill shows, drawn into
  // the destination with the tint as colour and alpha modulation.
  static void DrawImageFilled(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                              const SDL_FRect& destination, const ImageFill& fill,
                              SDL_Color tint = SDL_Color{255, 255, 255, 255});
};

}  // namespace engine
