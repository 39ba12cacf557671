#pragma once
// Places the active children in a row from left to right, spacing apart. controlChildWidth
// shares the inner width equally among them; controlChildHeight gives each the inner height;
// otherwise a child keeps its own size along that axis.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalLayout : public LayoutGroup {
 public:
  float spacing = 0;
  bool controlChildWidth = false;
  bool controlChildHeight = false;

  Vec2 PreferredSize() const override;

 protected:
  void Arrange() override;
};

}  // namespace engine
