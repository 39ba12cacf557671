#pragma once
// Base of everything the renderer draws on the canvas (images, texts). A graphic with
// raycastTarget takes pointer hits inside its node's rectangle; subclasses may narrow where
// with IsRaycastLocationValid (the tutorial overlay lets hits through its holes).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // Whether a hit at this world (canvas) point counts; called only for points inside the rect.
  virtual bool IsRaycastLocationValid(Vec2 world) const { return true; }
  // Full hit test: enabled, raycastTarget, inside the node's (possibly rotated) rectangle and
  // accepted by IsRaycastLocationValid.
  bool Raycast(Vec2 world) const;

  // The colour the renderer draws with: color, its alpha multiplied by the fader groups above.
  Color EffectiveColor() const;
  void SetAlpha(float alpha) { color.a = alpha; }
};

}  // namespace engine
