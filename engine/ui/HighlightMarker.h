#pragma once
// Marks a node for the tutorial: while the marker is enabled and its node shown, every
// TutorialOverlay in the scene cuts a hole around the node.
#include "engine/core/Component.h"

namespace engine {

class HighlightMarker : public Component {};

}  // namespace engine
