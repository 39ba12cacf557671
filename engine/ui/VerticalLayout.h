#pragma once
// Places the active children in a column from top to bottom, spacing apart. controlChildHeight
// shares the inner height equally among them; controlChildWidth gives each the inner width;
// otherwise a child keeps its own size along that axis.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class VerticalLayout : public LayoutGroup {
 public:
  float spacing = 0;
  bool controlChildWidth = false;
  bool controlChildHeight = false;

  Vec2 PreferredSize() const override;

 protected:
  void Arrange() override;
};

}  // namespace engine
