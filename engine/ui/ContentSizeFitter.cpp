/*
 * Registers the fitter's two fit modes as template fields; LayoutGroup::LayoutNow does the
 * resizing.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/template/ComponentRegistry.h"
#include "engine/ui/BindHelpers.h"

namespace engine {
namespace {
const bool registered =
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter", [](ContentSizeFitter& c, FieldBinder& f) {
      // The names must keep the order of the Fit enumerators, because BindEnum converts by index.
      BindEnum(f, "horizontalFit", c.horizontalFit, {"Unconstrained", "PreferredSize"});
      BindEnum(f, "verticalFit", c.verticalFit, {"Unconstrained", "PreferredSize"});
    });
}
}  // namespace engine
