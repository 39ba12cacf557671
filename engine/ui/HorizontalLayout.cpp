/*
 * Applies the shared linear arrangement along axis 0, the x axis, with its own spacing,
 * size-control flags and padding.
 */
#include "engine/ui/HorizontalLayout.h"

#include "engine/template/ComponentRegistry.h"
#include "engine/ui/BindHelpers.h"
#include "engine/ui/LinearLayout.h"

namespace engine {

namespace {
const bool registered = ComponentRegistry::Register<HorizontalLayout>("HorizontalLayout", linear_layout::BindFields<HorizontalLayout>);
}  // namespace

void HorizontalLayout::Arrange() {
  linear_layout::Arrange(LayoutChildren(), 0, spacing, controlChildWidth, controlChildHeight, InnerSize(), {paddingLeft, paddingTop},
                         AlignmentShare());
}

Vec2 HorizontalLayout::PreferredSize() const {
  // Measuring needs the padding of both sides, whereas Arrange passes only left and top, as the
  // origin of the first child.
  return linear_layout::PreferredSize(LayoutChildren(), 0, spacing,
                                      {paddingLeft + paddingRight, paddingTop + paddingBottom});
}

}  // namespace engine
