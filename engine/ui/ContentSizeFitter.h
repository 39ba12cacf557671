#pragma once
// Makes a node with a layout as large as its children need (a scroll view's content growing
// with its list). It works together with the layout on the same node, which applies it.
#include "engine/core/Component.h"

namespace engine {

class ContentSizeFitter : public Component {
 public:
  enum class Fit { Unconstrained, PreferredSize };
  Fit horizontalFit = Fit::Unconstrained;
  Fit verticalFit = Fit::Unconstrained;
};

}  // namespace engine
