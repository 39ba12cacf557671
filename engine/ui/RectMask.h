#pragma once
// Clips everything below its node to the node's rectangle: the renderer draws only inside it
// and pointer hits outside it do not reach the children (a scroll view's viewport).
#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {
 public:
  void AddToDrawList(DrawList& list) const override;
};

}  // namespace engine
