#pragma once
// Pixel operations on straight-alpha ARGB8888 surfaces. SDL's own blits darken edges when the
// destination is transparent (they do not divide by the resulting alpha), which shows as grey
// fringes around text and emoji; these do the compositing properly.
#include <SDL.h>

#include "engine/render/SurfacePtr.h"

namespace engine {

class SurfaceOps {
 public:
  // A copy converted to ARGB8888 (null on failure).
  static SurfacePtr ToArgb(SDL_Surface* source);
  // Resampled to the size: area filtering when shrinking, bilinear when growing, in
  // premultiplied alpha so transparent pixels do not bleed colour.
  static SurfacePtr Resize(SDL_Surface* source, int width, int height);
  // Source drawn over destination at (x, y), clipped; opacity scales the source alpha.
  static void CompositeOver(SDL_Surface* destination, SDL_Surface* source, int x, int y, Uint8 opacity = 255);
  // Source drawn over an opaque destination at (x, y), inside the clip rectangle, its colour
  // and alpha multiplied by `modulate` (as SDL's colour and alpha modulation do). Four pixels at
  // a time where the processor allows: this is how a large translucent sprite (a reward
  // window's glow) is drawn in a fraction of what SDL's own software blit takes.
  static void BlendOntoOpaque(SDL_Surface* destination, const SDL_Rect& clip, SDL_Surface* source, int x, int y,
                              SDL_Color modulate);
  // Puts a soft outline of the given radius (in pixels) behind everything drawn on the
  // surface. The surface must already leave radius pixels free around its content.
  static void AddOutline(SDL_Surface* surface, int radius, SDL_Color color);
  // A copy mirrored left to right (null on failure).
  static SurfacePtr MirrorHorizontally(SDL_Surface* source);
  static SDL_Color PixelAt(SDL_Surface* surface, int x, int y);
  static void SetPixel(SDL_Surface* surface, int x, int y, SDL_Color color);
};

}  // namespace engine
