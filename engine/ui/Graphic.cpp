#include "engine/ui/Graphic.h"

#include "engine/core/Node.h"
#include "engine/ui/FaderGroup.h"

namespace engine {

bool Graphic::Raycast(Vec2 world) const {
  if (!raycastTarget || !Enabled() || !GetNode()) return false;
  const Node& n = node();
  Affine m = n.LocalToWorldMatrix();
  // A node scaled to nothing covers nothing (and has no inverse).
  if (m.a * m.d - m.b * m.c == 0) return false;
  Vec2 local = m.Inverse().Apply(world);
  if (!n.LocalRect().Contains(local)) return false;
  return IsRaycastLocationValid(world);
}

Color Graphic::EffectiveColor() const {
  Color c = color;
  if (GetNode()) c.a *= FaderGroup::EffectiveAlpha(GetNode());
  return c;
}

}  // namespace engine
