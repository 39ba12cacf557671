#pragma once
// The one arrangement behind the horizontal and vertical layouts, written once for either axis.
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::linear_layout {

// axis 0 = horizontal (main axis x), 1 = vertical (main axis y). controlMain shares the inner
// length equally; controlCross gives each child the inner breadth.
void Arrange(const std::vector<Node*>& children, int axis, float spacing, bool controlMain, bool controlCross,
             Vec2 inner, Vec2 paddingOrigin, Vec2 alignmentShare);
Vec2 PreferredSize(const std::vector<Node*>& children, int axis, float spacing, Vec2 paddingTotal);

// The template fields both linear layouts share.
template <typename Layout>
void BindFields(Layout& l, FieldBinder& f) {
  LayoutGroup::BindGroupFields(l, f);
  f.Field("spacing", l.spacing);
  f.Field("controlChildWidth", l.controlChildWidth);
  f.Field("controlChildHeight", l.controlChildHeight);
}

}  // namespace engine::linear_layout
