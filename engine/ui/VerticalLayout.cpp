/*
 * Hands the column's children and settings to the shared linear_layout functions, with axis 1 as
 * the vertical.
 */
#include "engine/ui/VerticalLayout.h"

#include "engine/template/ComponentRegistry.h"
#include "engine/ui/BindHelpers.h"
#include "engine/ui/LinearLayout.h"

namespace engine {

namespace {
const bool registered = ComponentRegistry::Register<VerticalLayout>("VerticalLayout", linear_layout::BindFields<VerticalLayout>);
}  // namespace

void VerticalLayout::Arrange() {
  // The height flag comes before the width flag because height runs along the column.
  linear_layout::Arrange(LayoutChildren(), 1, spacing, controlChildHeight, controlChildWidth, InnerSize(), {paddingLeft, paddingTop},
                         AlignmentShare());
}

Vec2 VerticalLayout::PreferredSize() const {
  // Padding is summed per axis: left 8 and right 12 pass 20.
  return linear_layout::PreferredSize(LayoutChildren(), 1, spacing,
                                      {paddingLeft + paddingRight, paddingTop + paddingBottom});
}

}  // namespace engine
