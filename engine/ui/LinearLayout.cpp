/*
 * Places and measures a run of children along one axis, with Along picking x or y so that the same
 * code serves rows and columns. Arrange works in two passes: the first fixes the sizes and sums
 * the total length, the second places the children, because alignment needs the total before the
 * first offset is known.
 */
#include "engine/ui/LinearLayout.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine::linear_layout {

namespace {
// Returns a reference, so callers can assign to the chosen component as well as read it.
float& Along(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

void Arrange(const std::vector<Node*>& children, int axis, float spacing, bool controlMain, bool controlCross,
             Vec2 inner, Vec2 paddingOrigin, Vec2 alignmentShare) {
  if (children.empty()) return;
  Vec2 origin = paddingOrigin;
  const int cross = 1 - axis;
  const float n = static_cast<float>(children.size());
  std::vector<Vec2> sizes;
  sizes.reserve(children.size());
  float total = spacing * (n - 1);
  for (Node* child : children) {
    Vec2 size = child->Size();
    // There is one gap fewer than children: inner length 320, 3 children and spacing 10 give (320
    // - 20) / 3 = 100 each. Gaps that exceed the inner length give 0, not a negative size.
    if (controlMain) Along(size, axis) = std::max(0.0f, (Along(inner, axis) - spacing * (n - 1)) / n);
    if (controlCross) Along(size, cross) = Along(inner, cross);
    sizes.push_back(size);
    total += Along(size, axis);
  }
  // Offsets run right (x) and down (y) from the upper-left corner.
  float along = Along(origin, axis) + (Along(inner, axis) - total) * Along(alignmentShare, axis);
  for (size_t i = 0; i < children.size(); ++i) {
    Vec2 offset;
    Along(offset, axis) = along;
    Along(offset, cross) =
        Along(origin, cross) + (Along(inner, cross) - Along(sizes[i], cross)) * Along(alignmentShare, cross);
    LayoutGroup::PlaceChild(children[i], offset, sizes[i]);
    along += Along(sizes[i], axis) + spacing;
  }
}

Vec2 PreferredSize(const std::vector<Node*>& children, int axis, float spacing, Vec2 paddingTotal) {
  const int cross = 1 - axis;
  Vec2 size = paddingTotal;
  // The empty case is split off because size() is unsigned, and 0 - 1 would wrap round to a huge
  // count.
  float mainLength = children.empty() ? 0 : spacing * static_cast<float>(children.size() - 1);
  float crossLength = 0;
  for (Node* child : children) {
    Vec2 s = child->Size();
    mainLength += Along(s, axis);
    crossLength = std::max(crossLength, Along(s, cross));
  }
  Along(size, axis) += mainLength;
  Along(size, cross) += crossLength;
  return size;
}

}  // namespace engine::linear_layout
