/*
 * Registers a marker component that has no template fields of its own.
 */
#include "engine/ui/HighlightMarker.h"

#include "engine/template/ComponentRegistry.h"

namespace engine {
namespace {
const bool registered = ComponentRegistry::Register<HighlightMarker>("HighlightMarker");
}
}  // namespace engine
