/*
 * Supplies what the concrete layouts share: choosing the children that count, measuring the padded
 * area, turning the alignment into fractions and placing a child. LayoutNow drives a pass: it
 * first applies an enabled ContentSizeFitter on the same node, then calls the subclass's Arrange.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/BindHelpers.h"
#include "engine/ui/ContentSizeFitter.h"

namespace engine {

void LayoutGroup::BindGroupFields(LayoutGroup& l, FieldBinder& f) {
  f.Field("paddingLeft", l.paddingLeft);
  f.Field("paddingRight", l.paddingRight);
  f.Field("paddingTop", l.paddingTop);
  f.Field("paddingBottom", l.paddingBottom);
  BindEnum(f, "childAlignment", l.childAlignment,
           {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
            "LowerCenter", "LowerRight"});
}

std::vector<Node*> LayoutGroup::LayoutChildren() const {
  std::vector<Node*> out;
  for (Node* child : node().Children())
    if (child->ActiveSelf() && !child->IsDestroying()) out.push_back(child);
  return out;
}

Vec2 LayoutGroup::InnerSize() const {
  Vec2 size = node().Size();
  return {std::max(0.0f, size.x - paddingLeft - paddingRight), std::max(0.0f, size.y - paddingTop - paddingBottom)};
}

Vec2 LayoutGroup::AlignmentShare() const {
  int index = static_cast<int>(childAlignment);
  // The enumerators run row by row, three to a row, so the remainder is the column and the
  // quotient the row: LowerCenter is 7, giving (0.5, 1).
  return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

void LayoutGroup::PlaceChild(Node* child, Vec2 offset, Vec2 size) {
  child->anchorMin = {0, 1};
  child->anchorMax = {0, 1};
  child->sizeDelta = size;
  // The position is that of the pivot, with y upwards, hence the minus. A 100 x 40 child with
  // pivot (0.5, 0.5) at offset (10, 20) gets (60, -40).
  child->anchoredPosition = {offset.x + child->pivot.x * size.x, -(offset.y + (1 - child->pivot.y) * size.y)};
}

void LayoutGroup::LayoutNow() {
  if (!GetNode()) return;
  if (auto* fitter = node().GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled()) {
    Vec2 size = node().Size();
    Vec2 preferred = PreferredSize();
    if (fitter->horizontalFit == ContentSizeFitter::Fit::PreferredSize) size.x = preferred.x;
    if (fitter->verticalFit == ContentSizeFitter::Fit::PreferredSize) size.y = preferred.y;
    // Must come before Arrange, which reads the inner size back from the node.
    node().SetSize(size);
  }
  Arrange();
}

}  // namespace engine
