#include "engine/ui/VerticalLayout.h"

#include "engine/template/ComponentRegistry.h"
#include "engine/ui/BindHelpers.h"
#include "engine/ui/LinearLayout.h"

namespace engine {

namespace {
const bool registered =
    ComponentRegistry::Register<VerticalLayout>("VerticalLayout", [](VerticalLayout& l, FieldBinder& f) {
      f.Field("paddingLeft", l.paddingLeft);
      f.Field("paddingRight", l.paddingRight);
      f.Field("paddingTop", l.paddingTop);
      f.Field("paddingBottom", l.paddingBottom);
      BindEnum(f, "childAlignment", l.childAlignment,
               {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
                "LowerCenter", "LowerRight"});
      f.Field("spacing", l.spacing);
      f.Field("controlChildWidth", l.controlChildWidth);
      f.Field("controlChildHeight", l.controlChildHeight);
    });
}  // namespace

void VerticalLayout::Arrange() {
  linear_layout::Arrange(LayoutChildren(), 1, spacing, controlChildHeight, controlChildWidth, InnerSize(), {paddingLeft, paddingTop},
                         AlignmentShare());
}

Vec2 VerticalLayout::PreferredSize() const {
  return linear_layout::PreferredSize(LayoutChildren(), 1, spacing,
                                      {paddingLeft + paddingRight, paddingTop + paddingBottom});
}

}  // namespace engine
