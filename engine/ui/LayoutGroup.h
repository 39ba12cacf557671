#pragma once
// Base of the layouts that place a node's children: padding inside the node's rect, where the
// children sit when they do not fill it (childAlignment), and a pass that runs when enabled and
// at every late update, so children added, removed, shown or hidden are placed before the frame
// is drawn (LayoutNow does it at once). Only active children count. Placed children are
// anchored to the node's upper-left corner; their scale is not taken into account, so a child
// pulsing in size does not push its neighbours.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Node;
class FieldBinder;

enum class ChildAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class LayoutGroup : public Component {
 public:
  // The template fields every layout shares: padding and child alignment.
  static void BindGroupFields(LayoutGroup& layout, FieldBinder& f);
  float paddingLeft = 0;
  float paddingRight = 0;
  float paddingTop = 0;
  float paddingBottom = 0;
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;

  // Resizes the node first when a ContentSizeFitter asks for it, then places the children.
  void LayoutNow();
  // The size the node needs to hold its children as they are.
  virtual Vec2 PreferredSize() const = 0;

  void OnEnable() override { LayoutNow(); }
  void LateUpdate(float) override { LayoutNow(); }

 protected:
  std::vector<Node*> LayoutChildren() const;
  Vec2 InnerSize() const;
  // 0, 0.5 or 1: the share of the free space left of (x) and above (y) the children.
  Vec2 AlignmentShare() const;
  virtual void Arrange() = 0;

 public:
  // Places a child with its rect's upper-left corner at `offset` from its parent's upper-left
  // corner (x to the right, y downwards).
  static void PlaceChild(Node* child, Vec2 offset, Vec2 size);
};

}  // namespace engine
