/*
 * Registers the mask, which has no template fields, and asks the draw list to clip the children.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/DrawList.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {
namespace {
const bool registered = ComponentRegistry::Register<RectMask>("RectMask");
}

void RectMask::AddToDrawList(DrawList& list) const { list.ClipChildren(); }

}  // namespace engine
