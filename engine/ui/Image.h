#pragma once
// A sprite drawn over the node's rectangle, tinted by color. The renderer reads:
//   sprite (a name of the sprites manifest; empty = a plain rectangle of color),
//   EffectiveColor(), type (Simple stretches the sprite, Sliced keeps its borders),
//   preserveAspect (fit the sprite inside the rect without stretching),
//   FillFraction(), fillMethod, fillOrigin, fillClockwise (only the filled part is drawn).
#include <functional>
#include <string>

#include "engine/core/DrawList.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced };
  using FillMethod = SpriteFillMethod;
  // fillOrigin per method: Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top;
  // Radial360 0 = bottom, 1 = right, 2 = top, 3 = left.

  std::string sprite;
  Type type = Type::Simple;
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  // The renderer installs this: a sprite's size in canvas units, or (0, 0) when unknown.
  static std::function<Vec2(const std::string& sprite)> nativeSizeProvider;

  // Sets the node's size to the sprite's own size; keeps the size when nothing is known of the
  // sprite.
  void SetNativeSize();
  // fillAmount clamped to 0..1.
  float FillFraction() const;

  void AddToDrawList(DrawList& list) const override;
};

}  // namespace engine
