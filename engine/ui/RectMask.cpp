#include "engine/ui/RectMask.h"

#include "engine/template/ComponentRegistry.h"

namespace engine {
namespace {
const bool registered = ComponentRegistry::Register<RectMask>("RectMask");
}
}  // namespace engine
